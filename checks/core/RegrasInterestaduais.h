#pragma once

#include "checks/core/RegrasComuns.h"

#include <QString>

namespace Hulvane {

// The interstate rules: the per-state detail rows of each CFOP line of an exit to another state (codes
// beginning with 6, tab "Saídas Interestaduais", items "C:" + CFOP) and of an entry from another state
// (codes beginning with 2, tab "Entradas Interestaduais", items "D:" + CFOP) must add up to the values of
// the line, and no detail row may be all zeros. Before the cut-over month the tax is not compared and the
// line's ST amount is ImpostoRetidoST; from it on the tax is compared and the ST amount is
// ImpRetSubstitutoST + ImpRetSubstituido. Exits compare both column pairs of the detail and ICMSCobradoST;
// entries the first pair alone and PetróleoEnergia + OutrosProdutos. Comparisons are exact; an empty side
// is neither equal nor different (RegrasComuns.h). Each CFOP is looked up as that one code.

// The sums of a CFOP's detail rows that its line must equal (all 0 when it has none; an empty sum stays
// empty). The sums without tax leave `imposto` empty.
struct SomasInterestaduais {
    Quantia valorContabil;
    Quantia base;
    Quantia imposto;
    Quantia outras;
    Quantia st;
};
SomasInterestaduais SomaDetalhesSaidas(const QString& cfop);
SomasInterestaduais SomaDetalhesSaidasComImposto(const QString& cfop);
SomasInterestaduais SomaDetalhesEntradas(const QString& cfop);
SomasInterestaduais SomaDetalhesEntradasComImposto(const QString& cfop);

// Whether the declaration under check has a detail row of that CFOP whose nine amounts add up to 0 (a row
// with an empty amount never does); False without an open file.
bool ExisteDetalheZerado(const QString& cfop);

// Sets the exits movement flag when the declaration has exit lines and clears it when it has none.
void ConsisteSaidasInterestaduais();
// The columns that disagree, or "Não há lançamento de Saídas Interestaduais!" for a line that is gone
// while the last run found exit lines (the exits double-click permission is then set).
QString ExplicaSaidasInterestaduais(const QString& cfop);

// Sets the entries movement flag when the declaration has entry lines.
void ConsisteEntradasInterestaduais();
// The columns that disagree, or "Não há lançamento de Entradas Interestaduais!" for a line that is gone;
// sets the entries double-click permission for the latter and clears it otherwise.
QString ExplicaEntradasInterestaduais(const QString& cfop);

} // namespace Hulvane
