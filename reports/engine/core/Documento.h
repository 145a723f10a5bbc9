#pragma once

#include "reports/engine/core/Constantes.h"
#include "reports/engine/core/FormatoPagina.h"
#include "reports/engine/core/InformacoesExibicao.h"
#include "reports/engine/core/Pagina.h"
#include "reports/engine/core/Surface.h"

#include <QImage>
#include <QString>
#include <vector>

namespace Pradlin {

// A report before anything is drawn: titles, icon, page format and margins, and pages of elements placed
// in centimetres. The format can change only while the document has no page; the first element (or
// NovaPagina) makes page 1 and freezes it. Every refusal is a platform::Error with the engine's number,
// and leaves the document as it was.
class Documento {
public:
    Documento();
    virtual ~Documento();
    Documento(const Documento&) = delete;
    Documento& operator=(const Documento&) = delete;

    // Empties the document and puts back the defaults: no page, A4 portrait, 2 cm margins, the default
    // titles and icon, and a new creation stamp for the date and time macros.
    virtual void Inicializar();
    void DefinirTitulo(const QString& Titulo);
    void DefinirTituloParaFilaDeImpressao(const QString& Titulo);
    void DefinirIcone(const QImage& Icone);
    void ConfigurarPaginas(OrientacaoPagina_Constantes Orientacao, double Largura, double Altura);
    void ConfigurarPaginasPorPadrao(PadroesPagina_Constantes Padrao);
    void ConfigurarMargens(double MargemEsquerda, double MargemDireita, double MargemSuperior,
                           double MargemInferior);
    // Makes page 1 first when the document has none, so a call on an empty document gives two pages.
    void NovaPagina();
    void AdicionarLinha(double X, double Y, double Largura, double Altura, bool Invertida, ValorCor Cor,
                        int EspessuraLinha, int EstiloLinha);
    void AdicionarCaixa(double X, double Y, double Largura, double Altura, bool Preenchida, ValorCor Cor,
                        ValorCor CorPreenchimento, int EspessuraLinha);
    void AdicionarCaixaArredondada(double X, double Y, double Largura, double Altura, bool Preenchida,
                                   double RaioArredondamento, ValorCor Cor, ValorCor CorPreenchimento,
                                   int EspessuraLinha);
    void AdicionarTexto(double X, double Y, double Largura, double Altura, const QString& Texto,
                        AlinhamentoHorizontal_Constantes AlinhamentoHorizontal,
                        AlinhamentoVertical_Constantes AlinhamentoVertical, const QString& Fonte,
                        double TamanhoFonte, bool Negrito, bool Italico, bool Sublinhado, ValorCor Cor);
    void AdicionarTextoMultiLinhas(double X, double Y, double Largura, double Altura, const QString& Texto,
                                   AlinhamentoHorizontal_Constantes AlinhamentoHorizontal,
                                   AlinhamentoVertical_Constantes AlinhamentoVertical, const QString& Fonte,
                                   double TamanhoFonte, bool Negrito, bool Italico, bool Sublinhado,
                                   ValorCor Cor);
    void AdicionarFigura(double X, double Y, double Largura, double Altura, const QImage& Figura,
                         bool AjustarTamanho);

    // Makes page 1 when the document has none.
    void GarantirPrimeiraPagina();

    // Draws page `numero` (1-based) on `saida`: the page's number goes into the render context, then its
    // elements draw in the order they were added.
    void desenharPagina(int numero, Surface& saida);
    // The same for a page held apart from its document, such as a print run's own copy.
    static void desenhar(const Pagina& pagina, Surface& saida, InformacoesExibicao& informacoes);

    const QString& titulo() const { return titulo_; }
    const QString& tituloFila() const { return tituloFila_; }
    const QImage& icone() const { return icone_; }
    // The standard last applied, or -1 after a custom size.
    int padraoPagina() const { return padraoPagina_; }
    const FormatoPagina& formato() const { return formato_; }
    bool possuiPaginas() const { return possuiPaginas_; }
    const std::vector<Pagina>& paginas() const { return paginas_; }
    int quantidadePaginas() const { return static_cast<int>(paginas_.size()); }
    const InformacoesExibicao& informacoes() const { return informacoes_; }

private:
    Pagina& paginaCorrente();

    std::vector<Pagina> paginas_;
    QString titulo_;
    QString tituloFila_;
    QImage icone_;
    int padraoPagina_ = A4_Retrato;
    FormatoPagina formato_;
    bool possuiPaginas_ = false;
    InformacoesExibicao informacoes_;
};

} // namespace Pradlin
