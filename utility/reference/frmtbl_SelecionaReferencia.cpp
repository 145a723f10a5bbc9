/*
 * Loads the picked declaration into the shared record and then describes it in the settings of the
 * current context. The taxpayer comes from that same record, so it must be set before the dialog
 * opens. OK without a chosen row does nothing and leaves the dialog open.
 */
#include "utility/reference/frmtbl_SelecionaReferencia.h"

#include "data/objects/Referencia.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "utility/reference/GlobalRef.h"
#include "utility/reference/ListaReferencias.h"

namespace Wolvane {

using F = Fenlow::Referencia::Field;

frmtbl_SelecionaReferencia::frmtbl_SelecionaReferencia(QWidget* parent)
    : DialogoListaReferencias(QStringLiteral("Seleção de Referência"),
                              QStringLiteral("Selecione uma Referência para abrir:"),
                              GlobalRef::instance().selecaoOrdenada, parent)
{
    setObjectName(QStringLiteral("frmtbl_SelecionaReferencia"));
}

void frmtbl_SelecionaReferencia::confirma()
{
    const auto escolhido = lista()->textoEscolhido();
    if (!escolhido) {
        return;
    }
    auto& global = GlobalRef::instance();
    auto& referencia = global.ReferenciaAtual();
    referencia.DBIndex(global.CaminhoBanco());
    // The fetch reads the date only: the semester after a RES month plays no part.
    referencia.Fetch(referencia.get(F::IE), QStringLiteral("20/") + *escolhido);

    // The list text is written whole, so a RES month keeps its semester, as in "10/2000
    // (AGO/DEZ)". The regime is read after the fetch, from the newly loaded record.
    platform::Settings::write(platform::context::RefAtual, *escolhido);
    platform::Settings::write(platform::context::RegTribAtual, referencia.get(F::RegTrib).textOrEmpty());
    platform::Settings::write(platform::context::PaintEntrada, QStringLiteral("0"));
    platform::Settings::write(platform::context::PaintSaida, QStringLiteral("0"));
    global.Cancelado = false;
    accept();
}

} // namespace Wolvane
