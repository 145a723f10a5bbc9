#pragma once

#include "editors/Orvanta/RegrasCFOP.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform::db {
class Database;
}

namespace Orvanta {

// The CFOP codes of the fixed tables as the CFOP lines page offers and describes them: which codes a
// declaration may still take in its reference month and regime, their descriptions and the legends of their
// groups. Every query binds its values; a failing query raises.
class CatalogoCFOP {
public:
    // The codes on offer for the declaration `nroQor` in month `mes` and regime `regime`: those of the
    // month's catalogue that the declaration has no line of yet, in the order of their codes.
    static QStringList Codigos(const std::shared_ptr<platform::db::Database>& banco, std::int32_t nroQor,
                               AnoMes mes, const QString& regime);

    // The description of the code in the catalogue of that month; nothing when the catalogue has none, and
    // nothing, without a query, for a code that holds anything but digits and points.
    static std::optional<QString> Descricao(const std::shared_ptr<platform::db::Database>& banco, AnoMes mes,
                                            const QString& codigo);

    // The code followed by the lines that explain its group (its first digit), lines joined by CR LF; a code
    // of four characters is padded to line up with the current ones. Empty for any other first digit.
    static QString LegendaGrupo(const QString& codigo);

    // The headings of the two value blocks and the caption of the tax box, by whether the code is an entry
    // (first digit 1, 2 or 3, credit wording) or an exit (debit wording); all empty for an empty code.
    struct Rotulos {
        QString comImposto;
        QString semImposto;
        QString imposto;
    };
    static Rotulos RotulosImposto(const QString& codigo);
};

} // namespace Orvanta
