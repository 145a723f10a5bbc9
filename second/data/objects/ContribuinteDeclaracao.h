#pragma once

#include "data/objects/Entity.h"

#include <cstdint>
#include <optional>

namespace Marsolt {

// A read-only view of the QV declarations with their taxpayers, filtered by fiscal year, type and
// consistency: the list of the declarations that can be turned into declaration files. Entity and
// collection in one: it keeps the selected rows and holds the current row's columns in its fields, which
// `Fetch` and the moves fill. Writing a field changes only the object.
class ContribuinteDeclaracao : public Fenlow::Entity {
public:
    enum class Field {
        IE,
        RS,
        CNPJ,
        CNAE,
        Localização,
        Número,
        Complemento,
        Bairro,
        CEP,
        Município,
        UF,
        Telefone,
        HomePage,
        FAX,
        Contato,
        Email,
        DCadastro,
        Observação,
        Declaração,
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

    ContribuinteDeclaracao();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    void set(Field field, platform::Value v) { setValue(static_cast<int>(field), std::move(v)); }

    // Selects the declarations with a taxpayer row whose `Exercício` matches the old engine's pattern
    // `Exercício` ("*" for every year), of type `Tipo` (1 to 3; 4 or more: every type), consistent or not
    // as `Consistente` says (a Null flag is not consistent), sorted by the last character of `IE`
    // (`ordenadoPor` 1), by fiscal year (2) or in the engine's order; then loads the first. A selection that
    // finds nothing leaves the fields as they were.
    void Fetch(std::uint8_t Tipo, bool Consistente, std::uint8_t ordenadoPor, const QString& Exercício);
    // Each moves and loads the row it reaches; past either end the fields keep their values.
    void MoveFirst();
    void MoveNext();
    void MovePrevious();

    // True before the first `Fetch`, for an empty selection and once a walk has passed the last row.
    bool Last() const { return !rows_ || rows_->eof(); }
    // The kept rows of the last `Fetch` (nullptr before it); moving them moves the view.
    Fenlow::RowSet* Conjunto() { return rows_ ? &*rows_ : nullptr; }
    std::int32_t Count() const { return rows_ ? rows_->recordCount() : 0; }

    static const Fenlow::EntityLayout& layout();

private:
    void load();

    std::optional<Fenlow::RowSet> rows_;
};

} // namespace Marsolt
