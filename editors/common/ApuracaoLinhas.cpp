/*
 * Draws the fixed labels of a block or panel and works out where its values and buttons go.
 * desenhaLinhas and the two placing functions use the same formula, first row plus row number
 * times step, so a value lines up with its labels as long as both get the same Colunas.
 */
#include "editors/common/ApuracaoLinhas.h"

#include "editors/common/Pagina.h"
#include "platform/ui/Ui.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace editors::apuracao {

QLabel* rotulo(QWidget* pai, const QString& nome, const QString& texto, const QRect& lugar,
               Qt::Alignment alinhamento, bool negrito, int cor)
{
    auto* label = platform::place(new QLabel(texto, pai), nome, lugar);
    label->setFrameShape(QFrame::Box);
    // Callers pass only the horizontal alignment; the vertical centring is added here.
    label->setAlignment(alinhamento | Qt::AlignVCenter);
    QFont fonte = label->font();
    fonte.setBold(negrito);
    label->setFont(fonte);
    pintaTexto(label, cor);
    return label;
}

QLabel* titulo(QWidget* pai, const QString& texto, const QRect& lugar)
{
    QLabel* label = rotulo(pai, QStringLiteral("lblTitulo"), texto, lugar, Qt::AlignHCenter, true, 0);
    // Without this the label would not paint the yellow set in its palette.
    label->setAutoFillBackground(true);
    QPalette cores = label->palette();
    cores.setColor(QPalette::Window, platform::colorFromBgr(Amarelo));
    label->setPalette(cores);
    return label;
}

void desenhaLinhas(QWidget* pai, const QString& textoTitulo, const Colunas& colunas,
                   std::initializer_list<Linha> linhas)
{
    titulo(pai, textoTitulo, platform::twipsRect(colunas.item, colunas.topoTitulo, 7455, 255));
    int topo = colunas.topoLinhas;
    for (const Linha& linha : linhas) {
        const QString item = QString::fromUtf16(linha.item);
        const QString campo = QString::fromUtf16(linha.campo);
        if (!item.isEmpty()) {
            rotulo(pai, QStringLiteral("lblItem") + item, item,
                   platform::twipsRect(colunas.item, topo, LarguraItem, colunas.altura), Qt::AlignHCenter,
                   true);
        }
        // A null description draws nothing, while an empty string would still draw a bordered,
        // blank label.
        if (linha.descricao != nullptr) {
            // A row without a field number takes its item number into the name instead.
            rotulo(pai, QStringLiteral("lblDescricao") + (campo.isEmpty() ? item : campo),
                   QString::fromUtf16(linha.descricao),
                   platform::twipsRect(colunas.descricao, topo, LarguraDescricao, colunas.altura),
                   Qt::AlignLeft, linha.negrito);
        }
        if (!campo.isEmpty()) {
            rotulo(pai, QStringLiteral("lblCampo") + campo, campo,
                   platform::twipsRect(colunas.campo, topo, LarguraItem, colunas.altura), Qt::AlignHCenter,
                   true);
        }
        // Skipped labels still use up their row. The default step of 270 is 15 less than the
        // height of 285, so neighbouring rows overlap and their borders meet: row 0 covers 270 to
        // 555, and row 1 starts at 540.
        topo += colunas.passo;
    }
}

QRect valorDa(const Colunas& colunas, int linha)
{
    // With the default columns, row 4 sits at 270 + 4 * 270 = 1350 twips.
    return platform::twipsRect(colunas.valor, colunas.topoLinhas + linha * colunas.passo, LarguraValor,
                               colunas.altura);
}

QRect botaoDa(const Colunas& colunas, int linha)
{
    return platform::twipsRect(colunas.botao, colunas.topoLinhas + linha * colunas.passo, 280, 280);
}

QLabel* valor(QWidget* pai, const char* nome, const Colunas& colunas, int linha)
{
    auto* label = platform::place(new QLabel(pai), QString::fromLatin1(nome), valorDa(colunas, linha));
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace editors::apuracao
