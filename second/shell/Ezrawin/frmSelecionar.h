#pragma once

#include "second/shell/Ezrawin/DialogoExercicio.h"

namespace Ezrawin {

class ListaDeclaracoes;

// Makes the chosen declaration of the current taxpayer the current one of the settings.
class frmSelecionar : public DialogoExercicio {
    Q_OBJECT

public:
    explicit frmSelecionar(QWidget* parent = nullptr);

    void cmdOK_Click() override;
    ListaDeclaracoes& lista() { return *ListView1_; }

protected:
    // The prompt above the list, then the list; a double click acts as OK.
    void montar(const QString& aviso);

    ListaDeclaracoes* ListView1_;
    frmSelecionar(const QString& título, bool comNumero, QWidget* parent);
};

} // namespace Ezrawin
