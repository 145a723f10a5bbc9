#pragma once

#include "platform/Currency.h"
#include "reports/DocumentoRelatorio.h"
#include "reports/MolduraRelatorio.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::db {
class Database;
class Recordset;
} // namespace platform::db

namespace Pelmar {

// One money column of an interstate report: its heading (or the heading of its group, drawn once over
// the group's first column), the sum it shows and whether only declarations of 2002 on have it.
struct ColunaInterestadual {
    const char16_t* Soma;
    const char16_t* Titulo;
    const char16_t* Grupo = nullptr; // the group heading above this column and the next
    bool SoDesde2002 = false;
};

// What the exits' and the entries' interstate reports do not share.
struct DadosInterestadual {
    const char16_t* Titulo;
    const char16_t* TituloFila;
    const char16_t* Secao;
    const char16_t* PrimeiroTitulo;
    char16_t Digito;       // the CFOP group's first digit
    double PrimeiraColuna; // the state column's width
    std::vector<ColunaInterestadual> Colunas;
};

// The interstate operations of one declaration summed per state, in state-name order: portrait pages of
// up to 29 state rows under the frame's header, the report's section band and its column headings, and a
// "Total" row after the last state. Detail rows of a state that tblEstados does not know are left out.
// Declarations before 2002 have no "Imposto" column.
class RelatorioInterestadual : public RelatorioImprimivel {
public:
    // Rebuilds the document; without the taxpayer or the declaration it keeps no page. Database errors
    // reach the caller.
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                   std::int32_t NumeroQOR);

protected:
    explicit RelatorioInterestadual(const DadosInterestadual& dados);

private:
    void DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao);
    void DesenharLinhaEstado(double X, double Y, const platform::db::Recordset& estados);
    void DesenharLinhaTotal(double X, double Y);
    void DesenharRodape(double X, double Y);
    // The columns of the declaration's layout and their width.
    std::vector<const ColunaInterestadual*> colunas() const;
    double largura() const;

    const DadosInterestadual& dados_;
    MolduraRelatorio moldura_;
    bool desde2002_ = false;
    std::vector<platform::Currency> totais_;
};

// "05 - Informação das Operações e Prestações de Saídas Interestaduais - ICMS".
class RelatorioSaiInterestad : public RelatorioInterestadual {
public:
    RelatorioSaiInterestad();
};

// "04 - Informação das Operações e Prestações de Entradas Interestaduais - ICMS".
class RelatorioEntInterestad : public RelatorioInterestadual {
public:
    RelatorioEntInterestad();
};

} // namespace Pelmar
