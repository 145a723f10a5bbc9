/*
 * Drives RefInterface as its owner would, against a real declaration file built by the fixture,
 * with message boxes answered by script and dialogs operated by mouse and keyboard. The results
 * are read from the recorded events, the current declaration seen through the interface, and the
 * rows of the file. That current declaration is shared by the instances of RefInterface, which is
 * why a second one can read what the first selected. The taxpayer has to be set before a
 * selection, and what to do in a modal dialog has to be queued before the call that shows it,
 * since that call returns only when the dialog closes.
 */
#include "controls/Calvetro/ctl_MASK.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "utility/reference/GlobalRef.h"
#include "utility/reference/RefInterface.h"
#include "utility/reference/frmtbl_CriaReferencia.h"
#include "utility/reference/frmtbl_ExcluiReferencia.h"
#include "utility/reference/frmtbl_SelecionaReferencia.h"
#include "utility/reference/tests/ReferenceFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace Wolvane::test {
namespace {

using platform::Value;

// The holder of a RefInterface as the main window is: it records each MudouReferencia.
class RefInterfaceTest : public ReferenceFixture {
protected:
    RefInterfaceTest()
    {
        // The flag arrives by pointer and its value is stored before the handler may overwrite it,
        // so eventos holds what the interface reported and not what the handler answered.
        QObject::connect(&ref, &RefInterface::MudouReferencia, [this](bool* cancelou) {
            eventos.push_back(*cancelou);
            if (cancelaNoEvento) {
                *cancelou = true;
            }
        });
    }

    RefInterface ref;
    // One entry per event, in order, true for a cancelled operation. Tests compare the whole
    // vector where they can, so an extra or missing event fails as well as a wrong flag.
    std::vector<bool> eventos;
    // Must be set before the call under test, because the event is raised inside that call.
    bool cancelaNoEvento = false;
};

TEST_F(RefInterfaceTest, ATaxpayerWithoutDeclarationsIsToldSoAndNothingIsCurrent)
{
    ref.setIE(texto(Ie));
    ref.SelecionarReferencia();
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_EQ(dialogs.messages().size(), 1);
    const auto aviso = dialogs.messages().front();
    EXPECT_EQ(aviso.text,
              QStringLiteral("Não existe nenhuma Referência cadastrada!\r\nPor favor, cadastre ao "
                             "menos uma Referência antes de executar esta operação."));
    EXPECT_EQ(aviso.title, QStringLiteral("Atenção!"));
    EXPECT_EQ(aviso.icon, platform::Icon::None);
    EXPECT_EQ(aviso.buttons, platform::Buttons::Ok);
    // A selection that finds nothing still raises its event, with the flag already true.
    EXPECT_EQ(eventos, std::vector<bool>{true});

    ref.ExcluirReferencia();
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().back().text, aviso.text);
    EXPECT_EQ(eventos.size(), 1U) << "the deletion raises nothing when there is nothing to delete";
    EXPECT_EQ(ref.Cancelado(), Value(true));
    EXPECT_EQ(ref.NroQOR().toLong(), 0);
    // setIE was called above, yet IE() reads empty here, with no declaration current.
    EXPECT_TRUE(ref.IE().textOrEmpty().isEmpty());
}

TEST_F(RefInterfaceTest, TheMaskedCnaeKeepsItsSevenDigits)
{
    ref.setCNAE(QStringLiteral("8011-0/00"));
    EXPECT_EQ(GlobalRef::instance().CnaeAtual, QStringLiteral("8011000"));
    // Only placeholders and separators are left of this mask, so no digit remains and the 8011000
    // set before is replaced by an empty code.
    ref.setCNAE(QStringLiteral("____-_/__"));
    EXPECT_EQ(GlobalRef::instance().CnaeAtual, QString()) << "a code never typed is no CNAE";
    ref.setCNAE(QStringLiteral("8093401"));
    EXPECT_EQ(GlobalRef::instance().CnaeAtual, QStringLiteral("8093401")) << "a code given as its digits";

    // The 8093401 set above has to be forgotten first. Without a database the setter changes
    // nothing, so the old code would still be there and the check for an empty one would fail.
    RefInterface::resetForTests();
    platform::Settings::write(platform::context::DbAtual, QString());
    ref.setCNAE(QStringLiteral("8011-0/00"));
    ref.setIE(texto(Ie));
    EXPECT_EQ(GlobalRef::instance().CnaeAtual, QString()) << "without a current database nothing is set";
    EXPECT_TRUE(ref.IE().textOrEmpty().isEmpty());
}

TEST_F(RefInterfaceTest, TheTypeReadsEmptyWhileNoDeclarationIsLoaded)
{
    EXPECT_EQ(ref.NroQOR().toLong(), 0);
    EXPECT_TRUE(ref.Tipo().isEmpty());
    // With no declaration to carry it, the type is not kept: it reads empty afterwards, not 2.
    ref.setTipo(std::int16_t{2});
    EXPECT_TRUE(ref.Tipo().isEmpty());
}

TEST_F(RefInterfaceTest, ABatchSelectionOfAMonthWithoutDeclarationLeavesNoneCurrent)
{
    // Type 2 differs from the fixture's default of 1, so reading 2 back shows that it came from
    // this row.
    const auto numero = declaracao(texto(Ie), QStringLiteral("03/2009"), QStringLiteral("01"), 2);
    ref.setIE(texto(Ie));
    ref.SelecionarRefLote(texto(Ie), QStringLiteral("03/2009"));
    EXPECT_EQ(ref.NroQOR().toLong(), numero);
    EXPECT_EQ(ref.Tipo().toLong(), 2);
    EXPECT_EQ(ref.Ref1(), Value(QStringLiteral("03/2009")));
    EXPECT_EQ(ref.RegTrib(), Value(QStringLiteral("01")));

    // April has no row, so the number drops to 0 instead of staying at March's. The event still
    // says false, so a caller learns of the missing declaration from the number and not from the
    // flag.
    ref.SelecionarRefLote(texto(Ie), QStringLiteral("04/2009"));
    EXPECT_EQ(ref.NroQOR().toLong(), 0);
    EXPECT_EQ(eventos, (std::vector<bool>{false, false}));
}

TEST_F(RefInterfaceTest, SettingTheMonthLoadsThatDeclaration)
{
    // A second month of the same taxpayer, which the lookup has to pass over: for 10/2000 it must
    // give type 3 and initial month 08/2000, not the values of January.
    declaracao(texto(Ie), QStringLiteral("01/2000"), QStringLiteral("02"), 1, QStringLiteral("01/2000"));
    const auto numero =
        declaracao(texto(Ie), QStringLiteral("10/2000"), QStringLiteral("02"), 3, QStringLiteral("08/2000"));
    ref.setIE(texto(Ie));
    // Setting the month is a lookup that raises an event, not a plain assignment.
    ref.setRef1(QStringLiteral("10/2000"));
    EXPECT_EQ(ref.NroQOR().toLong(), numero);
    EXPECT_EQ(ref.Ref1(), Value(QStringLiteral("10/2000")));
    EXPECT_EQ(ref.Ref2(), Value(QStringLiteral("08/2000")));
    EXPECT_EQ(ref.Tipo().toLong(), 3);
    EXPECT_EQ(eventos, std::vector<bool>{false});
}

TEST_F(RefInterfaceTest, TheSilentSelectionsNeedAnOpenDatabaseAndATaxpayer)
{
    declaracao(texto(Ie), QStringLiteral("03/2009"));
    // The taxpayer given as an argument is not enough; setIE has not been called yet.
    ref.SelecionarRefLote(texto(Ie), QStringLiteral("03/2009"));
    EXPECT_TRUE(eventos.empty()) << "no current taxpayer";

    ref.setIE(texto(Ie));
    // The setting is not empty but names a file that was never opened. The row for 03/2009 still
    // exists in the fixture's file, so a lookup that fell back to that file would raise an event
    // and fail the test.
    platform::Settings::write(platform::context::DbAtual, env.path(QStringLiteral("nenhum.mdb")));
    ref.SelecionarRefLote(texto(Ie), QStringLiteral("03/2009"));
    ref.setRef1(QStringLiteral("03/2009"));
    EXPECT_TRUE(eventos.empty()) << "no current database";
    EXPECT_EQ(ref.NroQOR().toLong(), 0);
}

TEST_F(RefInterfaceTest, AHandlerThatCancelsLeavesTheFlagSet)
{
    declaracao(texto(Ie), QStringLiteral("03/2009"));
    ref.setIE(texto(Ie));
    cancelaNoEvento = true;
    ref.SelecionarRefLote(texto(Ie), QStringLiteral("03/2009"));
    // The event came in as false; the handler's true shows only in Cancelado afterwards.
    EXPECT_EQ(eventos, std::vector<bool>{false});
    EXPECT_EQ(ref.Cancelado(), Value(true));
    ref.setCancelado(false);
    // Read through a new temporary instance, which shows that the flag is shared and not held by
    // ref.
    EXPECT_EQ(RefInterface().Cancelado(), Value(false));
}

TEST_F(RefInterfaceTest, ASecondInstanceSeesTheSameDeclaration)
{
    const auto numero = declaracao(texto(Ie), QStringLiteral("11/2010"), QStringLiteral("03"));
    ref.setIE(texto(Ie));
    // OK is pressed without clicking a row, so the dialog has to offer the only declaration as
    // already chosen.
    quandoAberto<frmtbl_SelecionaReferencia>([](frmtbl_SelecionaReferencia& d) {
        QTest::mouseClick(filho<QPushButton>(d, QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    ref.SelecionarReferencia();
    EXPECT_EQ(eventos, std::vector<bool>{false});

    RefInterface segunda;
    EXPECT_EQ(segunda.NroQOR().toLong(), numero);
    EXPECT_EQ(segunda.RegTrib(), Value(QStringLiteral("03")));
    EXPECT_EQ(segunda.Ref1(), Value(QStringLiteral("11/2010")));
    EXPECT_EQ(segunda.IE(), Value(texto(Ie)));
}

// The three dialogs through the interface, as the main window uses them: create, select, delete.
TEST_F(RefInterfaceTest, ADeclarationIsCreatedSelectedAndDeletedThroughTheDialogs)
{
    ref.setIE(texto(Ie));
    ref.setCNAE(QStringLiteral("5211-7/01"));
    quandoAberto<frmtbl_CriaReferencia>([](frmtbl_CriaReferencia& d) {
        auto* rpa = filho<QRadioButton>(d, QStringLiteral("OptButRPA"));
        QTest::mouseClick(rpa, Qt::LeftButton, {}, QPoint(6, rpa->height() / 2));
        // Only digits are typed; the mask supplies the slash, so 072000 reads back as 07/2000.
        QTest::keyClicks(filho<Calvetro::ctl_MASK>(d, QStringLiteral("MEBMêsAnoRPA"))
                             ->findChild<QLineEdit*>(QStringLiteral("Mask1")),
                         QStringLiteral("072000"));
        QTest::mouseClick(filho<QPushButton>(d, QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    ref.NovaReferencia();
    ASSERT_EQ(eventos, std::vector<bool>{false});
    const auto criada = ref.NroQOR().toLong();
    EXPECT_GT(criada, 0);
    EXPECT_EQ(ref.Ref1(), Value(QStringLiteral("07/2000")));

    quandoAberto<frmtbl_CriaReferencia>([](frmtbl_CriaReferencia& d) {
        QTest::mouseClick(filho<QPushButton>(d, QStringLiteral("cmdCancelar")), Qt::LeftButton);
    });
    ref.NovaReferencia();
    EXPECT_EQ(eventos, (std::vector<bool>{false, true}));

    quandoAberto<frmtbl_SelecionaReferencia>([](frmtbl_SelecionaReferencia& d) {
        QTest::mouseClick(filho<QPushButton>(d, QStringLiteral("cmdCancelar")), Qt::LeftButton);
    });
    ref.SelecionarReferencia();
    EXPECT_EQ(eventos.back(), true);

    quandoAberto<frmtbl_ExcluiReferencia>([](frmtbl_ExcluiReferencia& d) {
        auto* lista = filho<QTreeWidget>(d, QStringLiteral("ListView1"));
        // An item view takes its mouse events on the viewport, and visualItemRect gives
        // coordinates of that viewport, so the click must be sent there and not to the list
        // itself.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(lista->topLevelItem(0)).center());
        QTest::mouseClick(filho<QPushButton>(d, QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    // Queued beforehand, because the box is answered while ExcluirReferencia is still running.
    dialogs.answerNext(platform::Answer::Ok);
    ref.ExcluirReferencia();
    EXPECT_EQ(eventos.back(), false);
    // One event for each dialog: created, creation cancelled, selection cancelled, deleted.
    EXPECT_EQ(eventos.size(), 4U);
    EXPECT_EQ(declaracoes(), 0);
    EXPECT_EQ(ref.NroQOR().toLong(), 0);
}

} // namespace
} // namespace Wolvane::test
