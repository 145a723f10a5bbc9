/*
 * Describes the earlier declaration file as one table, which the engine walks from the first entry
 * down through the child counts. A type named as a child needs an entry of its own, or the lookup
 * throws when such a record is due.
 */
#include "certify/Certifica/EarlierLayout.h"

namespace Certifica {

const Layout& earlierLayout()
{
    // Static because the engine keeps only a reference to it. A record's length has to agree with
    // its columns and the line end: the last count of record 05 starts at column 158 and fills 158
    // to 161, and CR LF brings the length to 163.
    static const Layout layout{
        .records =
            {
                masterRecord(32, 5),
                // IE, CNPJ, CNAE, RegTrib, Ref, Movimento, OrigemSoftware; IE and RegTrib.
                {.type = 5,
                 .length = 163,
                 .inHeader = true,
                 .children = {{10, 146}, {20, 150}, {30, 154}, {31, 158}},
                 .headerFields = {{3, 12}, {15, 14}, {29, 7}, {36, 2}, {38, 6}, {52, 1}, {84, 14}},
                 .declarationFields = {{3, 12}, {36, 2}}},
                // CFOP, ValorContábil, ImpostoRetidoST.
                {.type = 10,
                 .length = 149,
                 .inHeader = false,
                 .children = {{14, 144}},
                 .headerFields = {},
                 .declarationFields = {{3, 6}, {9, 15}, {84, 15}}},
                {.type = 14, .length = 146, .inHeader = false, .children = {{18, 141}}},
                {.type = 18, .length = 52, .inHeader = false},
                {.type = 20, .length = 437, .inHeader = false, .children = {{25, 424}, {26, 428}, {27, 432}}},
                {.type = 25, .length = 31, .inHeader = false},
                {.type = 26, .length = 49, .inHeader = false},
                {.type = 27, .length = 37, .inHeader = false},
                {.type = 30, .length = 26, .inHeader = false},
                {.type = 31, .length = 19, .inHeader = false},
            },
        .mode = Arquivo::Mode::Binary,
        .testsKey = true,
        .cannotOpen = 2,
        .wrongType = 0,
    };
    return layout;
}

} // namespace Certifica
