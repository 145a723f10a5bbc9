#pragma once

#include "platform/Currency.h"
#include "platform/Money.h"
#include "platform/Value.h"
#include "platform/ui/Ui.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVariant>
#include <initializer_list>

// What the pages of the main window that list rows under an input panel share: reading the host's design
// data and the amounts they show, their labels and picture buttons, their lists without headings of their own
// and their tab chains. Header only: each page's library stays linked to what it names.
namespace editors {

// -1 is the "no value" of a key property set by the host.
inline bool menosUm(const platform::Value& valor)
{
    return valor.isNumeric() && valor.toDouble() == -1;
}

// A value of the host's design data: a number as a long, anything else as its text.
inline platform::Value deVariant(const QVariant& valor)
{
    if (valor.typeId() == QMetaType::Int || valor.typeId() == QMetaType::Short ||
        valor.typeId() == QMetaType::LongLong) {
        return static_cast<std::int32_t>(valor.toLongLong());
    }
    return valor.toString();
}

// The text colour of a total: red (255) or black (0), as the old forms gave them.
inline void pintaTexto(QWidget* widget, int bgr)
{
    QPalette cores = widget->palette();
    cores.setColor(QPalette::WindowText, platform::colorFromBgr(bgr));
    widget->setPalette(cores);
}

// A plain label placed in twips, in bold where asked.
inline QLabel* rotulo(const QString& texto, const QString& nome, const QRect& geometria, QWidget* pai,
                      bool negrito = false)
{
    auto* label = platform::place(new QLabel(texto, pai), nome, geometria);
    if (negrito) {
        QFont fonte = label->font();
        fonte.setBold(true);
        label->setFont(fonte);
    }
    return label;
}

// A picture button named after its action, placed in twips; it never becomes the default button.
inline QPushButton* botaoDeFigura(QWidget* pai, const char* nome, QStyle::StandardPixmap figura,
                                  const QRect& geometria)
{
    auto* botao = platform::place(new QPushButton(pai), QString::fromLatin1(nome), geometria);
    botao->setIcon(pai->style()->standardIcon(figura));
    botao->setAccessibleName(QString::fromLatin1(nome));
    botao->setToolTip(QString::fromLatin1(nome));
    botao->setAutoDefault(false);
    return botao;
}

// A report-view list with one selected row at a time, no editing and no headings of its own: labels
// above it stand for them.
inline void listaSemCabecalho(QTreeWidget* lista)
{
    lista->setHeaderHidden(true);
    lista->setRootIsDecorated(false);
    lista->setItemsExpandable(false);
    lista->setUniformRowHeights(true);
    lista->setAllColumnsShowFocus(true);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->header()->setStretchLastSection(false);
}

// The invisible focus targets at the ends of the tab order, which hand the focus back into the page.
inline void alvosDeFoco(std::initializer_list<QWidget*> alvos)
{
    for (QWidget* alvo : alvos) {
        alvo->setFocusPolicy(Qt::TabFocus);
    }
}

// The tab order of the page, in the order given.
inline void encadeiaTab(std::initializer_list<QWidget*> ordem)
{
    QWidget* antes = nullptr;
    for (QWidget* proximo : ordem) {
        if (antes != nullptr) {
            QWidget::setTabOrder(antes, proximo);
        }
        antes = proximo;
    }
}

} // namespace editors
