#pragma once

#include "platform/Currency.h"
#include "reports/DocumentoRelatorio.h"
#include "second/reports/MolduraRelatorio.h"

#include <array>
#include <cstdint>
#include <memory>

namespace platform::db {
class Database;
class Recordset;
} // namespace platform::db

namespace Jostra {

// "10 - Resumo de Receita Bruta": landscape pages of the twelve months of a declaration with their regime,
// their exits, the month's gross revenue (the five exit values, whatever the regime) and the revenue
// accumulated since January; a subtotal closes every run of months under one regime (months without
// their rows form runs of their own) and a total closes the year.
class RelatorioResReceitaBruta : public RelatorioImprimivel {
public:
    RelatorioResReceitaBruta();

    // Rebuilds the document; a declaration without its row or its taxpayer's leaves it without a page.
    // Database errors reach the caller.
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, std::int32_t Declaracao);

private:
    using Somas = std::array<platform::Currency, 5>;

    void DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao);
    void DesenharLinhaMes(double X, double Y, const platform::db::Recordset& mes);
    void DesenharSubtotalPeriodo(double X, double Y);
    void DesenharTotal(double X, double Y);
    void DesenharCelulaValorDireita(double X, double Y, double Largura, double Altura, const QString& Texto);
    // The cells of columns 2 to 7 of a subtotal or total line; `tributadas` false blanks columns 2 and 3.
    void DesenharSomas(double X, double Y, const Somas& somas, bool tributadas);
    // Starts a new page under a full header when Y is beyond the last line's place.
    void VerificarPagina(double& Y, const platform::db::Recordset& declaracao);

    MolduraRelatorio moldura_;
    std::uint8_t MesCorrente = 0;
    platform::Currency AcumuladoExercicio;
    Somas SubtotaisPeriodo{};
    Somas TotaisExercicio{};
    // The regime of the period being summed: -2 before the first month, -1 for months without a row.
    std::int32_t RegimeAnterior = -2;
};

} // namespace Jostra
