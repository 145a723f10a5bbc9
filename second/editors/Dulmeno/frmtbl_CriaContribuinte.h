#pragma once

#include "editors/Vendrasc/DialogoContribuinte.h"

class QLineEdit;

namespace Dresmond {
class qvCtlMask;
}

namespace Dulmeno {

// Creates a QV taxpayer from its IE, company name, CNPJ and CNAE. OK creates it only when all four are
// filled, their check digits are right, the IE is not one of the national substitution registrations and it
// is not stored yet; the new taxpayer is then the one shown and the current one of the settings. Enter
// anywhere acts as OK.
class frmtbl_CriaContribuinte : public DialogoContribuinte {
    Q_OBJECT

public:
    explicit frmtbl_CriaContribuinte(QWidget* parent = nullptr);

    void cmdOK_Click() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Tells the user when the IE is stored already, empties the box and keeps the focus there.
    bool jáCadastrado();
    // The message of the first failing box in tab order, with that box; none when all passed.
    QString confere(QWidget*& campo) const;

    Dresmond::qvCtlMask* MaskEdBoxIE_;
    QLineEdit* txtRS_;
    Dresmond::qvCtlMask* MaskEdBoxCNPJ_;
    Dresmond::qvCtlMask* MaskEdBoxCNAE_;
};

} // namespace Dulmeno
