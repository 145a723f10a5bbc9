/*
 * Runs the taxpayer commands in one pattern: hide what is open, let the taxpayer screen carry out
 * the command, then show the taxpayer that screen holds. The screen keeps the state, and its
 * cancelled flag and registration, read after the command, decide what becomes visible.
 */
#include "second/shell/MenuContribuinte.h"

#include "second/editors/Dulmeno/qvCtlContribuinte.h"
#include "second/shell/FrmPrincipal.h"
#include "second/shell/MenuExercicio.h"
#include "second/shell/QuadroFixo.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace QV {

MenuContribuinte::MenuContribuinte(FrmPrincipal& janela)
    : janela_(janela)
{
}

void MenuContribuinte::OcultarDeclaracao()
{
    janela_.Pastas().setVisible(false);
    janela_.item(QStringLiteral("mnImprimir"))->setEnabled(false);
    janela_.quadro().LimparQuadro(true);
}

void MenuContribuinte::MostrarContribuinte()
{
    Dulmeno::qvCtlContribuinte& tela = janela_.ctlContribuinte();
    // Without a registration nothing is shown again, so a tab folder hidden earlier stays hidden.
    if (tela.IE().isEmpty()) {
        return;
    }
    QTabWidget& pastas = janela_.Pastas();
    pastas.setVisible(true);
    pastas.setTabEnabled(0, true);
    for (int aba = 1; aba < FrmPrincipal::NumeroAbas; ++aba) {
        pastas.setTabEnabled(aba, false);
    }
    pastas.setCurrentIndex(0);
    janela_.IESel->setText(tela.IE());
    janela_.RSSel->setText(tela.RS());
    janela_.menuExercicio().LimparExercicio();
}

void MenuContribuinte::Novo()
{
    escolher(&Dulmeno::qvCtlContribuinte::NovoContribuinte);
}

void MenuContribuinte::Selecionar()
{
    escolher(&Dulmeno::qvCtlContribuinte::SelecionarContribuinte);
}

void MenuContribuinte::escolher(void (Dulmeno::qvCtlContribuinte::*comando)())
{
    if (janela_.Pastas().isVisible()) {
        OcultarDeclaracao();
    }
    (janela_.ctlContribuinte().*comando)();
    // Cancelling leaves the Exercício menu as it was. MostrarContribuinte runs either way, so a
    // taxpayer still held by the screen comes back, though with its declaration tabs disabled.
    if (!janela_.ctlContribuinte().Cancelado()) {
        janela_.mnexercicio->menuAction()->setVisible(true);
    }
    MostrarContribuinte();
}

void MenuContribuinte::Excluir()
{
    if (janela_.Pastas().isVisible()) {
        OcultarDeclaracao();
    }
    janela_.ctlContribuinte().ExcluirContribuinte();
    // After a deletion the tab folder stays hidden and the Exercício menu goes too; a cancelled
    // one shows the taxpayer again.
    if (!janela_.ctlContribuinte().Cancelado()) {
        janela_.mnexercicio->menuAction()->setVisible(false);
    } else {
        MostrarContribuinte();
    }
}

} // namespace QV
