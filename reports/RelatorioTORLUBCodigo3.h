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

// "09 - Informações Adicionais para TORLU-B - Código 3": one block per municipal-share value of code
// group 3 (code, the code's description, value), seven to a page from 8.2 cm, in the order they were
// entered, and the "Total" after the last. Values of a code the fixed table does not know are left out.
class RelatorioTORLUBCodigo3 : public RelatorioImprimivel {
public:
    RelatorioTORLUBCodigo3();

    // Without the taxpayer or the declaration the document keeps no page; database errors reach the
    // caller.
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                   std::int32_t NumeroQOR);

private:
    void DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao,
                           const QString& cabecalho);
    void DesenharValorCodigo(double X, double Y, const platform::db::Recordset& valores);
    void DesenharTotal(double X, double Y, platform::Currency total);
    void DesenharCampoValor(double X, double Y, double Largura, double Altura, const QString& Rotulo,
                            const QString& Valor);

    MolduraRelatorio moldura_;
};

} // namespace Pelmar
