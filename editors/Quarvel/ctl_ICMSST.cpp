#include "editors/Quarvel/ctl_ICMSST.h"

#include "editors/Harlomb/ctl_DebitoST.h"
#include "editors/Quenlo/DialogoVUNE.h"
#include "editors/Quenlo/GuiaVUNE.h"
#include "editors/Uvaskor/ctl_ApuracaoST.h"
#include "editors/Zandroth/ctl_CreditoST.h"
#include "editors/common/ApuracaoPaginas.h"
#include "editors/common/Pagina.h"
#include "platform/Amounts.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"
#include "utility/common/CurrentDatabase.h"

#include <QApplication>
#include <QPushButton>

namespace Quarvel {

ctl_ICMSST::ctl_ICMSST(QWidget* parent)
    : QWidget(parent)
    , ctl_DebitoST_(platform::place(new Harlomb::ctl_DebitoST(this), QStringLiteral("ctl_DebitoST"),
                                    platform::twipsRect(0, 0, 7845, 1395)))
    , ctl_CreditoST_(platform::place(new Zandroth::ctl_CreditoST(this), QStringLiteral("ctl_CreditoST"),
                                     platform::twipsRect(0, 1350, 7845, 1905)))
    , ctl_ApuracaoST_(platform::place(new Uvaskor::ctl_ApuracaoST(this), QStringLiteral("ctl_ApuracaoST"),
                                      platform::twipsRect(0, 3240, 7845, 1365)))
    , butVUNE_(platform::place(new QPushButton(QStringLiteral("Imprimir VUNE"), this), QStringLiteral("butVUNE"),
                               platform::twipsRect(6210, 4710, 1245, 345)))
{
    setObjectName(QStringLiteral("ctl_ICMSST"));
    pergunta_ = std::make_unique<Quenlo::DialogoVUNE>(this);
    exibeGuia_ = std::make_unique<Quenlo::ExibeGuia>();
    setMinimumSize(platform::twipsToPixels(8400), platform::twipsToPixels(5115));
    butVUNE_->setAutoDefault(false);
    editors::encadeiaTab({ctl_DebitoST_, ctl_CreditoST_, ctl_ApuracaoST_, butVUNE_});
    setFocusProxy(ctl_CreditoST_);

    connect(ctl_DebitoST_, &Harlomb::ctl_DebitoST::Recalcular, this,
            platform::guard([this] { RecalculaApuracaoST(); }));
    connect(ctl_CreditoST_, &Zandroth::ctl_CreditoST::Recalcular, this,
            platform::guard([this] { RecalculaApuracaoST(); }));
    connect(ctl_ApuracaoST_, &Uvaskor::ctl_ApuracaoST::HabilitaBotVUNE, this,
            [this](bool habilitado) { butVUNE_->setEnabled(habilitado); });
    connect(butVUNE_, &QPushButton::clicked, this, platform::guard([this] { ImprimeVUNE(); }));
    connect(qApp, &QApplication::focusChanged, this,
            platform::guard([this](QWidget* antes, QWidget* agora) { focoMudou(antes, agora); }));
}

ctl_ICMSST::~ctl_ICMSST()
{
    disconnect(qApp, nullptr, this, nullptr);
}

void ctl_ICMSST::ImprimeVUNE()
{
    if (Quenlo::imprimeDaPagina(nroQor_, false, impostoARecolher_, *pergunta_, *exibeGuia_, exibir_) ==
        Quenlo::Desfecho::ComPagamentos) {
        ctl_ApuracaoST_->exibePagamento();
    }
}

void ctl_ICMSST::setPergunta(std::unique_ptr<Quenlo::PerguntaVUNE> pergunta)
{
    pergunta_ = std::move(pergunta);
}

void ctl_ICMSST::setExibir(std::function<void(const std::shared_ptr<platform::db::Database>&)> exibir)
{
    exibir_ = std::move(exibir);
}

std::int16_t ctl_ICMSST::PrimeiroCrLf(const QString& texto)
{
    return static_cast<std::int16_t>(Quenlo::PrimeiroCrLf(texto));
}

void ctl_ICMSST::setNroQOR(std::int32_t numero)
{
    nroQor_ = numero;
    ctl_DebitoST_->setNroQOR(numero);
    ctl_CreditoST_->setNroQOR(numero);
    ctl_ApuracaoST_->setNroQOR(numero);
}

platform::Currency ctl_ICMSST::SaldoCredorST11() const
{
    return ctl_ApuracaoST_->Campo62() - ctl_ApuracaoST_->Campo55();
}

void ctl_ICMSST::RecalculaApuracaoST()
{
    ctl_ApuracaoST_->setCampo55(platform::moneyOrZero(ctl_DebitoST_->Campos55()));
    ctl_ApuracaoST_->setCampo62(platform::moneyOrZero(ctl_CreditoST_->Campos62()));
    ctl_ApuracaoST_->Mostrar();
    impostoARecolher_ = platform::moneyOrZero(ctl_ApuracaoST_->Campo65());
}

void ctl_ICMSST::RecebeFoco()
{
    ctl_DebitoST_->Mostrar();
    ctl_CreditoST_->Mostrar();
    RecalculaApuracaoST();
    if (const auto banco = utility::CurrentDatabase::find()) {
        referencia_ = banco->scalar(QStringLiteral(R"(SELECT "Ref1" FROM "tblQOR" WHERE "NroQOR" = ?)"),
                                    {nroQor_}, platform::db::FieldType::DateTime);
    }
}

void ctl_ICMSST::focoMudou(QWidget* antes, QWidget* agora)
{
    if (editors::apuracao::entrouNoControle(*this, antes, agora)) {
        RecebeFoco();
    }
}

} // namespace Quarvel
