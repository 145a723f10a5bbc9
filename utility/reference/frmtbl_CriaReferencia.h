#pragma once

#include <QDate>
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Calvetro {
class ctl_MASK;
}

namespace Wolvane {

// Creates a declaration of the current taxpayer: the user picks the regime and types the month (and, for
// RES, the initial month); the month rules refuse what the regime may not receive. The new declaration
// becomes the current one and the current context names its month and regime.
class frmtbl_CriaReferencia : public QDialog {
    Q_OBJECT

public:
    explicit frmtbl_CriaReferencia(QWidget* parent = nullptr);
    // Cancels, as the Cancel button does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Regime { Nenhum, RPA, RES, Dispensado, VardenoST };

    void escolheRegime(Regime regime);
    Regime regimeEscolhido() const;
    void cmdOK_Click();
    // The refusal of the typed months for the chosen regime, with the box to correct; empty when none.
    // Fills the reference date and, for RES, the initial date.
    QString recusa(Regime regime, QWidget*& foco, QDate& referencia, QDate& inicial) const;
    void cria(Regime regime, QDate referencia, QDate inicial);

    QGroupBox* frameReferencia_;
    QGroupBox* RegTrib_;
    QRadioButton* OptButRPA_;
    QRadioButton* OptButRES_;
    QRadioButton* OptButDispensado_;
    QRadioButton* OptButMEST_;
    QGroupBox* frmRPA_;
    QGroupBox* frmRES_;
    QGroupBox* frmDispensado_;
    Calvetro::ctl_MASK* MEBMesAnoRPA_;
    Calvetro::ctl_MASK* MEBMesAnoRES_;
    Calvetro::ctl_MASK* MEBMesAnoDISPENSADO_;
    QLineEdit* txtMesInicial_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancelar_;
};

} // namespace Wolvane
