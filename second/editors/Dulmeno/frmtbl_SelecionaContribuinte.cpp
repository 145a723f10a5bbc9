/*
 * Makes the highlighted taxpayer the current one. OK fetches its record into the shared taxpayer,
 * stores its IE and CNAE in the settings and closes. With no row highlighted it returns early,
 * leaving the dialog open and the state unchanged.
 */
#include "second/editors/Dulmeno/frmtbl_SelecionaContribuinte.h"

#include "editors/Vendrasc/ListaContribuintes.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "second/editors/Dulmeno/Global.h"

namespace Dulmeno {

frmtbl_SelecionaContribuinte::frmtbl_SelecionaContribuinte(QWidget* parent)
    : DialogoLista(QStringLiteral("Seleção de Contribuinte"),
                   QStringLiteral("Selecione o Contribuinte que deseja abrir:"),
                   Global::shared().SeleçãoOrdenada, parent)
{
    setObjectName(QStringLiteral("frmtbl_SelecionaContribuinte"));
}

void frmtbl_SelecionaContribuinte::cmdOK_Click()
{
    const QString ie = ListViewContribuinte_->ieDestacado();
    if (ie.isEmpty()) {
        return;
    }
    Global& global = Global::shared();
    Marsolt::Contribuinte& atual = global.contribuinte();
    atual.DBIndex(global.caminho());
    atual.Fetch(ie);
    // qvCtlContribuinte reads this flag after exec and refills its fields only when it is false.
    global.Cancelado = false;
    platform::Settings::write(platform::context::QvIEAtual, ie);
    platform::Settings::write(platform::context::QvCNAEAtual, ListViewContribuinte_->cnaeDestacado());
    fecha();
}

} // namespace Dulmeno
