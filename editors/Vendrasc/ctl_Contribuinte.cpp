#include "editors/Vendrasc/ctl_Contribuinte.h"

#include "controls/Calvetro/ctl_MASK.h"
#include "data/database/MantemDB.h"
#include "data/objects/Contribuintes.h"
#include "data/objects/EstadoSede.h"
#include "editors/Vendrasc/FormularioContribuinte.h"
#include "editors/Vendrasc/GlobalContrib.h"
#include "editors/Vendrasc/frmtbl_CriaContribuinte.h"
#include "editors/Vendrasc/frmtbl_ExcluiContribuinte.h"
#include "editors/Vendrasc/frmtbl_SelecionaContribuinte.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "utility/validation/Pavrolt.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

namespace Vendrasc {

namespace {

using F = Fenlow::Contribuinte::Field;

const QString Atencao = QStringLiteral("Atenção!");

} // namespace

ctl_Contribuinte::ctl_Contribuinte(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ctl_Contribuinte"));
    campos_ = std::make_unique<FormularioContribuinte>(this);
    ligaCampos();
    EsvaziaCampos();
}

ctl_Contribuinte::~ctl_Contribuinte() = default;

void ctl_Contribuinte::ligaCampos()
{
    // Every box, masked or not, is written the same way.
    const auto grava = [this](F propriedade, const QString& texto) {
        gravaCampo(static_cast<int>(propriedade), texto);
    };
    campos_->ligaEscritas(this, grava, grava);
    connect(campos_->MaskEdBoxCNPJ, &Calvetro::ctl_MASK::LostFocus, this,
            [this] { platform::guarded([this] { confereCNPJ(); }); });
    connect(campos_->MaskEdBoxCNAE, &Calvetro::ctl_MASK::LostFocus, this, [this] {
        try {
            confereCNAE();
        } catch (const platform::Error&) {
            // The CNAE check only warns: when it cannot run, it says nothing.
        }
    });
}

void ctl_Contribuinte::gravaCampo(int campo, const QString& texto)
{
    GlobalContrib& global = GlobalContrib::shared();
    if (!GravacaoAtiva_ || !global.bound()) {
        return;
    }
    platform::guarded([&] {
        Fenlow::Contribuinte& atual = global.ContribuinteAtual();
        // With no taxpayer loaded there is no row to write to.
        if (!atual.isBound() || atual.get(F::IE).textOrEmpty().isEmpty()) {
            return;
        }
        // The file takes no zero-length text: an emptied field is stored as no value.
        atual.set(static_cast<F>(campo), texto.isEmpty() ? platform::Value::null() : platform::Value(texto));
        atual.Update();
        emit Alterou();
    });
}

void ctl_Contribuinte::confereCNPJ()
{
    if (GlobalContrib::shared().bound() &&
        !Pavrolt::Classe().verifica_cgc(campos_->MaskEdBoxCNPJ->ClipText())) {
        platform::msgBox(QStringLiteral("O CNPJ digitado está incorreto!"), platform::Buttons::Ok,
                         platform::Icon::Critical, Atencao);
    }
}

void ctl_Contribuinte::confereCNAE()
{
    if (GlobalContrib::shared().bound() && !Pavrolt::Classe().Calc_CNAE(campos_->MaskEdBoxCNAE->ClipText())) {
        platform::msgBox(QStringLiteral("O CNAE digitado está incorreto!"), platform::Buttons::Ok,
                         platform::Icon::Critical, Atencao);
    }
}

void ctl_Contribuinte::mostraUF(const QString& ie, const QString& uf)
{
    const bool semEstado = Fenlow::semEstadoProprio(ie);
    campos_->txtUF->setText(semEstado ? uf : Fenlow::UFSede);
    campos_->txtUF->setEnabled(semEstado);
}

void ctl_Contribuinte::PreencheCampos()
{
    GlobalContrib& global = GlobalContrib::shared();
    if (!global.bound()) {
        return;
    }
    GravacaoAtiva_ = false;
    const Fenlow::Contribuinte& atual = global.ContribuinteAtual();
    campos_->mostra(atual);
    mostraUF(atual.get(F::IE).textOrEmpty(), atual.get(F::UF).textOrEmpty());
    GravacaoAtiva_ = true;
}

void ctl_Contribuinte::EsvaziaCampos()
{
    GravacaoAtiva_ = false;
    campos_->esvazia();
    mostraUF(GlobalContrib::shared().ContribuinteAtual().get(F::IE).textOrEmpty(), QString());
    GravacaoAtiva_ = true;
}

void ctl_Contribuinte::CarregaListaMunicipios()
{
    GlobalContrib& global = GlobalContrib::shared();
    if (!global.bound()) {
        return;
    }
    try {
        campos_->carregaMunicipios(Fenlow::ObtemBancoAberto(global.CaminhoBancoAtual()));
    } catch (const platform::Error&) {
        // Without the fixed tables the list stays empty and the municipality is typed.
    }
}

bool ctl_Contribuinte::Cancelado() const
{
    return GlobalContrib::shared().FlagCancelado;
}

void ctl_Contribuinte::setCancelado(bool cancelado)
{
    GlobalContrib::shared().FlagCancelado = cancelado;
}

QString ctl_Contribuinte::IE() const
{
    return campos_->txtIE->text();
}

void ctl_Contribuinte::setIE(const QString& ie)
{
    if (platform::Settings::read(platform::context::DbAtual).isEmpty()) {
        return;
    }
    GlobalContrib::shared().bind();
    campos_->txtIE->setText(ie);
    SelecionarContribuinteInternamente();
}

QString ctl_Contribuinte::RS() const
{
    return campos_->txtRS->text();
}

void ctl_Contribuinte::setRS(const QString& rs)
{
    campos_->txtRS->setText(rs);
}

QString ctl_Contribuinte::CNPJ() const
{
    return campos_->MaskEdBoxCNPJ->Text();
}

void ctl_Contribuinte::setCNPJ(const QString& cnpj)
{
    campos_->MaskEdBoxCNPJ->setText(cnpj);
    gravaCampo(static_cast<int>(F::CNPJ), campos_->MaskEdBoxCNPJ->Text());
}

QString ctl_Contribuinte::CNAE() const
{
    // A CNAE may be stored with the mask's punctuation or without it (as "0000000" at creation): the
    // reference rules get its digits either way.
    return platform::digitsOnly(campos_->MaskEdBoxCNAE->Text());
}

void ctl_Contribuinte::setCNAE(const QString& cnae)
{
    campos_->MaskEdBoxCNAE->setText(cnae);
    gravaCampo(static_cast<int>(F::CNAE), campos_->MaskEdBoxCNAE->Text());
}

QString ctl_Contribuinte::EndereçoX() const
{
    return campos_->txtLocalização->text();
}

QString ctl_Contribuinte::MunicípioX() const
{
    return campos_->ComboMunicípio->currentText();
}

QString ctl_Contribuinte::UFX() const
{
    return Fenlow::UFSede;
}

QString ctl_Contribuinte::TelefoneX() const
{
    return campos_->txtTelefone->text();
}

void ctl_Contribuinte::selecionaInternamente(const QString& ie)
{
    if (!GlobalContrib::shared().carrega(ie)) {
        return;
    }
    PreencheCampos();
    emit MudouContribuinte();
}

void ctl_Contribuinte::SelecionarContribuinteInternamente()
{
    selecionaInternamente(campos_->txtIE->text());
}

void ctl_Contribuinte::SelecionaContribuinteConsisteLote(QString& ie)
{
    selecionaInternamente(ie);
}

namespace {

// The number of taxpayers of the current file; tells the user when there is none.
bool háContribuintes()
{
    Fenlow::Contribuintes contribuintes;
    contribuintes.DBIndex(GlobalContrib::shared().CaminhoBancoAtual());
    contribuintes.Fetch();
    if (FormularioContribuinte::háContribuintes(contribuintes.Count())) {
        return true;
    }
    GlobalContrib::shared().FlagCancelado = true;
    return false;
}

} // namespace

void ctl_Contribuinte::SelecionarContribuinte()
{
    GlobalContrib& global = GlobalContrib::shared();
    // Without a file there is nothing to choose: the host must not show a taxpayer of an earlier choice.
    if (platform::Settings::read(platform::context::DbAtual).isEmpty() || !global.bind()) {
        global.FlagCancelado = true;
        return;
    }
    if (!háContribuintes()) {
        return;
    }
    frmtbl_SelecionaContribuinte(this).exec();
    if (!global.FlagCancelado) {
        CarregaListaMunicipios();
        PreencheCampos();
    }
}

void ctl_Contribuinte::ExcluirContribuinte()
{
    GlobalContrib& global = GlobalContrib::shared();
    if (!global.bind()) {
        global.FlagCancelado = true;
        return;
    }
    EsvaziaCampos();
    if (háContribuintes()) {
        frmtbl_ExcluiContribuinte(this).exec();
    }
}

void ctl_Contribuinte::NovoContribuinte()
{
    GlobalContrib& global = GlobalContrib::shared();
    if (!global.bind()) {
        global.FlagCancelado = true;
        return;
    }
    frmtbl_CriaContribuinte(this).exec();
    if (!global.FlagCancelado) {
        PreencheCampos();
    }
}

void ctl_Contribuinte::readProperties(const QVariantMap& stored)
{
    setIE(stored.value(QStringLiteral("IE"), IE()).toString());
    setRS(stored.value(QStringLiteral("RS"), RS()).toString());
    setCNPJ(stored.value(QStringLiteral("CNPJ"), CNPJ()).toString());
    setCNAE(stored.value(QStringLiteral("CNAE"), CNAE()).toString());
    setCancelado(stored.value(QStringLiteral("Cancelado"), Cancelado()).toBool());
}

QVariantMap ctl_Contribuinte::writeProperties() const
{
    return {{QStringLiteral("IE"), IE()},
            {QStringLiteral("RS"), RS()},
            {QStringLiteral("CNPJ"), CNPJ()},
            {QStringLiteral("CNAE"), CNAE()},
            {QStringLiteral("Cancelado"), Cancelado()}};
}

bool ctl_Contribuinte::eventFilter(QObject* watched, QEvent* event)
{
    if (FormularioContribuinte::éEnter(event)) {
        focusNextPrevChild(true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool ctl_Contribuinte::focusNextPrevChild(bool next)
{
    // Tab keeps to the page: after the notes it comes back to the company name, before which it stays.
    return campos_->tabNaTela(next) || QWidget::focusNextPrevChild(next);
}

void ctl_Contribuinte::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    campos_->focoEntrou(event->reason());
}

} // namespace Vendrasc
