#include "second/reports/MolduraRelatorio.h"

#include "platform/Installation.h"
#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"
#include "reports/frmFiguras.h"

namespace Jostra {

using namespace Pradlin;

namespace {

const QString Arial = QStringLiteral("Arial");

QString texto(const platform::db::Recordset& linha, const QString& coluna)
{
    return NuloParaTexto(linha.field(coluna));
}

} // namespace

MolduraRelatorio::MolduraRelatorio(Relatorio& documento, FormatoRelatorio formato)
    : documento_(documento)
    , formato_(formato)
{}

void MolduraRelatorio::Preparar(const QString& titulo, const QString& tituloFila)
{
    documento_.Inicializar();
    documento_.DefinirTitulo(titulo);
    documento_.DefinirTituloParaFilaDeImpressao(tituloFila);
    documento_.DefinirIcone(frmFiguras::imgIconeR());
    documento_.ConfigurarPaginasPorPadrao(formato_.Paisagem ? A4_Paisagem : A4_Retrato);
    documento_.ConfigurarMargens(2, 2, 2, 2);
}

void MolduraRelatorio::topo(double X, double Y)
{
    // The heading lines are centred on the page.
    const double xTitulos = formato_.Paisagem ? 6.0 : 2.0;
    const double larguraTitulos = formato_.Paisagem ? 13.7 : 13.0;

    DesenharFaixa(X, Y + 0.5);
    documento_.AdicionarFigura(X + 0.1, Y + 0.65, 1.74, 1.89, frmFiguras::imgBrasaoColorido(), false);
    documento_.AdicionarTexto(X + xTitulos, Y + 0.85, larguraTitulos, 0.7,
                              platform::Installation::value(platform::Installation::ReportGovernment), Centro,
                              Meio, Arial, 14, true, false, false, Vermelho);
    documento_.AdicionarTexto(X + xTitulos, Y + 1.65, larguraTitulos, 0.7,
                              platform::Installation::value(platform::Installation::ReportTaxDepartment),
                              Centro, Meio, Arial, 14, true, false, false, Vermelho);
    DesenharFaixa(X, Y + 2.6);
}

void MolduraRelatorio::caixaTitulo(double X, double Y, const QString& tituloRelatorio)
{
    DesenharCaixa(X, Y, Largura(), 0.7);
    documento_.AdicionarTextoMultiLinhas(X + 0.1, Y, Largura() - 0.2, 0.7, tituloRelatorio, Centro, Meio,
                                         Arial, 14, true, false, false, CorDestaque);
}

void MolduraRelatorio::DesenharCabecalho(double X, double Y, const QString& tituloRelatorio,
                                         const platform::db::Recordset& declaracao)
{
    const double W = Largura();
    documento_.AdicionarTexto(X, Y, W, 0.3, QStringLiteral("Declaração do Vardeno"), Esquerda, Superior,
                              Arial, 8, false, false, false, Preto);
    documento_.AdicionarTexto(X, Y, W, 0.3, MarcaConsistencia(declaracao), Direita, Superior, Arial, 8, false,
                              false, false, Preto);
    topo(X, Y);
    caixaTitulo(X, Y + 2.9, tituloRelatorio);

    const double T = Y + 3.6;
    DesenharCaixa(X, T, W, 0.6);
    documento_.AdicionarTexto(X + 0.1, T, W - 0.2, 0.6, QStringLiteral("Contribuinte"), Esquerda, Meio, Arial,
                              12, true, false, false, CorDestaque);
    DesenharCampo(X, T + 0.6, W, 0.6, QStringLiteral("Razão Social"),
                  texto(declaracao, QStringLiteral("RazãoSocial")));
    const double quinto = W / 5;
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

void MolduraRelatorio::DesenharCabecalhoCadastro(double X, double Y, const QString& tituloRelatorio)
{
    documento_.AdicionarTexto(X, Y, Largura(), 0.3, QStringLiteral("Declaração do Vardeno"), Esquerda,
                              Superior, Arial, 8, false, false, false, Preto);
    topo(X, Y);
    caixaTitulo(X, Y + 3.1, tituloRelatorio);
}

void MolduraRelatorio::DesenharRodape(double X, double Y)
{
    const double W = Largura();
    DesenharFaixa(X, Y + 0.2);
    documento_.AdicionarTexto(X, Y + 0.4, W / 3, 0.3, QStringLiteral("%%D"), Esquerda, Meio, Arial, 6, false,
                              false, false, Preto);
    documento_.AdicionarTexto(X + W / 3, Y + 0.4, W / 3, 0.3, QStringLiteral("%%H"), Centro, Meio, Arial, 6,
                              false, false, false, Preto);
    documento_.AdicionarTexto(X + 2 * W / 3, Y + 0.4, W / 3, 0.3, QStringLiteral("Página %%p de %%P"),
                              Direita, Meio, Arial, 6, false, false, false, Preto);
}

void MolduraRelatorio::DesenharCampo(double X, double Y, double Largura, double Altura, const QString& Rotulo,
                                     const QString& Valor)
{
    campo(X, Y, Largura, Altura, Rotulo);
    documento_.AdicionarTexto(X + 0.2, Y, Largura - 0.4, Altura, Valor, Esquerda, Inferior, Arial, 8, false,
                              false, false, Preto);
}

void MolduraRelatorio::DesenharCampoPequeno(double X, double Y, double Largura, double Altura,
                                            const QString& Rotulo, const QString& Valor)
{
    campo(X, Y, Largura, Altura, Rotulo);
    documento_.AdicionarTexto(X + 0.2, Y + 0.05, Largura - 0.4, Altura - 0.1, Valor, Esquerda, Inferior,
                              Arial, 6, false, false, false, Preto);
}

void MolduraRelatorio::DesenharCampoMultiLinhas(double X, double Y, double Largura, double Altura,
                                                const QString& Rotulo, const QString& Valor)
{
    campo(X, Y, Largura, Altura, Rotulo);
    documento_.AdicionarTextoMultiLinhas(X + 0.2, Y + 0.3, Largura - 0.4, Altura - 0.3, Valor, Esquerda,
                                         Superior, Arial, 8, false, false, false, Preto);
}

void MolduraRelatorio::DesenharTituloColuna(double X, double Y, double Largura, double Altura,
                                            const QString& Texto)
{
    DesenharCaixa(X, Y, Largura, Altura);
    documento_.AdicionarTextoMultiLinhas(X + 0.1, Y + 0.05, Largura - 0.2, Altura - 0.1, Texto, Centro,
                                         Superior, Arial, 6, true, false, false, Preto);
}

void MolduraRelatorio::DesenharCelulaRotulo(double X, double Y, double Largura, double Altura,
                                            const QString& Texto)
{
    celula(X, Y, Largura, Altura, Texto, Esquerda, formato_.TamanhoCelulas, false);
}

void MolduraRelatorio::DesenharCelulaTexto(double X, double Y, double Largura, double Altura,
                                           const QString& Texto)
{
    celula(X, Y, Largura, Altura, Texto, Direita, formato_.TamanhoCelulas, false);
}

void MolduraRelatorio::DesenharCelulaValor(double X, double Y, double Largura, double Altura,
                                           const QString& Texto)
{
    celula(X, Y, Largura, Altura, Texto, Esquerda, 8, true);
}

void MolduraRelatorio::DesenharCaixa(double X, double Y, double Largura, double Altura)
{
    documento_.AdicionarCaixaArredondada(X, Y, Largura, Altura, false, 0.1, Preto, Branco, 1);
}

void MolduraRelatorio::DesenharFaixa(double X, double Y)
{
    documento_.AdicionarCaixa(X, Y, Largura(), 0.1, true, CorDestaque, CorDestaque, 1);
}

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

QString MolduraRelatorio::MarcaConsistencia(const platform::db::Recordset& declaracao)
{
    // A declaration whose flag is Null has never been found consistent.
    return NuloParaBooleano(declaracao.field(QStringLiteral("Consistente")))
               ? texto(declaracao, QStringLiteral("ChaveInterna"))
               : QStringLiteral("Declaração Não Consistida");
}

QString MolduraRelatorio::TipoDeclaracao(const platform::db::Recordset& declaracao)
{
    switch (NuloParaLong(declaracao.field(QStringLiteral("Tipo")))) {
    case 1:
        return QStringLiteral("Normal");
    case 2:
        return QStringLiteral("Substitutiva");
    case 3:
        return QStringLiteral("Coligida");
    default:
        return {};
    }
}

QString MolduraRelatorio::Exercicio(const platform::db::Recordset& declaracao)
{
    return QStringLiteral("%1").arg(NuloParaLong(declaracao.field(QStringLiteral("Exercício"))), 4, 10,
                                    QChar(u'0'));
}

void MolduraRelatorio::celula(double X, double Y, double Largura, double Altura, const QString& Texto,
                              AlinhamentoHorizontal_Constantes alinhamento, double tamanho, bool negrito)
{
    DesenharCaixa(X, Y, Largura, Altura);
    documento_.AdicionarTexto(X + 0.1, Y, Largura - 0.2, Altura, Texto, alinhamento, Meio, Arial, tamanho,
                              negrito, false, false, Preto);
}

void MolduraRelatorio::campo(double X, double Y, double Largura, double Altura, const QString& Rotulo)
{
    DesenharCaixa(X, Y, Largura, Altura);
    documento_.AdicionarTexto(X + 0.1, Y + 0.05, Largura - 0.2, Altura - 0.1, Rotulo, Esquerda, Superior,
                              Arial, 6, true, false, false, Preto);
}

QString NomeDoMes(int Mes)
{
    static const char16_t* const nomes[] = {u"Janeiro",  u"Fevereiro", u"Março",    u"Abril",
                                            u"Maio",     u"Junho",     u"Julho",    u"Agosto",
                                            u"Setembro", u"Outubro",   u"Novembro", u"Dezembro"};
    return Mes >= 1 && Mes <= 12 ? QString::fromUtf16(nomes[Mes - 1]) : QString();
}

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
