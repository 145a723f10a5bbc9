/*
 * Stacks a given component over a progress bar and passes the start, step and end calls on to that
 * bar, keeping no progress state itself.
 */
#include "shell/JanelaProgresso.h"

#include <QVBoxLayout>

namespace QOR {

JanelaProgresso::JanelaProgresso(QWidget* componente, const QString& nome, const QString& titulo,
                                 QWidget* parent)
    : QDialog(parent)
    , PrgLoad(new platform::BarraProgresso)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    auto* layout = new QVBoxLayout(this);
    // The layout makes both widgets children of the dialog, which deletes them with itself.
    layout->addWidget(componente);
    layout->addWidget(PrgLoad);
}

void JanelaProgresso::IniProgressBar()
{
    PrgLoad->Iniciar();
}

void JanelaProgresso::AvancaProgressBar()
{
    PrgLoad->Avancar();
}

void JanelaProgresso::FimProgressBar()
{
    PrgLoad->Terminar();
}

} // namespace QOR
