#pragma once

#include "platform/Value.h"

#include <QString>
#include <optional>

namespace platform::db {

// The old engine's column types. Each is stored as its declared SQL type says (see FieldDef::declaredType).
enum class FieldType {
    Text,
    Memo,
    Byte,
    Integer,
    Long,
    Counter,
    Boolean,
    Currency,
    Double,
    Single,
    DateTime
};

// One column: its name, its old-engine type and, for Text, its width in characters.
//
// Declared SQL types: Text n `TEXT(n)`, Memo `TEXT_MEMO`, Byte `INT_BYTE`, Integer `INT_SHORT`, Long
// `INT_LONG`, Counter `INTEGER PRIMARY KEY AUTOINCREMENT` (the table's row id, so a number is never
// reused), Boolean `INT_BOOLEAN` (-1/0), Currency `INT_CURRENCY` (ten-thousandths), Double `REAL_DOUBLE`,
// Single `REAL_SINGLE`, Date/Time `TEXT_DATETIME` ("yyyy-MM-dd HH:mm:ss").
struct FieldDef {
    QString name;
    FieldType type = FieldType::Long;
    int size = 0; // characters, Text only

    static FieldDef text(QString name, int size) { return {std::move(name), FieldType::Text, size}; }
    static FieldDef of(QString name, FieldType type) { return {std::move(name), type, 0}; }

    // The SQL type that declares this column (without constraints or collation).
    QString declaredType() const;
    // The type a declared SQL type stands for; INTEGER (a row id) reads as Counter, a type the layer does
    // not know as nothing.
    static std::optional<FieldDef> fromDeclaredType(const QString& name, const QString& declaredType);

    // The value as the column stores it, converted as the old engine did on store: "1.234,56" into
    // Currency, "dd/MM/yyyy" into Date/Time, "1" into Long. Empty and Null give Null. A value that does not
    // convert raises type mismatch (13), one out of range overflow (6), a zero-length text 3315 and a text
    // longer than the column 3163.
    Value convert(const Value& value) const;

    bool isText() const { return type == FieldType::Text || type == FieldType::Memo; }
    friend bool operator==(const FieldDef&, const FieldDef&) = default;
};

} // namespace platform::db
