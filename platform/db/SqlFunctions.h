#pragma once

#include <QStringView>

struct sqlite3;

namespace platform::db {

// What every connection of the layer registers (Database does it on open):
// - the collation PTBR: case-insensitive, Portuguese order. Letters compare first by their base letter
//   (accents and case ignored, "ç" as "c"), then by their accents (unaccented first); texts that differ
//   only in letter case are equal. Deterministic and total, so unique indexes and ORDER BY agree.
// - PATTERN_MATCH(value, pattern): the old engine's Like, for patterns that a caller passes on purpose:
//   `*` any run of characters, `?` any one character, `#` any one digit, `[abc]` and `[a-z]` one of the
//   listed characters, `[!...]` one character not listed; `[*]`, `[?]`, `[#]` match those characters.
//   Every other character (`_` and `%` included) matches itself, ignoring letter case but not accents; a
//   range follows the PTBR order ("á" lies in [a-z]). The whole value must match. Null in, Null out.
//   Lookups by key use equality, never this.
// - UPPER(text), LOWER(text): Unicode-aware, in place of SQLite's ASCII-only ones.
class SqlFunctions {
public:
    static void install(sqlite3* handle);

    // The PTBR order of two texts: negative, zero or positive.
    static int comparePtbr(QStringView left, QStringView right);
    // PATTERN_MATCH as a C++ call.
    static bool matchesPattern(QStringView value, QStringView pattern);
};

} // namespace platform::db
