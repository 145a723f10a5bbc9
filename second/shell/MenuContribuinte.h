#pragma once

namespace Dulmeno {
class qvCtlContribuinte;
}

namespace QV {

class FrmPrincipal;

// The Contribuinte menu's commands, through the taxpayer screen on tab 0 and its dialogs.
class MenuContribuinte {
public:
    explicit MenuContribuinte(FrmPrincipal& janela);

    void Novo();
    void Selecionar();
    void Excluir();

    // The tab folder hidden, printing off, the header empty.
    void OcultarDeclaracao();
    // The taxpayer the screen holds in the header, tab 0 alone enabled, no fiscal year; nothing without one.
    void MostrarContribuinte();

private:
    // The new and select commands: the Exercício menu once a taxpayer was chosen, then the taxpayer shown.
    void escolher(void (Dulmeno::qvCtlContribuinte::*comando)());

    FrmPrincipal& janela_;
};

} // namespace QV
