/*
 * Parses a hand-written tab-separated file into a TableSource and stops at the first fault. read
 * takes the table's name from the file name, decodes the text, gives the header to parseColumn and
 * then each later line to parseCell, which needs the finished columns to judge a field. Faults in
 * the content go through refuse, which throws with the file and line. The source is built in a
 * local object, so a caller receives a complete table or an exception.
 */
#include "data/fixed/TableSource.h"

#include "platform/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <limits>

namespace FixedTables {

namespace {

const QString ErrorSource = QStringLiteral("FixedTables.TableSource");

// Line 0 stands for the file as a whole.
[[noreturn]] void refuse(const QString& fileName, int line, const QString& what)
{
    const QString where = line > 0 ? QStringLiteral("%1, linha %2").arg(fileName).arg(line) : fileName;
    throw platform::Error(platform::errc::TypeMismatch, ErrorSource,
                          QStringLiteral("%1: %2").arg(where, what));
}

// Names and values are typed by hand: stray blanks and control characters are mistakes, never data.
bool isClean(const QString& text)
{
    // An empty text is refused first, which also keeps front and back from being called on it.
    // Blanks inside are accepted, as in "Distrito Federal".
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return false;
    // A carriage return is a control character, so a row with Windows line endings is refused at
    // its last field.
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::ByteOrderMark)
            return false;
    }
    return true;
}

// "Código:TEXT(2):KEY" splits into three parts and gives the name Código, kind Text, width 2 and
// key set; "Sigla:TEXT(2)" gives the same kind with no key. refuse doesn't return, so each later
// step can rely on the checks before it.
Column parseColumn(const QString& declaration, const QString& fileName, int column)
{
    // The pattern takes widths from 1 to 999 without leading zeros. TEXT(300) matches and is
    // refused below for its width, while TEXT(0) doesn't match and ends as an unknown type.
    static const QRegularExpression textType(QStringLiteral("^TEXT\\(([1-9][0-9]{0,2})\\)$"));
    const QStringList parts = declaration.split(u':');
    const auto where = QStringLiteral("coluna %1 do cabeçalho").arg(column);
    if (parts.size() < 2 || parts.size() > 3 || (parts.size() == 3 && parts[2] != u"KEY"))
        refuse(fileName, 1, where + QStringLiteral(" não tem a forma Nome:TIPO ou Nome:TIPO:KEY"));
    Column result;
    result.name = parts[0];
    result.declaredType = parts[1];
    result.key = parts.size() == 3;
    // A double quote delimits names in SQL, so it isn't accepted inside one.
    if (!isClean(result.name) || result.name.contains(u'"'))
        refuse(fileName, 1, where + QStringLiteral(" tem um nome inválido"));
    if (const auto match = textType.match(result.declaredType); match.hasMatch()) {
        result.kind = Column::Kind::Text;
        result.width = match.captured(1).toInt();
        if (result.width > 255)
            refuse(fileName, 1, where + QStringLiteral(": texto de mais de 255 caracteres"));
    } else if (result.declaredType == u"TEXT_MEMO") {
        result.kind = Column::Kind::Memo;
    } else if (result.declaredType == u"INT_BYTE") {
        result.kind = Column::Kind::Byte;
    } else if (result.declaredType == u"INT_SHORT") {
        result.kind = Column::Kind::Short;
    } else if (result.declaredType == u"INT_LONG") {
        result.kind = Column::Kind::Long;
    } else if (result.declaredType == u"INT_BOOLEAN") {
        result.kind = Column::Kind::Boolean;
    } else {
        refuse(fileName, 1, where + QStringLiteral(": tipo desconhecido \"%1\"").arg(result.declaredType));
    }
    return result;
}

// The column's kind decides what the cell holds: a text for Text and Memo, a whole number for the
// rest. An empty field is a missing value whatever the kind, except in a key column, where it is
// refused.
Cell parseCell(const QString& field, const Column& column, const QString& fileName, int line)
{
    if (field.isEmpty()) {
        if (column.key)
            refuse(fileName, line, QStringLiteral("a chave \"%1\" está vazia").arg(column.name));
        return std::monostate{};
    }
    if (!isClean(field))
        refuse(fileName, line,
               QStringLiteral("o campo \"%1\" tem espaços nas pontas ou caracteres de controle")
                   .arg(column.name));
    switch (column.kind) {
    case Column::Kind::Text:
        // The width counts code points, not the UTF-16 units of QString::size, so a character
        // outside the basic plane counts as one and not two.
        if (field.toUcs4().size() > column.width)
            refuse(
                fileName, line,
                QStringLiteral("o campo \"%1\" passa de %2 caracteres").arg(column.name).arg(column.width));
        return field;
    case Column::Kind::Memo:
        return field;
    default:
        break;
    }
    // Ten digits are enough for any 32-bit value and can't overflow the 64-bit conversion, so the
    // range check has the last word: "3000000000" matches here but exceeds 2147483647 and is
    // refused.
    static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]{1,10}$"));
    qint64 low = std::numeric_limits<qint32>::min();
    qint64 high = std::numeric_limits<qint32>::max();
    if (column.kind == Column::Kind::Byte) {
        low = 0;
        high = 255;
    } else if (column.kind == Column::Kind::Short) {
        low = std::numeric_limits<qint16>::min();
        high = std::numeric_limits<qint16>::max();
    } else if (column.kind == Column::Kind::Boolean) {
        low = -1;
        high = 0;
    }
    bool ok = wholeNumber.match(field).hasMatch();
    const qint64 value = ok ? field.toLongLong(&ok) : 0;
    if (!ok || value < low || value > high)
        refuse(
            fileName, line,
            QStringLiteral("o campo \"%1\" não é um número de %2 a %3").arg(column.name).arg(low).arg(high));
    return value;
}

} // namespace

TableSource TableSource::read(const QString& path)
{
    TableSource source;
    const QFileInfo info(path);
    source.fileName_ = info.fileName();
    // The suffix is compared with its case, so "tblEstados.TSV" is refused. The base name becomes
    // the table's name and obeys the same rules as a column's.
    if (info.suffix() != u"tsv" || !isClean(info.completeBaseName()) ||
        info.completeBaseName().contains(u'"'))
        refuse(source.fileName_, 0, QStringLiteral("o nome do arquivo deve ser o da tabela seguido de .tsv"));
    source.name_ = info.completeBaseName();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(platform::errc::PathFileAccess, ErrorSource,
                              QStringLiteral("%1: não foi possível ler o arquivo (%2)")
                                  .arg(source.fileName_, file.errorString()));
    // With the stateless flag, a sequence cut off at the end of the data counts as an error
    // instead of being kept for a later call. The assignment to QString is what runs the
    // conversion, so hasError is asked only after it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(file.readAll());
    if (decoder.hasError())
        refuse(source.fileName_, 0, QStringLiteral("o arquivo não está em UTF-8"));
    if (text.isEmpty())
        refuse(source.fileName_, 0, QStringLiteral("o arquivo está vazio"));
    if (!text.endsWith(u'\n'))
        refuse(source.fileName_, int(text.count(u'\n')) + 1, QStringLiteral("a última linha não termina"));
    // Without this the split would give an extra empty line at the end, which would be read as a
    // row.
    text.chop(1);

    const QStringList lines = text.split(u'\n');
    const QStringList header = lines.front().split(u'\t');
    for (int i = 0; i < header.size(); ++i) {
        Column column = parseColumn(header[i], source.fileName_, i + 1);
        // Names are compared without case, as SQLite compares column names, so "UF" and "uf" can't
        // both be declared.
        for (const Column& other : std::as_const(source.columns_)) {
            if (other.name.compare(column.name, Qt::CaseInsensitive) == 0)
                refuse(source.fileName_, 1, QStringLiteral("a coluna \"%1\" se repete").arg(column.name));
        }
        source.columns_.append(std::move(column));
    }
    for (int i = 1; i < lines.size(); ++i) {
        const int line = i + 1;
        const QStringList fields = lines[i].split(u'\t');
        // Empty fields count, so a row must keep its trailing tabs. An empty line still splits
        // into one empty field; the message reports it as 0, but in a table of one column it
        // passes as a row with a missing value.
        if (fields.size() != source.columns_.size())
            refuse(source.fileName_, line,
                   QStringLiteral("esperados %1 campos, encontrados %2")
                       .arg(source.columns_.size())
                       .arg(lines[i].isEmpty() ? 0 : fields.size()));
        Row row{line, {}};
        for (int c = 0; c < fields.size(); ++c)
            row.cells.append(parseCell(fields[c], source.columns_[c], source.fileName_, line));
        source.rows_.append(std::move(row));
    }
    return source;
}

} // namespace FixedTables
