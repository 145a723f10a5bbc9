/*
 * Tests the one-page registration report of a taxpayer. Construir reads the taxpayer's row and
 * fills the document, which the tests compare with a golden dump, search for single texts or save
 * as PDF. The fixture's taxpayer is sparsely filled until preencheContribuinte updates it, and the
 * test of the empty date relies on that.
 */
#include "platform/db/Database.h"
#include "reports/RelatorioCadastro.h"
#include "reports/engine/testing/ElementDump.h"
#include "reports/tests/RelatorioFixture.h"

namespace Pelmar {
namespace {

class Cadastro : public test::RelatorioFixture {
protected:
    // The fixture's taxpayer with every field filled but FAX, registered on 5 March 2013.
    void preencheContribuinte()
    {
        // Updates the row the fixture already stored, so Ie must be that taxpayer's. FAX is left
        // out to keep one empty field in the golden page.
        banco->execute(QStringLiteral(R"(UPDATE "tblContribuinte" SET "CNAE" = '4711302',
            "Localização" = 'Rua das Flores', "Número" = '120', "Complemento" = 'Sala 3', "Bairro" = 'Centro',
            "CEP" = '69000-000', "Município" = 'Manaus', "UF" = 'AM', "Telefone" = '(92) 3333-4444',
            "HomePage" = 'www.teste.com.br', "Contato" = 'Maria', "Email" = 'maria@teste.com.br',
            "DataCadastro" = ?, "Observação" = 'Filial aberta em 2013.' WHERE "IE" = ?)"),
                       {QDate(2013, 3, 5), Ie});
    }

    RelatorioCadastro relatorio;
};

TEST_F(Cadastro, TheOnePageOfATaxpayer)
{
    preencheContribuinte();
    relatorio.Construir(banco, Ie);

    const auto& documento = relatorio.documento();
    ASSERT_EQ(documento.quantidadePaginas(), 1);
    EXPECT_TRUE(confereGolden(Pradlin::test::descreverPagina(documento.paginas()[0]),
                              QStringLiteral("cadastro.txt")));
    EXPECT_EQ(documento.titulo(), QStringLiteral("Relatório de Cadastro do Contribuinte"));
    EXPECT_EQ(documento.tituloFila(), QStringLiteral("Cadastro do Contribuinte"));
    EXPECT_EQ(documento.padraoPagina(), Pradlin::A4_Retrato);
}

TEST_F(Cadastro, ANullDateLeavesItsFieldEmpty)
{
    relatorio.Construir(banco, Ie);
    const QStringList textos = RelatorioFixture::textos(relatorio.documento().paginas()[0]);
    // The value is the element right after its label, and an empty field still adds an empty text
    // there.
    const auto rotulo = textos.indexOf(QStringLiteral("Data do Cadastramento"));
    ASSERT_GE(rotulo, 0);
    EXPECT_EQ(textos[rotulo + 1], QString());
    // 30/12/1899 is the zero of the OLE date type, which a Null turned into a date would print.
    EXPECT_FALSE(textos.contains(QStringLiteral("30/12/1899")));
}

TEST_F(Cadastro, AnUnknownTaxpayerGivesNoPageAndABuildReplacesTheLast)
{
    preencheContribuinte();
    relatorio.Construir(banco, Ie);
    // The first build leaves a page behind, so a count of 0 shows that the second one discarded
    // it. The title is set even without a taxpayer.
    relatorio.Construir(banco, QStringLiteral("999999999999"));
    EXPECT_EQ(relatorio.documento().quantidadePaginas(), 0);
    EXPECT_EQ(relatorio.documento().titulo(), QStringLiteral("Relatório de Cadastro do Contribuinte"));
}

TEST_F(Cadastro, SavedAsPdfItIsOnePageWithItsTitle)
{
    preencheContribuinte();
    relatorio.Construir(banco, Ie);
    const QString pdf = ambiente.path(QStringLiteral("cadastro.pdf"));
    relatorio.documento().SalvarComoPdf(pdf);
    EXPECT_EQ(paginasDoPdf(pdf), 1);
    const QString texto = textoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Cadastro do Contribuinte"))) << texto.toStdString();
    // The stored date, 5 March 2013, is printed day first.
    EXPECT_TRUE(texto.contains(QStringLiteral("05/03/2013"))) << texto.toStdString();
}

} // namespace
} // namespace Pelmar
