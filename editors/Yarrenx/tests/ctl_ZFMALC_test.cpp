/*
 * Drives the free-zone page with simulated clicks and keys, then judges the result by the widgets,
 * the stored rows and the recorded messages. The constructor stores the declaration's lines,
 * `abre` binds and shows the page, and `insere`, `preenche` and `consiste` play the user's steps
 * on it. Those steps depend on the focus: leaving a field pads the number or settles the
 * municipality, so the helpers move the focus on purpose. `alteracoes` runs on through a test,
 * which is why some tests note it before a step.
 */
#include "controls/Calvetro/ctl_MASK.h"
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "controls/testing/ControlWindow.h"
#include "editors/Yarrenx/ctl_ZFMALC.h"
#include "editors/testing/DeclaracaoFixture.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace Yarrenx::test {

namespace {

using platform::Currency;
using platform::Value;
using platform::db::FieldType;

// The free-zone page on a shown, active window for a declaration of 03/2005 whose exit 6.110 has exempt
// values and interstate lines to Amazonas (300,00 + 50,00 to non-taxpayers) and to Bahia (not a free-zone
// state). Its `Alterou` events are counted.
class PaginaZFM : public editors::test::DeclaracaoFixture {
protected:
    PaginaZFM()
    {
        // The amounts differ so that a wrong source shows: the page must come to 300,00 + 50,00 =
        // 350,00, not to the line's 900,00 nor to 1.350,00 with Bahia's lines added.
        nro = declaracao(QStringLiteral("03/2005"), QStringLiteral("01"));
        linha(nro, QStringLiteral("6.110"), {{u"IsentasNãoTrib", reais(900)}});
        interestadual(nro, QStringLiteral("6.110"), QStringLiteral("04"),
                      {{u"ValorContábil_1", reais(300)}, {u"ValorContábil_2", reais(50)}});
        interestadual(nro, QStringLiteral("6.110"), QStringLiteral("05"),
                      {{u"ValorContábil_1", reais(1000)}});
        // Has a line to Amazonas but no exempt value, so it must stay out of the CFOP box; it
        // proves that the destination alone is not enough.
        linha(nro, QStringLiteral("6.101"));
        interestadual(nro, QStringLiteral("6.101"), QStringLiteral("04"), {{u"ValorContábil_1", reais(10)}});
        pagina = janela.add(new ctl_ZFMALC);
        QObject::connect(pagina, &ctl_ZFMALC::Alterou, [this] { ++alteracoes; });
    }

    // Binds the page as the main window does after it loads the declaration, then shows it.
    void abre(const QString& regime = QStringLiteral("01"))
    {
        pagina->setNroQOR(nro);
        pagina->setReferencia(QStringLiteral("03/2005"));
        pagina->setReferenciaInicial(QStringLiteral("02/2005"));
        pagina->setRegTrib(regime);
        // Comes last, because the show makes the page load, and by then it must know its
        // declaration and months.
        janela.show();
    }

    template <typename W> W* campo(const char* nome) const
    {
        // The name must match the object name to the letter, accent included as in cmbMunicípio:
        // findChild gives null otherwise, and the callers use the result at once. Hence also the
        // UTF-8 conversion.
        return pagina->findChild<W*>(QString::fromUtf8(nome));
    }
    QTreeWidget* lista() const { return campo<QTreeWidget>("ListaNF"); }
    QComboBox* municipio() const { return campo<QComboBox>("cmbMunicípio"); }
    QLineEdit* nf() const { return campo<QLineEdit>("txtNF"); }
    // The mask box is a composite. Keys and focus belong to the line edit inside it, so the tests
    // need that one, both for typing and for comparing with the focused widget.
    QLineEdit* data() const
    {
        return campo<Calvetro::ctl_MASK>("txtData")->findChild<QLineEdit*>(QStringLiteral("Mask1"));
    }
    QLineEdit* cnpj() const
    {
        return campo<Calvetro::ctl_MASK>("txtCNPJDest")->findChild<QLineEdit*>(QStringLiteral("Mask1"));
    }
    QLineEdit* valor() const
    {
        return campo<Kesmalt::ctl_CurrencyBox>("txtValor")->findChild<QLineEdit*>(QStringLiteral("Lbl"));
    }
    QPushButton* botao(const char* nome) const { return campo<QPushButton>(nome); }
    QLabel* total() const { return campo<QLabel>("txtTotal"); }
    bool vermelho() const
    {
        // In a BGR number the low byte is red, so 255 is pure red; read as RGB it would be blue.
        return total()->palette().color(QPalette::WindowText) == platform::colorFromBgr(255);
    }

    void clica(const char* nome) { QTest::mouseClick(botao(nome), Qt::LeftButton); }
    // Types into the field after it got the focus (its whole text then selected).
    void digita(QWidget* caixa, const QString& texto)
    {
        // Leaving first lets a field that already has the focus gain it anew and select its text,
        // so the keys replace the old content instead of adding to it. It also runs the leaving
        // step of the field used before.
        janela.leave();
        janela.focus(caixa);
        QTest::keyClicks(caixa, texto);
    }
    // Inserts an invoice and names its municipality.
    void insere(const QString& codigo)
    {
        clica("Inserir");
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_EQ(janela.focused(), municipio());
        QTest::keyClicks(municipio(), codigo);
        // Tab takes the focus off the box, and that is the moment the typed code is accepted or
        // refused.
        QTest::keyClick(municipio(), Qt::Key_Tab);
    }
    void preenche(const QString& numero, const QString& dia, const QString& quantia, const QString& digitos)
    {
        // An empty text types no key and so keeps what the field holds; the first test uses this
        // to leave its 42 in place while still passing through the field.
        digita(nf(), numero);
        digita(data(), dia);
        digita(valor(), quantia);
        digita(cnpj(), digitos);
        // The last field typed must be left as well, or its leaving step would not have run when
        // the caller looks at the table.
        janela.leave();
    }
    QStringList celulas(int linha) const
    {
        QStringList todas;
        for (int c = 0; c < lista()->columnCount(); ++c) {
            todas << lista()->topLevelItem(linha)->text(c);
        }
        return todas;
    }
    Value armazenado(const QString& coluna, FieldType tipo, const QString& nota = QStringLiteral("%")) const
    {
        // A new invoice has a null number, and null LIKE '%' is not true, so without ifnull its
        // row would be missed. The ordering makes the answer the earliest entry when several
        // match.
        return banco->scalar(
            QStringLiteral(R"(SELECT %1 FROM "tblZFM_ALC" WHERE "NroQOR" = ? AND ifnull("NF", '') LIKE ?
                                               ORDER BY "NroLançamento")")
                .arg(platform::db::quoted(coluna)),
            {nro, nota}, tipo);
    }
    // `quantas` stored invoices of 1,00 to Manaus, numbered from 000000001.
    void notasDeManaus(int quantas)
    {
        for (int i = 1; i <= quantas; ++i) {
            // The amount is stored in ten-thousandths, so 10000 is 1,00. The number is written
            // already padded, 3 as 000000003, the form the page itself stores.
            banco->execute(
                QStringLiteral(
                    R"(INSERT INTO "tblZFM_ALC" ("NroQOR", "CFOP", "UF", "NF", "Valor", "MunicípioDest")
                                             VALUES (?, '6.110', '04', ?, 10000, '20401'))"),
                {nro, QString::number(i).rightJustified(9, u'0')});
        }
    }
    std::int32_t notas() const
    {
        return contagem(QStringLiteral(R"(SELECT count(*) FROM "tblZFM_ALC" WHERE "NroQOR" = ?)"), {nro});
    }
    // Checks the invoice shown; gives the message shown, empty when none.
    QString consiste()
    {
        // Drops the messages of earlier steps, so that the last one found below comes from this
        // click. The tests can still read the title afterwards, until the next call.
        dialogs.clear();
        clica("Consistir");
        return dialogs.messages().isEmpty() ? QString() : dialogs.messages().constLast().text;
    }

    // A member of the derived fixture, so the window is destroyed before the base class and the
    // database it holds.
    platform::test::ControlWindow janela;
    ctl_ZFMALC* pagina = nullptr;
    std::int32_t nro = 0;
    int alteracoes = 0;
};

} // namespace

TEST_F(PaginaZFM, AnInvoiceIsEnteredForTheLineAndStoredWithTheTotal)
{
    abre();
    const auto cfops = campo<QComboBox>("cmbCFOP");
    ASSERT_EQ(cfops->count(), 1) << "only the exempt exit to a free-zone state";
    EXPECT_EQ(cfops->currentText(), QStringLiteral("6.110"));
    EXPECT_EQ(campo<QLabel>("lblIsentasNTrib")->text(), QStringLiteral("350,00"))
        << "the free-zone states' lines, to taxpayers and to others";
    // The row shown while the CFOP has no invoice: an empty first cell, a zero value and a single
    // space in the others. It is no invoice, so the remove button and the fields stay disabled.
    EXPECT_EQ(celulas(0), (QStringList{QString(), QStringLiteral(" "), QStringLiteral("0,00"),
                                       QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                                       QStringLiteral(" "), QStringLiteral(" ")}));
    EXPECT_FALSE(botao("Remover")->isEnabled());
    EXPECT_FALSE(nf()->isEnabled());

    insere(QStringLiteral("20402"));
    EXPECT_EQ(alteracoes, 2) << "the invoice created, then its municipality";
    EXPECT_EQ(municipio()->count(), 2) << "the municipalities of Amazonas only";
    EXPECT_EQ(armazenado(QStringLiteral("MunicípioDest"), FieldType::Text), Value(QStringLiteral("20402")));
    EXPECT_EQ(armazenado(QStringLiteral("UF"), FieldType::Text), Value(QStringLiteral("04")));
    EXPECT_EQ(celulas(0)[4], QStringLiteral("Presidente Figueiredo"));
    EXPECT_EQ(celulas(0)[7], QStringLiteral("AM"));
    EXPECT_EQ(janela.focused(), nf());

    // Noted here because inserting has already raised the count; only a rise is asked for, not how
    // many signals three keys give.
    const int antes = alteracoes;
    QTest::keyClicks(nf(), QStringLiteral("4a2"));
    EXPECT_EQ(nf()->text(), QStringLiteral("42"));
    EXPECT_GT(alteracoes, antes) << "a changed number marks the declaration, like every stored change";
    preenche(QString(), QStringLiteral("15032005"), QStringLiteral("200"), QStringLiteral("11222333000181"));
    EXPECT_EQ(armazenado(QStringLiteral("NF"), FieldType::Text), Value(QStringLiteral("000000042")))
        << "the number padded on leaving its field";
    EXPECT_EQ(armazenado(QStringLiteral("Data"), FieldType::DateTime).toDate(), QDate(2005, 3, 15));
    EXPECT_EQ(armazenado(QStringLiteral("Valor"), FieldType::Currency), Value(reais(200)));
    EXPECT_EQ(armazenado(QStringLiteral("CNPJDest"), FieldType::Text),
              Value(QStringLiteral("11.222.333/0001-81")));
    EXPECT_EQ(total()->text(), QStringLiteral("200,00"));
    EXPECT_FALSE(vermelho());
    EXPECT_EQ(consiste(), QString());
    EXPECT_EQ(janela.focused(), botao("Inserir"));

    // A second invoice to Manaus takes the total past the CFOP's value: red, a warning only.
    insere(QStringLiteral("20401"));
    // 200,00 + 150,01 = 350,01, one centavo above the CFOP's 350,00: the smallest excess that must
    // turn the total red.
    preenche(QStringLiteral("7"), QStringLiteral("20032005"), QStringLiteral("150,01"),
             QStringLiteral("11222333000181"));
    EXPECT_EQ(notas(), 2);
    EXPECT_EQ(total()->text(), QStringLiteral("350,01"));
    EXPECT_TRUE(vermelho());

    // A new show reads the rows back, ordered by number.
    pagina->hide();
    // Showing again reloads from the database, so what follows tests the stored rows and not
    // leftovers in the widgets. Number 7 now precedes 42 although it was entered later.
    pagina->show();
    EXPECT_EQ(celulas(0)[0], QStringLiteral("000000007"));
    EXPECT_EQ(celulas(0)[1], QStringLiteral("20/03/2005"));
    EXPECT_EQ(celulas(0)[4], QStringLiteral("Manaus"));
    EXPECT_EQ(celulas(1)[2], QStringLiteral("200,00"));
    EXPECT_EQ(total()->text(), QStringLiteral("350,01"));
    EXPECT_EQ(nf()->text(), QStringLiteral("000000007")) << "the first invoice is shown";

    // The answer is queued before the click, because the question is asked and answered while the
    // click is still being handled.
    dialogs.answerNext(platform::Answer::Yes);
    clica("Remover");
    // Stops the test when no question came, since constLast must not be called on an empty list.
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages().constLast().text,
              QStringLiteral("Deseja realmente remover o número da NF 000000007 que está selecionado?"));
    EXPECT_EQ(notas(), 1);
    EXPECT_EQ(total()->text(), QStringLiteral("200,00"));
    // Without the 150,01 the total is 200,00 again, below 350,00, so the red has to go: the colour
    // follows removals too.
    EXPECT_FALSE(vermelho());
}

TEST_F(PaginaZFM, TheCheckRefusesDatesOutsideTheRegimesWindowAndEmptyFields)
{
    abre(QStringLiteral("02"));
    insere(QStringLiteral("20401"));
    preenche(QStringLiteral("42"), QStringLiteral("15032005"), QStringLiteral("10"),
             QStringLiteral("11222333000181"));
    EXPECT_EQ(consiste(), QString());

    struct Caso {
        const char* data;
        const char16_t* mensagem;
    };
    // With initial month 02/2005 and reference 03/2005, regime 02 takes February and March 2005.
    // April is too late, January too early, December 2004 fails on the year first, and 15/02/2005
    // passes.
    const Caso casos[] = {
        {"15042005", u"Data da emissão não pode ser posterior ao mês de Referência!"},
        {"15012005", u"Data da emissão não pode ser anterior ao mês de Referência Inicial!"},
        {"15122004", u"Ano da emissão não pode ser diferente do ano de Referência!"},
        {"15022005", u""},
    };
    for (const Caso& caso : casos) {
        digita(data(), QString::fromLatin1(caso.data));
        EXPECT_EQ(consiste(), QString::fromUtf16(caso.mensagem)) << caso.data;
        // Still holds what the last check showed; for the passing date it is empty and the focus
        // is not looked at.
        if (!dialogs.messages().isEmpty()) {
            EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
            EXPECT_EQ(janela.focused(), data());
        }
    }

    // The invoice keeps 15/02/2005 from the last case, which has just passed under regime 02. Its
    // refusal now shows that a new regime counts at the next check, without a new show.
    pagina->setRegTrib(QStringLiteral("01"));
    EXPECT_EQ(consiste(), QStringLiteral("Data da emissão não pode ser anterior ao mês de Referência!"))
        << "regime 01 keeps to the reference month";
    digita(data(), QStringLiteral("31032005"));
    digita(valor(), QStringLiteral("0"));
    EXPECT_EQ(consiste(), QStringLiteral("Valor total da nota inválido!"));
    EXPECT_EQ(janela.focused(), valor());
    // The value has to be put right first: it is checked before the CNPJ, and a 0 left here would
    // hide the message expected next.
    digita(valor(), QStringLiteral("5"));
    digita(cnpj(), QStringLiteral("11222333000180"));
    EXPECT_EQ(consiste(), QStringLiteral("CNPJ do destinatário inválido!"));

    // A repeated number is for the declaration's consistency check to question: here it passes.
    digita(cnpj(), QStringLiteral("11222333000181"));
    insere(QStringLiteral("20402"));
    preenche(QStringLiteral("42"), QStringLiteral("31032005"), QStringLiteral("1"),
             QStringLiteral("11222333000181"));
    EXPECT_EQ(consiste(), QString());
    // Both invoices keep the number 42, so the repetition is neither refused nor altered in the
    // table.
    EXPECT_EQ(contagem(QStringLiteral(R"(SELECT count(*) FROM "tblZFM_ALC" WHERE "NF" = '000000042')"), {}),
              2);
}

TEST_F(PaginaZFM, TheNumberIsPaddedOnceTheYearPassesAndAnIncompleteDateIsNotStored)
{
    abre();
    insere(QStringLiteral("20401"));
    // A typed 0 is padded to nine zeros on leaving, yet must still count as an invalid number.
    digita(nf(), QStringLiteral("0"));
    digita(data(), QStringLiteral("1504"));
    EXPECT_TRUE(armazenado(QStringLiteral("Data"), FieldType::DateTime).isNull()) << "no date stored yet";
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "an incomplete date is not reported";
    // 15/04/2005 breaks the month rule as well, so the message tells which of the two rules is
    // asked first.
    digita(data(), QStringLiteral("15042005"));
    EXPECT_EQ(consiste(), QStringLiteral("Número da nota fiscal inválido!"))
        << "the number is checked before the month";
    EXPECT_EQ(janela.focused(), nf());
    EXPECT_EQ(nf()->text(), QStringLiteral("000000000"));

    digita(nf(), QStringLiteral("5"));
    // The number is valid now, so the message can only come from the date, whose year is not 2005.
    digita(data(), QStringLiteral("15032004"));
    EXPECT_EQ(consiste(), QStringLiteral("Ano da emissão não pode ser diferente do ano de Referência!"));
    EXPECT_EQ(armazenado(QStringLiteral("NF"), FieldType::Text), Value(QStringLiteral("000000005")))
        << "padded when its field was left";
    digita(data(), QStringLiteral("__/__/____"));
    // Two digits make no date. Typing them is not reported, but the check does report it.
    digita(data(), QStringLiteral("99"));
    EXPECT_EQ(consiste(), QStringLiteral("Data inválida!"));
}

TEST_F(PaginaZFM, AnUnknownMunicipalityIsRefusedAndLeavingItEmptyGivesTheInvoiceUp)
{
    abre();
    clica("Inserir");
    EXPECT_EQ(notas(), 1);
    // The code is typed here by hand and not through `insere`, as the test has to look at the
    // state between the refusal and the Escape.
    QTest::keyClicks(municipio(), QStringLiteral("22401"));
    QTest::keyClick(municipio(), Qt::Key_Tab);
    ASSERT_EQ(dialogs.messages().size(), 1) << "Boa Vista is not a municipality of this line's states";
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Município destino inválido!"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
    EXPECT_EQ(janela.focused(), municipio());
    EXPECT_TRUE(armazenado(QStringLiteral("MunicípioDest"), FieldType::Text).isNull()) << "nothing written";

    const int antes = alteracoes;
    // Escape with no municipality settled deletes the row that Inserir had already stored; the
    // count of rows goes from 1 to 0 with a single signal.
    QTest::keyClick(municipio(), Qt::Key_Escape);
    EXPECT_EQ(notas(), 0);
    EXPECT_EQ(alteracoes, antes + 1) << "the removal is a stored change";
    EXPECT_TRUE(botao("Inserir")->isEnabled());
    EXPECT_FALSE(botao("Remover")->isEnabled());
    EXPECT_EQ(lista()->topLevelItemCount(), 1);
    EXPECT_EQ(celulas(0)[0], QString()) << "the placeholder again";
}

TEST_F(PaginaZFM, ADeclarationWithoutExemptExitsToTheZonesListsNothing)
{
    // Clears the exempt value of every line and leaves the interstate lines alone, so the missing
    // value by itself must empty the box. With no CFOP there is not even the placeholder row.
    banco->execute(QStringLiteral(R"(UPDATE "tblDetalhesCFOPs" SET "IsentasNãoTrib" = 0)"));
    abre();
    EXPECT_EQ(campo<QComboBox>("cmbCFOP")->count(), 0);
    EXPECT_EQ(lista()->topLevelItemCount(), 0);
    pagina->setNroQOR(-1);
    EXPECT_EQ(pagina->NroQOR(), Value(nro));
}

// The fields follow the invoice the keys move to: the value typed there is stored on that invoice.
TEST_F(PaginaZFM, TheInvoiceMovedToByTheKeysIsTheOneChanged)
{
    // Three rows, so that the last is neither the first nor next to it, and a value stored on the
    // wrong invoice would show.
    notasDeManaus(3);
    abre();
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the list itself.
    QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {},
                      lista()->visualItemRect(lista()->topLevelItem(0)).center());
    QTest::keyClick(lista(), Qt::Key_End);
    EXPECT_EQ(nf()->text(), QStringLiteral("000000003"));
    digita(valor(), QStringLiteral("5"));
    janela.leave();
    EXPECT_EQ(armazenado(QStringLiteral("Valor"), FieldType::Currency, QStringLiteral("000000003")),
              Value(reais(5)));
    EXPECT_EQ(armazenado(QStringLiteral("Valor"), FieldType::Currency, QStringLiteral("000000001")),
              Value(reais(1)));
    // 1,00 + 1,00 + 5,00: the total takes the difference of 4,00, not the new value on top of the
    // old 3,00.
    EXPECT_EQ(total()->text(), QStringLiteral("7,00"));
}

TEST_F(PaginaZFM, SevenInvoicesWidenTheListForItsScrollBar)
{
    notasDeManaus(7);
    // The rows are stored before this show, so the list has to find its width while loading and
    // not only on an insertion.
    abre();
    EXPECT_EQ(lista()->width(), platform::twipsToPixels(9640));
    EXPECT_EQ(total()->text(), QStringLiteral("7,00"));
    EXPECT_EQ(celulas(0)[4], QStringLiteral("Manaus"));
    dialogs.answerNext(platform::Answer::Yes);
    clica("Remover");
    // Six rows go back to the normal width, 240 twips less, which puts the limit exactly between
    // six and seven.
    EXPECT_EQ(lista()->width(), platform::twipsToPixels(9400));
    EXPECT_EQ(total()->text(), QStringLiteral("6,00"));
}

} // namespace Yarrenx::test
