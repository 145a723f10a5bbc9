// How long building and drawing a long report takes, and wrapping its longest texts.
#include "reports/engine/testing/RecordingSurface.h"
#include "reports/engine/core/Documento.h"
#include "reports/engine/core/TextLayout.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace Pradlin;

// Serves both benchmarks: as the closing paragraph of each page, and as the text to wrap in a 5 cm
// column.
const QString Observacao = QStringLiteral(
    "O contribuinte declara, sob as penas da lei, que as informações prestadas nesta declaração são "
    "verdadeiras e completas, e que os valores de operações com mercadorias sujeitas ao regime de "
    "substituição tributária foram apurados conforme a legislação em vigor no período de referência.");

// A page as the table reports make them: a header, forty rows of six columns and a footer.
void construirPagina(Documento& documento)
{
    documento.AdicionarCaixa(0, 0, 17, 0.8, true, 8421376, 8421376, 1);
    documento.AdicionarTexto(0, 0, 17, 0.8, QStringLiteral("Resumo dos CFOPs"), Centro, Meio,
                             QStringLiteral("Arial"), 12, true, false, false, Branco);
    for (int linha = 0; linha < 40; ++linha) {
        // Six columns of 2.8 cm take 16.8 of the 17 cm, and forty rows of 0.5 cm from 1 end at 21,
        // where the paragraph starts. With the other four elements that makes 244 per page.
        for (int coluna = 0; coluna < 6; ++coluna) {
            documento.AdicionarTexto(coluna * 2.8, 1 + linha * 0.5, 2.8, 0.5, QStringLiteral("1.234.567,89"),
                                     Direita, Meio, QStringLiteral("Arial"), 8, false, false, false, Preto);
        }
    }
    documento.AdicionarTextoMultiLinhas(0, 21, 17, 3, Observacao, Esquerda, Superior,
                                        QStringLiteral("Times New Roman"), 9, false, false, false, Preto);
    documento.AdicionarTexto(0, 25.1, 17, 0.5, QStringLiteral("Página %%p de %%P"), Direita, Superior,
                             QStringLiteral("Arial"), 8, false, false, false, Preto);
}

void BM_DrawFiftyPages(benchmark::State& state)
{
    // The document is built once, ahead of the timed loop, so the figure covers drawing alone: 50
    // pages of 244 elements.
    Documento documento;
    for (int pagina = 0; pagina < 50; ++pagina) {
        if (pagina > 0) {
            documento.NovaPagina();
        }
        construirPagina(documento);
    }
    for (auto _ : state) {
        // A new surface for each pass keeps the recorded calls from piling up and slowing later
        // passes.
        test::RecordingSurface surface;
        for (int pagina = 1; pagina <= documento.quantidadePaginas(); ++pagina) {
            documento.desenharPagina(pagina, surface);
        }
        // Using the result stops the compiler from dropping the work as unneeded.
        benchmark::DoNotOptimize(surface.calls.size());
    }
}
BENCHMARK(BM_DrawFiftyPages)->Unit(benchmark::kMillisecond);

void BM_WrapALongParagraph(benchmark::State& state)
{
    // Made outside the loop so that setting up the font is not timed with the wrapping.
    const TextMetrics metrics(FontSpec{QStringLiteral("Arial"), 9});
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextLayout::QuebrarLinhas(Observacao, 5, metrics));
    }
}
BENCHMARK(BM_WrapALongParagraph)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Fonts need an application; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable must be set before it.
    QGuiApplication application(argc, argv);
    // Comes after the application, which takes its own options out of argc and argv first.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
