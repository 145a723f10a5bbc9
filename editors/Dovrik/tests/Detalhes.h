#pragma once

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "editors/Dovrik/DetalhesSubitem.h"
#include "editors/Dovrik/tests/ListaAberta.h"
#include "platform/Dates.h"
#include "platform/Installation.h"
#include "platform/Money.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/testing/Windows.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace Dovrik::test {

// Two state registrations whose check digits are right, for the details that ask for one.
inline const QString Valido1 = QStringLiteral("110000004114");
inline const QString Valido2 = QStringLiteral("200000002118");

// The sub-item list with the library's own detail dialogs, and the means to act on the one it opens: the
// codes the fixture's catalogue lacks are added to its fixed table.
class DetalheAberto : public ListaAberta {
protected:
    DetalheAberto()
    {
        DetalhesSubitem::registraDaBiblioteca();
        // The authorisations' symbols of the installation: "k" for 002.20.
        const std::pair<QStringView, const char16_t*> simbolos[] = {
            {platform::Installation::AuthorizationSymbol00220, u"k"},
            {platform::Installation::AuthorizationSymbol00221, u"m"},
            {platform::Installation::AuthorizationSymbol00223, u"p"},
            {platform::Installation::AuthorizationSymbol00740, u"r"},
            {platform::Installation::AuthorizationSymbol00741, u"t"},
            {platform::Installation::AuthorizationSymbol00744, u"w"},
            {platform::Installation::AuthorizationSymbol00745, u"y"},
        };
        for (const auto& [chave, simbolo] : simbolos) {
            ambiente.setInstallationValue(chave.toString(), QString::fromUtf16(simbolo));
        }
        acrescentaAoCatalogo({u"002.11", u"002.21", u"002.25", u"007.05", u"007.40"});
    }

    // Opens the code's row as a double-click does and runs `roteiro` on the dialog it shows, which the
    // script must close; one left open fails the test and is hidden.
    void abreDetalhe(const QString& codigo, const std::function<void(QDialog&)>& roteiro)
    {
        bool mostrado = false;
        QTimer::singleShot(0, [&] {
            auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialogo) {
                return;
            }
            mostrado = true;
            platform::test::activate(dialogo);
            roteiro(*dialogo);
            if (dialogo->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialogo->hide();
            }
        });
        abreLinha(codigo);
        EXPECT_TRUE(mostrado) << "no dialog for " << codigo.toStdString();
    }

    template <typename W> static W* de(QDialog& d, const char* nome)
    {
        W* w = d.findChild<W*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    static QTreeWidget* lv(QDialog& d) { return de<QTreeWidget>(d, "LV"); }
    static QPushButton* botao(QDialog& d, const char* nome) { return de<QPushButton>(d, nome); }
    static QString total(QDialog& d) { return de<QLabel>(d, "txtValorTotal")->text(); }
    static QString obs(QDialog& d) { return de<QLabel>(d, "lblObs")->text(); }

    // The rows as "IE value", red ones marked.
    static QStringList linhasDe(QDialog& d)
    {
        QStringList todas;
        QTreeWidget* lv = DetalheAberto::lv(d);
        for (int i = 0; i < lv->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = lv->topLevelItem(i);
            todas << item->text(0) + u' ' + item->text(1) +
                         (item->foreground(0).color() == QColor(255, 0, 0) ? QStringLiteral(" red")
                                                                           : QString());
        }
        return todas;
    }

    // The rows with every cell, red ones marked.
    static QStringList celulasDe(QDialog& d)
    {
        QStringList todas;
        QTreeWidget* lista = lv(d);
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = lista->topLevelItem(i);
            QStringList celulas;
            for (int coluna = 0; coluna < lista->columnCount(); ++coluna) {
                celulas << item->text(coluna);
            }
            todas << celulas.join(u' ') + (item->foreground(0).color() == QColor(255, 0, 0)
                                               ? QStringLiteral(" red")
                                               : QString());
        }
        return todas;
    }

    // A click on the list's row `linha` (from 0), as the mouse gives it.
    static void clicaLinha(QDialog& d, int linha)
    {
        QTreeWidget* lista = lv(d);
        const QRect retangulo = lista->visualItemRect(lista->topLevelItem(linha));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, retangulo.center());
    }
    // Back in the list, the key moves to a row whose removal is then confirmed; gives the question asked.
    QString removePelaTecla(QDialog& d, Qt::Key tecla)
    {
        lv(d)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(lv(d), tecla);
        dialogs.answerNext(platform::Answer::Yes);
        botao(d, "Remover")->click();
        return dialogs.messages().isEmpty() ? QString() : dialogs.messages().last().text;
    }
    // A new row with that IE typed; the focus stays in the IE box.
    static void novaLinha(QDialog& d, const QString& ie)
    {
        botao(d, "Inserir")->click();
        QLineEdit* caixa = de<QLineEdit>(d, "txtIE");
        QTest::keyClicks(caixa, ie);
    }
    // Into the value box (the IE box is left on the way), typing the amount.
    static void digitaValor(QDialog& d, const QString& valor)
    {
        auto* caixa = de<Kesmalt::ctl_CurrencyBox>(d, "txtValor");
        caixa->setFocus(Qt::TabFocusReason);
        QLineEdit* texto = caixa->findChild<QLineEdit*>(QStringLiteral("Lbl"));
        texto->selectAll();
        QTest::keyClicks(texto, valor);
    }
    static void digitaNF(QDialog& d, const QString& nf)
    {
        QLineEdit* caixa = de<QLineEdit>(d, "NroNF");
        caixa->setFocus(Qt::TabFocusReason);
        caixa->selectAll();
        QTest::keyClicks(caixa, nf);
    }
    // A month typed over the box's text; an empty one erases it.
    static void digitaMes(QDialog& d, const char* caixa, const QString& mes)
    {
        QLineEdit* box = de<QLineEdit>(d, caixa);
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        if (mes.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(box, mes);
        }
    }
    static void periodo(QDialog& d, const QString& inicio, const QString& fim)
    {
        digitaMes(d, "DtInic", inicio);
        digitaMes(d, "DtFim", fim);
    }
    // What the observation line shows when the box is entered afresh.
    static QString aoEntrar(QDialog& d, const char* caixa)
    {
        botao(d, "Sair")->setFocus(Qt::TabFocusReason);
        de<QWidget>(d, caixa)->setFocus(Qt::TabFocusReason);
        return obs(d);
    }
    // The IE box is left for the list's start trap.
    static void saiDoIE(QDialog& d) { botao(d, "focoInic")->setFocus(Qt::TabFocusReason); }
    // The box entered again by the Tab key, as it has it now.
    static void entraPorTab(QLineEdit& caixa)
    {
        QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(&caixa, &entra);
        QCoreApplication::processEvents();
    }
    // Whether the declaration is marked not consistent.
    bool naoConsistente(std::int32_t numero) const
    {
        return contagem(QStringLiteral(
                            R"(SELECT count(*) FROM "tblQOR" WHERE "NroQOR" = ? AND "Consistente" = 0)"),
                        {numero}) == 1;
    }

    // Stored rows of a detail table for the occurrence, as "IE value".
    QStringList gravadas(const QString& tabela, const QString& colunaIE, std::int32_t codigo) const
    {
        QStringList todas;
        auto linhas = platform::db::Recordset::table(banco, tabela, QStringLiteral(R"("Código" = ?)"),
                                                     {codigo}, QStringLiteral("\"%1\"").arg(colunaIE));
        for (; !linhas.eof(); linhas.moveNext()) {
            todas << linhas.field(colunaIE).textOrEmpty() + u' ' +
                         platform::formatMoney(linhas.field(QStringLiteral("Valor")).toCurrency());
        }
        return todas;
    }
    // The occurrence's stored substitute taxpayers as "IE NF first-month last-month value", months "-" when
    // empty, by IE and number.
    QStringList substitutosGravados(std::int32_t codigo) const
    {
        const auto mes = [](const platform::Value& v) {
            return v.isNull() || v.isEmpty() ? QStringLiteral("-") : platform::formatMonthYear(v.toDate());
        };
        QStringList todas;
        auto linhas = platform::db::Recordset::table(banco, QStringLiteral("tblIESubstituto"),
                                                     QStringLiteral(R"("Código" = ?)"), {codigo},
                                                     QStringLiteral(R"("IESubstituto", "NF")"));
        for (; !linhas.eof(); linhas.moveNext()) {
            todas << linhas.field(QStringLiteral("IESubstituto")).textOrEmpty() + u' ' +
                         linhas.field(QStringLiteral("NF")).textOrEmpty() + u' ' +
                         mes(linhas.field(QStringLiteral("DataInicio"))) + u' ' +
                         mes(linhas.field(QStringLiteral("DataFim"))) + u' ' +
                         platform::formatMoney(linhas.field(QStringLiteral("Valor")).toCurrency());
        }
        return todas;
    }
    std::int32_t codigoDe(std::int32_t numero, const QString& codigo) const
    {
        return contagem(
            QStringLiteral(
                R"(SELECT min("Código") FROM "tblOcorrências" WHERE "NroQOR" = ? AND "CódSubItem" = ?)"),
            {numero, codigo});
    }
};

} // namespace Dovrik::test
