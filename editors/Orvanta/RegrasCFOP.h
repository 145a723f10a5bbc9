#pragma once

#include "platform/Value.h"

#include <QString>
#include <optional>

namespace Orvanta {

// A reference month as the number yyyymm (200903): the form in which every month rule of the CFOP lines
// page compares months. The day-20 dates of the declarations fall on whole months, so "after 20/12/2002"
// is "from 200301 on".
using AnoMes = int;

// The month of a reference as the context keeps it ("mm/yyyy", with or without a suffix, or a full date);
// nothing when the text holds no month.
std::optional<AnoMes> anoMesDe(const QString& referencia);

// The periods of the CFOP catalogue: A up to 12/2000, B 01/2001 to 12/2002 (both with the old codes), C the
// year 2003, D the year 2004, E 01/2005 to 06/2009, F from 07/2009.
enum class Faixa { A, B, C, D, E, F };
Faixa faixaDe(AnoMes mes);
inline bool usaCodigosAntigos(Faixa faixa)
{
    return faixa == Faixa::A || faixa == Faixa::B;
}

// The codes of the CFOP lines page and the rules that depend on them alone or on the month.
class RegrasCFOP {
public:
    // An entry code, of the groups 1, 2 and 3; every other code is an exit.
    static bool deEntrada(const QString& codigo);

    // A typed code in the current form "d.ddd": four or five characters whose digits, points left out,
    // read as a number ("5101" and "5.101" give "5.101"); empty for Null, any other length or anything but
    // digits and points.
    static QString FormataCFOP(const platform::Value& codigo);
    // A typed code in the old form: "d.dd" for a code with one point or three characters, "d.dd.d" for a
    // code with two points or four characters ("111" gives "1.11", "1991" gives "1.99.1"); empty
    // otherwise.
    static QString FormataCFOPAntigo(const platform::Value& codigo);
    // An old code with a subdivision, such as "1.99.1".
    static bool CFOPSubdividido(const QString& codigo);

    // Whether the two boxes of the tax retained by substitution may be filled for the code in that month;
    // `refData` is the page's period rule (1 before the cut-over month). Without a month the oldest rule
    // holds.
    static bool retidoDisponivel(const QString& codigo, std::optional<AnoMes> mes, int refData);

    // The codes that may be used only from a certain month: the message that refuses `texto` (the combo
    // box's text, pointed or as typed) in that month, or nothing.
    enum class Regra { R1, R2, R3, R4, R5, R6 };
    static std::optional<QString> recusaPorMes(Regra regra, const QString& texto, std::optional<AnoMes> mes);

    // Whether a current code may start a line of a Vardeno-ST declaration (regime "04") in that month.
    static bool permitidoVardenoST(const QString& codigo, AnoMes mes);
    // Whether an old code may start a line of a Vardeno-ST declaration.
    static bool permitidoVardenoSTAntigo(const QString& codigo);

    // The reason code of a current code that is disabled in the program ("2" to "8"), or empty.
    static QString motivoDesabilitado(const QString& codigo);
    // The message that refuses a code for that reason; "CFOP inválido." for "1", empty or anything else.
    static QString mensagemDoMotivo(const QString& motivo);
};

} // namespace Orvanta
