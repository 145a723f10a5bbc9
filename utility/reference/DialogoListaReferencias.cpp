/*
 * Builds and wires the frame that the selection and deletion dialogs share, and leaves the act of
 * confirming to the derived class. The constructor fills and sizes the list first, because the
 * buttons and the dialog's own size are placed from the list's width. Cancelling ends in reject,
 * which records the outcome in the shared GlobalRef state where the caller reads it after the
 * dialog closes.
 */
#include "utility/reference/DialogoListaReferencias.h"

#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"
#include "utility/reference/GlobalRef.h"
#include "utility/reference/ListaReferencias.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace Wolvane {

namespace {

using platform::twipsToPixels;

// A twip is 1/1440 inch, so 120 twips are 8 pixels at 96 dots per inch.
constexpr int Margem = 120;        // twips
constexpr int AlturaLista = 2880;  // twips
constexpr int LarguraBotao = 1215; // twips
constexpr int AlturaBotao = 375;   // twips

} // namespace

DialogoListaReferencias::DialogoListaReferencias(const QString& titulo, const QString& rotulo,
                                                 bool& ordenadoPorColuna, QWidget* parent)
    : QDialog(parent)
    , Label1_(new QLabel(rotulo, this))
    , ListView1_(new ListaReferencias(ordenadoPorColuna, this))
    , cmdOK_(new QPushButton(QStringLiteral("&OK"), this))
    , cmdCancelar_(new QPushButton(QStringLiteral("&Cancelar"), this))
{
    setWindowTitle(titulo);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Label1_->setObjectName(QStringLiteral("Label1"));
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancelar_->setObjectName(QStringLiteral("cmdCancelar"));
    // Enter in the list is no OK: the old dialogs had no default button. Enter moves on from the list, and
    // presses the button that has the focus.
    cmdOK_->setAutoDefault(false);
    cmdCancelar_->setAutoDefault(false);
    for (QWidget* controle : {static_cast<QWidget*>(ListView1_), static_cast<QWidget*>(cmdOK_),
                              static_cast<QWidget*>(cmdCancelar_)}) {
        controle->installEventFilter(this);
    }

    // confirma is pure virtual here; the lambda calls it only on a click, when the derived object
    // is complete.
    connect(cmdOK_, &QPushButton::clicked, this, platform::guard([this] { confirma(); }));
    connect(ListView1_, &QTreeWidget::itemDoubleClicked, this, platform::guard([this] { confirma(); }));
    connect(cmdCancelar_, &QPushButton::clicked, this, &DialogoListaReferencias::reject);

    // The order matters: columns before rows, the width after the rows whose texts and number it
    // depends on, and the placing last, since it reads that width.
    ListView1_->ConfiguraLista();
    ListView1_->CarregaLista();
    ListView1_->AjustaLarguraLista();
    posiciona();
}

bool DialogoListaReferencias::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key, Key_Enter the one on the number pad.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (auto* botao = qobject_cast<QPushButton*>(watched)) {
                botao->click();
            } else {
                focusNextChild();
            }
            // Taking the key keeps the list from treating it as an activation of the row.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DialogoListaReferencias::reject()
{
    // Set before the base class ends the dialog, so the flag is right once exec returns. QDialog
    // sends Escape and the close box through this override too.
    GlobalRef::instance().Cancelado = true;
    QDialog::reject();
}

void DialogoListaReferencias::posiciona()
{
    // The label ends at 120 + 255 = 375 twips and the list starts at 120 + 330 = 450, a gap of 75.
    Label1_->setGeometry(twipsToPixels(Margem), twipsToPixels(Margem), ListView1_->width(),
                         twipsToPixels(255));
    ListView1_->setGeometry(twipsToPixels(Margem), twipsToPixels(Margem + 330), ListView1_->width(),
                            twipsToPixels(AlturaLista));
    // QRect::right() is the last column inside the rectangle, hence the + 1 here and below.
    const int esquerdaBotoes = ListView1_->geometry().right() + 1 + twipsToPixels(Margem);
    cmdOK_->setGeometry(esquerdaBotoes, ListView1_->y(), twipsToPixels(LarguraBotao),
                        twipsToPixels(AlturaBotao));
    cmdCancelar_->setGeometry(esquerdaBotoes, ListView1_->y() + twipsToPixels(AlturaBotao + Margem),
                              twipsToPixels(LarguraBotao), twipsToPixels(AlturaBotao));
    setFixedSize(cmdOK_->geometry().right() + 1 + twipsToPixels(Margem),
                 ListView1_->geometry().bottom() + 1 + twipsToPixels(Margem));
}

} // namespace Wolvane
