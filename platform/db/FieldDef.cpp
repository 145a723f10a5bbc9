/*
 * Maps the old engine's column types to declared SQL types and back, and converts values to what a
 * column stores. declaredType and fromDeclaredType are inverses for type and size, so a table's
 * declaration is enough to rebuild its FieldDef, after which convert applies that type's rules. A
 * new FieldType needs an entry in all three.
 */
#include "platform/db/FieldDef.h"

#include "platform/db/DatabaseError.h"

#include <QRegularExpression>
#include <cmath>

namespace platform::db {

namespace {

[[noreturn]] void outOfRange(const QString& field)
{
    throw DatabaseError(errc::Overflow, QStringLiteral("O valor não cabe no campo '%1'.").arg(field));
}

// Both bounds are accepted. Callers narrow the result afterwards, so this test must come first:
// 40000 cast straight to 16 bits would turn into -25536.
std::int32_t inRange(std::int32_t number, std::int32_t low, std::int32_t high, const QString& field)
{
    if (number < low || number > high) {
        outOfRange(field);
    }
    return number;
}

} // namespace

// These names are kept in the files' schemas, so renaming one makes existing columns unreadable to
// fromDeclaredType. Their first letters also matter to SQLite, which derives a column's affinity
// from finding INT, TEXT or REAL in the declared type.
QString FieldDef::declaredType() const
{
    switch (type) {
    case FieldType::Text:
        return QStringLiteral("TEXT(%1)").arg(size);
    case FieldType::Memo:
        return QStringLiteral("TEXT_MEMO");
    case FieldType::Byte:
        return QStringLiteral("INT_BYTE");
    case FieldType::Integer:
        return QStringLiteral("INT_SHORT");
    case FieldType::Long:
        return QStringLiteral("INT_LONG");
    case FieldType::Counter:
        // SQLite makes a primary key column the row id only when its type is exactly INTEGER, so
        // this one cannot follow the INT_ pattern.
        return QStringLiteral("INTEGER");
    case FieldType::Boolean:
        return QStringLiteral("INT_BOOLEAN");
    case FieldType::Currency:
        return QStringLiteral("INT_CURRENCY");
    case FieldType::Double:
        return QStringLiteral("REAL_DOUBLE");
    case FieldType::Single:
        return QStringLiteral("REAL_SINGLE");
    case FieldType::DateTime:
        return QStringLiteral("TEXT_DATETIME");
    }
    return {};
}

std::optional<FieldDef> FieldDef::fromDeclaredType(const QString& name, const QString& declaredType)
{
    // Spaces around the width are tolerated, so "text ( 50 )" reads as Text of 50. The parentheses
    // are required, which leaves TEXT_MEMO and TEXT_DATETIME to the list below.
    static const QRegularExpression textForm(QStringLiteral(R"(^TEXT\s*\(\s*(\d+)\s*\)$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QString declared = declaredType.trimmed().toUpper();
    if (const auto match = textForm.match(declared); match.hasMatch()) {
        return text(name, match.captured(1).toInt());
    }
    static const std::pair<const char16_t*, FieldType> named[] = {
        {u"TEXT_MEMO", FieldType::Memo},        {u"INT_BYTE", FieldType::Byte},
        {u"INT_SHORT", FieldType::Integer},     {u"INT_LONG", FieldType::Long},
        {u"INTEGER", FieldType::Counter},       {u"INT_BOOLEAN", FieldType::Boolean},
        {u"INT_CURRENCY", FieldType::Currency}, {u"REAL_DOUBLE", FieldType::Double},
        {u"REAL_SINGLE", FieldType::Single},    {u"TEXT_DATETIME", FieldType::DateTime},
    };
    for (const auto& [declaredName, fieldType] : named) {
        if (declared == QStringView(declaredName)) {
            return of(name, fieldType);
        }
    }
    return std::nullopt;
}

Value FieldDef::convert(const Value& value) const
{
    // Tested before the type, so Null passes for a text column while a zero-length text is refused
    // below.
    if (value.isEmpty() || value.isNull()) {
        return Value::null();
    }
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo: {
        QString text = value.toText();
        if (text.isEmpty()) {
            throw DatabaseError(errc::ZeroLengthText,
                                QStringLiteral("O campo '%1' não pode conter um texto vazio.").arg(name));
        }
        // The length is that of the converted text, counted in UTF-16 units, so a character
        // outside the basic plane takes two. An exact fit is accepted, and Memo has no limit.
        if (type == FieldType::Text && text.size() > size) {
            throw DatabaseError(
                errc::FieldTooSmall,
                QStringLiteral("O campo '%1' é pequeno demais para o texto que se tentou gravar.").arg(name));
        }
        return Value(std::move(text));
    }
    case FieldType::Byte:
        return Value(static_cast<std::int16_t>(inRange(value.toLong(), 0, 255, name)));
    case FieldType::Integer:
        return Value(static_cast<std::int16_t>(inRange(value.toLong(), -32768, 32767, name)));
    case FieldType::Long:
    case FieldType::Counter:
        return Value(value.toLong());
    case FieldType::Boolean:
        return Value(value.toBool());
    case FieldType::Currency:
        return Value(value.toCurrency());
    case FieldType::Double:
        return Value(value.toDouble());
    case FieldType::Single: {
        const double number = value.toDouble();
        // A larger finite number, such as 1e39, has no finite float form and is refused before the
        // cast. Infinities and NaN skip this test.
        if (std::isfinite(number) && std::fabs(number) > 3.402823466e38) {
            outOfRange(name);
        }
        // The trip through float drops the digits a Single cannot hold: 0.1 becomes about
        // 0.100000001490116, so the value in memory equals the one read back later.
        return Value(static_cast<double>(static_cast<float>(number)));
    }
    case FieldType::DateTime:
        return Value(value.toDateTime());
    }
    return Value::null();
}

} // namespace platform::db
