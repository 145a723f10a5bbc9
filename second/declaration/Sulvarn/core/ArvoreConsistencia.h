#pragma once

#include "second/declaration/Sulvarn/core/EstadoConsistencia.h"

#include <QList>
#include <QString>

namespace Sulvarn {

namespace Imagem {
inline constexpr int Ponto = 1;  // a group
inline constexpr int Aberto = 2; // an open finding
inline constexpr int Aceito = 3; // accepted, or the declaration consistent
} // namespace Imagem

// One node of the tree: its parent's index (-1 for a group), key, text and image.
struct NoArvore {
    qsizetype pai = -1;
    QString chave;
    QString texto;
    int imagem = Imagem::Ponto;

    friend bool operator==(const NoArvore&, const NoArvore&) = default;
};

// The tree of a run's items: a group node (image 1) where each group's first item stands, its findings
// under it. A finding takes `imagemPadrao`, but a blocking one (a kind the double click never changes)
// always shows open, and an acceptable Enquadramento finding the image its item carries. Items of a group the tree
// does not know are left out.
QList<NoArvore> montaArvore(const QList<ItemInconsistencia>& itens, int imagemPadrao);

} // namespace Sulvarn
