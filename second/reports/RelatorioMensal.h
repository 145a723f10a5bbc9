#pragma once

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

// One value column of a month table: its heading, the amounts summed into its cell (one, or two for a
// month's total), and whether a month of regime ME leaves it blank. Columns that name the same group
// stand under one heading spanning them, drawn over the first.
struct ColunaMensal {
    const char16_t* Titulo;
    std::vector<const char16_t*> Parcelas;
    const char16_t* Grupo = nullptr;
    bool VaziaNoME = false;
};

// What the month tables do not share: their titles, the value tables joined to each month's reference
// row, and their value columns after the month's name and regime.
struct DadosMensal {
    const char16_t* Titulo;     // the preview's caption
    const char16_t* TituloFila; // the print queue's name
    const char16_t* TituloCabecalho;
    std::vector<const char16_t*> Tabelas;
    std::vector<ColunaMensal> Colunas;
};

// One landscape page of the twelve months of a declaration's fiscal year, January to December, each row
// the month's name, its regime and its amounts as stored; a month without its reference row or one of its
// value rows shows its name alone. There are no totals, so the page never breaks.
class RelatorioMensal : public RelatorioImprimivel {
public:
    // Rebuilds the document; a declaration without its row or its taxpayer's leaves it without a page.
    // Database errors reach the caller.
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, std::int32_t Declaracao);

protected:
    explicit RelatorioMensal(const DadosMensal& dados);

private:
    void DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao);
    void DesenharLinhaMes(double X, double Y, const platform::db::Recordset& mes);
    // The width of one of the table's columns: the month's, the regime's and the values'.
    double largura() const;

    const DadosMensal& dados_;
    MolduraRelatorio moldura_;
    QString consultaMes_;
    // The month being drawn, 1 to 12.
    std::uint8_t MesCorrente = 0;
};

// "2 - Entradas": the month's internal and interstate entries and the tax on the interstate purchases.
class RelatorioEntradas : public RelatorioMensal {
public:
    RelatorioEntradas();
};

// "3 - Saídas": the taxed exits and their tax (blank for a month of regime ME), the untaxed exits and
// the operations taxed by the municipal service tax.
class RelatorioSaidas : public RelatorioMensal {
public:
    RelatorioSaidas();
};

// "9 - Resumo do Imposto Declarado": the interstate entries and their tax, the taxed exits and their tax
// (blank for ME), and the month's tax, the sum of both taxes whatever the regime.
class RelatorioResImpostoDecl : public RelatorioMensal {
public:
    RelatorioResImpostoDecl();
};

} // namespace Jostra
