#pragma once

#include "controls/Calvetro/Variant.h"
#include "editors/Vendrasc/DialogoContribuinte.h"

class QLineEdit;

namespace CALVETRO_NAMESPACE {
class CALVETRO_MASK;
}

namespace VENDRASC_NAMESPACE {

// Creates a taxpayer of either application from its IE, company name and CNPJ, and in the second one its
// CNAE. OK creates it only when these are filled, their check digits are right and the IE is not stored yet
// (nor, in the second application, one of the national substitution registrations); the new taxpayer is
// then the one held for the screen and the current one of the settings. Enter anywhere acts as OK.
class frmtbl_CriaContribuinte : public DialogoContribuinte {
    Q_OBJECT

public:
    explicit frmtbl_CriaContribuinte(QWidget* parent = nullptr);

    void cmdOK_Click() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Mascara = CALVETRO_NAMESPACE::CALVETRO_MASK;

    // Tells the user when the IE is stored already; gives whether it is.
    bool jáCadastrado(const QString& ie) const;
    void MaskEdBoxIE_LostFocus();
    // The message of the checks' last failure, with the field it sends the user to; none when all passed.
    QString confere(QWidget*& campo) const;

    Mascara* MaskEdBoxIE_;
    QLineEdit* txtRS_;
    Mascara* MaskEdBoxCNPJ_;
    Mascara* MaskEdBoxCNAE_;
};

} // namespace VENDRASC_NAMESPACE
