#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform::db {
class Database;
}

namespace Ivrandel {

// The source every error of the file's writer names, the records' own included.
inline QString errorSource()
{
    return QStringLiteral("Ivrandel.GeraPrf");
}

// One declaration as the pre-formatted file carries it: its record 05 followed by every record below it,
// each count checked against the records that follow it and each group in the reader's order.
struct DeclarationRecords {
    // The IE and Ref fields of its record 05: declarations follow one another in this order.
    QByteArray key;
    QDate ref1;
    QByteArray lines;
};

// Reads the declaration of taxpayer `ie` whose Ref1 is `ref` from `db`, its counts included; given its
// `number`, the declaration of that NroQOR, which the caller read as of that taxpayer and month.
// In authentication mode the internal key is written as zeros. Raises as GeraPrf tells, with messages that
// do not name the declaration.
DeclarationRecords readDeclaration(const std::shared_ptr<platform::db::Database>& db, const QString& ie,
                                   QDate ref, bool authentication, std::optional<std::int32_t> number = {});

} // namespace Ivrandel
