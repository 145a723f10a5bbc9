#pragma once

#include "editors/Vendrasc/DialogoContribuinte.h"

class QLineEdit;

namespace Calvetro {
class ctl_MASK;
}

namespace Vendrasc {

// Creates a taxpayer from its IE, company name and CNPJ. OK creates it only when the three are filled, their
// check digits are right and the IE is not stored yet; the new taxpayer is then the one held for the control
// and the current one of the settings. Enter anywhere acts as OK.
class frmtbl_CriaContribuinte : public DialogoContribuinte {
    Q_OBJECT

public:
    explicit frmtbl_CriaContribuinte(QWidget* parent = nullptr);

    void cmdOK_Click() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Tells the user when the IE is stored already; gives whether it is.
    bool jáCadastrado(const QString& ie) const;
    void MaskEdBoxIE_LostFocus();
    // The message of the checks' last failure, with the field it sends the user to; none when all passed.
    QString confere(QWidget*& campo) const;

    Calvetro::ctl_MASK* MaskEdBoxIE_;
    QLineEdit* txtRS_;
    Calvetro::ctl_MASK* MaskEdBoxCNPJ_;
    Calvetro::ctl_MASK* MaskEdBoxCNAE_;
};

} // namespace Vendrasc
