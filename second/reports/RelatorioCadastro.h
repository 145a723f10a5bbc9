#pragma once

#include "reports/DocumentoRelatorio.h"
#include "second/reports/MolduraRelatorio.h"

#include <QString>
#include <memory>

namespace platform::db {
class Database;
class Recordset;
} // namespace platform::db

namespace Jostra {

// "1 - Cadastro do Contribuinte": one portrait page with every column of one taxpayer's row. It depends
// on no declaration, so its header has neither the consistency mark nor the taxpayer block.
class RelatorioCadastro : public RelatorioImprimivel {
public:
    RelatorioCadastro();

    // Rebuilds the document for the taxpayer of that IE (compared exactly); an IE without a row leaves
    // it without a page. Database errors reach the caller.
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE);

private:
    void DesenharCorpo(double X, double Y, const platform::db::Recordset& contribuinte);

    MolduraRelatorio moldura_;
};

} // namespace Jostra
