/*
 * Builds a dialog around one consistency screen and hands it, before it is shown, the number and
 * CNAE from the main window's state and the IE from the header label.
 */
#include "shell/frmConsistirNormal.h"

#include "checks/ctl_Consistir.h"
#include "platform/Value.h"
#include "platform/ui/Guard.h"
#include "shell/FormMORV.h"
#include "shell/QuadroFixo.h"

#include <QLabel>
#include <QVBoxLayout>

namespace QOR {

frmConsistirNormal::frmConsistirNormal(FormMORV& janela)
    : QDialog(&janela)
    , ctl_Consistir1(new Hulvane::ctl_Consistir)
{
    setObjectName(QStringLiteral("frmConsistirNormal"));
    setWindowTitle(QStringLiteral("Consistir "));
    ctl_Consistir1->setObjectName(QStringLiteral("ctl_Consistir1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ctl_Consistir1);
    // The main window's smallest screen holds it.
    resize(760, 480);

    ctl_Consistir1->CarregaLabel();
    // With the screen not yet visible the number may go first; the batch window, which can feed a
    // visible screen, sets it last.
    ctl_Consistir1->setNroQOR(janela.estado().NroQORAtual);
    ctl_Consistir1->setIE(janela.quadro().IESel->text());
    ctl_Consistir1->setCNAE(janela.estado().CNAEAtual);
    ctl_Consistir1->RetiradbClick(false);
    connect(ctl_Consistir1, &Hulvane::ctl_Consistir::Fechar, this, platform::guard([this] { accept(); }));
}

} // namespace QOR
