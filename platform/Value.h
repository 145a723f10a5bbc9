#pragma once

#include "platform/Currency.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <variant>

namespace platform {

enum class ValueType { Empty, Null, Integer, Long, Currency, Double, Date, Text, Boolean };

// What a column property or a field holds, as the old Variant did: Empty (never set) and Null (missing in
// the database) stay apart. The conversions follow the old run time in the fixed pt-BR forms and raise
// type mismatch (13), invalid use of Null (94) or overflow (6).
class Value {
public:
    Value() = default;
    Value(std::int16_t integer)
        : data_(integer)
    {}
    Value(std::int32_t number)
        : data_(number)
    {}
    Value(Currency money)
        : data_(money)
    {}
    Value(double number)
        : data_(number)
    {}
    Value(bool flag)
        : data_(flag)
    {}
    Value(QString text)
        : data_(std::move(text))
    {}
    Value(const char16_t* text)
        : data_(QString::fromUtf16(text))
    {}
    // A date with its time of day; the time zone plays no part.
    Value(const QDateTime& dateTime);
    Value(QDate date);

    static Value null();

    ValueType type() const { return static_cast<ValueType>(data_.index()); }
    bool isEmpty() const { return type() == ValueType::Empty; }
    bool isNull() const { return type() == ValueType::Null; }
    bool isNumeric() const;

    QString toText() const;
    // The text, or "" for Null and Empty: the old `value & ""`.
    QString textOrEmpty() const;
    Currency toCurrency() const;
    std::int32_t toLong() const;
    double toDouble() const;
    bool toBool() const;
    QDateTime toDateTime() const;
    QDate toDate() const { return toDateTime().date(); }

    friend bool operator==(const Value&, const Value&) = default;

private:
    struct NullTag {
        friend bool operator==(NullTag, NullTag) = default;
    };
    using Data = std::variant<std::monostate, NullTag, std::int16_t, std::int32_t, Currency, double,
                              QDateTime, QString, bool>;

    explicit Value(NullTag tag)
        : data_(tag)
    {}
    Data data_;
};

} // namespace platform
