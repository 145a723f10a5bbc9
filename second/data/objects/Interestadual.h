#pragma once

#include "data/objects/Entity.h"

namespace Marsolt {

// One state's line of a month's interstate entries (`Tipo` 0) or exits (`Tipo` 1) of a declaration
// (`tblDetalhesInterUFs`). The state is stored as its code `UF` and shown by its letters `Sigla`, which the
// fixed table `tblEstados` maps to the code; a line whose code names no state is never read.
class Interestadual : public Fenlow::Entity {
public:
    enum class Field {
        Declaração,
        UF,
        Tipo,
        Ref,
        Sigla,
        ValorContábil_1,
        ValorContábil_2,
        BaseCálculo_1,
        BaseCálculo_2,
        Imposto,
        Outras,
        ICMSCobradoST,
        PetróleoEnergia,
        OutrosProdutos
    };

    Interestadual();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    // Setting `Sigla` first binds the object to the current database (QV/DB/DbAtual), whatever it was bound
    // to, then sets `UF` to the code of the state of those letters, in either case (letters of no state
    // leave `UF` as it was). With no current database open it changes nothing, not even `Sigla`.
    void set(Field field, platform::Value v);

    // Loads the line of that declaration, month, direction and state, or clears the object.
    void Fetch(const platform::Value& Declaração, const platform::Value& Ref, const platform::Value& Tipo,
               const platform::Value& Sigla);
    // Stores `Declaração`, `Ref`, `Tipo`, `UF` and the nine amounts, and reads the line back by `Declaração`,
    // `Ref`, `Tipo` and `Sigla`: letters that are not those of `UF`'s state clear the object, the line
    // staying stored.
    void Create();
    // Stores the line as `Create` does without reading it back, for a writer of many lines that reads none
    // of them (the pre-formatted file reader): `Sigla` and the kept row set stay as they were.
    void Store();
    // Rewrites the nine amounts of the line the last `Fetch`, `Create` or `Update` read (raises 3021 without
    // one), then reads the line the properties name.
    void Update();
    // Deletes the line of `Declaração`, `Ref`, `Tipo` and the state of `Sigla`; nothing when the letters
    // name no state or the line is not there.
    void Delete();

    static const Fenlow::EntityLayout& layout();
};

} // namespace Marsolt
