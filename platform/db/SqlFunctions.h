#pragma once

#include <QStringView>

struct sqlite3;

namespace platform::db {

// What every connection of the layer registers (Database does it on open):
// - the collation PTBR: case-insensitive, Portuguese order. Letters compare first by their base letter
//   (accents and case ignored, "ç" as "c"), then by their accents (unaccented first); texts that differ
//   only in letter case are equal. Deterministic and total, so unique indexes and ORDER BY agree.
class SqlFunctions {
public:
    static void install(sqlite3* handle);

    // The PTBR order of two texts: negative, zero or positive.
    static int comparePtbr(QStringView left, QStringView right);
};

} // namespace platform::db
