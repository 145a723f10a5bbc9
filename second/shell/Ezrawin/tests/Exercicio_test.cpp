/*
 * Drives the fiscal-year commands through their real dialogs and checks the messages, the stored
 * rows and the settings. Each modal dialog is handled by an action registered with whenShown
 * before the command starts, because the command does not return until its dialog closes. The
 * tests share a fixture that begins with one current taxpayer and no declaration.
 */
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "second/editors/testing/QvTelaTest.h"
#include "second/shell/Ezrawin/Exercicio.h"
#include "second/shell/Ezrawin/Global.h"
#include "second/shell/Ezrawin/ListaDeclaracoes.h"
#include "second/shell/Ezrawin/frmCriar.h"
#include "second/shell/Ezrawin/frmExcluir.h"
#include "second/shell/Ezrawin/frmSelecionar.h"

#include <QLineEdit>

namespace QvTela::test {

namespace ctx = platform::context;

// Resets Global on both sides of a test, since its flag and held declaration live as long as the
// process and would otherwise reach the next test.
class FiscalYear : public QvTelaTest {
protected:
    FiscalYear()
    {
        Ezrawin::Global::resetForTests();
        addTaxpayer(ie);
        // The commands take the taxpayer from this setting, not from an argument.
        platform::Settings::write(ctx::QvIEAtual, ie);
    }
    ~FiscalYear() override { Ezrawin::Global::resetForTests(); }

    // Types the year in the create dialog and confirms it; gives whether nothing was created.
    bool create(const QString& year)
    {
        // Capturing by reference is sound because the action runs inside Novo() below, while year
        // is still alive.
        whenShown<Ezrawin::frmCriar>([&](Ezrawin::frmCriar& dialog) {
            typeText(&dialog.txtMes(), year);
            clickButton(dialog, "cmdOK");
        });
        return Ezrawin::Exercicio().Novo();
    }

    // The initializer runs before the constructor's body, so the taxpayer can be added there.
    const QString ie = ieEndingIn(u'1');
};

TEST_F(FiscalYear, BadYearsAreRefusedWithTheirTexts)
{
    // One case for each way a year can fail before the database is asked. "01999" converts to 1999
    // but has five characters, and 1998 is the last year below the limit.
    const struct {
        const char16_t* year;
        const char16_t* message;
    } cases[] = {
        {u"", u"Preencha o Ano!"},
        {u"98", u"Exercício Inválido!"},
        {u"01999", u"Exercício Inválido!"},
        {u"abcd", u"Exercício Inválido!"},
        {u"1998", u"Exercício deve ser superior ao ano de 1998!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.year).toStdString());
        // Drops the previous case's message, so that exactly one is expected each time.
        dialogs.clear();
        EXPECT_TRUE(create(QString::fromUtf16(c.year)));
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages().first().text, QString::fromUtf16(c.message));
        EXPECT_EQ(dialogs.messages().first().icon, platform::Icon::Exclamation);
        EXPECT_EQ(dialogs.messages().first().title, QStringLiteral("Atenção!"));
    }
    // Checked after the loop: none of the refused years left a row behind.
    EXPECT_EQ(count(QStringLiteral("tblDeclaração")), 0);
}

TEST_F(FiscalYear, ANewYearIsStoredUnansweredNormalAndCurrent)
{
    // 1999 is the earliest year accepted, one above the 1998 refused in the test before.
    EXPECT_FALSE(create(QStringLiteral("1999")));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    const auto column = [&](const char* name) {
        // The query has no WHERE clause, so it relies on the table holding a single row at this
        // point.
        return scalar(QStringLiteral("SELECT \"%1\" FROM \"tblDeclaração\"").arg(QString::fromUtf8(name)));
    };
    EXPECT_EQ(column("IE").textOrEmpty(), ie);
    EXPECT_EQ(column("Exercício").toLong(), 1999);
    EXPECT_EQ(column("DeAcordo").toLong(), -1);
    EXPECT_EQ(column("Tipo").toLong(), 1);
    EXPECT_FALSE(column("Transmitida").toBool());
    EXPECT_FALSE(column("Consistente").toBool());
    EXPECT_EQ(column("OrigemPreDig").toLong(), 1);
    EXPECT_EQ(column("OrigemSoftware").textOrEmpty(), QStringLiteral("******QV******"));
    EXPECT_EQ(platform::Settings::read(ctx::QvExercicioAtual), QStringLiteral("1999"));
    // The setting must match the number in the stored row, which shows that it was read after the
    // creation.
    EXPECT_EQ(platform::Settings::read(ctx::QvDeclaracaoAtual),
              scalar(QStringLiteral("SELECT \"Declaração\" FROM \"tblDeclaração\"")).textOrEmpty());
    EXPECT_EQ(platform::Settings::read(ctx::QvTipoAtual), QStringLiteral("Normal"));

    // The same year again is refused; for another taxpayer it is accepted.
    EXPECT_TRUE(create(QStringLiteral("1999")));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("A Declaração indicada já existe!")});
    const QString other = ieEndingIn(u'3');
    addTaxpayer(other);
    // Switching the current taxpayer is enough: the duplicate check looks for year and taxpayer
    // together.
    platform::Settings::write(ctx::QvIEAtual, other);
    EXPECT_FALSE(create(QStringLiteral("1999")));
    EXPECT_EQ(count(QStringLiteral("tblDeclaração")), 2);
}

TEST_F(FiscalYear, SelectingStoresTheChosenYearTypeAndNumber)
{
    const std::int32_t numero = addDeclaration(ie, 2001);
    // Type 5 has no name of its own, so the list has to fall back to "Tipo Inconsistente".
    exec(QStringLiteral("UPDATE \"tblDeclaração\" SET \"Tipo\" = 5"));
    whenShown<Ezrawin::frmSelecionar>([&](Ezrawin::frmSelecionar& dialog) {
        ASSERT_EQ(dialog.lista().topLevelItemCount(), 1);
        EXPECT_EQ(dialog.lista().topLevelItem(0)->text(1), QStringLiteral("Tipo Inconsistente"));
        dialog.lista().topLevelItem(0)->setSelected(true);
        clickButton(dialog, "cmdOK");
    });
    EXPECT_FALSE(Ezrawin::Exercicio().Selecionar());
    EXPECT_EQ(platform::Settings::read(ctx::QvExercicioAtual), QStringLiteral("2001"));
    // The setting receives the text shown in the list and not the code 5.
    EXPECT_EQ(platform::Settings::read(ctx::QvTipoAtual), QStringLiteral("Tipo Inconsistente"));
    EXPECT_EQ(platform::Settings::read(ctx::QvDeclaracaoAtual), QString::number(numero));
}

TEST_F(FiscalYear, TheDeletionAsksWithTheCountsAndOkCascades)
{
    const std::int32_t numero = addDeclaration(ie, 2001);
    // With the two inserts below, gives the declaration the dependent rows that the question must
    // count.
    addMonth(numero, 1, true);
    exec(QStringLiteral("INSERT INTO \"tblDetalhesInterUFs\" (\"Declaração\", \"Ref\", \"Tipo\", \"UF\") "
                        "VALUES (?, 1, 0, '11')"),
         {numero});
    exec(QStringLiteral("INSERT INTO \"tblTORLU\" (\"Declaração\", \"CódTORLU\", \"Valor\") VALUES (?, '1.1', 5)"),
         {numero});
    const auto remove = [&](platform::Answer answer) {
        whenShown<Ezrawin::frmExcluir>([&](Ezrawin::frmExcluir& dialog) {
            dialog.lista().topLevelItem(0)->setSelected(true);
            // The answer is queued before the click because the question opens and is answered
            // while the click is being handled.
            dialogs.answerNext(answer);
            clickButton(dialog, "cmdOK");
        });
        return Ezrawin::Exercicio().Excluir();
    };
    // Filled beforehand, so that the checks after Cancel can tell cleared settings from ones that
    // were never written.
    platform::Settings::write(ctx::QvExercicioAtual, QStringLiteral("2001"));
    platform::Settings::write(ctx::QvTipoAtual, QStringLiteral("Normal"));
    platform::Settings::write(ctx::QvDeclaracaoAtual, QString::number(numero));

    EXPECT_TRUE(remove(platform::Answer::Cancel));
    ASSERT_EQ(dialogs.messages().size(), 1);
    const platform::MessageRequest& question = dialogs.messages().first();
    // The summary's last line brings its own line break and the dialog adds two more, hence the
    // extra "\r\n" before the question.
    EXPECT_EQ(question.text,
              QStringLiteral("A Exclusão deste Exercício implicará na exclusão automática de todas as informações a "
                             "ele associadas:\r\n\r\n"
                             "001: Registros de Referências\r\n"
                             "001: Registros de Entradas\r\n"
                             "001: Registros de Saídas\r\n"
                             "001: Registros de Detalhes Interestaduais\r\n"
                             "001: Registros de Informações para a TORLU\r\n"
                             "\r\n\r\n"
                             "Deseja realmente excluir este Exercício\r\n\r\nInscrição Estadual: ") +
                  ie + QStringLiteral("\r\nExercício: 2001"));
    EXPECT_EQ(question.buttons, platform::Buttons::OkCancel);
    EXPECT_EQ(question.icon, platform::Icon::Critical);
    // Cancel is the second button and must be the default.
    EXPECT_EQ(question.defaultButton, 2);
    // Cancel keeps the row, yet the year and type are emptied; the number and the taxpayer stay as
    // they were.
    EXPECT_EQ(count(QStringLiteral("tblDeclaração")), 1);
    EXPECT_TRUE(platform::Settings::read(ctx::QvExercicioAtual).isEmpty());
    EXPECT_TRUE(platform::Settings::read(ctx::QvTipoAtual).isEmpty());
    EXPECT_EQ(platform::Settings::read(ctx::QvDeclaracaoAtual), QString::number(numero));
    EXPECT_EQ(platform::Settings::read(ctx::QvIEAtual), ie);

    // The declaration survived the first round, so the same row can be selected again and this
    // time deleted.
    EXPECT_FALSE(remove(platform::Answer::Ok));
    // The dependent tables must be empty as well, not just the declaration's own.
    for (const char16_t* table : {u"tblDeclaração", u"tblReferência", u"tblEntradas", u"tblSaídas",
                                  u"tblDetalhesInterUFs", u"tblTORLU"}) {
        EXPECT_EQ(count(QString::fromUtf16(table)), 0) << QString::fromUtf16(table).toStdString();
    }
    // The cascade stops at the declaration: its taxpayer remains.
    EXPECT_EQ(count(QStringLiteral("tblContribuinte")), 1);
}

TEST_F(FiscalYear, WithNoDeclarationSelectingSaysSoAndClearsTheYear)
{
    // An old year is put in first, so that an empty setting afterwards proves it was cleared.
    platform::Settings::write(ctx::QvExercicioAtual, QStringLiteral("2001"));
    // No whenShown action is needed, as the command returns before opening the selection dialog.
    EXPECT_TRUE(Ezrawin::Exercicio().Selecionar());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(
                                   "Não existe nenhuma declaração cadastrada!\r\nPor favor, cadastre ao menos uma "
                                   "declaração antes de executar esta operação.")});
    EXPECT_TRUE(platform::Settings::read(ctx::QvExercicioAtual).isEmpty());
}

} // namespace QvTela::test
