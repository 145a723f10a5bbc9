#include "editors/Vendrasc/DialogoContribuinte.h"

#include "editors/Vendrasc/GlobalContrib.h"
#include "platform/ui/Guard.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace Vendrasc {

DialogoContribuinte::DialogoContribuinte(const QString& título, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , cmdOK_(new QPushButton(QStringLiteral("&OK")))
    , cmdCancelar_(new QPushButton(QStringLiteral("&Cancelar")))
{
    setWindowTitle(título);
    setModal(true);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancelar_->setObjectName(QStringLiteral("cmdCancelar"));
    connect(cmdOK_, &QPushButton::clicked, this, [this] { platform::guarded([this] { cmdOK_Click(); }); });
    connect(cmdCancelar_, &QPushButton::clicked, this,
            [this] { platform::guarded([this] { cmdCancelar_Click(); }); });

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

void DialogoContribuinte::setConteudo(QWidget* conteudo)
{
    static_cast<QHBoxLayout*>(layout())->insertWidget(0, conteudo, 1);
}

void DialogoContribuinte::fecha()
{
    fechando_ = true;
    accept();
}

void DialogoContribuinte::cmdCancelar_Click()
{
    GlobalContrib::shared().FlagCancelado = true;
    fecha();
}

void DialogoContribuinte::reject()
{
    if (fechando_) {
        QDialog::reject();
        return;
    }
    platform::guarded([this] { cmdCancelar_Click(); });
}

void DialogoContribuinte::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fechando_ = false;
    if (const QScreen* tela = screen() != nullptr ? screen() : QGuiApplication::primaryScreen()) {
        QRect moldura = frameGeometry();
        moldura.moveCenter(tela->availableGeometry().center());
        move(moldura.topLeft());
    }
}

} // namespace Vendrasc
