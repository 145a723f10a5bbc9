/*
 * Wires the import dialog to its window's progress bar: either start signal begins the bar, NoMeio
 * advances it, either finish signal ends it, and Fechar accepts the window.
 */
#include "shell/frmImportarPreFormatado.h"

#include "platform/ui/Guard.h"
#include "prefile/import/ctlDlgPre.h"

namespace QOR {

frmImportarPreFormatado::frmImportarPreFormatado(QWidget* parent)
    : JanelaProgresso(new Corvilt::ctlDlgPre, QStringLiteral("frmImportarPreFormatado"),
                      QStringLiteral("Importar Arquivo Pré-Formatado"), parent)
{
    // The new dialog went straight to the base constructor, so it is looked up again among the
    // children; it is used at once, with no null check.
    ctlDlgPre1 = findChild<Corvilt::ctlDlgPre*>();
    ctlDlgPre1->setObjectName(QStringLiteral("ctlDlgPre1"));
    using Corvilt::ctlDlgPre;
    connect(ctlDlgPre1, &ctlDlgPre::Fechar, this, platform::guard([this] { accept(); }));
    for (const auto inicio : {&ctlDlgPre::IniciouLeitura, &ctlDlgPre::IniciouImportacao}) {
        connect(ctlDlgPre1, inicio, this, platform::guard([this] { IniProgressBar(); }));
    }
    connect(ctlDlgPre1, &ctlDlgPre::NoMeio, this, platform::guard([this] { AvancaProgressBar(); }));
    for (const auto fim : {&ctlDlgPre::FinalizouLeitura, &ctlDlgPre::FinalizouImportacao}) {
        connect(ctlDlgPre1, fim, this, platform::guard([this] { FimProgressBar(); }));
    }
}

} // namespace QOR
