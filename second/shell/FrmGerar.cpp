/*
 * Hosts the file-generation screen and turns its two signals into the dialog's result. Asking to
 * open a declaration brings the main window up to date and accepts; closing merely rejects, so the
 * caller can tell the two apart.
 */
#include "second/shell/FrmGerar.h"

#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/ui/Guard.h"
#include "second/declaration/Kolvessa/qvCtlGerar.h"
#include "second/editors/Dulmeno/qvCtlContribuinte.h"
#include "second/shell/FrmPrincipal.h"
#include "second/shell/MenuContribuinte.h"
#include "second/shell/MenuExercicio.h"
#include "second/shell/QuadroFixo.h"

#include <QMenu>
#include <QVBoxLayout>

namespace QV {

FrmGerar::FrmGerar(FrmPrincipal& principal)
    : QDialog(&principal)
    , principal_(principal)
    , qvCtlGerar_(new Kolvessa::qvCtlGerar)
{
    setObjectName(QStringLiteral("frmGerar"));
    setWindowTitle(QStringLiteral("Geração do Arquivo de Transmissão"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(qvCtlGerar_);
    // A menu's entry in the menu bar is shown or hidden through its action, not through the menu
    // widget.
    principal_.mnexercicio->menuAction()->setVisible(false);
    connect(qvCtlGerar_, &Kolvessa::qvCtlGerar::AbreDeclaracao, this,
            platform::guard([this] { AbreDeclaracao(); }));
    connect(qvCtlGerar_, &Kolvessa::qvCtlGerar::Fechar, this, &QDialog::reject);
}

void FrmGerar::AbreDeclaracao()
{
    // Undoes the hiding done in the constructor.
    principal_.mnexercicio->menuAction()->setVisible(true);
    principal_.Pastas().setVisible(true);
    // The registration is set before the taxpayer is shown, and the declaration is opened after
    // that.
    principal_.ctlContribuinte().setIE(platform::Settings::read(platform::context::QvIEAtual));
    principal_.menuContribuinte().MostrarContribuinte();
    principal_.menuExercicio().AbrirExercicio();
    principal_.quadro().MostrarTipo(platform::Settings::read(platform::context::QvTipoAtual), true);
    // Comes last, so the main window is already updated when the dialog ends.
    accept();
}

} // namespace QV
