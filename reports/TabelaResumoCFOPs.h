#pragma once

#include "platform/Value.h"
#include "reports/CatalogosResumoCFOPs.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace platform::db {
class Database;
}

namespace Pelmar {

// The work table of one direction's CFOP summary (tblResumoCFOPsSaídas or tblResumoCFOPsEntradas): the
// report's body in print order, rebuilt from tblDetalhesCFOPs before every build. Rows, in ascending
// NroLinha: a section row (Linha " NO ESTADO", " DE OUTROS ESTADOS", " DO EXTERIOR"), then per catalogue
// line with data its label row (Linha the 26-character label) and one detail row per code (Linha Null,
// CFOP and the nine amounts as "1.234,50" texts), and at the end the " Total" row with the nine column
// sums over every code of the direction, a code outside every line included.
class TabelaResumoCFOPs {
public:
    // The nine amount columns, in the order they are written and shown.
    static const QString Colunas[9];

    // `digitos` the three first digits of the direction (within the state, other states, abroad).
    TabelaResumoCFOPs(QString tabela, QString digitos, const CatalogoCFOPs& catalogo2003,
                      const CatalogoCFOPs& catalogoAte2002);

    const QString& tabela() const { return tabela_; }

    // Whether the current reference (the context's RefAtual, read afresh) lies after 12/2002, in the
    // codes from 2003. A reference that holds no month raises 13 before anything is rebuilt.
    static bool Era2003();

    // Rebuilds the table for the declaration with the catalogue of the current reference's era, in one
    // transaction: it holds that declaration's rows only, or, on a failure, what it held before.
    void Gerar(const std::shared_ptr<platform::db::Database>& BancoDados, std::int32_t NumeroQOR);
    void GerarResumoCFOPs(const std::shared_ptr<platform::db::Database>& BancoDados, std::int32_t NumeroQOR);
    void GerarResumoCFOPsAte2002(const std::shared_ptr<platform::db::Database>& BancoDados,
                                 std::int32_t NumeroQOR);

    // The formatted sum of one amount column over the direction's codes of the declaration: "0,00" when
    // the declaration has none (or every value is Null); "" without a database.
    QString SomarColunaCFOPs(const std::shared_ptr<platform::db::Database>& BancoDados,
                             std::int32_t NumeroQOR, const QString& coluna) const;

    // A code in the form of 2003, "d.ddd" (4 or 5 characters; "5101" gives "5.101"), or of the codes up to
    // 2002, "d.dd" or "d.dd.d" by its points or, without points, by its length ("511" gives "5.11", "5999"
    // gives "5.99.9"); "" for Null and for any other shape.
    static QString FormatarCFOP(const platform::Value& codigo);
    static QString FormatarCFOPAte2002(const platform::Value& codigo);

private:
    void gerar(const std::shared_ptr<platform::db::Database>& BancoDados, std::int32_t NumeroQOR,
               const CatalogoCFOPs& catalogo, bool era2003);

    QString tabela_;
    QString digitos_;
    const CatalogoCFOPs& catalogo2003_;
    const CatalogoCFOPs& catalogoAte2002_;
};

} // namespace Pelmar
