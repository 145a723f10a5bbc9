/*
 * Runs the monthly entries and exits screens against a test database, acting through their lists
 * and boxes and then reading the tables, messages and signals. The typed fixture repeats the
 * shared behaviour on both screens: creating, changing and deleting a month, typing amounts and
 * showing the screen. Both screens work on the same month, made of one regime row, one entries row
 * and one exits row, plus interstate details, so a change made on one screen is checked in the
 * tables of both. The plain tests that follow cover what differs: the warnings, the "ME" rule and
 * the interstate tab.
 */
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "platform/ContextKeys.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "second/editors/Jembrot/qvCtlSaidas.h"
#include "second/editors/Pelrond/qvCtlEntradas.h"
#include "second/editors/testing/QvTelaTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

namespace QvTela::test {

namespace {

// The colours of a month's amounts: blue without a warning, red with one.
const QColor Azul = QColor(0x00, 0x00, 0x80);
const QColor Vermelho = QColor(0xFF, 0x00, 0x00);

// The user picks a position in the month's regime list.
template <typename Tela> void escolhe(Tela& tela, int mes, int posicao)
{
    QComboBox* lista = tela.lista(mes);
    lista->setFocus(Qt::TabFocusReason);
    lista->setCurrentIndex(posicao);
    emit lista->activated(posicao);
}

// The user types an amount into a box, replacing what it held.
template <typename Tela> void digita(Tela& tela, int mes, int coluna, const QString& texto)
{
    auto* face = tela.caixa(mes, coluna)->template findChild<QLineEdit*>(QStringLiteral("Lbl"));
    face->setFocus(Qt::TabFocusReason);
    face->selectAll();
    QTest::keyClicks(face, texto);
}

template <typename Tela> class MonthlyScreen : public QvTelaTest {
protected:
    MonthlyScreen() { declaracao = addDeclaration(); }

    // Tests that need stored months insert them before calling this, because setting the
    // declaration is what loads them into the boxes.
    void abre()
    {
        tela.setDeclaração(declaracao);
        platform::test::activate(&tela);
    }
    qint64 linhas(const QString& tabela)
    {
        return count(tabela, QStringLiteral("\"Declaração\" = %1").arg(declaracao));
    }
    // Returns the stored amount as formatted text, such as "100,00", so that it can be compared in
    // the form the boxes show.
    QString montante(const QString& tabela, const QString& coluna, int mes)
    {
        return platform::formatMoney(
            scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"Declaração\" = ? AND \"Ref\" = ?")
                       .arg(coluna, tabela),
                   {declaracao, mes})
                .toCurrency());
    }
    // A month stored as the screens store it, with these entries and exits.
    void mes(int ref, int regime, const QList<platform::Value>& entradas = {0, 0, 0},
             const QList<platform::Value>& saidas = {0, 0, 0, 0, 0, 0})
    {
        exec(QStringLiteral("INSERT INTO \"tblReferência\" VALUES (?, ?, ?)"), {declaracao, ref, regime});
        // The declaration and month are put in front of the given amounts, so the list must hold
        // three values in the order of the columns named here; the exits below need six in the
        // same way.
        exec(QStringLiteral("INSERT INTO \"tblEntradas\" (\"Declaração\", \"Ref\", \"EntradaInterna\", "
                            "\"EntradaInter\", \"ImpAquisição\") VALUES (?, ?, ?, ?, ?)"),
             QList<platform::Value>{declaracao, ref} + entradas);
        exec(QStringLiteral("INSERT INTO \"tblSaídas\" (\"Declaração\", \"Ref\", \"SaídaInterna\", "
                            "\"SaídaInter\", \"ImpDevido\", \"SaídaInternaNtrib\", \"SaídaInterNtrib\", "
                            "\"TribIss\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             QList<platform::Value>{declaracao, ref} + saidas);
    }
    // Type 0 belongs to the entries screen and type 1 to the exits screen, the values of their
    // TipoInterestadual.
    void detalhe(int ref, int tipo, const QString& uf)
    {
        exec(QStringLiteral("INSERT INTO \"tblDetalhesInterUFs\" (\"Declaração\", \"Ref\", \"Tipo\", \"UF\") "
                            "VALUES (?, ?, ?, ?)"),
             {declaracao, ref, tipo, uf});
    }

    Tela tela;
    std::int32_t declaracao = 0;
};

using Telas = ::testing::Types<Pelrond::qvCtlEntradas, Jembrot::qvCtlSaidas>;
// Runs each typed test once for each screen. Inside them TypeParam::Colunas is 3 for entries and 6
// for exits, and the fixture's members need this-> because the base class depends on the type.
TYPED_TEST_SUITE(MonthlyScreen, Telas);

} // namespace

// Choosing a regime on either screen must create the rows of both, so a month made on the entries
// screen is ready for the exits screen. Three rows are written but Alterou is raised once, and the
// month becomes the current reference in the settings.
TYPED_TEST(MonthlyScreen, ARegimeForAnEmptyMonthMakesItsThreeRowsAtZeroWithoutAsking)
{
    this->abre();
    QSignalSpy alterou(&this->tela, &TypeParam::Alterou);
    escolhe(this->tela, 3, 1);
    EXPECT_TRUE(this->dialogs.messages().isEmpty());
    EXPECT_EQ(this->scalar(QStringLiteral("SELECT \"RegTrib\" FROM \"tblReferência\" WHERE \"Ref\" = 3")).toLong(), 1);
    EXPECT_EQ(this->linhas(QStringLiteral("tblEntradas")), 1);
    EXPECT_EQ(this->linhas(QStringLiteral("tblSaídas")), 1);
    EXPECT_EQ(this->montante(QStringLiteral("tblEntradas"), QStringLiteral("EntradaInter"), 3), u"0,00");
    EXPECT_EQ(this->montante(QStringLiteral("tblSaídas"), QStringLiteral("TribIss"), 3), u"0,00");
    EXPECT_EQ(alterou.count(), 1);
    // The last column is checked since it is enabled for any regime; on the exits screen the first
    // three would be disabled in an "ME" month. Month 4 has no regime, so its box stays disabled.
    EXPECT_TRUE(this->tela.caixa(3, TypeParam::Colunas - 1)->isEnabled());
    EXPECT_FALSE(this->tela.caixa(4, TypeParam::Colunas - 1)->isEnabled());
    EXPECT_EQ(platform::Settings::read(platform::context::QvReferenciaAtual), u"3");

    // "Excluir" on a month without a regime, or the regime it has, does nothing.
    escolhe(this->tela, 5, 3);
    escolhe(this->tela, 3, 1);
    // Index -1 means the month has no regime: the refused "Excluir" must not stay selected in the
    // list.
    EXPECT_EQ(this->tela.lista(5)->currentIndex(), -1);
    EXPECT_EQ(this->linhas(QStringLiteral("tblReferência")), 1);
    EXPECT_EQ(alterou.count(), 1);
}

// The month holds an amount and two details, so a change of regime would lose data and has to be
// confirmed. The details have one type each, and the question counts both on either screen, since
// the whole month is deleted.
TYPED_TEST(MonthlyScreen, EppaToMeOnAMonthWithDataAsksAndOnlyOkDeletesIt)
{
    this->mes(2, 1, {0, platform::Currency::fromUnits(100), 0});
    this->detalhe(2, 0, QStringLiteral("11"));
    this->detalhe(2, 1, QStringLiteral("35"));
    this->abre();
    ASSERT_EQ(this->tela.lista(2)->currentIndex(), 1);
    const QString pergunta = QStringLiteral(
        "A alteração do regime EPPA para ME implicará na exclusão \r\nautomática de todas as informações "
        "associadas a mesma: \r\n\r\n001: Registros de Entradas\r\n001: Registros de Saídas\r\n002: Registros "
        "de Detalhes Interestaduais\r\n\r\n\r\nDeseja realmente alterar para esta referência?");

    // No answer is prepared for this first question, and the change must not go ahead: the list
    // returns to EPPA and the data stay. The default button is the second, Cancel.
    escolhe(this->tela, 2, 0);
    ASSERT_EQ(this->dialogs.messages().size(), 1);
    const platform::MessageRequest& pedido = this->dialogs.messages().first();
    EXPECT_EQ(pedido.text, pergunta);
    EXPECT_EQ(pedido.title, u"Atenção!");
    EXPECT_EQ(pedido.buttons, platform::Buttons::OkCancel);
    EXPECT_EQ(pedido.icon, platform::Icon::Critical);
    EXPECT_EQ(pedido.defaultButton, 2);
    EXPECT_EQ(this->tela.lista(2)->currentIndex(), 1);
    EXPECT_EQ(this->linhas(QStringLiteral("tblDetalhesInterUFs")), 2);
    EXPECT_EQ(this->montante(QStringLiteral("tblEntradas"), QStringLiteral("EntradaInter"), 2), u"100,00");

    // Now the answer is Ok: the month is made again as "ME" with its rows at zero, its details are
    // gone and the box shows the new amount.
    this->dialogs.answerNext(platform::Answer::Ok);
    escolhe(this->tela, 2, 0);
    EXPECT_EQ(this->dialogs.texts().last(), pergunta);
    EXPECT_EQ(this->scalar(QStringLiteral("SELECT \"RegTrib\" FROM \"tblReferência\" WHERE \"Ref\" = 2")).toLong(), 0);
    EXPECT_EQ(this->montante(QStringLiteral("tblEntradas"), QStringLiteral("EntradaInter"), 2), u"0,00");
    EXPECT_EQ(this->linhas(QStringLiteral("tblDetalhesInterUFs")), 0);
    EXPECT_EQ(this->tela.caixa(2, 1)->Text(), u"0,00");
}

// Deleting leaves no rows for the month, unlike a change of regime, which puts new rows at zero in
// place of the old ones. The list then shows no regime and the boxes are disabled.
TYPED_TEST(MonthlyScreen, ExcluirAsksWithItsOwnTextAndDeletesTheMonth)
{
    this->mes(6, 2, {platform::Currency::fromUnits(5), 0, 0});
    this->abre();
    this->dialogs.answerNext(platform::Answer::Ok);
    escolhe(this->tela, 6, 3);
    ASSERT_EQ(this->dialogs.messages().size(), 1);
    EXPECT_TRUE(this->dialogs.texts().first().startsWith(
        QStringLiteral("A Exclusão desta referência implicará \r\nna exclusão automática de todas as \r\n"
                       "informações associadas a mesma: \r\n\r\n001: Registros de Entradas\r\n")));
    EXPECT_TRUE(this->dialogs.texts().first().endsWith(QStringLiteral("\r\n\r\nDeseja realmente excluir esta referência?")));
    EXPECT_EQ(this->linhas(QStringLiteral("tblReferência")), 0);
    EXPECT_EQ(this->linhas(QStringLiteral("tblSaídas")), 0);
    EXPECT_EQ(this->tela.lista(6)->currentIndex(), -1);
    EXPECT_FALSE(this->tela.caixa(6, TypeParam::Colunas - 1)->isEnabled());
}

// Changing a regime deletes the month and then stores it anew, so a failure between the two could
// lose everything. The regime, the amounts and the details must all come back, in the tables and
// on the screen.
TYPED_TEST(MonthlyScreen, AFailedRegimeChangeLeavesTheMonthAsItWas)
{
    // Both interstate amounts are 100,00, so the check on the box in column 1 reads the same on
    // either screen.
    this->mes(4, 1, {0, platform::Currency::fromUnits(100), 0}, {0, platform::Currency::fromUnits(100), 0, 0, 0, 0});
    this->detalhe(4, 0, QStringLiteral("11"));
    // The new month's exits row cannot be stored: the month was already deleted by then.
    this->exec(QStringLiteral("CREATE TEMP TRIGGER recusa BEFORE INSERT ON main.\"tblSaídas\" "
                              "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    this->abre();
    this->dialogs.answerNext(platform::Answer::Ok);
    escolhe(this->tela, 4, 2);
    ASSERT_EQ(this->dialogs.messages().size(), 2); // the question, then the failure
    EXPECT_EQ(this->dialogs.messages().last().title, u"Atenção!");
    EXPECT_EQ(this->scalar(QStringLiteral("SELECT \"RegTrib\" FROM \"tblReferência\" WHERE \"Ref\" = 4")).toLong(), 1);
    EXPECT_EQ(this->montante(QStringLiteral("tblEntradas"), QStringLiteral("EntradaInter"), 4), u"100,00");
    EXPECT_EQ(this->linhas(QStringLiteral("tblDetalhesInterUFs")), 1);
    EXPECT_EQ(this->tela.lista(4)->currentIndex(), 1);
    EXPECT_EQ(this->tela.caixa(4, 1)->Text(), u"100,00");
}

TYPED_TEST(MonthlyScreen, TypingWritesEachChangeButRetypingTheValueOnEntryWritesNothing)
{
    this->mes(1, 1);
    this->abre();
    QSignalSpy alterou(&this->tela, &TypeParam::Alterou);
    const QString tabela = TypeParam::Colunas == 3 ? QStringLiteral("tblEntradas") : QStringLiteral("tblSaídas");
    const QString coluna = TypeParam::Colunas == 3 ? QStringLiteral("EntradaInterna") : QStringLiteral("SaídaInterna");
    digita(this->tela, 1, 0, QStringLiteral("12"));
    EXPECT_EQ(this->montante(tabela, coluna, 1), u"12,00");
    // One change for "1" and one for "12", each written as it is typed.
    EXPECT_EQ(alterou.count(), 2);
    this->tela.caixa(1, 3 % TypeParam::Colunas)->setFocus(Qt::TabFocusReason);
    digita(this->tela, 1, 0, QStringLiteral("12"));
    EXPECT_EQ(alterou.count(), 4); // "1", then "12" again
    // From here the count covers just entering the box, setting the text it already has and
    // leaving again, none of which may write or signal.
    alterou.clear();
    this->tela.caixa(1, 2)->setFocus(Qt::TabFocusReason);
    auto* face = this->tela.caixa(1, 0)->template findChild<QLineEdit*>(QStringLiteral("Lbl"));
    face->setFocus(Qt::TabFocusReason);
    face->setText(face->text()); // the same value typed over
    this->tela.caixa(1, 2)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(alterou.count(), 0);
}

// The spy is set up before the screen loads, so a write during loading would be counted too. Month
// 2 is "ME" but its taxed exits are already zero, so there is nothing to correct.
TYPED_TEST(MonthlyScreen, ShowingTheScreenStoresNothingAndRaisesNothing)
{
    this->mes(1, 1, {platform::Currency::fromUnits(3), platform::Currency::fromUnits(4), 0},
              {platform::Currency::fromUnits(5), 0, platform::Currency::fromUnits(1), 0, 0, 0});
    this->mes(2, 0);
    QSignalSpy alterou(&this->tela, &TypeParam::Alterou);
    this->abre();
    this->tela.hide();
    this->tela.show();
    EXPECT_EQ(alterou.count(), 0);
    EXPECT_EQ(this->tela.caixa(1, 0)->Text(), TypeParam::Colunas == 3 ? u"3,00" : u"5,00");
}

// The warnings of the entries: the tax on interstate acquisitions against 25 % of the interstate entries.
TEST(MonthlyEntriesWarning, FollowsTheTaxAgainstAQuarterOfTheInterstateEntries)
{
    const QString primeiro = QStringLiteral(
        "O Valor do Imposto pelas Aquisições Interestaduais pode estar inconsistente com o montante das Entradas "
        "Interestaduais!\r\n\r\nCaso sejam estes os valores que deseja informar, desconsidere esta observação.");
    const QString segundo = QStringLiteral(
        "Foi informado zero como Valor do Imposto pelas Aquisições Interestaduais.\r\n\r\nCaso sejam estes os "
        "valores que deseja informar, desconsidere esta observação.");
    const struct {
        const char16_t* interestaduais;
        const char16_t* imposto;
        QString texto;
    } casos[] = {
        {u"1.000,00", u"250,00", QString()},
        {u"1.000,00", u"250,01", primeiro},
        {u"1,00", u"0,00", segundo},
        {u"0,00", u"0,00", QString()},
        {u"0,00", u"0,01", primeiro},
    };
    for (const auto& caso : casos) {
        // Column 0, the internal entries, stays at zero because the rule does not read it.
        const std::array<platform::Currency, 3> valores{
            platform::Currency(), *platform::parseMoney(QString::fromUtf16(caso.interestaduais)),
            *platform::parseMoney(QString::fromUtf16(caso.imposto))};
        EXPECT_EQ(Pelrond::Meses::observacao(valores), caso.texto)
            << QString::fromUtf16(caso.interestaduais).toStdString() << " / "
            << QString::fromUtf16(caso.imposto).toStdString();
    }
}

// Unlike the typed fixture, this one holds no screen: each test makes the one it needs, and can
// store rows or attach a spy before the screen loads.
class MonthlyWarnings : public QvTelaTest {
protected:
    MonthlyWarnings() { declaracao = addDeclaration(); }
    std::int32_t declaracao = 0;
};

TEST_F(MonthlyWarnings, TheEntriesWarningTurnsTheMonthRedAsTheUserTypes)
{
    Pelrond::qvCtlEntradas tela;
    tela.setDeclaração(declaracao);
    platform::test::activate(&tela);
    // A regime comes first, as the boxes of a month without one are disabled.
    escolhe(tela, 7, 1);
    digita(tela, 7, 1, QStringLiteral("1000"));
    digita(tela, 7, 2, QStringLiteral("250"));
    EXPECT_TRUE(tela.mensagem()->text().isEmpty());
    EXPECT_EQ(tela.caixa(7, 0)->ForeColor(), Azul);
    // The limit is 250,00, so the last cent brings the warning while the focus is still in the
    // box. The whole month turns red, including the internal entries in column 0 that the rule
    // ignores.
    digita(tela, 7, 2, QStringLiteral("250,01"));
    EXPECT_TRUE(tela.mensagem()->text().startsWith(QStringLiteral("O Valor do Imposto pelas Aquisições")));
    EXPECT_EQ(tela.caixa(7, 0)->ForeColor(), Vermelho);
    EXPECT_EQ(tela.caixa(7, 2)->ForeColor(), Vermelho);
}

// The taxed exits add up to 500 + 300 = 800, so the limit is 200. Either amount alone would give a
// lower limit, 125 or 75, and the accepted 200 shows that both are counted.
TEST_F(MonthlyWarnings, TheExitsWarningWeighsTheTaxDueAgainstBothTaxedExits)
{
    Jembrot::qvCtlSaidas tela;
    tela.setDeclaração(declaracao);
    platform::test::activate(&tela);
    escolhe(tela, 8, 2);
    digita(tela, 8, 0, QStringLiteral("500"));
    digita(tela, 8, 1, QStringLiteral("300"));
    digita(tela, 8, 2, QStringLiteral("200,01"));
    EXPECT_EQ(tela.mensagem()->text(),
              QStringLiteral("O Valor do Imposto Devido informado pode estar inconsistente com o montante das "
                             "Saídas Tributadas (Internas e Interestaduais)!\r\n\r\nCaso sejam estes os valores "
                             "que deseja informar, desconsidere esta observação."));
    EXPECT_EQ(tela.caixa(8, 5)->ForeColor(), Vermelho);
    digita(tela, 8, 2, QStringLiteral("200"));
    EXPECT_TRUE(tela.mensagem()->text().isEmpty());
    digita(tela, 8, 2, QStringLiteral("0"));
    EXPECT_EQ(tela.mensagem()->text(), QStringLiteral("Havendo Saídas Tributadas (Internas e/ou Interestaduais), "
                                                      "deve haver Valor do Imposto Devido diferente de zero."));
}

// January is an "ME" month with 100,00 in the three taxed columns and in the untaxed internal
// exits; February has the untaxed amount alone. Loading must clear the first three columns of
// January, keep the fourth and signal once.
TEST_F(MonthlyWarnings, AnMeMonthHasNoTaxedExitsAndALoadZeroesStoredOnes)
{
    const auto cem = platform::Currency::fromUnits(100);
    exec(QStringLiteral("INSERT INTO \"tblReferência\" VALUES (?, 1, 0), (?, 2, 0)"), {declaracao, declaracao});
    exec(QStringLiteral("INSERT INTO \"tblSaídas\" (\"Declaração\", \"Ref\", \"SaídaInterna\", \"SaídaInter\", "
                        "\"ImpDevido\", \"SaídaInternaNtrib\", \"SaídaInterNtrib\", \"TribIss\") "
                        "VALUES (?, 1, ?, ?, ?, ?, 0, 0), (?, 2, 0, 0, 0, ?, 0, 0)"),
         {declaracao, cem, cem, cem, cem, declaracao, cem});
    Jembrot::qvCtlSaidas tela;
    QSignalSpy alterou(&tela, &Jembrot::qvCtlSaidas::Alterou);
    tela.setDeclaração(declaracao);
    platform::test::activate(&tela);
    EXPECT_EQ(alterou.count(), 1); // January's taxed exits were written to zero; February had none
    // One sum checks all three cleared columns together.
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"SaídaInterna\" + \"SaídaInter\" + \"ImpDevido\" FROM \"tblSaídas\" "
                                    "WHERE \"Ref\" = 1"))
                  .toCurrency(),
              platform::Currency());
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"SaídaInternaNtrib\" FROM \"tblSaídas\" WHERE \"Ref\" = 1")).toCurrency(),
              cem);
    for (int coluna = 0; coluna < 6; ++coluna) {
        EXPECT_EQ(tela.caixa(1, coluna)->isEnabled(), coluna >= 3) << coluna;
    }
    EXPECT_EQ(tela.caixa(1, 0)->Text(), u"0,00");
    EXPECT_EQ(tela.caixa(1, 3)->Text(), u"100,00");
    // January is zero in the table by now, so showing the screen again finds nothing to clear and
    // raises no second signal.
    tela.hide();
    tela.show();
    EXPECT_EQ(alterou.count(), 1);
}

// Both screens get their declaration before any row exists, and their answers change as rows are
// added without a reload, so habilitaPasta works from the tables and not from the boxes.
TEST_F(MonthlyWarnings, TheInterstateTabFollowsEachScreensOwnAmountsAndDetails)
{
    Pelrond::qvCtlEntradas entradas;
    Jembrot::qvCtlSaidas saidas;
    entradas.setDeclaração(declaracao);
    saidas.setDeclaração(declaracao);
    EXPECT_FALSE(entradas.habilitaPasta());
    exec(QStringLiteral("INSERT INTO \"tblReferência\" VALUES (?, 1, 0), (?, 2, 1)"), {declaracao, declaracao});
    exec(QStringLiteral("INSERT INTO \"tblEntradas\" (\"Declaração\", \"Ref\", \"EntradaInter\") VALUES (?, 1, 5), (?, 2, 0)"),
         {declaracao, declaracao});
    exec(QStringLiteral("INSERT INTO \"tblSaídas\" (\"Declaração\", \"Ref\", \"SaídaInterNtrib\") VALUES (?, 1, 5), (?, 2, 0)"),
         {declaracao, declaracao});
    EXPECT_FALSE(entradas.habilitaPasta()); // an "ME" month never counts
    EXPECT_FALSE(saidas.habilitaPasta());
    // A detail of type 0 in February is enough for the entries, although that month's interstate
    // amount is zero. The exits ignore it, as their details have type 1.
    exec(QStringLiteral("INSERT INTO \"tblDetalhesInterUFs\" (\"Declaração\", \"Ref\", \"Tipo\", \"UF\") VALUES (?, 2, 0, '11')"),
         {declaracao});
    EXPECT_TRUE(entradas.habilitaPasta());
    EXPECT_FALSE(saidas.habilitaPasta());
    // An untaxed interstate amount also opens the exits tab, with no detail of its own type
    // stored.
    exec(QStringLiteral("UPDATE \"tblSaídas\" SET \"SaídaInterNtrib\" = 1 WHERE \"Ref\" = 2"));
    EXPECT_TRUE(saidas.habilitaPasta());
}

} // namespace QvTela::test
