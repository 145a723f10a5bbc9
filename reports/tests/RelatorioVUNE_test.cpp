/*
 * Checks a payment slip printed from one row of a table, on a single page that carries the form
 * twice: a copy for the taxpayer and one for the bank. The fixture makes the table in a scratch
 * database and linha() fills a row with values that name their own column, so a printed value
 * shows where it came from. Tests insert their rows first, call Construir with that database and
 * then look at the page's elements or at a saved PDF. via() cuts the element list into the two
 * copies, so that they can be compared with each other.
 */
#include "platform/Installation.h"
#include "platform/db/Database.h"
#include "reports/RelatorioVUNE.h"
#include "reports/engine/testing/ElementDump.h"
#include "reports/tests/RelatorioFixture.h"

#include <algorithm>

namespace Pelmar {
namespace {

// Drives the table definition, the inserted rows and the substitution in the test of the Null row,
// so a column added here reaches all three.
const QStringList Colunas = {
    QStringLiteral("Contribuinte"),
    QStringLiteral("Endereço"),
    QStringLiteral("Município"),
    QStringLiteral("UF"),
    QStringLiteral("Telefone"),
    QStringLiteral("CNAE"),
    QStringLiteral("Observações"),
    QStringLiteral("DataVencimento"),
    QStringLiteral("CódigoReceita"),
    QStringLiteral("IE"),
    QStringLiteral("CPF_CNPJ"),
    QStringLiteral("InscriçãoDívidaAtiva"),
    QStringLiteral("NroAIIM_DI_PARCEL"),
    QStringLiteral("Referência"),
    QStringLiteral("ValorReceita"),
    QStringLiteral("JurosMora"),
    QStringLiteral("MultaMora_Infração"),
    QStringLiteral("AcréscimoFinanceiro"),
    QStringLiteral("HonoráriosAdvocatícios"),
    QStringLiteral("ValorTotal"),
};

// A payment-slip scratch database of its own, its one table holding text columns as the callers fill them.
class Guia : public test::RelatorioFixture {
protected:
    // The file lies in the folder of ambiente, which belongs to the base fixture and therefore
    // exists before vune is created.
    Guia()
        : vune(platform::db::Database::create(
              ambiente.path(QStringLiteral("vune.fix")),
              QString::fromUtf16(platform::test::TestEnvironment::QorDatabasePassword)))
    {
        QStringList definicoes;
        for (const QString& coluna : Colunas) {
            definicoes << platform::db::quoted(coluna) + QStringLiteral(" TEXT(255)");
        }
        // The table starts empty; each test inserts the rows it needs.
        vune->execute(
            QStringLiteral(R"(CREATE TABLE "tblVUNE" (%1))").arg(definicoes.join(QStringLiteral(", "))));
    }

    // A row whose every column holds its own name with a suffix, so a test sees which row was printed.
    void linha(const QString& sufixo)
    {
        // Names and values are collected in one loop, so that the nth placeholder receives the
        // value of the nth column.
        QStringList nomes;
        QList<platform::Value> valores;
        for (const QString& coluna : Colunas) {
            nomes << platform::db::quoted(coluna);
            valores << platform::Value(coluna + sufixo);
        }
        // The placeholders are one "?, " fewer than the columns, closed by a bare "?": for the 20
        // columns, 19 repeats and the last one.
        vune->execute(QStringLiteral(R"(INSERT INTO "tblVUNE" (%1) VALUES (%2))")
                          .arg(nomes.join(QStringLiteral(", ")),
                               QStringLiteral("?, ").repeated(Colunas.size() - 1) + u'?'),
                      valores);
    }

    // Valid only after a build that added a page. With an empty table there is none, and the index
    // 0 would be out of range.
    const Pradlin::Pagina& pagina() const { return relatorio.documento().paginas()[0]; }

    // The copy that begins at that origin, as a golden dump reads it; the page holds the two copies, one
    // after the other, with as many elements each.
    QStringList via(int indice) const
    {
        // The whole page is described relative to the wanted copy's origin, and then the other
        // half is thrown away. The origins are 16.25 - 3.0 = 13.25 apart, so equal boxes of the
        // two copies give equal lines.
        const QStringList todas =
            Pradlin::test::descreverPagina(pagina(), QPointF(0, indice == 0 ? 3.0 : 16.25));
        // Splitting in the middle works only while both copies draw the same number of elements,
        // the first copy before the second.
        const auto metade = todas.size() / 2;
        return indice == 0 ? todas.mid(0, metade) : todas.mid(metade);
    }

    std::shared_ptr<platform::db::Database> vune;
    RelatorioVUNE relatorio;
};

TEST_F(Guia, BothCopiesHoldEveryBoxOfTheSlip)
{
    linha(QStringLiteral(" 1"));
    relatorio.Construir(vune);

    const auto& documento = relatorio.documento();
    ASSERT_EQ(documento.quantidadePaginas(), 1);
    EXPECT_EQ(documento.titulo(), QStringLiteral("VUNE"));
    EXPECT_EQ(documento.tituloFila(), QStringLiteral("VUNE"));
    EXPECT_EQ(documento.padraoPagina(), Pradlin::A4_Retrato);
    EXPECT_EQ(documento.formato().MargemEsquerda, 1.325);
    EXPECT_EQ(documento.formato().MargemDireita, 1.325);
    EXPECT_EQ(documento.formato().MargemSuperior, 0);
    EXPECT_EQ(documento.formato().MargemInferior, 0);
    EXPECT_EQ(documento.icone().size(), QSize(32, 32));

    // An odd count would make via() cut in the wrong place, so this is settled before the halves
    // are compared.
    ASSERT_EQ(pagina().elementos().size() % 2, 0u);
    // Only the taxpayer's copy has a golden file; the bank's copy is held to it by the comparison
    // below.
    EXPECT_TRUE(confereGolden(via(0), QStringLiteral("vune_via.txt")));
    // The bank's copy is the same slip 13,25 cm lower, with its own caption.
    QStringList banco = via(1);
    banco.replaceInStrings(QStringLiteral("\"VIA BANCO\""), QStringLiteral("\"VIA CONTRIBUINTE\""));
    EXPECT_EQ(banco, via(0));
    // The comparison above would also pass if both copies said "VIA CONTRIBUINTE", so the bank's
    // caption is looked for in an unaltered dump.
    EXPECT_TRUE(via(1).join(u'\n').contains(QStringLiteral("\"VIA BANCO\"")));
}

TEST_F(Guia, AnAllNullRowStillDrawsTheFormWithEmptyValues)
{
    // Columns that an INSERT does not name become Null as well, so naming one is enough for an
    // all-Null row.
    vune->execute(QStringLiteral(R"(INSERT INTO "tblVUNE" ("IE") VALUES (NULL))"));
    relatorio.Construir(vune);
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 1);

    linha(QStringLiteral(" 1"));
    // A second report object is needed because relatorio must keep the page of the Null row for
    // the comparison.
    RelatorioVUNE cheia;
    // The report prints the first row it finds, so the Null row has to go before the filled slip
    // is built.
    vune->execute(QStringLiteral(R"(DELETE FROM "tblVUNE" WHERE "IE" IS NULL)"));
    cheia.Construir(vune);

    // The same elements as a filled slip, where every value is empty.
    const auto& vazia = pagina().elementos();
    const auto& preenchida = cheia.documento().paginas()[0].elementos();
    ASSERT_EQ(vazia.size(), preenchida.size());
    int figuras = 0;
    int cortes = 0;
    for (std::size_t i = 0; i < vazia.size(); ++i) {
        const QString umaVazia = Pradlin::test::descreverElemento(vazia[i], pagina().formato());
        QString esperada = Pradlin::test::descreverElemento(preenchida[i], pagina().formato());
        for (const QString& coluna : Colunas) {
            // The quotes belong to the search text, so only a complete value is emptied: "CNAE 1"
            // becomes "", while the caption "CNAE" stays.
            esperada.replace(u'"' + coluna + QStringLiteral(" 1\""), QStringLiteral("\"\""));
        }
        EXPECT_EQ(umaVazia, esperada);
        if (const auto* figura = std::get_if<Pradlin::Figura>(&vazia[i])) {
            // A figure whose picture is null is still an element but does not count here. The six
            // that do are three for each copy.
            figuras += figura->picFigura.isNull() ? 0 : 1;
        }
        if (const auto* linha = std::get_if<Pradlin::Linha>(&vazia[i])) {
            cortes += linha->intEstiloLinha == 2 ? 1 : 0;
        }
    }
    EXPECT_EQ(figuras, 6);
    EXPECT_EQ(cortes, 2);
    const QStringList textos = RelatorioFixture::textos(pagina());
    // Fixed texts appear once in each copy and so twice on the page. The caption that names the
    // copy appears just once.
    EXPECT_EQ(textos.count(QStringLiteral("CNAE")), 2);
    EXPECT_EQ(textos.count(QStringLiteral("14")), 2);
    EXPECT_EQ(textos.count(QStringLiteral("VIA CONTRIBUINTE")), 1);
}

TEST_F(Guia, EveryCaptionOfTheSlipDrawsWholeInItsBox)
{
    // With every value empty, the check falls on the form's own texts.
    vune->execute(QStringLiteral(R"(INSERT INTO "tblVUNE" ("IE") VALUES (NULL))"));
    relatorio.Construir(vune);
    EXPECT_TRUE(Pradlin::test::confereTextosInteiros(relatorio.documento()));
    // The title the installation ships, longer than a line of its box.
    ambiente.setInstallationValue(platform::Installation::SlipTitle.toString(),
                                  QStringLiteral("DOCUMENTO DE ARRECADAÇÃO DE RECEITAS ESTADUAIS"));
    // Built again so that the page is drawn with the longer title.
    relatorio.Construir(vune);
    EXPECT_TRUE(Pradlin::test::confereTextosInteiros(relatorio.documento()));
}

// The slip's two copies both come from the first row; a second row neither fills the lower copy
// nor adds a page of its own.
TEST_F(Guia, OfTwoRowsTheFirstIsPrintedTwice)
{
    linha(QStringLiteral(" 1"));
    linha(QStringLiteral(" 2"));
    relatorio.Construir(vune);
    const QStringList textos = RelatorioFixture::textos(pagina());
    EXPECT_EQ(textos.count(QStringLiteral("ValorTotal 1")), 2);
    EXPECT_EQ(textos.count(QStringLiteral("CNAE 1")), 2);
    // Every value of the second row ends in " 2", so this one test covers all its columns.
    EXPECT_FALSE(
        std::any_of(textos.begin(), textos.end(), [](const QString& t) { return t.endsWith(u" 2"); }));
}

// The document has its title even when there is no row to print.
TEST_F(Guia, AnEmptyTableAddsNothing)
{
    relatorio.Construir(vune);
    EXPECT_EQ(relatorio.documento().quantidadePaginas(), 0);
    EXPECT_EQ(relatorio.documento().titulo(), QStringLiteral("VUNE"));
}

// The stored amount changes between the two builds of one object. The new amount twice, the old
// one nowhere and a single page show that nothing of the first build remains.
TEST_F(Guia, ASecondBuildReplacesTheFirst)
{
    linha(QStringLiteral(" 1"));
    relatorio.Construir(vune);
    vune->execute(QStringLiteral(R"(UPDATE "tblVUNE" SET "ValorTotal" = '1.234,56')"));
    relatorio.Construir(vune);
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 1);
    const QStringList textos = RelatorioFixture::textos(pagina());
    EXPECT_EQ(textos.count(QStringLiteral("1.234,56")), 2);
    EXPECT_EQ(textos.count(QStringLiteral("ValorTotal 1")), 0);
    EXPECT_EQ(textos.count(QStringLiteral("VIA BANCO")), 1);
}

TEST_F(Guia, SavedAsPdfItIsOnePageWithItsTitle)
{
    linha(QStringLiteral(" 1"));
    relatorio.Construir(vune);
    const QString pdf = ambiente.path(QStringLiteral("vune.pdf"));
    relatorio.documento().SalvarComoPdf(pdf);
    EXPECT_EQ(paginasDoPdf(pdf), 1);
    const QString texto = textoDoPdf(pdf);
    // No column name contains this word, so a match comes from the form itself and not from the
    // row's values.
    EXPECT_TRUE(texto.contains(QStringLiteral("VUNE"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("VIA BANCO"))) << texto.toStdString();
}

} // namespace
} // namespace Pelmar
