#pragma once

#include "editors/blocos/Bloco.h"

// moc cannot read the C++20 library headers behind platform/Value.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "platform/Currency.h"
#endif

#include <QString>
#include <array>

class QLabel;

namespace Kesmalt {
class ctl_CurrencyBox;
}

namespace editors::blocos {

// The block of own operations (ctl_Credito), its 061 stored in the declaration's row.
extern const Variante creditoProprio;
// The block of tax substitution (ctl_CreditoST), its 061 stored through the ICMS ledger.
extern const Variante creditoST;

// The credit half of an assessment of one declaration: the tax of the entries (056), the other credits
// (057, group 007), the debit reversals (058, group 008), their subtotal (060), the credit carried from the
// previous period (061), which the user types and the block stores as it is typed, and the total (062).
class BlocoCredito : public Bloco {
    Q_OBJECT

public:
    ~BlocoCredito() override;

    // Recomputes and shows every field, then raises Recalcular.
    void Mostrar();

    // Field 062: own operations give it as shown, its leading blank included; tax substitution as
    // "#,##0.00", without the blank.
    QString Campos62() const;

    Kesmalt::ctl_CurrencyBox& txt061() const { return *txt061_; }

protected:
    BlocoCredito(const Variante& variante, QWidget* parent);

    // The buttons of groups 007 and 008.
    const std::array<QPushButton*, 2>& botoes() const { return botoes_; }

private:
    void grupoFechou(const Grupo& grupo) override;
    // The amount of row 056, 057 or 058 as "#,##0.00".
    QString campo(std::size_t linha) const;
    QString campo060() const;
    QString campo062() const;
    QString le061() const;
    void grava061(platform::Currency valor);
    void mostra061();
    void mudou061();

    platform::Currency ultimo061_;
    bool carregando_ = false;
    // 056, 057, 058 and 060.
    std::array<QLabel*, 4> txt_{};
    Kesmalt::ctl_CurrencyBox* txt061_;
    QLabel* txt062_;
    std::array<QPushButton*, 2> botoes_{};
};

} // namespace editors::blocos
