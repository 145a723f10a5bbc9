#pragma once

#include "editors/pagina/PaginaApuracao.h"

#include <QString>
#include <QWidget>

namespace Alverno {
class ctl_Debito;
}
namespace Tobrelin {
class ctl_ApuracaoRES;
}
namespace Wexmoor {
class ctl_ApuracaoRPA;
}
namespace Xandrel {
class ctl_Credito;
}

namespace Nobrelt {

// The own-operations assessment of one declaration: the debits block, the credits block and the panel of
// the declaration's regime (RES for "02", RPA for every other), each block's change carried into the panel
// at once. A new regime lays the page out again; the slip is of own operations as the page's flag says, and
// the payments it leads to are the RPA panel's in every regime.
class ctl_ICMS : public editors::pagina::PaginaApuracao {
    Q_OBJECT

public:
    explicit ctl_ICMS(QWidget* parent = nullptr);

    // Fields 064 and 063 of the RPA panel, whatever the regime.
    platform::Currency Deducoes() const;
    platform::Currency SaldoDevedor() const;

    Alverno::ctl_Debito& ctl_Debito() const { return *ctl_Debito_; }
    Xandrel::ctl_Credito& ctl_Credito() const { return *ctl_Credito_; }
    Wexmoor::ctl_ApuracaoRPA& ctl_ApuracaoRPA() const { return *ctl_ApuracaoRPA_; }
    Tobrelin::ctl_ApuracaoRES& ctl_ApuracaoRES() const { return *ctl_ApuracaoRES_; }

private:
    void repassaNumero(std::int32_t numero) override;
    void regimeMudou() override;
    void mostraBlocos() override;
    void recalculaApuracao() override;
    bool guiaDeOpProprias() const override { return OpProprias(); }
    editors::saldos::PainelSaldos& painelDosPagamentos() const override;
    void focoMudou(QWidget* agora) override;
    bool regimeRES() const;

    Alverno::ctl_Debito* ctl_Debito_;
    Xandrel::ctl_Credito* ctl_Credito_;
    Wexmoor::ctl_ApuracaoRPA* ctl_ApuracaoRPA_;
    Tobrelin::ctl_ApuracaoRES* ctl_ApuracaoRES_;
    QWidget* PassaFoco_;
};

} // namespace Nobrelt
