/*
 * Tests how codes get into a declaration through the page: which ones the combo box offers, what
 * happens to a typed or chosen one, and how the boxes and descriptions follow it. Each test stores
 * a declaration and perhaps some lines, opens it with abre, then acts by clicks and keys. Results
 * are read from four places: the scripted dialogs, the widgets, the recorded events and the
 * database. An answer to a question has to be queued before the click that raises it, and events
 * are cleared after opening where only those of the entry should count.
 */
#include "editors/Orvanta/ListaLinhas.h"
#include "editors/Orvanta/ctl_CFOPs.h"
#include "editors/Orvanta/tests/PaginaCFOP.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/Texts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace Orvanta::test {

namespace {

using platform::s;

} // namespace

// ---- The catalogue offered by month and regime

struct Oferta {
    // Used twice, for the stored declaration and for the month handed to the page, so the two
    // cannot differ.
    const char16_t* mes;
    const char16_t* regime;
    QStringList codigos;
};

// GoogleTest finds this overload by the namespace of Oferta and prints the case through it;
// otherwise a failure would show the raw bytes of the struct.
void PrintTo(const Oferta& oferta, std::ostream* os)
{
    *os << QString::fromUtf16(oferta.mes).toStdString() << " regime "
        << QString::fromUtf16(oferta.regime).toStdString();
}

// PaginaCFOP already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Catalogue : public PaginaCFOP, public ::testing::WithParamInterface<Oferta> {};

TEST_P(Catalogue, OffersTheCodesOfTheMonthAndRegime)
{
    const Oferta& caso = GetParam();
    abre(declaracao(s(caso.mes), s(caso.regime)), s(caso.mes));
    clica(botao("Inserir"));
    // Compares the whole list, so a missing code, an extra one and a wrong order all fail.
    EXPECT_EQ(ofertados(), caso.codigos);
    // abre passes only the number and the month, so this value can match only if the page looked
    // the regime up.
    EXPECT_EQ(platform::Settings::read(platform::context::RegTribAtual), s(caso.regime))
        << "the regime is read from the declaration";
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

// Of the twelve codes of set 1, 1.10, 1.85 and 6.85 are left out.
const QStringList antigos2000 =
    textos({u"1.11", u"1.71", u"1.96", u"1.99", u"1.99.1", u"2.99.9", u"5.11", u"5.71", u"5.99"});
// From 2001 on 1.99 and 5.99 are gone too, while the subdivided 1.99.1 and 2.99.9 stay.
const QStringList antigos2001 = textos({u"1.11", u"1.71", u"1.96", u"1.99.1", u"2.99.9", u"5.11", u"5.71"});
const QStringList antigosVardeno = textos({u"1.71", u"1.96", u"1.99.1", u"2.99.9", u"5.71"});
// Eleven of the nineteen codes of set 2. 5.605 is among them and is still refused when typed in
// 03/2003, so being offered does not mean being accepted.
const QStringList atuais2003 = textos({u"1.101", u"1.401", u"1.605", u"1.949", u"2.101", u"5.101", u"5.401",
                                       u"5.605", u"5.949", u"6.101", u"7.101"});
// What regime 04 keeps of the list above: the 401 and 949 codes starting with 1 or 5.
const QStringList vardeno2003 = textos({u"1.401", u"1.949", u"5.401", u"5.949"});
// The list of 2003 and the three codes of set 3: 1.651, 5.699 and 6.651.
const QStringList atuais2004 = textos({u"1.101", u"1.401", u"1.605", u"1.651", u"1.949", u"2.101", u"5.101",
                                       u"5.401", u"5.605", u"5.699", u"5.949", u"6.101", u"6.651", u"7.101"});
// 5.667 is on offer to these declarations before 07/2009, and refused when it is left.
const QStringList vardenoDesde2004 =
    textos({u"1.401", u"1.651", u"1.934", u"1.949", u"5.401", u"5.667", u"5.699", u"5.949"});
// Against 2004, 1.605 and 5.605 go, and 1.128, 1.934, 5.360 and 6.360 come in. In 03/2005 both
// 1.128 and 1.934 are offered, yet the typed cases below refuse them for that month.
const QStringList atuais2005 =
    textos({u"1.101", u"1.128", u"1.401", u"1.651", u"1.934", u"1.949", u"2.101", u"5.101", u"5.360",
            u"5.401", u"5.699", u"5.949", u"6.101", u"6.360", u"6.651", u"7.101"});
// Adds 1.505 and 5.504 to the list of 2005. The offer is wider than the month rule here: 5.504 can
// already be picked in 03/2006, as a test below does, and is then refused.
const QStringList atuaisJulho2006 =
    textos({u"1.101", u"1.128", u"1.401", u"1.505", u"1.651", u"1.934", u"1.949", u"2.101", u"5.101",
            u"5.360", u"5.401", u"5.504", u"5.699", u"5.949", u"6.101", u"6.360", u"6.651", u"7.101"});
// Adds 5.667 and 6.667, which makes twenty codes.
const QStringList atuaisJulho2009 = textos(
    {u"1.101", u"1.128", u"1.401", u"1.505", u"1.651", u"1.934", u"1.949", u"2.101", u"5.101", u"5.360",
     u"5.401", u"5.504", u"5.667", u"5.699", u"5.949", u"6.101", u"6.360", u"6.651", u"6.667", u"7.101"});

// The neighbouring months 12/2002 and 01/2003 show the change from old to current codes, and
// 06/2009 and 07/2009 the arrival of the last two. Regimes 01, 02 and 03 share their lists; only
// 04 has its own.
INSTANTIATE_TEST_SUITE_P(
    ByMonthAndRegime, Catalogue,
    ::testing::Values(Oferta{u"12/2000", u"01", antigos2000}, Oferta{u"12/2000", u"04", antigosVardeno},
                      Oferta{u"06/2001", u"01", antigos2001}, Oferta{u"06/2001", u"02", antigos2001},
                      Oferta{u"06/2001", u"03", antigos2001}, Oferta{u"06/2001", u"04", antigosVardeno},
                      Oferta{u"12/2002", u"01", antigos2001}, Oferta{u"01/2003", u"01", atuais2003},
                      Oferta{u"06/2003", u"02", atuais2003}, Oferta{u"06/2003", u"03", atuais2003},
                      Oferta{u"06/2003", u"04", vardeno2003}, Oferta{u"06/2004", u"01", atuais2004},
                      Oferta{u"06/2004", u"04", vardenoDesde2004}, Oferta{u"03/2005", u"01", atuais2005},
                      Oferta{u"03/2005", u"02", atuais2005}, Oferta{u"03/2005", u"03", atuais2005},
                      Oferta{u"03/2005", u"04", vardenoDesde2004}, Oferta{u"12/2005", u"01", atuais2005},
                      Oferta{u"07/2006", u"01", atuaisJulho2006}, Oferta{u"06/2009", u"01", atuaisJulho2006},
                      Oferta{u"07/2009", u"01", atuaisJulho2009},
                      Oferta{u"07/2009", u"04", vardenoDesde2004}));

using Catalog = PaginaCFOP;

// A code in use by the declaration is left out of the offer, so that it cannot be picked twice.
// Removing the line has to bring it back without opening the declaration again.
TEST_F(Catalog, ACodeOfTheDeclarationIsOfferedAgainOnceItsLineIsRemoved)
{
    const auto nro = declaracao(QStringLiteral("03/2005"));
    linha(nro, QStringLiteral("5.101"));
    abre(nro, QStringLiteral("03/2005"));
    clica(botao("Inserir"));
    EXPECT_FALSE(ofertados().contains(QStringLiteral("5.101")));
    // Gives up the blank new line, so that the removal below acts on the stored 5.101.
    QTest::keyClick(combo(), Qt::Key_Escape);

    // Queued before the click, because the removal asks for confirmation while the click is still
    // being handled.
    dialogs.answerNext(platform::Answer::Yes);
    clica(botao("Remover"));
    clica(botao("Inserir"));
    EXPECT_TRUE(ofertados().contains(QStringLiteral("5.101")));
}

// ---- Typed codes

struct Digitado {
    const char16_t* mes;
    const char16_t* regime;
    const char16_t* digitado;
    const char16_t* mensagem; // nullptr: the code is accepted as `aceito`
    // Set only where mensagem is null. It is the code in its stored form, which can differ from
    // the typed one: 5101 is stored as 5.101.
    const char16_t* aceito = nullptr;
};

void PrintTo(const Digitado& caso, std::ostream* os)
{
    *os << QString::fromUtf16(caso.digitado).toStdString() << " in "
        << QString::fromUtf16(caso.mes).toStdString() << " regime "
        << QString::fromUtf16(caso.regime).toStdString();
}

class TypedCode : public PaginaCFOP, public ::testing::WithParamInterface<Digitado> {
protected:
    // Counts the lines of all codes, so a refused entry that left a row behind under some other
    // code would show up too.
    std::int32_t linhas(std::int32_t nro) const
    {
        return contagem(QStringLiteral(R"(SELECT count(*) FROM "tblDetalhesCFOPs" WHERE "NroQOR" = ?)"),
                        {nro});
    }
};

// The declaration starts with one line, 7.101, whatever the month. That gives a refused entry a
// line to fall back on and fixes the counts: two rows after an accepted code, one after a refused
// one.
TEST_P(TypedCode, IsAcceptedAsANewLineOrRefusedWithItsMessage)
{
    const Digitado& caso = GetParam();
    const auto nro = declaracao(s(caso.mes), s(caso.regime));
    linha(nro, QStringLiteral("7.101"));
    abre(nro, s(caso.mes));
    // Drops what opening the page raised, so that alteracoes counts only what the typed code
    // causes.
    eventos.clear();
    digitaCodigo(s(caso.digitado));

    if (caso.mensagem == nullptr) {
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
        const QString aceito = s(caso.aceito);
        // Also proves that the row exists, since armazenado gives an empty value and not a zero
        // amount when there is none.
        EXPECT_EQ(armazenado(nro, aceito, QStringLiteral("ValorContábil")),
                  platform::Value(platform::Currency()));
        EXPECT_TRUE(codigosDaLista().contains(aceito));
        EXPECT_EQ(codigosDaLista().size(), 2);
        EXPECT_EQ(lista()->currentItem()->text(0), aceito);
        EXPECT_EQ(combo()->currentText(), aceito);
        EXPECT_FALSE(combo()->isEnabled());
        EXPECT_EQ(focado(), caixa(1)) << "the values follow";
        EXPECT_TRUE(botao("Inserir")->isEnabled());
        EXPECT_TRUE(botao("Consistir")->isEnabled());
        EXPECT_EQ(alteracoes(), 1);
    } else {
        // ASSERT and not EXPECT, because the next line reads the first message and must not run on
        // an empty list.
        ASSERT_EQ(dialogs.messages().size(), 1);
        const platform::MessageRequest& recusa = dialogs.messages()[0];
        EXPECT_EQ(recusa.text, s(caso.mensagem));
        EXPECT_EQ(recusa.title, QStringLiteral("Orvanta"));
        EXPECT_EQ(recusa.icon, platform::Icon::Critical);
        EXPECT_EQ(recusa.buttons, platform::Buttons::Ok);
        // The one line left is the 7.101 stored at the start.
        EXPECT_EQ(linhas(nro), 1) << "no line is created";
        EXPECT_EQ(codigosDaLista(), textos({u"7.101"})) << "the blank row of the refused line goes";
        EXPECT_FALSE(combo()->isEnabled());
        EXPECT_EQ(focado(), lista());
        EXPECT_TRUE(botao("Inserir")->isEnabled());
        EXPECT_TRUE(botao("Remover")->isEnabled()) << "the list has a line";
        EXPECT_TRUE(botao("Consistir")->isEnabled());
        EXPECT_EQ(alteracoes(), 0);
    }
}

// The same code can fail for different reasons. In 06/2009 under regime 01, 5667 is not on offer
// and is simply invalid; in 03/2005 under regime 04 it is offered, so the month rule refuses it
// and names 07/2009. The form in the message varies as well: 1505 is reported as 1.505, but 1934
// and 5360 stay as typed. 1.99 is accepted in 12/2000 and refused in 06/2001, where 1991 becomes
// 1.99.1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedCode,
    ::testing::Values(
        Digitado{u"01/2009", u"01", u"5101", nullptr, u"5.101"},
        Digitado{u"01/2009", u"01", u"5.101", nullptr, u"5.101"},
        Digitado{
            u"03/2003", u"01", u"1602",
            u"O CFOP 1.602 está desabilitado no programa da QOR. Deve ser utilizado o subitem 007.30 (Outros "
            u"Créditos) na ficha ''Apuração do ICMS'',  conforme instruções contidas no Manual da QOR."},
        Digitado{
            u"03/2003", u"01", u"5605",
            u"O CFOP 5.605 está desabilitado no programa da QOR. Deve ser utilizado o subitem 007.29 (Outros "
            u"Créditos) na ficha ''Apuração do ICMS'',  conforme instruções contidas no Manual da QOR."},
        Digitado{
            u"03/2005", u"01", u"5602",
            u"O CFOP 5.602 está desabilitado no programa da QOR. Deve ser utilizado o subitem 002.18 (Outros "
            u"Débitos) na ficha ''Apuração do ICMS'', conforme instruções contidas no Manual da QOR."},
        Digitado{u"03/2005", u"01", u"5927",
                 u"O CFOP 5.927 está desabilitado no programa da QOR. Deve ser utilizado o código 3,  "
                 u"subitem  3.1 "
                 u"da TORLU-B, conforme comunicado OSK nº 47 de 10/07/2003 e instruções contidas no Manual "
                 u"da QOR."},
        Digitado{u"03/2005", u"01", u"5109", u"O CFOP 5.109 está indisponível (vide Manual QOR)."},
        Digitado{
            u"03/2005", u"01", u"1605",
            u"O CFOP 1.605 está desabilitado no programa da QOR. Deve ser utilizado o subitem 002.19 (Outros "
            u"Débitos) na ficha ''Apuração do ICMS'', conforme instruções contidas no Manual da QOR."},
        Digitado{u"03/2005", u"01", u"5110", u"O CFOP 5.110 está indisponível (vide Manual QOR)."},
        Digitado{u"03/2006", u"01", u"5606", u"O CFOP 5.606 está desabilitado no programa da QOR."},
        Digitado{u"03/2005", u"01", u"5.606", u"O CFOP inválido"},
        Digitado{u"12/2007", u"01", u"5360",
                 u"O CFOP 5360 só pode ser utilizado para referência maior ou igual a 01/2008"},
        Digitado{u"01/2008", u"01", u"5360", nullptr, u"5.360"},
        Digitado{u"04/2008", u"01", u"6360",
                 u"O CFOP 6.360 só pode ser utilizado para referência maior ou igual a 05/2008"},
        Digitado{u"05/2008", u"01", u"6360", nullptr, u"6.360"},
        Digitado{u"03/2006", u"01", u"1505",
                 u"O CFOP 1.505 só pode ser utilizado para referência maior ou igual a 07/2006"},
        Digitado{u"07/2006", u"01", u"1505", nullptr, u"1.505"},
        Digitado{u"03/2005", u"01", u"1934",
                 u"O CFOP 1934 só pode ser utilizado para referência maior ou igual a 07/2010"},
        Digitado{u"03/2005", u"01", u"1.128",
                 u"O CFOP 1.128 só pode ser utilizado para referência maior ou igual a 01/2011"},
        Digitado{u"06/2009", u"01", u"5667", u"CFOP inválido."},
        Digitado{u"03/2005", u"01", u"5100", u"CFOP inválido."},
        Digitado{u"03/2005", u"01", u"9999", u"CFOP inválido."},
        Digitado{u"03/2005", u"01", u"51x1", u"CFOP inválido."},
        Digitado{u"03/2005", u"01", u"1.10", u"CFOP inválido."},
        Digitado{u"12/2000", u"01", u"111", nullptr, u"1.11"},
        Digitado{u"12/2000", u"01", u"199", nullptr, u"1.99"},
        Digitado{u"12/2000", u"01", u"1.10", u"CFOP inválido."},
        Digitado{u"06/2001", u"01", u"1.99", u"CFOP inválido."},
        Digitado{u"06/2001", u"01", u"1991", nullptr, u"1.99.1"},
        Digitado{u"06/2001", u"01", u"1.85", u"CFOP inválido."},
        Digitado{u"06/2001", u"04", u"1.11", u"CFOP inválido."},
        Digitado{u"06/2001", u"04", u"171", nullptr, u"1.71"},
        Digitado{u"06/2004", u"04", u"1651", nullptr, u"1.651"},
        Digitado{u"06/2004", u"04", u"1101", u"CFOP inválido."},
        Digitado{u"03/2005", u"04", u"5667",
                 u"O CFOP 5.667 só pode ser utilizado para referência maior ou igual a 07/2009"},
        Digitado{u"07/2009", u"04", u"5667", nullptr, u"5.667"}));

using TypedCodes = TypedCode;

// The typed 5101 lacks the dot of the stored 5.101, so the duplicate is found only if the code is
// put into its form before the comparison. It has its own message, not the general one for invalid
// codes.
TEST_F(TypedCodes, ACodeTheDeclarationHasAlreadyIsToldAsADuplicate)
{
    const auto nro = declaracao(QStringLiteral("03/2009"));
    linha(nro, QStringLiteral("5.101"));
    abre(nro, QStringLiteral("03/2009"));
    digitaCodigo(QStringLiteral("5101"));
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("CFOP já existe! Não pode haver duplicidade de CFOPs.")});
    EXPECT_EQ(linhas(nro), 1);
}

// Covers the ways out of the combo box other than Tab with a code. Esc discards even a complete,
// valid code, and leaving the box empty does the same; neither shows a message or stores a row.
// Return accepts the code just as Tab does.
TEST_F(TypedCodes, EnterEndsTheEntryAndEscOrAnEmptyCodeGivesTheNewLineUp)
{
    const auto nro = declaracao(QStringLiteral("03/2005"));
    linha(nro, QStringLiteral("7.101"));
    abre(nro, QStringLiteral("03/2005"));

    digitaCodigo(QStringLiteral("5101"), Qt::Key_Escape);
    EXPECT_EQ(codigosDaLista(), QStringList{QStringLiteral("7.101")});
    EXPECT_EQ(focado(), lista());
    digitaCodigo(QString());
    EXPECT_EQ(codigosDaLista(), QStringList{QStringLiteral("7.101")});
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(linhas(nro), 1);

    digitaCodigo(QStringLiteral("5101"), Qt::Key_Return);
    EXPECT_EQ(codigosDaLista(), textos({u"5.101", u"7.101"}));
    EXPECT_EQ(focado(), caixa(1));
}

// Each new line raises Alterou first. 2.101 then adds Entradas=1 and 6.101 adds Saídas=1, while
// 5.101 adds nothing, so three codes give five events.
TEST_F(TypedCodes, NewLinesTellTheHostOfTheirDetailPages)
{
    const auto nro = declaracao(QStringLiteral("03/2005"));
    abre(nro, QStringLiteral("03/2005"));
    eventos.clear();
    digitaCodigo(QStringLiteral("5101"));
    digitaCodigo(QStringLiteral("2101"));
    digitaCodigo(QStringLiteral("6101"));
    EXPECT_EQ(eventos, textos({u"Alterou", u"Alterou", u"Entradas=1", u"Alterou", u"Saídas=1"}));
    EXPECT_EQ(codigosDaLista(), textos({u"2.101", u"5.101", u"6.101"})) << "sorted by code";
}

// A code picked with the arrow keys is checked at once, before the combo box is left. The test
// makes the same choice in two declarations, one before 07/2006 and one in it.
TEST_F(TypedCodes, ACodeChosenFromTheListIsRefusedBeforeItsMonth)
{
    const auto antes = declaracao(QStringLiteral("03/2006"));
    abre(antes, QStringLiteral("03/2006"));
    clica(botao("Inserir"));
    const int posicao = combo()->findText(QStringLiteral("5.504"));
    // The code needs an entry before it, because the selection is first put there and then moved
    // down by one.
    ASSERT_GT(posicao, 0);
    combo()->setCurrentIndex(posicao - 1);
    // A key press counts as the user's choice and makes the combo box emit activated, which
    // setCurrentIndex does not.
    QTest::keyClick(combo(), Qt::Key_Down);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral(
                  "O CFOP 5.504 só pode ser utilizado para referência maior ou igual a 07/2006")});
    EXPECT_FALSE(combo()->isEnabled());
    EXPECT_EQ(linhas(antes), 0);

    // Clears the refusal recorded above, so that the check for no messages at the end covers the
    // second declaration only.
    dialogs.clear();
    const auto depois = declaracao(QStringLiteral("07/2006"));
    abre(depois, QStringLiteral("07/2006"));
    clica(botao("Inserir"));
    combo()->setCurrentIndex(combo()->findText(QStringLiteral("5.504")) - 1);
    QTest::keyClick(combo(), Qt::Key_Down);
    EXPECT_EQ(combo()->currentText(), QStringLiteral("5.504"));
    // The description follows the choice already, before Tab stores the line.
    EXPECT_TRUE(descricao().endsWith(QStringLiteral("Remessa para formação de lote de exportação")));
    QTest::keyClick(combo(), Qt::Key_Tab);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(linhas(depois), 1);
}

// One case: whether a newly typed code has box 6 open in that month. The declarations use the
// default regime 01.
struct RetidoDigitado {
    const char16_t* mes;
    const char16_t* digitado;
    bool disponivel;
};

class RetainedBoxesOfANewLine : public PaginaCFOP, public ::testing::WithParamInterface<RetidoDigitado> {};

TEST_P(RetainedBoxesOfANewLine, FollowTheCodeAndMonth)
{
    const RetidoDigitado& caso = GetParam();
    abre(declaracao(s(caso.mes)), s(caso.mes));
    digitaCodigo(s(caso.digitado));
    // A refused code would leave no new line, and the box states below would then say nothing
    // about it.
    ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(caixaHabilitada(6), caso.disponivel);
    EXPECT_TRUE(caixaHabilitada(5));
    EXPECT_TRUE(caixaHabilitada(8));
    // With boxes 6 and 7 locked, Tab has to lead from box 5 straight to box 8.
    if (!caso.disponivel) {
        janela.focus(caixa(5));
        QTest::keyClick(caixa(5), Qt::Key_Tab);
        EXPECT_EQ(focado(), caixa(8)) << "the locked boxes are passed over";
    }
}

// The month decides as much as the code: 1.11 has the box open in 06/2001 and locked in 06/2002.
// Within 06/2003, 5.401 has it open and 5.101 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, RetainedBoxesOfANewLine,
    ::testing::Values(RetidoDigitado{u"06/2003", u"5401", true}, RetidoDigitado{u"06/2003", u"5101", false},
                      RetidoDigitado{u"06/2003", u"1949", true}, RetidoDigitado{u"06/2004", u"1651", true},
                      RetidoDigitado{u"03/2005", u"6651", true}, RetidoDigitado{u"10/2007", u"5101", false},
                      RetidoDigitado{u"05/2008", u"5360", true}, RetidoDigitado{u"06/2002", u"171", true},
                      RetidoDigitado{u"06/2002", u"111", false}, RetidoDigitado{u"06/2002", u"1991", true},
                      RetidoDigitado{u"06/2001", u"111", true}));

TEST_F(TypedCodes, TheOldestDescriptionsOfASubdividedCodeAreThoseOfItsGroup)
{
    const auto antes = declaracao(QStringLiteral("12/2000"));
    linha(antes, QStringLiteral("1.99.1"));
    abre(antes, QStringLiteral("12/2000"));
    EXPECT_TRUE(descricao().startsWith(QStringLiteral("1.99.1 - Grupo 1:")));
    EXPECT_TRUE(descricao().endsWith(QStringLiteral("\n\nOutras entradas")));

    const auto depois = declaracao(QStringLiteral("06/2001"));
    linha(depois, QStringLiteral("1.99.1"));
    abre(depois, QStringLiteral("06/2001"));
    EXPECT_TRUE(descricao().endsWith(QStringLiteral("\n\nOutras entradas com subdivisão")));
}

// Rows are sorted by code, so 1.651 is row 0 and current after opening, and 5.401 is row 1. In
// 06/2003 boxes 6 and 7 are locked for 1.651 and open for 5.401, while box 4 stays open for 1.651.
TEST_F(TypedCodes, TheBoxesOfALoadedLineFollowItsCodeAndTheHeadingsItsSide)
{
    const auto nro = declaracao(QStringLiteral("06/2003"));
    linha(nro, QStringLiteral("1.651"));
    linha(nro, QStringLiteral("5.401"));
    abre(nro, QStringLiteral("06/2003"));
    EXPECT_FALSE(caixaHabilitada(6));
    EXPECT_FALSE(caixaHabilitada(7));
    EXPECT_TRUE(caixaHabilitada(4));
    // Moving to a code that starts with 5 has to unlock the boxes again and put the debit wording
    // in the heading.
    clicaLinha(1);
    EXPECT_TRUE(caixaHabilitada(6));
    EXPECT_TRUE(caixaHabilitada(7));
    EXPECT_EQ(pagina->findChild<QLabel*>(QStringLiteral("lblOpDebImp"))->text(),
              QStringLiteral("OPERAÇÕES COM DÉBITO DO IMPOSTO"));
    // Going back to 1.651 proves that the headings change in both directions: the wording now
    // speaks of credit.
    clicaLinha(0);
    EXPECT_EQ(pagina->findChild<QLabel*>(QStringLiteral("lblOpSemDebImp"))->text(),
              QStringLiteral("OPERAÇÕES SEM CRÉDITO DO IMPOSTO"));
}

} // namespace Orvanta::test
