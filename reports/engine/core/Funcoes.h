#pragma once

#include "reports/engine/core/InformacoesExibicao.h"

#include <QDate>
#include <QString>

namespace Pradlin {

// A length in centimetres as twips (567 to the centimetre), rounded half to even; a result outside the
// 32-bit range raises the overflow error.
int CentimetrosParaTwips(double centimetros);

// The text with its macros replaced: "%%d" date, "%%D" long date, "%%h" hours and minutes, "%%H" with
// seconds (all of the document's creation), "%%p" page number, "%%P" page count, TAB eight spaces.
QString ExpandirMacros(const QString& texto, const InformacoesExibicao& informacoes);

// The Portuguese long date: "sexta-feira, 5 de março de 2004".
QString DataPorExtenso(QDate data);

// A whole number with the thousands grouped by points: "1.234".
QString formatarInteiro(qint64 numero);

} // namespace Pradlin
