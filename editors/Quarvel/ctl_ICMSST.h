#pragma once

#include "editors/pagina/PaginaApuracao.h"

#include <QWidget>

namespace Harlomb {
class ctl_DebitoST;
}
namespace Uvaskor {
class ctl_ApuracaoST;
}
namespace Zandroth {
class ctl_CreditoST;
}

namespace Quarvel {

// The tax-substitution assessment of one declaration: the ST debits and credits blocks and the ST panel,
// each block's change carried into the panel at once. One panel serves every regime: the regime is kept
// only, and the controls keep their designed places. The slip is of tax substitution whatever the page's
// flag says.
class ctl_ICMSST : public editors::pagina::PaginaApuracao {
    Q_OBJECT

public:
    explicit ctl_ICMSST(QWidget* parent = nullptr);

    // ST field 062 minus ST field 055: negative when the debits exceed the credits.
    platform::Currency SaldoCredorST11() const;

    Harlomb::ctl_DebitoST& ctl_DebitoST() const { return *ctl_DebitoST_; }
    Zandroth::ctl_CreditoST& ctl_CreditoST() const { return *ctl_CreditoST_; }
    Uvaskor::ctl_ApuracaoST& ctl_ApuracaoST() const { return *ctl_ApuracaoST_; }

private:
    void repassaNumero(std::int32_t numero) override;
    void mostraBlocos() override;
    void recalculaApuracao() override;
    bool guiaDeOpProprias() const override { return false; }
    editors::saldos::PainelSaldos& painelDosPagamentos() const override;

    Harlomb::ctl_DebitoST* ctl_DebitoST_;
    Zandroth::ctl_CreditoST* ctl_CreditoST_;
    Uvaskor::ctl_ApuracaoST* ctl_ApuracaoST_;
};

} // namespace Quarvel
