/*
 * Tests a start of the program at two levels: in process, by calling Main() over a prepared
 * folder, and as a separate process run offscreen. The in-process tests share a fixture that
 * supplies the installed data files and captures dialogs, so settings, database, messages and
 * window can be checked after Main() returns. One test begins without a database and expects it to
 * be created; another puts a damaged one in its place and expects a message and a null result.
 */
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/testing/ScriptedDialogs.h"
#include "second/data/tests/QvTest.h"
#include "second/editors/Dulmeno/Global.h"
#include "second/shell/Ezrawin/Global.h"
#include "second/shell/FrmPrincipal.h"
#include "second/shell/ModGeral.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace QV::test {

namespace ctx = platform::context;

// A start in the test's own world: the model and the fixed tables installed, no database yet.
class Start : public Marsolt::test::QvTest {
protected:
    Start()
    {
        // The shared state is reset here and again in the destructor, so that neither an earlier
        // test nor this one leaves values behind for the next.
        Dulmeno::Global::resetForTests();
        Ezrawin::Global::resetForTests();
        // QFile::copy creates no folders, so the qv folder must exist before the two copies.
        QDir().mkpath(env.dataDir() + QStringLiteral("/qv"));
        QFile::copy(builtModel(), env.dataDir() + QStringLiteral("/qv/tblMod.fix"));
        QFile::copy(fixedTablesFile(), env.dataDir() + QStringLiteral("/qv/tblFixas.fix"));
    }
    ~Start() override
    {
        Dulmeno::Global::resetForTests();
        Ezrawin::Global::resetForTests();
    }

    platform::test::ScriptedDialogs dialogs;
};

// Checks the list of settings by itself first, then what Main() leaves in the stored settings and
// in the window.
TEST_F(Start, WritesTheNineSettingsInOrderAndLeavesTheTypeAlone)
{
    const QString folder = env.userDir();
    // The order counts, because the lists are compared index by index. QvTipoAtual is deliberately
    // absent.
    const std::vector<ValorDeContexto> expected{
        {ctx::QvIEAtual, QString()},
        {ctx::QvCNAEAtual, QString()},
        {ctx::QvExercicioAtual, QString()},
        {ctx::QvDeclaracaoAtual, QString()},
        {ctx::QvReferenciaAtual, QStringLiteral("1")},
        {ctx::QvAppPath, folder},
        {ctx::QvDbAtual, folder + QStringLiteral("/QVDB.mdb")},
        {ctx::QvTblFixas, env.dataDir() + QStringLiteral("/qv/tblFixas.fix")},
        {ctx::QvDbModelo, env.dataDir() + QStringLiteral("/qv/tblMod.fix")},
    };
    const std::vector<ValorDeContexto> written = contextoInicial(pastaDoPrograma());
    // An assertion rather than an expectation: with a shorter list, the loop below would index
    // past its end.
    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(written[i].chave.section, expected[i].chave.section) << i;
        EXPECT_EQ(written[i].chave.key, expected[i].chave.key) << i;
        EXPECT_EQ(written[i].valor, expected[i].valor) << i;
    }

    // Old values go in first, so that an empty result proves the start cleared them: "antigo" must
    // read back as empty, and the reference "7" as "1".
    for (const auto& key : {ctx::QvIEAtual, ctx::QvCNAEAtual, ctx::QvExercicioAtual, ctx::QvDeclaracaoAtual}) {
        platform::Settings::write(key, QStringLiteral("antigo"));
    }
    platform::Settings::write(ctx::QvReferenciaAtual, QStringLiteral("7"));
    // Since the type is not among the nine settings, this value must survive the start.
    platform::Settings::write(ctx::QvTipoAtual, QStringLiteral("Coligida"));
    // Without this precondition, finding the file afterwards would not prove that Main() made it.
    ASSERT_FALSE(QFile::exists(current()));
    const std::unique_ptr<FrmPrincipal> window = Main();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    for (const ValorDeContexto& value : expected) {
        EXPECT_EQ(platform::Settings::read(value.chave), value.valor);
    }
    EXPECT_EQ(platform::Settings::read(ctx::QvTipoAtual), QStringLiteral("Coligida"));
    // The missing database was made from the model, and is open.
    EXPECT_TRUE(QFile::exists(current()));
    EXPECT_NE(Marsolt::ObtemBancoAberto(current()), nullptr);

    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Declaração do Vardeno (01.00)"));
    QStringList menus;
    // The menu bar also lists hidden menus, so only the visible ones are collected, in their order
    // on the bar.
    for (QAction* menu : window->menuBar()->actions()) {
        if (menu->isVisible()) {
            menus << menu->text();
        }
    }
    EXPECT_EQ(menus, (QStringList{QStringLiteral("&Arquivo"), QStringLiteral("&Contribuinte"),
                                  QStringLiteral("Aj&uda")}));
    EXPECT_FALSE(window->Pastas().isVisible());
    for (const char* item : {"mnImprimir", "mnconsistir", "mnnormal", "mnsubstitutiva", "mncoligida"}) {
        EXPECT_FALSE(window->item(QString::fromLatin1(item))->isEnabled()) << item;
    }
}

// A file that exists but holds no database must end the start with one critical message naming its
// path.
TEST_F(Start, AnUnrepairableDatabaseIsToldAndNoWindowOpens)
{
    QFile damaged(current());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("isto não é um banco de dados");
    // Closing flushes the text to disk before Main() opens the same path.
    damaged.close();
    EXPECT_EQ(Main(), nullptr);
    // Must hold before first() is called, which needs a non-empty list.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().text,
              QStringLiteral("O arquivo ") + QDir::toNativeSeparators(current()) +
                  QStringLiteral(" não pode ser aberto!"));
    EXPECT_EQ(dialogs.messages().first().icon, platform::Icon::Critical);
    EXPECT_EQ(dialogs.messages().first().title, QStringLiteral("Atenção!"));
    // A hidden main window would pass; only a visible one fails the test.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->isVisible() && qobject_cast<FrmPrincipal*>(window) != nullptr);
    }
}

TEST(QvProgram, StartsOffscreenOnAnEmptyUserFolder)
{
    // Declared before the process, so the folder is removed only after the process object is gone.
    QTemporaryDir root;
    QProcess program;
    // Starts from the inherited environment, so that variables such as library paths still reach
    // the program.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    environment.insert(QStringLiteral("QOR_USER_DIR"), root.filePath(QStringLiteral("user")));
    environment.insert(QStringLiteral("QOR_SETTINGS_DIR"), root.filePath(QStringLiteral("settings")));
    environment.insert(QStringLiteral("QOR_DATA_DIR"), QString::fromUtf8(QV_DATA_DIR));
    program.setProcessEnvironment(environment);
    program.start(QString::fromUtf8(QV_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());
    const QString database = root.filePath(QStringLiteral("user/QVDB.mdb"));
    // Running with its database made: the main window is up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(database) && program.state() == QProcess::Running; },
                                60000));
    // The database file can appear before the start is over; another half second catches a program
    // that stops just after making it.
    QTest::qWait(500);
    EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    // The program would otherwise keep running; waiting for its end lets it release the folder
    // before that is deleted.
    program.kill();
    program.waitForFinished();
}

} // namespace QV::test
