#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class QLabel;

namespace Fenlow {
class ICMS;
}

namespace Harlomb {

// The debit half of the tax-substitution assessment: ST fields 051, 052 (group 002), 053 (group 003) and
// 055, read from the ICMS ledger, whose declaration the main window sets. The block's own number is the
// one its sub-item lists open.
class ctl_DebitoST : public QWidget {
    Q_OBJECT

public:
    explicit ctl_DebitoST(QWidget* parent = nullptr);
    ~ctl_DebitoST() override;

    // Shows every field from the ledger, then raises Recalcular.
    void Mostrar();

    std::int32_t NroQOR() const { return nroQor_; }
    void setNroQOR(std::int32_t numero);

    // Field 055 as shown, its leading blank included.
    QString Campos55() const;

signals:
    void Recalcular();

private:
    void abreGrupo(bool outrosDebitos);

    std::int32_t nroQor_ = -1;
    std::unique_ptr<Fenlow::ICMS> livro_;
    QLabel* txt051_;
    QLabel* txt052_;
    QLabel* txt053_;
    QLabel* txt055_;
};

} // namespace Harlomb
