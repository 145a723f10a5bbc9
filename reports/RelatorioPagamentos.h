#pragma once

#include "platform/Currency.h"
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

// "17 - Pagamentos": the declaration's dated payments, those of own operations first, then those of tax
// substitution, each section under its heading and closed by its total, by ascending due date. No row
// reaches into the footer: a row that would end below 25 cm opens the next page, and a section's heading
// goes there together with its first payment.
class RelatorioPagamentos : public RelatorioImprimivel {
public:
    RelatorioPagamentos();

    // Without the taxpayer or the declaration the document keeps no page; database errors reach the
    // caller.
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                   std::int32_t NumeroQOR);

    // The total row of a section at (x, y).
    void AdicionarTotalOP(double x, double y, platform::Currency totOp);

private:
    void DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao);
    void DesenharPagamento(double X, double Y, const platform::db::Recordset& pagamentos);
    void DesenharSecao(double X, double Y, int secao);

    MolduraRelatorio moldura_;
};

} // namespace Pelmar
