#pragma once

#include "reports/DocumentoRelatorio.h"
#include "reports/MolduraDoPrograma.h"

#include <QString>
#include <memory>

namespace platform::db {
class Database;
class Recordset;
} // namespace platform::db

namespace RELATORIOS_NAMESPACE {

// "Cadastro do Contribuinte": one portrait page with the registration of one taxpayer. It depends on no
// declaration, so its header has neither the consistency mark nor the taxpayer block. Both programs build
// it from this source; what tells them apart stands together at the top of RelatorioCadastro.cpp.
class RelatorioCadastro : public RelatorioImprimivel {
public:
    RelatorioCadastro();

    // Rebuilds the document for the taxpayer of that IE (compared exactly); an IE without a row leaves it
    // without a page. Database errors reach the caller.
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE);

private:
    void DesenharDadosCadastro(double X, double Y, const platform::db::Recordset& contribuinte);

    MolduraRelatorio moldura_;
};

} // namespace RELATORIOS_NAMESPACE
