/*
 * Wraps the import control in a dialog sized by its layout and turns the control's Fechar signal
 * into an accepted close, which is the window's only logic.
 */
#include "shell/FrmCadastroQOR40.h"

#include "editors/Rondeval/ctl_CadastroQOR40.h"

#include <QVBoxLayout>

namespace QOR {

FrmCadastroQOR40::FrmCadastroQOR40(QWidget* parent)
    : QDialog(parent)
    , ctl_CadastroQOR40(new Rondeval::ctl_CadastroQOR40)
{
    setObjectName(QStringLiteral("frmCadastroQOR40"));
    setWindowTitle(QStringLiteral("Importar Cadastro da QOR40"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ctl_CadastroQOR40);
    connect(ctl_CadastroQOR40, &Rondeval::ctl_CadastroQOR40::Fechar, this, &QDialog::accept);
}

} // namespace QOR
