#include "shell/MenuContribuinte.h"

#include "shell/FormMORV.h"
#include "shell/Menus.h"
#include "shell/QuadroFixo.h"

#include <QAction>
#include <QTabWidget>

namespace QOR {

void MenuContribuinte::OcultarDeclaracao()
{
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

} // namespace QOR
