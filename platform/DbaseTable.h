#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

// A dBASE table (one .DBF file), read whole when it is opened and never written: its field names and
// types, and every row with its deleted mark and its fields as decoded texts. The file is closed again
// before read() returns, so nothing stays open between calls.
//
// Texts are decoded by the header's language-driver mark: 1 is code page 437, 2 is 850, 3 and 0x57 are
// 1252; a file with no mark (or another mark) is read as 850, the code page of the DOS machines that wrote
// these files. A field's text comes without the blanks that pad it; a
// field the file marks empty (a number of asterisks, a blank date) reads as an empty text.
//
// read() raises Error with NotFound (3011) when there is no such file, and with NotATable (3343) when the
// file is not a dBASE table or is damaged (a header whose sizes do not agree with the file, an unknown
// field type, rows cut short). A file that cannot be read (permissions) raises 75.
class DbaseTable {
public:
    enum class CodePage { Cp437, Cp850, Cp1252 };

    static constexpr int NotFound = 3011;
    static constexpr int NotATable = 3343;

    static DbaseTable read(const QString& path);

    const QString& path() const { return path_; }
    CodePage codePage() const { return codePage_; }

    const QStringList& fieldNames() const { return names_; }
    // The field of that name, compared without regard to letter case; -1 when there is none.
    int fieldIndex(const QString& name) const;
    // The field's dBASE type letter: 'C' character, 'N' or 'F' number, 'D' date, 'L' logical, 'M' memo.
    char fieldType(int field) const { return types_.at(static_cast<std::size_t>(field)); }
    bool isNumeric(int field) const { return fieldType(field) == 'N' || fieldType(field) == 'F'; }

    // Every row the file holds, the deleted ones included.
    int rowCount() const { return static_cast<int>(deleted_.size()); }
    bool isDeleted(int row) const { return deleted_.at(static_cast<std::size_t>(row)); }
    QString text(int row, int field) const;

private:
    DbaseTable() = default;

    QString path_;
    CodePage codePage_ = CodePage::Cp850;
    QStringList names_;
    std::vector<char> types_;
    std::vector<bool> deleted_;
    std::vector<QString> cells_; // row after row, one per field
};

} // namespace platform
