/*
 * Tests how a `Documento` accepts or refuses page settings and how its pages come into being.
 * Refusals are rows of one table, run by a single parameterised test that checks the error and
 * then that the format did not move. The other tests follow accepted settings, page creation and
 * the reset. Each test builds its own document, so none depends on another's order.
 */
#include "platform/Error.h"
#include "reports/engine/core/CodigosDeErros.h"
#include "reports/engine/core/Documento.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace Pradlin {
namespace {

// The messages are spelled out here instead of being taken from the code under test, so a change
// of wording there fails the table.
const QString ContemObjetos =
    QStringLiteral("Relatório contém objetos. Não é possível configurar as páginas ou margens.");
const QString PadraoInvalido = QStringLiteral("Padrão de tamanho de páginas inválido.");
const QString TamanhoInvalido =
    QStringLiteral("O tamanho de páginas é inválido ou não é suficiente para conter as margens.");
const QString MargensInvalidas =
    QStringLiteral("O tamanho das margens é inválido ou muito grande para o tamanho de páginas.");

// Fixes all but the text and its position, since the page tests only need an element to be there.
void adicionarTexto(Documento& documento, const QString& texto, double x = 0, double y = 0)
{
    documento.AdicionarTexto(x, y, 5, 1, texto, Esquerda, Superior, QStringLiteral("Arial"), 10, false, false,
                             false, Preto);
}

// One refused call: `preparar` brings the document to its starting state, `chamar` must raise the
// error, and `caso` names the row in a failure message.
struct Recusa {
    const char* caso;
    std::function<void(Documento&)> preparar;
    std::function<void(Documento&)> chamar;
    int numero;
    QString descricao;
};

class Recusas : public ::testing::TestWithParam<Recusa> {};

// The order matters: the format is read after `preparar` and before `chamar`, so only changes made
// by the refused call can show.
TEST_P(Recusas, RaiseTheirNumberAndDescriptionAndLeaveTheDocumentAsItWas)
{
    const Recusa& recusa = GetParam();
    Documento documento;
    recusa.preparar(documento);
    // A copy, not a reference, because it must keep the values from before the call.
    const FormatoPagina antes = documento.formato();
    const int padraoAntes = documento.padraoPagina();
    try {
        recusa.chamar(documento);
        // `FAIL` leaves the test at once, so the checks below run only after an error was caught.
        // An exception of another type is not caught here and fails the test by itself.
        FAIL() << recusa.caso << ": no error";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.number(), recusa.numero) << recusa.caso;
        EXPECT_EQ(error.message(), recusa.descricao) << recusa.caso;
    }
    // Compared exactly, without tolerance: a refused call must leave these values untouched, not
    // work them out again.
    const FormatoPagina depois = documento.formato();
    EXPECT_EQ(depois.Largura, antes.Largura);
    EXPECT_EQ(depois.Altura, antes.Altura);
    EXPECT_EQ(depois.Orientacao, antes.Orientacao);
    EXPECT_EQ(depois.MargemEsquerda, antes.MargemEsquerda);
    EXPECT_EQ(depois.MargemSuperior, antes.MargemSuperior);
    EXPECT_EQ(documento.padraoPagina(), padraoAntes);
}

// For rows that start from a new document, which is A4 portrait.
const auto nada = [](Documento&) {
};
// One element is enough to create a page, and from then on the format is closed to changes.
const auto comUmaLinha = [](Documento& d) {
    d.AdicionarLinha(0, 0, 1, 0, false, Preto, 1, 0);
};

// The limits are hit exactly. A width of 4 equals the default side margins together and leaves
// nothing; 10.5 + 10.5 fills the 21 of A4, and 15 + 14.7 its height of 29.7. The row for standard
// -1 has an element on the page and still expects the invalid-standard error, so that check must
// come before the one for contents. The not-a-number rows matter because every ordering comparison
// with such a value is false, and a check that only looks for sizes too small would let it
// through.
INSTANTIATE_TEST_SUITE_P(
    Documento, Recusas,
    ::testing::Values(
        Recusa{"margins after an element", comUmaLinha, [](Documento& d) { d.ConfigurarMargens(2, 2, 2, 2); },
               ErroRelatorioContemObjetos, ContemObjetos},
        Recusa{"custom size after an element", comUmaLinha,
               [](Documento& d) { d.ConfigurarPaginas(Retrato, 30, 30); }, ErroRelatorioContemObjetos,
               ContemObjetos},
        Recusa{"standard after NovaPagina", [](Documento& d) { d.NovaPagina(); },
               [](Documento& d) { d.ConfigurarPaginasPorPadrao(A4_Paisagem); }, ErroRelatorioContemObjetos,
               ContemObjetos},
        Recusa{"standard 4", nada,
               [](Documento& d) { d.ConfigurarPaginasPorPadrao(static_cast<PadroesPagina_Constantes>(4)); },
               ErroPadraoPaginaInvalido, PadraoInvalido},
        Recusa{"standard -1 even with pages", comUmaLinha,
               [](Documento& d) { d.ConfigurarPaginasPorPadrao(static_cast<PadroesPagina_Constantes>(-1)); },
               ErroPadraoPaginaInvalido, PadraoInvalido},
        Recusa{"width left for nothing by the margins", nada,
               [](Documento& d) { d.ConfigurarPaginas(Retrato, 4, 10); }, ErroTamanhoPaginaInvalido,
               TamanhoInvalido},
        Recusa{"height left for nothing by the margins", nada,
               [](Documento& d) { d.ConfigurarPaginas(Retrato, 10, 4); }, ErroTamanhoPaginaInvalido,
               TamanhoInvalido},
        Recusa{"zero height", nada, [](Documento& d) { d.ConfigurarPaginas(Retrato, 10, 0); },
               ErroTamanhoPaginaInvalido, TamanhoInvalido},
        Recusa{"negative width", nada, [](Documento& d) { d.ConfigurarPaginas(Paisagem, -10, 10); },
               ErroTamanhoPaginaInvalido, TamanhoInvalido},
        Recusa{"a size that is not a number", nada,
               [](Documento& d) { d.ConfigurarPaginas(Retrato, std::nan(""), 10); },
               ErroTamanhoPaginaInvalido, TamanhoInvalido},
        Recusa{"a margin that is not a number", nada,
               [](Documento& d) { d.ConfigurarMargens(2, std::nan(""), 2, 2); }, ErroTamanhoMargensInvalido,
               MargensInvalidas},
        Recusa{"a negative margin", nada, [](Documento& d) { d.ConfigurarMargens(-0.1, 2, 2, 2); },
               ErroTamanhoMargensInvalido, MargensInvalidas},
        Recusa{"side margins as wide as the page", nada,
               [](Documento& d) { d.ConfigurarMargens(10.5, 10.5, 2, 2); }, ErroTamanhoMargensInvalido,
               MargensInvalidas},
        Recusa{"top and bottom margins as high as the page", nada,
               [](Documento& d) { d.ConfigurarMargens(2, 2, 15, 14.7); }, ErroTamanhoMargensInvalido,
               MargensInvalidas}));

// The values are pinned as literals, 3 apart, so that renumbering the errors fails here even
// though the table above, which uses the names, would still pass.
TEST(DocumentoNumbers, AreAboveTheObjectErrorBase)
{
    EXPECT_EQ(ErroRelatorioContemObjetos, -2147211502);
    EXPECT_EQ(ErroTamanhoMargensInvalido, -2147211499);
}

TEST(DocumentoFormat, AcceptsWhatTheRulesAllow)
{
    Documento documento;
    EXPECT_EQ(documento.padraoPagina(), A4_Retrato);
    // Just past the refused width of 4: the side margins leave 0.01.
    documento.ConfigurarPaginas(Retrato, 4.01, 10);
    // A custom size belongs to no standard, which is reported as -1.
    EXPECT_EQ(documento.padraoPagina(), -1);
    // Zero is the lowest margin allowed; the table refuses -0.1.
    documento.ConfigurarMargens(0, 0, 0, 0);
    // Choosing a standard after a custom size replaces width, height and orientation together.
    documento.ConfigurarPaginasPorPadrao(Carta_Paisagem);
    EXPECT_EQ(documento.padraoPagina(), Carta_Paisagem);
    EXPECT_EQ(documento.formato().Orientacao, Paisagem);
    EXPECT_DOUBLE_EQ(documento.formato().Largura, 27.9365079365079);
    EXPECT_DOUBLE_EQ(documento.formato().Altura, 21.5873015873016);
}

TEST(DocumentoPages, TheFirstElementMakesPageOneAndElementsSitInsideTheMargins)
{
    Documento documento;
    // The arguments are left, right, top and bottom. Left and top differ from each other and from
    // the rest, so a swap would show in the position: a text at 0, 0 must land at 2.5, 3.
    documento.ConfigurarMargens(2.5, 1, 3, 1);
    adicionarTexto(documento, QStringLiteral("x"));
    // Stops the test when there is no page, because `front` on an empty list is undefined.
    ASSERT_EQ(documento.quantidadePaginas(), 1);
    EXPECT_EQ(documento.informacoes().QuantidadePaginas, 1);
    const Pagina& pagina = documento.paginas().front();
    EXPECT_EQ(pagina.numero(), 1);
    ASSERT_EQ(pagina.elementos().size(), 1u);
    const auto& texto = std::get<Texto>(pagina.elementos().front());
    EXPECT_DOUBLE_EQ(texto.dblX, 2.5);
    EXPECT_DOUBLE_EQ(texto.dblY, 3.0);
    EXPECT_EQ(pagina.formato().MargemEsquerda, 2.5);
}

TEST(DocumentoPages, AThreePageDocumentCountsThreePages)
{
    Documento documento;
    for (int pagina = 1; pagina <= 3; ++pagina) {
        // The first text makes page one by itself. Calling `NovaPagina` before it too would leave
        // an empty page in front and give four pages.
        if (pagina > 1) {
            documento.NovaPagina();
        }
        adicionarTexto(documento, QStringLiteral("Página %%p de %%P"));
    }
    ASSERT_EQ(documento.quantidadePaginas(), 3);
    EXPECT_EQ(documento.informacoes().QuantidadePaginas, 3);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(documento.paginas()[static_cast<std::size_t>(n - 1)].numero(), n);
        EXPECT_EQ(documento.paginas()[static_cast<std::size_t>(n - 1)].elementos().size(), 1u);
    }
}

TEST(DocumentoPages, NovaPaginaOnAnEmptyDocumentGivesAnEmptyFirstPage)
{
    Documento documento;
    // With no page yet, the call leaves page one behind empty, and the text that follows goes to
    // page two. Adding the text alone would have given a single page.
    documento.NovaPagina();
    adicionarTexto(documento, QStringLiteral("x"));
    ASSERT_EQ(documento.quantidadePaginas(), 2);
    EXPECT_TRUE(documento.paginas()[0].elementos().empty());
    EXPECT_EQ(documento.paginas()[1].elementos().size(), 1u);
}

TEST(DocumentoPages, InicializarEmptiesTheDocumentAndPutsBackTheDefaults)
{
    Documento documento;
    documento.DefinirTitulo(QStringLiteral("Cadastro"));
    documento.DefinirTituloParaFilaDeImpressao(QStringLiteral("Fila"));
    // The size must be set before the margins: 20 + 20 fits in 60, but would be refused on the 21
    // of the default page.
    documento.ConfigurarPaginas(Paisagem, 60, 60);
    documento.ConfigurarMargens(20, 20, 20, 20); // too wide for A4: the reset must not trip over them
    adicionarTexto(documento, QStringLiteral("x"));
    documento.Inicializar();
    // The pages must be gone as well as the settings, since a remaining page would keep the format
    // closed.
    EXPECT_EQ(documento.quantidadePaginas(), 0);
    EXPECT_FALSE(documento.possuiPaginas());
    EXPECT_EQ(documento.titulo(), QStringLiteral("Relatório"));
    EXPECT_EQ(documento.tituloFila(), QStringLiteral("Relatório"));
    EXPECT_EQ(documento.padraoPagina(), A4_Retrato);
    EXPECT_EQ(documento.formato().Largura, 21.0);
    EXPECT_EQ(documento.formato().MargemEsquerda, 2.0);
    // Needs no `EXPECT`: were the format still closed, this call would raise an error and fail the
    // test.
    documento.ConfigurarMargens(1, 1, 1, 1); // the format is open again
}

} // namespace
} // namespace Pradlin
