#pragma once

#include "data/objects/Collection.h"
#include "second/data/objects/declaracao.h"

namespace Marsolt {

// The declarations of one taxpayer in number order, or those whose fiscal year matches the old engine's
// pattern `pExercício` (the year itself matches only that year).
class declaracoes : public Fenlow::Collection<declaracao> {
public:
    declaracoes();

    void Fetch(const platform::Value& pIE, const std::optional<platform::Value>& pExercício = std::nullopt);
};

} // namespace Marsolt
