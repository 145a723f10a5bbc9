/*
 * Carries the taxpayer held by GlobalContrib to the boxes of the page and each edit back to it. A
 * load goes through carrega and then PreencheCampos; an edit arrives in gravaTexto, which updates
 * the held record and raises Alterou. GravacaoAtiva_ separates the two directions, so that filling
 * the boxes is not taken for an edit. The three commands bind the current file first, and
 * FlagCancelado, shared with the dialogs, tells afterwards whether something was chosen.
 */
#include "editors/Vendrasc/ctl_Contribuinte.h"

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
#include "platform/ui/Guard.h"

#include <QComboBox>
#include <QLineEdit>

namespace Vendrasc {

namespace {

using F = Fenlow::Contribuinte::Field;

} // namespace

ctl_Contribuinte::ctl_Contribuinte(QWidget* parent)
    : TelaContribuinte(QStringLiteral("ctl_Contribuinte"), parent)
{
    ligaCampos();
    // This also turns writing on: GravacaoAtiva_ starts false and becomes true only at the end of
    // this call or of PreencheCampos.
    EsvaziaCampos();
}

void ctl_Contribuinte::gravaMascara(int campo, const QString& texto)
{
    gravaTexto(campo, texto);
}

void ctl_Contribuinte::gravaTexto(int campo, const QString& texto)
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
        // Raised after Update, so a write that throws does not report a change to the host.
        emit Alterou();
    });
}

// The state can be edited only for an IE without a state of its own, which frmtbl_CriaContribuinte
// stores with an empty UF. For the others the box is locked and shows the home state, whatever
// `uf` holds. Both callers have GravacaoAtiva_ off, so the text set here is not stored.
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
    // Off before the first box changes, or the values just read would come back through gravaTexto
    // as edits and raise Alterou.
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
    // Only the boxes are emptied. The record held stays loaded, and its IE still decides whether
    // the state box is open or locked on the home state.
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

void ctl_Contribuinte::setIE(const QString& ie)
{
    if (platform::Settings::read(platform::context::DbAtual).isEmpty()) {
        return;
    }
    GlobalContrib::shared().bind();
    campos_->txtIE->setText(ie);
    // The IE is taken from the box, so the box must be filled before this call.
    SelecionarContribuinteInternamente();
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

// When the load fails, the page keeps what it showed and the host is not told.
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
    // No dialog will open to set the flag, so it is set here; otherwise the host could read the
    // result of an earlier command.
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
    // Emptied before the count, so the page is blank also when the file has no taxpayers or the
    // dialog is cancelled. The fields are not filled again afterwards.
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
        // The dialog has already put the new taxpayer in ContribuinteAtual, so showing it needs no
        // load.
        PreencheCampos();
    }
}

void ctl_Contribuinte::readProperties(const QVariantMap& stored)
{
    // The IE must come first: setIE loads a taxpayer and refills the boxes, which would overwrite
    // values applied earlier. Each fallback is read when its own line runs, so a missing "RS"
    // keeps the name of the taxpayer just loaded.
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

} // namespace Vendrasc
