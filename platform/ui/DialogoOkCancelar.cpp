/*
 * Builds the button strip and leads the ways out of the dialog to two handlers: the buttons
 * through their signals, Esc and the close box through reject. Since fecha ends in accept
 * whichever handler calls it, the dialog's result code does not tell OK from Cancelar.
 */
#include "platform/ui/DialogoOkCancelar.h"

#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

DialogoOkCancelar::DialogoOkCancelar(const QString& título, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , cmdOK_(new QPushButton(QStringLiteral("&OK")))
    , cmdCancelar_(new QPushButton(QStringLiteral("&Cancelar")))
{
    setWindowTitle(título);
    setModal(true);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancelar_->setObjectName(QStringLiteral("cmdCancelar"));
    connect(cmdOK_, &QPushButton::clicked, this, guard([this] { cmdOK_Click(); }));
    connect(cmdCancelar_, &QPushButton::clicked, this, guard([this] { cmdCancelar_Click(); }));

    auto* picButtons = new QWidget;
    picButtons->setObjectName(QStringLiteral("picButtons"));
    auto* botões = new QVBoxLayout(picButtons);
    botões->setContentsMargins(0, 0, 0, 0);
    botões->addWidget(cmdOK_);
    botões->addWidget(cmdCancelar_);
    botões->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picButtons);
}

void DialogoOkCancelar::setConteudo(QWidget* conteudo)
{
    // The cast relies on the QHBoxLayout made in the constructor; stretch 1 gives the content the
    // spare width.
    static_cast<QHBoxLayout*>(layout())->insertWidget(0, conteudo, 1);
}

void DialogoOkCancelar::fecha()
{
    // Set before accept, so that a reject arriving while the dialog closes does not run the
    // Cancelar handler again.
    fechando_ = true;
    accept();
}

void DialogoOkCancelar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fechando_ = false;
}

void DialogoOkCancelar::reject()
{
    if (fechando_) {
        QDialog::reject();
        return;
    }
    // Qt calls reject directly, not through the guarded button signals, so the handler needs a
    // guard here.
    guarded([this] { cmdCancelar_Click(); });
}

} // namespace platform
