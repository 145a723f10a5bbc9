/*
 * Opens the taxpayer highlighted in the list: OK loads it into the record shared through
 * GlobalContrib, then stores its IE as the current one and closes. An empty list has no row to
 * highlight, and OK then does nothing.
 */
#include "editors/Vendrasc/frmtbl_SelecionaContribuinte.h"

#include "editors/Vendrasc/GlobalContrib.h"
#include "editors/Vendrasc/ListaContribuintes.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"

namespace Vendrasc {

frmtbl_SelecionaContribuinte::frmtbl_SelecionaContribuinte(QWidget* parent)
    : DialogoLista(QStringLiteral("Seleção de Contribuinte"),
                   QStringLiteral("Selecione o Contribuinte que deseja abrir:"),
                   GlobalContrib::shared().SeleçãoOrdenadaPorColuna, parent)
{
    setObjectName(QStringLiteral("frmtbl_SelecionaContribuinte"));
    // OK must always have a row to open: the first one is highlighted from the start.
    if (QTreeWidgetItem* primeira = ListViewContribuinte_->topLevelItem(0)) {
        ListViewContribuinte_->setCurrentItem(primeira);
    }
}

void frmtbl_SelecionaContribuinte::cmdOK_Click()
{
    const QString ie = ListViewContribuinte_->ieDestacado();
    if (ie.isEmpty() || !GlobalContrib::shared().carrega(ie)) {
        return;
    }
    // Written only after the load succeeds, so a failed one leaves the previous IE current.
    platform::Settings::write(platform::context::IEAtual, ie);
    fecha();
}

} // namespace Vendrasc
