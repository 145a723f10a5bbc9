#pragma once

#include <QString>
#include <vector>

namespace Rondeval {

// The taxpayer file of the program's previous generation, D_CONTR.DBF (a dBASE III table), as the import
// reads it: the six fields it copies of each row that is not deleted, in the order of the last character of
// the IE (rows with the same last character in the file's order), and the conversions of its values into
// the list's texts and the columns of `tblContribuinte`.
class ArquivoQOR40 {
public:
    // One taxpayer of the file, each field as text; a number as the old engine wrote it ("123456785119",
    // "0"), without blanks or decimals of zeros.
    struct Linha {
        QString IE;
        QString NMCONTR;
        QString ENDCONTR;
        QString CGC;
        QString NMMUNIC;
        QString CEP;
    };

    // Error numbers of ler() beside those of platform::DbaseTable (3011 no such file, 3343 not a table).
    static constexpr int SemLinhas = 3021;    // no row to list
    static constexpr int CampoAusente = 3265; // a field the import reads is missing

    // Reads the file whole; raises platform::Error with the numbers above.
    static ArquivoQOR40 ler(const QString& caminho);

    const std::vector<Linha>& linhas() const { return linhas_; }

    // The IE as the list shows it: pattern "@@@.@@@.@@@.@@@" filled from the right (a shorter value leaves
    // blanks on the left).
    static QString ieListado(const QString& ie);
    // The IE as `tblContribuinte` keeps it, "###.###.###.###"; empty for a value that is not twelve digits,
    // which the table cannot hold.
    static QString ieGravado(const QString& ie);
    // The CNPJ of a CGC number: zero-padded to fourteen digits, "##.###.###/####-##". A value that is no
    // whole number of at most fourteen digits comes back as it is; an empty one as empty.
    static QString cnpj(const QString& cgc);
    // Whether the CGC is copied: only a number greater than 0 is.
    static bool cgcCopiado(const QString& cgc);
    // Whether a copied CGC makes a CNPJ: a whole number of at most fourteen digits.
    static bool cgcValido(const QString& cgc);

private:
    std::vector<Linha> linhas_;
};

} // namespace Rondeval
