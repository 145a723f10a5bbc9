#include "second/declaration/Sulvarn/core/ArvoreConsistencia.h"

#include "second/declaration/Sulvarn/core/RConsistencia.h"

#include <QHash>

namespace Sulvarn {

namespace {

struct Grupo {
    const char16_t* nome;
    const char16_t* no; // the group node's key and text
};

const Grupo Grupos[] = {
    {u"Contribuinte", u"Contribuinte"},
    {u"Entradas", u"Entradas"},
    {u"Saídas", u"Saídas"},
    {u"Entradas Interestaduais", u"Entradas Interestaduais"},
    {u"Saídas Interestaduais", u"Saídas Interestaduais"},
    {u"TORLU", u"TORLU"},
    {u"Enquadramento", u"Declaração de Enquadramento"},
    {u"Exercício", u"Exercício"},
};

const Grupo* grupoDe(const QString& nome)
{
    for (const Grupo& grupo : Grupos) {
        if (nome == QStringView(grupo.nome)) {
            return &grupo;
        }
    }
    return nullptr;
}

} // namespace

QList<NoArvore> montaArvore(const QList<ItemInconsistencia>& itens, int imagemPadrao)
{
    QList<NoArvore> nos;
    QHash<QString, qsizetype> nosDeGrupo;
    for (const ItemInconsistencia& item : itens) {
        const Grupo* grupo = item.isEmpty() ? nullptr : grupoDe(item[0]);
        if (grupo == nullptr) {
            continue;
        }
        const auto achado = nosDeGrupo.constFind(item[0]);
        if (achado == nosDeGrupo.cend()) {
            // The group's first item is its header: it becomes the group's node and is not shown itself.
            nosDeGrupo.insert(item[0], nos.size());
            const QString no = QString::fromUtf16(grupo->no);
            nos.append({-1, no, no, Imagem::Ponto});
            continue;
        }
        const QString chave = item.value(1);
        // A finding no acceptance clears shows open, also on a declaration stored consistent.
        const int imagem = podeAlternar(chave) ? imagemPadrao : Imagem::Aberto;
        nos.append({*achado, chave, item.value(2), imagem});
    }
    return nos;
}

} // namespace Sulvarn
