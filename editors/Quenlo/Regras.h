#pragma once

#include <QString>

namespace Quenlo {

// The empty date mask: nothing typed.
inline constexpr auto DataVazia = u"__/__/____";

// A due date "dd/MM/yyyy" from the first day of the reference month `referencia` (as the context keeps it)
// to the last day of the second month after it, both included. An empty mask is not a date.
bool dataVencimentoValida(const QString& texto, const QString& referencia);
// The same window for a payment date, which may also be left untyped (the empty mask).
bool dataPagamentoValida(const QString& texto, const QString& referencia);

// The lines of the slip's remarks: a carriage return ends a line (its line feed is skipped), and a line
// holds at most 56 characters, the 57th starting the next.
int ContaLinha(const QString& texto);
// The remarks cut, one character at a time from the end, to at most 8 such lines.
QString RemoveUltimaLinha(QString texto);

} // namespace Quenlo
