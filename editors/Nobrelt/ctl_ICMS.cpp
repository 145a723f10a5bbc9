#include "editors/Nobrelt/ctl_ICMS.h"

#include "editors/Alverno/ctl_Debito.h"
#include "editors/Quenlo/DialogoVUNE.h"
#include "editors/Quenlo/GuiaVUNE.h"
#include "editors/Tobrelin/ctl_ApuracaoRES.h"
#include "editors/Wexmoor/ctl_ApuracaoRPA.h"
#include "editors/Xandrel/ctl_Credito.h"
#include "editors/common/ApuracaoPaginas.h"
#include "editors/common/Pagina.h"
#include "platform/Amounts.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ParadaFoco.h"
#include "platform/ui/Ui.h"
#include "utility/common/CurrentDatabase.h"

#include <QApplication>
#include <QPushButton>

namespace Nobrelt {

namespace {

constexpr int TopoPainel = 3225;
// Down to the slips button below the taller of the two panels, and a margin.
constexpr int AlturaPagina = TopoPainel + 2325 + 100 + 345 + 100;

} // namespace

ctl_ICMS::ctl_ICMS(QWidget* parent)
    : QWidget(parent)
    , ctl_Debito_(platform::place(new Alverno::ctl_Debito(this), QStringLiteral("ctl_Debito"),
                                  platform::twipsRect(0, 0, 7875, 1365)))
    , ctl_Credito_(platform::place(new Xandrel::ctl_Credito(this), QStringLiteral("ctl_Credito"),
                                   platform::twipsRect(0, 1335, 7905, 1875)))
    , ctl_ApuracaoRPA_(platform::place(new Wexmoor::ctl_ApuracaoRPA(this), QStringLiteral("ctl_ApuracaoRPA"),
                                       platform::twipsRect(0, TopoPainel, 7875, 1365)))
    , ctl_ApuracaoRES_(platform::place(new Tobrelin::ctl_ApuracaoRES(this), QStringLiteral("ctl_ApuracaoRES"),
                                       platform::twipsRect(-15, 4575, 7845, 2325)))
    , butVUNE_(platform::place(new QPushButton(QStringLiteral("Imprimir VUNE"), this), QStringLiteral("butVUNE"),
                               platform::twipsRect(6210, 6990, 1245, 345)))
    , PassaFoco_(platform::focusStop(this, QStringLiteral("PassaFoco")))
{
    setObjectName(QStringLiteral("ctl_ICMS"));
    pergunta_ = std::make_unique<Quenlo::DialogoVUNE>(this);
    exibeGuia_ = std::make_unique<Quenlo::ExibeGuia>();
    setMinimumSize(platform::twipsToPixels(9000), platform::twipsToPixels(AlturaPagina));
    butVUNE_->setAutoDefault(false);
    // The credits block comes first: its first stop is the credit typed from the previous period, and the
    // Tab key leads back to it through the focus target below the page.
    editors::encadeiaTab({ctl_Credito_, ctl_ApuracaoRES_, PassaFoco_, ctl_Debito_, ctl_ApuracaoRPA_, butVUNE_});
    setFocusProxy(ctl_Credito_);

    connect(ctl_Debito_, &Alverno::ctl_Debito::Recalcular, this, platform::guard([this] { RecalculaApuracao(); }));
    connect(ctl_Credito_, &Xandrel::ctl_Credito::Recalcular, this,
            platform::guard([this] { RecalculaApuracao(); }));
    const auto habilita = [this](bool habilitado) { butVUNE_->setEnabled(habilitado); };
    connect(ctl_ApuracaoRPA_, &Wexmoor::ctl_ApuracaoRPA::HabilitaBotVUNE, this, habilita);
    connect(ctl_ApuracaoRES_, &Tobrelin::ctl_ApuracaoRES::HabilitaBotVUNE, this, habilita);
    connect(butVUNE_, &QPushButton::clicked, this, platform::guard([this] { ImprimeVUNE(); }));
    connect(qApp, &QApplication::focusChanged, this,
            platform::guard([this](QWidget* antes, QWidget* agora) { focoMudou(antes, agora); }));
    dispor();
}

ctl_ICMS::~ctl_ICMS()
{
    disconnect(qApp, nullptr, this, nullptr);
}

void ctl_ICMS::ImprimeVUNE()
{
    if (Quenlo::imprimeDaPagina(nroQor_, opProprias_, impostoARecolher_, *pergunta_, *exibeGuia_, exibir_) ==
        Quenlo::Desfecho::ComPagamentos) {
        ctl_ApuracaoRPA_->exibePagamento();
    }
}

void ctl_ICMS::setPergunta(std::unique_ptr<Quenlo::PerguntaVUNE> pergunta)
{
    pergunta_ = std::move(pergunta);
}

void ctl_ICMS::setExibir(std::function<void(const std::shared_ptr<platform::db::Database>&)> exibir)
{
    exibir_ = std::move(exibir);
}

std::int16_t ctl_ICMS::PrimeiroCrLf(const QString& texto)
{
    return static_cast<std::int16_t>(Quenlo::PrimeiroCrLf(texto));
}

void ctl_ICMS::setNroQOR(std::int32_t numero)
{
    nroQor_ = numero;
    ctl_Debito_->setNroQOR(numero);
    ctl_Credito_->setNroQOR(numero);
    ctl_ApuracaoRPA_->setNroQOR(numero);
    ctl_ApuracaoRES_->setNroQOR(numero);
}

void ctl_ICMS::setRegTrib(const QString& regime)
{
    regTrib_ = regime;
    dispor();
}

bool ctl_ICMS::regimeRES() const
{
    return regTrib_ == u"02";
}

void ctl_ICMS::dispor()
{
    QWidget* painel = regimeRES() ? static_cast<QWidget*>(ctl_ApuracaoRES_) : ctl_ApuracaoRPA_;
    ctl_ApuracaoRES_->setVisible(regimeRES());
    ctl_ApuracaoRPA_->setVisible(!regimeRES());
    painel->move(painel->x(), platform::twipsToPixels(TopoPainel));
    butVUNE_->move(butVUNE_->x(), painel->y() + painel->height() + platform::twipsToPixels(100));
}

platform::Currency ctl_ICMS::Deducoes() const
{
    return platform::moneyOrZero(ctl_ApuracaoRPA_->Campo64());
}

platform::Currency ctl_ICMS::SaldoDevedor() const
{
    return platform::moneyOrZero(ctl_ApuracaoRPA_->Campo63());
}

void ctl_ICMS::RecalculaApuracao()
{
    const platform::Currency campo55 = platform::moneyOrZero(ctl_Debito_->Campos55());
    const platform::Currency campo62 = platform::moneyOrZero(ctl_Credito_->Campos62());
    if (regimeRES()) {
        ctl_ApuracaoRES_->setCampo55(campo55);
        ctl_ApuracaoRES_->setCampo62(campo62);
        ctl_ApuracaoRES_->Mostrar();
        impostoARecolher_ = platform::moneyOrZero(ctl_ApuracaoRES_->Campo65());
    } else {
        ctl_ApuracaoRPA_->setCampo55(campo55);
        ctl_ApuracaoRPA_->setCampo62(campo62);
        ctl_ApuracaoRPA_->Mostrar();
        impostoARecolher_ = platform::moneyOrZero(ctl_ApuracaoRPA_->Campo65());
    }
}

void ctl_ICMS::RecebeFoco()
{
    ctl_Debito_->Mostrar();
    ctl_Credito_->Mostrar();
    RecalculaApuracao();
    if (const auto banco = utility::CurrentDatabase::find()) {
        referencia_ = banco->scalar(QStringLiteral(R"(SELECT "Ref1" FROM "tblQOR" WHERE "NroQOR" = ?)"),
                                    {nroQor_}, platform::db::FieldType::DateTime);
    }
}

void ctl_ICMS::focoMudou(QWidget* antes, QWidget* agora)
{
    if (agora == PassaFoco_) {
        ctl_Credito_->setFocus(Qt::TabFocusReason);
        return;
    }
    if (editors::apuracao::entrouNoControle(*this, antes, agora)) {
        RecebeFoco();
    }
}

} // namespace Nobrelt
