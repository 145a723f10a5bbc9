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

// "06 - Notas Fiscais de Saídas para ZFM/ALC": the invoices of one declaration's interstate exits to the
// free-trade zones, one group per exit CFOP with its invoices in date order and a subtotal, then the
// grand total. An invoice whose municipality is not one of the zones' is neither listed nor summed.
class RelatorioNotasSaiZFMALC : public RelatorioImprimivel {
public:
    RelatorioNotasSaiZFMALC();

    // Rebuilds the document; a missing taxpayer or declaration row raises 3021, database errors reach the
    // caller, and what was drawn before stays in the document.
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                   std::int32_t NumeroQOR);

private:
    void DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao);
    void DesenharGrupoCFOP(double X, double Y, const QString& cfop);
    void DesenharNotaFiscal(double X, double Y, const platform::db::Recordset& notas);
    void DesenharSubtotal(double X, double Y);
    void DesenharTotal(double X, double Y);
    void DesenharCelulaCentro(double X, double Y, double Largura, double Altura, const QString& Texto);
    void DesenharCelulaDireita(double X, double Y, double Largura, double Altura, const QString& Texto);
    void DesenharBarraRotulo(double X, double Y, double Largura, double Altura, const QString& Rotulo,
                             const QString& Valor);

    MolduraRelatorio moldura_;
    platform::Currency subtotalCFOP_;
    platform::Currency total_;
};

} // namespace Pelmar
