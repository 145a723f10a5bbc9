// Feeds arbitrary bytes to the whole reading of one QV pre-formatted file, as a user's import of a file
// that another program wrote: whatever the bytes, the reader must refuse or load them without a crash, a
// leak, a hang or undefined behaviour.
#include "platform/ContextKeys.h"
#include "platform/Installation.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/db/CipherKey.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "second/data/database/CorrigeConverteDB.h"
#include "second/data/database/MantemDB.h"
#include "second/prefile/reader/consistirPrf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Every box is answered with its default button, as a user pressing Enter would.
class DefaultAnswers final : public platform::Dialogs {
public:
    platform::Answer message(const platform::MessageRequest&) override { return platform::Answer::Ok; }
    std::optional<QString> openFileName(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<QString> folderName(const platform::FileRequest&) override { return std::nullopt; }
};

QTemporaryDir* folder = nullptr;
QString scratch;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    folder = new QTemporaryDir;
    const QString data = folder->path() + QStringLiteral("/data");
    const QString user = folder->path() + QStringLiteral("/user");
    const QString settings = folder->path() + QStringLiteral("/settings");
    for (const QString& dir : {data, user, settings}) {
        QDir().mkpath(dir);
    }
    // The tables and the model the build installed beside this program, found before the folders point
    // elsewhere.
    const QString installed = platform::Paths::dataDir();
    platform::Paths::setOverrides(data, user, settings);
    {
        QSettings ini(data + u'/' + platform::Installation::FileName.toString(), QSettings::IniFormat);
        // A raw key: the scratch database is made once, and a password would cost its derivation, seconds
        // under the sanitizers, in each of the run's processes.
        ini.setValue(platform::Installation::QvDatabasePassword.toString(), platform::db::CipherKey::fresh());
    }
    platform::Settings::write(platform::context::QvTblFixas, installed + QStringLiteral("/qv/tblFixas.fix"));
    platform::Settings::write(platform::context::QvDbModelo, installed + QStringLiteral("/qv/tblMod.fix"));
    // One scratch database for every input: a refused reading leaves nothing in it, a loaded one is
    // emptied after it.
    scratch = user + QStringLiteral("/BDTempPrf.fix");
    platform::Settings::write(platform::context::QvDbAtual, scratch);
    QString made;
    if (!Marsolt::CorrigeConverteDB().Corrige(made) || Marsolt::MantemDB().Db_Open(scratch) < 1) {
        std::abort();
    }
    // A scratch file of the fuzz run need not survive a crash of the machine.
    Marsolt::ObtemBancoAberto(scratch)->execute(QStringLiteral("PRAGMA synchronous = OFF"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const QString path = folder->path() + QStringLiteral("/entrada.prf");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        file.write(reinterpret_cast<const char*>(bytes), static_cast<qint64>(size));
    }
    DefaultAnswers dialogs;
    bool failed = false;
    {
        Tarvello::consistirPrf reader(dialogs);
        reader.Monitora(path, scratch);
        failed = reader.bolRetMonitora;
    }
    const auto db = Marsolt::ObtemBancoAberto(scratch);
    if (!failed) {
        db->execute(QStringLiteral("DELETE FROM \"tblContribuinte\""));
    } else if (db->scalar(QStringLiteral("SELECT count(*) FROM \"tblDeclaração\""), {},
                          platform::db::FieldType::Long)
                   .toLong() != 0) {
        // A refused file must leave the scratch database as it found it.
        std::abort();
    }
    return 0;
}
