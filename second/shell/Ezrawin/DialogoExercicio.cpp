#include "second/shell/Ezrawin/DialogoExercicio.h"

#include "platform/ui/Guard.h"
#include "second/shell/Ezrawin/Global.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace Ezrawin {

DialogoExercicio::DialogoExercicio(const QString& título, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , cmdOK_(new QPushButton(QStringLiteral("&OK")))
    , cmdCancelar_(new QPushButton(QStringLiteral("&Cancelar")))
    , conteudo_(new QVBoxLayout)
{
    setWindowTitle(título);
    setModal(true);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancelar_->setObjectName(QStringLiteral("cmdCancelar"));
    cmdOK_->setAutoDefault(false);
    cmdCancelar_->setAutoDefault(false);
    connect(cmdOK_, &QPushButton::clicked, this, platform::guard([this] { cmdOK_Click(); }));
    connect(cmdCancelar_, &QPushButton::clicked, this, platform::guard([this] { cmdCancelar_Click(); }));
    auto* botões = new QVBoxLayout;
    botões->addWidget(cmdOK_);
    botões->addWidget(cmdCancelar_);
    botões->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(conteudo_, 1);
    layout->addLayout(botões);
}

void DialogoExercicio::fecha()
{
    fechando_ = true;
    accept();
}

void DialogoExercicio::cmdCancelar_Click()
{
    Global::shared().ExercicioCancelado = true;
    fecha();
}

void DialogoExercicio::reject()
{
    if (fechando_) {
        QDialog::reject();
        return;
    }
    platform::guarded([this] { cmdCancelar_Click(); });
}

} // namespace Ezrawin
