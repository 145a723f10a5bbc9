#pragma once

#include <QString>

namespace QV {

class FrmPrincipal;

// The header of the main window: its colours per declaration type and its clearing.
class QuadroFixo {
public:
    explicit QuadroFixo(FrmPrincipal& janela);

    // White background, black text on the four value labels.
    void PintarQuadro();
    // "Normal"/"1", "Substitutiva"/"2" or "Coligida"/"3": the type's colours and check mark, and its name in
    // the header when `mostrar`; any other text changes nothing.
    void MostrarTipo(const QString& tipo, bool mostrar);
    // Clears fiscal year and type, and with `tudo` the IE and company name too; white background.
    void LimparQuadro(bool tudo);

private:
    FrmPrincipal& janela_;
};

} // namespace QV
