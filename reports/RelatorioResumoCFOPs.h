#pragma once

#include "reports/DocumentoRelatorio.h"
#include "reports/MolduraRelatorio.h"
#include "reports/TabelaResumoCFOPs.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace platform::db {
class Database;
class Recordset;
} // namespace platform::db

namespace Pelmar {

// What the exits' and the entries' CFOP summaries do not share.
struct TextosResumoCFOPs {
    const char16_t* Titulo;
    const char16_t* TituloFila;
    const char16_t* TituloPagina;
    const char16_t* ComImposto; // heading over base and tax
    const char16_t* SemImposto; // heading over exempt and other
    const char16_t* ColunaImposto;
};

// A CFOP summary of one declaration: landscape pages with the frame's header, the column grid and up to
// fourteen rows of the direction's work table each, drawn exactly as the table holds them. Declarations
// of 2002 on show the substitute's and the substituted's withheld tax in two columns (eight in all);
// earlier ones one withheld-tax column (seven).
class RelatorioResumoCFOPs : public RelatorioImprimivel {
public:
    // Rebuilds the work table (the current reference chooses its codes) and then the document. Without
    // the taxpayer or the declaration the document keeps no page; a reference that holds no month raises
    // 13 before the table is touched; database errors reach the caller.
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                   std::int32_t NumeroQOR);

    // The work table, which a build rebuilds first.
    TabelaResumoCFOPs& tabela() { return tabela_; }
    const TabelaResumoCFOPs& tabela() const { return tabela_; }

protected:
    RelatorioResumoCFOPs(TabelaResumoCFOPs tabela, const TextosResumoCFOPs& textos);

private:
    void DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao, bool oitoColunas);
    void DesenharLinhaResumo(double X, double Y, const platform::db::Recordset& linhas, bool oitoColunas);
    void DesenharRodape(double X, double Y);

    TabelaResumoCFOPs tabela_;
    const TextosResumoCFOPs& textos_;
    MolduraRelatorio moldura_;
};

// "03 - Resumo dos CFOPs para as Operações / Prestações de Saída (Grupos 5, 6 e 7)".
class RelatorioResumoCFOPsSai : public RelatorioResumoCFOPs {
public:
    RelatorioResumoCFOPsSai();
};

// "02 - Resumo dos CFOPs para as Operações / Prestações de Entrada (Grupos 1, 2 e 3)".
class RelatorioResumoCFOPsEnt : public RelatorioResumoCFOPs {
public:
    RelatorioResumoCFOPsEnt();
};

} // namespace Pelmar
