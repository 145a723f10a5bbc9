#pragma once

#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

namespace platform {
class Value;
}
namespace platform::db {
class Database;
}

namespace Nestrel {

// Which declarations a list of declarations shows, and in which order. Taxpayers without a declaration
// and declarations without a reference month are never listed.
struct SelecaoDeclaracoes {
    enum class Ordem {
        UltimoDigitoIE, // by the last character of the taxpayer's IE
        AnoMes,         // by year and month of the reference
    };
    std::optional<int> tipo;  // 1 normal, 2 substitutive, 3 coligida; none: every type
    // A declaration whose Consistente is Null is not consistent; none: consistent or not.
    std::optional<bool> consistentes = true;
    std::optional<QDate> mes; // the Ref1 of one month (its day 20); none: every month
    Ordem ordem = Ordem::UltimoDigitoIE;
};

// The declarations with their taxpayer's columns, read-only: IE, RazãoSocial, CNAE, RegTrib, NroQOR, Ref1,
// Ref2, Transmitida, Tipo, Consistente, DataTransmissão, DataGeraçãoSubstitutiva, DataGeraçãoColigida.
// Rows of the same order key come by declaration number.
platform::db::Recordset consultaDeclaracoes(std::shared_ptr<platform::db::Database> banco,
                                            const SelecaoDeclaracoes& selecao);

// A declaration's reference as the lists show it: "mm/yyyy", and for a RES declaration (regime "02") its
// half-year after it, "06/2003 (JAN/JUN)"; a RES declaration without an initial month shows the month alone.
QString textoReferencia(const platform::Value& regTrib, const platform::Value& ref1,
                        const platform::Value& ref2);

} // namespace Nestrel
