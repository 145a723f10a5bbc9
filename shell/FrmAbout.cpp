/*
 * Builds the whole About box in its constructor: each text goes into a word-wrapping label with a
 * fixed object name, the labels are stacked beside the program's picture, and the usage notice and
 * OK button follow under a line. The box reads no settings and keeps no state of its own, so the
 * version and build date are simply those given when it is constructed.
 */
#include "shell/FrmAbout.h"

#include "shell/Figura.h"
#include "shell/Version.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace QOR {

namespace {

// The label is created without a parent and belongs to nobody until the constructor puts it in a
// layout. `nome` is read as Latin-1, one character per byte, so it should stay plain ASCII.
QLabel* rotulo(const QString& texto, const char* nome)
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
    const QString titulo = QStringLiteral("QOR");
    setWindowTitle(QStringLiteral("Sobre ") + titulo);
    setModal(true);

    lblTitle = rotulo(titulo, "lblTitle");
    // The font is changed on a copy, which has no effect until setFont hands it back. Doubling the
    // default keeps the title in proportion: 9 points become 18.
    QFont fonte = lblTitle->font();
    fonte.setPointSize(fonte.pointSize() * 2);
    fonte.setBold(true);
    lblTitle->setFont(fonte);
    lblVersion =
        rotulo(QStringLiteral("Versão ") + maskedVersion() + QStringLiteral(" (") + buildDateText() + u')',
               "lblVersion");
    lblDescription =
        rotulo(QStringLiteral("Projeto: QOR\n"
                              "Código: QOR-0800\n"
                              "Líder do Projeto: Coordenação de Sistemas\n"
                              "\n"
                              "Dúvidas e Sugestões: página de atendimento da Secretaria da Fazenda"),
               "lblDescription");
    Direitos = rotulo(QStringLiteral("Governo do Estado\nSecretaria de Estado da Fazenda\n"
                                     "Coordenação de Sistemas e Tecnologia da Informação"),
                      "Direitos");
    lblDisclaimer =
        rotulo(QStringLiteral("Este programa pode ser copiado, instalado, utilizado e distribuído "
                              "livremente e sem qualquer ônus.\n\n"
                              "É proibida a sua venda ou alteração, bem como a utilização dos "
                              "componentes desenvolvidos para ele em outros programas."),
               "lblDisclaimer");

    auto* linha = new QFrame;
    linha->setObjectName(QStringLiteral("Line1"));
    linha->setFrameShape(QFrame::HLine);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(figuraDoPrograma());

    auto* textos = new QVBoxLayout;
    // The order of this list is the order of the texts from top to bottom.
    for (QWidget* widget : {static_cast<QWidget*>(lblTitle), static_cast<QWidget*>(lblVersion),
                            static_cast<QWidget*>(lblDescription), static_cast<QWidget*>(Direitos)}) {
        textos->addWidget(widget);
    }
    auto* topo = new QHBoxLayout;
    topo->addWidget(Image1, 0, Qt::AlignTop);
    topo->addLayout(textos, 1);
    auto* layout = new QVBoxLayout(this);
    // Joining the dialog's own layout makes the picture and the texts children of the dialog,
    // which deletes them with itself.
    layout->addLayout(topo);
    layout->addWidget(linha);
    layout->addWidget(lblDisclaimer);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

} // namespace QOR
