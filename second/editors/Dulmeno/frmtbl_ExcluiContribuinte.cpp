/*
 * Deletes the highlighted taxpayer after a confirmation. OK loads it into the shared taxpayer of
 * Global and builds the question from that record and from the dependents reported by
 * msgApagaContribuinte. Whatever the answer, the three current settings are emptied and the
 * command counts as not cancelled, which makes qvCtlContribuinte clear and reload its screen.
 */
#include "second/editors/Dulmeno/frmtbl_ExcluiContribuinte.h"

#include "editors/Vendrasc/ListaContribuintes.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/ui/Dialogs.h"
#include "second/data/deletion/msgApaga.h"
#include "second/editors/Dulmeno/Global.h"
#include "second/editors/Dulmeno/Mascaras.h"

namespace Dulmeno {

// The sort flag lives in Global because a new dialog is built for each opening.
frmtbl_ExcluiContribuinte::frmtbl_ExcluiContribuinte(QWidget* parent)
    : DialogoLista(QStringLiteral("Exclusão de Contribuinte"),
                   QStringLiteral("Selecione o Contribuinte que deseja Excluir:"),
                   Global::shared().ExclusãoOrdenada, parent)
{
    setObjectName(QStringLiteral("frmtbl_ExcluiContribuinte"));
}

void frmtbl_ExcluiContribuinte::cmdOK_Click()
{
    const QString ieDestacado = ListViewContribuinte_->ieDestacado();
    if (ieDestacado.isEmpty()) {
        return;
    }
    using F = Marsolt::Contribuinte::Field;
    Global& global = Global::shared();
    Marsolt::Contribuinte& atual = global.contribuinte();
    atual.DBIndex(global.caminho());
    atual.Fetch(ieDestacado);
    // Taken from the fetched record, so the question and the dependents describe the same record
    // that Delete acts on.
    const QString ie = atual.get(F::IE).textOrEmpty();
    const QString dependentes = Gelvarin::msgApaga().msgApagaContribuinte(ie);
    QString mensagem =
        QStringLiteral("Deseja realmente excluir este Contribuinte?\r\n\r\nInscrição Estadual: ") + ie +
        QStringLiteral("\r\nRazão Social: ") + atual.get(F::RS).textOrEmpty();
    // The dependents go in front, so the message still ends with the question and the taxpayer's
    // IE and name.
    if (!dependentes.isEmpty()) {
        mensagem = QStringLiteral("A Exclusão deste Contribuinte implicará na exclusão automática de "
                                  "todas as informações associadas ao mesmo: \r\n\r\n") +
                   dependentes + QStringLiteral("\r\n\r\n") + mensagem;
    }
    if (platform::msgBox(mensagem, platform::Buttons::OkCancel, platform::Icon::Critical, Atencao, 2) ==
        platform::Answer::Ok) {
        atual.Delete();
    }
    for (const auto& chave : {platform::context::QvExercicioAtual, platform::context::QvIEAtual,
                              platform::context::QvCNAEAtual}) {
        platform::Settings::write(chave, QString());
    }
    global.Cancelado = false;
    fecha();
}

} // namespace Dulmeno
