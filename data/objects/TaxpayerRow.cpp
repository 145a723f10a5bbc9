/*
 * Describes the taxpayer's table once for the entities that share it: the table name, a column and
 * its cleared value for each slot, and the selection that reads the rows. The layout is built on
 * the first call and the same object is returned afterwards, so callers may keep the reference.
 */
#include "data/objects/TaxpayerRow.h"

namespace Fenlow {

const EntityLayout& TaxpayerRow::layout()
{
    const platform::Value null = platform::Value::null();
    // The position of a pair is its slot and must follow `Field`: `CNPJ` has enumerator value 4
    // and is the fifth pair here. Moving or inserting a pair without the same change in the
    // enumeration would tie properties to the wrong columns.
    static const EntityLayout layout{QStringLiteral("tblContribuinte"),
                                     {{QStringLiteral("DataCadastro"), null},
                                      {QStringLiteral("Observação"), null},
                                      {QStringLiteral("IE"), null},
                                      {QStringLiteral("RazãoSocial"), null},
                                      {QStringLiteral("CNPJ"), QStringLiteral("__.___.___/____-__")},
                                      {QStringLiteral("CNAE"), QStringLiteral("____-_/__")},
                                      {QStringLiteral("Localização"), null},
                                      {QStringLiteral("Número"), null},
                                      {QStringLiteral("Complemento"), null},
                                      {QStringLiteral("Bairro"), null},
                                      {QStringLiteral("CEP"), QStringLiteral("_____-___")},
                                      {QStringLiteral("Município"), null},
                                      {QStringLiteral("UF"), null},
                                      {QStringLiteral("Telefone"), null},
                                      {QStringLiteral("HomePage"), null},
                                      {QStringLiteral("FAX"), null},
                                      {QStringLiteral("Contato"), null},
                                      {QStringLiteral("Email"), null}},
                                     QStringLiteral("SELECT * FROM \"tblContribuinte\"")};
    return layout;
}

} // namespace Fenlow
