/*
 * Checks the frame shared by the reports through whole reports built on a test database, and its
 * small text functions directly. The fixture supplies the database and inserts a declaration, a
 * report is built from its number, and the drawn page is read back as element descriptions or as a
 * plain list of texts. Those lists follow drawing order, so the tests depend on positions: a
 * change in the order of drawing breaks them even if the page looks the same.
 */
#include "platform/db/Recordset.h"
#include "reports/engine/testing/Conferencia.h"
#include "reports/engine/testing/ElementDump.h"
#include "second/reports/MolduraRelatorio.h"
#include "second/reports/RelatorioMensal.h"
#include "second/reports/tests/RelatorioQvFixture.h"

namespace Jostra {
namespace {

using platform::Value;

class Moldura : public test::RelatorioQvFixture {};

// The header's elements: everything drawn before the first month's row.
QStringList cabecalho(const Pradlin::Pagina& pagina)
{
    // Stops at the box at height 7.1, the first one below the header. The space that ends the
    // prefix keeps a height such as 7.15 from matching. If no such box is drawn, the whole page is
    // returned and the comparison fails.
    QStringList linhas;
    for (const QString& linha : Pradlin::test::descreverPagina(pagina)) {
        if (linha.startsWith(QStringLiteral("CaixaArredondada 0 7.1 "))) {
            break;
        }
        linhas << linha;
    }
    return linhas;
}

TEST_F(Moldura, TheLandscapeHeaderOfAConsistentDeclaration)
{
    const auto numero = declaracao(std::int32_t{2}, std::int32_t{2002}, true, ChaveInterna);
    RelatorioSaidas relatorio;
    relatorio.Construir(banco, numero);

    // An assertion rather than an expectation, because the next check takes the first page by
    // index.
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 1);
    EXPECT_TRUE(
        confereGolden(cabecalho(relatorio.documento().paginas()[0]), QStringLiteral("cabecalho_saidas.txt")));
    EXPECT_EQ(relatorio.documento().padraoPagina(), Pradlin::A4_Paisagem);
    EXPECT_FALSE(relatorio.documento().icone().isNull());
    EXPECT_EQ(relatorio.documento().formato().MargemEsquerda, 2);
    EXPECT_EQ(relatorio.documento().formato().MargemInferior, 2);
}

TEST_F(Moldura, TheMarkTypeAndYearOfTheDeclaration)
{
    // The key shows only when the declaration is consistent; false and null both give the fixed
    // text, even with a key present. Types 1 to 3 have names, while 4 and null leave the text
    // empty. The year is padded to four digits: 999 gives 0999 and null gives 0000.
    const struct {
        Value consistente;
        Value chave;
        Value tipo;
        Value exercicio;
        const char16_t* marca;
        const char16_t* textoTipo;
        const char16_t* textoExercicio;
    } casos[] = {
        {true, u"0123456789ABCDEF0123456789ABCDEF", std::int32_t{1}, std::int32_t{2002},
         u"0123456789ABCDEF0123456789ABCDEF", u"Normal", u"2002"},
        {true, Value::null(), std::int32_t{2}, std::int32_t{2003}, u"", u"Substitutiva", u"2003"},
        {false, u"0123456789ABCDEF0123456789ABCDEF", std::int32_t{3}, std::int32_t{2004},
         u"Declaração Não Consistida", u"Coligida", u"2004"},
        {Value::null(), u"0123456789ABCDEF0123456789ABCDEF", std::int32_t{4}, std::int32_t{999},
         u"Declaração Não Consistida", u"", u"0999"},
        {false, Value::null(), Value::null(), Value::null(), u"Declaração Não Consistida", u"", u"0000"},
    };
    for (const auto& caso : casos) {
        const auto numero = declaracao(caso.tipo, caso.exercicio, caso.consistente, caso.chave);
        RelatorioEntradas relatorio;
        relatorio.Construir(banco, numero);
        ASSERT_EQ(relatorio.documento().quantidadePaginas(), 1);
        const QStringList textos = Pradlin::test::textos(relatorio.documento().paginas()[0]);
        const std::string nome = caso.exercicio.textOrEmpty().toStdString();
        // The mark is the second text drawn on the page.
        EXPECT_EQ(textos[1], QString::fromUtf16(caso.marca)) << nome;
        const auto tipo = textos.indexOf(QStringLiteral("Tipo da Declaração"));
        const auto exercicio = textos.indexOf(QStringLiteral("Exercício"));
        // indexOf gives -1 for a missing label, and tipo + 1 would then silently read the first
        // text of the page.
        ASSERT_GE(tipo, 0);
        ASSERT_GE(exercicio, 0);
        EXPECT_EQ(textos[tipo + 1], QString::fromUtf16(caso.textoTipo)) << nome;
        EXPECT_EQ(textos[exercicio + 1], QString::fromUtf16(caso.textoExercicio)) << nome;
    }
}

TEST_F(Moldura, TheTaxpayerBlockShowsTheTaxpayersRegistration)
{
    // The declaration's own IE never shows: the block reads the taxpayer's row.
    const auto numero = declaracao();
    const auto linha = MolduraRelatorio::LinhaDeclaracao(banco, numero);
    ASSERT_FALSE(linha.eof());
    EXPECT_EQ(linha.field(QStringLiteral("IE")).toText(), Ie);
    EXPECT_EQ(linha.field(QStringLiteral("RazãoSocial")).toText(), QStringLiteral("Comércio de Teste Ltda."));
    // A number without a declaration gives an empty recordset, not an error; the reports rely on
    // this to end without a page.
    EXPECT_TRUE(MolduraRelatorio::LinhaDeclaracao(banco, numero + 1).eof());
}

TEST(NomeDoMes, NamesTheTwelveMonthsAndNothingElse)
{
    // Covers both ends of the range, 1 and 12, with their neighbours 0 and 13, and a negative
    // number. Outside the range the name is empty.
    const struct {
        int mes;
        const char16_t* nome;
    } casos[] = {{0, u""},          {1, u"Janeiro"}, {3, u"Março"}, {9, u"Setembro"},
                 {12, u"Dezembro"}, {13, u""},       {-1, u""}};
    for (const auto& caso : casos) {
        EXPECT_EQ(NomeDoMes(caso.mes), QString::fromUtf16(caso.nome)) << caso.mes;
    }
}

TEST(TextoRegime, OnlyTheThreeRegimesHaveAName)
{
    // The gross revenue report relies on 0 being ME: its month lines compare the text and its
    // subtotals the number. 3 is the first value past the named ones.
    const struct {
        std::int32_t regime;
        const char16_t* texto;
    } casos[] = {{0, u"ME"}, {1, u"EPP-A"}, {2, u"EPP-B"}, {3, u""}, {5, u""}, {-1, u""}};
    for (const auto& caso : casos) {
        EXPECT_EQ(TextoRegime(caso.regime), QString::fromUtf16(caso.texto)) << caso.regime;
    }
}

} // namespace
} // namespace Jostra
