#pragma once

#include "reports/DesenhoRelatorio.h"
#include "reports/engine/Relatorio.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace platform::db {
class Database;
class Recordset;
} // namespace platform::db

namespace Jostra {

// What each QV report declares of its pages: A4 portrait or landscape, and the text size of its table
// cells (6 pt in the interstate reports, 8 pt elsewhere). The rest follows from the orientation.
struct FormatoRelatorio {
    bool Paisagem = false;
    double TamanhoCelulas = 8;

    // W, the printable width: 17.0 in portrait, 25.7 in landscape.
    double Largura() const { return Paisagem ? 25.7 : 17.0; }
    // Where every page's footer is drawn: the texts end exactly at the bottom of the printable area.
    double LinhaRodape() const { return Paisagem ? 16.3 : 25.0; }
};

// The common frame of the QV reports: document set-up, the page header with the consistency mark and the
// taxpayer block, and the table cells in the report's size, on the pieces both programs' frames share
// (footer, captioned fields, column headings). Positions and sizes are centimetres inside the margins.
class MolduraRelatorio : public DesenhoRelatorio {
public:
    MolduraRelatorio(Pradlin::Relatorio& documento, FormatoRelatorio formato);

    const FormatoRelatorio& formato() const { return formato_; }

    // Empties the document and sets its titles, the reports' icon, A4 in the report's orientation and
    // 2 cm margins.
    void Preparar(const QString& titulo, const QString& tituloFila);

    // The page header of a declaration report down to its taxpayer block: `declaracao` is the row of
    // LinhaDeclaracao, read through the null-safe converters. What follows the block is the report's own.
    void DesenharCabecalho(double X, double Y, const QString& tituloRelatorio,
                           const platform::db::Recordset& declaracao);
    // Its parts, for the reports whose header puts more between them: the top line with the consistency
    // mark and the emblem between its bars; the title box, `Altura` high, in `Tamanho` points; and the
    // taxpayer block from its top T.
    void DesenharTopo(double X, double Y, const platform::db::Recordset& declaracao);
    void DesenharCaixaTitulo(double X, double Y, double Altura, double Tamanho, const QString& Texto);
    void DesenharBlocoContribuinte(double X, double T, const platform::db::Recordset& declaracao);
    // The shorter header of the registration report: no consistency mark, no taxpayer block, the title
    // box a little lower.
    void DesenharCabecalhoCadastro(double X, double Y, const QString& tituloRelatorio);

    // Table cells: text left, text right (both in the report's cell size), and text left in bold 8 pt.
    void DesenharCelulaRotulo(double X, double Y, double Largura, double Altura, const QString& Texto);
    void DesenharCelulaTexto(double X, double Y, double Largura, double Altura, const QString& Texto);
    void DesenharCelulaValor(double X, double Y, double Largura, double Altura, const QString& Texto);

    // The taxpayer's row joined with the declaration's, empty when either is missing. The declaration
    // number is a bound parameter; the registration is the taxpayer's `IE`.
    static platform::db::Recordset LinhaDeclaracao(const std::shared_ptr<platform::db::Database>& BancoDados,
                                                   std::int32_t Declaracao);

    // The header's values of a declaration row.
    static QString MarcaConsistencia(const platform::db::Recordset& declaracao);
    static QString TipoDeclaracao(const platform::db::Recordset& declaracao);
    static QString Exercicio(const platform::db::Recordset& declaracao);

private:
    FormatoRelatorio formato_;
};

// The month's name, "Janeiro" to "Dezembro"; any other number gives an empty text.
QString NomeDoMes(int Mes);

// A month's regime as the reports print it: 0 "ME", 1 "EPP-A", 2 "EPP-B", any other value empty.
QString TextoRegime(std::int32_t RegTrib);

} // namespace Jostra
