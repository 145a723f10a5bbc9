/*
 * Wraps the consistency screen in a dialog and hands it the declaration, the registration and the
 * CNAE before running its first action. The registration comes from the caller, the other two from
 * the settings.
 */
#include "second/shell/FrmConsistir.h"

#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "second/declaration/Sulvarn/qvCtlConsistencia.h"

#include <QVBoxLayout>

namespace QV {

FrmConsistir::FrmConsistir(const QString& ie, QWidget* parent)
    : QDialog(parent)
    , qvCtlConsistencia_(new Sulvarn::qvCtlConsistencia)
{
    setObjectName(QStringLiteral("frmConsistir"));
    setWindowTitle(QStringLiteral("Consistência"));
    auto* layout = new QVBoxLayout(this);
    // Without margins the screen reaches the window's edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(qvCtlConsistencia_);
    qvCtlConsistencia_->CarregaLabel();
    qvCtlConsistencia_->setDeclaracao(platform::Settings::read(platform::context::QvDeclaracaoAtual));
    qvCtlConsistencia_->setIE(ie);
    qvCtlConsistencia_->setCNAE(platform::Settings::read(platform::context::QvCNAEAtual));
    // Called after the three values are set, so the screen already has them.
    qvCtlConsistencia_->RetiradbClick(false);
    connect(qvCtlConsistencia_, &Sulvarn::qvCtlConsistencia::Fechar, this, &QDialog::accept);
}

} // namespace QV
