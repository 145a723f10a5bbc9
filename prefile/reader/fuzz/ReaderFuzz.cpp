// Feeds arbitrary bytes to the whole reading of one pre-formatted file, as a user's import of a file that
// another program wrote: whatever the bytes, the reader must refuse or load them without a crash, a leak,
// a hang or undefined behaviour.
#include "data/database/MantemDB.h"
#include "platform/Installation.h"
#include "platform/Paths.h"
#include "platform/ui/Dialogs.h"
#include "prefile/reader/ConsistePrefor.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

// Every box is answered with its default button, as a user pressing Enter would.
class DefaultAnswers final : public platform::Dialogs {
public:
    platform::Answer message(const platform::MessageRequest& request) override
    {
        return request.buttons == platform::Buttons::YesNo && request.defaultButton == 2
                   ? platform::Answer::No
                   : platform::Answer::Ok;
    }
    std::optional<QString> openFileName(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<QString> folderName(const platform::FileRequest&) override { return std::nullopt; }
};

QTemporaryDir* folder = nullptr;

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
    // The tables the build installed beside this program, found before the folders point elsewhere.
    const QString installed = platform::Paths::dataDir();
    platform::Paths::setOverrides(data, user, settings);
    QFile::copy(installed + QStringLiteral("/tblFixas.fix"), data + QStringLiteral("/tblFixas.fix"));
    QSettings ini(data + u'/' + platform::Installation::FileName.toString(), QSettings::IniFormat);
    ini.setValue(platform::Installation::QorDatabasePassword.toString(), QStringLiteral("Fuzz-Qor9"));
    const char* const simbolos[][2] = {{"002.20", "k"}, {"002.21", "m"}, {"002.23", "p"}, {"007.40", "r"},
                                       {"007.41", "t"}, {"007.44", "w"}, {"007.45", "y"}};
    for (const auto& [subItem, simbolo] : simbolos) {
        ini.setValue(QStringLiteral("Authorization/Symbol") + QLatin1StringView(subItem),
                     QString::fromLatin1(simbolo));
    }
    ini.sync();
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
    QString scratch;
    {
        Grasko::ConsistePrefor reader(dialogs);
        reader.Monitora(path);
        scratch = reader.CaminhoBDTemp();
    }
    Fenlow::MantemDB::resetForTests();
    if (!scratch.isEmpty()) {
        QFile::remove(scratch);
    }
    return 0;
}
