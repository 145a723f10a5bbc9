#pragma once

#include "data/objects/TaxpayerRow.h"

namespace Fenlow {

// One taxpayer's registration (`tblContribuinte`), keyed by its state registration `IE`. A taxpayer whose
// `IE` begins with "8" may have no state: its `UF` is never stored by `Create` and an empty one never
// overwrites the stored one.
class Contribuinte : public Entity {
public:
    using Field = TaxpayerRow::Field;

    Contribuinte();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    void set(Field field, platform::Value v) { setValue(static_cast<int>(field), std::move(v)); }

    // Every column as stored, a Null `UF` included.
    void Fetch(const platform::Value& IE);
    // Stores the properties as they stand; they are not read back.
    void Create();
    // Rewrites every column of the taxpayer of `IE`.
    void Update();
    // Deletes the taxpayer with all its declarations.
    void Delete();

    static const EntityLayout& layout() { return TaxpayerRow::layout(); }

private:
    bool withoutState() const;
    std::vector<int> writtenFields(bool withUF) const;
};

} // namespace Fenlow
