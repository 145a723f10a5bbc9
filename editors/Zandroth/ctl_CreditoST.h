#pragma once

// moc cannot read the C++20 library headers behind platform/Value.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "platform/Currency.h"
#endif

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class QLabel;
class QPushButton;

namespace Fenlow {
class ICMS;
}
namespace Kesmalt {
class ctl_CurrencyBox;
}

namespace Zandroth {

// The credit half of the tax-substitution assessment: ST fields 056, 057 (group 007), 058 (group 008), the
// subtotal 060, the ST credit carried from the previous period (061), typed and stored through the ICMS
// ledger as it is typed, and the total 062. The ledger's declaration is the one the main window set.
class ctl_CreditoST : public QWidget {
    Q_OBJECT

public:
    explicit ctl_CreditoST(QWidget* parent = nullptr);
    ~ctl_CreditoST() override;

    void Mostrar();

    std::int32_t NroQOR() const { return nroQor_; }
    void setNroQOR(std::int32_t numero);

    // Field 062 as "#,##0.00", without the blank it is shown with.
    QString Campos62() const;

    Kesmalt::ctl_CurrencyBox& txt061() const { return *txt061_; }
    QPushButton& PassaFoco() const { return *passaFoco_; }

signals:
    void Recalcular();

private:
    void abreGrupo(bool outrosCreditos);
    QString campo060() const;
    QString campo062() const;
    QString le061() const;
    void mostra061();
    void mudou061();

    std::int32_t nroQor_ = -1;
    QString caminho_;
    std::unique_ptr<Fenlow::ICMS> livro_;
    platform::Currency ultimo061_;
    QLabel* txt056_;
    QLabel* txt057_;
    QLabel* txt058_;
    QLabel* txt060_;
    Kesmalt::ctl_CurrencyBox* txt061_;
    QLabel* txt062_;
    QPushButton* passaFoco_;
};

} // namespace Zandroth
