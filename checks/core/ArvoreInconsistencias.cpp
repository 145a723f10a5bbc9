/*
 * Turns the flat item list of a run into a flat node list in which each node names its parent by
 * index, with -1 for a tab. A single pass remembers the index of each tab's node and, for the
 * free-zone and assessment tabs, the item before, so the grouping depends on the order of the
 * items. Parents are appended first and nothing is removed, so an index stays valid to the end.
 */
#include "checks/core/ArvoreInconsistencias.h"

#include <QHash>

namespace Hulvane {

namespace {

const QString Apuracao = QStringLiteral("Apuração");
const QString ZfmAlc = QStringLiteral("ZFM/ALC");
const QString RegistrosExportacao = QStringLiteral("Regs. Exportação");

bool abaSimples(const QString& aba)
{
    return aba == u"Contribuinte" || aba == u"Lançamento de CFOPs" || aba == u"Entradas Interestaduais" ||
           aba == u"Saídas Interestaduais" || aba == u"TORLU-B";
}

// The last branch of montaArvore takes every known tab not matched before it as the assessment
// tab, so a name added here needs a branch of its own there.
bool abaConhecida(const QString& aba)
{
    return abaSimples(aba) || aba == Apuracao || aba == ZfmAlc || aba == RegistrosExportacao;
}

} // namespace

QList<NoArvore> montaArvore(const QList<ItemInconsistencia>& itens, int imagemItem)
{
    QList<NoArvore> nos;
    QHash<QString, qsizetype> abas;
    // What the free-zone and assessment items compare with: the item before, within the tab.
    QString cfopAnterior;
    qsizetype grupoZfm = -1;
    QString chaveApuracaoAnterior;
    QString textoApuracaoAnterior;
    const auto adiciona = [&nos](qsizetype pai, const QString& chave, const QString& texto, int imagem) {
        nos.append({pai, chave, texto, imagem});
        return nos.size() - 1;
    };

    for (const ItemInconsistencia& item : itens) {
        const QString aba = item.value(0);
        if (!abaConhecida(aba)) {
            continue;
        }
        const auto tab = abas.constFind(aba);
        if (tab == abas.constEnd()) {
            // A tab's first item is its header: it makes the tab's node and shows nothing of its own.
            abas.insert(aba, adiciona(-1, aba, aba, Imagem::Ponto));
            if (aba == ZfmAlc) {
                cfopAnterior.clear();
                grupoZfm = -1;
            } else if (aba == Apuracao) {
                chaveApuracaoAnterior.clear();
                textoApuracaoAnterior.clear();
            }
            continue;
        }
        const qsizetype noAba = tab.value();
        const QString chave = item.value(1);
        if (abaSimples(aba)) {
            adiciona(noAba, chave, item.value(2), imagemItem);
        } else if (aba == RegistrosExportacao) {
            adiciona(noAba, chave, item.value(2), Imagem::Aberto);
        } else if (aba == ZfmAlc) {
            const QString cfop = item.value(2);
            // The test on the index lets the first item open a group even if its CFOP is empty and
            // so equals the cleared text. CFOPs 6109, 6109, 6110, 6109 give three groups, since
            // only neighbours are compared.
            if (grupoZfm < 0 || cfop != cfopAnterior) {
                grupoZfm = adiciona(noAba, {}, cfop, Imagem::Ponto);
                cfopAnterior = cfop;
            }
            adiciona(grupoZfm, chave, item.value(3), imagemItem);
        } else {
            const QString texto = item.value(2);
            if (chave == chaveApuracaoAnterior && texto == textoApuracaoAnterior) {
                continue;
            }
            chaveApuracaoAnterior = chave;
            textoApuracaoAnterior = texto;
            const qsizetype grupo = adiciona(noAba, {}, texto, Imagem::Ponto);
            // The node's text is the key without its letter and colon: "F:Subitem 002.99" shows
            // "Subitem 002.99".
            adiciona(grupo, chave, chave.mid(2, 20), imagemItem);
        }
    }
    return nos;
}

} // namespace Hulvane
