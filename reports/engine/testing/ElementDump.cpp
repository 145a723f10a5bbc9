/*
 * Turns page elements into lines of text for golden files. `descreverPagina` goes through the
 * elements in order, and `std::visit` hands each one to the `Descritor` overload for its type,
 * which writes the place first and the settings after it. Positions, sizes, corner radii and font
 * sizes pass through `numero`, so equal values read the same wherever they appear.
 */
#include "reports/engine/testing/ElementDump.h"

#include <cmath>

namespace Pradlin::test {

namespace {

// Rounds to four decimals, then drops the zeros and a point left bare: 5.66666 gives "5.6667", and
// 3 goes from "3.0000" to "3." to "3". The point ends the zero loop, so 10 does not shrink to 1.
QString numero(double valor)
{
    QString texto = QString::number(valor, 'f', 4);
    while (texto.endsWith(u'0')) {
        texto.chop(1);
    }
    if (texto.endsWith(u'.')) {
        texto.chop(1);
    }
    // A tiny negative left by a subtraction, such as -0.00001, rounds to "-0.0000" and is trimmed
    // to "-0"; it is written as plain zero so that it matches an exact one.
    return texto == QStringLiteral("-0") ? QStringLiteral("0") : texto;
}

QString horizontal(AlinhamentoHorizontal_Constantes alinhamento)
{
    switch (alinhamento) {
    case Esquerda:
        return QStringLiteral("Esquerda");
    case Centro:
        return QStringLiteral("Centro");
    case Direita:
        return QStringLiteral("Direita");
    }
    // A value outside the enumeration shows as its number, so it stands out in the dump.
    return QString::number(alinhamento);
}

QString vertical(AlinhamentoVertical_Constantes alinhamento)
{
    switch (alinhamento) {
    case Superior:
        return QStringLiteral("Superior");
    case Meio:
        return QStringLiteral("Meio");
    case Inferior:
        return QStringLiteral("Inferior");
    }
    return QString::number(alinhamento);
}

// Needs an overload for every type an `Elemento` can hold, or `std::visit` does not compile.
class Descritor {
public:
    // Elements keep positions measured from the paper's edge, so margin and origin are taken off
    // together: with a left margin of 2 and an origin at 1, an element at 5.5 is written at 2.5.
    Descritor(const FormatoPagina& formato, QPointF origem)
        : x0_(formato.MargemEsquerda + origem.x())
        , y0_(formato.MargemSuperior + origem.y())
    {}

    QString operator()(const Linha& e) const
    {
        return lugar(QStringLiteral("Linha"), e.dblX, e.dblY, e.dblLargura, e.dblAltura) +
               (e.bolInvertida ? QStringLiteral(" invertida") : QString()) +
               QStringLiteral(" cor %1 espessura %2 estilo %3")
                   .arg(e.lngCor)
                   .arg(e.intEspessuraLinha)
                   .arg(e.intEstiloLinha);
    }
    QString operator()(const Caixa& e) const
    {
        return lugar(QStringLiteral("Caixa"), e.dblX, e.dblY, e.dblLargura, e.dblAltura) +
               preenchimento(e.bolPreenchida, e.lngCor, e.lngCorPreenchimento, e.intEspessuraLinha);
    }
    QString operator()(const CaixaArredondada& e) const
    {
        return lugar(QStringLiteral("CaixaArredondada"), e.dblX, e.dblY, e.dblLargura, e.dblAltura) +
               QStringLiteral(" raio ") + numero(e.dblRaioArredondamento) +
               preenchimento(e.bolPreenchida, e.lngCor, e.lngCorPreenchimento, e.intEspessuraLinha);
    }
    QString operator()(const Texto& e) const { return texto(QStringLiteral("Texto"), e); }
    QString operator()(const TextoMultiLinhas& e) const
    {
        return texto(QStringLiteral("TextoMultiLinhas"), e);
    }
    QString operator()(const Figura& e) const
    {
        // The picture's own size is in pixels, its place in centimetres. The pixels themselves
        // leave no trace in the line.
        return lugar(QStringLiteral("Figura"), e.dblX, e.dblY, e.dblLargura, e.dblAltura) +
               QStringLiteral(" imagem %1x%2").arg(e.picFigura.width()).arg(e.picFigura.height()) +
               (e.bolAjustarTamanho ? QStringLiteral(" ajustada") : QStringLiteral(" natural"));
    }

private:
    QString lugar(const QString& tipo, double x, double y, double largura, double altura) const
    {
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(tipo, numero(x - x0_), numero(y - y0_), numero(largura), numero(altura));
    }
    // The fill colour is written only for a filled box, so two unfilled boxes that differ in it
    // alone give the same line.
    static QString preenchimento(bool preenchida, ValorCor cor, ValorCor corPreenchimento, int espessura)
    {
        return (preenchida ? QStringLiteral(" preenchida %1").arg(corPreenchimento) : QString()) +
               QStringLiteral(" cor %1 espessura %2").arg(cor).arg(espessura);
    }
    QString texto(const QString& tipo, const CamposTexto& e) const
    {
        QString linha = lugar(tipo, e.dblX, e.dblY, e.dblLargura, e.dblAltura);
        QString conteudo = e.strTexto;
        // Each CR LF becomes four visible characters, because a golden file is compared line by
        // line and an element must keep to one.
        conteudo.replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n"));
        // The three values go in with a single `arg` call, so a "%2" inside the text itself is
        // left as it is. The alignment and colour are formatted apart and appended for the same
        // reason.
        linha += QStringLiteral(" \"%1\" %2 %3").arg(conteudo, e.strFonte, numero(e.dblTamanhoFonte));
        if (e.bolNegrito) {
            linha += QStringLiteral(" negrito");
        }
        if (e.bolItalico) {
            linha += QStringLiteral(" italico");
        }
        if (e.bolSublinhado) {
            linha += QStringLiteral(" sublinhado");
        }
        return linha + QStringLiteral(" %1 %2 cor %3")
                           .arg(horizontal(e.lngAlinhamentoHorizontal), vertical(e.lngAlinhamentoVertical))
                           .arg(e.lngCor);
    }

    double x0_;
    double y0_;
};

} // namespace

QString centimetros(double valor)
{
    return numero(valor);
}

QString descreverElemento(const Elemento& elemento, const FormatoPagina& formato, QPointF origem)
{
    return std::visit(Descritor(formato, origem), elemento);
}

QStringList descreverPagina(const Pagina& pagina, QPointF origem)
{
    QStringList linhas;
    for (const Elemento& elemento : pagina.elementos()) {
        linhas << descreverElemento(elemento, pagina.formato(), origem);
    }
    return linhas;
}

} // namespace Pradlin::test
