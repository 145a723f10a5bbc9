#pragma once

#include "data/objects/TaxpayerRow.h"

namespace Marsolt {

// One QV taxpayer (`tblContribuinte`), keyed by its state registration `IE`. Every member finds the row by
// the `IE` the object holds at the time of the call.
class Contribuinte : public Fenlow::Entity {
public:
    using Field = Fenlow::TaxpayerRow::Field;

    Contribuinte();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    void set(Field field, platform::Value v) { setValue(static_cast<int>(field), std::move(v)); }

    // Loads the taxpayer, or clears the object (Null, and the blank masks of `CNPJ`, `CNAE` and `CEP`).
    void Fetch(const platform::Value& IE);
    // Stores the properties as they stand (a taxpayer of the same `IE` is refused, 3022); nothing is read
    // back.
    void Create();
    // Rewrites every column of the taxpayer of `IE` (raises 3021 when there is none); changing `IE` after a
    // fetch therefore writes into that other taxpayer, never renames one.
    void Update();
    // Deletes the taxpayer of `IE` with its declarations and all that hangs on them.
    void Delete();

    static const Fenlow::EntityLayout& layout() { return Fenlow::TaxpayerRow::layout(); }
};

} // namespace Marsolt
