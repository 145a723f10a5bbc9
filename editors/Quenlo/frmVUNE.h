#pragma once

#include <QDialog>
#include <cstdint>

class QPlainTextEdit;
class QPushButton;

namespace Calvetro {
class ctl_MASK;
}
namespace Kesmalt {
class ctl_CurrencyBox;
}

namespace Quenlo {

// The extra values of a payment slip: its due date (checked against the reference month unless the slip is
// a payment's, whose date is fixed), boxes 10 to 13 and at most eight lines of remarks.
class frmVUNE : public QDialog {
    Q_OBJECT

public:
    // A non-empty `dataVencimentoPagamento` fixes the due date: shown disabled and never checked.
    explicit frmVUNE(QString dataVencimentoPagamento = {}, QWidget* parent = nullptr);
    ~frmVUNE() override;

    bool flagCancelar = true;

    Calvetro::ctl_MASK& DataVencimento() const { return *dataVencimento_; }
    Kesmalt::ctl_CurrencyBox& Campo10() const { return *campos_[0]; }
    Kesmalt::ctl_CurrencyBox& Campo11() const { return *campos_[1]; }
    Kesmalt::ctl_CurrencyBox& Campo12() const { return *campos_[2]; }
    Kesmalt::ctl_CurrencyBox& Campo13() const { return *campos_[3]; }
    QPlainTextEdit& txtObs() const { return *txtObs_; }
    QPushButton& butOK() const { return *butOK_; }
    QPushButton& Cancelar() const { return *cancelar_; }

    void RemoveÚltimaLinha();
    std::int16_t ContaLinha() const;

private:
    void ok();
    void cancela();
    void reaplicaData();

    QString dataFixa_;
    QString referencia_;
    Calvetro::ctl_MASK* dataVencimento_;
    Kesmalt::ctl_CurrencyBox* campos_[4];
    QPlainTextEdit* txtObs_;
    QPushButton* butOK_;
    QPushButton* cancelar_;
    bool aparando_ = false;
};

} // namespace Quenlo
