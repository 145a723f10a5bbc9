/*
 * Reuses the selection dialog without its number column and replaces what OK does. The chosen row
 * gives the year, which with the current taxpayer loads the declaration into the shared Global;
 * its number then yields the summary of dependent rows for the question. The answer decides
 * between deleting and cancelling, and both ways end by clearing the shared declaration and the
 * year and type settings.
 */
#include "second/shell/Ezrawin/frmExcluir.h"

#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/ui/Dialogs.h"
#include "second/data/deletion/msgApaga.h"
#include "second/shell/Ezrawin/Global.h"
#include "second/shell/Ezrawin/ListaDeclaracoes.h"

namespace Ezrawin {

frmExcluir::frmExcluir(QWidget* parent)
    : frmSelecionar(QStringLiteral("Exclusão de Exercício"), false, parent)
{
    setObjectName(QStringLiteral("frmExcluir"));
    // The base constructor used here does not fill the dialog, so montar has to be called.
    montar(QStringLiteral("Selecione um Exercício para excluí-lo:"));
}

void frmExcluir::cmdOK_Click()
{
    using F = Marsolt::declaracao::Field;
    const QTreeWidgetItem* item = ListView1_->selecionado();
    if (item == nullptr) {
        return;
    }
    Global& global = Global::shared();
    Marsolt::declaracao& atual = global.declaracao();
    atual.DBIndex(global.caminho());
    // Column 0 holds the year; the number has to come from the fetched declaration, as this list
    // has no column for it.
    atual.Fetch(platform::Settings::read(platform::context::QvIEAtual),
                static_cast<std::int16_t>(item->text(0).toInt()));
    const QString linhas = Gelvarin::msgApaga().msgApagaDeclaração(atual.get(F::Declaração).toLong());
    QString mensagem = QStringLiteral("Deseja realmente excluir este Exercício\r\n\r\nInscrição Estadual: ") +
                       atual.get(F::IE).textOrEmpty() + QStringLiteral("\r\nExercício: ") +
                       atual.get(F::Exercício).textOrEmpty();
    // With no dependent rows the question stands alone, without the warning about associated
    // information.
    if (!linhas.isEmpty()) {
        mensagem = QStringLiteral("A Exclusão deste Exercício implicará na exclusão "
                                  "automática de todas as informações a ele associadas:\r\n\r\n") +
                   linhas + QStringLiteral("\r\n\r\n") + mensagem;
    }
    // The 2 makes the second button, Cancel, the default, so a hasty Enter does not delete.
    if (platform::msgBox(mensagem, platform::Buttons::OkCancel, platform::Icon::Critical,
                         QStringLiteral("Atenção!"), 2) == platform::Answer::Ok) {
        atual.Delete();
        global.ExercicioCancelado = false;
    } else {
        global.ExercicioCancelado = true;
    }
    // Also runs after Cancel, since the Fetch above has already replaced the shared declaration.
    atual.Clear();
    platform::Settings::write(platform::context::QvExercicioAtual, QString());
    platform::Settings::write(platform::context::QvTipoAtual, QString());
    fecha();
}

} // namespace Ezrawin
