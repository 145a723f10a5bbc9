/*
 * Lays out the debits block, the credits block and one of two assessment panels, and keeps the
 * shown panel in step with the blocks. A Recalcular signal from either block leads to
 * recalculaApuracao, which hands the two block totals to the panel of the current regime. Both
 * panels exist all the time and receive the declaration number; the regime decides which one is
 * visible and where the slip button stands. The general handling of declaration, focus and slip
 * lies in the base class, which reaches this page through the overridden methods.
 */
#include "editors/Nobrelt/ctl_ICMS.h"

#include "editors/Alverno/ctl_Debito.h"
#include "editors/Tobrelin/ctl_ApuracaoRES.h"
#include "editors/Wexmoor/ctl_ApuracaoRPA.h"
#include "editors/Xandrel/ctl_Credito.h"
#include "editors/common/Pagina.h"
#include "platform/Amounts.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ParadaFoco.h"
#include "platform/ui/Ui.h"

#include <QPushButton>

namespace Nobrelt {

namespace {

// Top of whichever panel is shown. The credits block ends at 1335 + 1875 = 3210, just above it.
constexpr int TopoPainel = 3225;
// Down to the slips button below the taller of the two panels, and a margin.
constexpr int AlturaPagina = TopoPainel + 2325 + 100 + 345 + 100;

} // namespace

ctl_ICMS::ctl_ICMS(QWidget* parent)
    : PaginaApuracao(QStringLiteral("ctl_ICMS"), platform::twipsRect(6210, 6990, 1245, 345), parent)
    , ctl_Debito_(platform::place(new Alverno::ctl_Debito(this), QStringLiteral("ctl_Debito"),
                                  platform::twipsRect(0, 0, 7875, 1365)))
    , ctl_Credito_(platform::place(new Xandrel::ctl_Credito(this), QStringLiteral("ctl_Credito"),
                                   platform::twipsRect(0, 1335, 7905, 1875)))
    , ctl_ApuracaoRPA_(platform::place(new Wexmoor::ctl_ApuracaoRPA(this), QStringLiteral("ctl_ApuracaoRPA"),
                                       platform::twipsRect(0, TopoPainel, 7875, 1365)))
    , ctl_ApuracaoRES_(platform::place(new Tobrelin::ctl_ApuracaoRES(this), QStringLiteral("ctl_ApuracaoRES"),
                                       platform::twipsRect(-15, 4575, 7845, 2325)))
    , PassaFoco_(platform::focusStop(this, QStringLiteral("PassaFoco")))
{
    // The height adds up to 3225 + 2325 + 100 + 345 + 100 = 6095 twips, enough for the taller RES
    // panel, so a change of regime never needs a larger page.
    setMinimumSize(platform::twipsToPixels(9000), platform::twipsToPixels(AlturaPagina));
    // The credits block comes first: its first stop is the credit typed from the previous period, and the
    // Tab key leads back to it through the focus target below the page.
    editors::encadeiaTab(
        {ctl_Credito_, ctl_ApuracaoRES_, PassaFoco_, ctl_Debito_, ctl_ApuracaoRPA_, &butVUNE()});
    setFocusProxy(ctl_Credito_);

    connect(ctl_Debito_, &Alverno::ctl_Debito::Recalcular, this,
            platform::guard([this] { recalculaApuracao(); }));
    connect(ctl_Credito_, &Xandrel::ctl_Credito::Recalcular, this,
            platform::guard([this] { recalculaApuracao(); }));
    const auto habilita = [this](bool habilitado) { butVUNE().setEnabled(habilitado); };
    connect(ctl_ApuracaoRPA_, &Wexmoor::ctl_ApuracaoRPA::HabilitaBotVUNE, this, habilita);
    connect(ctl_ApuracaoRES_, &Tobrelin::ctl_ApuracaoRES::HabilitaBotVUNE, this, habilita);
    // Puts the layout in order before a regime is ever set: the RES panel was placed at 4575,
    // under the RPA panel, and one of the two has to be hidden.
    regimeMudou();
}

// The hidden panel gets the number too. Deducoes and SaldoDevedor read the RPA panel under every
// regime.
void ctl_ICMS::repassaNumero(std::int32_t numero)
{
    ctl_Debito_->setNroQOR(numero);
    ctl_Credito_->setNroQOR(numero);
    ctl_ApuracaoRPA_->setNroQOR(numero);
    ctl_ApuracaoRES_->setNroQOR(numero);
}

bool ctl_ICMS::regimeRES() const
{
    return RegTrib() == u"02";
}

void ctl_ICMS::regimeMudou()
{
    QWidget* painel = regimeRES() ? static_cast<QWidget*>(ctl_ApuracaoRES_) : ctl_ApuracaoRPA_;
    ctl_ApuracaoRES_->setVisible(regimeRES());
    ctl_ApuracaoRPA_->setVisible(!regimeRES());
    painel->move(painel->x(), platform::twipsToPixels(TopoPainel));
    // The button follows the panel's bottom edge, so it must move after the panel has. The panels
    // differ in height, 1365 against 2325 twips.
    butVUNE().move(butVUNE().x(), painel->y() + painel->height() + platform::twipsToPixels(100));
}

platform::Currency ctl_ICMS::Deducoes() const
{
    return platform::moneyOrZero(ctl_ApuracaoRPA_->Campo64());
}

platform::Currency ctl_ICMS::SaldoDevedor() const
{
    return platform::moneyOrZero(ctl_ApuracaoRPA_->Campo63());
}

void ctl_ICMS::mostraBlocos()
{
    ctl_Debito_->Mostrar();
    ctl_Credito_->Mostrar();
}

// Works from the totals the blocks show: debits of 1.080,00 and credits of 430,00 give the panel a
// balance of 650,00.
void ctl_ICMS::recalculaApuracao()
{
    if (regimeRES()) {
        recalcula(*ctl_ApuracaoRES_, ctl_Debito_->Campos55(), ctl_Credito_->Campos62());
    } else {
        recalcula(*ctl_ApuracaoRPA_, ctl_Debito_->Campos55(), ctl_Credito_->Campos62());
    }
}

editors::saldos::PainelSaldos& ctl_ICMS::painelDosPagamentos() const
{
    return *ctl_ApuracaoRPA_;
}

void ctl_ICMS::focoMudou(QWidget* agora)
{
    // Focus that lands on the helper goes straight on to the credits block, which closes the Tab
    // loop. Returning here keeps the base class from handling the helper as a stop of its own; the
    // move to the credits block is a focus change that arrives separately.
    if (agora == PassaFoco_) {
        ctl_Credito_->setFocus(Qt::TabFocusReason);
        return;
    }
    PaginaApuracao::focoMudou(agora);
}

} // namespace Nobrelt
