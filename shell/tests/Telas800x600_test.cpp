#include "data/database/MantemDB.h"
#include "data/objects/ICMS.h"
#include "data/objects/Referencia.h"
#include "editors/Vendrasc/GlobalContrib.h"
#include "editors/Vendrasc/ctl_Contribuinte.h"
#include "editors/Vendrasc/frmtbl_CriaContribuinte.h"
#include "editors/Vendrasc/frmtbl_SelecionaContribuinte.h"
#include "platform/ContextKeys.h"
#include "platform/db/Database.h"
#include "platform/testing/ClippedTexts.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestEnvironment.h"
#include "platform/testing/Windows.h"
#include "shell/Aplicacao.h"
#include "shell/FormMORV.h"
#include "shell/MenuArquivo.h"
#include "shell/Menus.h"
#include "utility/reference/RefInterface.h"
#include "utility/reference/frmtbl_CriaReferencia.h"
#include "utility/reference/frmtbl_SelecionaReferencia.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using QOR::FormMORV;

namespace {

TEST(Aplicacao, TheProgramIsNamedQorWritesInItsFontAndQtSpeaksPortuguese)
{
    QOR::prepararAplicacao();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("QOR"));
    const QFontInfo fonte(QApplication::font());
    EXPECT_EQ(fonte.family(), QStringLiteral("Liberation Sans")) << "installed by tools/setup-deps.sh";
    EXPECT_EQ(fonte.pointSize(), 8);
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"))
        << "Qt's own texts come from qt6-translations-l10n, installed by tools/setup-deps.sh";
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

// The main window on the smallest screen the program supports, a taxpayer shown, with the data a user
// types; every dialog of the taxpayer and reference commands opened from its menus.
class TelasEm800x600 : public ::testing::Test {
protected:
    void SetUp() override
    {
        Fenlow::MantemDB::resetForTests();
        Wolvane::RefInterface::resetForTests();
        Vendrasc::GlobalContrib::resetForTests();
        Fenlow::ICMS::resetForTests();
        janela = std::make_unique<FormMORV>();
        banco = Fenlow::ObtemBancoAberto(QOR::MenuArquivo::arquivoUnico());
        ASSERT_NE(banco, nullptr);
        for (const auto& [ie, razao] :
             {std::pair{Ie, u"Comércio Atacadista de Alimentos Exemplo Ltda."},
              std::pair{u"123.456.785.019", u"Indústria de Móveis Santa Luzia S/A"}}) {
            banco->execute(
                QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE", "RazãoSocial", "CNPJ", "CNAE",
                                              "Localização", "Número", "Bairro", "CEP", "Município", "UF")
                                              VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
                {QString::fromUtf16(ie), QString::fromUtf16(razao), QStringLiteral("12.345.678/0001-95"),
                 QStringLiteral("5211701"), QStringLiteral("Avenida Presidente Getúlio Vargas"),
                 QStringLiteral("1234"), QStringLiteral("Centro"), QStringLiteral("69005-010"),
                 QStringLiteral("Cidade Exemplo"), QStringLiteral("KQ")});
        }
        declaracao(QStringLiteral("01"), QStringLiteral("03/2004"), 1, {});
        declaracao(QStringLiteral("02"), QStringLiteral("10/2000"), 2, QStringLiteral("08/2000"));
        declaracao(QStringLiteral("04"), QStringLiteral("12/2005"), 3, {});
        platform::Settings::write(platform::context::IEAtual, QString::fromUtf16(Ie));
        janela->resize(FormMORV::TamanhoMinimoTela);
        platform::test::activate(janela.get());
        janela->ctl_Contribuinte().setIE(QString::fromUtf16(Ie)); // the taxpayer tab shows it
    }
    void TearDown() override
    {
        janela.reset();
        banco.reset();
        Fenlow::MantemDB::resetForTests();
        Wolvane::RefInterface::resetForTests();
        Vendrasc::GlobalContrib::resetForTests();
        Fenlow::ICMS::resetForTests();
    }

    void declaracao(const QString& regime, const QString& mes, std::int16_t tipo, const QString& inicial)
    {
        using F = Fenlow::Referencia::Field;
        Fenlow::Referencia nova;
        nova.DBIndex(QOR::MenuArquivo::arquivoUnico());
        nova.set(F::IE, QString::fromUtf16(Ie));
        nova.set(F::Tipo, tipo);
        nova.set(F::RegTrib, regime);
        nova.set(F::Ref1, QStringLiteral("20/") + mes);
        if (!inicial.isEmpty()) {
            nova.set(F::Ref2, QStringLiteral("20/") + inicial);
        }
        nova.Create();
    }

    // What is cut in `tela` once its layouts have settled (a layout that changes asks its parent's to
    // follow), told on one line each.
    static std::string cortados(const QWidget& tela)
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        return platform::test::clippedTexts(tela).join(u'\n').toStdString();
    }

    static constexpr auto Ie = u"110.042.490.114";
    platform::test::TestEnvironment ambiente;
    platform::test::ScriptedDialogs dialogs;
    std::unique_ptr<FormMORV> janela;
    std::shared_ptr<platform::db::Database> banco;
};

TEST_F(TelasEm800x600, TheMainWindowFitsTheScreenAndAPageTallerThanItsTabScrolls)
{
    ASSERT_TRUE(janela->Pastas().isVisible());
    EXPECT_EQ(janela->size(), FormMORV::TamanhoMinimoTela);
    const QSize minimo = janela->minimumSizeHint().expandedTo(janela->minimumSize());
    EXPECT_LE(minimo.width(), 800);
    EXPECT_LE(minimo.height(), 600);

    // Whatever a tab hosts: here a page far taller than the screen.
    auto* alto = new QWidget;
    alto->setMinimumSize(300, 2000);
    janela->pagina(2)->layout()->addWidget(alto);
    janela->Pastas().setTabEnabled(2, true);
    janela->Pastas().setCurrentIndex(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(janela->size(), FormMORV::TamanhoMinimoTela);
    auto* rolagem = qobject_cast<QScrollArea*>(janela->Pastas().currentWidget());
    ASSERT_NE(rolagem, nullptr);
    EXPECT_GT(rolagem->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(rolagem->widget(), janela->pagina(2));
}

TEST_F(TelasEm800x600, NoTextOfTheTaxpayerAndReferenceScreensIsCut)
{
    EXPECT_EQ(cortados(*janela), "") << "main window, taxpayer tab";

    platform::test::whenModalShown<Vendrasc::frmtbl_CriaContribuinte>(
        [](Vendrasc::frmtbl_CriaContribuinte& d) {
            QTest::keyClicks(d.findChild<QWidget*>(QStringLiteral("MaskEdBoxIE"))
                                 ->findChild<QLineEdit*>(QStringLiteral("Mask1")),
                             QStringLiteral("987654321000"));
            QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("txtRS")),
                             QStringLiteral("Comercio Atacadista de Alimentos Exemplo Ltda."));
            QTest::keyClicks(d.findChild<QWidget*>(QStringLiteral("MaskEdBoxCNPJ"))
                                 ->findChild<QLineEdit*>(QStringLiteral("Mask1")),
                             QStringLiteral("12345678000195"));
            EXPECT_EQ(cortados(d), "") << "Cria novo Contribuinte";
            d.findChild<QPushButton*>(QStringLiteral("cmdCancelar"))->click();
        });
    janela->menus().mnNovoContribuinte->trigger();

    platform::test::whenModalShown<Vendrasc::frmtbl_SelecionaContribuinte>(
        [](Vendrasc::frmtbl_SelecionaContribuinte& d) {
            EXPECT_EQ(cortados(d), "") << "Seleção de Contribuinte";
            d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
    janela->menus().mnSelecionarContribuinte->trigger();

    platform::test::whenModalShown<Wolvane::frmtbl_CriaReferencia>([](Wolvane::frmtbl_CriaReferencia& d) {
        EXPECT_EQ(cortados(d), "") << "Cria nova Referência";
        for (const char* opcao : {"OptButRPA", "OptButRES", "OptButDispensado", "OptButMEST"}) {
            auto* botao = d.findChild<QRadioButton*>(QString::fromLatin1(opcao));
            QTest::mouseClick(botao, Qt::LeftButton, {}, QPoint(6, botao->height() / 2));
            EXPECT_EQ(cortados(d), "") << "Cria nova Referência, " << opcao;
        }
        d.findChild<QPushButton*>(QStringLiteral("cmdCancelar"))->click();
    });
    janela->menus().mnNovaReferencia->trigger();

    platform::test::whenModalShown<Wolvane::frmtbl_SelecionaReferencia>(
        [](Wolvane::frmtbl_SelecionaReferencia& d) {
            EXPECT_EQ(cortados(d), "") << "Seleção de Referência";
            d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
    janela->menus().mnSelecionarReferencia->trigger();
    EXPECT_EQ(cortados(*janela), "") << "main window, reference loaded";
    // The strip scrolls, its captions being wider than the screen, and keeps its tabs in place.
    const QTabBar& barra = *janela->Pastas().tabBar();
    ASSERT_EQ(barra.count(), 8) << "no export registrations before 2002";
    EXPECT_EQ(barra.currentIndex(), 1);
    EXPECT_LE(barra.tabRect(0).left(), 0);
    EXPECT_TRUE(barra.rect().contains(barra.tabRect(1)));
}

} // namespace
