#pragma once

#include "platform/Currency.h"
#include "reports/DocumentoRelatorio.h"
#include "second/reports/MolduraRelatorio.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::db {
class Database;
class Recordset;
} // namespace platform::db

namespace Jostra {

// One value column of an interstate report: the column of tblDetalhesInterUFs summed into it, its
// heading and the heading of the group it stands under, if any.
struct ColunaInterestadual {
    const char16_t* Coluna;
    const char16_t* Titulo;
    const char16_t* Grupo = nullptr;
};

// What the entries' and the exits' interstate reports do not share.
struct DadosInterestadual {
    const char16_t* Titulo;
    const char16_t* TituloFila;
    const char16_t* SubTitulo;
    const char16_t* TituloEstado;
    std::int32_t Tipo;    // the rows' Tipo: 0 entries, 1 exits
    double LarguraEstado; // the state column's width; the value columns share the rest of the page
    std::vector<ColunaInterestadual> Colunas;
};

// The interstate rows of one declaration and type summed per state over all its months, in the order of
// the states' names: portrait pages of up to 29 state lines under the full header and the column
// headings, and a "Totais" line after the last state. Rows of a state that tblEstados does not know are
// left out of the lines and the totals.
class RelatorioInterestadual : public RelatorioImprimivel {
public:
    // Rebuilds the document; a declaration without its row or its taxpayer's leaves it without a page.
    // Database errors reach the caller.
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, std::int32_t Declaracao);

protected:
    explicit RelatorioInterestadual(const DadosInterestadual& dados);

private:
    void DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao);
    void DesenharLinhaEstado(double X, double Y, const platform::db::Recordset& estados);
    void DesenharTotais(double X, double Y);
    double larguraValor() const;
    double xColuna(std::size_t k) const;

    const DadosInterestadual& dados_;
    MolduraRelatorio moldura_;
    std::vector<platform::Currency> TotaisColunas;
};

// "4 - Informação das Operações e Prestações de Entradas Interestaduais - ICMS".
class RelatorioEntInterestad : public RelatorioInterestadual {
public:
    RelatorioEntInterestad();
};

// "5 - Informação das Operações e Prestações de Saídas Interestaduais - ICMS".
class RelatorioSaiInterestad : public RelatorioInterestadual {
public:
    RelatorioSaiInterestad();
};

} // namespace Jostra
