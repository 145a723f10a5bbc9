#include "data/database/MantemDB.h"

#include "data/database/Compaction.h"
#include "data/database/DeclarationSchema.h"
#include "data/database/FixedTables.h"
#include "data/database/FormatUpgrade.h"
#include "data/database/SchemaWriter.h"
#include "data/database/SharedWorkspace.h"
#include "data/database/SqlConnection.h"
#include "platform/Error.h"
#include "platform/Installation.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>

namespace Fenlow {

namespace {

MantemDB::RefusalNotice& refusalNotice() {
    static MantemDB::RefusalNotice notice;
    return notice;
}

void refuse(const QString& text) {
    if (refusalNotice()) {
        refusalNotice()(QStringLiteral("Atenção!"), text);
    }
}

} // namespace

void MantemDB::setRefusalNotice(RefusalNotice notice) {
    refusalNotice() = std::move(notice);
}

QString MantemDB::databasePassword() {
    return platform::Installation::value(platform::Installation::QorDatabasePassword);
}

SqlConnection* ObtemBancoAberto(const QString& database_name) {
    return database_name.isEmpty() ? nullptr : SharedWorkspace::find(database_name);
}

SqlConnection* MantemDB::morvDB(const QString& database_name) const {
    return ObtemBancoAberto(database_name);
}

bool MantemDB::CompatibilizaFormato(const QString& nomeArq) {
    SqlConnection db(nomeArq, databasePassword(), SqlConnection::Mode::OpenExisting);
    const QString version = FormatUpgrade::readVersion(db);
    const QString lineBreaks = QStringLiteral("\r\n\r\n");
    if (FormatUpgrade::versionNumber(version) > 800) {
        refuse(QStringLiteral("Este arquivo pertence a versão ") + version + QStringLiteral(" da QOR.") +
               lineBreaks + QStringLiteral("Utilize uma versão de aplicativo igual a deste arquivo."));
        return false;
    }
    if (version == u"0799") {
        refuse(QStringLiteral("Este arquivo pertence a versão de TESTE: 07.99 da QOR 0720.") + lineBreaks +
               QStringLiteral("Remova este arquivo. Por favor, inutilize-o."));
        return false;
    }
    FormatUpgrade(db).run(version);
    return true;
}

std::int16_t MantemDB::Db_Open(const QString& database_name) {
    if (!CompatibilizaFormato(database_name)) {
        return -1;
    }
    SharedWorkspace::ensure();
    if (SharedWorkspace::find(database_name) == nullptr) {
        SqlConnection& db = SharedWorkspace::open(database_name, databasePassword());
        ApagaTORLUSemCódigo(db);
        ApagaOcorrênciasZeradas(db);
        FixedTables::relink(db);
    }
    return static_cast<std::int16_t>(SharedWorkspace::count());
}

void MantemDB::ApagaTORLUSemCódigo(SqlConnection& db) {
    db.execute(QStringLiteral("DELETE FROM \"tblTORLU\" WHERE \"CódTORLU\" IS NULL"));
}

void MantemDB::ApagaOcorrênciasZeradas(SqlConnection& db) {
    // The relations take the occurrence's registrations with it; its credit receipts have none and stay.
    db.execute(QStringLiteral("DELETE FROM \"tblOcorrências\" WHERE \"Valor\" = 0"));
}

void MantemDB::Db_close(const QString& database_name) {
    if (!SharedWorkspace::exists()) {
        return;
    }
    if (SharedWorkspace::count() == 0) {
        SharedWorkspace::close();
        return;
    }
    SharedWorkspace::closeFirst(database_name);
}

void MantemDB::CompactarBanco(SqlConnection& dbqor) {
    const QString path = dbqor.path();
    if (path.size() < 4) {
        throw platform::Error(platform::errc::PathFileAccess, QStringLiteral("Fenlow.MantemDB"),
                              QStringLiteral("Caminho inválido: %1.").arg(path));
    }
    if (SharedWorkspace::find(path) == &dbqor) {
        SharedWorkspace::closeConnection(dbqor);
    } else {
        dbqor.close();
    }
    if (SharedWorkspace::isOpen(path)) {
        throw platform::Error(platform::errc::FileInUse, QStringLiteral("Fenlow.MantemDB"),
                              QStringLiteral("O arquivo %1 está em uso.").arg(path));
    }
    Compaction::compact(path, databasePassword(),
                        QFileInfo(path.left(path.size() - 4)).fileName() + QStringLiteral("Temp"));
}

QString MantemDB::NovoArquivo() {
    const QString path = platform::Paths::scratchFile(QStringLiteral("BDTemp.mdb"));
    SharedWorkspace::ensure();
    try {
        SqlConnection db(path, databasePassword(), SqlConnection::Mode::Create);
        SqlTransaction transaction(db);
        for (const TableDef& table : DeclarationSchema::tables()) {
            SchemaWriter::createTable(db, table, DeclarationSchema::relationsOf(table.name));
        }
        db.execute(QStringLiteral("INSERT INTO \"tblVersão\" (\"Versão\", \"Observação\") VALUES (?, ?)"),
                   {DeclarationSchema::CurrentVersion.toString(), DeclarationSchema::versionRemark()});
        transaction.commit();
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    return path;
}

} // namespace Fenlow
