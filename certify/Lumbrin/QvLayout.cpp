/*
 * Describes the second application's declaration file for the shared engine. Reading in text mode
 * also makes the container's blocks follow whole lines, and the key's length is left to the digest
 * calls to judge.
 */
#include "certify/Lumbrin/QvLayout.h"

namespace Lumbrin {

const Certifica::Layout& qvLayout()
{
    // Fields are joined in the order listed, not by column: record 55 gives columns 53 and 54
    // ahead of column 52, and sorting them would change the digest text. Lengths include a single
    // LF: the last count of record 55 fills columns 107 to 110, which makes 111.
    static const Certifica::Layout layout{
        .records =
            {
                Certifica::masterRecord(31, 55),
                // IE, CNPJ, CNAE, Exercício, Tipo, DeAcordo, ChaveInterna; IE, Exercício, DeAcordo.
                {.type = 55,
                 .length = 111,
                 .inHeader = true,
                 .children = {{58, 103}, {80, 107}},
                 .headerFields = {{3, 12}, {15, 14}, {29, 7}, {36, 4}, {53, 2}, {52, 1}, {71, 32}},
                 .declarationFields = {{3, 12}, {36, 4}, {52, 1}}},
                // Ref, RegTrib, Movimento.
                {.type = 58,
                 .length = 16,
                 .inHeader = false,
                 .children = {{60, 8}, {70, 12}},
                 .headerFields = {},
                 .declarationFields = {{3, 2}, {5, 2}, {7, 1}}},
                {.type = 60, .length = 52, .inHeader = false, .children = {{65, 48}}},
                {.type = 65, .length = 95, .inHeader = false},
                {.type = 70, .length = 97, .inHeader = false, .children = {{75, 93}}},
                {.type = 75, .length = 110, .inHeader = false},
                {.type = 80, .length = 25, .inHeader = false},
            },
        .mode = Certifica::Arquivo::Mode::Text,
        .testsKey = false,
        .cannotOpen = 12,
        .wrongType = 3,
    };
    return layout;
}

} // namespace Lumbrin
