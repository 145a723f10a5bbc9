#pragma once

namespace QOR {

class FormMORV;

// The taxpayer commands' effects on the main window: showing and hiding the declaration area.
class MenuContribuinte {
public:
    explicit MenuContribuinte(FormMORV& janela)
        : janela_(janela)
    {}

    // Hides the tab strip, clears the header and turns off the commands that need a declaration.
    void OcultarDeclaracao();

private:
    FormMORV& janela_;
};

} // namespace QOR
