/*
 * Draws the frame that reports share: the top strip with the letterhead, the boxed title, the
 * taxpayer's block and the table cells in the sizes of the report's format. LinhaDeclaracao reads
 * one row with the taxpayer and the declaration joined, and DesenharCabecalho passes that row on
 * to the parts that print it; DesenharCabecalhoCadastro makes a header that needs no declaration.
 * Every position is an offset from the X and Y received, so a change of one height means moving
 * what stands below it. The free functions at the end turn month and regime numbers into text.
 */
#include "second/reports/MolduraRelatorio.h"

#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"

namespace Jostra {

using namespace Pradlin;

namespace {

// Goes through NuloParaTexto so that a Null column can be printed like the others.
QString texto(const platform::db::Recordset& linha, const QString& coluna)
{
    return NuloParaTexto(linha.field(coluna));
}

} // namespace

// The base class receives the width of the format, so Largura() in the methods below follows the
// paper chosen.
MolduraRelatorio::MolduraRelatorio(Relatorio& documento, FormatoRelatorio formato)
    : DesenhoRelatorio(documento, formato.Largura())
    , formato_(formato)
{}

// Callers do not choose the orientation: it comes from the format, as it does for the letterhead.
void MolduraRelatorio::Preparar(const QString& titulo, const QString& tituloFila)
{
    DesenhoRelatorio::Preparar(titulo, tituloFila, formato_.Paisagem);
}

void MolduraRelatorio::DesenharCaixaTitulo(double X, double Y, double Altura, double Tamanho,
                                           const QString& Texto)
{
    // The box takes the full width; the text is set in by 0.1 on each side, hence the 0.2 less in
    // its width.
    DesenharCaixa(X, Y, Largura(), Altura);
    documento_.AdicionarTextoMultiLinhas(X + 0.1, Y, Largura() - 0.2, Altura, Texto, Centro, Meio, Arial,
                                         Tamanho, true, false, false, CorDestaque);
}

// The parts are stacked by fixed offsets: the title at 2.9 is 0.7 high, so the block starts at
// 3.6. The block has three rows of 0.6, so the header ends at Y + 5.4 and the body of the report
// must start below that.
void MolduraRelatorio::DesenharCabecalho(double X, double Y, const QString& tituloRelatorio,
                                         const platform::db::Recordset& declaracao)
{
    DesenharTopo(X, Y, declaracao);
    DesenharCaixaTitulo(X, Y + 2.9, 0.7, 14, tituloRelatorio);
    DesenharBlocoContribuinte(X, Y + 3.6, declaracao);
}

void MolduraRelatorio::DesenharTopo(double X, double Y, const platform::db::Recordset& declaracao)
{
    documento_.AdicionarTexto(X, Y, Largura(), 0.3, QStringLiteral("Declaração do Vardeno"), Esquerda,
                              Superior, Arial, 8, false, false, false, Preto);
    // Shares the strip of the text above: one is aligned left and the other right over the same
    // width, so a long mark would run into the title.
    documento_.AdicionarTexto(X, Y, Largura(), 0.3, MarcaConsistencia(declaracao), Direita, Superior, Arial,
                              8, false, false, false, Preto);
    DesenharTimbre(X, Y, formato_.Paisagem);
}

void MolduraRelatorio::DesenharBlocoContribuinte(double X, double T,
                                                 const platform::db::Recordset& declaracao)
{
    const double W = Largura();
    DesenharCaixa(X, T, W, 0.6);
    documento_.AdicionarTexto(X + 0.1, T, W - 0.2, 0.6, QStringLiteral("Contribuinte"), Esquerda, Meio, Arial,
                              12, true, false, false, CorDestaque);
    DesenharCampo(X, T + 0.6, W, 0.6, QStringLiteral("Razão Social"),
                  texto(declaracao, QStringLiteral("RazãoSocial")));
    // The last row is split into five equal fields; with a width of 20 each takes 4 and the third
    // starts at X + 8.
    const double quinto = W / 5;
    // The order here is the order on paper, left to right. A sixth field would need the divisor
    // and the loop's limit changed as well.
    const QString campos[][2] = {
        {QStringLiteral("Inscrição Estadual"), texto(declaracao, QStringLiteral("IE"))},
        {QStringLiteral("CNPJ"), texto(declaracao, QStringLiteral("CNPJ"))},
        {QStringLiteral("CNAE"), texto(declaracao, QStringLiteral("CNAE"))},
        {QStringLiteral("Tipo da Declaração"), TipoDeclaracao(declaracao)},
        {QStringLiteral("Exercício"), Exercicio(declaracao)},
    };
    for (int i = 0; i < 5; ++i) {
        DesenharCampoPequeno(X + i * quinto, T + 1.2, quinto, 0.6, campos[i][0], campos[i][1]);
    }
}

// Header for reports not tied to one declaration: no consistency mark and no taxpayer block. The
// title stands at 3.1, not at 2.9, and its box ends at Y + 3.8.
void MolduraRelatorio::DesenharCabecalhoCadastro(double X, double Y, const QString& tituloRelatorio)
{
    documento_.AdicionarTexto(X, Y, Largura(), 0.3, QStringLiteral("Declaração do Vardeno"), Esquerda,
                              Superior, Arial, 8, false, false, false, Preto);
    DesenharTimbre(X, Y, formato_.Paisagem);
    DesenharCaixaTitulo(X, Y + 3.1, 0.7, 14, tituloRelatorio);
}

// In the three cell methods the parameter Largura hides the method of that name: it is the width
// of the cell, not of the page.
void MolduraRelatorio::DesenharCelulaRotulo(double X, double Y, double Largura, double Altura,
                                            const QString& Texto)
{
    DesenharCelula(X, Y, Largura, Altura, Texto, Arial, formato_.TamanhoCelulas, false, Esquerda, 0.1);
}

// Differs from the label cell in alignment alone: right instead of left.
void MolduraRelatorio::DesenharCelulaTexto(double X, double Y, double Largura, double Altura,
                                           const QString& Texto)
{
    DesenharCelula(X, Y, Largura, Altura, Texto, Arial, formato_.TamanhoCelulas, false, Direita, 0.1);
}

void MolduraRelatorio::DesenharCelulaValor(double X, double Y, double Largura, double Altura,
                                           const QString& Texto)
{
    // The size is fixed at 8 here, so the format's cell size does not change these cells.
    DesenharCelula(X, Y, Largura, Altura, Texto, Arial, 8, true, Esquerda, 0.1);
}

// The row that the header methods read. The inner join gives no row when the number is unknown or
// its IE has no taxpayer, so a caller must check for that before drawing. A column used by a
// header method has to be in this list.
platform::db::Recordset
MolduraRelatorio::LinhaDeclaracao(const std::shared_ptr<platform::db::Database>& BancoDados,
                                  std::int32_t Declaracao)
{
    // Both tables have an IE: the selected columns are named so that the header reads the taxpayer's.
    return platform::db::Recordset::snapshot(
        BancoDados,
        QStringLiteral(
            R"(SELECT "tblContribuinte"."IE", "tblContribuinte"."RazãoSocial", "tblContribuinte"."CNPJ",
                                 "tblContribuinte"."CNAE", "tblDeclaração"."Declaração", "tblDeclaração"."Tipo",
                                 "tblDeclaração"."Exercício", "tblDeclaração"."Consistente",
                                 "tblDeclaração"."ChaveInterna"
                          FROM "tblContribuinte" INNER JOIN "tblDeclaração"
                               ON "tblContribuinte"."IE" = "tblDeclaração"."IE"
                          WHERE "tblDeclaração"."Declaração" = ?)"),
        {Declaracao});
}

// The internal key is printed only for a declaration marked consistent; otherwise the notice takes
// its place, even if a key is stored.
QString MolduraRelatorio::MarcaConsistencia(const platform::db::Recordset& declaracao)
{
    // A declaration whose flag is Null has never been found consistent.
    return NuloParaBooleano(declaracao.field(QStringLiteral("Consistente")))
               ? texto(declaracao, QStringLiteral("ChaveInterna"))
               : QStringLiteral("Declaração Não Consistida");
}

QString MolduraRelatorio::TipoDeclaracao(const platform::db::Recordset& declaracao)
{
    return TextoTipoDeclaracao(NuloParaLong(declaracao.field(QStringLiteral("Tipo"))));
}

// Pads the year to four digits, so 0 prints as 0000; a longer number is not cut.
QString MolduraRelatorio::Exercicio(const platform::db::Recordset& declaracao)
{
    return QStringLiteral("%1").arg(NuloParaLong(declaracao.field(QStringLiteral("Exercício"))), 4, 10,
                                    QChar(u'0'));
}

// Months count from 1, so 3 reads entry 2, Março. A number outside 1 to 12 gives an empty text
// instead of reading past the table.
QString NomeDoMes(int Mes)
{
    static const char16_t* const nomes[] = {u"Janeiro",  u"Fevereiro", u"Março",    u"Abril",
                                            u"Maio",     u"Junho",     u"Julho",    u"Agosto",
                                            u"Setembro", u"Outubro",   u"Novembro", u"Dezembro"};
    return Mes >= 1 && Mes <= 12 ? QString::fromUtf16(nomes[Mes - 1]) : QString();
}

// An unknown regime prints as an empty text rather than stopping the report.
QString TextoRegime(std::int32_t RegTrib)
{
    switch (RegTrib) {
    case 0:
        return QStringLiteral("ME");
    case 1:
        return QStringLiteral("EPP-A");
    case 2:
        return QStringLiteral("EPP-B");
    default:
        return {};
    }
}

} // namespace Jostra
