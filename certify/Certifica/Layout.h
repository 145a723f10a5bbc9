#pragma once

#include "certify/Certifica/Arquivo.h"

#include <QtGlobal>
#include <vector>

namespace Certifica {

// A field of a record: its first column, counted from 1, and its width.
struct Field {
    qsizetype column;
    qsizetype width;
};

// The records of one type that follow a record: their type, and the column of the four digits that
// count them.
struct ChildCount {
    int type;
    qsizetype column;
};

struct RecordType {
    int type;
    // With the line end as the layout's reading mode leaves it.
    qsizetype length;
    // Records 01 and the declaration headers go to the header file.
    bool inHeader;
    // In the order in which the children follow the record.
    std::vector<ChildCount> children{};
    // What the record adds to the digest texts of the header file and of the declaration file.
    std::vector<Field> headerFields{};
    std::vector<Field> declarationFields{};
};

// Record 01, the same in every layout but for its length and the type of the records it counts:
// TipoDocto, DataGeração, HoraGeração, VersãoFrontEnd and VersãoPref for the header text, the first four
// for the declaration text.
RecordType masterRecord(qsizetype length, int declarationType);

// One declaration file layout and how its certification library reports what it finds.
struct Layout {
    // The first is the file's first record.
    std::vector<RecordType> records;
    // How records are read, and how the container's blocks are cut: binary files into pieces of fixed
    // length, text files along whole lines.
    Arquivo::Mode mode;
    bool testsKey;
    // Result when the declaration file cannot be read.
    int cannotOpen;
    // Result when a record of an unexpected type ends the validation; 0 when that is not reported and
    // certification goes on with the records read before it.
    int wrongType;

    const RecordType& record(int type) const;
};

} // namespace Certifica
