#include "shell/FormMORV.h"

#include "platform/ContextKeys.h"
#include "platform/ui/Guard.h"
#include "shell/Configuracao.h"
#include "shell/FrmAbout.h"
#include "shell/FrmEntrada.h"
#include "shell/Menus.h"
#include "shell/QuadroFixo.h"
#include "shell/Version.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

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

FormMORV::FormMORV(QWidget* parent)
    : QMainWindow(parent)
    , menus_(new Menus(this)) {
    setObjectName(QStringLiteral("FormMORV"));
    platform::Settings::write(platform::context::DbAtual, {});

    auto* centro = new QWidget;
    auto* layout = new QVBoxLayout(centro);
    quadro_ = new QuadroFixo(menus_->mnNormal, menus_->mnSubstitutiva, menus_->mnColigida);
    layout->addWidget(quadro_);
    pastas_ = new QTabWidget;
    pastas_->setObjectName(QStringLiteral("Pastas"));
    for (const Aba& aba : abas) {
        auto* pagina = new QWidget;
        pagina->setObjectName(QString::fromLatin1(aba.instancia));
        new QVBoxLayout(pagina);
        pastas_->addTab(pagina, QString::fromUtf16(aba.legenda));
    }
    layout->addWidget(pastas_, 1);
    setCentralWidget(centro);
    resize(900, 640);

    connect(menus_->mnSair, &QAction::triggered, this, &QWidget::close);
    connect(menus_->mnSobre, &QAction::triggered, this, [this] {
        platform::guarded([this] {
            FrmAbout sobre(this);
            sobre.exec();
        });
    });

    carregar();
}

FormMORV::~FormMORV() = default;

QWidget* FormMORV::pagina(int aba) const {
    return pastas_->widget(aba);
}

void FormMORV::carregar() {
    platform::Settings::write(platform::context::DbAtual, {});
    estado_.MultiplosArquivos = Configuracao::LerRegistro(Configuracao::RegistroArquivos).flag == 1;
    estado_.MostraTelaAbertura = Configuracao::LerRegistro(Configuracao::RegistroTelaAbertura).flag == 1;
    menus_->MenuSemArquivo(estado_.MultiplosArquivos);
    pastas_->hide();
    setWindowTitle(QStringLiteral("QOR (Versão - ") + maskedVersion() + u')');
    platform::Settings::write(platform::context::DataLimite, QStringLiteral("01/2002"));
    quadro_->MostrarTipo(1, false);
    quadro_->LimparQuadro(true);
}

bool FormMORV::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        ativar();
    }
    return QMainWindow::event(event);
}

void FormMORV::ativar() {
    if (estado_.MostraTelaAbertura && !telaAberturaMostrada_) {
        telaAberturaMostrada_ = true;
        platform::guarded([this] { mostrarTelaAbertura(); });
    }
}

void FormMORV::mostrarTelaAbertura() {
    FrmEntrada entrada(this);
    connect(&entrada, &FrmEntrada::encerrarPrograma, this, [this] {
        descarregar();
        QApplication::exit(0);
    });
    entrada.exec();
}

void FormMORV::closeEvent(QCloseEvent* event) {
    platform::guarded([this] { descarregar(); });
    event->accept();
}

void FormMORV::descarregar() {
    if (descarregado_) {
        return;
    }
    descarregado_ = true;
    platform::Settings::write(platform::context::DbAtual, {});
}

} // namespace QOR
