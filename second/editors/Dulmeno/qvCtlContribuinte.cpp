#include "second/editors/Dulmeno/qvCtlContribuinte.h"

#include "data/objects/EstadoSede.h"
#include "editors/Vendrasc/FormularioContribuinte.h"
#include "editors/Vendrasc/frmtbl_CriaContribuinte.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "second/data/database/BancoAtual.h"
#include "second/data/objects/Contribuintes.h"
#include "second/editors/Dulmeno/Global.h"
#include "second/editors/Dulmeno/frmtbl_ExcluiContribuinte.h"
#include "second/editors/Dulmeno/frmtbl_SelecionaContribuinte.h"

#include <QLineEdit>

namespace Dulmeno {

namespace {

using F = Marsolt::Contribuinte::Field;

// Whether there is any taxpayer; tells the user when there is none.
bool háContribuintes()
{
    Marsolt::Contribuintes contribuintes;
    contribuintes.DBIndex(Global::shared().caminho());
    contribuintes.Fetch();
    if (FormularioContribuinte::háContribuintes(contribuintes.Count())) {
        return true;
    }
    Global::shared().Cancelado = true;
    return false;
}

} // namespace

qvCtlContribuinte::qvCtlContribuinte(QWidget* parent)
    : TelaContribuinte(QStringLiteral("qvCtlContribuinte"), parent)
{
    Global::shared(); // the library binds to the current database at its first use
    ligaCampos();
    LimparTela();
}

Marsolt::Contribuinte* qvCtlContribuinte::linhaMostrada()
{
    if (!Carregado_) {
        return nullptr;
    }
    Marsolt::Contribuinte& atual = Global::shared().contribuinte();
    // With no taxpayer shown there is no row to write to, and nothing is said; the shared row is written
    // only while it is the one the screen shows.
    const QString ie = atual.isBound() ? atual.get(F::IE).textOrEmpty() : QString();
    return ie.isEmpty() || ie != campos_->txtIE->text() ? nullptr : &atual;
}

void qvCtlContribuinte::gravaTexto(int campo, const QString& texto)
{
    Marsolt::Contribuinte* linha = linhaMostrada();
    if (!linha) {
        return;
    }
    Marsolt::Contribuinte& atual = *linha;
    // The database takes no zero-length text: an emptied box is stored as no value.
    atual.set(static_cast<F>(campo), texto.isEmpty() ? platform::Value::null() : platform::Value(texto));
    atual.Update();
    if (static_cast<F>(campo) == F::RS) {
        emit MudouRS();
    }
}

void qvCtlContribuinte::gravaMascara(int campo, const QString& texto)
{
    // Written as the other boxes are, however the taxpayer came to be shown (a dialog, the host, a
    // declaration reopened): a value the screen shows is never one the file lacks.
    Marsolt::Contribuinte* linha = linhaMostrada();
    if (!linha) {
        return;
    }
    Marsolt::Contribuinte& atual = *linha;
    atual.set(static_cast<F>(campo), texto);
    atual.Update();
    if (static_cast<F>(campo) != F::CEP) {
        emit Alterou();
    }
}

void qvCtlContribuinte::PreencherCampos()
{
    Global& global = Global::shared();
    if (!global.bound()) {
        return;
    }
    Carregado_ = false;
    campos_->mostra(global.contribuinte());
    campos_->txtUF->setText(Fenlow::UFSede);
    Carregado_ = true;
}

void qvCtlContribuinte::LimparTela()
{
    Carregado_ = false;
    campos_->esvazia();
    campos_->txtUF->setText(Fenlow::UFSede);
    Carregado_ = true;
}

void qvCtlContribuinte::CarregarMunicipios()
{
    const Marsolt::BancoAtual& atual = Marsolt::AbreBancoAtual();
    if (Global::shared().bound()) {
        campos_->carregaMunicipios(atual.banco);
    }
}

void qvCtlContribuinte::NovoContribuinte()
{
    Global& global = Global::shared();
    if (!global.bound()) {
        return;
    }
    frmtbl_CriaContribuinte(this).exec();
    if (!global.Cancelado) {
        CarregarMunicipios();
        PreencherCampos();
    }
}

void qvCtlContribuinte::SelecionarContribuinte()
{
    Global& global = Global::shared();
    // Without the database there is no list to choose from: the command chose nothing.
    if (!global.bound()) {
        global.Cancelado = true;
        return;
    }
    if (!háContribuintes()) {
        platform::Settings::write(platform::context::QvIEAtual, QString());
        platform::Settings::write(platform::context::QvCNAEAtual, QString());
        return;
    }
    frmtbl_SelecionaContribuinte(this).exec();
    if (!global.Cancelado) {
        CarregarMunicipios();
        PreencherCampos();
    }
}

void qvCtlContribuinte::ExcluirContribuinte()
{
    Global& global = Global::shared();
    if (!global.bound() || !háContribuintes()) {
        return;
    }
    frmtbl_ExcluiContribuinte(this).exec();
    if (!global.Cancelado) {
        LimparTela();
        SelecionarContribuinteInternamente();
    }
}

void qvCtlContribuinte::carregar(const QString& ie)
{
    Global& global = Global::shared();
    if (!global.bound()) {
        return;
    }
    Marsolt::Contribuinte& atual = global.contribuinte();
    atual.DBIndex(global.caminho());
    atual.Fetch(ie);
    global.Cancelado = false;
    PreencherCampos();
}

void qvCtlContribuinte::SelecionarContribuinteInternamente()
{
    carregar(campos_->txtIE->text());
}

void qvCtlContribuinte::SelecionaContribuinteConsisteLote(const QString& pvtIE)
{
    carregar(pvtIE);
}

void qvCtlContribuinte::setIE(const QString& ie)
{
    campos_->txtIE->setText(ie);
    SelecionarContribuinteInternamente();
}

void qvCtlContribuinte::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The screen comes up at the company name.
    campos_->txtRS->setFocus(Qt::OtherFocusReason);
}

} // namespace Dulmeno
