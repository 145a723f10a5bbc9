/*
 * Opens rows of a sub-item list and checks what follows: a refusal in a message box, an editor in
 * place, or a detail dialog whose total comes back into the row. DialogoDeTeste, registered
 * through registra, takes the place of the real dialogs and passes its values through the shared
 * record that globais() returns. A test stores its declaration and occurrences first, loads the
 * list with abre and then opens rows with abreLinha. Further tests cover a zero handed back, the
 * older references, the grid's keys and the declaration number that lists have in common.
 */
#include "controls/Mizvandt/ctl_IER.h"
#include "editors/Dovrik/DetalhesSubitem.h"
#include "editors/Dovrik/GlobaisSubItem.h"
#include "editors/Dovrik/tests/ListaAberta.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"

#include <QDialog>

namespace Dovrik::test {
namespace {

using platform::Value;

// A detail dialog that, shown, loads the total it is given and hands back another, as the real ones do
// when their rows change, without a window of its own.
class DialogoDeTeste : public QDialog {
public:
    DialogoDeTeste(const Value& codigo, QWidget* pai, QString carregado, QString devolvido,
                   QList<Value>& abertos)
        : QDialog(pai)
        , carregado_(std::move(carregado))
        , devolvido_(std::move(devolvido))
    {
        // Recorded in the test's own list because the dialog is handed over as a unique_ptr and
        // may be gone by the time the test looks.
        abertos << codigo;
    }

    // Returns at once without an event loop, so the values are already in globais() when the
    // caller goes on. DetalheAberto goes up before the first value and down after the last,
    // because AtualizaValorTotal treats a zero differently while it is up.
    int exec() override
    {
        GlobaisSubItem& g = globais();
        g.DetalheAberto = true;
        g.ValorRetornado = QStringLiteral("0,00");
        g.ValorAnterior = carregado_;
        // The last write is the one that counts: with "25,00" the zero above is replaced, and with
        // an empty string nothing is left pending.
        g.ValorRetornado = devolvido_;
        g.DetalheAberto = false;
        return Accepted;
    }

private:
    QString carregado_;
    QString devolvido_;
};

// Adds dialog registration and message reading to the open list. The base fixture empties the
// dialog registry before and after a test, so a test sees just the dialogs it registers itself.
class OpeningARow : public ListaAberta {
protected:
    void registra(Detalhe detalhe, const QString& carregado, const QString& devolvido)
    {
        // The factory keeps a pointer to this fixture for abertos, so it may be used only while
        // the test lives. The two texts are captured by copy and serve every dialog it builds.
        DetalhesSubitem::registra(detalhe, [this, carregado, devolvido](const Value& codigo, QWidget* pai) {
            return std::make_unique<DialogoDeTeste>(codigo, pai, carregado, devolvido, abertos);
        });
    }
    // The message boxes shown so far, as "title: text".
    QStringList mensagens() const
    {
        QStringList todas;
        for (const platform::MessageRequest& pedido : dialogs.messages()) {
            todas << pedido.title + QStringLiteral(": ") + pedido.text;
        }
        return todas;
    }

    // The occurrence keys given to the dialogs, one entry for each dialog built, so its size also
    // tells whether a dialog was made at all.
    QList<Value> abertos;
};

// One opening of a code under a given reference, with the refusal it should bring.
struct CasoPeriodo {
    const char16_t* codigo;
    const char16_t* referencia;
    const char16_t* mensagem; // empty: no refusal
};

// Covers both sides of the limits: 007.04 passes in 04/2010 and is refused in 05/2010, while
// 002.20 is refused in 03/2010 and passes in 04/2010. The whole message list is compared, so a
// second box would fail the test too.
TEST_F(OpeningARow, ACodeOutsideItsPeriodIsRefusedWithItsOwnText)
{
    const CasoPeriodo casos[] = {
        {u"007.04", u"04/2010", u""},
        {u"007.04", u"05/2010", u"Ocorrência válida somente para referências até 04/2010"},
        {u"002.01", u"05/2010", u"Ocorrência válida somente para referências até 04/2010"},
        {u"002.20", u"03/2010", u"Ocorrência válida somente para referências a partir de 04/2010"},
        {u"002.20", u"04/2010", u""},
        {u"002.26", u"12/2012", u"Ocorrência válida somente para referências a partir de 01/2013"},
        {u"007.48", u"12/2012", u"Ocorrência válida somente para referências a partir de 01/2013"},
        {u"007.48", u"01/2013", u""},
        // The reference in its other forms: a full date, the RES semester's suffix.
        {u"007.04", u"20/05/2010", u"Ocorrência válida somente para referências até 04/2010"},
        {u"002.20", u"03/2010    (JAN/JUN)", u"Ocorrência válida somente para referências a partir de 04/2010"},
        {u"002.20", u"20/04/2010", u""},
    };
    // One declaration serves all the cases, since none of them types a value. That is what lets
    // the count after the loop expect an empty table.
    const auto numero = declaracao(QStringLiteral("03/2012"));
    for (const CasoPeriodo& caso : casos) {
        const QString codigo = QString::fromUtf16(caso.codigo);
        SCOPED_TRACE(codigo.toStdString() + " " + QString::fromUtf16(caso.referencia).toStdString());
        abre(numero, codigo.left(3));
        // Written after abre, because declaracao has already set the reference to 03/2012. The
        // list was loaded under that month, so a refusal shows that the period is checked when the
        // row is opened.
        platform::Settings::write(platform::context::RefAtual, QString::fromUtf16(caso.referencia));
        dialogs.clear();
        abreLinha(codigo);
        const QString mensagem = QString::fromUtf16(caso.mensagem);
        EXPECT_EQ(mensagens(),
                  mensagem.isEmpty() ? QStringList() : QStringList{QStringLiteral("Dovrik: ") + mensagem});
        if (!mensagem.isEmpty()) {
            EXPECT_FALSE(lista->txtValor().isVisible()) << "no editor opens";
        }
        // The editor of an accepted row is left before its list is deleted, so that the next case
        // starts with neither.
        janela.leave();
        delete lista;
    }
    EXPECT_EQ(contagem(QStringLiteral(R"(SELECT count(*) FROM "tblOcorrências")"), {}), 0)
        << "nothing stored";
}

// The same reference, 05/2012, lies past the 04/2010 limit that stops 007.04 among own operations.
// With the flag false the list holds 007.01 and 007.02, and both open without a message.
TEST_F(OpeningARow, ATaxSubstitutionListHasNoPeriods)
{
    const auto numero = declaracao(QStringLiteral("05/2012"));
    abre(numero, QStringLiteral("007"), false);
    abreLinha(QStringLiteral("007.01"));
    abreLinha(QStringLiteral("007.02"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The values stored beforehand, in whole reais by code, and the refusal that opening codigo should
// bring.
struct CasoParceiros {
    const char16_t* codigo;
    std::vector<std::pair<const char16_t*, int>> valores;
    const char16_t* mensagem; // empty: the dialog opens
};

// The rule does not run both ways for every pair: 007.30 stops 002.18 but not 002.19. A partner
// stored with zero does not count as holding a value. The spaces in the messages are compared as
// they stand, trailing ones included.
TEST_F(OpeningARow, ACodeWhosePartnerHoldsAValueIsRefused)
{
    const CasoParceiros casos[] = {
        {u"002.18", {{u"007.29", 5}}, u"Existe valor lançado no subítem:  007.29 "},
        {u"002.18", {{u"002.19", 5}, {u"007.30", 6}}, u"Existe valor lançado no subítem: 002.19  007.30"},
        {u"002.26", {{u"007.48", 1}}, u"Existe valor lançado no subítem: 007.48"},
        {u"007.29", {{u"002.18", 2}}, u"Existe valor lançado no subítem: 002.18  "},
        {u"002.19", {{u"007.30", 5}}, u""},
        {u"002.18", {{u"007.29", 0}}, u""},
    };
    // Zero loaded and zero handed back, since this test only asks whether the dialog was built.
    registra(Detalhe::frmCentralizador, QStringLiteral("0,00"), QStringLiteral("0,00"));
    for (const CasoParceiros& caso : casos) {
        const QString codigo = QString::fromUtf16(caso.codigo);
        SCOPED_TRACE(codigo.toStdString());
        // A new declaration for each case keeps the values of earlier cases out of the partner
        // check. The month must be 01/2013 or later, or 002.26 would be refused for its period
        // instead.
        const auto numero = declaracao(QStringLiteral("03/2013"));
        for (const auto& [parceiro, valor] : caso.valores) {
            // Most partners belong to the other group, as 007.29 does for 002.18, so they are not
            // among the rows the list shows.
            ocorrencia(numero, QString::fromUtf16(parceiro), reais(valor));
        }
        abre(numero, codigo.left(3));
        dialogs.clear();
        abertos.clear();
        abreLinha(codigo);
        const QString mensagem = QString::fromUtf16(caso.mensagem);
        EXPECT_EQ(mensagens(),
                  mensagem.isEmpty() ? QStringList() : QStringList{QStringLiteral("Dovrik: ") + mensagem});
        EXPECT_EQ(abertos.size(), mensagem.isEmpty() ? 1 : 0) << "the centralising dialog";
        delete lista;
    }
}

// Follows a total from the dialog into the grid, the table and the list's total, for a row without
// an occurrence (002.19) and for one that has it (002.10).
TEST_F(OpeningARow, ADialogGetsTheRowsOccurrenceAndItsTotalComesBack)
{
    const auto numero = declaracao(QStringLiteral("03/2012"));
    ocorrencia(numero, QStringLiteral("002.10"), reais(10));
    registra(Detalhe::frmCentralizador, QStringLiteral("0,00"), QStringLiteral("25,00"));
    registra(Detalhe::frmSubstitutoVNF, QStringLiteral("10,00"), QStringLiteral("12,50"));
    abre(numero, QStringLiteral("002"));
    // A marker text, so that a write to the setting can be told from no write.
    platform::Settings::write(platform::context::SubItemAtual, QStringLiteral("antes"));

    abreLinha(QStringLiteral("002.19"));
    const int linha = linhaDe(QStringLiteral("002.19"));
    ASSERT_EQ(abertos.size(), 1);
    // The row had no occurrence before, so the key the dialog received must have been created
    // ahead of it. Column 5 must show the same key.
    EXPECT_EQ(abertos[0], Value(celula(linha, 5).toInt())) << "the occurrence stored for it";
    EXPECT_EQ(platform::Settings::read(platform::context::SubItemAtual), QStringLiteral("002.19"));
    EXPECT_EQ(celula(linha, 4), QStringLiteral("25,00"));
    EXPECT_EQ(ocorrencias(numero, QStringLiteral("002.19")), 1);
    EXPECT_EQ(banco->scalar(QStringLiteral(R"(SELECT "Valor" FROM "tblOcorrências" WHERE "Código" = ?)"),
                            {abertos[0]}, platform::db::FieldType::Currency),
              Value(reais(25)));
    // 10,00 already stored for 002.10 plus the 25,00 handed back.
    EXPECT_EQ(lista->Total(), QStringLiteral("35,00"));
    // Creating the occurrence and storing its value count as one change.
    EXPECT_EQ(eventos, textos({u"Alterou"}));

    platform::Settings::write(platform::context::SubItemAtual, QStringLiteral("antes"));
    abreLinha(QStringLiteral("002.10"));
    EXPECT_EQ(platform::Settings::read(platform::context::SubItemAtual), QStringLiteral("antes"))
        << "the substitute's dialog does not use the saved code";
    EXPECT_EQ(celula(linhaDe(QStringLiteral("002.10")), 4), QStringLiteral("12,50"));
    // 002.10 went from 10,00 to 12,50, so the total is 25,00 + 12,50.
    EXPECT_EQ(lista->Total(), QStringLiteral("37,50"));
    EXPECT_TRUE(globais().ValorRetornado.isEmpty()) << "nothing pending";
}

// No dialog is registered here, and 002.20 is within its period in 03/2012, so neither a refusal
// nor an editor can explain the result. The row must stay without an occurrence, or an empty one
// would be left in the table.
TEST_F(OpeningARow, ACodeWhoseDialogIsNotThereOpensNothing)
{
    const auto numero = declaracao(QStringLiteral("03/2012"));
    abre(numero, QStringLiteral("002"));
    platform::Settings::write(platform::context::SubItemAtual, QStringLiteral("antes"));
    abreLinha(QStringLiteral("002.20"));
    EXPECT_EQ(contagem(QStringLiteral(R"(SELECT count(*) FROM "tblOcorrências")"), {}), 0);
    EXPECT_EQ(platform::Settings::read(platform::context::SubItemAtual), QStringLiteral("antes"));
    EXPECT_EQ(celula(linhaDe(QStringLiteral("002.20")), 5), QStringLiteral("-1"));
    EXPECT_TRUE(eventos.isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(lista->txtValor().isVisible());
}

} // namespace
} // namespace Dovrik::test

namespace Dovrik::test {
namespace {

class HandBack : public OpeningARow {};

// A zero normally deletes the row's occurrence. The same call is made twice on the row left
// selected, first with DetalheAberto up, when it must change nothing, then with it down, when the
// occurrence goes and one event is raised.
TEST_F(HandBack, ZeroHandedBackWhileTheDialogIsOpenKeepsTheOccurrence)
{
    const auto numero = declaracao(QStringLiteral("03/2012"));
    const auto chave = ocorrencia(numero, QStringLiteral("002.10"), reais(10));
    registra(Detalhe::frmSubstitutoVNF, QStringLiteral("10,00"), QString());
    abre(numero, QStringLiteral("002"));
    abreLinha(QStringLiteral("002.10")); // closed with nothing pending
    EXPECT_EQ(celula(linhaDe(QStringLiteral("002.10")), 4), QStringLiteral("10,00"));

    globais().DetalheAberto = true;
    lista->AtualizaValorTotal(QStringLiteral("0,00"));
    EXPECT_EQ(ocorrencias(numero, QStringLiteral("002.10")), 1)
        << "a dialog still open may be editing its rows";
    EXPECT_TRUE(eventos.isEmpty());

    globais().DetalheAberto = false;
    lista->AtualizaValorTotal(QStringLiteral("0,00"));
    EXPECT_EQ(
        contagem(QStringLiteral(R"(SELECT count(*) FROM "tblOcorrências" WHERE "Código" = ?)"), {chave}), 0);
    EXPECT_EQ(celula(linhaDe(QStringLiteral("002.10")), 5), QStringLiteral("-1"));
    EXPECT_EQ(eventos, textos({u"Alterou"}));
}

// declaracao also makes 12/2001 the current reference, and under it 007.04 opens the sender list
// instead of the value box. The occurrence is stored on opening, before any sender is entered, and
// that already counts as a change.
TEST_F(HandBack, TheOlderReferencesListTheSendersInPlace)
{
    const auto numero = declaracao(QStringLiteral("12/2001"));
    abre(numero, QStringLiteral("007"));
    abreLinha(QStringLiteral("007.04"));
    EXPECT_TRUE(lista->ier().isVisible());
    EXPECT_FALSE(lista->txtValor().isVisible());
    const int linha = linhaDe(QStringLiteral("007.04"));
    EXPECT_NE(celula(linha, 5), QStringLiteral("-1")) << "an occurrence for the senders to hang on";
    EXPECT_EQ(ocorrencias(numero, QStringLiteral("007.04")), 1);
    EXPECT_EQ(eventos, textos({u"Alterou"}));
}

TEST_F(HandBack, EnterOnTheGridOpensTheRowAndTheSelectionShowsAValue)
{
    const auto numero = declaracao(QStringLiteral("03/2012"));
    ocorrencia(numero, QStringLiteral("002.01"), reais(4));
    abre(numero, QStringLiteral("002"));
    EXPECT_EQ(lista->grade().ForeColorSel(), QColor(Qt::yellow)) << "row 1 holds a value";
    QWidget* grade = lista->grade().findChild<QWidget*>(QStringLiteral("MSFG"));
    // Moves from 002.01, which holds 4,00, to 002.02, which holds nothing, so the colour must
    // change with the selection.
    QTest::keyClick(grade, Qt::Key_Down);
    EXPECT_EQ(lista->grade().ForeColorSel(), QColor(Qt::white));
    seleciona(linhaDe(QStringLiteral("002.02")));
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_TRUE(lista->txtValor().isVisible()) << "Enter does what a double-click does";
}

// The declaration number is shared by all lists, not kept in each one. Setting it on outra
// therefore changes what uma reports, and MarcaQorInconsistente, which takes no argument, marks
// the number set last. Both declarations are stored as consistent, so a zero can only come from
// that call.
TEST_F(HandBack, TheMarkGoesToTheDeclarationGivenLast)
{
    const auto primeira = declaracao(QStringLiteral("03/2012"));
    const auto segunda = declaracao(QStringLiteral("04/2012"));
    ListaSubitem uma;
    ListaSubitem outra;
    uma.setNroQOR(primeira);
    outra.setNroQOR(segunda);
    MarcaQorInconsistente();
    const QString sql =
        QStringLiteral(R"(SELECT count(*) FROM "tblQOR" WHERE "NroQOR" = ? AND "Consistente" = 0)");
    EXPECT_EQ(contagem(sql, {primeira}), 0);
    EXPECT_EQ(contagem(sql, {segunda}), 1);
    EXPECT_EQ(uma.NroQOR(), segunda) << "one declaration for the whole library";
}

} // namespace
} // namespace Dovrik::test
