#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// What both programs' consistency checks share: the findings of a run and the nodes of their tree.
namespace checks {

// One inconsistency: the parts of its text split on " # ". An ordinary item holds the tab name, its key
// (a letter or digit, a colon and the item's code) and the text of its node; a free-zone item holds the
// tab name, its key, the group text (the CFOP) and the leaf text (the state). A tab's header item repeats
// the tab name.
using ItemInconsistencia = QStringList;

// The separator of an item's parts.
inline const QString Separador = QStringLiteral(" # ");

// Splits an item text on every " # ", exactly, part 0 first: "ZFM/ALC # ZFM/ALC #  1" gives three parts,
// the last " 1".
ItemInconsistencia divideItem(const QString& texto);

// The ordered store of the items of a run. Each item gets the next number of a counter that no emptying
// resets, so that numbers are unique for the life of the process; the counter is 64-bit and the store has
// no limit of its own.
class Inconsistencias {
public:
    struct Entrada {
        std::int64_t chave = 0;
        ItemInconsistencia partes;
    };

    // AdicionaInconsistencia: appends the item under the next number.
    void AdicionaInconsistencia(ItemInconsistencia item);
    // Positions run from 1 in the order of arrival; outside 1 to Count an empty item.
    const ItemInconsistencia& Item(qsizetype posicao) const;
    const Entrada& entrada(qsizetype posicao) const;
    qsizetype Count() const { return itens_.size(); }
    // Removes the item at that position (1 to Count); any other position changes nothing.
    void Remove(qsizetype posicao);
    void esvazia() { itens_.clear(); }

    // The items in store order, as the screen builds its tree from them.
    QList<ItemInconsistencia> partes() const;
    // The number the next item gets.
    std::int64_t proximaChave() const { return contador_; }

private:
    QList<Entrada> itens_;
    std::int64_t contador_ = 0;
};

// The images of a tree's nodes.
namespace Imagem {
inline constexpr int Ponto = 1;  // a tab or a group
inline constexpr int Aberto = 2; // an open inconsistency
inline constexpr int Aceito = 3; // accepted as an exception, or a declaration already consistent
} // namespace Imagem

// One node of an inconsistency tree: its parent's index in the list (-1 at the root), its key (a tab
// node's is the tab name, a group node has none), its text and its image.
struct NoArvore {
    qsizetype pai = -1;
    QString chave;
    QString texto;
    int imagem = Imagem::Ponto;

    friend bool operator==(const NoArvore&, const NoArvore&) = default;
};

} // namespace checks
