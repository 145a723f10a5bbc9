/*
 * Lists the declarations and copies the chosen row into the settings as year, type text and
 * number. The protected constructor only creates the list, so that a derived dialog can pick its
 * title and columns and then call montar with its own prompt. The list is filled once, while the
 * dialog is being built.
 */
#include "second/shell/Ezrawin/frmSelecionar.h"

#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/ui/Guard.h"
#include "second/shell/Ezrawin/Global.h"
#include "second/shell/Ezrawin/ListaDeclaracoes.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Ezrawin {

frmSelecionar::frmSelecionar(const QString& título, bool comNumero, QWidget* parent)
    : DialogoExercicio(título, parent)
    , ListView1_(new ListaDeclaracoes(comNumero))
{
}

frmSelecionar::frmSelecionar(QWidget* parent)
    : frmSelecionar(QStringLiteral("Seleção do Exercício"), true, parent)
{
    setObjectName(QStringLiteral("frmSelecionar"));
    montar(QStringLiteral("Selecione um Exercício para abrir:"));
}

void frmSelecionar::montar(const QString& aviso)
{
    auto* Label1 = new QLabel(aviso);
    Label1->setObjectName(QStringLiteral("Label1"));
    conteudo().addWidget(Label1);
    conteudo().addWidget(ListView1_);
    ListView1_->PreencherLista();
    // The call is virtual, so a double click in a derived dialog runs that dialog's own OK.
    connect(ListView1_, &QTreeWidget::itemDoubleClicked, this, platform::guard([this] { cmdOK_Click(); }));
}

void frmSelecionar::cmdOK_Click()
{
    const QTreeWidgetItem* item = ListView1_->selecionado();
    // OK with no row selected does nothing and leaves the dialog open.
    if (item == nullptr) {
        return;
    }
    platform::Settings::write(platform::context::QvExercicioAtual, item->text(0));
    platform::Settings::write(platform::context::QvTipoAtual, item->text(1));
    // Needs a list built with comNumero true; without that column text(2) would be empty.
    platform::Settings::write(platform::context::QvDeclaracaoAtual, item->text(2));
    Global::shared().ExercicioCancelado = false;
    fecha();
}

} // namespace Ezrawin
