/*
 * Builds a report in memory and replays it on a surface later. The adding calls go through
 * paginaCorrente, which makes page 1 on demand, and store a record on the last page without
 * drawing; desenharPagina then hands a page's records one by one to an ElementDrawer. While
 * possuiPaginas_ is false the paper size and margins can change; once it is true both kinds of
 * configuring call refuse. Size and margins are each checked against the other's current values,
 * so the order of those two calls can decide whether a change is accepted.
 */
#include "reports/engine/core/Documento.h"

#include "platform/Error.h"
#include "reports/engine/core/CodigosDeErros.h"
#include "reports/engine/core/ElementDrawer.h"

namespace Pradlin {

namespace {

// Never returns, so the code behind a failed check in the callers below is not reached.
[[noreturn]] void recusar(int numero, const QString& descricao)
{
    throw platform::Error(numero, QStringLiteral("Pradlin.Relatorio"), descricao);
}

void recusarContemObjetos()
{
    recusar(ErroRelatorioContemObjetos,
            QStringLiteral("Relatório contém objetos. Não é possível configurar as páginas ou margens."));
}

struct Padrao {
    OrientacaoPagina_Constantes orientacao;
    double largura;
    double altura;
};

// Letter is 8.5 x 11 inches at 567 twips a centimetre (1440 an inch).
constexpr Padrao Padroes[] = {
    {Retrato, 21.0, 29.7},
    {Paisagem, 29.7, 21.0},
    {Retrato, 21.5873015873016, 27.9365079365079},
    {Paisagem, 27.9365079365079, 21.5873015873016},
};

} // namespace

Documento::Documento()
{
    // A derived class's override cannot run while its base is being built; the qualified name
    // makes plain that this version runs.
    Documento::Inicializar();
}

Documento::~Documento() = default;

void Documento::Inicializar()
{
    // The pages and possuiPaginas_ are reset before the configuring calls at the end, which would
    // throw if the flag were still true.
    paginas_.clear();
    titulo_ = QStringLiteral("Relatório");
    tituloFila_ = QStringLiteral("Relatório");
    icone_ = QImage();
    possuiPaginas_ = false;
    informacoes_ = {QDateTime::currentDateTime(), 0, 0};
    // Margins left from before could be too wide for A4 and make the reset itself fail.
    formato_ = FormatoPagina();
    ConfigurarPaginasPorPadrao(A4_Retrato);
    // Checked against the A4 size set just before: 21 - 2 - 2 leaves 17 cm across and 29.7 - 2 - 2
    // leaves 25.7 cm down.
    ConfigurarMargens(2, 2, 2, 2);
}

void Documento::DefinirTitulo(const QString& Titulo)
{
    titulo_ = Titulo;
}

void Documento::DefinirTituloParaFilaDeImpressao(const QString& Titulo)
{
    tituloFila_ = Titulo;
}

void Documento::DefinirIcone(const QImage& Icone)
{
    icone_ = Icone;
}

void Documento::ConfigurarPaginas(OrientacaoPagina_Constantes Orientacao, double Largura, double Altura)
{
    if (possuiPaginas_) {
        recusarContemObjetos();
    }
    // Written so that a NaN fails every test as well.
    if (!(Altura > 0) || !(Largura > 0) ||
        !(Largura - formato_.MargemEsquerda - formato_.MargemDireita > 0) ||
        !(Altura - formato_.MargemSuperior - formato_.MargemInferior > 0)) {
        // What is left between the margins must be more than zero: with side margins of 2 cm a
        // width of 4 is refused, since 4 - 2 - 2 is 0.
        recusar(
            ErroTamanhoPaginaInvalido,
            QStringLiteral("O tamanho de páginas é inválido ou não é suficiente para conter as margens."));
    }
    // Nothing is stored until the checks have passed, so a refusal keeps the old format. The -1
    // marks a custom size; ConfigurarPaginasPorPadrao overwrites it afterwards.
    padraoPagina_ = -1;
    formato_.Orientacao = Orientacao;
    formato_.Largura = Largura;
    formato_.Altura = Altura;
}

void Documento::ConfigurarPaginasPorPadrao(PadroesPagina_Constantes Padrao)
{
    // The enumeration can hold any int, so this test is what keeps the table index below within 0
    // to 3.
    if (Padrao < A4_Retrato || Padrao > Carta_Paisagem) {
        recusar(ErroPadraoPaginaInvalido, QStringLiteral("Padrão de tamanho de páginas inválido."));
    }
    // The enumeration's value is the row number, so the rows of Padroes must stay in the order of
    // PadroesPagina_Constantes.
    const auto& linha = Padroes[Padrao];
    ConfigurarPaginas(linha.orientacao, linha.largura, linha.altura);
    // Has to follow ConfigurarPaginas, which sets -1. If that call throws, the earlier standard
    // stays recorded.
    padraoPagina_ = Padrao;
}

void Documento::ConfigurarMargens(double MargemEsquerda, double MargemDireita, double MargemSuperior,
                                  double MargemInferior)
{
    if (possuiPaginas_) {
        recusarContemObjetos();
    }
    const QString descricao =
        QStringLiteral("O tamanho das margens é inválido ou muito grande para o tamanho de páginas.");
    // Zero margins are accepted; negative ones and NaN are not, because the tests are negated.
    if (!(MargemEsquerda >= 0) || !(MargemDireita >= 0) || !(MargemSuperior >= 0) || !(MargemInferior >= 0)) {
        recusar(ErroTamanhoMargensInvalido, descricao);
    }
    // On A4 portrait, side margins of 10 and 11 leave 0 cm and are refused, while 10 and 10 leave
    // 1 cm and pass.
    if (!(formato_.Largura - MargemEsquerda - MargemDireita > 0) ||
        !(formato_.Altura - MargemSuperior - MargemInferior > 0)) {
        recusar(ErroTamanhoMargensInvalido, descricao);
    }
    formato_.MargemEsquerda = MargemEsquerda;
    formato_.MargemDireita = MargemDireita;
    formato_.MargemSuperior = MargemSuperior;
    formato_.MargemInferior = MargemInferior;
}

void Documento::GarantirPrimeiraPagina()
{
    if (!possuiPaginas_) {
        // Set before the call because NovaPagina calls back into this method; with the flag still
        // false the two would call each other without end.
        possuiPaginas_ = true;
        NovaPagina();
    }
}

void Documento::NovaPagina()
{
    GarantirPrimeiraPagina();
    // The number is worked out before the page is added, so pages count from 1. Growing the vector
    // can move the pages, so a reference to one must not be kept across this call.
    paginas_.emplace_back(formato_, quantidadePaginas() + 1);
    // Keeps the render context in step, so page 1 drawn after five pages were made is drawn with a
    // count of 5.
    informacoes_.QuantidadePaginas = quantidadePaginas();
}

Pagina& Documento::paginaCorrente()
{
    // Calling back() on an empty vector is undefined, so a page must exist first.
    GarantirPrimeiraPagina();
    return paginas_.back();
}

void Documento::AdicionarLinha(double X, double Y, double Largura, double Altura, bool Invertida,
                               ValorCor Cor, int EspessuraLinha, int EstiloLinha)
{
    // The values fill the record by position, here and in the members below. Many neighbours share
    // a type, so a swapped pair would compile and draw wrongly.
    paginaCorrente().AdicionarLinha({X, Y, Largura, Altura, Invertida, Cor, EspessuraLinha, EstiloLinha});
}

void Documento::AdicionarCaixa(double X, double Y, double Largura, double Altura, bool Preenchida,
                               ValorCor Cor, ValorCor CorPreenchimento, int EspessuraLinha)
{
    paginaCorrente().AdicionarCaixa(
        {X, Y, Largura, Altura, Preenchida, Cor, CorPreenchimento, EspessuraLinha});
}

void Documento::AdicionarCaixaArredondada(double X, double Y, double Largura, double Altura, bool Preenchida,
                                          double RaioArredondamento, ValorCor Cor, ValorCor CorPreenchimento,
                                          int EspessuraLinha)
{
    paginaCorrente().AdicionarCaixaArredondada(
        {X, Y, Largura, Altura, Preenchida, RaioArredondamento, Cor, CorPreenchimento, EspessuraLinha});
}

void Documento::AdicionarTexto(double X, double Y, double Largura, double Altura, const QString& Texto,
                               AlinhamentoHorizontal_Constantes AlinhamentoHorizontal,
                               AlinhamentoVertical_Constantes AlinhamentoVertical, const QString& Fonte,
                               double TamanhoFonte, bool Negrito, bool Italico, bool Sublinhado, ValorCor Cor)
{
    // The inner braces fill the CamposTexto base, the outer ones the Texto derived from it.
    paginaCorrente().AdicionarTexto(
        {{X, Y, Largura, Altura, Texto, AlinhamentoHorizontal, AlinhamentoVertical, Fonte, TamanhoFonte,
          Negrito, Italico, Sublinhado, Cor}});
}

void Documento::AdicionarTextoMultiLinhas(double X, double Y, double Largura, double Altura,
                                          const QString& Texto,
                                          AlinhamentoHorizontal_Constantes AlinhamentoHorizontal,
                                          AlinhamentoVertical_Constantes AlinhamentoVertical,
                                          const QString& Fonte, double TamanhoFonte, bool Negrito,
                                          bool Italico, bool Sublinhado, ValorCor Cor)
{
    // Same fields as for Texto; the record's type alone later selects the wrapping version of the
    // drawing.
    paginaCorrente().AdicionarTextoMultiLinhas(
        {{X, Y, Largura, Altura, Texto, AlinhamentoHorizontal, AlinhamentoVertical, Fonte, TamanhoFonte,
          Negrito, Italico, Sublinhado, Cor}});
}

void Documento::AdicionarFigura(double X, double Y, double Largura, double Altura, const QImage& Figura,
                                bool AjustarTamanho)
{
    paginaCorrente().AdicionarFigura({X, Y, Largura, Altura, Figura, AjustarTamanho});
}

void Documento::desenharPagina(int numero, Surface& saida)
{
    // A number outside 1 to the page count makes at() throw std::out_of_range; 0 becomes a huge
    // index through the cast.
    desenhar(paginas_.at(static_cast<std::size_t>(numero - 1)), saida, informacoes_);
}

void Documento::desenhar(const Pagina& pagina, Surface& saida, InformacoesExibicao& informacoes)
{
    // Set before the elements are drawn, since the drawer reads this same object when it expands
    // macros. The caller's context keeps the number afterwards.
    informacoes.NumeroPagina = pagina.numero();
    ElementDrawer drawer(saida, informacoes);
    // Order matters: an element added later is painted over an earlier one where they overlap.
    for (const Elemento& elemento : pagina.elementos()) {
        drawer.draw(elemento);
    }
}

} // namespace Pradlin
