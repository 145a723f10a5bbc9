/*
 * Builds the tax-substitution page out of three child blocks and keeps their figures in step. A
 * Recalcular signal from the debits or the credits block carries totals 055 and 062 of those
 * blocks into the panel, and the panel's HabilitaBotVUNE signal switches the slip button. The
 * overrides give the base page what is particular to this one: where the number goes, which blocks
 * are shown and which panel holds the balances.
 */
#include "editors/Quarvel/ctl_ICMSST.h"

#include "editors/Harlomb/ctl_DebitoST.h"
#include "editors/Uvaskor/ctl_ApuracaoST.h"
#include "editors/Zandroth/ctl_CreditoST.h"
#include "editors/common/Pagina.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"

#include <QPushButton>

namespace Quarvel {

ctl_ICMSST::ctl_ICMSST(QWidget* parent)
    : PaginaApuracao(QStringLiteral("ctl_ICMSST"), platform::twipsRect(6210, 4710, 1245, 345), parent)
    , ctl_DebitoST_(platform::place(new Harlomb::ctl_DebitoST(this), QStringLiteral("ctl_DebitoST"),
                                    platform::twipsRect(0, 0, 7845, 1395)))
    , ctl_CreditoST_(platform::place(new Zandroth::ctl_CreditoST(this), QStringLiteral("ctl_CreditoST"),
                                     platform::twipsRect(0, 1350, 7845, 1905)))
    , ctl_ApuracaoST_(platform::place(new Uvaskor::ctl_ApuracaoST(this), QStringLiteral("ctl_ApuracaoST"),
                                      platform::twipsRect(0, 3240, 7845, 1365)))
{
    setMinimumSize(platform::twipsToPixels(8400), platform::twipsToPixels(5115));
    editors::encadeiaTab({ctl_DebitoST_, ctl_CreditoST_, ctl_ApuracaoST_, &butVUNE()});
    // Focus given to the page goes to the credits block, although the Tab chain starts at the
    // debits.
    setFocusProxy(ctl_CreditoST_);

    connect(ctl_DebitoST_, &Harlomb::ctl_DebitoST::Recalcular, this,
            platform::guard([this] { recalculaApuracao(); }));
    connect(ctl_CreditoST_, &Zandroth::ctl_CreditoST::Recalcular, this,
            platform::guard([this] { recalculaApuracao(); }));
    connect(ctl_ApuracaoST_, &Uvaskor::ctl_ApuracaoST::HabilitaBotVUNE, this,
            [this](bool habilitado) { butVUNE().setEnabled(habilitado); });
}

void ctl_ICMSST::repassaNumero(std::int32_t numero)
{
    ctl_DebitoST_->setNroQOR(numero);
    ctl_CreditoST_->setNroQOR(numero);
    ctl_ApuracaoST_->setNroQOR(numero);
}

// Read from the panel, not from the two blocks: credits of 100,00 against debits of 330,00 give
// -230,00.
platform::Currency ctl_ICMSST::SaldoCredorST11() const
{
    return ctl_ApuracaoST_->Campo62() - ctl_ApuracaoST_->Campo55();
}

// The panel is not shown from here, as its figures depend on both blocks and reach it through
// recalculaApuracao.
void ctl_ICMSST::mostraBlocos()
{
    ctl_DebitoST_->Mostrar();
    ctl_CreditoST_->Mostrar();
}

void ctl_ICMSST::recalculaApuracao()
{
    recalcula(*ctl_ApuracaoST_, ctl_DebitoST_->Campos55(), ctl_CreditoST_->Campos62());
}

editors::saldos::PainelSaldos& ctl_ICMSST::painelDosPagamentos() const
{
    return *ctl_ApuracaoST_;
}

} // namespace Quarvel
