#pragma once

#include "data/objects/Entity.h"

namespace Fenlow {

// One export registration number of a declaration (`tblRegistroExportação`). A number is changed by
// fetching it (or creating it), setting `RE` and calling `Update`.
class RegistroExp : public Entity {
public:
    enum class Field { NroQOR, RE };

    RegistroExp();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    void set(Field field, platform::Value v) { setValue(static_cast<int>(field), std::move(v)); }

    // The registration of the declaration whose number equals `RE`; none found leaves the properties as
    // they were.
    void Fetch(const platform::Value& NroQOR, const platform::Value& RE);
    // Stores the registration and keeps it as the row an `Update` that follows rewrites.
    void Create();
    // Rewrites the row the last `Fetch` or `Create` found, key included, and lets it go: a second `Update`
    // needs a new `Fetch` or `Create`.
    void Update();
    void Delete();

    static const EntityLayout& layout();
};

} // namespace Fenlow
