/*
 * Carries out the taxpayer commands: any declaration area still showing is taken down first, then
 * the taxpayer editor does the work. Creating and selecting bring the area back unless the editor
 * reports a cancel, so after a cancel nothing here shows it again. Deleting leaves it hidden. The
 * area comes back with a taxpayer but no reference, which MenuReferencia then supplies.
 */
#include "shell/MenuContribuinte.h"

#include "editors/Vendrasc/ctl_Contribuinte.h"
#include "shell/FormMORV.h"
#include "shell/MenuReferencia.h"
#include "shell/Menus.h"
#include "shell/QuadroFixo.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>

namespace QOR {

void MenuContribuinte::Novo()
{
    if (janela_.Pastas().isVisible()) {
        OcultarDeclaracao();
    }
    janela_.ctl_Contribuinte().NovoContribuinte();
    if (!janela_.ctl_Contribuinte().Cancelado()) {
        MostrarContribuinte();
    }
}

void MenuContribuinte::Selecionar()
{
    if (janela_.Pastas().isVisible()) {
        OcultarDeclaracao();
    }
    janela_.ctl_Contribuinte().SelecionarContribuinte();
    if (!janela_.ctl_Contribuinte().Cancelado()) {
        MostrarContribuinte();
        OcultarAbaRegistroExp();
    }
}

void MenuContribuinte::Excluir()
{
    if (janela_.Pastas().isVisible()) {
        OcultarDeclaracao();
    }
    janela_.ctl_Contribuinte().ExcluirContribuinte();
}

void MenuContribuinte::OcultarDeclaracao()
{
    janela_.fecharJanelasDaDeclaracao();
    // Zero stands for no declaration loaded, the same value CarregarReferencia stores when there
    // is no regime.
    janela_.estado().NroQORAtual = 0;
    janela_.Pastas().hide();
    janela_.quadro().LimparQuadro(true);
    Menus& menus = janela_.menus();
    menus.mnReferencia->setVisible(false);
    menus.mnReferencia->setEnabled(false);
    for (QAction* item :
         {menus.mnImprimir, menus.mnNormal, menus.mnSubstitutiva, menus.mnColigida, menus.mnConsistir}) {
        item->setEnabled(false);
    }
}

void MenuContribuinte::MostrarContribuinte()
{
    QTabWidget& pastas = janela_.Pastas();
    pastas.show();
    pastas.setTabEnabled(0, true);
    // Tabs 1 to 7 stay closed until MenuReferencia::HabilitarAbas opens them for a loaded
    // reference.
    for (int aba = 1; aba <= 7; ++aba) {
        pastas.setTabEnabled(aba, false);
    }
    pastas.setCurrentIndex(0);
    janela_.menus().mnReferencia->setVisible(true);
    janela_.menus().mnReferencia->setEnabled(true);
    janela_.menus().mnImprimir->setEnabled(false);
    const Vendrasc::ctl_Contribuinte& editor = janela_.ctl_Contribuinte();
    // This label is more than display: the reference commands read the registration back from
    // IESel, so it must be set before they run.
    janela_.quadro().IESel->setText(editor.IE());
    janela_.quadro().RSSel->setText(editor.RS());
    janela_.estado().CNAEAtual = editor.CNAE();
    MenuReferencia(janela_).LimparReferencia();
}

void MenuContribuinte::OcultarAbaRegistroExp()
{
    janela_.mostrarAbaRegistroExp(false);
}

} // namespace QOR
