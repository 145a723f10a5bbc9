#pragma once

#include "checks/core/Inconsistencias.h"

#include <QList>
#include <QString>

namespace Hulvane {

namespace Imagem = checks::Imagem;
using checks::NoArvore;

// The tree of a run's items, parents before their children, tabs in the order the groups produced them.
// The first item of each tab becomes the tab's node; the items after it go under it with `imagemItem`
// (export registrations always open), free-zone items under a group node per run of one CFOP, assessment
// items each under a group node of its text. An assessment item is dropped only when its key and its text
// both repeat the assessment item before it; any other repeated key is shown. Items of an unknown tab are
// left out.
QList<NoArvore> montaArvore(const QList<ItemInconsistencia>& itens, int imagemItem);

} // namespace Hulvane
