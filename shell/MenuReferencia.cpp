/*
 * Carries out the reference commands and moves the chosen declaration from the reference interface
 * into the header, the tabs and the editors. Creating, selecting and deleting first clear a
 * reference whose tabs are open, then pass the registration shown in the header to the interface.
 * Loading is a separate step, CarregarReferencia, which reads the interface's current reference
 * and the number in NroQORAtual, applies the tab rules and only then hands that number to each
 * editor. LimparReferencia undoes this and leaves the taxpayer page in front.
 */
#include "shell/MenuReferencia.h"

#include "data/database/CorrigeConverteDB.h"
#include "data/objects/ICMS.h"
#include "editors/Istrevan/ctl_TORLU.h"
#include "editors/Nobrelt/ctl_ICMS.h"
#include "editors/Orvanta/ctl_CFOPs.h"
#include "editors/Quarvel/ctl_ICMSST.h"
#include "editors/Restova/ctl_CFOPSaida.h"
#include "editors/Ulmarek/ctl_CFOPEntrada.h"
#include "editors/Sarnoth/ctl_RegistroExp.h"
#include "editors/Vendrasc/ctl_Contribuinte.h"
#include "editors/Yarrenx/ctl_ZFMALC.h"
#include "platform/ContextKeys.h"
#include "platform/Dates.h"
#include "platform/Money.h"
#include "platform/Value.h"
#include "shell/FormMORV.h"
#include "shell/MenuContribuinte.h"
#include "shell/Menus.h"
#include "shell/QuadroFixo.h"
#include "utility/reference/RefInterface.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>

namespace QOR {

namespace {

constexpr int AbaContribuinte = 0;
constexpr int AbaCFOP = 1;
constexpr int AbaTORLU = 5;
constexpr int AbaICMS = 6;

} // namespace

// Reads the stored IEAtual setting, not the header label, so the setting has to be current before
// the tab and focus rules run. An empty setting gives false.
bool MenuReferencia::taxpayerOfTheFiscalOffice() const
{
    return platform::Settings::read(platform::context::IEAtual).startsWith(u'8');
}

void MenuReferencia::Nova()
{
    // An open CFOP tab is the sign of a loaded reference, since DesabilitarAbas closes it. Its
    // windows, header and tabs are cleared before the interface starts another one.
    if (janela_.Pastas().isTabEnabled(AbaCFOP)) {
        LimparReferencia();
    }
    Wolvane::RefInterface& referencias = janela_.referencias();
    referencias.setIE(janela_.quadro().IESel->text());
    referencias.setCNAE(janela_.ctl_Contribuinte().CNAE());
    referencias.NovaReferencia();
    regraDoFoco();
}

void MenuReferencia::Selecionar()
{
    if (janela_.Pastas().isTabEnabled(AbaCFOP)) {
        LimparReferencia();
    }
    janela_.referencias().setIE(janela_.quadro().IESel->text());
    janela_.referencias().SelecionarReferencia();
    regraDoFoco();
}

void MenuReferencia::Excluir()
{
    // For registrations beginning with 8, HabilitarAbas leaves only tabs 0 and 6 open, so there
    // the ICMS tab, not the CFOP tab, tells whether a reference is loaded.
    const int abaDeTrabalho = taxpayerOfTheFiscalOffice() ? AbaICMS : AbaCFOP;
    if (janela_.Pastas().isTabEnabled(abaDeTrabalho)) {
        LimparReferencia();
    }
    janela_.referencias().setIE(janela_.quadro().IESel->text());
    janela_.referencias().ExcluirReferencia();
}

void MenuReferencia::regraDoFoco()
{
    // After a cancel the focus stays where it was; otherwise these taxpayers go straight to the
    // ICMS page, the only one besides the taxpayer page they can use.
    if (taxpayerOfTheFiscalOffice() && !janela_.estado().ReferenciaCancelada) {
        janela_.Pastas().setCurrentIndex(AbaICMS);
        janela_.ctl_ICMS().setFocus();
    }
}

void MenuReferencia::LimparReferencia()
{
    // No declaration is loaded from here on: an edit must not mark the one shown before.
    janela_.fecharJanelasDaDeclaracao();
    janela_.estado().NroQORAtual = 0;
    janela_.Pastas().setCurrentIndex(AbaContribuinte);
    janela_.quadro().LimparQuadro(false);
    DesabilitarAbas();
    Menus& menus = janela_.menus();
    for (QAction* item :
         {menus.mnConsistir, menus.mnNormal, menus.mnSubstitutiva, menus.mnColigida, menus.mnImprimir}) {
        item->setEnabled(false);
    }
}

void MenuReferencia::CarregarReferencia()
{
    // Whatever loads a declaration (the menus, the transmission window) replaces the one before.
    janela_.fecharJanelasDaDeclaracao();
    Wolvane::RefInterface& referencias = janela_.referencias();
    // A null regime means there is no reference to load. The number drops to 0 and the tabs,
    // header and editors are left as they were, although the declaration's windows are already
    // closed.
    if (referencias.RegTrib().isNull()) {
        janela_.estado().NroQORAtual = 0;
        return;
    }
    HabilitarAbas();
    // An empty regime text leaves the label unchanged instead of blanking it.
    if (const QString regime = QuadroFixo::textoRegime(referencias.RegTrib().textOrEmpty());
        !regime.isEmpty()) {
        janela_.quadro().RTSel->setText(regime);
    }
    janela_.Pastas().setCurrentIndex(AbaCFOP);
    // The editors come after the tab rules: the CFOP lines decide the interstate and free-zone tabs.
    Orvanta::ctl_CFOPs& cfops = janela_.ctl_CFOPs();
    cfops.setReferencia(referencias.Ref1());
    cfops.setNroQOR(janela_.estado().NroQORAtual);
    janela_.ctl_CFOPSaida().setNroQOR(janela_.estado().NroQORAtual);
    janela_.ctl_CFOPEntrada().setNroQOR(janela_.estado().NroQORAtual);
    Yarrenx::ctl_ZFMALC& zfm = janela_.ctl_ZFMALC();
    zfm.setNroQOR(janela_.estado().NroQORAtual);
    zfm.setReferencia(referencias.Ref1());
    zfm.setReferenciaInicial(referencias.Ref2());
    zfm.setRegTrib(referencias.RegTrib());
    // The pages take the declaration before the ledger they read, and the regime after it.
    janela_.ctl_ICMS().setNroQOR(janela_.estado().NroQORAtual);
    janela_.ctl_ICMSST().setNroQOR(janela_.estado().NroQORAtual);
    janela_.ICMSAtual().setNroQOR(janela_.estado().NroQORAtual);
    janela_.ctl_ICMS().setRegTrib(referencias.RegTrib().textOrEmpty());
    janela_.ctl_ICMSST().setRegTrib(referencias.RegTrib().textOrEmpty());
    janela_.ctl_TORLU().setNroQOR(janela_.estado().NroQORAtual);
    janela_.ctl_RegistroExp1().setNroQOR(janela_.estado().NroQORAtual);
    janela_.menus().mnTransmitir->setEnabled(true);
    janela_.quadro().RefSel->setText(referencias.Ref1().textOrEmpty());
    janela_.quadro().MostrarTipo(referencias.Tipo().isEmpty() ? 0 : referencias.Tipo().toLong(), true);

    Fenlow::ICMS& icms = janela_.ICMSAtual();
    icms.DBIndex(platform::Settings::read(platform::context::DbAtual));
    // Own operations are rewritten on each load in the normalised money format plus one trailing
    // space. A blank field therefore becomes a formatted zero and a space.
    icms.AtualizaCampo064IcmsRPA(ValorCampo064RPA() + u' ');
    // An empty substitution field gives just " " here and is skipped, so a blank value is not
    // written back. Any other stored text is written with one more space at its end.
    if (const QString st = ValorCampo064ST() + u' '; st != QStringLiteral(" ")) {
        icms.AtualizaCampo064IcmsST11(st);
    }
}

QString MenuReferencia::ValorCampo064RPA() const
{
    const QString texto = janela_.ICMSAtual().Campo064IcmsRPA().textOrEmpty().trimmed();
    // Blank text is parsed as "0", and text that does not parse falls back to a default Currency,
    // so the caller gets a formatted amount in both cases.
    const auto valor = platform::parseMoney(texto.isEmpty() ? QStringLiteral("0") : texto);
    return platform::formatMoney(valor.value_or(platform::Currency()));
}

QString MenuReferencia::ValorCampo064ST() const
{
    return janela_.ICMSAtual().Campo064IcmsST11().textOrEmpty();
}

void MenuReferencia::HabilitarAbas()
{
    QTabWidget& pastas = janela_.Pastas();
    Wolvane::RefInterface& referencias = janela_.referencias();
    // Opens every tab first; the rules below then close some, and their order matters because
    // later ones override earlier ones.
    for (int aba = 0; aba < FormMORV::NumeroAbas; ++aba) {
        pastas.setTabEnabled(aba, true);
    }
    const auto mes = platform::parseMonthYear(referencias.Ref1().textOrEmpty());
    // Fixing day 20 on both sides turns this into a comparison of months: 12/2000 gives 20
    // December 2000 and closes the tab, 01/2001 gives 20 January 2001 and leaves it open. A month
    // that does not parse also leaves it open.
    if (mes && QDate(mes->year(), mes->month(), 20) <= QDate(2000, 12, 20)) {
        pastas.setTabEnabled(AbaTORLU, false);
    }
    // The text is compared as a number, so "04" and "4" both match, while empty or non-numeric
    // text gives 0 and does not. Tabs 0 and 1 stay open for this regime.
    if (referencias.RegTrib().textOrEmpty().trimmed().toInt() == 4) {
        for (int aba : {2, 3, 4, 5, 6}) {
            pastas.setTabEnabled(aba, false);
        }
    }
    if (Fenlow::CorrigeConverteDB().RefData() != 1) {
        janela_.mostrarAbaRegistroExp(true);
    } else {
        MenuContribuinte(janela_).OcultarAbaRegistroExp();
    }
    Menus& menus = janela_.menus();
    for (QAction* item :
         {menus.mnConsistir, menus.mnImprimir, menus.mnNormal, menus.mnSubstitutiva, menus.mnColigida}) {
        item->setEnabled(true);
    }
    // Must stay last: it resets each tab, so the ICMS tab is open here even when regime 4 has just
    // closed it. The three type commands go off again, while mnConsistir and mnImprimir keep the
    // enabling done above.
    if (taxpayerOfTheFiscalOffice()) {
        for (int aba = 0; aba < FormMORV::NumeroAbas; ++aba) {
            pastas.setTabEnabled(aba, aba == AbaContribuinte || aba == AbaICMS);
        }
        for (QAction* item : {menus.mnNormal, menus.mnSubstitutiva, menus.mnColigida}) {
            item->setEnabled(false);
        }
    }
}

void MenuReferencia::DesabilitarAbas()
{
    // Starts at 1 because the taxpayer page stays usable without a reference.
    for (int aba = 1; aba < FormMORV::NumeroAbas; ++aba) {
        janela_.Pastas().setTabEnabled(aba, false);
    }
}

} // namespace QOR
