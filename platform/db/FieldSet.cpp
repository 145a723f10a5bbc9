#include "platform/db/FieldSet.h"

#include "platform/db/DatabaseError.h"

#include <cstring>

namespace platform::db {

namespace {

// The same letters, compared as memory: most often the caller asks by the same literal row after row,
// which is then the very same text.
bool sameName(const QString& asked, const QString& declared)
{
    return asked.size() == declared.size() &&
           (asked.constData() == declared.constData() ||
            std::memcmp(asked.constData(), declared.constData(),
                        static_cast<std::size_t>(asked.size()) * sizeof(QChar)) == 0);
}

// The field of that name by hashing: as declared, else case-folded; moves the hint past a field found as
// declared.
[[gnu::noinline]] int searched(const QString& name, int& hint, const QHash<QString, int>& exact,
                               const QHash<QString, int>& folded, int size)
{
    if (const auto found = exact.find(name); found != exact.end()) {
        hint = *found + 1 == size ? 0 : *found + 1;
        return *found;
    }
    const auto found = folded.find(name.toCaseFolded());
    return found == folded.end() ? -1 : *found;
}

} // namespace

FieldSet::FieldSet(QList<FieldDef> fields)
    : fields_(std::move(fields))
{
    for (int column = 0; column < size(); ++column) {
        folded_.insert(fields_[column].name.toCaseFolded(), column);
        exact_.insert(fields_[column].name, column);
    }
    hintable_.assign(size(), false);
    for (int column = 0; column < size(); ++column) {
        hintable_[column] = exact_.value(fields_[column].name) == column;
    }
}

int FieldSet::indexOf(const QString& name, int& hint) const
{
    // Asked row after row for each field, the hint finds it with one comparison: the search by hashing
    // stays out of that path, so that the path costs no more than the comparison.
    const auto at = static_cast<std::size_t>(hint);
    if (at < hintable_.size() && hintable_[at] && sameName(name, fields_[hint].name)) {
        hint = hint + 1 == size() ? 0 : hint + 1;
        return static_cast<int>(at);
    }
    return searched(name, hint, exact_, folded_, size());
}

int FieldSet::require(const QString& name, int& hint) const
{
    const int found = indexOf(name, hint);
    if (found < 0) {
        throw DatabaseError(errc::ItemNotFound,
                            QStringLiteral("O campo '%1' não existe neste conjunto de registros.").arg(name));
    }
    return found;
}

} // namespace platform::db
