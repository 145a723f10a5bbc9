/*
 * Puts the export control into a progress window and lets the control's signals drive the bar from
 * start to finish and close the window.
 */
#include "shell/frmExportarQORs.h"

#include "platform/ui/Guard.h"
#include "transmit/Falquor/ctl_ExportarQORs.h"

namespace QOR {

frmExportarQORs::frmExportarQORs(QWidget* parent)
    : JanelaProgresso(new Falquor::ctl_ExportarQORs, QStringLiteral("frmExportarQORs"),
                      QStringLiteral("Exportar QORs de Contribuintes"), parent)
{
    // The control is created inside the call to the base constructor, so no pointer to it is at
    // hand; the search by type finds it among the window's children.
    ctl_ExportarQORs1 = findChild<Falquor::ctl_ExportarQORs*>();
    ctl_ExportarQORs1->setObjectName(QStringLiteral("ctl_ExportarQORs1"));
    using Falquor::ctl_ExportarQORs;
    connect(ctl_ExportarQORs1, &ctl_ExportarQORs::Fechar, this, platform::guard([this] { accept(); }));
    connect(ctl_ExportarQORs1, &ctl_ExportarQORs::InicioImportacao, this,
            platform::guard([this] { IniProgressBar(); }));
    connect(ctl_ExportarQORs1, &ctl_ExportarQORs::NoMeio, this, platform::guard([this] { AvancaProgressBar(); }));
    connect(ctl_ExportarQORs1, &ctl_ExportarQORs::FimImportacao, this,
            platform::guard([this] { FimProgressBar(); }));
}

} // namespace QOR
