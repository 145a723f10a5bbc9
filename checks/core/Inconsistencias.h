#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace Hulvane {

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

// How one rule group reports what it found in one run: its header item before its first item, then each
// item as tab name, key and text. A group makes one of these at its start.
class GrupoInconsistencias {
public:
    // The header item is the tab name, the separator, the tab name again and a blank, unless `cabecalho`
    // gives another text.
    explicit GrupoInconsistencias(QString aba, QString cabecalho = {});

    // Adds "aba # chave # texto".
    void adiciona(const QString& chave, const QString& texto);
    // Adds a whole item text, split on " # ", after the header when this is the group's first item.
    void adicionaTexto(const QString& textoItem);
    bool vazio() const { return primeiro_; }
    const QString& aba() const { return aba_; }

private:
    QString aba_;
    QString cabecalho_;
    bool primeiro_ = true;
};

} // namespace Hulvane
