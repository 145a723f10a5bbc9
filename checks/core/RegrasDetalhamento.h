#pragma once

#include "platform/Value.h"

#include <QString>

namespace Hulvane {

// The checks of the detail rows of the sub-item occurrences (senders, substitutes, substituted taxpayers)
// and of the columns that a reference before the cut-over month cannot hold. Each gives its findings as
// text, one line each ended by CR LF, the empty text when there is none, while the stop flag is up, when
// its reference variant does not apply and without an open file. The month and the taxpayer are the
// declaration's own (its tblQOR row). The assessment group raises one item for each text that is not
// empty; the explainers give the text again as it stands now.

// The structure of the sub-items (item T): the detail a code needs and the codes that exclude each other;
// before the cut-over month only 007.04 to 007.07.
QString VerificaEstrutura();
// Registrations and values of the sender rows (item R); from the cut-over month on.
QString VerificaDetalhamento();
// Rows that a declaration before the cut-over month cannot hold (item P).
QString VerificaViolacaoBanco(const platform::Value& nroQor);
// Substitute and substituted rows (item S); from the cut-over month on.
QString VerificaSubstitutos(const platform::Value& nroQor);

QString ExplicaEstrutura();
QString ExplicaDetalhamento();
QString ExplicaSubstitutos();
// A preamble for the user, then VerificaViolacaoBanco of the run's declaration.
QString ExplicaViolacaoBanco();

// "20/" and the value's text read as a date; never raises.
bool MesValido(const platform::Value& mes);
// `mes` ("mm/yyyy") is a month and not after the month of `referencia`.
bool ValidaMesInicio(const QString& mes, QDate referencia);
bool ValidaMesFim(const QString& mes, QDate referencia);
// The invoice number as text: a number above 0 as its digits, anything else "0".
QString FormataNF(const platform::Value& nf);

} // namespace Hulvane
