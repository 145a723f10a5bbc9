#include "second/editors/Dulmeno/Dialogo.h"

#include "second/editors/Dulmeno/Global.h"
#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace Dulmeno {

Dialogo::Dialogo(const QString& título, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , cmdOK_(new QPushButton(QStringLiteral("&OK")))
    , cmdCancelar_(new QPushButton(QStringLiteral("&Cancelar")))
{
    setWindowTitle(título);
    setModal(true);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancelar_->setObjectName(QStringLiteral("cmdCancelar"));
    cmdOK_->setAutoDefault(false);
    cmdCancelar_->setAutoDefault(false);
    connect(cmdOK_, &QPushButton::clicked, this, platform::guard([this] { cmdOK_Click(); }));
    connect(cmdCancelar_, &QPushButton::clicked, this, platform::guard([this] { cmdCancelar_Click(); }));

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

void Dialogo::setConteudo(QWidget* conteudo)
{
    static_cast<QHBoxLayout*>(layout())->insertWidget(0, conteudo, 1);
}

void Dialogo::fecha()
{
    fechando_ = true;
    accept();
}

void Dialogo::cmdCancelar_Click()
{
    Global::shared().Cancelado = true;
    fecha();
}

void Dialogo::reject()
{
    if (fechando_) {
        QDialog::reject();
        return;
    }
    platform::guarded([this] { cmdCancelar_Click(); });
}

} // namespace Dulmeno
