/*
 * Loads the picked declaration into the shared record, asks for confirmation and deletes it on OK.
 * The question is built from that loaded record, so the fetch must come first and the clearing
 * last. Both answers close the dialog with accept(), so the outcome is read from Cancelado and not
 * from the dialog's result.
 */
#include "utility/reference/frmtbl_ExcluiReferencia.h"

#include "data/objects/Referencia.h"
#include "platform/Dates.h"
#include "platform/ui/Dialogs.h"
#include "utility/deletion/msgApaga.h"
#include "utility/reference/GlobalRef.h"
#include "utility/reference/ListaReferencias.h"

namespace Wolvane {

using F = Fenlow::Referencia::Field;

// The sort flag passed on is separate from the selection dialog's.
frmtbl_ExcluiReferencia::frmtbl_ExcluiReferencia(QWidget* parent)
    : DialogoListaReferencias(QStringLiteral("Exclusão de Referência"),
                              QStringLiteral("Selecione uma Referência para exclui-la:"),
                              GlobalRef::instance().exclusaoOrdenada, parent)
{
    setObjectName(QStringLiteral("frmtbl_ExcluiReferencia"));
    connect(lista(), &ListaReferencias::ItemClick, this, [this] { ItemEscolhido = true; });
}

void frmtbl_ExcluiReferencia::confirma()
{
    const auto escolhido = lista()->textoEscolhido();
    // A chosen text alone is not enough: a row can be current without a click, and OK would then
    // offer to delete a declaration that the user did not pick.
    if (!ItemEscolhido || !escolhido) {
        platform::msgBox(QStringLiteral("Você deve selecionar uma referência"), platform::Buttons::Ok,
                         platform::Icon::None, QStringLiteral("Atenção"));
        return;
    }
    auto& global = GlobalRef::instance();
    auto& referencia = global.ReferenciaAtual();
    referencia.DBIndex(global.CaminhoBanco());
    referencia.Fetch(referencia.get(F::IE), QStringLiteral("20/") + *escolhido);

    const QString dependentes = Jorvantel::msgApaga().msgApagaReferência(referencia.get(F::NroQOR).toLong());
    const QString pergunta =
        QStringLiteral("Deseja realmente excluir esta Referência?\r\n\r\nInscrição Estadual: ") +
        referencia.get(F::IE).textOrEmpty() + QStringLiteral("\r\nReferência: ") +
        platform::formatMonthYear(referencia.get(F::Ref1).toDate());
    const QString mensagem =
        dependentes.isEmpty()
            ? pergunta
            : QStringLiteral("A Exclusão desta Referência implicará na exclusão automática de todas as "
                             "informações a ela associadas:\r\n\r\n") +
                  dependentes + QStringLiteral("\r\n\r\n") + pergunta;
    // The final 2 makes Cancel the default button, so a hasty Enter deletes nothing.
    if (platform::msgBox(mensagem, platform::Buttons::OkCancel, platform::Icon::Critical,
                         QStringLiteral("Atenção!"), 2) == platform::Answer::Ok) {
        referencia.Delete();
        global.Cancelado = false;
    } else {
        global.Cancelado = true;
    }
    // The fetch replaced whichever declaration was current, so the record is emptied after a
    // refusal too.
    referencia.Clear();
    accept();
}

} // namespace Wolvane
