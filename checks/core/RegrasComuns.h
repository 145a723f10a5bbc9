#pragma once

#include "platform/Currency.h"
#include "platform/Value.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

namespace platform::db {
class Database;
}

namespace Hulvane {

// What the rule groups share when they read a declaration's amounts.
//
// An empty (Null) column or sum is read without an error. Arithmetic with an empty side is empty, and a
// comparison with an empty side is neither true nor false: it never makes a line fail by itself, and a
// rule that needs it true does not fire. Amounts are exact ten-thousandths throughout.

// An amount as a rule reads it; nullopt is an empty column or sum.
using Quantia = std::optional<platform::Currency>;
// The outcome of a comparison or of a condition built from comparisons; nullopt is neither true nor false.
using Logico = std::optional<bool>;
// A zero amount, not an empty one.
inline const Quantia Zero = platform::Currency();

// Null and Empty read as nullopt; anything else as currency.
Quantia quantia(const platform::Value& valor);

Quantia soma(Quantia a, Quantia b);
Logico igual(Quantia a, Quantia b);
Logico difere(Quantia a, Quantia b);
Logico maior(Quantia a, Quantia b);
// Three-valued: true or anything is true, false and anything is false; otherwise empty.
Logico ou(Logico a, Logico b);
Logico e(Logico a, Logico b);
// Whether a condition holds for certain: an empty one does not.
inline bool verdadeiro(Logico condicao)
{
    return condicao.value_or(false);
}

// The number of the declaration under check, as it is bound to a statement (Null when none is set).
platform::Value numeroDeclaracao();

// The declaration under check as its own tblQOR row gives it: the reference month (the 20th of the month,
// as stored), the regime and the taxpayer's registration. The rules go by these, not by the reference and
// taxpayer selected on screen, since a batch checks many declarations. nullopt when there is no database or
// the declaration has no row.
struct DeclaracaoEmExame {
    QDate referencia;
    QString regime;
    QString ie;
};
std::optional<DeclaracaoEmExame> declaracaoEmExame(const std::shared_ptr<platform::db::Database>& banco);
// How a group after the taxpayer's starts: the declaration under check, read from the open file (the run
// context's handle is then set), or nullopt, nothing to check, while the stop flag is up, without an open
// file or without the declaration's row.
std::optional<DeclaracaoEmExame> declaracaoParaConsistir();

// The reference month for an explanation: the declaration's own when its row can be read, otherwise the
// current reference (NovaQor/pRef/RefAtual) as the 20th of its month; a current reference that is not a
// month raises 13 with a message for the user.
QDate referenciaParaExplicar(const std::shared_ptr<platform::db::Database>& banco);
// The taxpayer for an explanation: the declaration's own registration when its row can be read, otherwise
// the current taxpayer (NovaQor/IE/IEAtual).
QString ieParaExplicar(const std::shared_ptr<platform::db::Database>& banco);

// CR LF, the line break of every explanation text.
inline const QString Quebra = QStringLiteral("\r\n");

} // namespace Hulvane
