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

// One cell of a detail row: where it starts and how wide it is, its caption and the detail column it
// shows as text, as a month ("mm/yyyy") or as an amount.
struct CampoDetalhe {
    enum Forma { Texto, Mes, Moeda };
    double X;
    double Largura;
    const char16_t* Rotulo;
    const char16_t* Coluna;
    Forma forma;
};

// What one occurrence-detail report is: its titles, the sub-items it lists (own operations or tax
// substitution), the detail table of their rows and its order, the cells of a row (another set for one
// sub-item, when `CodigoAlternativo` is set), and whether a grand total closes it.
struct MembroDetalhe {
    const char16_t* Titulo;
    const char16_t* TituloFila;
    const char16_t* TituloLinha1;
    const char16_t* TituloLinha2;
    std::vector<const char16_t*> Codigos;
    bool OpProprias;
    const char16_t* Tabela;
    const char16_t* Ordem; // the detail table's columns, SQL
    std::vector<CampoDetalhe> Campos;
    const char16_t* CodigoAlternativo;
    std::vector<CampoDetalhe> CamposAlternativos;
    bool ComTotalGeral;
    bool ContribuinteDeslocado;
};

// An occurrence-detail report of one declaration: per occurrence of its sub-items, in code order, a block
// with the code and the catalogue's description and legal basis, its detail rows and the value line with
// the occurrence's stored value, then the grand total of those values. Pages break before a block below
// 22.6001, a row below 24.4001 and a value line below 24.0001 cm, and go on under the header from 6.6.
class RelatorioDetalheOcorrencias : public RelatorioImprimivel {
public:
    // Without the taxpayer or the declaration the document keeps no page; database errors reach the
    // caller.
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                   std::int32_t NumeroQOR);

protected:
    explicit RelatorioDetalheOcorrencias(const MembroDetalhe& membro);

private:
    void DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao);
    void DesenharOcorrencia(double X, double Y, const platform::db::Recordset* ocorrencia);
    void DesenharDetalhe(double X, double Y, const platform::db::Recordset& ocorrencia,
                         const platform::db::Recordset& detalhes);
    void DesenharSubtotal(double X, double Y, const platform::db::Recordset& ocorrencia);
    void DesenharTotal(double X, double Y);
    void DesenharCampoValor(double X, double Y, double Largura, double Altura, const QString& Rotulo,
                            const QString& Valor);
    void barra(double X, double Y);

    const MembroDetalhe& membro_;
    MolduraRelatorio moldura_;
    platform::Currency TotalGeral;
};

// "11 - Recebimento de Crédito Acumulado (Subitens 007.04 a 007.07) - Operações Próprias".
class RelatorioDetRecCredAcum : public RelatorioDetalheOcorrencias {
public:
    RelatorioDetRecCredAcum();
};

// "11A- Crédito Acumulado com Visto Eletrônico (...) - Operações Próprias"; no grand total.
class RelatorioDetRecCredAcVE : public RelatorioDetalheOcorrencias {
public:
    RelatorioDetRecCredAcVE();
};

// "12 - Centralização do Imposto (Subitens 002.18, 002.19, 007.29 e 007.30) - Operações Próprias".
class RelatorioDetCentrRecImp : public RelatorioDetalheOcorrencias {
public:
    RelatorioDetCentrRecImp();
};

// "13 - Ressarcimento do ICMS Retido por ST (Subitens 002.10 e 002.11) - Operações Próprias".
class RelatorioDetResSubstitui : public RelatorioDetalheOcorrencias {
public:
    RelatorioDetResSubstitui();
};

// "15 - Ressarcimento do ICMS Retido por ST (Subitens 007.01 e 007.02) - ST-11".
class RelatorioDetResSubstitut : public RelatorioDetalheOcorrencias {
public:
    RelatorioDetResSubstitut();
};

} // namespace Pelmar
