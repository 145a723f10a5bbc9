/*
 * Operates the dialog that creates a declaration as a user would and compares what it tells,
 * writes and leaves current. Two tables hold most cases: refusals, which give one message, write
 * nothing and keep the dialog open, and acceptances, whose new row and context settings are read
 * back. The steps have a fixed order: abre prepares the taxpayer and context and then builds the
 * dialog, a regime is chosen because no month box is visible before that, the month is typed, and
 * a button is clicked.
 */
#include "controls/Calvetro/ctl_MASK.h"
#include "data/database/MantemDB.h"
#include "platform/ContextKeys.h"
#include "platform/Dates.h"
#include "platform/Settings.h"
#include "utility/reference/GlobalRef.h"
#include "utility/reference/RefInterface.h"
#include "utility/reference/frmtbl_CriaReferencia.h"
#include "utility/reference/tests/ReferenceFixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>

namespace Wolvane::test {
namespace {

using platform::Icon;
using platform::Value;

constexpr auto Rpa = u"OptButRPA";
constexpr auto Res = u"OptButRES";
constexpr auto Dispensado = u"OptButDispensado";
// Has no month box of its own: it is used with CaixaRpa, in the same frame as RPA.
constexpr auto VardenoSt = u"OptButMEST";
constexpr auto CaixaRpa = u"MEBMêsAnoRPA";
constexpr auto CaixaRes = u"MEBMêsAnoRES";
constexpr auto CaixaDispensado = u"MEBMêsAnoDISPENSADO";
constexpr auto MesInicial = u"txtMêsInicial";
// The tables below stand outside the fixture and cannot reach its protected constants, so both
// registrations are repeated here. They must stay equal to those: abre stores its declaration
// under the fixture's Ie, and the ExistingMonth row needs the same taxpayer.
constexpr auto Ie = u"110042490114";
constexpr auto IeOito = u"800000010113";

QString q(const char16_t* literal)
{
    // The tables use nullptr for a value not given, which becomes an empty string here.
    return literal ? QString::fromUtf16(literal) : QString();
}

// The new-reference dialog shown for a taxpayer who has a declaration of 03/2009, typed into as a user.
class NovaReferenciaTest : public ReferenceFixture {
protected:
    // The existing declaration of 03/2009 belongs to Ie even when the dialog opens for another
    // taxpayer. Each file therefore starts with one row, so a refusal leaves 1 and a creation
    // gives 2.
    void abre(const char16_t* ie, const char16_t* cnae = nullptr)
    {
        declaracao(q(Ie), QStringLiteral("03/2009"));
        ref.setIE(q(ie));
        if (cnae) {
            ref.setCNAE(q(cnae));
        }
        // Written before the dialog is constructed, so the taxpayer is complete in both the
        // interface and the settings by then.
        platform::Settings::write(platform::context::IEAtual, q(ie));
        dialogo = std::make_unique<frmtbl_CriaReferencia>();
        mostra(*dialogo);
    }

    void escolhe(const char16_t* opcao)
    {
        auto* botao = filho<QRadioButton>(*dialogo, q(opcao));
        // A radio button reacts to clicks on its indicator and label only, so the click goes 6
        // pixels from the left edge; the centre of a wide button could miss both.
        QTest::mouseClick(botao, Qt::LeftButton, {}, QPoint(6, botao->height() / 2));
    }
    Calvetro::ctl_MASK* caixa(const char16_t* nome) { return filho<Calvetro::ctl_MASK>(*dialogo, q(nome)); }
    void digita(const char16_t* nome, const char16_t* mes)
    {
        // The mask is a composite control, so the keys go to the line edit inside it. The month is
        // given as digits without the slash.
        QTest::keyClicks(caixa(nome)->findChild<QLineEdit*>(QStringLiteral("Mask1")), q(mes));
    }
    void digitaInicial(const char16_t* mes)
    {
        auto* inicial = filho<QLineEdit>(*dialogo, q(MesInicial));
        // Keys sent by the test reach the widget even without focus, so the field is entered
        // explicitly, as with the Tab key.
        inicial->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(inicial, q(mes));
    }
    void clica(const char16_t* botao)
    {
        QTest::mouseClick(filho<QPushButton>(*dialogo, q(botao)), Qt::LeftButton);
    }

    RefInterface ref;
    std::unique_ptr<frmtbl_CriaReferencia> dialogo;
};

// One refused input and the message it must give. When opcao is set, caixa and mes must be set
// too, because the test passes them on without checking them.
struct Recusa {
    const char* name;
    const char16_t* ie;
    const char16_t* cnae; // as the taxpayer record shows it; nullptr: never set
    const char16_t* opcao;
    const char16_t* caixa;
    // Digits as typed, without the slash. An empty string types nothing and leaves the mask
    // untouched.
    const char16_t* mes;
    // Typed only when given; nullptr leaves the field of the initial month empty, which is a case
    // of its own for RES.
    const char16_t* inicial;
    const char16_t* mensagem;
    Icon icone;
    const char16_t* titulo;
    const char16_t* foco; // the box to correct, when there is one
};

class NovaReferenciaRecusa : public NovaReferenciaTest, public ::testing::WithParamInterface<Recusa> {};

TEST_P(NovaReferenciaRecusa, RefusesWithItsTextAndKeepsTheDialogOpen)
{
    const Recusa& r = GetParam();
    // A month that no row of the table types, so finding it unchanged later proves that the
    // refusal did not touch the context.
    platform::Settings::write(platform::context::RefAtual, QStringLiteral("01/1999"));
    abre(r.ie, r.cnae);
    if (r.opcao) {
        escolhe(r.opcao);
        digita(r.caixa, r.mes);
    }
    if (r.inicial) {
        digitaInicial(r.inicial);
    }
    clica(u"cmdOK");

    ASSERT_EQ(dialogs.messages().size(), 1);
    const auto aviso = dialogs.messages().front();
    EXPECT_EQ(aviso.text, q(r.mensagem));
    EXPECT_EQ(aviso.icon, r.icone);
    EXPECT_EQ(aviso.title, q(r.titulo));
    EXPECT_EQ(aviso.buttons, platform::Buttons::Ok);
    EXPECT_TRUE(dialogo->isVisible());
    // Only the row stored by abre.
    EXPECT_EQ(declaracoes(), 1);
    EXPECT_EQ(platform::Settings::read(platform::context::RefAtual), QStringLiteral("01/1999"));
    if (r.foco) {
        QWidget* const corrigir = filho<QWidget>(*dialogo, q(r.foco));
        // In a mask the focus sits on the inner line edit, so an ancestor of the focused widget
        // counts too; the initial month is a line edit and holds the focus itself.
        EXPECT_TRUE(corrigir == QApplication::focusWidget() ||
                    corrigir->isAncestorOf(QApplication::focusWidget()))
            << "the focus is on the box to correct";
    }
    if (r.caixa && r.mes) {
        // ClipText gives the typed characters without slash or placeholders, so a month left at
        // 0320 reads back as 0320.
        EXPECT_EQ(caixa(r.caixa)->ClipText(), q(r.mes)) << "the typed values are kept";
    }
}

// Title of the warnings with the exclamation icon. The rows with the critical icon carry
// Componente instead, and name no box to correct.
constexpr auto Atencao = u"Atenção!";
constexpr auto Componente = u"Wolvane";
// The limit holds for RPA and RES alike: 06/2000 is refused, while 07/2000 is accepted in the
// other table.
constexpr auto Anterior2000 =
    u"Referências anteriores a julho de 2000 devem ser preenchidas utilizando o programa da QOR anterior!";
// 01/2006 is refused and 12/2005 accepted.
constexpr auto Vardeno2006 = u"O Regime Vardeno-ST só pode receber referência inferior a 01/2006.";
// Concerns the registration beginning with 8: 12/2011 is refused, 01/2012 accepted.
constexpr auto Ate2011 = u"Só é permitida a criação de referências posteriores a 12/2011.";
// The rule turns over in August 2003: 8011-0/00 is accepted for 07/2003 and refused for 08/2003,
// 8013-6/00 the other way round. A missing code is refused on both sides.
constexpr auto CnaeInvalido = u"CNAE inválido para a referência";
// Also the answer to an initial month left empty, not only to a letter.
constexpr auto MesNumerico = u"Mês inicial deve ser um valor numérico menor ou igual ao mês de referência!";

// Some rows fix the order of the checks as well as the rule. Vardeno-ST for 03/2009 breaks two
// rules, since that month exists already, and must report the limit of 2006. Vardeno-ST for
// 12/2005 passes that limit and is then stopped for the registration beginning with 8. For RES
// with 10/2000, initial month 5 lies in the first semester and fails there, while 11 shares the
// second semester and fails only for coming after October.
const Recusa recusas[] = {
    {"NoRegime", Ie, nullptr, nullptr, nullptr, nullptr, nullptr, u"Escolha um Regime Tributário!",
     Icon::Exclamation, Atencao, nullptr},
    {"VardenoStFrom2006", Ie, nullptr, VardenoSt, CaixaRpa, u"012006", nullptr, Vardeno2006, Icon::Critical,
     Componente, nullptr},
    {"VardenoStBeforeAnyOtherRule", Ie, nullptr, VardenoSt, CaixaRpa, u"032009", nullptr, Vardeno2006,
     Icon::Critical, Componente, nullptr},
    {"EmptyMask", Ie, nullptr, Rpa, CaixaRpa, u"", nullptr, u"Preencha o Mês/Ano!", Icon::Exclamation,
     Atencao, CaixaRpa},
    {"MonthThirteen", Ie, nullptr, Rpa, CaixaRpa, u"132005", nullptr, u"Referência Inválida!",
     Icon::Exclamation, Atencao, CaixaRpa},
    {"PartlyTyped", Ie, nullptr, Rpa, CaixaRpa, u"0320", nullptr, u"Referência Inválida!", Icon::Exclamation,
     Atencao, CaixaRpa},
    {"June2000", Ie, nullptr, Rpa, CaixaRpa, u"062000", nullptr, Anterior2000, Icon::Exclamation, Atencao,
     CaixaRpa},
    {"ExistingMonth", Ie, nullptr, Rpa, CaixaRpa, u"032009", nullptr, u"A Referência indicada já existe!",
     Icon::Exclamation, Atencao, CaixaRpa},
    {"ExistingMonthDispensado", Ie, u"5211-7/01", Dispensado, CaixaDispensado, u"032009", nullptr,
     u"A Referência indicada já existe!", Icon::Exclamation, Atencao, CaixaDispensado},
    {"ResAfter2000", Ie, nullptr, Res, CaixaRes, u"012001", u"1",
     u"Para o Regime Tributário RES utilizar referências iguais ou menores que 12/2000!", Icon::Exclamation,
     Atencao, CaixaRes},
    {"ResOtherSemester", Ie, nullptr, Res, CaixaRes, u"102000", u"5",
     u"O Mês Inicial deve estar no mesmo semestre que o Mês da Referência!", Icon::Exclamation, Atencao,
     MesInicial},
    {"ResInitialAfterReference", Ie, nullptr, Res, CaixaRes, u"102000", u"11",
     u"O Mês Inicial deve ser igual ou anterior ao Mês da Referência!", Icon::Exclamation, Atencao,
     MesInicial},
    {"ResNoInitialMonth", Ie, nullptr, Res, CaixaRes, u"102000", nullptr, MesNumerico, Icon::Exclamation,
     Atencao, MesInicial},
    {"ResInitialMonthNotANumber", Ie, nullptr, Res, CaixaRes, u"102000", u"a", MesNumerico, Icon::Exclamation,
     Atencao, MesInicial},
    {"ResJune2000", Ie, nullptr, Res, CaixaRes, u"062000", u"6", Anterior2000, Icon::Exclamation, Atencao,
     CaixaRes},
    {"DispensadoExcludedFromAugust2003", Ie, u"8011-0/00", Dispensado, CaixaDispensado, u"082003", nullptr,
     CnaeInvalido, Icon::Exclamation, Atencao, CaixaDispensado},
    {"DispensadoIncludedOnlyFromAugust2003", Ie, u"8013-6/00", Dispensado, CaixaDispensado, u"072003",
     nullptr, CnaeInvalido, Icon::Exclamation, Atencao, CaixaDispensado},
    {"DispensadoWithoutCnaeBefore", Ie, nullptr, Dispensado, CaixaDispensado, u"072003", nullptr,
     CnaeInvalido, Icon::Exclamation, Atencao, CaixaDispensado},
    {"DispensadoWithoutCnaeAfter", Ie, u"____-_/__", Dispensado, CaixaDispensado, u"082003", nullptr,
     CnaeInvalido, Icon::Exclamation, Atencao, CaixaDispensado},
    {"EightRpaDecember2011", IeOito, nullptr, Rpa, CaixaRpa, u"122011", nullptr, Ate2011, Icon::Critical,
     Componente, nullptr},
    {"EightDispensadoDecember2011", IeOito, u"5211-7/01", Dispensado, CaixaDispensado, u"122011", nullptr,
     Ate2011, Icon::Critical, Componente, nullptr},
    {"EightVardenoSt", IeOito, nullptr, VardenoSt, CaixaRpa, u"122005", nullptr, Ate2011, Icon::Critical,
     Componente, nullptr},
};

// The name becomes the last part of the test's name, so it must be unique in the table and consist
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, NovaReferenciaRecusa, ::testing::ValuesIn(recusas),
                         [](const auto& info) { return std::string(info.param.name); });

// An accepted input with the row it must produce. Unlike in the refusals, opcao, caixa and mes are
// used without a check, so every row has to give them.
struct Aceita {
    const char* name;
    const char16_t* ie;
    const char16_t* cnae;
    const char16_t* opcao;
    const char16_t* caixa;
    const char16_t* mes;
    const char16_t* inicial;
    // The code stored for the chosen regime: 01 for RPA, 02 for RES, 03 for Dispensado, 04 for
    // Vardeno-ST.
    const char16_t* regime;
    QDate ref1;
    // Filled for RES only; without it the column has to be null, not a default date.
    std::optional<QDate> ref2;
};

class NovaReferenciaAceita : public NovaReferenciaTest, public ::testing::WithParamInterface<Aceita> {};

TEST_P(NovaReferenciaAceita, CreatesTheDeclarationAndNamesItInTheContext)
{
    const Aceita& a = GetParam();
    abre(a.ie, a.cnae);
    escolhe(a.opcao);
    digita(a.caixa, a.mes);
    if (a.inicial) {
        digitaInicial(a.inicial);
    }
    clica(u"cmdOK");

    // An unexpected message would be the reason for a refusal, so its text goes into the failure
    // output.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
    EXPECT_EQ(ref.Cancelado(), Value(false));
    // The row stored by abre and the new one. The test stops here if nothing was created, since
    // the checks below read the new row.
    ASSERT_EQ(declaracoes(), 2);
    // Taken from the interface and not from the table, which also shows that the new declaration
    // has become the current one.
    const auto numero = ref.NroQOR().toLong();
    EXPECT_GT(numero, 0);
    // A parameter can stand for a value but not for a column name, so the name is put into the
    // text and only the number is bound.
    const auto coluna = [&](const char* nome) {
        return valor(
            QStringLiteral(R"(SELECT "%1" FROM "tblQOR" WHERE "NroQOR" = ?)").arg(QString::fromUtf8(nome)),
            {numero});
    };
    EXPECT_EQ(coluna("IE"), Value(q(a.ie)));
    EXPECT_EQ(coluna("RegTrib"), Value(q(a.regime)));
    EXPECT_EQ(coluna("Ref1").toDate(), a.ref1);
    if (a.ref2) {
        EXPECT_EQ(coluna("Ref2").toDate(), *a.ref2);
    } else {
        EXPECT_TRUE(coluna("Ref2").isNull());
    }
    // From here to SaldoCredor the values do not depend on the input: each new declaration starts
    // with the same ones.
    EXPECT_EQ(coluna("Tipo").toLong(), 1);
    EXPECT_EQ(coluna("Origem"), Value(QStringLiteral("** QOR 0800 **")));
    EXPECT_EQ(coluna("OrigemPrefDig"), Value(QStringLiteral("0")));
    EXPECT_EQ(coluna("Transmitida"), Value(QStringLiteral("0")));
    EXPECT_EQ(coluna("SaldoCredor").toCurrency(), platform::Currency());
    EXPECT_EQ(ref.Ref1(), Value(platform::formatMonthYear(a.ref1)));
    // The context holds the month as text: 20 July 2000 is kept as 07/2000.
    EXPECT_EQ(platform::Settings::read(platform::context::RefAtual), platform::formatMonthYear(a.ref1));
    EXPECT_EQ(platform::Settings::read(platform::context::RegTribAtual), q(a.regime));
}

// The other side of the limits in the refusals: 07/2000 as the first month, 12/2005 as the last
// for Vardeno-ST, 12/2000 as the last for RES, and 01/2012 as the first for the registration
// beginning with 8. The initial month may equal the month itself, as with 07 in 07/2000, and takes
// its year from it: 8 with 12/2000 is stored as 20 August 2000.
const Aceita aceitas[] = {
    {"RpaJuly2000", Ie, nullptr, Rpa, CaixaRpa, u"072000", nullptr, u"01", QDate(2000, 7, 20), {}},
    {"RpaDecember2001", Ie, nullptr, Rpa, CaixaRpa, u"122001", nullptr, u"01", QDate(2001, 12, 20), {}},
    {"VardenoStDecember2005",
     Ie,
     nullptr,
     VardenoSt,
     CaixaRpa,
     u"122005",
     nullptr,
     u"04",
     QDate(2005, 12, 20),
     {}},
    {"ResWithItsInitialMonth", Ie, nullptr, Res, CaixaRes, u"122000", u"8", u"02", QDate(2000, 12, 20),
     QDate(2000, 8, 20)},
    {"ResInitialMonthOfTwoDigits", Ie, nullptr, Res, CaixaRes, u"072000", u"07", u"02", QDate(2000, 7, 20),
     QDate(2000, 7, 20)},
    {"DispensadoExcludedBeforeAugust2003",
     Ie,
     u"8011-0/00",
     Dispensado,
     CaixaDispensado,
     u"072003",
     nullptr,
     u"03",
     QDate(2003, 7, 20),
     {}},
    {"DispensadoIncludedFromAugust2003",
     Ie,
     u"8013-6/00",
     Dispensado,
     CaixaDispensado,
     u"082003",
     nullptr,
     u"03",
     QDate(2003, 8, 20),
     {}},
    {"EightRpaJanuary2012",
     IeOito,
     nullptr,
     Rpa,
     CaixaRpa,
     u"012012",
     nullptr,
     u"01",
     QDate(2012, 1, 20),
     {}},
    {"EightDispensadoJanuary2012",
     IeOito,
     u"5211-7/01",
     Dispensado,
     CaixaDispensado,
     u"012012",
     nullptr,
     u"03",
     QDate(2012, 1, 20),
     {}},
};

INSTANTIATE_TEST_SUITE_P(Rules, NovaReferenciaAceita, ::testing::ValuesIn(aceitas),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NovaReferenciaTest, CancelWritesNothing)
{
    // Month and regime both differ from what is typed below, 07/2000 and RPA, so a value written
    // despite the cancel would show.
    platform::Settings::write(platform::context::RefAtual, QStringLiteral("03/2009"));
    platform::Settings::write(platform::context::RegTribAtual, QStringLiteral("02"));
    abre(Ie);
    escolhe(Rpa);
    digita(CaixaRpa, u"072000");
    clica(u"cmdCancelar");
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(ref.Cancelado(), Value(true));
    EXPECT_EQ(declaracoes(), 1);
    EXPECT_EQ(platform::Settings::read(platform::context::RefAtual), QStringLiteral("03/2009"));
    EXPECT_EQ(platform::Settings::read(platform::context::RegTribAtual), QStringLiteral("02"));
}

TEST_F(NovaReferenciaTest, ANewDeclarationStartsFromClearedValues)
{
    // Regime 02 and type 2 differ from what the new declaration must get, so a value carried over
    // from this row would be noticed.
    const auto anterior = declaracao(q(Ie), QStringLiteral("05/2009"), QStringLiteral("02"), 2);
    exec(
        QStringLiteral(
            R"(UPDATE "tblQOR" SET "Movimento" = -1, "ICMSFixPerRES" = ?, "SaldoCredor" = ? WHERE "NroQOR" = ?)"),
        {platform::Currency::fromUnits(12), platform::Currency::fromUnits(7), anterior});
    abre(Ie);
    // Makes the filled row current before the creation, which is when its values could leak into
    // the new one. It comes after abre because the selection needs the taxpayer set there.
    ref.SelecionarRefLote(q(Ie), QStringLiteral("05/2009"));
    ASSERT_EQ(ref.NroQOR().toLong(), anterior);
    escolhe(Rpa);
    digita(CaixaRpa, u"062009");
    clica(u"cmdOK");
    ASSERT_NE(ref.NroQOR().toLong(), anterior);
    const auto numero = ref.NroQOR();
    // The old row holds -1 here and 12 in the next column; the new one must read false and null.
    EXPECT_EQ(valor(QStringLiteral(R"(SELECT "Movimento" FROM "tblQOR" WHERE "NroQOR" = ?)"), {numero}),
              Value(false));
    EXPECT_TRUE(valor(QStringLiteral(R"(SELECT "ICMSFixPerRES" FROM "tblQOR" WHERE "NroQOR" = ?)"), {numero})
                    .isNull());
    EXPECT_EQ(ref.Tipo().toLong(), 1);
    EXPECT_EQ(ref.IE(), Value(q(Ie)));
}

TEST_F(NovaReferenciaTest, EachRegimeShowsItsFrameAndTakesTheFocusToItsMonth)
{
    abre(Ie);
    auto* rpa = filho<QGroupBox>(*dialogo, QStringLiteral("frmRPA"));
    auto* res = filho<QGroupBox>(*dialogo, QStringLiteral("frmRES"));
    auto* dispensado = filho<QGroupBox>(*dialogo, QStringLiteral("frmDispensado"));
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Cria nova Referência"));
    EXPECT_FALSE(rpa->isVisible() || res->isVisible() || dispensado->isVisible()) << "none before a choice";

    // At 15 twips to the pixel: 240 / 15 = 16, 1890 / 15 = 126, 2745 / 15 = 183, 1245 / 15 = 83.
    // The three frames share this place, so only one may be visible at a time.
    const QRect lugar(16, 126, 183, 83); // 240, 1890, 2745, 1245 twips
    struct Escolha {
        const char16_t* opcao;
        QGroupBox* frame;
        const char16_t* caixa;
    };
    // Vardeno-ST comes first and RPA last because they share a frame: the last step shows that
    // frame again under its other title.
    for (const Escolha& e : {Escolha{VardenoSt, rpa, CaixaRpa}, Escolha{Res, res, CaixaRes},
                             Escolha{Dispensado, dispensado, CaixaDispensado}, Escolha{Rpa, rpa, CaixaRpa}}) {
        escolhe(e.opcao);
        for (QGroupBox* frame : {rpa, res, dispensado}) {
            EXPECT_EQ(frame->isVisible(), frame == e.frame) << q(e.opcao).toStdString();
        }
        EXPECT_EQ(e.frame->geometry(), lugar);
        EXPECT_TRUE(caixa(e.caixa)->isAncestorOf(QApplication::focusWidget())) << q(e.opcao).toStdString();
        // Compares addresses, not characters. It works because the entry above holds the very
        // constant VardenoSt; another literal with the same text need not be equal. The title is
        // checked while the frame is hidden too, so it has to be RPA again as soon as another
        // regime is chosen.
        EXPECT_EQ(rpa->title(), e.opcao == VardenoSt ? QStringLiteral("Vardeno-ST") : QStringLiteral("RPA"));
    }
}

TEST_F(NovaReferenciaTest, TheInitialMonthMovesOnWithItsSecondCharacterOrEnter)
{
    abre(Ie);
    escolhe(Res);
    digita(CaixaRes, u"102000");
    auto* inicial = filho<QLineEdit>(*dialogo, q(MesInicial));
    EXPECT_EQ(QApplication::focusWidget(), inicial) << "a full month moves on to the initial month";
    // One digit must not move on, since a second may follow, as in 10.
    QTest::keyClicks(inicial, QStringLiteral("8"));
    EXPECT_EQ(QApplication::focusWidget(), inicial);
    QTest::keyClick(inicial, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), inicial);
    EXPECT_EQ(inicial->text(), QStringLiteral("8"));
    EXPECT_TRUE(dialogo->isVisible()) << "Enter presses no button";
    // Back into the field for the second way out, emptied first so that 10 is typed as two new
    // characters.
    inicial->setFocus(Qt::TabFocusReason);
    inicial->clear();
    QTest::keyClicks(inicial, QStringLiteral("10"));
    EXPECT_NE(QApplication::focusWidget(), inicial);
    EXPECT_EQ(inicial->text(), QStringLiteral("10"));
}

TEST_F(NovaReferenciaTest, EscapeCancelsAsTheCancelButtonDoes)
{
    abre(Ie);
    // Cleared first, so the true read at the end can only come from the Escape key.
    ref.setCancelado(false);
    escolhe(Rpa);
    // Sent to the widget that has the focus, the month box after the choice, so the key has to
    // find its way from there to the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(ref.Cancelado(), Value(true));
    EXPECT_EQ(declaracoes(), 1);
}

TEST_F(NovaReferenciaTest, AFileClosedMeanwhileIsToldAndTheDialogStaysOpen)
{
    abre(Ie);
    escolhe(Rpa);
    digita(CaixaRpa, u"072000");
    // The file is closed only after the dialog is filled in, so the failure arises when OK tries
    // to create the declaration and not while the dialog opens.
    Fenlow::MantemDB().Db_close(path);
    clica(u"cmdOK");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().front().title, QStringLiteral("Atenção!"));
    EXPECT_TRUE(dialogo->isVisible());
    // The failed attempt leaves no declaration current, so no number is reported for a row that
    // was not written.
    EXPECT_EQ(ref.NroQOR().toLong(), 0);
}

} // namespace
} // namespace Wolvane::test
