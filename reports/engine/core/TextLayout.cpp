/*
 * Cuts, wraps and aligns text by measuring candidate pieces and comparing their widths with the
 * box. For wrapped text, linhasQuebradas splits it into paragraphs with DividirLinhas and passes
 * each to QuebrarLinhas; single lines can be cut and trimmed instead. The position functions then
 * need just the measured size. Nothing is stored between calls, and all lengths in one call must
 * share the unit of the metrics.
 */
#include "reports/engine/core/TextLayout.h"

namespace Pradlin {

namespace {

// Used on the measured piece as well as on the finished line, so that spaces at a break neither
// push a word to the next line nor widen the result. Tabs stay.
QString semEspacosFinais(QString texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && texto[fim - 1] == u' ') {
        --fim;
    }
    texto.truncate(fim);
    return texto;
}

} // namespace

QString TextLayout::primeiraLinha(const QString& texto)
{
    const qsizetype quebra = texto.indexOf(QStringLiteral("\r\n"));
    return quebra < 0 ? texto : texto.left(quebra);
}

QString TextLayout::ajustarLargura(QString texto, double largura,
                                   AlinhamentoHorizontal_Constantes alinhamento, const TextMetrics& metrics)
{
    while (!texto.isEmpty() && metrics.width(texto) > largura) {
        // A centred text of five characters loses its first, then at four its last, then at three
        // its first again, so the middle stays.
        const bool doInicio = alinhamento == Direita || (alinhamento == Centro && texto.size() % 2 == 1);
        if (doInicio) {
            texto.remove(0, 1);
        } else {
            texto.chop(1);
        }
    }
    return texto;
}

double TextLayout::posicaoX(double x, double largura, double larguraTexto,
                            AlinhamentoHorizontal_Constantes alinhamento)
{
    switch (alinhamento) {
    case Centro:
        // A text wider than the box gives a negative difference and starts left of x, overhanging
        // equally on both sides.
        return x + (largura - larguraTexto) / 2;
    case Direita:
        return x + largura - larguraTexto;
    case Esquerda:
        break;
    }
    return x;
}

double TextLayout::posicaoY(double y, double altura, double alturaTexto,
                            AlinhamentoVertical_Constantes alinhamento)
{
    switch (alinhamento) {
    case Meio:
        return y + (altura - alturaTexto) / 2;
    case Inferior:
        return y + altura - alturaTexto;
    case Superior:
        break;
    }
    return y;
}

QStringList TextLayout::DividirLinhas(const QString& texto)
{
    QStringList paragrafos;
    qsizetype inicio = 0;
    for (;;) {
        qsizetype quebra = inicio;
        while (quebra < texto.size() && texto[quebra] != u'\r' && texto[quebra] != u'\n') {
            ++quebra;
        }
        // The rest is added even when empty, so "a" followed by a line break gives "a" and an
        // empty paragraph.
        if (quebra == texto.size()) {
            paragrafos.append(texto.mid(inicio));
            return paragrafos;
        }
        paragrafos.append(texto.mid(inicio, quebra - inicio));
        const bool crlf = texto[quebra] == u'\r' && quebra + 1 < texto.size() && texto[quebra + 1] == u'\n';
        inicio = quebra + (crlf ? 2 : 1);
    }
}

QStringList TextLayout::QuebrarLinhas(const QString& paragrafo, double largura, const TextMetrics& metrics)
{
    // Positions are 1-based, as the rules are written: `fim` is the space after the last word accepted
    // for the line being built, and fim < inicio means no word has been accepted yet.
    const qsizetype tamanho = paragrafo.size();
    const auto trecho = [&](qsizetype de, qsizetype quantos) {
        return paragrafo.mid(de - 1, quantos);
    };
    QStringList linhas;
    qsizetype inicio = 1;
    qsizetype fim = 0;
    // Take "aa bb cc" in a width of five equal characters: fim moves to 3, then 6, and "aa bb cc"
    // is too wide, so "aa bb" is added and inicio becomes 7. Then "cc" fits, fim becomes 9, past
    // the end, and the last line is added.
    while (inicio <= tamanho) {
        for (;;) {
            // The 1-based fim is also the 0-based index of the character after that space, so the
            // search begins beyond it.
            const qsizetype espaco = fim < tamanho ? paragrafo.indexOf(u' ', fim) : -1;
            const qsizetype candidato = espaco < 0 ? tamanho + 1 : espaco + 1;
            const QString pedaco = semEspacosFinais(trecho(inicio, candidato - inicio));
            // Once the end of the paragraph is accepted there is no further candidate; without the
            // first test the loop would repeat forever on a piece that fits.
            if (fim > tamanho || metrics.width(pedaco) > largura) {
                break;
            }
            fim = candidato;
        }
        if (fim >= inicio) {
            linhas.append(semEspacosFinais(trecho(inicio, fim - inicio)));
            inicio = fim + 1;
        } else {
            // Not even the first word fits: the longest piece from the start that does, at least one
            // character.
            qsizetype cabe = 1;
            for (qsizetype quantos = 2; inicio + quantos - 1 <= tamanho; ++quantos) {
                if (metrics.width(trecho(inicio, quantos)) > largura) {
                    break;
                }
                cabe = quantos;
            }
            linhas.append(trecho(inicio, cabe));
            // Leaves fim just before the new inicio, the state for no word accepted, so the rest
            // of the cut word is tried next as a word of its own.
            fim = inicio + cabe - 1;
            inicio += cabe;
        }
    }
    return linhas;
}

QStringList TextLayout::linhasQuebradas(const QString& texto, double largura, const TextMetrics& metrics)
{
    QStringList linhas;
    for (const QString& paragrafo : DividirLinhas(texto)) {
        linhas += QuebrarLinhas(paragrafo, largura, metrics);
    }
    return linhas;
}

} // namespace Pradlin
