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

// "16 - Registros de Exportação": the declaration's export registrations in ascending order, in five
// columns of up to 30 under one column title, filled column by column, 150 to a page.
class RelatorioRegExportacao : public RelatorioImprimivel {
public:
    RelatorioRegExportacao();

    // Without the taxpayer or the declaration the document keeps no page; database errors reach the
    // caller.
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                   std::int32_t NumeroQOR);

private:
    void DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao);
    void DesenharRegistro(double X, double Y, const platform::db::Recordset& registros);

    MolduraRelatorio moldura_;
};

} // namespace Pelmar
