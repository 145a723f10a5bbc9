#pragma once

#include "certify/Certifica/Layout.h"

#include <QByteArray>
#include <optional>

namespace Certifica {

// One record of a declaration file, checked against its type.
class Registro {
public:
    // Nothing when the text, up to a NUL in it, does not have exactly the record's length, or when one of
    // its counts is not four decimal digits.
    static std::optional<Registro> parse(const RecordType& type, QByteArray text);

    // The number of records counted by the type's child count at `index`.
    int count(std::size_t index) const { return counts_[index]; }
    // The fields joined in the order given.
    QByteArray fields(const std::vector<Field>& fields) const;
    const QByteArray& text() const { return text_; }

    // The record's type: its first two characters read as a decimal number; -1 when they are not digits.
    static int typeOf(const QByteArray& text);

private:
    Registro(QByteArray text, std::vector<int> counts)
        : text_(std::move(text))
        , counts_(std::move(counts))
    {}

    QByteArray text_;
    std::vector<int> counts_;
};

} // namespace Certifica
