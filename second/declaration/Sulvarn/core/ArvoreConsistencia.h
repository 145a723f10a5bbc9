#pragma once

#include "second/declaration/Sulvarn/core/EstadoConsistencia.h"

#include <QList>
#include <QString>

namespace Sulvarn {

namespace Imagem = checks::Imagem;
using checks::NoArvore;

// The tree of a run's items: a group node (image 1) where each group's first item stands, its findings
// under it. A finding takes `imagemPadrao`, but a blocking one (a kind the double click never changes, as
// every Enquadramento finding is) always shows open. Items of a group the tree does not know are left out.
QList<NoArvore> montaArvore(const QList<ItemInconsistencia>& itens, int imagemPadrao);

} // namespace Sulvarn
