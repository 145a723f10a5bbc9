#pragma once

#include "reports/DocumentoRelatorio.h"
#include "reports/MolduraRelatorio.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace platform::db {
class Database;
class Recordset;
} // namespace platform::db

namespace Pelmar {

// What the two assessment statements do not share.
struct TextosApuracao {
    const char16_t* Titulo;
    const char16_t* TituloFila;
    const char16_t* TituloPagina;
    const char16_t* Tabela; // the work table
};

// An assessment statement of one declaration: its builder rewrites the work table first, then A4 portrait
// pages under the frame's header and over its footer show the table's rows in the order written, 31 to a
// page from 5.9 cm, each in five cells: item number, label (with a sub-item's amount at the right of the
// same box), field number and amount.
class RelatorioApuracao : public RelatorioImprimivel {
public:
    // Rebuilds the work table, then the document. Without the taxpayer or the declaration the document
    // keeps no page (the table is rebuilt all the same); the builder's and the database's errors reach
    // the caller.
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                   std::int32_t NumeroQOR);

    // Row tops from 5.9 cm; the tolerance absorbs the repeated additions of 0.6.
    static constexpr double TopoLinhas = 5.9;
    static constexpr double LimiteLinha = 24.4001;
    static constexpr double AlturaLinha = 0.6;
    static constexpr double Rodape = 25.0;

protected:
    explicit RelatorioApuracao(const TextosApuracao& textos);
    // Rewrites the work table with the declaration's lines.
    virtual void Gerar(const std::shared_ptr<platform::db::Database>& BancoDados, std::int32_t NumeroQOR) = 0;

private:
    void DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao);
    void DesenharLinha(double X, double Y, const platform::db::Recordset& linhas);
    void DesenharRodape(double X, double Y);

    const TextosApuracao& textos_;
    MolduraRelatorio moldura_;
};

} // namespace Pelmar
