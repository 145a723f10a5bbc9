/*
 * Builds the About window in its constructor: the texts are gathered into labels first, then
 * stacked above a row of two buttons. OK closes the window, while the system-information button
 * answers with a message and leaves it open.
 */
#include "second/shell/FrmAbout.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "second/shell/Textos.h"
#include "second/shell/Versao.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace QV {

namespace {

// Word wrap lets long installation texts break over several lines instead of widening the window.
// The label has no parent yet; the layout gives it one.
QLabel* rotuloSobre(const QString& texto, const char* nome)
{
    auto* label = new QLabel(texto);
    label->setObjectName(QString::fromLatin1(nome));
    label->setWordWrap(true);
    return label;
}

} // namespace

FrmAbout::FrmAbout(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    const QString titulo = Titulo();
    setWindowTitle(QStringLiteral("Sobre ") + titulo);
    setModal(true);
    lblTitle = rotuloSobre(titulo, "lblTitle");
    // font() gives a copy, so the doubled size and bold take effect only when setFont hands it
    // back.
    QFont fonte = lblTitle->font();
    fonte.setPointSize(fonte.pointSize() * 2);
    fonte.setBold(true);
    lblTitle->setFont(fonte);
    // Reads as "Versão", the masked version and then the date in parentheses.
    lblVersion = rotuloSobre(QStringLiteral("Versão ") + versaoComMascara() + QStringLiteral(" (") +
                                 dataDaVersao() + u')',
                             "lblVersion");
    lblDescription = rotuloSobre(textoDaInstalacao(textos::SobreDescricao), "lblDescription");
    lblDisclaimer = rotuloSobre(textoDaInstalacao(textos::SobreAviso), "lblDisclaimer");

    auto* linha = new QFrame;
    linha->setObjectName(QStringLiteral("Line1"));
    linha->setFrameShape(QFrame::HLine);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    // Enter presses OK.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* info = new QPushButton(QStringLiteral("Info do &Sistema..."));
    info->setObjectName(QStringLiteral("cmdSysInfo"));
    // Keeps this button from taking over as the default when it gets the focus, so Enter there
    // still means OK.
    info->setAutoDefault(false);
    connect(info, &QPushButton::clicked, this, platform::guard([this] { StartSysInfo(); }));

    auto* layout = new QVBoxLayout(this);
    // The list mixes labels and a frame, so each pointer is cast to the common QWidget* for the
    // loop; its order is the order on screen.
    for (QWidget* widget : {static_cast<QWidget*>(lblTitle), static_cast<QWidget*>(lblVersion),
                            static_cast<QWidget*>(lblDescription), static_cast<QWidget*>(linha),
                            static_cast<QWidget*>(lblDisclaimer)}) {
        layout->addWidget(widget);
    }
    auto* botoes = new QHBoxLayout;
    // The stretch takes the spare width and pushes both buttons to the right.
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(info);
    layout->addLayout(botoes);
}

void FrmAbout::StartSysInfo()
{
    // The caption is the program's title, the same text the window shows in lblTitle.
    platform::msgBox(QStringLiteral("System Information Is Unavailable At This Time"), platform::Buttons::Ok,
                     platform::Icon::None, Titulo());
}

} // namespace QV
