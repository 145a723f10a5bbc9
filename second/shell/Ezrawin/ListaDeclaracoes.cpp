/*
 * Shows the current taxpayer's declarations as rows that the dialogs read back by column position:
 * 0 is the year, 1 the type text and 2, when asked for, the number. The constructor builds the
 * columns but loads nothing; the owner calls PreencherLista, which can be repeated because it
 * empties the list first.
 */
#include "second/shell/Ezrawin/ListaDeclaracoes.h"

#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListaRelatorio.h"
#include "platform/ui/Ui.h"
#include "second/data/objects/declaracoes.h"
#include "second/shell/Ezrawin/Global.h"

#include <QHeaderView>

namespace Ezrawin {

ListaDeclaracoes::ListaDeclaracoes(bool comNumero, QWidget* parent)
    : QTreeWidget(parent)
    , comNumero_(comNumero)
{
    setObjectName(QStringLiteral("ListView1"));
    MontarColunas();
    connect(header(), &QHeaderView::sectionClicked, this, platform::guard([this](int coluna) {
                // The callback reloads from the data layer, which is how a sorted list gets its
                // first order back.
                platform::alternaOrdem(*this, ListaOrdenada_, coluna, [this] { PreencherLista(); });
            }));
}

void ListaDeclaracoes::MontarColunas()
{
    QStringList títulos{QStringLiteral("Exercício"), QStringLiteral("Tipo da Declaração")};
    if (comNumero_) {
        títulos << QStringLiteral("Declaração");
    }
    setHeaderLabels(títulos);
    setColumnWidth(0, platform::twipsToPixels(1000));
    setColumnWidth(1, platform::twipsToPixels(2640));
    headerItem()->setTextAlignment(1, Qt::AlignHCenter | Qt::AlignVCenter);
    if (comNumero_) {
        // The number stays readable through text(2) although the user never sees the column.
        setColumnHidden(2, true);
    }
    platform::asReportList(*this, 2880);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ListaDeclaracoes::PreencherLista()
{
    using F = Marsolt::declaracao::Field;
    clear();
    Marsolt::declaracoes lista;
    lista.DBIndex(Global::shared().caminho());
    lista.Fetch(platform::Settings::read(platform::context::QvIEAtual));
    // Item counts from 1, so the loop runs up to and including Count(); a position that gives no
    // row is skipped.
    for (std::int32_t i = 1; i <= lista.Count(); ++i) {
        const std::optional<Marsolt::declaracao> linha = lista.Item(i);
        if (!linha) {
            continue;
        }
        QStringList textos{linha->get(F::Exercício).textOrEmpty(), textoDoTipo(linha->get(F::Tipo))};
        if (comNumero_) {
            textos << linha->get(F::Declaração).textOrEmpty();
        }
        // The tree owns the item from here on, and clear() deletes it on the next fill.
        auto* item = new QTreeWidgetItem(this, textos);
        item->setTextAlignment(1, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    AjustarLargura();
}

// The two visible columns take 1000 + 2640 = 3640 of the 3720 twips. With 12 rows the width stays
// 3720; with 13 it becomes 3975.
void ListaDeclaracoes::AjustarLargura()
{
    // Room for the scroll bar from 13 rows on.
    setFixedWidth(platform::twipsToPixels(3720 + (topLevelItemCount() >= 13 ? 255 : 0)));
}

QTreeWidgetItem* ListaDeclaracoes::selecionado() const
{
    const QList<QTreeWidgetItem*> destacados = selectedItems();
    return destacados.isEmpty() ? nullptr : destacados.first();
}

} // namespace Ezrawin
