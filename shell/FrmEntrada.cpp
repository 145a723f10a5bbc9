/*
 * Shows the opening screen, places it on its first show and checks the screen's size whenever the
 * window is resized. Both the placing and the check ask tamanhoTela_ for the size at that moment,
 * so a size function passed to the constructor governs the two alike. The check box writes its
 * setting straight to the registry entry, without waiting for the window to close. A screen that
 * is too small leads to one message, a rejected dialog and then the encerrarPrograma signal.
 */
#include "shell/FrmEntrada.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"
#include "shell/Configuracao.h"
#include "shell/Figura.h"
#include "shell/Version.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace QOR {

FrmEntrada::FrmEntrada(QWidget* parent, TamanhoTela tamanhoTela)
    : QDialog(parent)
    , tamanhoTela_(tamanhoTela ? std::move(tamanhoTela) : [] {
        const QScreen* tela = QGuiApplication::primaryScreen();
        // Without a primary screen the size counts as 800 by 600, which verificarResolucao
        // accepts.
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
    // Connected to clicked, which only the user's action emits: setting the box from code writes
    // nothing. Ticked stores 0 and unticked stores 1, so the user can take the choice back while
    // the window is open.
    connect(NaoMostraOutraVez, &QCheckBox::clicked, this, platform::guard([](bool marcado) {
                if (marcado) {
                    Configuracao::GravarRegistro(Configuracao::RegistroTelaAbertura, 0,
                                                 QStringLiteral("Não Mostra Tela de Abertura"));
                } else {
                    Configuracao::GravarRegistro(Configuracao::RegistroTelaAbertura, 1,
                                                 QStringLiteral("Mostra Tela de Abertura"));
                }
            }));

    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(figuraDoPrograma());

    auto* fechar = new QPushButton(QStringLiteral("Fechar"));
    fechar->setObjectName(QStringLiteral("ButFechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);

    auto* textos = new QVBoxLayout;
    textos->addWidget(LblEntrada);
    textos->addWidget(lblCreditos);
    textos->addStretch();
    auto* topo = new QHBoxLayout;
    topo->addWidget(Image1, 0, Qt::AlignTop);
    topo->addLayout(textos, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo, 1);
    layout->addWidget(NaoMostraOutraVez);
    layout->addWidget(fechar, 0, Qt::AlignRight);
}

void FrmEntrada::showEvent(QShowEvent* event)
{
    // The base class goes first because it may place the dialog itself, which would undo
    // posicionar. The window has its size by now, and the centring needs it.
    QDialog::showEvent(event);
    // A window hidden and shown again keeps the place the user gave it.
    if (!posicionada_) {
        posicionada_ = true;
        posicionar();
    }
}

void FrmEntrada::posicionar()
{
    // Centred across the screen and 220 twips above its middle, counted in twips as the old forms were.
    using platform::pixelsToTwips;
    using platform::twipsToPixels;
    // With 15 twips to the pixel, a 400 by 300 window on an 800 by 600 screen gets (12000 - 6000)
    // / 2 = 3000 twips from the left, 200 pixels, and (9000 - 4500) / 2 - 220 = 2030 from the top,
    // about 135 pixels instead of 150.
    const QSize tela = tamanhoTela_();
    const int esquerda = (pixelsToTwips(tela.width()) - pixelsToTwips(width())) / 2;
    const int topo = (pixelsToTwips(tela.height()) - pixelsToTwips(height())) / 2 - 220;
    move(twipsToPixels(esquerda), twipsToPixels(topo));
}

// Qt delivers a resize event before a widget is first shown, so the check needs no call of its own
// at start.
void FrmEntrada::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    platform::guarded([this] { verificarResolucao(); });
}

void FrmEntrada::verificarResolucao()
{
    if (resolucaoInadequada_) {
        return;
    }
    const QSize tela = tamanhoTela_();
    // One sufficient direction is enough: 800 by 480 passes, while 640 by 480 is refused.
    if (tela.width() >= 800 || tela.height() >= 600) {
        return;
    }
    // Set before the message box, whose event loop can deliver another resize event and would
    // otherwise open a second message.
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
    // The dialog is rejected before the signal, so whoever ends the program on it finds this
    // window already closed.
    reject();
    emit encerrarPrograma();
}

} // namespace QOR
