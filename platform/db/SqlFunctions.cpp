#include "platform/db/SqlFunctions.h"

#include "platform/db/DatabaseError.h"

#include <QString>
#include <sqlite3.h>

namespace platform::db {

namespace {

// The letter without its accent, case-folded: "É" gives "e", "ç" gives "c".
char16_t baseLetter(QChar letter) {
    if (letter.unicode() < 0x80) {
        return letter.toLower().unicode();
    }
    if (letter.decompositionTag() == QChar::Canonical) {
        const QString parts = letter.decomposition();
        if (!parts.isEmpty()) {
            letter = parts.front();
        }
    }
    return letter.toCaseFolded().unicode();
}

int sign(int difference) {
    return (difference > 0) - (difference < 0);
}

int compareAsciiFolded(const unsigned char* left, int leftSize, const unsigned char* right, int rightSize) {
    const int common = std::min(leftSize, rightSize);
    for (int index = 0; index < common; ++index) {
        const int a = left[index] >= 'A' && left[index] <= 'Z' ? left[index] + 32 : left[index];
        const int b = right[index] >= 'A' && right[index] <= 'Z' ? right[index] + 32 : right[index];
        if (a != b) {
            return sign(a - b);
        }
    }
    return sign(leftSize - rightSize);
}

bool isAscii(const unsigned char* text, int size) {
    for (int index = 0; index < size; ++index) {
        if (text[index] >= 0x80) {
            return false;
        }
    }
    return true;
}

int collatePtbr(void*, int leftSize, const void* left, int rightSize, const void* right) {
    const auto* a = static_cast<const unsigned char*>(left);
    const auto* b = static_cast<const unsigned char*>(right);
    if (isAscii(a, leftSize) && isAscii(b, rightSize)) {
        return compareAsciiFolded(a, leftSize, b, rightSize);
    }
    return SqlFunctions::comparePtbr(QString::fromUtf8(static_cast<const char*>(left), leftSize),
                                     QString::fromUtf8(static_cast<const char*>(right), rightSize));
}

} // namespace

int SqlFunctions::comparePtbr(QStringView left, QStringView right) {
    const qsizetype common = std::min(left.size(), right.size());
    for (qsizetype index = 0; index < common; ++index) {
        const char16_t a = baseLetter(left[index]);
        const char16_t b = baseLetter(right[index]);
        if (a != b) {
            return sign(int(a) - int(b));
        }
    }
    if (left.size() != right.size()) {
        return sign(int(left.size() - right.size()));
    }
    for (qsizetype index = 0; index < common; ++index) {
        const char16_t a = left[index].toCaseFolded().unicode();
        const char16_t b = right[index].toCaseFolded().unicode();
        if (a != b) {
            return sign(int(a) - int(b));
        }
    }
    return 0;
}

void SqlFunctions::install(sqlite3* handle) {
    DatabaseError::check(sqlite3_create_collation(handle, "PTBR", SQLITE_UTF8, nullptr, collatePtbr), handle);
}

} // namespace platform::db
