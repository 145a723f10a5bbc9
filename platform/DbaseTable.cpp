#include "platform/DbaseTable.h"

#include "platform/Cp1252.h"
#include "platform/DosCodePages.h"
#include "platform/Error.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <shapefil.h>

namespace platform {

namespace {

// shapelib opens "<name>.dbf" and then "<name>.DBF" for whatever name it is given, and looks for a code-page
// file beside it. Its file hooks take no context: the one file being read is held here, so that a name in
// any letter case opens exactly that file and no other file is read beside it.
thread_local QByteArray hookedFile;
thread_local QByteArray hookError;

SAFile openHooked(const char* name, const char* access)
{
    const QByteArray asked(name);
    if (!asked.toLower().endsWith(".dbf")) {
        return nullptr; // the code-page file: the header's mark decides
    }
    return reinterpret_cast<SAFile>(std::fopen(hookedFile.constData(), access));
}

void recordError(const char* message)
{
    if (hookError.isEmpty()) {
        hookError = message;
    }
}

struct Closer {
    DBFHandle handle;
    ~Closer()
    {
        if (handle != nullptr) {
            DBFClose(handle);
        }
    }
};

DbaseTable::CodePage codePageOf(int languageDriver)
{
    switch (languageDriver) {
    case 0x01:
        return DbaseTable::CodePage::Cp437;
    case 0x03:
    case 0x57:
        return DbaseTable::CodePage::Cp1252;
    default:
        return DbaseTable::CodePage::Cp850;
    }
}

QString decode(const char* bytes, DbaseTable::CodePage codePage)
{
    const QByteArray raw(bytes);
    switch (codePage) {
    case DbaseTable::CodePage::Cp437:
        return fromCp437(raw);
    case DbaseTable::CodePage::Cp1252:
        return fromCp1252(raw);
    case DbaseTable::CodePage::Cp850:
        break;
    }
    return fromCp850(raw);
}

[[noreturn]] void notATable(const QString& path)
{
    throw Error(DbaseTable::NotATable, QStringLiteral("DbaseTable"),
                QStringLiteral("O arquivo %1 não é uma tabela dBASE.").arg(path));
}

} // namespace

DbaseTable DbaseTable::read(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        throw Error(NotFound, QStringLiteral("DbaseTable"),
                    QStringLiteral("O arquivo %1 não foi encontrado.").arg(path));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(75, QStringLiteral("DbaseTable"),
                    QStringLiteral("O arquivo %1 não pode ser lido.").arg(path));
    }
    // shapelib takes any header; the version byte of a dBASE III to V table (with or without memo) has 3
    // in its low bits, which plain text and most other files do not.
    const QByteArray version = file.read(1);
    file.close();
    if (version.size() != 1 || (static_cast<unsigned char>(version[0]) & 0x07) != 0x03) {
        notATable(path);
    }

    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = openHooked;
    hooks.Error = recordError;
    hookedFile = QFile::encodeName(path);
    hookError.clear();
    const Closer dbf{DBFOpenLL(hookedFile.constData(), "rb", &hooks)};
    if (dbf.handle == nullptr) {
        notATable(path);
    }

    DbaseTable table;
    table.path_ = path;
    table.codePage_ = codePageOf(dbf.handle->iLanguageDriver);
    const int fields = DBFGetFieldCount(dbf.handle);
    const int rows = DBFGetRecordCount(dbf.handle);
    int width = 1; // the deleted mark
    for (int field = 0; field < fields; ++field) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int size = 0;
        DBFGetFieldInfo(dbf.handle, field, name, &size, nullptr);
        const char type = DBFGetNativeFieldType(dbf.handle, field);
        if (QByteArrayView("CNFDLM").indexOf(type) < 0 || size <= 0) {
            notATable(path);
        }
        table.names_ << QString::fromLatin1(name).trimmed();
        table.types_.push_back(type);
        width += size;
    }
    const qint64 needed = qint64(dbf.handle->nHeaderLength) + qint64(rows) * dbf.handle->nRecordLength;
    if (fields == 0 || rows < 0 || width != dbf.handle->nRecordLength || needed > info.size()) {
        notATable(path);
    }

    table.deleted_.reserve(static_cast<std::size_t>(rows));
    table.cells_.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(fields));
    for (int row = 0; row < rows; ++row) {
        table.deleted_.push_back(DBFIsRecordDeleted(dbf.handle, row) != 0);
        for (int field = 0; field < fields; ++field) {
            // The library hands every field back in one buffer of its own: copied at once.
            const bool empty = DBFIsAttributeNULL(dbf.handle, row, field) != 0;
            const char* bytes = DBFReadStringAttribute(dbf.handle, row, field);
            table.cells_.push_back(empty || bytes == nullptr ? QString() : decode(bytes, table.codePage_));
        }
    }
    if (!hookError.isEmpty()) {
        notATable(path);
    }
    return table;
}

int DbaseTable::fieldIndex(const QString& name) const
{
    for (int i = 0; i < names_.size(); ++i) {
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

QString DbaseTable::text(int row, int field) const
{
    return cells_.at(static_cast<std::size_t>(row) * static_cast<std::size_t>(names_.size()) +
                     static_cast<std::size_t>(field));
}

} // namespace platform
