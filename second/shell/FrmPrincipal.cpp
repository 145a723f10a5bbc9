/*
 * The main window builds its header, its seven tabs and its menus, and passes the user's actions
 * to helper objects that are each given the window. The constructor creates editors and helpers,
 * lays everything out, connects the signals and ends in Form_Load, which sets the state without a
 * taxpayer: tabs and year menu hidden, printing disabled. Every editor reports a change through
 * Alterou, which marks the declaration as altered in declaracao_. Tab positions and action names
 * are shared knowledge: several methods address tabs by number and menu items by object name.
 */
#include "second/shell/FrmPrincipal.h"

#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/ui/Guard.h"
#include "platform/ui/PastaAbas.h"
#include "second/data/database/MantemDB.h"
#include "second/editors/Abrelto/qvCtlEntradaInter.h"
#include "second/editors/Dulmeno/qvCtlContribuinte.h"
#include "second/editors/Elvaskin/qvCtlTorluMain.h"
#include "second/editors/Jembrot/qvCtlSaidas.h"
#include "second/editors/Pelrond/qvCtlEntradas.h"
#include "second/editors/Zolbrin/qvCtlSaidasInter.h"
#include "second/shell/Declaracao.h"
#include "second/shell/FrmAbout.h"
#include "second/shell/FrmConsistir.h"
#include "second/shell/FrmGerar.h"
#include "second/shell/FrmImpPrf.h"
#include "second/shell/FrmImportExport.h"
#include "second/shell/MenuContribuinte.h"
#include "second/shell/MenuExercicio.h"
#include "second/shell/QuadroFixo.h"
#include "second/shell/Relatorios.h"
#include "second/shell/Textos.h"
#include "second/shell/Versao.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace QV {

namespace {

QLabel* rotulo(const QString& texto, const QString& nome)
{
    auto* label = new QLabel(texto);
    label->setObjectName(nome);
    return label;
}

// A header value starts empty; the sunken panel and the minimum width of 80 keep it visible until
// it is filled.
QLabel* valor(const char* nome)
{
    auto* label = rotulo(QString(), QString::fromLatin1(nome));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(80);
    return label;
}

QString espacos(int n)
{
    return QString(n, u' ');
}

} // namespace

// The helpers receive *this before the body has run, when the header labels, radio buttons and
// menus do not exist yet. Their constructors must not use those members.
FrmPrincipal::FrmPrincipal(QWidget* parent)
    : QMainWindow(parent)
    , Pastas_(new platform::PastaAbas)
    , qvCtlContribuinte_(new Dulmeno::qvCtlContribuinte)
    , qvCtlEntradas_(new Pelrond::qvCtlEntradas)
    , qvCtlSaidas_(new Jembrot::qvCtlSaidas)
    , qvCtlEntradaInter_(new Abrelto::qvCtlEntradaInter)
    , qvCtlSaidasInter_(new Zolbrin::qvCtlSaidasInter)
    , qvCtlTorlu_(new Elvaskin::qvCtlTorluMain)
    , quadro_(std::make_unique<QuadroFixo>(*this))
    , declaracao_(std::make_unique<Declaracao>(*this))
    , menuContribuinte_(std::make_unique<MenuContribuinte>(*this))
    , menuExercicio_(std::make_unique<MenuExercicio>(*this))
{
    setObjectName(QStringLiteral("FrmPrincipal"));
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    // The pages were drawn for the smallest screen: the window gives them all its room.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    // Needs the layout already set on central, because it adds the header through
    // central->layout(). Running it before Pastas_ is added puts the header on top.
    montarCabecalho(central);
    montarPastas();
    layout->addWidget(Pastas_, 1);
    // With the tab folder hidden the header keeps its height at the top.
    layout->addStretch();
    setCentralWidget(central);
    // The menus must exist before Form_Load, which looks their actions up by name and uses
    // mnexercicio.
    montarMenus();
    // The window opens at the size of its largest page, as far as the screen allows, so that the tab folder
    // has its room when it appears.
    platform::fitToScreen(*this);

    connect(qvCtlContribuinte_, &Dulmeno::qvCtlContribuinte::Alterou, this,
            platform::guard([this] { declaracao_->MarcarAlterada(); }));
    // Keeps the name in the header in step with the one on the taxpayer page.
    connect(qvCtlContribuinte_, &Dulmeno::qvCtlContribuinte::MudouRS, this,
            platform::guard([this] { RSSel->setText(qvCtlContribuinte_->RS()); }));
    for (int i = 0; i < 2; ++i) {
        // Qt emits clicked for a user's click but not for setChecked, so setting an answer from
        // code does not write it back. The index passed on is 0 for "Sim" and 1 for "Não".
        connect(OptDeclaro[i], &QRadioButton::clicked, this,
                platform::guard([this, i] { declaracao_->GravarDeAcordo(static_cast<std::int16_t>(i)); }));
    }
    ligarTelas();
    // Comes last because it touches the tabs, the labels and the menu actions made above.
    Form_Load();
}

FrmPrincipal::~FrmPrincipal() = default;

// Connects the five editors other than the taxpayer page, whose signals the constructor connects.
// One guarded closure serves all five Alterou signals.
void FrmPrincipal::ligarTelas()
{
    const auto alterou = platform::guard([this] { declaracao_->MarcarAlterada(); });
    connect(qvCtlEntradas_, &Pelrond::qvCtlEntradas::Alterou, this, alterou);
    connect(qvCtlSaidas_, &Jembrot::qvCtlSaidas::Alterou, this, alterou);
    connect(qvCtlEntradaInter_, &Abrelto::qvCtlEntradaInter::Alterou, this, alterou);
    connect(qvCtlSaidasInter_, &Zolbrin::qvCtlSaidasInter::Alterou, this, alterou);
    connect(qvCtlTorlu_, &Elvaskin::qvCtlTorluMain::Alterou, this, alterou);
    // The signal carries a pointer whose value is read during the call, so the sender must pass
    // one that points to a bool.
    connect(qvCtlEntradas_, &Pelrond::qvCtlEntradas::PastaInterestadual, this,
            platform::guard([this](bool* habilita) { PastaInterestadual(true, *habilita); }));
    connect(qvCtlSaidas_, &Jembrot::qvCtlSaidas::PastaInterestadual, this,
            platform::guard([this](bool* habilita) { PastaInterestadual(false, *habilita); }));
}

// Sets both interstate tabs whenever either editor reports. With entradas true and habilita true
// in 2001, tab 3 is enabled and tab 4 follows qvCtlSaidas_->habilitaPasta(). In 2000 both are
// disabled whatever the editors answer.
void FrmPrincipal::PastaInterestadual(bool entradas, bool habilita)
{
    // An empty or unreadable year converts to 0, which counts as before 2001 and keeps both tabs
    // disabled.
    const bool desde2001 = platform::Settings::read(platform::context::QvExercicioAtual).toInt() >= 2001;
    // The tab of the side that did not send the signal is worked out again as well, so a change of
    // year cannot leave it in an outdated state.
    const bool irma = desde2001 && (entradas ? qvCtlSaidas_->habilitaPasta() : qvCtlEntradas_->habilitaPasta());
    // 3 and 4 are the positions that montarPastas gives to the interstate entries and exits.
    Pastas_->setTabEnabled(entradas ? 3 : 4, habilita && desde2001);
    Pastas_->setTabEnabled(entradas ? 4 : 3, irma);
}

// Creates the four value labels that other methods read and write, such as IESel, whose text
// Imprimir and Consistir pass on. It must therefore run before anything that uses them.
void FrmPrincipal::montarCabecalho(QWidget* central)
{
    auto* Selecionado = new QGroupBox(QStringLiteral("Contribuinte Selecionado"));
    Selecionado->setObjectName(QStringLiteral("Selecionado"));
    Selecionado->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    exercicioSel = valor("exercicioSel");
    IESel = valor("IESel");
    IESel->setToolTip(QStringLiteral("\"IE do Contribuinte Selecionado\""));
    RSSel = valor("RSSel");
    TGSel = valor("TGSel");
    auto* grade = new QGridLayout(Selecionado);
    // Thin margins: the tab pages below take the rest of the smallest screen.
    grade->setContentsMargins(6, 2, 6, 4);
    grade->setVerticalSpacing(1);
    grade->addWidget(rotulo(QStringLiteral("Exercício"), QStringLiteral("lblLabels17")), 0, 0);
    grade->addWidget(rotulo(QStringLiteral("Inscrição Estadual"), QStringLiteral("lblLabels16")), 0, 1);
    grade->addWidget(rotulo(QStringLiteral("Tipo de Declaração"), QStringLiteral("lblLabels1")), 0, 2);
    grade->addWidget(rotulo(QStringLiteral("Razão Social"), QStringLiteral("Label1")), 0, 3);
    grade->addWidget(exercicioSel, 1, 0);
    grade->addWidget(IESel, 1, 1);
    grade->addWidget(TGSel, 1, 2);
    grade->addWidget(RSSel, 1, 3);
    // The spare width goes to the "Razão Social" column, the one with the longest text.
    grade->setColumnStretch(3, 1);
    central->layout()->addWidget(Selecionado);
}

// The order of the addPage calls fixes the tab numbers, 0 for "Contribuinte" up to 6 for
// "Declaração de Enquadramento". PastaInterestadual, Form_Load and the masks in Imprimir depend on
// them, so a page inserted or moved here means changing those too.
void FrmPrincipal::montarPastas()
{
    Pastas_->setObjectName(QStringLiteral("Pastas"));
    // The captions wrap onto two lines at their blanks, so that the seven tabs fit the smallest screen; on a
    // narrower one the strip scrolls and no caption is shortened.
    Pastas_->setUsesScrollButtons(true);
    // Each page scrolls on a screen too small for it.
    Pastas_->addPage(qvCtlContribuinte_, QStringLiteral("Contribuinte"));
    Pastas_->addPage(qvCtlEntradas_, QStringLiteral("Entradas"));
    Pastas_->addPage(qvCtlSaidas_, QStringLiteral("Saídas"));
    Pastas_->addPage(qvCtlEntradaInter_,
                     espacos(2) + QStringLiteral("Entradas") + espacos(2) + QStringLiteral("Interestaduais") + espacos(1));
    Pastas_->addPage(qvCtlSaidasInter_,
                     espacos(12) + QStringLiteral("Saídas") + espacos(15) + QStringLiteral("Interestaduais") + espacos(3));
    qvCtlTorlu_->setObjectName(QStringLiteral("qvCtlTorlu"));
    Pastas_->addPage(qvCtlTorlu_, QStringLiteral("Informações para TORLU"));
    Pastas_->addPage(paginaEnquadramento(), QStringLiteral("Declaração de Enquadramento"));
}

// Also fills OptDeclaro, so it has to run, by way of montarPastas, before the constructor connects
// the two radio buttons.
QWidget* FrmPrincipal::paginaEnquadramento()
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("Enquadramento"));
    auto* layout = new QVBoxLayout(pagina);
    // Long legal text would otherwise force the page as wide as its longest line; with word wrap
    // it adapts to the window.
    const auto texto = [](const QString& conteudo, const QString& nome) {
        QLabel* label = rotulo(conteudo, nome);
        label->setWordWrap(true);
        return label;
    };
    layout->addWidget(texto(textoDaInstalacao(textos::Enquadramento), QStringLiteral("Label2")));
    auto* Frame1 = new QGroupBox;
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* linhas = new QVBoxLayout(Frame1);
    // The last two entries are one sentence split over two labels, lbldeclara1_4 and
    // lbldeclara1_5.
    const QString declaracoes[] = {
        QStringLiteral("Declaro que preencho os requisitos mencionados na alínea \"a\" do inciso I ou II do "
                       "artigo 1º;"),
        QStringLiteral("Declaro que preencherei o requisito da alínea \"b\" do inciso I ou II do artigo 1º;"),
        QStringLiteral("Declaro que não me enquadro nas vedações indicadas no artigo 2º;"),
        QStringLiteral("Declaro que estou ciente de que minha permanência no regime está condicionada à "
                       "observância"),
        QStringLiteral("das  disposições estabelecidas na legislação;"),
    };
    for (int i = 0; i < 5; ++i) {
        // Numbered from 1 because lbldeclara1_0 is the name of the legal detail label at the foot
        // of the page.
        linhas->addWidget(texto(declaracoes[i], QStringLiteral("lbldeclara1_%1").arg(i + 1)));
    }
    layout->addWidget(Frame1);
    auto* resposta = new QHBoxLayout;
    resposta->addWidget(rotulo(QStringLiteral("De acordo?"), QStringLiteral("Label88")));
    // The group makes the two answers exclude each other. Neither is checked at first, so an
    // unanswered declaration can be told from a "Não".
    auto* grupo = new QButtonGroup(pagina);
    const QString opcoes[] = {QStringLiteral("Sim"), QStringLiteral("Não")};
    for (int i = 0; i < 2; ++i) {
        OptDeclaro[i] = new QRadioButton(opcoes[i]);
        OptDeclaro[i]->setObjectName(QStringLiteral("OptDeclaro_%1").arg(i));
        grupo->addButton(OptDeclaro[i], i);
        resposta->addWidget(OptDeclaro[i]);
    }
    resposta->addStretch();
    layout->addLayout(resposta);
    layout->addWidget(texto(QStringLiteral("Declaro, sob as penas da lei, que as informações contidas nesta "
                                           "declaração são a expressão da verdade."),
                            QStringLiteral("Label53")));
    layout->addWidget(texto(textoDaInstalacao(textos::BaseLegal), QStringLiteral("Label42")));
    layout->addWidget(texto(textoDaInstalacao(textos::BaseLegalDetalhe), QStringLiteral("lbldeclara1_0")));
    layout->addStretch();
    return pagina;
}

// The object names given here are the keys that item() searches for. Changing one without its
// counterpart in Form_Load leaves that method with a null action.
void FrmPrincipal::montarMenus()
{
    // Wraps the command in the platform guard, as the other signals of this window are, and
    // returns the action so that a caller can add a shortcut or make it checkable.
    const auto acao = [this](QMenu* menu, const QString& titulo, const char* nome, auto comando) {
        QAction* action = menu->addAction(titulo);
        action->setObjectName(QString::fromLatin1(nome));
        connect(action, &QAction::triggered, this, platform::guard(comando));
        return action;
    };
    QMenu* mnArquivo = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    mnArquivo->setObjectName(QStringLiteral("mnArquivo"));
    QMenu* mnImportar = mnArquivo->addMenu(QStringLiteral("&Importar"));
    // The name goes on the submenu's action and not on the menu, so a search for a QAction can
    // find it.
    mnImportar->menuAction()->setObjectName(QStringLiteral("mnImportarContribuinte"));
    // Each file command first leaves the window with no taxpayer.
    acao(mnImportar, QStringLiteral("&Pré-formatado"), "mnImportarPreFormatado", [this] {
        OcultarTudo();
        ImportarPreFormatado();
    });
    acao(mnImportar, QStringLiteral("&Declaração"), "mnImpExpDeclara", [this] {
        OcultarTudo();
        ImportarExportar(QStringLiteral("Importar"));
    });
    acao(mnArquivo, QStringLiteral("&Exportar Declaração"), "mnExportarQORs", [this] {
        OcultarTudo();
        ImportarExportar(QStringLiteral("Exportar"));
    });
    acao(mnArquivo, QStringLiteral("&Gerar Declaração"), "mnGerar", [this] {
        OcultarTudo();
        Gerar();
    });
    mnArquivo->addSeparator()->setObjectName(QStringLiteral("Linha3"));
    // Ctrl+P belongs to the action, so it does nothing while Form_Load's disabling of the item
    // holds.
    acao(mnArquivo, QStringLiteral("Im&primir"), "mnImprimir", [this] { Imprimir(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mnArquivo->addSeparator()->setObjectName(QStringLiteral("Linha2"));
    // Goes through close(), so leaving by the menu passes through closeEvent just like the
    // window's own close button.
    acao(mnArquivo, QStringLiteral("&Sair"), "mnSair", [this] { close(); });

    QMenu* mnContribuinte = menuBar()->addMenu(QStringLiteral("&Contribuinte"));
    mnContribuinte->setObjectName(QStringLiteral("mnContribuinte"));
    acao(mnContribuinte, QStringLiteral("&Novo"), "mnNovoContribuinte", [this] { menuContribuinte_->Novo(); });
    acao(mnContribuinte, QStringLiteral("&Selecionar"), "mnSelecionarContribuinte",
         [this] { menuContribuinte_->Selecionar(); });
    acao(mnContribuinte, QStringLiteral("E&xcluir"), "mnExcluirContribuinte",
         [this] { menuContribuinte_->Excluir(); });

    mnexercicio = menuBar()->addMenu(QStringLiteral("Exercício"));
    mnexercicio->setObjectName(QStringLiteral("mnexercicio"));
    acao(mnexercicio, QStringLiteral("Novo"), "mnnovoexercicio", [this] { menuExercicio_->Novo(); });
    acao(mnexercicio, QStringLiteral("Selecionar"), "mnselecionarexercicio", [this] { menuExercicio_->Selecionar(); });
    acao(mnexercicio, QStringLiteral("Excluir"), "mnexcluirexercicio", [this] { menuExercicio_->Excluir(); });
    mnexercicio->addSeparator()->setObjectName(QStringLiteral("mnuSeparador1"));
    acao(mnexercicio, QStringLiteral("Consistir"), "mnconsistir", [this] { Consistir(); });
    mnexercicio->addSeparator()->setObjectName(QStringLiteral("mnuseparador2"));
    // Names and titles run in parallel, and the position gives the type passed to MudarTipo plus
    // one: Normal 1, Substitutiva 2, Coligida 3.
    const char* const tipos[] = {"mnnormal", "mnsubstitutiva", "mncoligida"};
    const QString titulos[] = {QStringLiteral("Normal"), QStringLiteral("Substitutiva"), QStringLiteral("Coligida")};
    // One type at a time carries the check mark.
    auto* grupoTipos = new QActionGroup(mnexercicio);
    for (int i = 0; i < 3; ++i) {
        QAction* tipo = acao(mnexercicio, titulos[i], tipos[i], [this, i] { menuExercicio_->MudarTipo(i + 1); });
        tipo->setCheckable(true);
        grupoTipos->addAction(tipo);
    }

    QMenu* mnAjuda = menuBar()->addMenu(QStringLiteral("Aj&uda"));
    mnAjuda->setObjectName(QStringLiteral("mnAjuda"));
    acao(mnAjuda, QStringLiteral("&Configurações"), "mnConfigurações", [] {});
    acao(mnAjuda, QStringLiteral("&Sobre"), "mnSobre", [this] { Sobre(); });
}

// Puts the window in the state without a taxpayer. Commands are disabled and values cleared before
// the folder is hidden, so none of the previous state shows when it appears again.
void FrmPrincipal::Form_Load()
{
    quadro_->PintarQuadro();
    for (const char* nome : {"mncoligida", "mnconsistir", "mnnormal", "mnsubstitutiva"}) {
        // The result of item() is used without a test, so each name in the list must match one
        // given in montarMenus exactly, upper and lower case included.
        item(QString::fromLatin1(nome))->setEnabled(false);
    }
    // A menu is hidden in the bar through its action; hiding the QMenu itself would only close its
    // popup.
    mnexercicio->menuAction()->setVisible(false);
    item(QStringLiteral("mnImprimir"))->setEnabled(false);
    // Starts at 1: the taxpayer page, tab 0, stays enabled.
    for (int aba = 1; aba < NumeroAbas; ++aba) {
        Pastas_->setTabEnabled(aba, false);
    }
    TGSel->clear();
    exercicioSel->clear();
    // Selects the taxpayer page while the folder is being reset, since it is the one tab left
    // enabled.
    Pastas_->setCurrentIndex(0);
    Pastas_->setVisible(false);
    setWindowTitle(Titulo() + QStringLiteral(" (") + versaoComMascara() + u')');
}

// Searches the window's children at every depth, so actions inside submenus are found too. An
// unknown name gives null.
QAction* FrmPrincipal::item(const QString& nome) const
{
    return findChild<QAction*>(nome);
}

// A visible tab folder is taken as the sign that a declaration is on show, and only then is it put
// away through menuContribuinte_. The year menu is hidden in either case.
void FrmPrincipal::OcultarTudo()
{
    if (Pastas_->isVisible()) {
        menuContribuinte_->OcultarDeclaracao();
    }
    mnexercicio->menuAction()->setVisible(false);
}

// Prints according to the tab in front: its position picks a bit mask that is passed to the
// reports with the database, the header's IE and the current declaration number.
void FrmPrincipal::Imprimir()
{
    // Tabs 0 to 4 have one bit each. Tab 5 has three, 224 being 128 + 64 + 32, and tab 6 has none.
    // Together they cover the values up to 255 without overlap, so a new tab needs bits of its
    // own.
    static constexpr std::int32_t mascaras[NumeroAbas] = {1, 2, 4, 8, 16, 224, 0};
    const int aba = Pastas_->currentIndex();
    // currentIndex() is -1 when no tab is current; the range test turns that into mask 0 instead
    // of reading outside the array.
    const std::int32_t mascara = aba >= 0 && aba < NumeroAbas ? mascaras[aba] : 0;
    const auto banco =
        Marsolt::MantemDB().qvDB(platform::Settings::read({platform::context::Qv, u"DB", u"DBAtual"}));
    // The reports object is created at the first print and reused afterwards. If criar() returns
    // null, nothing is printed and the next attempt tries again.
    if (!relatorios_) {
        relatorios_ = Relatorios::criar();
    }
    if (relatorios_) {
        relatorios_->Executar(banco, IESel->text(),
                              platform::Settings::read(platform::context::QvDeclaracaoAtual).toInt(), mascara);
    }
}

// Modal and built on the stack: the check is over and the dialog destroyed when this returns.
void FrmPrincipal::Consistir()
{
    FrmConsistir(IESel->text(), this).exec();
}

// Keeps a single window of this kind: while it is open, the command brings it to the front. The
// test relies on impPrf_ being null again once a closed window has deleted itself.
void FrmPrincipal::ImportarPreFormatado()
{
    if (!impPrf_) {
        impPrf_ = new FrmImpPrf(this);
        impPrf_->setAttribute(Qt::WA_DeleteOnClose);
    }
    impPrf_->show();
    impPrf_->raise();
    impPrf_->activateWindow();
}

// modo chooses the direction of the copy and reaches the dialog as its NomeFrm. Being modal, the
// dialog blocks the main window until it is closed.
void FrmPrincipal::ImportarExportar(const QString& modo)
{
    FrmImportExport(modo, this).exec();
}

// The dialog receives the window itself, not just a parent pointer, because it loads the
// declaration to be edited into it.
void FrmPrincipal::Gerar()
{
    FrmGerar(*this).exec();
}

void FrmPrincipal::Sobre()
{
    FrmAbout(this).exec();
}

void FrmPrincipal::closeEvent(QCloseEvent* event)
{
    // Releases the reports before the window closes, while the window still exists; a later print
    // would create them again.
    relatorios_.reset();
    QMainWindow::closeEvent(event);
}

} // namespace QV
