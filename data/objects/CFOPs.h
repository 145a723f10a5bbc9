#pragma once

#include "data/objects/CFOP.h"
#include "data/objects/Collection.h"

namespace Fenlow {

// The CFOP lines of one declaration, optionally those whose code matches a pattern ("5*").
class CFOPs : public Collection<CFOP> {
public:
    CFOPs();

    void Fetch(const platform::Value& pNroQOR, const std::optional<platform::Value>& pCFOP = std::nullopt);

protected:
    // The two withheld-tax amounts the consistency check reads come as the text "0" when Null.
    void fill(CFOP& held, const RowSet& rows) override;
};

} // namespace Fenlow
