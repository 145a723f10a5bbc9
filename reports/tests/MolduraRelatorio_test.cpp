/*
 * Checks the frame drawn around a report page, a header with the declaration's data and a footer
 * with the page number, by drawing it into a report document and reading the result back. A test
 * binds a MolduraRelatorio to the document with one variant and calls Preparar before it draws.
 * What was drawn is then read as a page dump, as single elements or as the texts reaching a
 * recording surface. The functions that turn a declaration row into text are tested without any
 * drawing, and the last test reads the shipped installation file with an environment of its own.
 */
#include "platform/Error.h"
#include "platform/Installation.h"
#include "platform/db/Recordset.h"
#include "reports/MolduraRelatorio.h"
#include "reports/engine/testing/ElementDump.h"
#include "reports/engine/testing/RecordingSurface.h"
#include "reports/tests/RelatorioFixture.h"

#include <QFile>

namespace Pelmar {
namespace {

using platform::Value;

class Moldura : public test::RelatorioFixture {
protected:
    // An unknown number gives a recordset without a current row and raises nothing here; the error
    // comes later, when the header reads from it.
    platform::db::Recordset linha(std::int32_t nroQor)
    {
        return MolduraRelatorio::LinhaDeclaracao(banco, Ie, nroQor);
    }

    // The frame keeps drawing into this document after construction, so the document must outlive
    // it. As a fixture member it does, and each test starts with a new one.
    Pradlin::Relatorio relatorio;
};

TEST_F(Moldura, TheStandardHeaderOfAConsistentDeclaration)
{
    const auto nro = declaracao(std::int32_t{1}, QStringLiteral("01"), QDate(2013, 3, 20), Value::null(),
                                true, Autenticacao);
    MolduraRelatorio moldura(relatorio, VarianteMoldura::Padrao());
    moldura.Preparar(QStringLiteral("Relatório de Teste"), QStringLiteral("Teste"));
    // The header takes the row by pointer, so the recordset needs a named local that lives through
    // the call.
    const auto declaracao = linha(nro);
    moldura.DesenharCabecalho(0, 0, QStringLiteral("Relação de Teste"), &declaracao);
    moldura.DesenharRodape(0, 25);

    ASSERT_EQ(relatorio.quantidadePaginas(), 1);
    EXPECT_TRUE(confereGolden(Pradlin::test::descreverPagina(relatorio.paginas()[0]),
                              QStringLiteral("moldura_padrao.txt")));
    EXPECT_EQ(relatorio.titulo(), QStringLiteral("Relatório de Teste"));
    EXPECT_EQ(relatorio.tituloFila(), QStringLiteral("Teste"));
    EXPECT_FALSE(relatorio.icone().isNull());
    EXPECT_EQ(relatorio.formato().MargemEsquerda, 2);
    EXPECT_EQ(relatorio.formato().MargemInferior, 2);
}

TEST_F(Moldura, TheMarkShowsTheCodeOnlyOfAConsistentDeclaration)
{
    // Null counts as not consistent, just like false: only a stored true brings out the
    // authentication text passed to declaracao.
    const struct {
        Value consistente;
        const char16_t* marca;
    } casos[] = {
        {true, u"0123456789ABCDEF0123456789ABCDEF"},
        {false, u"QOR Não Consistida"},
        {Value::null(), u"QOR Não Consistida"},
    };
    for (const auto& caso : casos) {
        const auto nro = declaracao(std::int32_t{1}, QStringLiteral("01"), QDate(2013, 3, 20), Value::null(),
                                    caso.consistente, Autenticacao);
        EXPECT_EQ(MolduraRelatorio::MarcaConsistencia(linha(nro)), QString::fromUtf16(caso.marca))
            << caso.consistente.toText().toStdString();
    }
}

TEST_F(Moldura, TypeRegimeAndReferenceOfTheDeclaration)
{
    // A second reference date turns the reference into a range that begins with it: 20 January
    // 2013 beside the fixed 20 March 2013 gives "01 a 03/2013", the days being dropped. The last
    // two cases carry the March date too and still expect an empty reference. Types 4 and 0 and
    // Null have no text, while regime "04" keeps its own text and the reference beside a type
    // without one.
    const struct {
        Value tipo;
        Value regime;
        Value ref2;
        const char16_t* textoTipo;
        const char16_t* textoRegime;
        const char16_t* referencia;
    } casos[] = {
        {std::int32_t{1}, u"01", Value::null(), u"Normal", u"RPA", u"03/2013"},
        {std::int32_t{2}, u"02", QDate(2013, 1, 20), u"Substitutiva", u"RES", u"01 a 03/2013"},
        {std::int32_t{3}, u"03", Value::null(), u"Coligida", u"Dispensado", u"03/2013"},
        {std::int32_t{4}, u"04", Value::null(), u"", u"Vardeno-ST", u"03/2013"},
        {std::int32_t{0}, u"05", Value::null(), u"", u"", u""},
        {Value::null(), Value::null(), Value::null(), u"", u"", u""},
    };
    for (const auto& caso : casos) {
        const auto nro = declaracao(caso.tipo, caso.regime, QDate(2013, 3, 20), caso.ref2);
        const auto declaracao = linha(nro);
        // The regime tells the cases apart in a failure message; textOrEmpty is needed because the
        // last case has Null there.
        const std::string nome = caso.regime.textOrEmpty().toStdString();
        EXPECT_EQ(MolduraRelatorio::TipoDeclaracao(declaracao), QString::fromUtf16(caso.textoTipo)) << nome;
        EXPECT_EQ(MolduraRelatorio::Regime(declaracao), QString::fromUtf16(caso.textoRegime)) << nome;
        EXPECT_EQ(MolduraRelatorio::Referencia(declaracao), QString::fromUtf16(caso.referencia)) << nome;
    }
}

TEST_F(Moldura, AHeaderWithoutItsDeclarationRowRaises)
{
    MolduraRelatorio moldura(relatorio, VarianteMoldura::Padrao());
    moldura.Preparar(QStringLiteral("Relatório de Teste"), QStringLiteral("Teste"));
    const auto vazia = linha(999);
    // Only the drawing stands inside the try, so an error from Preparar or from the query would
    // fail the test instead of passing for the expected one.
    try {
        moldura.DesenharCabecalho(0, 0, QStringLiteral("Relação de Teste"), &vazia);
        // Reached only when nothing was raised; FAIL also returns from the test.
        FAIL() << "no error";
    } catch (const platform::Error& erro) {
        EXPECT_EQ(erro.number(), platform::errc::NoCurrentRecord);
    }
}

TEST_F(Moldura, AMissingPictureStopsTheReportNamingItsFile)
{
    const auto nro = declaracao(std::int32_t{1}, QStringLiteral("01"), QDate(2013, 3, 20));
    // The picture must be gone before the header is drawn. Preparar stays outside the try, which
    // ties the missing file to DesenharCabecalho.
    ASSERT_TRUE(QFile::remove(ambiente.dataDir() + QStringLiteral("/BrasaoColorido.png")));
    MolduraRelatorio moldura(relatorio, VarianteMoldura::Padrao());
    moldura.Preparar(QStringLiteral("Relatório de Teste"), QStringLiteral("Teste"));
    const auto declaracao = linha(nro);
    try {
        moldura.DesenharCabecalho(0, 0, QStringLiteral("Relação de Teste"), &declaracao);
        FAIL() << "no error";
    } catch (const platform::Error& erro) {
        EXPECT_EQ(erro.number(), platform::errc::FileNotFound);
        EXPECT_TRUE(erro.message().contains(QStringLiteral("BrasaoColorido.png")))
            << erro.message().toStdString();
    }
}

TEST_F(Moldura, EachFooterNumbersItsPageAmongAll)
{
    MolduraRelatorio moldura(relatorio, VarianteMoldura::Padrao());
    moldura.Preparar(QStringLiteral("Relatório de Teste"), QStringLiteral("Teste"));
    // Page 1 exists without a call to NovaPagina, so three pages need only two calls.
    for (int pagina = 1; pagina <= 3; ++pagina) {
        if (pagina > 1) {
            relatorio.NovaPagina();
        }
        moldura.DesenharRodape(0, 25);
    }
    // The stored page holds placeholders for its number and the page count. Drawing it on a
    // surface fills them in, which is why the text is read from there, and after the last page was
    // added: page 2 can then say "de 3".
    Pradlin::test::RecordingSurface superficie;
    relatorio.desenharPagina(2, superficie);
    EXPECT_TRUE(superficie.texts.contains(QStringLiteral("Página 2 de 3")))
        << superficie.texts.join(u'|').toStdString();
}

TEST_F(Moldura, TheLandscapeFooterSharesTheWidthInExactThirds)
{
    MolduraRelatorio moldura(relatorio, VarianteMoldura::ResumoCFOPs());
    moldura.Preparar(QStringLiteral("Relatório de Teste"), QStringLiteral("Teste"));
    moldura.DesenharRodape(0, 17.7);
    EXPECT_EQ(relatorio.formato().Orientacao, Pradlin::Paisagem);
    const auto& elementos = relatorio.paginas()[0].elementos();
    // One box across the whole width, then the three texts from left to right; the indexes below
    // rely on this order, and std::get throws if an element has another type.
    ASSERT_EQ(elementos.size(), 4u);
    EXPECT_DOUBLE_EQ(std::get<Pradlin::Caixa>(elementos[0]).dblLargura, 25.7);
    for (int terco = 0; terco < 3; ++terco) {
        const auto& texto = std::get<Pradlin::Texto>(elementos[static_cast<std::size_t>(terco + 1)]);
        EXPECT_DOUBLE_EQ(texto.dblLargura, 25.7 / 3) << terco;
        // Positions include the left margin of 2, so it is taken off first. The thirds start at 0,
        // about 8,5667 and about 17,1333.
        EXPECT_DOUBLE_EQ(texto.dblX - 2, terco * 25.7 / 3) << terco;
    }
    const auto& pagina = std::get<Pradlin::Texto>(elementos[3]);
    // The page number is aligned right, so the right edge of its third has to coincide with the
    // right edge of the box, 25,7.
    EXPECT_DOUBLE_EQ(pagina.dblX + pagina.dblLargura - 2, 25.7);
    EXPECT_EQ(pagina.lngAlinhamentoHorizontal, Pradlin::Direita);
}

TEST_F(Moldura, TheVariantsPlaceTheTaxpayerBlock)
{
    EXPECT_DOUBLE_EQ(VarianteMoldura::Padrao().TopoBloco(), 3.6);
    EXPECT_DOUBLE_EQ(VarianteMoldura::Interestadual().TopoBloco(), 3.6);
    EXPECT_DOUBLE_EQ(VarianteMoldura::TORLUB().TopoBloco(), 5.9);
    EXPECT_DOUBLE_EQ(VarianteMoldura::Detalhe().TopoBloco(), 4.3);
}

TEST(InstalacaoRelatorios, TheShippedHeadingTextsReadBackWithTheirAccents)
{
    platform::test::TestEnvironment ambiente;
    const QString instalado = ambiente.dataDir() + u'/' + platform::Installation::FileName.toString();
    // QFile::copy does not overwrite, so an installation file already in the data directory has to
    // go first. The result is not checked because there may be none; the copy is asserted instead.
    QFile::remove(instalado);
    ASSERT_TRUE(
        QFile::copy(platform::test::sourceDir() + QStringLiteral("/../../data/installation.ini"), instalado));
    EXPECT_EQ(platform::Installation::value(platform::Installation::ReportGovernment),
              QStringLiteral("GOVERNO DO ESTADO"));
    EXPECT_EQ(platform::Installation::value(platform::Installation::ReportTaxDepartment),
              QStringLiteral("SECRETARIA DA FAZENDA"));
    // The accent check rests on this text, with its Ç and Ã; the two above are plain ASCII and
    // would survive a wrong encoding.
    EXPECT_EQ(platform::Installation::value(platform::Installation::SlipTitle),
              QStringLiteral("DOCUMENTO DE ARRECADAÇÃO DE RECEITAS ESTADUAIS"));
}

} // namespace
} // namespace Pelmar
