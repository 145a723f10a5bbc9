#pragma once

#include "data/objects/Entity.h"

namespace Fenlow {

// One CFOP line of a declaration (`tblDetalhesCFOPs`): the totals declared for one operation code.
class CFOP : public Entity {
public:
    enum class Field {
        NroQOR,
        CFOP,
        ValorContábil,
        BaseCálculo,
        Imposto,
        IsentasNãoTrib,
        Outras,
        ImpostoRetidoST,
        ImpRetSubstitutoST,
        ImpRetSubstituido,
        OutrosImpostos
    };

    CFOP();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    void set(Field field, platform::Value v) { setValue(static_cast<int>(field), std::move(v)); }

    void Fetch(const platform::Value& NroQOR, const platform::Value& CFOP);
    void Create();
    // Writes the nine amounts of the line of `NroQOR` and `CFOP`; the key never changes.
    void Update();
    // Deletes the line with its interstate lines and their free-zone invoices.
    void Delete();
    // Removes every free-zone invoice of the line, leaving the line itself.
    void DeleteZFM_ALC(std::int32_t qorNum, const QString& cfopNum);

    static const EntityLayout& layout();
};

} // namespace Fenlow
