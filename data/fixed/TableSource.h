#pragma once

#include <QList>
#include <QString>
#include <variant>

namespace FixedTables {

// One column of a fixed table, as its source file's header declares it ("Name:TYPE" or "Name:TYPE:KEY").
struct Column {
    enum class Kind { Text, Memo, Byte, Short, Long, Boolean };

    QString name;
    QString declaredType; // the SQL type of the storage conventions, such as TEXT(2) or INT_BOOLEAN
    Kind kind = Kind::Text;
    int width = 0; // characters, for Text only
    bool key = false;
};

// A cell as it goes into the file: missing (an empty field), a whole number or a text.
using Cell = std::variant<std::monostate, qint64, QString>;

struct Row {
    int line = 0; // line of the source file, for messages
    QList<Cell> cells;
};

// One fixed table read from its source: a UTF-8 tab-separated file named after the table ("tblEstados.tsv"),
// a header line of column declarations, then one row per line. Every field is checked against its column:
// a malformed line is refused with a message naming the file and the line, and nothing is returned.
class TableSource {
public:
    static TableSource read(const QString& path);

    const QString& name() const { return name_; }
    const QString& fileName() const { return fileName_; }
    const QList<Column>& columns() const { return columns_; }
    const QList<Row>& rows() const { return rows_; }

private:
    QString name_;
    QString fileName_;
    QList<Column> columns_;
    QList<Row> rows_;
};

} // namespace FixedTables
