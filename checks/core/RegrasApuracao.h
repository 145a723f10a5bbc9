#pragma once

#include "platform/Value.h"

#include <QString>

namespace Hulvane {

// The assessment rules, under the tab "Apuração": free occurrences (codes ending in 99) left incomplete
// ("F:"), the taxpayer's own registration in a sender list ("W:"), one registration under 002.19 and 007.30
// ("N:"), the ST credit balance of references before the cut-over month ("K:"), the fixed ICMS of the RES
// regime ("L:"), deductions above the balance due and payments against the tax payable ("M:", "1:"), and
// the items of the sub-item detail checks (R, P, S, T). The regime, the month and the taxpayer are the
// declaration's own (its tblQOR row). The ledger's figures are compared as money, exactly; an empty figure
// makes no rule fire.
//
// For a regime "01" declaration whose tax payable (own or ST) is 0, the group deletes the declaration's
// payments of that kind. The deletion belongs to the run's transaction (executaRegras): a run that fails
// leaves the payments.
void ConsisteApuracao();

// The explanation of an assessment item by the text the screen takes from its node: "Saldo Credor" (K),
// "ICMS Fix. Período" (L), "Deduções", " ICMS-ST" or "recolher" (M), "Pagamentos\Im" or "Pagamentos ST"
// (the "1" items: a warning with the payment's date), or a sub-item code (F, own operations when
// `opProprias`, else ST). The texts are rebuilt from the run's declaration now.
QString ExplicaApuracao(const QString& texto, bool opProprias);
QString ExplicaIECentralizadora();
QString ExplicaIEDuplicada();

// Whether some sender registration appears more than once under 002.19 and 007.30 of the declaration, the
// two together; False while the stop flag is up or without an open file.
bool ExisteIEDuplicada(const platform::Value& nroQor);

// The value's text without blanks, carriage returns and line feeds; Null gives the empty text.
QString RetiraEspacos(const platform::Value& valor);

} // namespace Hulvane
