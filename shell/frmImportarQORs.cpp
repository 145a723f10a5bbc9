/*
 * Wires the import control to its window's progress bar: the start of the reading or of the import
 * begins the bar, NoMeio advances it, the end of either phase finishes it, and Fechar accepts the
 * window.
 */
#include "shell/frmImportarQORs.h"

#include "platform/ui/Guard.h"
#include "transmit/Bexolan/ctl_ImportarQORs.h"

namespace QOR {

frmImportarQORs::frmImportarQORs(QWidget* parent)
    : JanelaProgresso(new Bexolan::ctl_ImportarQORs, QStringLiteral("frmImportarQORs"),
                      QStringLiteral("Importar QORs de Contribuintes"), parent)
{
    // The base constructor received the control unnamed, so the pointer is fetched back by type;
    // the connections below need it to be non-null.
    ctl_ImportarQORs1 = findChild<Bexolan::ctl_ImportarQORs*>();
    ctl_ImportarQORs1->setObjectName(QStringLiteral("ctl_ImportarQORs1"));
    using Bexolan::ctl_ImportarQORs;
    connect(ctl_ImportarQORs1, &ctl_ImportarQORs::Fechar, this, platform::guard([this] { accept(); }));
    for (const auto inicio : {&ctl_ImportarQORs::InicioLeitura, &ctl_ImportarQORs::InicioImportacao}) {
        connect(ctl_ImportarQORs1, inicio, this, platform::guard([this] { IniProgressBar(); }));
    }
    connect(ctl_ImportarQORs1, &ctl_ImportarQORs::NoMeio, this,
            platform::guard([this] { AvancaProgressBar(); }));
    for (const auto fim : {&ctl_ImportarQORs::FimLeitura, &ctl_ImportarQORs::FimImportacao}) {
        connect(ctl_ImportarQORs1, fim, this, platform::guard([this] { FimProgressBar(); }));
    }
}

} // namespace QOR
