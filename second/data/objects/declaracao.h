#pragma once

#include "data/objects/Entity.h"

#include <optional>

namespace Marsolt {

// One QV declaration (`tblDeclaração`): a taxpayer's declaration for one fiscal year, numbered by the
// engine. The pair `IE` and `Exercício` identifies it for its users; every other QV table hangs on its
// number `Declaração`.
class declaracao : public Fenlow::Entity {
public:
    enum class Field {
        Declaração,
        IE,
        Exercício,
        Sumário,
        DeAcordo,
        Tipo,
        Transmitida,
        Consistente,
        DataGeração,
        OrigemSoftware,
        OrigemPreDig,
        ChaveInterna
    };

    declaracao();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    void set(Field field, platform::Value v) { setValue(static_cast<int>(field), std::move(v)); }

    // Both load the declaration, or clear the object when there is none.
    void FetchDeclaração(std::int32_t Declaração);
    void Fetch(const platform::Value& IE, const platform::Value& Exercício);
    // Stores every property but the number and takes the number the engine gave it; the properties then
    // hold what was stored. A second declaration of the taxpayer for the same year is refused (3022).
    void Create();
    // Both act on the declaration the last fetch or `Create` found, whatever the properties say now (a
    // changed `Exercício` moves it to that year); `Update` raises 3021 without one, `Delete` does nothing.
    // `Delete` takes with it every row that hangs on the declaration.
    void Update();
    void Delete();

    static const Fenlow::EntityLayout& layout();

private:
    // After a fetch: remembers the declaration found, or clears the object.
    void lembra(bool achou);

    // The number of the declaration the last fetch or `Create` found.
    std::optional<std::int32_t> achada_;
};

} // namespace Marsolt
