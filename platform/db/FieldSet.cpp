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
    const auto after = [&](int found) {
        hint = found + 1 == size() ? 0 : found + 1;
        return found;
    };
    if (hint < size() && hintable_[hint] && sameName(name, fields_[hint].name)) {
        return after(hint);
    }
    if (const auto exact = exact_.find(name); exact != exact_.end()) {
        return after(*exact);
    }
    const auto found = folded_.find(name.toCaseFolded());
    return found == folded_.end() ? -1 : *found;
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
