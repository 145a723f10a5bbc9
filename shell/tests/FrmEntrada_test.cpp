#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestEnvironment.h"
#include "shell/Configuracao.h"
#include "shell/FrmAbout.h"
#include "shell/FrmEntrada.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using QOR::Configuracao;
using QOR::FrmEntrada;

namespace {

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
    QSignalSpy encerrar(&entrada, &FrmEntrada::encerrarPrograma);
    entrada.show();
    entrada.resize(entrada.width() + 10, entrada.height());
    QCoreApplication::processEvents();
    EXPECT_EQ(entrada.resolucaoInadequada(), c.refused);
    EXPECT_EQ(encerrar.count(), c.refused ? 1 : 0) << "said once, however often it is resized";
    ASSERT_EQ(dialogs.messages().size(), c.refused ? 1 : 0);
    if (c.refused) {
        EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("ATENÇÃO..."));
        EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Critical);
        EXPECT_EQ(dialogs.messages()[0].text.split(QStringLiteral("\r\n"))[1],
                  QStringLiteral("configurada para %1 x %2 pixels.").arg(c.width).arg(c.height));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OpeningScreenResolution,
                         ::testing::Values(ScreenCase{640, 480, true}, ScreenCase{800, 480, false},
                                           ScreenCase{640, 600, false}, ScreenCase{800, 600, false}));

TEST(OpeningScreen, TheCheckBoxWritesRecordTwoAtOnce)
{
    platform::test::TestEnvironment ambiente;
    FrmEntrada entrada(nullptr, [] { return QSize(1024, 768); });
    EXPECT_EQ(entrada.LblEntrada->text(), QStringLiteral("QOR - Versão 08.00"));
    entrada.NaoMostraOutraVez->click();
    EXPECT_EQ(Configuracao::LerRegistro(2).flag, 0);
    EXPECT_EQ(Configuracao::LerRegistro(2).texto, QStringLiteral("Não Mostra Tela de A"));
    entrada.NaoMostraOutraVez->click();
    EXPECT_EQ(Configuracao::LerRegistro(2).flag, 1);
    EXPECT_EQ(Configuracao::LerRegistro(2).texto, QStringLiteral("Mostra Tela de Abert"));
}

TEST(AboutBox, ShowsVersionAndBuildDate)
{
    QOR::FrmAbout sobre;
    EXPECT_EQ(sobre.windowTitle(), QStringLiteral("Sobre QOR"));
    EXPECT_EQ(sobre.lblVersion->text(), QStringLiteral("Versão 08.00 (01/02/2013)"));
    EXPECT_EQ(sobre.lblTitle->text(), QStringLiteral("QOR"));
}

} // namespace
