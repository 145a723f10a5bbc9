/*
 * Opens the sub-item window over the host's top-level window; the callback keeps its own copy of
 * the number, so changes mark the declaration listed.
 */
#include "editors/common/ApuracaoSubitem.h"

#include "editors/Dovrik/frmSubitem.h"
#include "editors/common/ApuracaoValores.h"

#include <QWidget>

namespace editors::apuracao {

void abreSubitem(QWidget* hospede, std::int32_t nroQor, const QString& grupo, bool proprias,
                 const QString& icmsSt, const QString& legenda)
{
    Dovrik::AbreSubitem({nroQor, grupo, proprias, icmsSt, legenda}, hospede->window(),
                        [nroQor] { marcaAlterada(nroQor); });
}

} // namespace editors::apuracao
