/*
 * Checks the registration report of one taxpayer. The tests write the taxpayer's row through the
 * shared fixture, call Construir with the database and the taxpayer's key, and then look at the
 * resulting documento: at its elements, at the texts it draws on a recording surface, or at the
 * text read back from a saved PDF. Columns must be filled before Construir, since the report takes
 * its data from the database during that call.
 */
#include "reports/RelatorioCadastro.h"
#include "reports/engine/core/TextMetrics.h"
#include "reports/engine/testing/Conferencia.h"
#include "reports/engine/testing/ElementDump.h"
#include "reports/engine/testing/RecordingSurface.h"
#include "second/reports/tests/RelatorioQvFixture.h"

#include <QDate>
#include <utility>

namespace Jostra {
namespace {

class Cadastro : public test::RelatorioQvFixture {
protected:
    // The fixture's taxpayer with every field filled but FAX, registered on 5 March 2002.
    void preencheContribuinte(const QString& observacao = QStringLiteral("Filial aberta em 2002."))
    {
        const std::pair<const char16_t*, platform::Value> campos[] = {
            {u"Localização", u"Rua das Flores"},
            {u"Número", u"120"},
            {u"Complemento", u"Sala 3"},
            {u"Bairro", u"Centro"},
            {u"CEP", u"69000-000"},
            {u"Município", u"Manaus"},
            {u"UF", u"AM"},
            {u"Telefone", u"(92) 3333-4444"},
            {u"HomePage", u"www.teste.com.br"},
            {u"Contato", u"Maria"},
            {u"Email", u"maria@teste.com.br"},
            {u"DataCadastro", QDate(2002, 3, 5)},
            {u"Observação", observacao},
        };
        for (const auto& [coluna, valor] : campos) {
            // The column name goes into the statement's text because an SQL placeholder can stand
            // for a value but not for an identifier; the value and the key are bound. Being an
            // UPDATE, it relies on the row the fixture's constructor inserted under Ie.
            exec(QStringLiteral(R"(UPDATE "tblContribuinte" SET "%1" = ? WHERE "IE" = ?)")
                     .arg(QString::fromUtf16(coluna)),
                 {valor, Ie});
        }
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

TEST_F(Cadastro, EveryNullColumnLeavesItsCaptionWithAnEmptyValue)
{
    // The fixture inserts the key and these three columns and no others, so clearing them without
    // calling preencheContribuinte leaves the key as the one value the test has given.
    exec(
        QStringLiteral(R"(UPDATE "tblContribuinte" SET "RazãoSocial" = NULL, "CNPJ" = NULL, "CNAE" = NULL)"));
    relatorio.Construir(banco, Ie);
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 1);
    const QStringList textos = Pradlin::test::textos(relatorio.documento().paginas()[0]);
    for (const char16_t* rotulo : {u"Razão Social", u"CNPJ", u"CNAE", u"Data do Cadastramento", u"Local",
                                   u"Número", u"Complemento", u"Bairro", u"Município", u"CEP", u"UF",
                                   u"Telefone", u"FAX", u"e-mail", u"Home Page", u"Contato", u"Observação"}) {
        // A value's text directly follows its caption in the page's element order, so the value is
        // read at indice + 1. The ASSERT stops a missing caption, whose index of -1 would
        // otherwise point at the page's first text.
        const auto indice = textos.indexOf(QString::fromUtf16(rotulo));
        ASSERT_GE(indice, 0) << QString::fromUtf16(rotulo).toStdString();
        EXPECT_EQ(textos[indice + 1], QString()) << QString::fromUtf16(rotulo).toStdString();
    }
    EXPECT_EQ(textos[textos.indexOf(QStringLiteral("Inscrição Estadual")) + 1], Ie);
}

TEST_F(Cadastro, ALongObservationWrapsInsideItsBoxAndKeepsItsLineBreaks)
{
    // Three paragraphs parted by CR LF: two short ones around one of sixty eight-character
    // repeats, 480 characters before its closing word.
    const QString longa = QStringLiteral("Primeira linha guardada.\r\n") +
                          QStringLiteral("palavra ").repeated(60) + QStringLiteral("fim.\r\nTerceira linha.");
    preencheContribuinte(longa);
    relatorio.Construir(banco, Ie);

    Pradlin::test::RecordingSurface superficie;
    // desenharPagina counts pages from 1, while paginas() is indexed from 0.
    relatorio.documento().desenharPagina(1, superficie);
    // The observation's lines are the texts drawn below its caption's line, above the footer.
    QStringList linhas;
    QList<QPointF> posicoes;
    for (qsizetype i = 0; i < superficie.texts.size(); ++i) {
        const QPointF p = superficie.textPositions[i];
        // Positions on the surface include the margin of 2, hence the sums: a text is kept when
        // its top lies between 10.65 and 26.8.
        if (p.y() > 2 + 8.4 + 0.25 && p.y() < 2 + 24.8) {
            linhas << superficie.texts[i];
            posicoes << p;
        }
    }
    // Sixty words do not fit one line of the box: they take several.
    ASSERT_GE(linhas.size(), 5) << linhas.join(u'|').toStdString();
    // The first and last paragraphs take one line each, so the minimum of five lines asserted
    // above means the sixty words took at least three.
    EXPECT_EQ(linhas.first(), QStringLiteral("Primeira linha guardada."));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("palavra"))) << linhas[1].toStdString();
    // The wrapped paragraph ends on the last line but one. Finding its closing word there shows
    // that the second line break was kept and no words were lost at the end.
    EXPECT_TRUE(linhas[linhas.size() - 2].endsWith(QStringLiteral("fim.")))
        << linhas.join(u'|').toStdString();
    EXPECT_EQ(linhas.last(), QStringLiteral("Terceira linha."));
    // The widths are measured in Arial 8, which must stay the font of the observation's value for
    // the limit of 16.6 to mean anything.
    const Pradlin::TextMetrics medidas(Pradlin::FontSpec{QStringLiteral("Arial"), 8});
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        // Each line starts at the value's left edge and ends inside the box.
        EXPECT_NEAR(posicoes[i].x(), 2 + 0.2, 0.01) << linhas[i].toStdString();
        EXPECT_LE(medidas.width(linhas[i]), 16.6) << linhas[i].toStdString();
    }
}

TEST_F(Cadastro, AnUnknownTaxpayerGivesNoPageAndABuildReplacesTheLast)
{
    preencheContribuinte();
    relatorio.Construir(banco, Ie);
    // This key lacks the last group of Ie, so it matches no row. The page of the first build must
    // be gone, while the title does not depend on finding a taxpayer.
    relatorio.Construir(banco, QStringLiteral("123.456.785"));
    EXPECT_EQ(relatorio.documento().quantidadePaginas(), 0);
    EXPECT_EQ(relatorio.documento().titulo(), QStringLiteral("Relatório de Cadastro do Contribuinte"));
}

TEST_F(Cadastro, SavedAsPdfItReadsBackItsTitleAndFields)
{
    preencheContribuinte();
    relatorio.Construir(banco, Ie);
    const QString pdf = env.path(QStringLiteral("cadastro.pdf"));
    relatorio.documento().SalvarComoPdf(pdf);
    EXPECT_EQ(Pradlin::test::paginasDoPdf(pdf), 1);
    const QString texto = Pradlin::test::textoDoPdf(pdf);
    // The company name and its number come from the fixture's insert, the street and the date from
    // preencheContribuinte; QDate(2002, 3, 5) must read day first, as 05/03/2002.
    for (const char16_t* esperado :
         {u"Cadastro do Contribuinte", u"Comércio de Teste Ltda.", u"123.456.785.119", u"11.222.333/0001-81",
          u"05/03/2002", u"Rua das Flores"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf16(esperado))) << texto.toStdString();
    }
}

} // namespace
} // namespace Jostra
