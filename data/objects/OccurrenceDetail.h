#pragma once

#include "data/objects/Entity.h"

namespace Fenlow {

// One row of a list that hangs on an occurrence through its `Código` (first property): a registration, or a
// credit authorization code, with (for some lists) an invoice number `NF` completing the key. The row is
// found by the occurrence and its registration, both compared for equality; written rows are read back by
// their key.
class OccurrenceDetail : public Entity {
public:
    // Stores a new row and reads it back.
    void Create();
    // Rewrites the row the last `Fetch` or `Create` read, its key columns included.
    void Update();
    // Deletes the row of the key properties.
    void Delete();

protected:
    // `registration` and `nf` are property indices; `nf` is -1 when the list has no invoice number.
    OccurrenceDetail(const EntityLayout& layout, int registration, int nf);

    // The row of the occurrence whose registration equals `registration` (and whose `NF` equals `nf` when
    // given; without it, the first of that registration's rows).
    void fetchDetail(const platform::Value& código, const platform::Value& registration,
                     const std::optional<platform::Value>& nf);

private:
    std::vector<int> keyFields() const;
    std::vector<int> allFields() const;

    int registration_;
    int nf_;
};

} // namespace Fenlow
