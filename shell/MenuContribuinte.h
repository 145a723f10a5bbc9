#pragma once

namespace QOR {

class FormMORV;

// The taxpayer commands, and showing and hiding the declaration area around them.
class MenuContribuinte {
public:
    explicit MenuContribuinte(FormMORV& janela)
        : janela_(janela)
    {}

    void Novo();
    void Selecionar();
    void Excluir();

    // Hides the tab strip, clears the header and turns off the commands that need a declaration.
    void OcultarDeclaracao();
    // Shows the taxpayer chosen in the taxpayer editor, with no reference loaded.
    void MostrarContribuinte();
    // Removes the export-registration tab (references before the cut-over month have none).
    void OcultarAbaRegistroExp();

private:
    FormMORV& janela_;
};

} // namespace QOR
