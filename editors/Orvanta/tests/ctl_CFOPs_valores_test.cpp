/*
 * Checks how amounts typed into the boxes reach the list row, the total of its side and the stored
 * line, and how the page guards and judges them. Typed text is saved at each keystroke, so the
 * tests compare the widgets with what armazenado reads back from the database. Setting the exempt
 * value of a line with invoices to zero asks first, since Yes deletes them. The line check behind
 * Consistir reads the amounts, reports at most one message and stores nothing. Replies to
 * questions have to be queued before the keys are sent.
 */
#include "editors/Orvanta/ListaLinhas.h"
#include "editors/Orvanta/ctl_CFOPs.h"
#include "editors/Orvanta/tests/PaginaCFOP.h"
#include "platform/db/Database.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace Orvanta::test {

namespace {

using platform::Currency;
using platform::Value;

} // namespace

using LineValues = PaginaCFOP;

TEST_F(LineValues, ATypedValueGoesToTheRowTheTotalOfItsSideAndTheStoredLine)
{
    const auto nro = declaracao(QStringLiteral("03/2005"));
    linha(nro, QStringLiteral("1.101"), {{u"ValorContábil", reais(10)}});
    linha(nro, QStringLiteral("5.101"), {{u"ValorContábil", reais(25)}});
    abre(nro, QStringLiteral("03/2005"));
    // Row 1 is 5.101, so the typed value belongs to the exits, and the 10,00 of the entries serves
    // as a control.
    clicaLinha(1);
    eventos.clear();

    digitaValor(1, QStringLiteral("100"));
    EXPECT_EQ(celula(1, 1), QStringLiteral("100,00"));
    EXPECT_EQ(totalSaidas(1), QStringLiteral("100,00"));
    EXPECT_EQ(totalEntradas(1), QStringLiteral("10,00"));
    EXPECT_EQ(armazenado(nro, QStringLiteral("5.101"), QStringLiteral("ValorContábil")), Value(reais(100)));
    // Typing 100 over the old 25,00 takes three keys, and each of them is saved and reported.
    EXPECT_EQ(alteracoes(), 3) << "one stored change per keystroke";

    // The comma is the decimal sign. Once the focus leaves, the box itself takes the full form
    // 1.234,50, which is 123450 cents.
    digitaValor(2, QStringLiteral("1234,5"));
    janela.leave();
    EXPECT_EQ(celula(1, 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(caixa(2)->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(armazenado(nro, QStringLiteral("5.101"), QStringLiteral("BaseCálculo")),
              Value(Currency::fromCents(123450)));

    clicaLinha(0);
    // Box 8 belongs to column 7: boxes 6 and 7 share column 6 as a sum, so from there on box and
    // column numbers are one apart.
    digitaValor(8, QStringLiteral("7"));
    EXPECT_EQ(celula(0, 7), QStringLiteral("7,00"));
    EXPECT_EQ(totalEntradas(7), QStringLiteral("7,00"));
    EXPECT_EQ(armazenado(nro, QStringLiteral("1.101"), QStringLiteral("OutrosImpostos")), Value(reais(7)));
    // The other line must keep its zero, which shows that the save is tied to the code of the row
    // shown.
    EXPECT_EQ(armazenado(nro, QStringLiteral("5.101"), QStringLiteral("OutrosImpostos")), Value(Currency()));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

// A value the file did not take is not shown as the line's: its cell and the totals keep what is stored.
TEST_F(LineValues, AValueThatCouldNotBeStoredIsNotShownInTheRowOrTheTotals)
{
    const auto nro = declaracao(QStringLiteral("03/2005"));
    linha(nro, QStringLiteral("5.101"), {{u"ValorContábil", reais(25)}});
    abre(nro, QStringLiteral("03/2005"));
    clicaLinha(0);
    // The line's row gone behind the page's back: the next save finds no row to write.
    banco->execute(QStringLiteral(R"(DELETE FROM "tblDetalhesCFOPs" WHERE "NroQOR" = ?)"), {nro});
    // The cell and the total are to change after a successful save and not before it, or the 9
    // would stay on screen without being stored anywhere.
    digitaValor(2, QStringLiteral("9"));
    EXPECT_FALSE(dialogs.messages().isEmpty()) << "the failure is told";
    EXPECT_EQ(celula(0, 2), QStringLiteral("0,00"));
    EXPECT_EQ(totalSaidas(2), QStringLiteral("0,00"));
    // The page does not load again after the failure: the row still shows the 25,00 read earlier
    // although its stored line is gone.
    EXPECT_EQ(celula(0, 1), QStringLiteral("25,00"));
}

TEST_F(LineValues, TheTwoRetainedTaxBoxesAreStoredApartAndListedAsTheirSum)
{
    const auto nro = declaracao(QStringLiteral("06/2003"));
    linha(nro, QStringLiteral("5.401"));
    abre(nro, QStringLiteral("06/2003"));
    // Box 6 is saved as ImpRetSubstitutoST and box 7 as ImpRetSubstituido. The list shows 10 + 5 =
    // 15,00, a sum worked out for display, and the old column ImpostoRetidoST stays at zero.
    digitaValor(6, QStringLiteral("10"));
    digitaValor(7, QStringLiteral("5"));
    EXPECT_EQ(celula(0, 6), QStringLiteral("15,00"));
    EXPECT_EQ(totalSaidas(6), QStringLiteral("15,00"));
    EXPECT_EQ(armazenado(nro, QStringLiteral("5.401"), QStringLiteral("ImpRetSubstitutoST")),
              Value(reais(10)));
    EXPECT_EQ(armazenado(nro, QStringLiteral("5.401"), QStringLiteral("ImpRetSubstituido")), Value(reais(5)));
    EXPECT_EQ(armazenado(nro, QStringLiteral("5.401"), QStringLiteral("ImpostoRetidoST")), Value(Currency()));

    // Loading again shows that the two parts can be told apart afterwards, which a stored sum
    // would not allow.
    abre(nro, QStringLiteral("06/2003"));
    EXPECT_EQ(caixa(6)->text(), QStringLiteral("10,00"));
    EXPECT_EQ(caixa(7)->text(), QStringLiteral("5,00"));
}

TEST_F(LineValues, BeforeTheCutOverMonthTheOneRetainedTaxBoxHasItsOwnColumn)
{
    const auto nro = declaracao(QStringLiteral("12/2001"));
    linha(nro, QStringLiteral("5.11"));
    abre(nro, QStringLiteral("12/2001"));
    // The same box number writes to another column here: with a month before the cut-over, box 6
    // goes to ImpostoRetidoST and ImpRetSubstitutoST must stay at zero.
    digitaValor(6, QStringLiteral("10"));
    EXPECT_EQ(celula(0, 6), QStringLiteral("10,00"));
    EXPECT_EQ(armazenado(nro, QStringLiteral("5.11"), QStringLiteral("ImpostoRetidoST")), Value(reais(10)));
    EXPECT_EQ(armazenado(nro, QStringLiteral("5.11"), QStringLiteral("ImpRetSubstitutoST")),
              Value(Currency()));
}

// ---- Zeroing the exempt value of a line with free-zone invoices

class ZeroingExemptValue : public PaginaCFOP {
protected:
    // One exit line whose exempt value of 50 is backed by an interstate record and three invoices.
    // The notices of loading are cleared, so alteracoes and abas start from nothing.
    void SetUp() override
    {
        nro = declaracao(QStringLiteral("03/2005"));
        linha(nro, QStringLiteral("6.101"), {{u"ValorContábil", reais(50)}, {u"IsentasNãoTrib", reais(50)}});
        interestadual(nro, QStringLiteral("6.101"), QStringLiteral("01"));
        for (int i = 0; i < 3; ++i) {
            notaZFM(nro, QStringLiteral("6.101"), QStringLiteral("01"));
        }
        abre(nro, QStringLiteral("03/2005"));
        eventos.clear();
    }
    // Reads the stored value rather than the box, since the two can differ while a question is
    // pending or after a No.
    Value isentas() const
    {
        return armazenado(nro, QStringLiteral("6.101"), QStringLiteral("IsentasNãoTrib"));
    }

    // Builds the expected question around a count written with three digits, such as "003" for
    // three invoices. The wording stays the same whatever the count.
    static QString pergunta(const char* quantidade)
    {
        return QStringLiteral(
                   "Zerar este campo implicará na exclusão automática das informações associadas a "
                   "ele.\r\n\r\n") +
               QString::fromLatin1(quantidade) +
               QStringLiteral(
                   " : Registro de detalhe ZFM/ALC.\r\n\r\nDeseja realmente remover as informações "
                   "associadas a este campo?");
    }

    std::int32_t nro = 0;
};

// One way of bringing the box to zero. digita receives the exempt box with the focus already in it
// and sends just the keys.
struct Zerando {
    const char* nome;
    std::function<void(QLineEdit*)> digita;
};

// GoogleTest finds this overload through the namespace of Zerando and prints the case's name on
// failure; without it the report would show raw bytes.
void PrintTo(const Zerando& caso, std::ostream* os)
{
    *os << caso.nome;
}

// Joins the line with invoices to the ways of typing, so every way starts from the same three
// invoices.
class ZeroingTyped : public ZeroingExemptValue, public ::testing::WithParamInterface<Zerando> {};

TEST_P(ZeroingTyped, AsksNamingTheInvoicesAndYesDeletesThem)
{
    dialogs.answerNext(platform::Answer::Yes);
    janela.focus(caixa(4));
    // Exactly one question must follow, however many keys the case sends.
    GetParam().digita(caixa(4));

    ASSERT_EQ(dialogs.messages().size(), 1);
    const platform::MessageRequest& questao = dialogs.messages()[0];
    EXPECT_EQ(questao.text, pergunta("003"));
    EXPECT_EQ(questao.title, QStringLiteral("Atenção!"));
    EXPECT_EQ(questao.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(questao.icon, platform::Icon::Critical);
    EXPECT_EQ(questao.defaultButton, 2);
    EXPECT_EQ(notasZFM(nro, QStringLiteral("6.101")), 0);
    // After Yes the zero is stored and shown in the cell and the total, and the invoices are gone,
    // so no invoice is left under a line without an exempt value.
    EXPECT_EQ(isentas(), Value(Currency()));
    EXPECT_EQ(celula(0, 4), QStringLiteral("0,00"));
    EXPECT_EQ(totalSaidas(4), QStringLiteral("0,00"));
    // last() must not be called on an empty list, so the test stops here if no notice was sent.
    ASSERT_FALSE(abas().isEmpty());
    EXPECT_EQ(abas().last(), QStringLiteral("FMALC=0")) << "no free-zone exit remains";
}

INSTANTIATE_TEST_SUITE_P(EveryWayOfTyping, ZeroingTyped,
                         ::testing::Values(Zerando{"Delete",
                                                   [](QLineEdit* box) {
                                                       QTest::keyClick(box, Qt::Key_Delete);
                                                   }},
                                           Zerando{"Backspace",
                                                   [](QLineEdit* box) {
                                                       QTest::keyClick(box, Qt::Key_Backspace);
                                                   }},
                                           Zerando{"MainKeyboardZero",
                                                   [](QLineEdit* box) {
                                                       QTest::keyClick(box, Qt::Key_0);
                                                   }},
                                           Zerando{"KeypadZero",
                                                   [](QLineEdit* box) {
                                                       QTest::keyClick(box, Qt::Key_0, Qt::KeypadModifier);
                                                   }},
                                           Zerando{"DigitByDigit", [](QLineEdit* box) {
                                                       // Placing the cursor at the end drops any selection,
                                                       // so the text goes character by character. 50,00 has
                                                       // five characters, hence five Backspaces, and the
                                                       // question may come only when the value reaches
                                                       // zero, not at the 5 left on the way.
                                                       box->setCursorPosition(box->text().size());
                                                       for (int i = 0; i < 5; ++i) {
                                                           QTest::keyClick(box, Qt::Key_Backspace);
                                                       }
                                                   }}));

TEST_F(ZeroingExemptValue, NoKeepsTheValueAndTheInvoices)
{
    // No must undo the key in every place: the invoices and the stored 50 stay, the box shows
    // 50,00 again with the focus in it, and no change is reported.
    dialogs.answerNext(platform::Answer::No);
    janela.focus(caixa(4));
    QTest::keyClick(caixa(4), Qt::Key_Delete);

    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(notasZFM(nro, QStringLiteral("6.101")), 3);
    EXPECT_EQ(isentas(), Value(reais(50)));
    EXPECT_EQ(celula(0, 4), QStringLiteral("50,00"));
    EXPECT_EQ(totalSaidas(4), QStringLiteral("50,00"));
    EXPECT_EQ(focado(), caixa(4));
    EXPECT_EQ(caixa(4)->text(), QStringLiteral("50,00"));
    EXPECT_EQ(alteracoes(), 0);
}

TEST_F(ZeroingExemptValue, OtherChangesAndLinesWithoutInvoicesAskNothing)
{
    // The keys pass through 4 and 40 but never through zero, so nothing is asked. The invoices
    // stay and the last notice still says FMALC=1.
    digitaValor(4, QStringLiteral("40"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(isentas(), Value(reais(40)));
    EXPECT_EQ(notasZFM(nro, QStringLiteral("6.101")), 3);
    EXPECT_EQ(abas().last(), QStringLiteral("FMALC=1"));

    // This line has an exempt value but no invoices, so nothing would be lost and the Delete key
    // stores the zero without a question.
    linha(nro, QStringLiteral("6.651"), {{u"IsentasNãoTrib", reais(20)}});
    abre(nro, QStringLiteral("03/2005"));
    clicaLinha(1);
    // Makes sure the line without invoices is the one shown; on 6.101 the same key would ask.
    ASSERT_EQ(combo()->currentText(), QStringLiteral("6.651"));
    janela.focus(caixa(4));
    QTest::keyClick(caixa(4), Qt::Key_Delete);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(armazenado(nro, QStringLiteral("6.651"), QStringLiteral("IsentasNãoTrib")), Value(Currency()));
}

// ---- The line check

struct Verificacao {
    std::array<int, 9> a;     // a[1] to a[8], the amounts of the eight boxes; a[0] unused
    const char16_t* mensagem; // nullptr: none
};

// Prints the eight amounts in box order, so a failing case can be recognised by its numbers; index
// 0 is skipped because it carries nothing.
void PrintTo(const Verificacao& caso, std::ostream* os)
{
    for (int k = 1; k <= 8; ++k) {
        *os << caso.a[k] << ' ';
    }
}

// Each case is written to the database and loaded, so the check works on a line as stored and not
// on freshly typed text.
class LineCheck : public PaginaCFOP, public ::testing::WithParamInterface<Verificacao> {};

TEST_P(LineCheck, ReportsWhatTheValuesDoNotAddUpTo)
{
    const Verificacao& caso = GetParam();
    // A month of the new layout is needed, as a[6] and a[7] have separate boxes only there.
    const auto nro = declaracao(QStringLiteral("06/2003"));
    const auto r = [&caso](int k) {
        return reais(caso.a[k]);
    };
    linha(nro, QStringLiteral("5.401"),
          {{u"ValorContábil", r(1)},
           {u"BaseCálculo", r(2)},
           {u"Imposto", r(3)},
           {u"IsentasNãoTrib", r(4)},
           {u"Outras", r(5)},
           {u"ImpRetSubstitutoST", r(6)},
           {u"ImpRetSubstituido", r(7)},
           {u"OutrosImpostos", r(8)}});
    abre(nro, QStringLiteral("06/2003"));
    clica(botao("Consistir"));

    // The focus tells the outcome apart as well: a line that passes leads on to Inserir for the
    // next one, a reported line leads back to box 1 for correction.
    if (caso.mensagem == nullptr) {
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(focado(), botao("Inserir"));
    } else {
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].text, QString::fromUtf16(caso.mensagem));
        EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
        EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Exclamation);
        EXPECT_EQ(focado(), caixa(1));
    }
    // Even a line that is reported keeps its amounts: the check neither corrects nor saves, so no
    // change reaches the host.
    EXPECT_EQ(armazenado(nro, QStringLiteral("5.401"), QStringLiteral("ValorContábil")), Value(r(1)))
        << "the check stores nothing";
    EXPECT_EQ(alteracoes(), 0);
}

// The message for a wrong sum on its own. The cases that add a remark about the tax repeat this
// text and append to it after three line breaks.
constexpr auto Soma100 =
    u"O Valor Contábil não é igual a soma dos valores de: Base de Cálculo, Isentas e Não "
    u"Tributadas, Outras, Imposto Retido por Substituição Tributária e Outros Impostos.\r\n\r\n"
    u"A soma é igual a: R$ 100,00";

// The tax limit is inclusive: on a base of 100, 30 is reported and 25 passes. 150 passes as 100 +
// 20 + 10 + 5 + 5 + 10, the tax of 18 being no part of the sum. A book value of 90 against a base
// of 100 gives the sum message, extended by a remark when the tax is 0 or 30. With no base, a tax
// of 18 alone passes, as does 7 in box 7 alone, whereas 100 in box 6 alone is reported. All zeros
// have a message of their own.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineCheck,
    ::testing::Values(
        Verificacao{
            {0, 100, 100, 30, 0, 0, 0, 0, 0},
            u"O Valor do Imposto deve ser menor ou igual a 25% do valor referente à Base de Cálculo!"},
        Verificacao{{0, 100, 100, 25, 0, 0, 0, 0, 0}, nullptr},
        Verificacao{{0, 0, 0, 18, 0, 0, 0, 0, 0}, nullptr}, Verificacao{{0, 0, 0, 0, 0, 0, 0, 7, 0}, nullptr},
        Verificacao{{0, 150, 100, 18, 20, 10, 5, 5, 10}, nullptr},
        Verificacao{
            {0, 100, 60, 0, 40, 0, 0, 0, 0},
            u"Normalmente, o Valor do Imposto é maior que zero quando a Base de Cálculo for maior que zero."},
        Verificacao{
            {0, 90, 100, 0, 0, 0, 0, 0, 0},
            u"O Valor Contábil não é igual a soma dos valores de: Base de Cálculo, Isentas e Não "
            u"Tributadas, Outras, Imposto Retido por Substituição Tributária e Outros Impostos.\r\n\r\n"
            u"A soma é igual a: R$ 100,00\r\n\r\n\r\nAlém disso, o Valor do Imposto normalmente é maior "
            u"que zero quando a Base de Cálculo for maior que zero."},
        Verificacao{
            {0, 90, 100, 30, 0, 0, 0, 0, 0},
            u"O Valor Contábil não é igual a soma dos valores de: Base de Cálculo, Isentas e Não "
            u"Tributadas, Outras, Imposto Retido por Substituição Tributária e Outros Impostos.\r\n\r\n"
            u"A soma é igual a: R$ 100,00\r\n\r\n\r\nAlém disso, o Valor do Imposto deve ser menor ou "
            u"igual a 25% do valor referente à Base de Cálculo!"},
        Verificacao{{0, 0, 0, 0, 0, 0, 0, 0, 0},
                    u"Não foi lançado nenhum valor neste CFOP!\r\n\r\n"
                    u"Lance os valores correspondentes ao CFOP ou exclua-o da lista!"},
        Verificacao{{0, 0, 0, 0, 0, 0, 100, 0, 0}, Soma100}));

} // namespace Orvanta::test
