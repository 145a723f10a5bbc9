#pragma once

#include "data/objects/OccurrenceDetail.h"

namespace Fenlow {

// One substitute taxpayer of an occurrence (`tblIESubstituto`) with the invoice, the period and the amount.
class IESubstituto : public OccurrenceDetail {
public:
    enum class Field { Código, IESubstituto, NF, Valor, DataInicio, DataFim };

    IESubstituto();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    void set(Field field, platform::Value v) { setValue(static_cast<int>(field), std::move(v)); }

    // `IESubstituto` and `NroNF` (when given) must equal the stored values.
    void Fetch(const platform::Value& Código, const platform::Value& IESubstituto,
               const std::optional<platform::Value>& NroNF = std::nullopt);

    static const EntityLayout& layout();
    static QString registrationColumn() { return QStringLiteral("IESubstituto"); }
};

} // namespace Fenlow
