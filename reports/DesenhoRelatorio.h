#pragma once

#include "reports/Compartilhado.h"
#include "reports/engine/Relatorio.h"

#include <QString>
#include <vector>

namespace RELATORIOS_NAMESPACE {

// The accent colour of the reports: teal.
inline constexpr Pradlin::ValorCor CorDestaque = 8421376;
// The typeface of the reports' texts.
inline const QString Arial = QStringLiteral("Arial");

// One column heading of a table: its text (CR LF between two lines), its width, and the heading of the
// group it stands under, if any: neighbouring columns that name the same group share one group heading.
struct TituloColuna {
    const char16_t* Texto;
    double Largura;
    const char16_t* Grupo = nullptr;
};

// The pieces the report frames of both programs are drawn with, in a report's own document and across
// its printable width: the rounded box, the teal bar, the footer, captioned fields, column headings and
// table cells. Positions and sizes are centimetres inside the margins.
class DesenhoRelatorio {
public:
    DesenhoRelatorio(Pradlin::Relatorio& documento, double largura);

    // W, the printable width the bars and the footer span.
    double Largura() const { return largura_; }

    // Empties the document and sets its titles, the reports' icon, A4 in portrait or landscape and 2 cm
    // margins.
    void Preparar(const QString& titulo, const QString& tituloFila, bool paisagem);

    // The issuing authority's emblem and its two heading lines, centred on the page, between a teal bar
    // 0.5 and one 2.6 below Y.
    void DesenharTimbre(double X, double Y, bool paisagem);

    // The rounded frame that every field and cell draws first, and the teal bar across the page.
    void DesenharCaixa(double X, double Y, double Largura, double Altura);
    void DesenharFaixa(double X, double Y);
    // The footer: a teal bar, then the generation date, time and "Página n de m" in three equal thirds.
    void DesenharRodape(double X, double Y);

    // A caption in 6 pt bold at the top left of its box, and the value: 8 pt at the bottom, 6 pt at the
    // bottom, or a multi-line value of `tamanho` points from `deslocamento` below the box's top, aligned
    // as `alinhamento` says.
    void DesenharCampo(double X, double Y, double Largura, double Altura, const QString& Rotulo,
                       const QString& Valor);
    void DesenharCampoPequeno(double X, double Y, double Largura, double Altura, const QString& Rotulo,
                              const QString& Valor);
    void DesenharCampoMultiLinhas(double X, double Y, double Largura, double Altura, const QString& Rotulo,
                                  const QString& Valor, double tamanho = 8, double deslocamento = 0.3,
                                  Pradlin::AlinhamentoHorizontal_Constantes alinhamento = Pradlin::Esquerda);
    // A caption-and-value line: the caption in teal at the top left, the value at the right.
    void DesenharCampoTotal(double X, double Y, double Largura, double Altura, const QString& Rotulo,
                            const QString& Valor, double TamanhoValor = 9, bool ValorNegrito = false);
    // Two-line headings are one text with CR LF between the lines.
    void DesenharTituloColuna(double X, double Y, double Largura, double Altura, const QString& Texto);
    // A table's column headings side by side from X, in a band `Altura` high from Y: a heading alone
    // fills the band; a group's heading fills its upper half over its columns' headings in the lower half.
    void DesenharTitulosColunas(double X, double Y, double Altura, const std::vector<TituloColuna>& titulos);
    // A table cell: its box, then one line of text `margem` inside each side, vertically centred, black.
    void DesenharCelula(double X, double Y, double Largura, double Altura, const QString& Texto,
                        const QString& fonte, double tamanho, bool negrito,
                        Pradlin::AlinhamentoHorizontal_Constantes alinhamento, double margem);

protected:
    Pradlin::Relatorio& documento_;

private:
    void campo(double X, double Y, double Largura, double Altura, const QString& Rotulo);

    double largura_;
};

} // namespace RELATORIOS_NAMESPACE
