#pragma once

#include "data/objects/OccurrenceDetail.h"

namespace Fenlow {

// One credit authorization code of an occurrence (`tblRecibosCredito`) with the amount it covers. No relation
// ties the table to the occurrences: deleting an occurrence keeps its codes.
class OcorrenciasCredito : public OccurrenceDetail {
public:
    enum class Field { Código, CodAutorização, Valor };

    OcorrenciasCredito();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    void set(Field field, platform::Value v) { setValue(static_cast<int>(field), std::move(v)); }

    // The code of the occurrence that equals `CodAutorização`.
    void Fetch(const platform::Value& Código, const platform::Value& CodAutorização);

    static const EntityLayout& layout();
    static QString registrationColumn() { return QStringLiteral("CodAutorização"); }
};

} // namespace Fenlow
