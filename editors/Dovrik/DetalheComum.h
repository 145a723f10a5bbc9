#pragma once

#include "platform/Currency.h"
#include "platform/Money.h"
#include "platform/Value.h"
#include "platform/ui/Ui.h"

#include <QColor>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QTreeWidget>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Kesmalt {
class ctl_CurrencyBox;
}

// What the detail dialogs of the library share besides their frame: the IE mask, the colours of a row and
// of a box, amounts read from texts, and the list's set-up.
namespace Dovrik::detalhe {

inline const QString MascaraIE = QStringLiteral("000.000.000.000;_");
inline const QString ValorZero = QStringLiteral("0,00");
inline const QColor Preto(0, 0, 0);
inline const QColor Vermelho(255, 0, 0);
inline const QColor Azul(0, 0, 255);

// No occurrence: Empty, Null, an empty text or -1.
inline bool semOcorrencia(const platform::Value& código)
{
    return código.isEmpty() || código.isNull() || (código.isNumeric() && código.toLong() == -1) ||
           (código.type() == platform::ValueType::Text && código.textOrEmpty().isEmpty());
}

// A place given in twips, on the screen.
inline QRect emPixels(const QRect& twips)
{
    return platform::twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

// A caption on a yellow ground (white for a total), in a single-line border.
inline QLabel* rotulo(const QString& texto, const QString& nome, const QRect& onde, QWidget* pai,
                      bool total = false)
{
    auto* label = platform::place(new QLabel(texto, pai), nome, onde);
    label->setAutoFillBackground(true);
    QPalette cores = label->palette();
    cores.setColor(QPalette::Window, total ? QColor(255, 255, 255) : QColor(255, 255, 192));
    label->setPalette(cores);
    label->setFrameShape(QFrame::Box);
    return label;
}

// The list's width in twips: `larga` from five rows on, for its scroll bar, else `estreita`; kept inside
// its window, since the wide widths reach a few pixels past the window's edge and would cut the scroll bar.
inline void ajustaLargura(QTreeWidget& lista, int estreita, int larga)
{
    const int largura = platform::twipsToPixels(lista.topLevelItemCount() >= 5 ? larga : estreita);
    const int dentro = lista.parentWidget() ? lista.parentWidget()->width() - lista.x() : largura;
    lista.resize(std::min(largura, dentro), lista.height());
}

// Report view without headings (labels above stand for them), whole rows selected one at a time, never
// edited in place; the columns' widths in twips.
inline void configuraLista(QTreeWidget& lista, const std::vector<int>& larguras)
{
    lista.setColumnCount(static_cast<int>(larguras.size()));
    lista.setHeaderHidden(true);
    lista.setRootIsDecorated(false);
    lista.setSelectionBehavior(QAbstractItemView::SelectRows);
    lista.setSelectionMode(QAbstractItemView::SingleSelection);
    lista.setEditTriggers(QAbstractItemView::NoEditTriggers);
    int coluna = 0;
    for (const int largura : larguras) {
        lista.setColumnWidth(coluna++, platform::twipsToPixels(largura));
    }
    lista.setEnabled(true);
}

// The headings over the list's columns, left to right (`topo` and `altura` in twips): each spans its own
// column as the list now has it, the first from the list's left edge and the last to its right edge, so that
// heading and column agree.
void poeCabecalhos(const QTreeWidget& lista, const std::vector<QLabel*>& cabecalhos, int topo, int altura);

// A caption whose leading blanks push its text past its end shows it without them: they only ever placed
// the text. A left-aligned caption keeps their offset as an indent, as far as its room allows.
void encaixa(QLabel& rotulo);

inline bool temVermelha(const QTreeWidget& lista)
{
    for (int i = 0; i < lista.topLevelItemCount(); ++i) {
        if (lista.topLevelItem(i)->foreground(0).color() == Vermelho) {
            return true;
        }
    }
    return false;
}

inline void pinta(QTreeWidgetItem& item, bool vermelha)
{
    for (int coluna = 0; coluna < item.columnCount(); ++coluna) {
        item.setForeground(coluna, vermelha ? Vermelho : Preto);
    }
}

// The value test of the selected row (column `coluna`): a zero value names itself in `obs` and turns the
// value box red; another clears `obs` and turns it blue. False without a row.
bool validaValor(const QTreeWidgetItem* item, int coluna, QLabel& obs, Kesmalt::ctl_CurrencyBox& caixa);

// The total label moved from `antigo` to `novo`; what it shows is what the list is handed.
void ajustaTotal(QLabel& total, const QString& novo, const QString& antigo);

// The removal question: `pergunta`, the IE and "?", under "Atenção!", No the default. True for Yes.
bool confirmaRemocao(const QString& pergunta, const QString& ie);

// Where a focus trap sends the focus: the list when it is enabled, else the IE box, else `Inserir` (an
// insertion abandoned on an empty list leaves neither).
void passaFocoEntre(QWidget& lista, QWidget& caixaIE, QWidget& inserir);

// The sum of the values stored behind the occurrence (`Lista` a collection of detail rows); 0 without one.
template <typename Lista, typename Campo>
platform::Currency somaGravadaDe(const platform::Value& código, const QString& caminho, Campo valor)
{
    platform::Currency soma;
    if (!semOcorrencia(código)) {
        Lista lista;
        lista.DBIndex(caminho);
        lista.Fetch(código);
        for (auto linha = lista.MoveFirst(); linha; linha = lista.MoveNext()) {
            soma += linha->get(valor).toCurrency();
        }
    }
    return soma;
}

// A masked box's text written with no mask, which the mask then fits.
inline void poeComMascara(QLineEdit& caixa, const QString& texto, const QString& mascara)
{
    caixa.setInputMask(QString());
    caixa.setText(texto);
    caixa.setInputMask(mascara);
}

// A box's text in the colour of its test.
void colore(QLineEdit& caixa, const QColor& cor);

// The box's whole text selected as it is entered, so that typing replaces it: once the box has placed its
// own cursor (a masked box entered by Tab moves it to the first blank).
void selecionaTudoAoEntrar(QLineEdit& caixa);

// Invoice numbers: nine digits with leading zeros; an empty text stays empty and a text that is no number as
// it is.
QString noveDigitos(const QString& nf);

// The key a row's stored row has (IE and invoice number), kept with the row: the screen's texts may name
// another row's.
struct ChaveNF {
    QString ie;
    QString nf;
};
std::optional<ChaveNF> chaveNFDe(const QTreeWidgetItem* item);
void guardaChaveNF(QTreeWidgetItem* item, const std::optional<ChaveNF>& chave);
// The rows among the list's first `n` whose IE (column 0) and number (`colunaNF`) equal these.
std::int16_t contaNF(const QTreeWidget& lista, int n, const QString& ie, const QString& nf, int colunaNF);
// The number test of the selected row: a number that is not all digits, then one `repeticoes` counts twice
// or more, names its fault in `obs` and turns `caixa` red; else `obs` is cleared and `caixa` blue.
bool validaNF(const QTreeWidgetItem* item, int colunaNF, const std::function<std::int16_t()>& repeticoes,
              QLabel& obs, QLineEdit& caixa);

// Periods of months.
inline const QString MascaraMes = QStringLiteral("99/9999;_");
inline const QString MesVazio = QStringLiteral("__/____");
// What a month box stores and shows: an untouched or emptied box stands for 01/2002; a month is written
// "mm/yyyy"; anything else stays as typed (and fails the month tests).
QString normalizaMesAno(const QString& texto);
// The test of one month box (`caixa`, the first month's when `inicio`) on the selected row, whose months
// are in `colunaInicio` and `colunaFim`; the first step that applies decides: its own month no month, then
// past the reference month (a message, its box red); the other month no month (false, silent); the end
// before the start (a message, red); else its box blue.
bool validaMes(const QTreeWidgetItem* item, int colunaInicio, int colunaFim, bool inicio, QLineEdit& caixa,
               QLabel& obs);

} // namespace Dovrik::detalhe
