#pragma once

#include "checks/core/Inconsistencias.h"

#include <QList>
#include <QString>

namespace Hulvane {

// The images of the tree's nodes.
namespace Imagem {
inline constexpr int Ponto = 1;  // a tab or a group
inline constexpr int Aberto = 2; // an open inconsistency
inline constexpr int Aceito = 3; // accepted as an exception, or a declaration already consistent
} // namespace Imagem

// One node of the inconsistency tree: its parent's index in the list (-1 at the root), its key (a tab
// node's is the tab name, a group node has none), its text and its image.
struct NoArvore {
    qsizetype pai = -1;
    QString chave;
    QString texto;
    int imagem = Imagem::Ponto;

    friend bool operator==(const NoArvore&, const NoArvore&) = default;
};

// The tree of a run's items, parents before their children, tabs in the order the groups produced them.
// The first item of each tab becomes the tab's node; the items after it go under it with `imagemItem`
// (export registrations always open), free-zone items under a group node per run of one CFOP, assessment
// items each under a group node of its text. An assessment item is dropped only when its key and its text
// both repeat the assessment item before it; any other repeated key is shown. Items of an unknown tab are
// left out.
QList<NoArvore> montaArvore(const QList<ItemInconsistencia>& itens, int imagemItem);

} // namespace Hulvane
