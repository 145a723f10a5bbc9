#pragma once

#include "data/objects/OccurrenceDetail.h"

namespace Fenlow {

// One sender registration of an occurrence (`tblIEsRemetente`) with its amount.
class IERemetente : public OccurrenceDetail {
public:
    enum class Field { Código, IERemetente, Valor };

    IERemetente();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    void set(Field field, platform::Value v) { setValue(static_cast<int>(field), std::move(v)); }

    // The sender of the occurrence whose registration equals `IERemetente`.
    void Fetch(const platform::Value& Código, const platform::Value& IERemetente);

    static const EntityLayout& layout();
    static QString registrationColumn() { return QStringLiteral("IERemetente"); }
};

} // namespace Fenlow
