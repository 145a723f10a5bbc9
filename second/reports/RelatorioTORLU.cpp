/*
 * Prints the value rows of one code group of a declaration, with their total. Construir fixes the
 * sequence: it reads the declaration and the rows, prepares the document, draws the first header
 * and hands the rows to the subclass's DesenharCorpo, which walks them once, breaks the pages and
 * adds to TotalGeral. The subclasses differ in query and layout: the municipal reports sort by
 * name because their body finds groups by comparing neighbouring rows, while code 3 fills its
 * pages with tall boxes. Headers read the declaration through declaracao_, which Construir sets
 * before drawing.
 */
#include "second/reports/RelatorioTORLU.h"

#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"

namespace Jostra {

using namespace Pradlin;

namespace {

constexpr double PrimeiraLinha = 8.2;
// The 28th line starts at 24.4; the tolerances absorb the repeated additions.
constexpr double LimiteLinha = 24.4001;
// An entry is 2.3 high, so one starting at 22.7 would end at 25.0, where the 28th line of the
// municipal reports ends too. Entries start at 8.2, 10.5 and so on: the seventh starts at 22.0,
// and an eighth would start at 24.3, beyond the limit.
constexpr double LimiteEntrada = 22.7001;
// The total's box is 0.7 high and also has to end by 25.0. Seven entries leave Y at 24.3, where it
// still fits.
constexpr double LimiteTotalCodigo3 = 24.3001;

const QString Arial = QStringLiteral("Arial");

// Formats the value of the row the recordset stands on, so it has to be called before moveNext.
QString dinheiro(const platform::db::Recordset& linhas)
{
    return FormatarMoeda(NuloParaMoeda(linhas.field(QStringLiteral("Valor"))));
}

} // namespace

RelatorioTORLU::RelatorioTORLU(char16_t grupo)
    : moldura_(relatorio_, FormatoRelatorio{})
    , grupo_(QChar(grupo))
{}

void RelatorioTORLU::Construir(const std::shared_ptr<platform::db::Database>& BancoDados,
                               std::int32_t Declaracao)
{
    const auto declaracao = MolduraRelatorio::LinhaDeclaracao(BancoDados, Declaracao);
    // The subclass's query runs before Preparar, so an error in it is raised before the document
    // is changed.
    auto linhas = Linhas(BancoDados, Declaracao);
    moldura_.Preparar(QStringLiteral("Relatório de Informações para a TORLU - Código ") + grupo_,
                      QStringLiteral("Informações p/ TORLU - Cód. ") + grupo_);
    TotalGeral = {};
    if (declaracao.eof()) {
        return;
    }
    // The row is a local of this call and the header drawing dereferences the pointer, so
    // DesenharCabecalho and NovaPaginaComCabecalho may be called only between this line and the
    // one that clears it.
    declaracao_ = &declaracao;
    DesenharCabecalho(0, 0, BancoDados);
    DesenharCorpo(BancoDados, linhas);
    declaracao_ = nullptr;
}

// The boxes stack without gaps: the title from 2.9 to 3.8, the group's heading from 3.8 to 5.9,
// then the taxpayer block, with the band at 7.9. PrimeiraLinha lies just below the band and has to
// move with these heights. The heading is asked for again on each page, which is why the database
// is passed down to here.
void RelatorioTORLU::DesenharCabecalho(double X, double Y,
                                       const std::shared_ptr<platform::db::Database>& BancoDados)
{
    moldura_.DesenharTopo(X, Y, *declaracao_);
    moldura_.DesenharCaixaTitulo(X, Y + 2.9, 0.9, 16, QStringLiteral("TORLU - Código ") + grupo_);
    moldura_.DesenharCaixaTitulo(X, Y + 3.8, 2.1, 14, CabecalhoCodigoTORLU(BancoDados, grupo_));
    moldura_.DesenharBlocoContribuinte(X, Y + 5.9, *declaracao_);
    moldura_.DesenharFaixa(X, Y + 7.9);
}

// The footer goes first because it belongs to the page being left. Callers have to set Y back to
// PrimeiraLinha themselves.
void RelatorioTORLU::NovaPaginaComCabecalho(const std::shared_ptr<platform::db::Database>& BancoDados)
{
    moldura_.DesenharRodape(0, moldura_.formato().LinhaRodape());
    relatorio_.NovaPagina();
    DesenharCabecalho(0, 0, BancoDados);
}

RelatorioTORLUMunicipios::RelatorioTORLUMunicipios(char16_t grupo)
    : RelatorioTORLU(grupo)
{}

RelatorioTORLUCodigo1::RelatorioTORLUCodigo1()
    : RelatorioTORLUMunicipios(u'1')
{}

RelatorioTORLUCodigo2::RelatorioTORLUCodigo2()
    : RelatorioTORLUMunicipios(u'2')
{}

RelatorioTORLUCodigo3::RelatorioTORLUCodigo3()
    : RelatorioTORLU(u'3')
{}

// DesenharCorpo depends on the order by name: it starts a new group whenever the name changes from
// one row to the next. The inner join also drops rows whose municipality has no match in
// tblMunicípios, so they are neither printed nor summed.
platform::db::Recordset
RelatorioTORLUMunicipios::Linhas(const std::shared_ptr<platform::db::Database>& BancoDados,
                                 std::int32_t Declaracao) const
{
    // Municipality codes compare by their numeric value, so 03550 read from a file is municipality 3550;
    // the group digit and the declaration are bound.
    return platform::db::Recordset::snapshot(
        BancoDados, QStringLiteral(R"(SELECT m."Município" AS "NomeMunicipio", t."CódTORLU", t."Valor"
                          FROM "tblTORLU" AS t
                          INNER JOIN "tblMunicípios" AS m
                                ON CAST(t."Município" AS INTEGER) = CAST(m."CódMunicípio" AS INTEGER)
                          INNER JOIN "tblCódigosTORLU" AS c ON t."CódTORLU" = c."Código"
                          WHERE substr(t."CódTORLU", 1, 1) = ? AND t."Declaração" = ?
                          ORDER BY m."Município" COLLATE PTBR, t."CódTORLU")"),
        {grupo_, Declaracao});
}

// Rows of 10 and 20 for one municipality and 5 for the next give six lines: 10, 20, subtotal 30,
// 5, subtotal 5 and total 35. Without rows the loop is skipped and the page carries the total line
// alone, with zero.
void RelatorioTORLUMunicipios::DesenharCorpo(const std::shared_ptr<platform::db::Database>& BancoDados,
                                             platform::db::Recordset& linhas)
{
    SubtotalMunicipio = {};
    double Y = PrimeiraLinha;
    // Called before a line is drawn, so a page with 28 lines is left only when a 29th follows.
    const auto verificarPagina = [&] {
        if (Y > LimiteLinha) {
            NovaPaginaComCabecalho(BancoDados);
            Y = PrimeiraLinha;
        }
    };
    const auto nome = [&] {
        return NuloParaTexto(linhas.field(QStringLiteral("NomeMunicipio")));
    };
    while (!linhas.eof()) {
        verificarPagina();
        DesenharCelulaDupla(0, Y, 8.5, 0.6, nome(), NuloParaTexto(linhas.field(QStringLiteral("CódTORLU"))));
        DesenharCelulaDupla(8.5, Y, 8.5, 0.6, QString(), dinheiro(linhas));
        Y += 0.6;
        const platform::Currency valor = NuloParaMoeda(linhas.field(QStringLiteral("Valor")));
        SubtotalMunicipio += valor;
        TotalGeral += valor;
        // Kept before moveNext because nome() reads the current row; the comparison below then
        // sets the next row's name against it. There eof is tested first, as past the last row
        // there is no name to read.
        MunicipioAtual = nome();
        linhas.moveNext();
        // Municipalities group by their exact name: two codes of one name are one group.
        if (linhas.eof() || nome() != MunicipioAtual) {
            verificarPagina();
            DesenharCelulaDupla(8.5, Y, 8.5, 0.6, QStringLiteral("Subtotal"),
                                FormatarMoeda(SubtotalMunicipio));
            Y += 0.6;
            SubtotalMunicipio = {};
        }
    }
    verificarPagina();
    DesenharCelulaDupla(8.5, Y, 8.5, 0.6, QStringLiteral("Total"), FormatarMoeda(TotalGeral));
    moldura_.DesenharRodape(0, moldura_.formato().LinhaRodape());
}

// Label and value are two texts over the same rectangle, one aligned left and the other right, so
// a long label can run into its value. The rows pass an empty label when the value stands alone.
void RelatorioTORLUMunicipios::DesenharCelulaDupla(double X, double Y, double Largura, double Altura,
                                                   const QString& Rotulo, const QString& Valor)
{
    moldura_.DesenharCaixa(X, Y, Largura, Altura);
    relatorio_.AdicionarTexto(X + 0.1, Y + 0.05, Largura - 0.2, Altura - 0.1, Rotulo, Esquerda, Meio, Arial,
                              8, true, false, false, CorDestaque);
    relatorio_.AdicionarTexto(X + 0.1, Y + 0.05, Largura - 0.2, Altura - 0.1, Valor, Direita, Meio, Arial, 8,
                              false, false, false, Preto);
}

// Unlike the municipal query this one does not join tblMunicípios, so a row counts here whatever
// its municipality.
platform::db::Recordset
RelatorioTORLUCodigo3::Linhas(const std::shared_ptr<platform::db::Database>& BancoDados,
                              std::int32_t Declaracao) const
{
    // The entries in the order the rows were stored.
    return platform::db::Recordset::snapshot(BancoDados,
                                             QStringLiteral(R"(SELECT t."CódTORLU", c."Descrição", t."Valor"
                          FROM "tblTORLU" AS t INNER JOIN "tblCódigosTORLU" AS c ON t."CódTORLU" = c."Código"
                          WHERE substr(t."CódTORLU", 1, 1) = ? AND t."Declaração" = ?
                          ORDER BY t."Código")"),
                                             {grupo_, Declaracao});
}

// One pass of the outer loop fills one page, while the recordset keeps its place between passes.
// With eight rows the first pass draws seven and the second draws the eighth at 8.2 and the total
// at 10.5. Without rows the single pass draws just the total.
void RelatorioTORLUCodigo3::DesenharCorpo(const std::shared_ptr<platform::db::Database>& BancoDados,
                                          platform::db::Recordset& linhas)
{
    const double rodape = moldura_.formato().LinhaRodape();
    for (;;) {
        double Y = PrimeiraLinha;
        while (!linhas.eof() && Y <= LimiteEntrada) {
            moldura_.DesenharCampoMultiLinhas(0, Y, 1.8, 2.3, QStringLiteral("Código TORLU"),
                                              NuloParaTexto(linhas.field(QStringLiteral("CódTORLU"))), 7,
                                              0.4);
            moldura_.DesenharCampoMultiLinhas(1.8, Y, 12.0, 2.3, QStringLiteral("Descrição"),
                                              NuloParaTexto(linhas.field(QStringLiteral("Descrição"))), 7,
                                              0.4);
            moldura_.DesenharCampoMultiLinhas(13.8, Y, 3.2, 2.3, QStringLiteral("Valor"), dinheiro(linhas), 7,
                                              0.4, Direita);
            Y += 2.3;
            TotalGeral += NuloParaMoeda(linhas.field(QStringLiteral("Valor")));
            linhas.moveNext();
        }
        // The end is tested twice: here to put the total above the footer, and again after the
        // footer to stop before a new page is opened.
        if (linhas.eof()) {
            if (Y > LimiteTotalCodigo3) {
                NovaPaginaComCabecalho(BancoDados);
                Y = PrimeiraLinha;
            }
            DesenharCampoTotal(8.5, Y, 8.5, 0.7, QStringLiteral("Total"), FormatarMoeda(TotalGeral));
        }
        moldura_.DesenharRodape(0, rodape);
        if (linhas.eof()) {
            break;
        }
        // The footer of this page is already drawn, so NovaPaginaComCabecalho, which would draw it
        // a second time, is not used here.
        relatorio_.NovaPagina();
        DesenharCabecalho(0, 0, BancoDados);
    }
}

void RelatorioTORLUCodigo3::DesenharCampoTotal(double X, double Y, double Largura, double Altura,
                                               const QString& Rotulo, const QString& Valor)
{
    moldura_.DesenharCaixa(X, Y, Largura, Altura);
    relatorio_.AdicionarTexto(X + 0.1, Y + 0.05, Largura - 0.2, Altura - 0.1, Rotulo, Esquerda, Superior,
                              Arial, 9, true, false, false, CorDestaque);
    relatorio_.AdicionarTexto(X + 0.2, Y + 0.05, Largura - 0.4, Altura - 0.1, Valor, Direita, Meio, Arial, 7,
                              false, false, false, Preto);
}

} // namespace Jostra
