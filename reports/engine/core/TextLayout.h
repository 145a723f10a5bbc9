#pragma once

#include "reports/engine/core/Constantes.h"
#include "reports/engine/core/TextMetrics.h"

#include <QString>
#include <QStringList>

namespace Pradlin {

// How the text elements cut, fit, wrap and place their texts. Every width comes from TextMetrics, so the
// result is the same on every output.
class TextLayout {
public:
    // The text up to its first CR LF (a lone CR or LF does not cut it).
    static QString primeiraLinha(const QString& texto);

    // Drops one character at a time until the text fits `largura`: from the end when left-aligned, from the
    // start when right-aligned, and from both ends in turn when centred (the first one while the length is
    // odd).
    static QString ajustarLargura(QString texto, double largura, AlinhamentoHorizontal_Constantes alinhamento,
                                  const TextMetrics& metrics);

    // The left edge of a text of that width placed in the box.
    static double posicaoX(double x, double largura, double larguraTexto,
                           AlinhamentoHorizontal_Constantes alinhamento);
    // The top edge of a block of that height placed in the box.
    static double posicaoY(double y, double altura, double alturaTexto,
                           AlinhamentoVertical_Constantes alinhamento);

    // Paragraphs split at CR LF, a lone CR or a lone LF; always at least one, possibly empty.
    static QStringList DividirLinhas(const QString& texto);

    // One paragraph as lines no wider than `largura`, broken at spaces, and inside a word only when the word
    // alone does not fit (never less than one character a line). An empty paragraph gives no line.
    static QStringList QuebrarLinhas(const QString& paragrafo, double largura, const TextMetrics& metrics);

    // Every paragraph wrapped, one list of output lines.
    static QStringList linhasQuebradas(const QString& texto, double largura, const TextMetrics& metrics);
};

} // namespace Pradlin
