/*
 * Moves the window between two states, the taxpayer alone and a declaration loaded. Creating or
 * selecting first clears a loaded declaration, then runs the fiscal-year dialog object, and on a
 * false result opens the declaration. Year, number and type are not passed along: opening reads
 * them from the settings, which must therefore be up to date by then.
 */
#include "second/shell/MenuExercicio.h"

#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/ui/Dialogs.h"
#include "second/editors/Abrelto/qvCtlEntradaInter.h"
#include "second/editors/Elvaskin/qvCtlTorluMain.h"
#include "second/editors/Jembrot/qvCtlSaidas.h"
#include "second/editors/Pelrond/qvCtlEntradas.h"
#include "second/editors/Zolbrin/qvCtlSaidasInter.h"
#include "second/shell/Declaracao.h"
#include "second/shell/Ezrawin/Exercicio.h"
#include "second/shell/FrmPrincipal.h"
#include "second/shell/QuadroFixo.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>

namespace QV {

namespace {

// Switched on and off together by HabilitarMenus and LimparExercicio; each name must be one that
// the window's item() can find.
const char* const itensDaDeclaracao[] = {"mnconsistir", "mnnormal", "mnsubstitutiva", "mncoligida", "mnImprimir"};

int exercicioAtual()
{
    // Empty or non-numeric text gives 0, which counts as a year before 2001.
    return platform::Settings::read(platform::context::QvExercicioAtual).toInt();
}

} // namespace

MenuExercicio::MenuExercicio(FrmPrincipal& janela)
    : janela_(janela)
{
}

// Defined here because the unique_ptr needs the complete Ezrawin::Exercicio to delete it, and the
// header only declares that class.
MenuExercicio::~MenuExercicio() = default;

Ezrawin::Exercicio& MenuExercicio::exercicio()
{
    // Created at the first command that needs it and reused by the later ones.
    if (!exercicio_) {
        exercicio_ = std::make_unique<Ezrawin::Exercicio>(&janela_);
    }
    return *exercicio_;
}

void MenuExercicio::LimparExercicio()
{
    // Moves to tab 0 first, so that none of the tabs disabled below is the current one.
    janela_.Pastas().setCurrentIndex(0);
    janela_.quadro().LimparQuadro(false);
    for (int aba = 1; aba < FrmPrincipal::NumeroAbas; ++aba) {
        janela_.Pastas().setTabEnabled(aba, false);
    }
    for (const char* nome : itensDaDeclaracao) {
        janela_.item(QString::fromLatin1(nome))->setEnabled(false);
    }
}

void MenuExercicio::HabilitarMenus()
{
    janela_.Pastas().setCurrentIndex(0);
    for (const char* nome : itensDaDeclaracao) {
        janela_.item(QString::fromLatin1(nome))->setEnabled(true);
    }
}

void MenuExercicio::HabilitarAbas()
{
    janela_.Pastas().setTabEnabled(1, true);
    janela_.Pastas().setTabEnabled(2, true);
    // 2000 leaves tabs 3 to 6 disabled, 2001 enables them. They are set in both cases, so nothing
    // remains from the year before.
    const bool interestaduais = exercicioAtual() >= 2001;
    for (int aba = 3; aba <= 6; ++aba) {
        janela_.Pastas().setTabEnabled(aba, interestaduais);
    }
}

void MenuExercicio::AbrirExercicio()
{
    const QString exercicio = platform::Settings::read(platform::context::QvExercicioAtual);
    // No current year: only the two labels are cleared, and tabs and menu items stay as the caller
    // left them.
    if (exercicio.isEmpty()) {
        janela_.exercicioSel->clear();
        janela_.TGSel->clear();
        return;
    }
    janela_.exercicioSel->setText(exercicio);
    HabilitarAbas();
    const std::int32_t numero = platform::Settings::read(platform::context::QvDeclaracaoAtual).toInt();
    janela_.ctlEntradas().setDeclaração(numero);
    janela_.ctlSaidas().setDeclaração(numero);
    // For earlier years these three screens are not given the new number; HabilitarAbas has
    // disabled their tabs.
    if (exercicio.toInt() >= 2001) {
        janela_.ctlEntradaInter().setDeclaração(numero);
        janela_.ctlSaidasInter().setDeclaração(numero);
        janela_.ctlTorlu().setDeclaração(numero);
    }
    HabilitarMenus();
    janela_.declaracao().MostrarDeAcordo();
    janela_.quadro().MostrarTipo(platform::Settings::read(platform::context::QvTipoAtual), true);
    // Has to follow HabilitarMenus, which switches back to tab 0.
    janela_.Pastas().setCurrentIndex(1);
}

void MenuExercicio::Novo()
{
    // An enabled tab 1 is the sign that a declaration is loaded: HabilitarAbas enables it and
    // LimparExercicio disables it.
    if (janela_.Pastas().isTabEnabled(1)) {
        LimparExercicio();
    }
    if (!exercicio().Novo()) {
        AbrirExercicio();
    }
}

void MenuExercicio::Selecionar()
{
    if (janela_.Pastas().isTabEnabled(1)) {
        janela_.exercicioSel->clear();
        janela_.TGSel->clear();
        LimparExercicio();
    }
    if (!exercicio().Selecionar()) {
        AbrirExercicio();
    }
}

void MenuExercicio::Excluir()
{
    if (janela_.Pastas().isTabEnabled(1)) {
        LimparExercicio();
    }
    // Nothing is opened afterwards, whatever the outcome, so the window stays with the taxpayer
    // alone.
    exercicio().Excluir();
}

void MenuExercicio::MudarTipo(int tipo)
{
    static const char* const nomes[] = {"Normal", "Substitutiva", "Coligida"};
    // Other values are ignored, which also keeps the index `tipo - 1` within the three names.
    if (tipo < 1 || tipo > 3) {
        return;
    }
    // Only type 3 asks, since the first test fails for the others and the message box is not
    // reached. The 46 spaces indent the question on its own line.
    if (tipo == 3 &&
        platform::msgBox(QStringLiteral("Uso exclusivo do Fisco Estadual. Esta declaração somente poderá ser "
                                        "transmitida pelo Fiscal.\r\n") +
                             QString(46, u' ') + QStringLiteral("Confirma Seleção?"),
                         platform::Buttons::YesNo, platform::Icon::Critical, QStringLiteral("Atenção!")) ==
            platform::Answer::No) {
        // The menu had already moved the check mark: it goes back to the type shown.
        janela_.quadro().MostrarTipo(janela_.TGSel->text(), false);
        return;
    }
    // Type 2, for example, shows "Substitutiva" and is then stored as 2; a refused type 3 has
    // returned before anything is stored.
    janela_.quadro().MostrarTipo(QString::fromLatin1(nomes[tipo - 1]), true);
    janela_.declaracao().GravarTipo(static_cast<std::uint8_t>(tipo));
}

} // namespace QV
