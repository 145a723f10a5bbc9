/*
 * Shows the progress of a print run and records a request to stop it. The code that prints sets
 * the maximum, then the value and message as it goes, and has to ask Cancelado() itself, since
 * nothing here interrupts the run.
 */
#include "reports/engine/frmImpressao.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace Pradlin {

frmImpressao::frmImpressao(QWidget* parent)
    : QDialog(parent)
    , pbrProgresso_(new QProgressBar(this))
    , lblMensagem_(new QLabel(QStringLiteral("Iniciando Impressão"), this))
    , cmdCancelar_(new QPushButton(QStringLiteral("&Cancelar"), this))
{
    setWindowTitle(QStringLiteral("Imprimindo Relatório"));
    setModal(false);
    pbrProgresso_->setObjectName(QStringLiteral("pbrProgresso"));
    pbrProgresso_->setTextVisible(false);
    lblMensagem_->setObjectName(QStringLiteral("lblMensagem"));
    cmdCancelar_->setObjectName(QStringLiteral("cmdCancelar"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMensagem_);
    layout->addWidget(pbrProgresso_);
    layout->addWidget(cmdCancelar_, 0, Qt::AlignRight);
    setMinimumWidth(320);

    connect(cmdCancelar_, &QPushButton::clicked, this, [this] {
        // The click just sets the flag and leaves the window open; the disabled button shows that
        // the request was taken.
        cancelado_ = true;
        cmdCancelar_->setEnabled(false);
    });
}

void frmImpressao::definirMaximo(int maximo)
{
    // A maximum of 0 makes the range empty, which Qt shows as a busy indicator instead of a share
    // done.
    pbrProgresso_->setRange(0, maximo);
}

void frmImpressao::definirValor(int valor)
{
    pbrProgresso_->setValue(valor);
}

void frmImpressao::definirMensagem(const QString& mensagem)
{
    lblMensagem_->setText(mensagem);
}

} // namespace Pradlin
