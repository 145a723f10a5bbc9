#pragma once

#include <QString>

namespace QOR {

class FormMORV;

// The reference commands and the loading of a declaration into the header and the editors, with the tab
// rules of its month, regime and taxpayer.
class MenuReferencia {
public:
    explicit MenuReferencia(FormMORV& janela)
        : janela_(janela)
    {}

    void Nova();
    void Selecionar();
    void Excluir();

    // Forgets the loaded reference on screen.
    void LimparReferencia();
    // Loads the reference selected in the reference interface.
    void CarregarReferencia();
    void HabilitarAbas();
    void DesabilitarAbas();

    // Field 064 of the loaded declaration: own operations as "#,##0.00", substitution as stored.
    QString ValorCampo064RPA() const;
    QString ValorCampo064ST() const;

private:
    bool taxpayerOfTheFiscalOffice() const; // state registrations beginning with "8"
    void regraDoFoco();

    FormMORV& janela_;
};

} // namespace QOR
