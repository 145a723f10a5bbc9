/*
 * Builds the options page in code as two tabs, one with the multiple-files tick and its
 * explanation, the other with the restore button. The check box is the sole store of the choice:
 * the getter, the setter and the loading of stored properties all go through it, so no second copy
 * can drift. A press of the restore button leaves as the signal Original and alters nothing here.
 */
#include "utility/option/ctl_Configuracoes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Quilvane {

namespace {

// The label starts without a parent; the layout of the frame it is added to gives it one, and with
// that an owner.
QLabel* wrappedLabel(const QString& name, const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

ctl_Configuracoes::ctl_Configuracoes(QWidget* parent)
    : QWidget(parent)
    , chkArquivos_(new QCheckBox(QStringLiteral("Multiplos Arquivos")))
    , butOriginal_(new QPushButton(QStringLiteral("Retorna à configuração original")))
{
    chkArquivos_->setObjectName(QStringLiteral("chkArquivos"));
    butOriginal_->setObjectName(QStringLiteral("ButOriginal"));

    auto* files = new QWidget;
    auto* frame1 = new QGroupBox;
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* messages = new QVBoxLayout(frame1);
    messages->addWidget(wrappedLabel(
        QStringLiteral("lblMsg1"),
        QStringLiteral(
            "Caso a opção ao lado seja selecionada, a QOR permitirá que você organize as informações "
            "tributárias de contribuintes separando-as em arquivos. Esta facilidade permitirá, por "
            "exemplo, armazenar todas as informações tributárias de um dado contribuinte em um único "
            "arquivo. ")));
    messages->addWidget(wrappedLabel(
        QStringLiteral("lblMsg2"),
        QStringLiteral("ATENÇÃO: A seleção desta opção somente é recomendada para usuários que tenham "
                       "experiência em organizar seus arquivos no ambiente Windows. ")));
    auto* filesLayout = new QHBoxLayout(files);
    filesLayout->addWidget(chkArquivos_);
    // Stretch 1 gives the frame the spare width, so the wrapped texts get the room and the check
    // box keeps its own size.
    filesLayout->addWidget(frame1, 1);

    auto* others = new QWidget;
    auto* frame2 = new QGroupBox;
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* restore = new QVBoxLayout(frame2);
    restore->addWidget(wrappedLabel(
        QStringLiteral("Label1"), QStringLiteral("A configuração original somente será restaurada na próxima "
                                                 "vez que o programa for executado.")));
    restore->addWidget(butOriginal_);
    auto* othersLayout = new QVBoxLayout(others);
    othersLayout->addWidget(frame2);

    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("SSTab1"));
    tabs->addTab(files, QStringLiteral("Arquivos"));
    tabs->addTab(others, QStringLiteral("Outros"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs);

    // Signal to signal: the "checked" argument of clicked is dropped, since Original takes none.
    connect(butOriginal_, &QPushButton::clicked, this, &ctl_Configuracoes::Original);
}

bool ctl_Configuracoes::MArquivos() const
{
    return chkArquivos_->isChecked();
}

void ctl_Configuracoes::setMArquivos(bool multipleFiles)
{
    chkArquivos_->setChecked(multipleFiles);
}

void ctl_Configuracoes::readProperties(const QVariantMap& stored)
{
    // A missing key writes false, so it also clears a box ticked earlier.
    setMArquivos(stored.value(QStringLiteral("MArquivos"), false).toBool());
}

} // namespace Quilvane
