#pragma once

#include "data/objects/Entity.h"

namespace Fenlow {

// The taxpayer's row of `tblContribuinte`, the same in the databases of both programs: its properties in
// slot order (`RS` stands for the column `RazãoSocial`), which `Clear` makes Null but for the blank input
// masks of `CNPJ`, `CNAE` and `CEP`.
struct TaxpayerRow {
    enum class Field {
        DataCadastro,
        Observação,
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
        Email
    };

    static const EntityLayout& layout();
};

} // namespace Fenlow
