#include "shell/FrmEntrada.h"

#include "platform/ui/Dialogs.h"
#include "shell/Configuracao.h"
#include "shell/Version.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace QOR {

FrmEntrada::FrmEntrada(QWidget* parent, TamanhoTela tamanhoTela)
    : QDialog(parent)
    , tamanhoTela_(tamanhoTela ? std::move(tamanhoTela) : [] {
        const QScreen* tela = QGuiApplication::primaryScreen();
        return tela ? tela->size() : QSize(800, 600);
    })
{
    setWindowTitle(QStringLiteral("Bem vindo a QOR"));
    setModal(true);

    LblEntrada = new QLabel(QStringLiteral("QOR - Versão ") + maskedVersion());
    LblEntrada->setObjectName(QStringLiteral("LblEntrada"));
    QFont fonte = LblEntrada->font();
    fonte.setPointSize(fonte.pointSize() * 2);
    fonte.setBold(true);
    LblEntrada->setFont(fonte);

    lblCreditos = new QLabel(QStringLiteral("\nGoverno do Estado\nSecretaria de Estado da Fazenda\n"
                                            "Coordenação de Sistemas e Tecnologia da Informação"));
    lblCreditos->setObjectName(QStringLiteral("lblCréditos"));

    NaoMostraOutraVez =
        new QCheckBox(QStringLiteral("Não mostrar esta janela na próxima vez que iniciar este programa."));
    NaoMostraOutraVez->setObjectName(QStringLiteral("NãoMostraOutraVez"));
    connect(NaoMostraOutraVez, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado) {
            Configuracao::GravarRegistro(Configuracao::RegistroTelaAbertura, 0,
                                         QStringLiteral("Não Mostra Tela de Abertura"));
        } else {
            Configuracao::GravarRegistro(Configuracao::RegistroTelaAbertura, 1,
                                         QStringLiteral("Mostra Tela de Abertura"));
        }
    });

    auto* fechar = new QPushButton(QStringLiteral("Fechar"));
    fechar->setObjectName(QStringLiteral("ButFechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblEntrada);
    layout->addWidget(lblCreditos);
    layout->addStretch();
    layout->addWidget(NaoMostraOutraVez);
    layout->addWidget(fechar, 0, Qt::AlignRight);
}

void FrmEntrada::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    verificarResolucao();
}

void FrmEntrada::verificarResolucao()
{
    if (resolucaoInadequada_) {
        return;
    }
    const QSize tela = tamanhoTela_();
    if (tela.width() >= 800 || tela.height() >= 600) {
        return;
    }
    resolucaoInadequada_ = true;
    const QString texto = QStringLiteral("A resolução de seu monitor está \r\n"
                                         "configurada para %1 x %2 pixels.\r\n"
                                         "\r\n"
                                         "Essa resolução não é adequada para \r\n"
                                         "você executar o programa QOR. \r\n"
                                         "\r\n"
                                         "Configure seu monitor para a resolução de \r\n"
                                         "800 x 600 pixels, ou maior.")
                              .arg(tela.width())
                              .arg(tela.height());
    platform::msgBox(texto, platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("ATENÇÃO..."));
    reject();
    emit encerrarPrograma();
}

} // namespace QOR
