/*
 * Gives tests a fresh declaration file cheaply by copying a model built on first use, and can also
 * open it and fill in the context and one taxpayer.
 */
#include "data/objects/tests/CopiaArquivoNovo.h"

#include "data/database/MantemDB.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace Fenlow::test {

bool copiaArquivoNovo(const QString& destino)
{
    // Declared before the model so that it exists when the model is copied into it; the directory
    // and its content are removed when the program ends.
    static QTemporaryDir pasta;
    // This runs once. A failure is kept as an empty path, so later calls fail too without trying
    // again.
    static const QString modelo = [] {
        const QString arquivo = pasta.path() + QStringLiteral("/Novo.mdb");
        return QFile::copy(MantemDB().NovoArquivo(), arquivo) ? arquivo : QString();
    }();
    // `QFile::copy` does not overwrite, so `destino` must not exist yet. It also carries over the
    // model's permissions, which is why they are set afterwards.
    return !modelo.isEmpty() && QFile::copy(modelo, destino) &&
           QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

std::shared_ptr<platform::db::Database> abreArquivoNovo(const QString& destino, const QString& ie)
{
    MantemDB mantem;
    if (!copiaArquivoNovo(destino) || mantem.Db_Open(destino) < 1) {
        ADD_FAILURE() << "the declaration file could not be built and opened";
        return nullptr;
    }
    // The context is written only once the file is open, so a failed build leaves the settings as
    // they were.
    platform::Settings::write(platform::context::DbAtual, destino);
    platform::Settings::write(platform::context::DataLimite, QStringLiteral("01/2002"));
    auto banco = mantem.morvDB(destino);
    banco->execute(QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE", "RazãoSocial") VALUES (?, ?))"),
                   {ie, QStringLiteral("Comércio de Teste Ltda.")});
    return banco;
}

} // namespace Fenlow::test
