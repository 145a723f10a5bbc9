/*
 * Lets tests work the page as a user does, with mouse clicks and key presses, and read back what
 * it shows. Widgets are found by their object names inside the page, so renaming one there breaks
 * the lookup here. The constructor connects the page's signals before the window is shown, and
 * what they report gathers in eventos until a test clears it.
 */
#include "editors/Orvanta/tests/PaginaCFOP.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "editors/Orvanta/ListaLinhas.h"
#include "editors/Orvanta/ctl_CFOPs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace Orvanta::test {

QStringList textos(std::initializer_list<const char16_t*> lista)
{
    QStringList todos;
    for (const char16_t* texto : lista) {
        todos << QString::fromUtf16(texto);
    }
    return todos;
}

PaginaCFOP::PaginaCFOP()
{
    pagina = janela.add(new ctl_CFOPs);
    // The returned handler captures this and the name by value, because it runs long after
    // registra has gone out of scope. A call with false for "FMALC" records "FMALC=0".
    const auto registra = [this](const char* nome) {
        return [this, nome](bool habilita) {
            eventos << QString::fromUtf8(nome) + u'=' + QChar(habilita ? u'1' : u'0');
        };
    };
    QObject::connect(pagina, &ctl_CFOPs::AletaEntradasInterestaduais, registra("Entradas"));
    QObject::connect(pagina, &ctl_CFOPs::AletaSaidasInterestaduais, registra("Saídas"));
    QObject::connect(pagina, &ctl_CFOPs::AletaFMALC, registra("FMALC"));
    QObject::connect(pagina, &ctl_CFOPs::Alterou, [this] { eventos << QStringLiteral("Alterou"); });
    janela.show();
}

void PaginaCFOP::abre(std::int32_t nroQor, const QString& mes)
{
    pagina->setReferencia(mes);
    pagina->setNroQOR(nroQor);
}

ListaLinhas* PaginaCFOP::lista() const
{
    return pagina->findChild<ListaLinhas*>(QStringLiteral("LV"));
}

QComboBox* PaginaCFOP::combo() const
{
    return pagina->findChild<QComboBox*>(QStringLiteral("cmbCFOPCampo"));
}

// The line edit is a child of the money box, hence two lookups. The first result is used
// unchecked, so indice has to name an existing box.
QLineEdit* PaginaCFOP::caixa(int indice) const
{
    return pagina->findChild<Kesmalt::ctl_CurrencyBox*>(QStringLiteral("txtCampo%1").arg(indice))
        ->findChild<QLineEdit*>(QStringLiteral("Lbl"));
}

bool PaginaCFOP::caixaHabilitada(int indice) const
{
    return caixa(indice)->isEnabled();
}

QPushButton* PaginaCFOP::botao(const char* nome) const
{
    return pagina->findChild<QPushButton*>(QString::fromLatin1(nome));
}

QString PaginaCFOP::totalEntradas(int coluna) const
{
    return pagina->findChild<QLabel*>(QStringLiteral("lblEntrada%1").arg(coluna))->text();
}

QString PaginaCFOP::totalSaidas(int coluna) const
{
    return pagina->findChild<QLabel*>(QStringLiteral("lblSaída%1").arg(coluna))->text();
}

// Paragraphs come back separated by line feeds, so tests can match a blank line as two of them.
QString PaginaCFOP::descricao() const
{
    return pagina->findChild<QPlainTextEdit*>(QStringLiteral("txtDescriçãoCFOPs"))->toPlainText();
}

// The row has to exist: topLevelItem gives null outside the list.
QString PaginaCFOP::celula(int linha, int coluna) const
{
    return lista()->topLevelItem(linha)->text(coluna);
}

QStringList PaginaCFOP::codigosDaLista() const
{
    QStringList codigos;
    for (int i = 0; i < lista()->topLevelItemCount(); ++i) {
        codigos << lista()->topLevelItem(i)->text(0);
    }
    return codigos;
}

QStringList PaginaCFOP::ofertados() const
{
    QStringList codigos;
    for (int i = 0; i < combo()->count(); ++i) {
        codigos << combo()->itemText(i);
    }
    return codigos;
}

int PaginaCFOP::larguraDaLista() const
{
    return lista()->width();
}

void PaginaCFOP::clica(QPushButton* botao)
{
    QTest::mouseClick(botao, Qt::LeftButton);
}

// Item views take mouse events on their viewport, and visualItemRect is in viewport coordinates,
// so the click is sent there and not to the list itself.
void PaginaCFOP::clicaLinha(int linha)
{
    QTreeWidgetItem* item = lista()->topLevelItem(linha);
    QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {}, lista()->visualItemRect(item).center());
}

void PaginaCFOP::digitaCodigo(const QString& codigo, Qt::Key saida)
{
    clica(botao("Inserir"));
    // A failed ASSERT only leaves this helper; the calling test goes on.
    ASSERT_EQ(focado(), combo());
    QTest::keyClicks(combo(), codigo);
    QTest::keyClick(combo(), saida);
}

void PaginaCFOP::digitaValor(int indice, const QString& texto)
{
    // Focus comes first because it selects the old text, which the typed keys then replace.
    janela.focus(caixa(indice));
    QTest::keyClicks(caixa(indice), texto);
}

QStringList PaginaCFOP::abas() const
{
    // Works on a copy, so eventos keeps its full record for later checks.
    QStringList outros = eventos;
    outros.removeAll(QStringLiteral("Alterou"));
    return outros;
}

} // namespace Orvanta::test
