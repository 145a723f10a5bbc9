/*
 * Lists a declaration's invoices grouped by CFOP, with a subtotal after each group and a grand
 * total. Construir takes the groups from one query and reads each group's invoices with another
 * inside the loop, drawing as it goes. Y carries the position down the page: the drawing methods
 * only paint at the coordinates they are given, so Construir alone advances Y and breaks pages.
 * The running sums are kept in members and must be complete before the subtotal and total rows
 * read them.
 */
#include "reports/RelatorioNotasSaiZFMALC.h"

#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"

namespace Pelmar {

using namespace Pradlin;

namespace {

// Where a new group, an invoice row or the total, and a subtotal may still start on the page; past these
// the page is closed and the next one begins under its header.
constexpr double LimiteGrupo = 22.9001;
// A row 0.6 high that starts at 24.4 ends exactly at the footer's 25.0. The group limit above
// leaves room for the heading and one row: 22.9 + 1.5 + 0.6 = 25.0. The extra 0.0001 absorbs
// rounding from the repeated additions to Y.
constexpr double LimiteLinhaZFMALC = 24.4001;
// The subtotal's bar and the rule under it end 0.9 below its top: 24.1 + 0.9 = 25.0.
constexpr double LimiteSubtotal = 24.1001;
constexpr double TopoConteudoZFMALC = 5.9;
constexpr double RodapeZFMALC = 25.0;

struct Coluna {
    double x;
    double largura;
    const char16_t* titulo;
};

// Each x is the sum of the widths before it, and the last column ends at 13.5 + 3.5 = 17.0, the
// width of the bars. DesenharNotaFiscal picks these entries by index, so their order must match
// its cells.
const Coluna colunas[] = {
    {0, 3.2, u"Data de Emissão\r\nda Nota Fiscal"},
    {3.2, 3.0, u"Número da\r\nNota Fiscal"},
    {6.2, 4.0, u"Município de\r\nDestino"},
    {10.2, 3.3, u"CNPJ do\r\nDestinatário"},
    {13.5, 3.5, u"Valor"},
};

} // namespace

RelatorioNotasSaiZFMALC::RelatorioNotasSaiZFMALC()
    : moldura_(relatorio_, VarianteMoldura::Padrao())
{}

void RelatorioNotasSaiZFMALC::Construir(const std::shared_ptr<platform::db::Database>& BancoDados,
                                        const QString& IE, std::int32_t NumeroQOR)
{
    const auto declaracao = MolduraRelatorio::LinhaDeclaracao(BancoDados, IE, NumeroQOR);
    // The EXISTS test does not look at the municipality, so a CFOP whose invoices all go outside
    // the zones still gets its heading and a zero subtotal.
    auto cfops = platform::db::Recordset::snapshot(
        BancoDados, QStringLiteral(R"(SELECT DISTINCT "CFOP" FROM "tblDetalhesCFOPs" AS d
                          WHERE d."NroQOR" = ? AND substr(d."CFOP", 1, 1) = '6'
                            AND EXISTS (SELECT 1 FROM "tblZFM_ALC" AS z
                                        WHERE z."NroQOR" = d."NroQOR" AND z."CFOP" = d."CFOP")
                          ORDER BY d."CFOP")"),
        {NumeroQOR});

    moldura_.Preparar(QStringLiteral("Relatório de Notas Fiscais de Saída para ZFM / ALC"),
                      QStringLiteral("Notas Fiscais Saída ZFM / ALC"));
    // The sums are members, so a second build on the same object would otherwise add to the first
    // one's.
    subtotalCFOP_ = {};
    total_ = {};

    DesenharCabecalho(0, 0, declaracao);
    double Y = TopoConteudoZFMALC;
    // Y is captured by reference and goes back to the top. The group bar and column titles are not
    // repeated: a group's remaining rows start right under the page header at 5.9.
    const auto quebrarPagina = [&] {
        moldura_.DesenharRodape(0, RodapeZFMALC);
        relatorio_.NovaPagina();
        DesenharCabecalho(0, 0, declaracao);
        Y = TopoConteudoZFMALC;
    };

    // With no CFOP to list, a blank heading still shows the column titles. No subtotal follows,
    // and the total lands at 5.9 + 1.5 = 7.4.
    if (cfops.eof()) {
        DesenharGrupoCFOP(0, Y, QStringLiteral(" "));
        Y += 1.5;
    }
    for (; !cfops.eof(); cfops.moveNext()) {
        if (Y > LimiteGrupo) {
            quebrarPagina();
        }
        const QString cfop = NuloParaTexto(cfops.field(QStringLiteral("CFOP")));
        DesenharGrupoCFOP(0, Y, cfop);
        Y += 1.5;
        // Only invoices of a free-zone municipality: the inner join leaves the others out.
        auto notas = platform::db::Recordset::snapshot(
            BancoDados, QStringLiteral(R"(SELECT DISTINCT z.*, m."Município", m."UF" AS "UFMun"
                              FROM "tblZFM_ALC" AS z
                              INNER JOIN "tblMunicípiosZFM_ALC" AS m ON m."CódMunicípio" = z."MunicípioDest"
                              WHERE z."NroQOR" = ? AND z."CFOP" = ?
                              ORDER BY z."Data", z."NroLançamento")"),
            {NumeroQOR, cfop});
        for (; !notas.eof(); notas.moveNext()) {
            if (Y > LimiteLinhaZFMALC) {
                quebrarPagina();
            }
            DesenharNotaFiscal(0, Y, notas);
            Y += 0.6;
            // Converted the same way as the printed cell, so the sums agree with the amounts
            // shown.
            const platform::Currency valor = NuloParaMoeda(notas.field(QStringLiteral("Valor")));
            subtotalCFOP_ += valor;
            total_ += valor;
        }
        // The subtotal needs more height than a row. After a row drawn at 23.6, Y is 24.2: another
        // row would still fit, but the subtotal moves to the next page.
        if (Y > LimiteSubtotal) {
            quebrarPagina();
        }
        DesenharSubtotal(0, Y);
        Y += 1.1;
        subtotalCFOP_ = {};
    }
    if (Y > LimiteLinhaZFMALC) {
        quebrarPagina();
    }
    DesenharTotal(0, Y);
    moldura_.DesenharRodape(0, RodapeZFMALC);
}

void RelatorioNotasSaiZFMALC::DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao)
{
    moldura_.DesenharCabecalho(X, Y, QStringLiteral("Relação de Notas Fiscais de Saída para ZFM / ALC"),
                               &declaracao);
}

void RelatorioNotasSaiZFMALC::DesenharGrupoCFOP(double X, double Y, const QString& cfop)
{
    // The 0.6 bar and the 0.9 titles make up the 1.5 that Construir adds to Y.
    DesenharBarraRotulo(X, Y, 17.0, 0.6, QStringLiteral("CFOP"), cfop);
    for (const Coluna& coluna : colunas) {
        moldura_.DesenharTituloColuna(X + coluna.x, Y + 0.6, coluna.largura, 0.9,
                                      QString::fromUtf16(coluna.titulo));
    }
}

void RelatorioNotasSaiZFMALC::DesenharNotaFiscal(double X, double Y, const platform::db::Recordset& notas)
{
    const auto texto = [&](const char16_t* coluna) {
        return NuloParaTexto(notas.field(QString::fromUtf16(coluna)));
    };
    DesenharCelulaCentro(X + colunas[0].x, Y, colunas[0].largura, 0.6,
                         FormatarData(NuloParaData(notas.field(QStringLiteral("Data")))));
    DesenharCelulaDireita(X + colunas[1].x, Y, colunas[1].largura, 0.6, texto(u"NF"));
    DesenharCelulaDireita(X + colunas[2].x, Y, colunas[2].largura, 0.6,
                          texto(u"Município") + u'/' + texto(u"UFMun"));
    DesenharCelulaCentro(X + colunas[3].x, Y, colunas[3].largura, 0.6, texto(u"CNPJDest"));
    DesenharCelulaDireita(X + colunas[4].x, Y, colunas[4].largura, 0.6,
                          FormatarMoeda(NuloParaMoeda(notas.field(QStringLiteral("Valor")))));
}

void RelatorioNotasSaiZFMALC::DesenharSubtotal(double X, double Y)
{
    DesenharBarraRotulo(X, Y, 17.0, 0.6, QStringLiteral("Subtotal"), FormatarMoeda(subtotalCFOP_));
    // The rule ends at Y + 0.9, and the caller's step of 1.1 leaves 0.2 before the next group.
    relatorio_.AdicionarCaixa(X, Y + 0.8, 17.0, 0.1, true, CorDestaque, CorDestaque, 1);
}

void RelatorioNotasSaiZFMALC::DesenharTotal(double X, double Y)
{
    DesenharBarraRotulo(X, Y, 17.0, 0.6, QStringLiteral("Total"), FormatarMoeda(total_));
}

void RelatorioNotasSaiZFMALC::DesenharCelulaCentro(double X, double Y, double Largura, double Altura,
                                                   const QString& Texto)
{
    moldura_.DesenharCaixa(X, Y, Largura, Altura);
    relatorio_.AdicionarTexto(X + 0.1, Y + 0.05, Largura - 0.2, Altura - 0.1, Texto, Centro, Meio, Arial, 8,
                              false, false, false, Preto);
}

void RelatorioNotasSaiZFMALC::DesenharCelulaDireita(double X, double Y, double Largura, double Altura,
                                                    const QString& Texto)
{
    moldura_.DesenharCaixa(X, Y, Largura, Altura);
    relatorio_.AdicionarTexto(X + 0.1, Y + 0.05, Largura - 0.2, Altura - 0.1, Texto, Direita, Meio, Arial, 8,
                              false, false, false, Preto);
}

// Label and value are written into the same box, one aligned left and the other right, so together
// they must fit its width.
void RelatorioNotasSaiZFMALC::DesenharBarraRotulo(double X, double Y, double Largura, double Altura,
                                                  const QString& Rotulo, const QString& Valor)
{
    moldura_.DesenharCaixa(X, Y, Largura, Altura);
    relatorio_.AdicionarTexto(X + 0.1, Y + 0.05, Largura - 0.2, Altura - 0.1, Rotulo, Esquerda, Meio, Arial,
                              9, true, false, false, CorDestaque);
    relatorio_.AdicionarTexto(X + 0.1, Y + 0.05, Largura - 0.2, Altura - 0.1, Valor, Direita, Meio, Arial, 9,
                              true, false, false, Preto);
}

} // namespace Pelmar
