/*
 * Builds the four tab pages, each a month box above a list, and turns user actions into filter
 * changes, reloads, file generation and signals to the host. Showing the window runs Inicializa,
 * which loads the lists; from then on the month boxes and the state boxes change one list's filter
 * and reload it. The handlers take a tab number that indexes paginas_, so the page order set in
 * montaTela must follow the Aba enum. Moving the focus is part of the control flow, because
 * entering and leaving a month box have handlers of their own. Errors from generation and checking
 * travel up to the platform::guard wrapped around the connection.
 */
#include "transmit/Nestrel/ctl_Transmissao.h"

#include "checks/core/ConsistirQOR.h"
#include "controls/Calvetro/ctl_MASK.h"
#include "platform/Dates.h"
#include "platform/Value.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Titulos.h"
#include "platform/ui/Ui.h"
#include "transmit/Nestrel/ExportQOR.h"
#include "transmit/Nestrel/ListaDeclaracoes.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <exception>

namespace Nestrel {

namespace {

using platform::twipsRect;

// The old tab control measured its pages from its own top, over the strip of tab captions: the places of
// the controls below are given that way and moved up by the strip's height.
constexpr int FaixaAbas = 375;

// Takes the top as measured from the tab control and returns it relative to the page: a label
// given at 465 lands at 465 - 375 = 90 twips.
QRect naPagina(int esquerda, int topo, int largura, int altura)
{
    return twipsRect(esquerda, topo - FaixaAbas, largura, altura);
}

QPushButton* botao(const QString& texto, const QString& nome, const QRect& lugar, QWidget* pagina)
{
    return platform::place(new QPushButton(texto, pagina), nome, lugar);
}

QCheckBox* caixa(const QString& texto, const QString& nome, const QRect& lugar, QWidget* pagina)
{
    return platform::place(new QCheckBox(texto, pagina), nome, lugar);
}

using platform::atencao;

} // namespace

// The widgets must exist before the events are connected, since ligaEventos reads the pointers and
// paginas_ that montaTela fills. Signals emitted during the construction, such as the tab change
// on adding the first page, therefore reach no handler.
ctl_Transmissao::ctl_Transmissao(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ctl_Transmissao"));
    montaTela();
    ligaEventos();
}

// Defined here because the header only forward-declares ConsistirQOR, and the unique_ptr needs the
// complete type to delete it.
ctl_Transmissao::~ctl_Transmissao() = default;

// Takes ownership and destroys the check held before. After a null pointer, the next run of
// ConsisteSelecionadas creates a new one.
void ctl_Transmissao::setConsisTodas(std::unique_ptr<Hulvane::ConsistirQOR> consistir)
{
    ConsisTodas_ = std::move(consistir);
}

// Lays out everything in twips and leaves the lists unloaded; Inicializa loads them.
void ctl_Transmissao::montaTela()
{
    setFixedSize(platform::twipsToPixels(11505), platform::twipsToPixels(6180));
    SSTab1 = platform::place(new QTabWidget(this), QStringLiteral("SSTab1"), twipsRect(0, 0, 10395, 5475));

    // What differs from one tab to the next; the geometry and the mask settings are shared by the
    // loop below.
    struct Desenho {
        const char16_t* legenda;
        const char16_t* rotulo;
        const char16_t* caixaRef;
        const char16_t* lista;
        ListaDeclaracoes::Tipo tipo;
    };
    // The rows stand in the order of the Aba enum, because the loop index serves as tab index, as
    // enum value and as index into paginas_. A row moved alone would pair a tab with the wrong
    // list.
    const Desenho desenhos[Abas] = {
        {u"QORs Normais", u"LblReferência", u"txtRef", u"ListViewTransmissão",
         ListaDeclaracoes::Tipo::Normais},
        {u"QORs Substitutivas", u"Label1", u"txtRefSubstitutivas", u"ListViewSubstitutivas",
         ListaDeclaracoes::Tipo::Substitutivas},
        {u"QORs Coligidas", u"Label2", u"txtRefColigidas", u"ListViewColigidas",
         ListaDeclaracoes::Tipo::Coligidas},
        {u"QORs Não Consistidas", u"Label3", u"txtRefInconsistentes", u"ListViewInconsistentes",
         ListaDeclaracoes::Tipo::Inconsistentes},
    };
    std::array<QWidget*, Abas> paginas{};
    for (int aba = 0; aba < Abas; ++aba) {
        const Desenho& desenho = desenhos[aba];
        // Created without a parent: addTab hands the page to the tab control, which then owns it
        // and the controls on it.
        auto* pagina = new QWidget;
        paginas[static_cast<std::size_t>(aba)] = pagina;
        SSTab1->addTab(pagina, QString::fromUtf16(desenho.legenda));
        rotulos[static_cast<std::size_t>(aba)] =
            platform::place(new QLabel(QStringLiteral("Referência:"), pagina),
                            QString::fromUtf16(desenho.rotulo), naPagina(120, 465, 885, 240));
        auto* referencia =
            platform::place(new Calvetro::ctl_MASK(pagina), QString::fromUtf16(desenho.caixaRef),
                            naPagina(960, 420, 765, 285));
        // The list takes the focus itself once the month is complete.
        referencia->readProperties({{QStringLiteral("Mask"), QStringLiteral("##/####")},
                                    {QStringLiteral("AutoTab"), false},
                                    {QStringLiteral("Text"), QStringLiteral("__/____")}});
        // The list starts at 750 - 375 = 375 twips in the page and ends at 375 + 4155 = 4530, just
        // above the button row at 4980 - 375 = 4605.
        auto* lista = platform::place(new ListaDeclaracoes(desenho.tipo, pagina),
                                      QString::fromUtf16(desenho.lista), naPagina(90, 750, 10185, 4155));
        paginas_[static_cast<std::size_t>(aba)] = {referencia, lista};
    }
    // The named members point to the same objects as paginas_, so either way of reaching a control
    // is valid.
    txtRef = pagina(AbaNormais).referencia;
    txtRefSubstitutivas = pagina(AbaSubstitutivas).referencia;
    txtRefColigidas = pagina(AbaColigidas).referencia;
    txtRefInconsistentes = pagina(AbaInconsistentes).referencia;
    ListViewTransmissão = pagina(AbaNormais).lista;
    ListViewSubstitutivas = pagina(AbaSubstitutivas).lista;
    ListViewColigidas = pagina(AbaColigidas).lista;
    ListViewInconsistentes = pagina(AbaInconsistentes).lista;

    QWidget* normais = paginas[AbaNormais];
    ChkTransmitidas = caixa(QStringLiteral("Geradas"), QStringLiteral("ChkTransmitidas"),
                            naPagina(1950, 420, 1245, 285), normais);
    ChkNãoTransmitidas = caixa(QStringLiteral("Não Geradas"), QStringLiteral("ChkNãoTransmitidas"),
                               naPagina(3570, 420, 1665, 285), normais);
    // The other tabs' boxes were drawn a little smaller, too small for their captions in this font: they
    // take the places of the normal tab's.
    ChkGeradas = caixa(QStringLiteral("Geradas"), QStringLiteral("ChkGeradas"),
                       naPagina(1950, 420, 1245, 285), paginas[AbaSubstitutivas]);
    ChkNãoGeradas = caixa(QStringLiteral("Não Geradas"), QStringLiteral("ChkNãoGeradas"),
                          naPagina(3570, 420, 1665, 285), paginas[AbaSubstitutivas]);
    ChkGeradasColigidas = caixa(QStringLiteral("Geradas"), QStringLiteral("ChkGeradasColigidas"),
                                naPagina(1950, 420, 1245, 285), paginas[AbaColigidas]);
    ChkNãoGeradasColigidas = caixa(QStringLiteral("Não Geradas"), QStringLiteral("ChkNãoGeradasColigidas"),
                                   naPagina(3570, 420, 1665, 285), paginas[AbaColigidas]);
    // The first three lists get their pair of state boxes. The list of the inconsistent ones has
    // none and is filtered by month alone.
    ListViewTransmissão->setCaixas(ChkTransmitidas, ChkNãoTransmitidas);
    ListViewSubstitutivas->setCaixas(ChkGeradas, ChkNãoGeradas);
    ListViewColigidas->setCaixas(ChkGeradasColigidas, ChkNãoGeradasColigidas);

    // One place serves the three generation buttons, since they sit on different pages. It ends at
    // 5920 + 1845 = 7765, five twips before the edit button at 7770.
    const QRect geracao = naPagina(5920, 4980, 1845, 345);
    butTransmitir =
        botao(QStringLiteral("Gerar QOR Normais"), QStringLiteral("butTransmitir"), geracao, normais);
    ButSubstitutiva = botao(QStringLiteral("Gerar Substitutivas"), QStringLiteral("ButSubstitutiva"), geracao,
                            paginas[AbaSubstitutivas]);
    ButColigida = botao(QStringLiteral("Gerar Coligidas"), QStringLiteral("ButColigida"), geracao,
                        paginas[AbaColigidas]);
    // A child of the window and not of a page, kept hidden; gera passes it to GeracaoArquivo.
    Lord = new QTreeWidget(this);
    Lord->setObjectName(QStringLiteral("Lord"));
    Lord->hide();
    QWidget* inconsistentes = paginas[AbaInconsistentes];
    VerificaConsis = botao(QStringLiteral("Verificar Consistências"), QStringLiteral("VerificaConsis"),
                           naPagina(4320, 4980, 1950, 345), inconsistentes);
    // Stays disabled until Inicializa finds a current database.
    VerificaConsis->setEnabled(false);
    ConsisteTodas = botao(QStringLiteral("Consistir"), QStringLiteral("ConsisteTodas"),
                          naPagina(6280, 4980, 1485, 345), inconsistentes);

    const QRect editar = naPagina(7770, 4980, 1245, 345);
    EditaNormais = botao(QStringLiteral("Editar"), QStringLiteral("EditaNormais"), editar, normais);
    cmdEditaSubstitutivas = botao(QStringLiteral("Editar"), QStringLiteral("cmdEditaSubstitutivas"), editar,
                                  paginas[AbaSubstitutivas]);
    cmdEditaColigidas =
        botao(QStringLiteral("Editar"), QStringLiteral("cmdEditaColigidas"), editar, paginas[AbaColigidas]);
    butEditar = botao(QStringLiteral("Editar"), QStringLiteral("butEditar"), editar, inconsistentes);

    const QRect fechar = naPagina(9015, 4980, 1245, 345);
    // Maps the tab to the element of ButFechar, whose last two are swapped against the tabs: tab 2
    // (Coligidas) gets element 3, named ButFechar_3, and tab 3 gets element 2.
    constexpr int indiceFechar[Abas] = {0, 1, 3, 2};
    for (int aba = 0; aba < Abas; ++aba) {
        const int indice = indiceFechar[aba];
        ButFechar[static_cast<std::size_t>(indice)] =
            botao(QStringLiteral("Fechar"), QStringLiteral("ButFechar_%1").arg(indice), fechar,
                  paginas[static_cast<std::size_t>(aba)]);
    }
    SSTab1->setCurrentIndex(AbaNormais);
}

// Runs once, after montaTela; a second call would connect every handler twice.
void ctl_Transmissao::ligaEventos()
{
    connect(SSTab1, &QTabWidget::currentChanged, this,
            platform::guard([this](int aba) { SSTab1_Click(aba); }));
    for (int aba = 0; aba < Abas; ++aba) {
        Calvetro::ctl_MASK* referencia = pagina(aba).referencia;
        // These three connections carry no guard: referenciaEntrou and aplicaReferencia catch
        // std::exception themselves.
        connect(referencia, &Calvetro::ctl_MASK::GotFocus, this, [this, aba] { referenciaEntrou(aba); });
        connect(referencia, &Calvetro::ctl_MASK::Change, this, [this, aba] { referenciaMudou(aba); });
        connect(referencia, &Calvetro::ctl_MASK::LostFocus, this, [this, aba] { aplicaReferencia(aba); });
        ListaDeclaracoes* lista = pagina(aba).lista;
        connect(lista, &QTreeWidget::itemDoubleClicked, this,
                platform::guard([this](QTreeWidgetItem* linha, int) { abreLinha(linha); }));
    }
    const std::pair<QCheckBox*, int> caixas[] = {
        {ChkTransmitidas, AbaNormais},       {ChkNãoTransmitidas, AbaNormais},
        {ChkGeradas, AbaSubstitutivas},      {ChkNãoGeradas, AbaSubstitutivas},
        {ChkGeradasColigidas, AbaColigidas}, {ChkNãoGeradasColigidas, AbaColigidas},
    };
    for (const auto& [caixa, aba] : caixas) {
        // The signal toggled also fires when code changes a box, which is why Inicializa needs its
        // flag. The initialised capture copies the tab number, as a structured binding cannot be
        // captured by name before C++20.
        connect(caixa, &QCheckBox::toggled, this, platform::guard([this, aba = aba] { caixaClicada(aba); }));
    }
    const std::pair<QPushButton*, int> editar[] = {
        {EditaNormais, AbaNormais},
        {cmdEditaSubstitutivas, AbaSubstitutivas},
        {cmdEditaColigidas, AbaColigidas},
        {butEditar, AbaInconsistentes},
    };
    for (const auto& [botao, aba] : editar) {
        connect(botao, &QPushButton::clicked, this, platform::guard([this, aba = aba] { edita(aba); }));
    }
    // A row chosen by the user, with the mouse or the keyboard; the fills change the selection with the
    // focus elsewhere.
    connect(ListViewInconsistentes, &QTreeWidget::itemClicked, this,
            [this] { selecionouInconsistentes_ = true; });
    connect(ListViewInconsistentes, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (ListViewInconsistentes->hasFocus()) {
            selecionouInconsistentes_ = true;
        }
    });
    connect(butTransmitir, &QPushButton::clicked, this, platform::guard([this] { butTransmitir_Click(); }));
    connect(ButSubstitutiva, &QPushButton::clicked, this,
            platform::guard([this] { ButSubstitutiva_Click(); }));
    connect(ButColigida, &QPushButton::clicked, this, platform::guard([this] { ButColigida_Click(); }));
    connect(ConsisteTodas, &QPushButton::clicked, this, platform::guard([this] { ConsisteSelecionadas(); }));
    connect(VerificaConsis, &QPushButton::clicked, this, [this] { emit VeficaConsistencia(); });
    for (QPushButton* fechar : ButFechar) {
        connect(fechar, &QPushButton::clicked, this, [this] { emit Fechar(); });
    }
}

// A show that comes from the program repeats the whole set-up, so filters and selections do not
// survive hiding the window and showing it again.
void ctl_Transmissao::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Coming back to the window (another window closed, the window restored) sets nothing up again.
    if (!event->spontaneous()) {
        // The exception must be handled here, because Qt calls this event handler directly and no
        // guarded connection lies around it.
        platform::guarded([this] { Inicializa(); });
    }
}

void ctl_Transmissao::Inicializa()
{
    // Checking these four boxes would otherwise run caixaClicada for their tabs, reloading lists
    // that are loaded below anyway and moving the focus. The normal tab's boxes are set after the
    // flag is down, so a change in them does run its handler.
    Inicializando = true;
    for (QCheckBox* marcada : {ChkGeradas, ChkNãoGeradas, ChkGeradasColigidas, ChkNãoGeradasColigidas}) {
        marcada->setChecked(true);
    }
    Inicializando = false;
    ChkTransmitidas->setChecked(true);
    ChkNãoTransmitidas->setChecked(true);
    // Done after the boxes and before the loads, so that the lists are filled for all months. A
    // box that was checked already emits nothing, hence the explicit loads below.
    for (Pagina& p : paginas_) {
        p.lista->setFiltro(std::nullopt);
    }
    for (int aba : {AbaNormais, AbaSubstitutivas, AbaInconsistentes, AbaColigidas}) {
        pagina(aba).lista->MontaColunas();
    }
    for (int aba : {AbaNormais, AbaSubstitutivas, AbaInconsistentes, AbaColigidas}) {
        pagina(aba).lista->Carrega();
    }
    // The batch check is the way to the declarations this window cannot list as consistent.
    VerificaConsis->setEnabled(BancoAtual() != nullptr);
    txtRef->setFocus();
    // Cleared last, because refilling the list while it has the focus can set it through the
    // selection signal.
    selecionouInconsistentes_ = false;
}

// Entering a tab puts the focus in its month box, which clears the list's selection through
// referenciaEntrou, and then reloads the list with the filter it has.
void ctl_Transmissao::SSTab1_Click(int aba)
{
    // Qt reports -1 when no tab is current, and pagina does no range check of its own.
    if (aba < 0 || aba >= Abas) {
        return;
    }
    pagina(aba).referencia->setFocus();
    pagina(aba).lista->Carrega();
    if (aba == AbaInconsistentes) {
        selecionouInconsistentes_ = false;
    }
}

// Rebuilds the columns and drops the selection when the month box is entered; without a current
// database it does nothing.
void ctl_Transmissao::referenciaEntrou(int aba)
{
    try {
        if (BancoAtual()) {
            pagina(aba).lista->MontaColunas();
            pagina(aba).lista->clearSelection();
        }
    } catch (const std::exception&) {
        // The month boxes end silently.
    }
}

void ctl_Transmissao::referenciaMudou(int aba)
{
    Pagina& p = pagina(aba);
    // Six characters fill the mask ##/####, as 052003 does for 05/2003. Moving the focus to the
    // list then fires LostFocus and a second aplicaReferencia, which finds the month unchanged and
    // does not load again. An impossible month such as 13/2003 leaves the filter alone but still
    // moves the focus.
    if (p.referencia->ClipText().size() == 6) {
        aplicaReferencia(aba);
        p.lista->setFocus();
    }
}

// Turns the text of the month box into the list's filter: an empty box means all months, a valid
// month sets that month, anything else returns early. Runs both on completion and on leaving the
// box, so it must be harmless when repeated.
void ctl_Transmissao::aplicaReferencia(int aba)
{
    try {
        if (!BancoAtual()) {
            return;
        }
        Pagina& p = pagina(aba);
        const std::optional<QDate> anterior = p.lista->filtro();
        std::optional<QDate> mes;
        if (!p.referencia->ClipText().isEmpty()) {
            const auto digitado = platform::parseMonthYear(p.referencia->Text());
            if (!digitado) {
                return; // not a month: the list keeps the month it shows
            }
            // The day is fixed at 20, which exists in all months, so 05/2003 becomes 20 May 2003
            // and the same month typed twice compares equal.
            mes = QDate(digitado->year(), digitado->month(), 20);
        }
        p.lista->setFiltro(mes);
        if (mes != anterior) {
            p.lista->Carrega();
        }
    } catch (const std::exception&) {
        // The month boxes end silently, the filter as far as it got.
    }
}

// A changed state box drops the month filter and reloads the list for all months. If the month box
// still holds a valid month, leaving it applies that month again through aplicaReferencia.
void ctl_Transmissao::caixaClicada(int aba)
{
    if (Inicializando && aba != AbaNormais) {
        return;
    }
    Pagina& p = pagina(aba);
    p.lista->setFiltro(std::nullopt);
    p.lista->MontaColunas();
    p.lista->Carrega();
    p.referencia->setFocus();
}

// Opens the declaration only when exactly one row is selected: several give a message, none does
// nothing.
void ctl_Transmissao::edita(int aba)
{
    const QList<QTreeWidgetItem*> linhas = pagina(aba).lista->linhasSelecionadas();
    if (linhas.size() > 1) {
        platform::msgBox(QStringLiteral("Selecione somente uma QOR a fim de editá-la!"),
                         platform::Buttons::Ok, platform::Icon::Information, atencao());
        return;
    }
    if (linhas.size() == 1) {
        abreLinha(linhas.first());
    }
}

// Common end of the double click and of the edit buttons. The reference goes out uncut, unlike in
// ConsisteSelecionadas.
void ctl_Transmissao::abreLinha(QTreeWidgetItem* linha)
{
    if (linha != nullptr) {
        emit AbreQOR(linha->text(ListaDeclaracoes::ColIE), ListaDeclaracoes::referencia(*linha));
    }
}

void ctl_Transmissao::butTransmitir_Click()
{
    gera(GeracaoArquivo::Tipo::Normal, ListViewTransmissão);
}

void ctl_Transmissao::ButSubstitutiva_Click()
{
    gera(GeracaoArquivo::Tipo::Substitutiva, ListViewSubstitutivas);
}

void ctl_Transmissao::ButColigida_Click()
{
    gera(GeracaoArquivo::Tipo::Coligida, ListViewColigidas);
}

// Has three outcomes: true sets the window up again, false leaves lists, filters and selection as
// they are, and an exception sets the window up and is then passed on to the caller.
void ctl_Transmissao::gera(GeracaoArquivo::Tipo tipo, ListaDeclaracoes* lista)
{
    GeracaoArquivo geracao(relogio_, platform::Dialogs::current(), *Lord);
    // The lists show the new state whatever became of the generation.
    const auto termina = [&] {
        // Sorting goes off on the generated list before Inicializa fills it again.
        lista->setSortingEnabled(false);
        Inicializa();
    };
    bool gerou = false;
    try {
        gerou = geracao.gera(tipo, *lista);
    } catch (...) {
        try {
            termina();
        } catch (...) {
            // The generation's own error is the one told.
        }
        // Rethrows the generation's exception, since the inner handler has ended by now and its
        // own exception is gone.
        throw;
    }
    if (gerou) {
        termina();
    }
}

// Checks the rows chosen in the last tab, reloads that list and reports the end. If the check
// throws, neither the reload nor the final message happens.
void ctl_Transmissao::ConsisteSelecionadas()
{
    const QList<QTreeWidgetItem*> linhas = ListViewInconsistentes->linhasSelecionadas();
    // A selection alone is not enough: one left by a fill, without the user choosing a row, counts
    // as none.
    if (linhas.isEmpty() || !selecionouInconsistentes_) {
        platform::msgBox(QStringLiteral("Não foi selecionado nenhum item para consistência!"),
                         platform::Buttons::Ok, platform::Icon::None, atencao());
        return;
    }
    {
        // The block ends before the closing message, so the busy cursor is gone while the user
        // reads it.
        const platform::BusyCursor ampulheta;
        // The rows are read before the first check: the list is filled again only at the end.
        QList<Hulvane::ConsistirQOR::Declaracao> declaracoes;
        for (const QTreeWidgetItem* linha : linhas) {
            // Seven characters keep the month and year, as in 05/2003, and cut off the half-year
            // that a RES row's text carries.
            declaracoes.append({linha->text(ListaDeclaracoes::ColIE),
                                ListaDeclaracoes::referencia(*linha).left(7),
                                ListaDeclaracoes::nroQOR(*linha)});
        }
        // Created on first use and kept for later runs; one given through setConsisTodas is used
        // instead.
        if (!ConsisTodas_) {
            ConsisTodas_ = std::make_unique<Hulvane::ConsistirQOR>();
        }
        ConsisTodas_->VerificaTodas(declaracoes);
        ListViewInconsistentes->Carrega();
    }
    platform::msgBox(QStringLiteral("Fim do processo de consistência."), platform::Buttons::Ok,
                     platform::Icon::None, QStringLiteral("Sucesso!"));
}

} // namespace Nestrel
