#pragma once

#include "editors/Vendrasc/TelaContribuinte.h"

#include <QString>

namespace Marsolt {
class Contribuinte;
}

namespace Dulmeno {

// The QV taxpayer screen: the register of the current taxpayer, each change written to the current database
// at once, and the taxpayer commands (new, select, delete), each through its modal dialog. After a command
// `Cancelado` tells whether it chose nothing; `IE` and `RS` then fill the host's header.
//
// A stored change of the CNPJ or the CNAE raises `Alterou`; one of the company name raises `MudouRS`.
// Every box writes through while the screen shows a taxpayer, however it came to be shown.
class qvCtlContribuinte : public TelaContribuinte {
    Q_OBJECT

public:
    explicit qvCtlContribuinte(QWidget* parent = nullptr);

    void NovoContribuinte();
    void SelecionarContribuinte();
    void ExcluirContribuinte();
    // Loads the taxpayer whose IE the screen shows (an empty screen when there is none), without a dialog.
    void SelecionarContribuinteInternamente();
    void SelecionaContribuinteConsisteLote(const QString& pvtIE);

    void setIE(const QString& ie);

signals:
    void Alterou();
    void MudouRS();

protected:
    // Write a text box's or a masked box's change through the taxpayer shown.
    void gravaTexto(int campo, const QString& texto) override;
    void gravaMascara(int campo, const QString& texto) override;
    void showEvent(QShowEvent* event) override;

private:
    void PreencherCampos();
    void LimparTela();
    void CarregarMunicipios();
    void carregar(const QString& ie);
    // The shared taxpayer row, while the screen shows it; null when an edit has no row to go to.
    Marsolt::Contribuinte* linhaMostrada();
    // False while the screen fills or clears its boxes, so that those changes are not written back.
    bool Carregado_ = false;
};

} // namespace Dulmeno
