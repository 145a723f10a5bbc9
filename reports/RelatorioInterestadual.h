#pragma once

#include "platform/Currency.h"
#include "reports/DocumentoRelatorio.h"
#include "reports/MolduraDoPrograma.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::db {
class Database;
class Recordset;
} // namespace platform::db

namespace RELATORIOS_NAMESPACE {

// One money column of an interstate report: the column of tblDetalhesInterUFs summed into it, its heading,
// the heading of the group it stands under, if any, and whether QOR prints it for declarations of 2002 on
// only.
struct ColunaInterestadual {
    const char16_t* Coluna;
    const char16_t* Titulo;
    const char16_t* Grupo = nullptr;
    bool SoDesde2002 = false;
};

// What the exits' and the entries' interstate reports do not share.
struct DadosInterestadual {
    const char16_t* Titulo;
    const char16_t* TituloFila;
    const char16_t* Secao;
    const char16_t* PrimeiroTitulo;
    char16_t Digito;       // QOR: the first digit of the rows' CFOP
    std::int32_t Tipo;     // QV: the rows' Tipo, 0 entries and 1 exits
    double PrimeiraColuna; // the state column's width; the money columns share the rest of the page
    std::vector<ColunaInterestadual> Colunas;
};

// The interstate rows of one declaration summed per state, in the order of the states' names: portrait
// pages of up to 29 state rows under the frame's header, the report's section band and its column
// headings, and a totals row after the last state. Rows of a state that tblEstados does not know are left
// out of the rows and the totals. Both programs build it from this source; what tells them apart stands
// together at the top of RelatorioInterestadual.cpp.
class RelatorioInterestadual : public RelatorioImprimivel {
public:
    // Rebuilds the document; without the taxpayer or the declaration it keeps no page. Database errors
    // reach the caller.
#ifdef QOR_JOSTRA
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, std::int32_t Declaracao);
#else
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                   std::int32_t NumeroQOR);
#endif

protected:
    explicit RelatorioInterestadual(const DadosInterestadual& dados);

private:
    // The document from the declaration's row and its per-state sums.
    void Construir(const platform::db::Recordset& declaracao, platform::db::Recordset& estados);
    void DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao);
    void DesenharLinhaEstado(double X, double Y, const platform::db::Recordset& estados);
    void DesenharLinhaTotal(double X, double Y);
    // The columns of the declaration's layout and their width.
    std::vector<const ColunaInterestadual*> colunas() const;
    double largura() const;

    const DadosInterestadual& dados_;
    MolduraRelatorio moldura_;
    bool desde2002_ = false;
    std::vector<platform::Currency> totais_;
};

// QOR "05", QV "5 - Informação das Operações e Prestações de Saídas Interestaduais - ICMS".
class RelatorioSaiInterestad : public RelatorioInterestadual {
public:
    RelatorioSaiInterestad();
};

// QOR "04", QV "4 - Informação das Operações e Prestações de Entradas Interestaduais - ICMS".
class RelatorioEntInterestad : public RelatorioInterestadual {
public:
    RelatorioEntInterestad();
};

} // namespace RELATORIOS_NAMESPACE
