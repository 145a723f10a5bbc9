/*
 * Builds the report selection window and turns its buttons into a result for the caller. The
 * caller fills the list with adicionar, runs the dialog, then reads Acao and selecionadas. Both
 * action buttons go through escolher, which closes the window, while the third only changes the
 * selection.
 */
#include "reports/frmImpressaoRelatorios.h"

#include "reports/frmFiguras.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace RELATORIOS_NAMESPACE {

frmImpressaoRelatorios::frmImpressaoRelatorios(QWidget* parent)
    : QDialog(parent)
    , lstSelecao_(new QListWidget(this))
    , cmdVisualizar_(new QPushButton(QStringLiteral("Visualizar Relatórios Selecionados"), this))
    , cmdImprimir_(new QPushButton(QStringLiteral("Imprimir Relatórios Selecionados"), this))
    , cmdSelecionarTodos_(new QPushButton(QStringLiteral("Selecionar / Limpar Todos os Relatórios"), this))
{
    setWindowTitle(QStringLiteral("Impressão de Relatórios"));
    // Loading the icon can throw, in which case the window is not constructed at all.
    setWindowIcon(QIcon(QPixmap::fromImage(frmFiguras::imgIconeR())));
    setModal(true);
    lstSelecao_->setObjectName(QStringLiteral("lstSelecao"));
    // In this mode a click toggles one row and leaves the others as they are, with no key held
    // down.
    lstSelecao_->setSelectionMode(QAbstractItemView::MultiSelection);
    cmdVisualizar_->setObjectName(QStringLiteral("cmdVisualizar"));
    cmdImprimir_->setObjectName(QStringLiteral("cmdImprimir"));
    cmdSelecionarTodos_->setObjectName(QStringLiteral("cmdSelecionarTodos"));

    auto* Label1 = new QLabel(QStringLiteral("Seleção de Relatórios"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cmdVisualizar_);
    botoes->addWidget(cmdImprimir_);
    botoes->addWidget(cmdSelecionarTodos_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lstSelecao_);
    layout->addLayout(botoes);
    resize(720, 420);

    connect(cmdVisualizar_, &QPushButton::clicked, this, [this] { escolher(Visualizar); });
    connect(cmdImprimir_, &QPushButton::clicked, this, [this] { escolher(ImprimirSelecionados); });
    connect(cmdSelecionarTodos_, &QPushButton::clicked, this, [this] { cmdSelecionarTodos_Click(); });
}

void frmImpressaoRelatorios::adicionar(int linha, const QString& titulo, bool selecionada)
{
    // Passing the list to the constructor inserts the item at once. That must precede setSelected,
    // because the selection belongs to the list and not to a loose item.
    auto* item = new QListWidgetItem(titulo, lstSelecao_);
    // The catalogue row travels with the item, so list positions need not match it: with rows 0, 2
    // and 5 offered and the last two selected, selecionadas gives 2 and 5.
    item->setData(Qt::UserRole, linha);
    item->setSelected(selecionada);
}

QList<int> frmImpressaoRelatorios::selecionadas() const
{
    QList<int> linhas;
    for (int i = 0; i < lstSelecao_->count(); ++i) {
        if (lstSelecao_->item(i)->isSelected()) {
            linhas << lstSelecao_->item(i)->data(Qt::UserRole).toInt();
        }
    }
    return linhas;
}

void frmImpressaoRelatorios::escolher(std::int16_t acao)
{
    // Stored before accept, so the choice is in place when the dialog ends. The selection is not
    // checked here and may be empty.
    Acao = acao;
    accept();
}

void frmImpressaoRelatorios::cmdSelecionarTodos_Click()
{
    // True only when there are rows and all are selected. With two of three selected, the click
    // selects all three, and the next one clears them.
    bool todas = lstSelecao_->count() > 0;
    for (int i = 0; i < lstSelecao_->count() && todas; ++i) {
        todas = lstSelecao_->item(i)->isSelected();
    }
    for (int i = 0; i < lstSelecao_->count(); ++i) {
        lstSelecao_->item(i)->setSelected(!todas);
    }
}

} // namespace RELATORIOS_NAMESPACE
