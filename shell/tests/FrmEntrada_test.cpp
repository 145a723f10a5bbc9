/*
 * Covers the opening screen and the about box: the refusal of small screens, the check box that
 * stores whether to show the screen again, the picture, the position and the version texts. The
 * opening screen receives a function that returns the screen size, so results do not depend on the
 * machine running the tests. Tests that need the picture copy it into the environment's data
 * folder before building the window.
 */
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestEnvironment.h"
#include "platform/testing/Windows.h"
#include "shell/Configuracao.h"
#include "shell/FrmAbout.h"
#include "shell/FrmEntrada.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using QOR::Configuracao;
using QOR::FrmEntrada;

namespace {

// One screen size, and whether the program must refuse it.
struct ScreenCase {
    int width;
    int height;
    bool refused;
};

class OpeningScreenResolution : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(OpeningScreenResolution, RefusesOnlyAScreenSmallInBothDirections)
{
    platform::test::TestEnvironment ambiente;
    platform::test::ScriptedDialogs dialogs;
    const auto c = GetParam();
    FrmEntrada entrada(nullptr, [c] { return QSize(c.width, c.height); });
    // The spy is attached before show(), so a signal sent by the first resize is counted too.
    QSignalSpy encerrar(&entrada, &FrmEntrada::encerrarPrograma);
    entrada.show();
    // Ten pixels wider forces another resize event after the one from showing, which would expose
    // a repeated warning.
    entrada.resize(entrada.width() + 10, entrada.height());
    QCoreApplication::processEvents();
    EXPECT_EQ(entrada.resolucaoInadequada(), c.refused);
    EXPECT_EQ(encerrar.count(), c.refused ? 1 : 0) << "said once, however often it is resized";
    // Stops here on a wrong count, so that messages()[0] is read only when it exists.
    ASSERT_EQ(dialogs.messages().size(), c.refused ? 1 : 0);
    if (c.refused) {
        EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("ATENÇÃO..."));
        EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Critical);
        // The text is split at its line ends and index 1 is the second line, such as "configurada
        // para 640 x 480 pixels.".
        EXPECT_EQ(dialogs.messages()[0].text.split(QStringLiteral("\r\n"))[1],
                  QStringLiteral("configurada para %1 x %2 pixels.").arg(c.width).arg(c.height));
    }
}

// Only 640 x 480 is refused. One sufficient side is enough: 800 x 480 and 640 x 600 both pass.
INSTANTIATE_TEST_SUITE_P(Cases, OpeningScreenResolution,
                         ::testing::Values(ScreenCase{640, 480, true}, ScreenCase{800, 480, false},
                                           ScreenCase{640, 600, false}, ScreenCase{800, 600, false}));

TEST(OpeningScreen, TheCheckBoxWritesRecordTwoAtOnce)
{
    platform::test::TestEnvironment ambiente;
    FrmEntrada entrada(nullptr, [] { return QSize(1024, 768); });
    EXPECT_EQ(entrada.LblEntrada->text(), QStringLiteral("QOR - Versão 08.00"));
    // The first click ticks the box and stores flag 0; the second unticks it and stores 1. Both
    // labels come back cut at 20 characters.
    entrada.NaoMostraOutraVez->click();
    EXPECT_EQ(Configuracao::LerRegistro(2).flag, 0);
    EXPECT_EQ(Configuracao::LerRegistro(2).texto, QStringLiteral("Não Mostra Tela de A"));
    entrada.NaoMostraOutraVez->click();
    EXPECT_EQ(Configuracao::LerRegistro(2).flag, 1);
    EXPECT_EQ(Configuracao::LerRegistro(2).texto, QStringLiteral("Mostra Tela de Abert"));
}

TEST(OpeningScreen, AConfigurationThatCannotBeWrittenIsToldAndTheScreenStaysUp)
{
    platform::test::TestEnvironment ambiente;
    platform::test::ScriptedDialogs dialogs;
    // A folder blocks the write even for root, whom file permissions would not stop.
    ASSERT_TRUE(QDir().mkpath(Configuracao::caminho())) << "a folder in the file's place cannot be written";
    FrmEntrada entrada(nullptr, [] { return QSize(1024, 768); });
    platform::test::activate(&entrada);
    // Aims near the left edge at half the height, where the box's indicator lies.
    QTest::mouseClick(entrada.NaoMostraOutraVez, Qt::LeftButton, {},
                      QPoint(6, entrada.NaoMostraOutraVez->height() / 2));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(
        QStringLiteral("Não foi possível gravar o arquivo de configuração")));
    EXPECT_TRUE(entrada.isVisible());
}

// The installed picture, as the build ships it beside the programs.
void instalarFigura(const platform::test::TestEnvironment& ambiente)
{
    // Must run before the window is built. QFile::copy never overwrites, so a second call in the
    // same environment would fail.
    ASSERT_TRUE(QFile::copy(platform::test::sourceDir() + QStringLiteral("/../data/QOR.png"),
                            ambiente.dataDir() + QStringLiteral("/QOR.png")));
}

TEST(OpeningScreen, ShowsThePictureAndSitsAboveTheMiddleOfTheScreen)
{
    platform::test::TestEnvironment ambiente;
    instalarFigura(ambiente);
    FrmEntrada entrada(nullptr, [] { return QSize(1024, 768); });
    entrada.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(entrada.Image1->pixmap().isNull());
    EXPECT_EQ(entrada.Image1->pixmap().size(),
              QPixmap(ambiente.dataDir() + QStringLiteral("/QOR.png")).size());
    // Centred across, 220 twips (about 15 pixels) above the middle.
    EXPECT_NEAR(entrada.x(), (1024 - entrada.width()) / 2.0, 1);
    // 220 / 15 is about 14.67 pixels. With a window 300 high, (768 - 300) / 2 = 234 gives 219.33,
    // and the tolerance of 1 absorbs the rounding to whole pixels.
    EXPECT_NEAR(entrada.y(), (768 - entrada.height()) / 2.0 - 220 / 15.0, 1);
}

TEST(AboutBox, ShowsThePicture)
{
    platform::test::TestEnvironment ambiente;
    instalarFigura(ambiente);
    QOR::FrmAbout sobre;
    EXPECT_FALSE(sobre.Image1->pixmap().isNull());
}

TEST(AboutBox, ShowsVersionAndBuildDate)
{
    // These texts need neither the picture nor an environment.
    QOR::FrmAbout sobre;
    EXPECT_EQ(sobre.windowTitle(), QStringLiteral("Sobre QOR"));
    EXPECT_EQ(sobre.lblVersion->text(), QStringLiteral("Versão 08.00 (01/02/2013)"));
    EXPECT_EQ(sobre.lblTitle->text(), QStringLiteral("QOR"));
}

} // namespace
