#pragma once

#include <QString>
#include <memory>

namespace Ezrawin {
class Exercicio;
}

namespace QV {

class FrmPrincipal;

// The Exercício menu's commands: choosing, creating and deleting a fiscal year through the fiscal-year
// library, loading the chosen declaration, and the type commands.
class MenuExercicio {
public:
    explicit MenuExercicio(FrmPrincipal& janela);
    ~MenuExercicio();

    void Novo();
    void Selecionar();
    void Excluir();
    // 1 normal, 2 substitutive, 3 coligida (after a confirmation).
    void MudarTipo(int tipo);

    // Back to the taxpayer alone: tab 0, no fiscal year in the header, the declaration commands off.
    void LimparExercicio();
    void HabilitarMenus();
    // Tabs 1 and 2, and 3 to 6 for fiscal years from 2001 on.
    void HabilitarAbas();
    // Loads the declaration the settings name into the window.
    void AbrirExercicio();

private:
    Ezrawin::Exercicio& exercicio();

    FrmPrincipal& janela_;
    std::unique_ptr<Ezrawin::Exercicio> exercicio_;
};

} // namespace QV
