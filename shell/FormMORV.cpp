#include "shell/FormMORV.h"

#include "data/objects/ICMS.h"
#include "data/objects/MarcaAlteracao.h"
#include "editors/Istrevan/ctl_TORLU.h"
#include "editors/Nobrelt/ctl_ICMS.h"
#include "editors/Orvanta/ctl_CFOPs.h"
#include "editors/Quenlo/frmPagamento.h"
#include "editors/Quarvel/ctl_ICMSST.h"
#include "editors/Restova/ctl_CFOPSaida.h"
#include "editors/Sarnoth/ctl_RegistroExp.h"
#include "editors/Ulmarek/ctl_CFOPEntrada.h"
#include "editors/Vendrasc/ctl_Contribuinte.h"
#include "editors/Yarrenx/ctl_ZFMALC.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/PastaAbas.h"
#include "reports/Relatorios.h"
#include "shell/Configuracao.h"
#include "shell/FrmAbout.h"
#include "shell/FrmConfiguracoes.h"
#include "shell/FrmEntrada.h"
#include "shell/MenuArquivo.h"
#include "shell/MenuContribuinte.h"
#include "shell/MenuReferencia.h"
#include "shell/Menus.h"
#include "shell/QuadroFixo.h"
#include "shell/Version.h"
#include "shell/frmConsistirNormal.h"
#include "shell/frmTransmissao.h"
#include "utility/common/CurrentDatabase.h"
#include "utility/reference/RefInterface.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

namespace QOR {

namespace {

struct Aba {
    const char16_t* legenda;
    const char* instancia;
};

// The nine tabs and the editor instance each hosts.
constexpr Aba abas[FormMORV::NumeroAbas] = {
    {u"Contribuinte", "ctl_Contribuinte"},
    {u"Lançamento de CFOP", "ctl_CFOPs"},
    {u"Entradas Interestaduais", "ctl_CFOPEntrada"},
    {u"Saídas Interestaduais", "ctl_CFOPSaida"},
    {u"ZFM/ALC", "ctl_ZFMALC"},
    {u"  Inf. para a TORLU-B", "ctl_TORLU"},
    {u"   Apuração do ICMS", "ctl_ICMS"},
    {u"Apuração do ICMS-ST-11", "ctl_ICMSST"},
    {u"Registro de Exportação", "ctl_RegistroExp1"},
};

} // namespace

FormMORV::FormMORV(QWidget* parent, Partida partida)
    : QMainWindow(parent)
    , menus_(new Menus(this))
    , arquivo_(std::make_unique<MenuArquivo>(*this))
    , aberturaAdiada_(partida == Partida::AbrirAoMostrar)
{
    setObjectName(QStringLiteral("FormMORV"));
    platform::Settings::write(platform::context::DbAtual, {});

    auto* centro = new QWidget;
    auto* layout = new QVBoxLayout(centro);
    // The pages were drawn for the smallest screen: the window gives them all its room.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    quadro_ = new QuadroFixo(menus_->mnNormal, menus_->mnSubstitutiva, menus_->mnColigida);
    // The header keeps its height; the tabs take the rest, and with no tabs shown the header stays on top.
    quadro_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(quadro_, 0, Qt::AlignTop);
    // The captions wrap onto two lines, so that the nine tabs fit the smallest screen.
    pastas_ = new platform::PastaAbas;
    pastas_->setObjectName(QStringLiteral("Pastas"));
    for (std::size_t i = 0; i < paginas_.size(); ++i) {
        const Aba& aba = abas[i];
        auto* pagina = new QWidget;
        pagina->setObjectName(QString::fromLatin1(aba.instancia));
        new QVBoxLayout(pagina);
        pagina->layout()->setContentsMargins(0, 0, 0, 0);
        // Whatever editor a tab hosts, a page larger than its tab scrolls.
        paginas_[i] = pastas_->addPage(pagina, QString::fromUtf16(aba.legenda));
        paginas_[i]->setObjectName(QString::fromLatin1(aba.instancia) + QStringLiteral("_Rolagem"));
    }
    layout->addWidget(pastas_, 1);
    setCentralWidget(centro);

    hospedarEditores();
    platform::fitToScreen(*this);
    ligarMenus();
    carregar();
}

void FormMORV::hospedarEditores()
{
    ctl_Contribuinte_ = new Vendrasc::ctl_Contribuinte;
    ctl_Contribuinte_->setObjectName(QStringLiteral("ctl_Contribuinte"));
    pagina(0)->layout()->addWidget(ctl_Contribuinte_);
    connect(ctl_Contribuinte_, &Vendrasc::ctl_Contribuinte::MudouContribuinte, this,
            platform::guard([this] { MenuContribuinte(*this).MostrarContribuinte(); }));
    // An edit of the taxpayer refreshes the header and leaves the loaded reference as it is.
    connect(ctl_Contribuinte_, &Vendrasc::ctl_Contribuinte::Alterou, this, platform::guard([this] {
                quadro_->IESel->setText(ctl_Contribuinte_->IE());
                quadro_->RSSel->setText(ctl_Contribuinte_->RS());
                estado_.CNAEAtual = ctl_Contribuinte_->CNAE();
                MarcaQorInconsistente();
            }));

    ctl_CFOPs_ = new Orvanta::ctl_CFOPs;
    pagina(1)->layout()->addWidget(ctl_CFOPs_);
    // The CFOP lines decide whether the interstate and free-zone tabs have anything to show.
    connect(ctl_CFOPs_, &Orvanta::ctl_CFOPs::AletaEntradasInterestaduais, this,
            platform::guard([this](bool habilita) { pastas_->setTabEnabled(2, habilita); }));
    connect(ctl_CFOPs_, &Orvanta::ctl_CFOPs::AletaSaidasInterestaduais, this,
            platform::guard([this](bool habilita) { pastas_->setTabEnabled(3, habilita); }));
    connect(ctl_CFOPs_, &Orvanta::ctl_CFOPs::AletaFMALC, this,
            platform::guard([this](bool habilita) { pastas_->setTabEnabled(4, habilita); }));
    connect(ctl_CFOPs_, &Orvanta::ctl_CFOPs::Alterou, this,
            platform::guard([this] { MarcaQorInconsistente(); }));

    ctl_CFOPSaida_ = new Restova::ctl_CFOPSaida;
    pagina(3)->layout()->addWidget(ctl_CFOPSaida_);
    // The interstate exits have the last word on the free-zone tab: they come after the CFOP lines.
    connect(ctl_CFOPSaida_, &Restova::ctl_CFOPSaida::AletaZFMALC, this,
            platform::guard([this](bool habilita) { pastas_->setTabEnabled(4, habilita); }));
    connect(ctl_CFOPSaida_, &Restova::ctl_CFOPSaida::Alterou, this,
            platform::guard([this] { MarcaQorInconsistente(); }));
    ctl_CFOPEntrada_ = new Ulmarek::ctl_CFOPEntrada;
    pagina(2)->layout()->addWidget(ctl_CFOPEntrada_);
    connect(ctl_CFOPEntrada_, &Ulmarek::ctl_CFOPEntrada::Alterou, this,
            platform::guard([this] { MarcaQorInconsistente(); }));

    ctl_ZFMALC_ = new Yarrenx::ctl_ZFMALC;
    pagina(4)->layout()->addWidget(ctl_ZFMALC_);
    connect(ctl_ZFMALC_, &Yarrenx::ctl_ZFMALC::Alterou, this,
            platform::guard([this] { MarcaQorInconsistente(); }));

    // The municipal-share page marks the declaration itself when one of its editors stores a change.
    ctl_TORLU_ = new Istrevan::ctl_TORLU;
    pagina(5)->layout()->addWidget(ctl_TORLU_);

    ctl_RegistroExp1_ = new Sarnoth::ctl_RegistroExp;
    ctl_RegistroExp1_->setObjectName(QStringLiteral("ctl_RegistroExp1"));
    pagina(AbaRegistroExp)->layout()->addWidget(ctl_RegistroExp1_);
    connect(ctl_RegistroExp1_, &Sarnoth::ctl_RegistroExp::Alterou, this,
            platform::guard([this] { MarcaQorInconsistente(); }));
    connect(pastas_, &QTabWidget::currentChanged, this,
            platform::guard([this](int aba) { focarEditorDaAba(aba); }));
    // The assessment pages mark the declaration themselves when a change below them is stored.
    ctl_ICMS_ = new Nobrelt::ctl_ICMS;
    pagina(AbaICMS)->layout()->addWidget(ctl_ICMS_);
    ctl_ICMSST_ = new Quarvel::ctl_ICMSST;
    pagina(AbaICMSST)->layout()->addWidget(ctl_ICMSST_);
}

void FormMORV::focarEditorDaAba(int aba)
{
    QWidget* pagina = this->pagina(aba);
    if (pagina == nullptr || pagina->layout() == nullptr || pagina->layout()->count() == 0) {
        return;
    }
    QWidget* editor = pagina->layout()->itemAt(0)->widget();
    if (editor && (aba > 1 || editor->isVisible())) {
        editor->setFocus();
    }
}

Fenlow::ICMS& FormMORV::ICMSAtual()
{
    if (!icms_) {
        icms_ = std::make_unique<Fenlow::ICMS>();
    }
    return *icms_;
}

void FormMORV::Wolvane_MudouReferencia(bool* FoiCancelado)
{
    estado_.ReferenciaCancelada = *FoiCancelado;
    if (!estado_.ReferenciaCancelada) {
        estado_.NroQORAtual = referencias_->NroQOR().toLong();
        MenuReferencia(*this).CarregarReferencia();
    }
}

void FormMORV::MarcaQorInconsistente()
{
    if (estado_.NroQORAtual == 0) {
        return; // no declaration is loaded
    }
    try {
        Fenlow::MarcaDeclaracaoAlterada(platform::Settings::read(platform::context::DbAtual),
                                        estado_.NroQORAtual);
    } catch (const platform::Error&) {
        // The edit stays; a declaration that cannot be marked is no reason to bother the user.
    }
}

void FormMORV::MudarTipo(int tipo)
{
    const auto banco = utility::CurrentDatabase::find();
    if (tipo == 3 &&
        platform::msgBox(
            QStringLiteral("Uso exclusivo do Fisco Estadual. Esta Qor somente poderá ser transmitida "
                           "pelo Fiscal.\r\n%1Confirma Seleção?")
                .arg(QString(46, u' ')),
            platform::Buttons::YesNo, platform::Icon::Critical,
            QStringLiteral("Atenção!")) == platform::Answer::No) {
        quadro_->MostrarTipo(quadro_->tipo(), false); // the menu had already moved the check mark
        return;
    }
    quadro_->MostrarTipo(tipo, true);
    if (banco) {
        banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Tipo" = ? WHERE "NroQOR" = ?)"),
                       {std::int32_t(tipo), estado_.NroQORAtual});
    }
}

std::int32_t FormMORV::MascaraImpressao(int aba)
{
    // The ICMS-ST tab preselects its own assessment (row 14) and the export-registration tab its
    // registrations (row 16), not the refund reports of rows 13 and 15.
    constexpr std::int32_t mascaras[NumeroAbas] = {1, 6, 8, 16, 32, 448, 512, 16384, 65536};
    return aba >= 0 && aba < NumeroAbas ? mascaras[aba] : 0;
}

void FormMORV::Imprimir()
{
    const std::int32_t mascara = MascaraImpressao(pastas_->currentIndex());
    const auto banco = utility::CurrentDatabase::find();
    relatorios_->Executar(banco, quadro_->IESel->text(), estado_.NroQORAtual, mascara, this);
}

void FormMORV::definirRelatorios(std::unique_ptr<Pelmar::Relatorios> relatorios)
{
    relatorios_ = std::move(relatorios);
}

void FormMORV::ligarMenus()
{
    const auto ligar = [this](QAction* item, std::function<void()> comando) {
        connect(item, &QAction::triggered, this,
                platform::guard([comando = std::move(comando)] { comando(); }));
    };
    ligar(menus_->mnAbrir, [this] {
        arquivo_->AbrirArquivo();
        arquivo_->AbrirBanco();
    });
    ligar(menus_->mnNovoArquivo, [this] { arquivo_->CriarArquivo(); });
    ligar(menus_->mnFechar, [this] { arquivo_->FecharArquivo(); });
    ligar(menus_->mnSalvarComo, [this] { arquivo_->SalvarComo(); });
    ligar(menus_->mnImportarCadastroDaQOR40, [this] { arquivo_->ImportarCadastroQOR40(); });
    ligar(menus_->mnImportarQORS, [this] { arquivo_->ImportarQORs(); });
    ligar(menus_->mnImportarPreFormatado, [this] { arquivo_->ImportarPreFormatado(); });
    ligar(menus_->mnExportarQORs, [this] { arquivo_->ExportarQORs(); });
    ligar(menus_->mnSair, [this] { close(); });
    ligar(menus_->mnNovoContribuinte, [this] { MenuContribuinte(*this).Novo(); });
    ligar(menus_->mnSelecionarContribuinte, [this] { MenuContribuinte(*this).Selecionar(); });
    ligar(menus_->mnExcluirContribuinte, [this] { MenuContribuinte(*this).Excluir(); });
    ligar(menus_->mnNovaReferencia, [this] { MenuReferencia(*this).Nova(); });
    ligar(menus_->mnSelecionarReferencia, [this] { MenuReferencia(*this).Selecionar(); });
    ligar(menus_->mnExcluirReferencia, [this] { MenuReferencia(*this).Excluir(); });
    ligar(menus_->mnConsistir, [this] {
        frmConsistirNormal consistir(*this);
        consistir.exec();
    });
    ligar(menus_->mnTransmitir, [this] {
        if (pastas_->isVisible()) {
            MenuContribuinte(*this).OcultarDeclaracao();
        }
        frmTransmissao::Mostrar(*this);
    });
    ligar(menus_->mnImprimir, [this] { Imprimir(); });
    ligar(menus_->mnNormal, [this] { MudarTipo(1); });
    ligar(menus_->mnSubstitutiva, [this] { MudarTipo(2); });
    ligar(menus_->mnColigida, [this] { MudarTipo(3); });
    ligar(menus_->mnConfiguracoes, [this] {
        FrmConfiguracoes configuracoes(*this);
        configuracoes.exec();
    });
    ligar(menus_->mnSobre, [this] {
        FrmAbout sobre(this);
        sobre.exec();
    });
}

FormMORV::~FormMORV() = default;

QWidget* FormMORV::pagina(int aba) const
{
    return aba >= 0 && aba < NumeroAbas ? paginas_[static_cast<std::size_t>(aba)]->widget() : nullptr;
}

void FormMORV::mostrarAbaRegistroExp(bool mostrar)
{
    // The tab is taken out of the strip rather than hidden: a strip that scrolls (on a screen narrower
    // than the nine tabs) loses its place over a hidden tab.
    const bool presente = pastas_->count() == NumeroAbas;
    if (mostrar && !presente) {
        pastas_->insertTab(AbaRegistroExp, paginas_[AbaRegistroExp],
                           QString::fromUtf16(abas[AbaRegistroExp].legenda));
        // A page taken out while the tabs were locked comes back locked: it is shown to be used.
        pastas_->setTabEnabled(AbaRegistroExp, true);
    } else if (!mostrar && presente) {
        pastas_->removeTab(AbaRegistroExp);
    }
}

void FormMORV::fecharJanelasDaDeclaracao()
{
    Quenlo::frmPagamento::fechaTodas(this);
}

void FormMORV::carregar()
{
    fecharJanelasDaDeclaracao();
    platform::Settings::write(platform::context::DbAtual, {});
    if (referencias_ == nullptr) {
        referencias_ = new Wolvane::RefInterface(this);
        connect(referencias_, &Wolvane::RefInterface::MudouReferencia, this,
                platform::guard([this](bool* FoiCancelado) { Wolvane_MudouReferencia(FoiCancelado); }),
                Qt::DirectConnection);
    }
    if (!relatorios_) {
        relatorios_ = std::make_unique<Pelmar::Relatorios>();
    }
    estado_.NroQORAtual = 0;
    estado_.MultiplosArquivos = Configuracao::LerRegistro(Configuracao::RegistroArquivos).flag == 1;
    estado_.MostraTelaAbertura = Configuracao::LerRegistro(Configuracao::RegistroTelaAbertura).flag == 1;
    menus_->MenuSemArquivo(estado_.MultiplosArquivos);
    pastas_->hide();
    setWindowTitle(QStringLiteral("QOR (Versão - ") + maskedVersion() + u')');
    platform::Settings::write(platform::context::DataLimite, QStringLiteral("01/2002"));
    quadro_->MostrarTipo(1, false);
    quadro_->LimparQuadro(true);
    if (estado_.MultiplosArquivos) {
        aberturaAdiada_ = false;
    } else if (aberturaAdiada_) {
        // In the single-file mode every command reaches the database: none is offered before it is open.
        menuBar()->setEnabled(false);
    } else {
        platform::guarded([this] {
            arquivo_->AbrirArquivo();
            arquivo_->AbrirBanco();
        });
    }
}

void FormMORV::abrirAdiado()
{
    if (!aberturaAdiada_) {
        return;
    }
    aberturaAdiada_ = false;
    menuBar()->setEnabled(true);
    platform::guarded([this] {
        arquivo_->AbrirArquivo();
        arquivo_->AbrirBanco();
    });
}

bool FormMORV::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        ativar();
    }
    // The window paints itself before its children and shows them all at the end of the paint: what is
    // queued now runs once the window is on the screen.
    if (event->type() == QEvent::Paint && aberturaAdiada_ && !aberturaAgendada_) {
        aberturaAgendada_ = true;
        QMetaObject::invokeMethod(this, &FormMORV::abrirAdiado, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

void FormMORV::ativar()
{
    if (estado_.MostraTelaAbertura && !telaAberturaMostrada_) {
        telaAberturaMostrada_ = true;
        // The opening screen comes after the start's opening of the database, as it always has.
        abrirAdiado();
        platform::guarded([this] { mostrarTelaAbertura(); });
    }
}

void FormMORV::mostrarTelaAbertura()
{
    FrmEntrada entrada(this);
    connect(&entrada, &FrmEntrada::encerrarPrograma, this, [this] {
        platform::guarded([this] { descarregar(); });
        QApplication::exit(0);
    });
    entrada.exec();
}

void FormMORV::closeEvent(QCloseEvent* event)
{
    platform::guarded([this] { descarregar(); });
    event->accept();
}

void FormMORV::descarregar()
{
    if (descarregado_) {
        return;
    }
    descarregado_ = true;
    aberturaAdiada_ = false;
    if (!platform::Settings::read(platform::context::DbAtual).isEmpty()) {
        arquivo_->FecharArquivo();
    }
    platform::Settings::write(platform::context::DbAtual, {});
}

} // namespace QOR
