#include "reports/RelatorioInterestadual.h"
#include "reports/engine/testing/Conferencia.h"
#include "reports/engine/testing/ElementDump.h"
#include "second/reports/tests/RelatorioQvFixture.h"

#include <QDate>
#include <QTime>
#include <cmath>

namespace Jostra {
namespace {

using platform::Value;

// Where a text stands: its page (1-based) and its top inside the margins.
struct Lugar {
    // The defaults mean that the text was not found, since found pages count from 1.
    int pagina = 0;
    double y = -1;
};

// Returns the first element whose whole text equals texto, going page by page. A text repeated on
// every page, such as a heading, is therefore reported on page 1.
Lugar lugarDe(const Pradlin::Documento& documento, const QString& texto)
{
    for (int p = 0; p < documento.quantidadePaginas(); ++p) {
        const auto& pagina = documento.paginas()[static_cast<std::size_t>(p)];
        for (const Pradlin::Elemento& elemento : pagina.elementos()) {
            // An element is a variant of several kinds; get_if gives a null pointer for those that
            // are not texts.
            if (const auto* t = std::get_if<Pradlin::Texto>(&elemento);
                t != nullptr && t->strTexto == texto) {
                return {p + 1, t->dblY - pagina.formato().MargemSuperior};
            }
        }
    }
    return {};
}

// The texts of the state column, page after page: the cells at the left margin from the first line down.
QStringList colunaEstados(const Pradlin::Documento& documento)
{
    // A cell belongs to the column when it starts 0.1 right of the left margin, within a rounding
    // tolerance, and lies below 7.5, which leaves out the header above the first line at 7.6. The
    // caption of the totals starts at the same place, so it is in the list too, after the states.
    QStringList estados;
    for (const auto& pagina : documento.paginas()) {
        for (const Pradlin::Elemento& elemento : pagina.elementos()) {
            if (const auto* t = std::get_if<Pradlin::Texto>(&elemento);
                t != nullptr && std::abs(t->dblX - pagina.formato().MargemEsquerda - 0.1) < 1e-6 &&
                t->dblY - pagina.formato().MargemSuperior > 7.5) {
                estados << t->strTexto;
            }
        }
    }
    return estados;
}

class Interestadual : public test::RelatorioQvFixture {
protected:
    // A declaration whose first month has one exits row for each of the first `quantidade` known states.
    std::int32_t comEstados(int quantidade)
    {
        // Each row carries 1,00 in its first amount, so the first total equals the number of
        // states: 28 states give 28,00. EstadosConhecidos has 30 codes, which is the largest
        // quantidade that can be asked for.
        const auto numero = declaracao();
        mes(numero, 1, std::int32_t{1});
        const QStringList codigos = EstadosConhecidos();
        for (int i = 0; i < quantidade; ++i) {
            interestadual(numero, 1, 1, codigos[i], {reais(100)});
        }
        return numero;
    }

    // These members hide the fixture's helpers entradas() and saidas() by name, so a test of this
    // class that wants those helpers must qualify them with the base class.
    RelatorioEntInterestad entradas;
    RelatorioSaiInterestad saidas;
};

TEST_F(Interestadual, TheTotalsFollowTheLastStateOrOpenTheNextPage)
{
    // State n of the first page stands at 7.6 + 0.6 * (n - 1). The 28th is at 23.8 and leaves 24.4
    // for the totals; the 29th takes 24.4 itself and sends the totals to the top of page 2; the
    // 30th opens page 2 and the totals follow it at 8.2.
    const struct {
        int estados;
        int paginas;
        Lugar totais;
        Lugar ultimoEstado;
    } casos[] = {
        {0, 1, {1, 7.6}, {}},
        {28, 1, {1, 24.4}, {1, 23.8}},
        {29, 2, {2, 7.6}, {1, 24.4}},
        {30, 2, {2, 8.2}, {2, 7.6}},
    };
    for (const auto& caso : casos) {
        // Each case starts with no declaration left from the case before.
        exec(QStringLiteral(R"(DELETE FROM "tblDeclaração")"));
        saidas.Construir(banco, comEstados(caso.estados));
        const auto& documento = saidas.documento();
        ASSERT_EQ(documento.quantidadePaginas(), caso.paginas) << caso.estados;
        const Lugar totais = lugarDe(documento, QStringLiteral("Totais"));
        EXPECT_EQ(totais.pagina, caso.totais.pagina) << caso.estados;
        EXPECT_NEAR(totais.y, caso.totais.y, 1e-6) << caso.estados;
        EXPECT_EQ(
            linhaEm(documento.paginas()[static_cast<std::size_t>(totais.pagina - 1)], totais.y).value(1),
            caso.estados == 0 ? QStringLiteral("0,00") : QStringLiteral("%1,00").arg(caso.estados))
            << caso.estados;
        // The list has one entry more than the states, the totals' caption, so the last state is
        // the last entry but one. With no states there is no such entry, hence the condition
        // below.
        const QStringList estados = colunaEstados(documento);
        ASSERT_EQ(estados.size(), caso.estados + 1) << caso.estados;
        if (caso.estados > 0) {
            const Lugar ultimo = lugarDe(documento, estados[estados.size() - 2]);
            EXPECT_EQ(ultimo.pagina, caso.ultimoEstado.pagina) << caso.estados;
            EXPECT_NEAR(ultimo.y, caso.ultimoEstado.y, 1e-6) << caso.estados;
        }
        // Every page repeats the full header and has its footer.
        for (const auto& pagina : documento.paginas()) {
            // The page numbers are still placeholders in the elements; they become numbers on
            // output, as the PDF test below shows with "Página 1 de 2".
            const QStringList textos = Pradlin::test::textos(pagina);
            EXPECT_TRUE(textos.contains(QStringLiteral("Contribuinte"))) << caso.estados;
            EXPECT_TRUE(textos.contains(QStringLiteral("Página %%p de %%P"))) << caso.estados;
        }
    }
}

TEST_F(Interestadual, StatesInThePortugueseOrderOfTheirNamesOneLineOverAllMonths)
{
    const auto numero = declaracao();
    mes(numero, 1, std::int32_t{1});
    mes(numero, 2, std::int32_t{1});
    // The codes are inserted in an order that is neither that of the codes nor that of the names,
    // so the expected order must come from the report. It follows the names with accents set
    // aside: by raw character codes Paraíba would come after Paraná, and São Paulo after Sergipe.
    for (const char16_t* uf : {u"28", u"35", u"42", u"41", u"25", u"15"}) {
        // The two Null amounts are the second pair of value and base. The 9,99 goes to
        // ICMSCobradoST, which the entries report must leave out: the line reads 1,00 to 6,00
        // without it.
        interestadual(
            numero, 1, 0, QString::fromUtf16(uf),
            {reais(100), reais(200), {}, {}, reais(300), reais(400), reais(999), reais(500), reais(600)});
    }
    // A second month of one state adds to its line; exits and an unknown state never show.
    interestadual(numero, 2, 0, QStringLiteral("15"), {reais(1000), reais(1000), {}, {}, reais(1000)});
    interestadual(numero, 1, 1, QStringLiteral("13"), {reais(7700)});
    // Code 99 is not among the states the fixture adds. Its 8.800,00 would show in the first total
    // if the report summed rows without a known state.
    interestadual(numero, 1, 0, QStringLiteral("99"), {reais(880000)});
    entradas.Construir(banco, numero);

    const auto& documento = entradas.documento();
    ASSERT_EQ(documento.quantidadePaginas(), 1);
    EXPECT_EQ(colunaEstados(documento),
              Marsolt::test::texts({u"15. Pará", u"25. Paraíba", u"41. Paraná", u"42. Santa Catarina",
                                    u"35. São Paulo", u"28. Sergipe", u"Totais"}));
    const auto& pagina = documento.paginas()[0];
    EXPECT_EQ(linhaEm(pagina, 7.6),
              Marsolt::test::texts({u"15. Pará", u"11,00", u"12,00", u"13,00", u"4,00", u"5,00", u"6,00"}));
    EXPECT_EQ(linhaEm(pagina, 8.2),
              Marsolt::test::texts({u"25. Paraíba", u"1,00", u"2,00", u"3,00", u"4,00", u"5,00", u"6,00"}));
    // The totals follow six states, at 11.2. The first is 6 * 1,00 plus the 10,00 of the second
    // month, 16,00; the fourth got nothing from that month and is 6 * 4,00 = 24,00.
    EXPECT_EQ(linhaEm(pagina, 7.6 + 6 * 0.6),
              Marsolt::test::texts({u"Totais", u"16,00", u"22,00", u"28,00", u"24,00", u"30,00", u"36,00"}));
}

TEST_F(Interestadual, ExitsPrintTheContributorBeforeTheNonContributor)
{
    const auto numero = declaracao();
    mes(numero, 3, std::int32_t{0});
    // The table stores value and base in pairs, so the second and third amounts change places on
    // paper: stored as 1, 3, 2, 4, they print as 1, 2, 3, 4. The month's regime of 0 blanks
    // nothing here, unlike in the monthly report of exits.
    interestadual(numero, 3, 1, QStringLiteral("35"),
                  {reais(100), reais(300), reais(200), reais(400), reais(500), reais(-600), reais(700)});
    saidas.Construir(banco, numero);
    ASSERT_EQ(saidas.documento().quantidadePaginas(), 1);
    EXPECT_EQ(linhaEm(saidas.documento().paginas()[0], 7.6),
              Marsolt::test::texts(
                  {u"35. São Paulo", u"1,00", u"2,00", u"3,00", u"4,00", u"5,00", u"-6,00", u"7,00"}));
}

TEST_F(Interestadual, TheHeadingsOfBothReports)
{
    const auto numero = declaracao();
    entradas.Construir(banco, numero);
    saidas.Construir(banco, numero);
    // The sub-title box and the headings: the elements between the taxpayer block and the first line.
    const auto titulos = [](const Pradlin::Pagina& pagina) {
        // The third field of a dumped line is the element's top. A line with fewer fields yields 0
        // and falls outside the range.
        QStringList linhas;
        for (const QString& linha : Pradlin::test::descreverPagina(pagina)) {
            const double y = linha.split(u' ').value(2).toDouble();
            if (y >= 5.4 && y < 7.6) {
                linhas << linha;
            }
        }
        return linhas;
    };
    EXPECT_TRUE(confereGolden(titulos(entradas.documento().paginas()[0]),
                              QStringLiteral("titulos_entradas_interestaduais.txt")));
    EXPECT_TRUE(confereGolden(titulos(saidas.documento().paginas()[0]),
                              QStringLiteral("titulos_saidas_interestaduais.txt")));
    EXPECT_EQ(entradas.documento().titulo(),
              QStringLiteral(
                  "Relatório de Informação das Operações e Prestações de Entradas Interestaduais - ICMS"));
    EXPECT_EQ(saidas.documento().tituloFila(), QStringLiteral("Oper. Saídas Interestaduais"));
}

TEST_F(Interestadual, EveryTextOfBothReportsDrawsWholeInItsBox)
{
    const auto numero = comEstados(2);
    // comEstados inserts exits alone; this row gives the entries report a state line to check as
    // well.
    interestadual(numero, 1, 0, EstadosConhecidos().first(), {reais(100)});
    entradas.Construir(banco, numero);
    saidas.Construir(banco, numero);
    EXPECT_TRUE(Pradlin::test::confereTextosInteiros(entradas.documento()));
    EXPECT_TRUE(Pradlin::test::confereTextosInteiros(saidas.documento()));
}

TEST_F(Interestadual, AnUnknownDeclarationGivesNoPage)
{
    saidas.Construir(banco, comEstados(3));
    // The first build left a page, so a count of zero also shows that the second replaced it.
    saidas.Construir(banco, 999999);
    EXPECT_EQ(saidas.documento().quantidadePaginas(), 0);
}

TEST_F(Interestadual, ThirtyStatesSavedAsPdfTakeTwoPagesAndPageOneLooksAsCheckedIn)
{
    saidas.Construir(banco, comEstados(30));
    const QString pdf = env.path(QStringLiteral("saidas_interestaduais.pdf"));
    saidas.documento().SalvarComoPdf(pdf);
    EXPECT_EQ(Pradlin::test::paginasDoPdf(pdf), 2);
    const QString texto = Pradlin::test::textoDoPdf(pdf);
    for (const char16_t* esperado : {u"Página 1 de 2", u"Página 2 de 2", u"Saídas de Mercadorias",
                                     u"Comércio de Teste Ltda.", u"Totais", u"30,00"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf16(esperado))) << texto.toStdString();
    }
    // The time of generation is fixed so that the image does not change from one run to the next.
    const QImage pagina =
        imagemDaPagina(saidas.documento(), 1, QDateTime(QDate(2002, 3, 5), QTime(14, 30, 15)));
    EXPECT_TRUE(
        Pradlin::test::confereImagem(pagina, golden(QStringLiteral("saidas_interestaduais_pagina1.png"))));
}

} // namespace
} // namespace Jostra
