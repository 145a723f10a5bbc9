#pragma once

#include "platform/Currency.h"
#include "platform/Money.h"
#include "platform/Value.h"
#include "platform/ui/Ui.h"

#include <QColor>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QTreeWidget>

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

// An amount as a cell, a box or the total shows it; empty (or not an amount) counts as zero.
inline platform::Currency paraMoeda(const QString& texto)
{
    return platform::parseMoney(texto).value_or(platform::Currency());
}

inline QString digitosDe(const QString& texto)
{
    QString digitos;
    for (const QChar c : texto) {
        if (c.isDigit()) {
            digitos += c;
        }
    }
    return digitos;
}

// No occurrence: Empty, Null, an empty text or -1.
inline bool semOcorrencia(const platform::Value& código)
{
    return código.isEmpty() || código.isNull() || (código.isNumeric() && código.toLong() == -1) ||
           (código.type() == platform::ValueType::Text && código.textOrEmpty().isEmpty());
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

// Report view without headings (labels above stand for them), whole rows selected one at a time, never
// edited in place; the columns' widths in twips.
inline void configuraLista(QTreeWidget& lista, std::initializer_list<int> larguras)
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

} // namespace Dovrik::detalhe
