#pragma once

#include "data/objects/OccurrenceDetail.h"

namespace Fenlow {

// One substituted taxpayer of an occurrence (`tblIESubstituido`) with the invoice and the amount.
class IESubstituido : public OccurrenceDetail {
public:
    enum class Field { Código, IESubstituido, NF, Valor };

    IESubstituido();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    void set(Field field, platform::Value v) { setValue(static_cast<int>(field), std::move(v)); }

    // `IESubstituido` and `NroNF` (when given) must equal the stored values.
    void Fetch(const platform::Value& Código, const platform::Value& IESubstituido,
               const std::optional<platform::Value>& NroNF = std::nullopt);

    static const EntityLayout& layout();
    static QString registrationColumn() { return QStringLiteral("IESubstituido"); }
};

} // namespace Fenlow
