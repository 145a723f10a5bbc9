#include "reports/MolduraRelatorio.h"

#include "platform/Installation.h"
#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"
#include "reports/frmFiguras.h"

namespace Pelmar {

using namespace Pradlin;

namespace {

const QString Arial = QStringLiteral("Arial");
const QString Courier = QStringLiteral("Courier New");

QString texto(const platform::db::Recordset& linha, const QString& coluna)
{
    return NuloParaTexto(linha.field(coluna));
}

// A date column in "dd/mm/yyyy", the zero date for Null, as the header cuts months and years from it.
QString dataFormatada(const platform::db::Recordset& linha, const QString& coluna)
{
    return FormatarData(NuloParaData(linha.field(coluna)));
}

} // namespace

VarianteMoldura VarianteMoldura::Padrao()
{
    return {};
}

VarianteMoldura VarianteMoldura::Interestadual()
{
    VarianteMoldura variante;
    variante.ComFaixaFinal = false;
    return variante;
}

VarianteMoldura VarianteMoldura::ResumoCFOPs()
{
    VarianteMoldura variante;
    variante.Largura = 25.7;
    variante.Paisagem = true;
    return variante;
}

VarianteMoldura VarianteMoldura::TORLUB(bool codigo3)
{
    VarianteMoldura variante;
    variante.AlturaTitulo = 0.9;
    variante.TamanhoTitulo = 16;
    variante.ComCaixaExtra = true;
    if (codigo3) {
        variante.TamanhoMultiLinhas = 7;
        variante.DeslocamentoMultiLinhas = 0.4;
    }
    return variante;
}

VarianteMoldura VarianteMoldura::Detalhe()
{
    VarianteMoldura variante;
    variante.AlturaTitulo = 1.4;
    variante.TamanhoMultiLinhas = 6;
    return variante;
}

VarianteMoldura VarianteMoldura::Cadastro()
{
    VarianteMoldura variante;
    variante.TopoTitulo = 3.1;
    variante.ComContribuinte = false;
    variante.ComFaixaFinal = false;
    return variante;
}

struct MolduraRelatorio::EstiloCelula {
    const QString& fonte;
    double tamanho;
    bool negrito;
    AlinhamentoHorizontal_Constantes alinhamento;
    double margem;
};

MolduraRelatorio::MolduraRelatorio(Relatorio& documento, VarianteMoldura variante)
    : documento_(documento)
    , variante_(variante)
{}

void MolduraRelatorio::Preparar(const QString& titulo, const QString& tituloFila)
{
    documento_.Inicializar();
    documento_.DefinirTitulo(titulo);
    documento_.DefinirTituloParaFilaDeImpressao(tituloFila);
    documento_.DefinirIcone(frmFiguras::imgIconeR());
    documento_.ConfigurarPaginasPorPadrao(variante_.Paisagem ? A4_Paisagem : A4_Retrato);
    documento_.ConfigurarMargens(2, 2, 2, 2);
}

void MolduraRelatorio::DesenharCabecalho(double X, double Y, const QString& tituloRelatorio,
                                         const platform::db::Recordset* declaracao, const QString& caixaExtra)
{
    const double W = variante_.Largura;
    const double Ht = variante_.AlturaTitulo;
    const double B = variante_.TopoBloco();
    const double xTitulos = variante_.Paisagem ? 6.0 : 2.0;
    const double larguraTitulos = variante_.Paisagem ? 13.7 : 13.0;

    documento_.AdicionarTexto(0, 0, W, 0.3, QStringLiteral("QOR"), Esquerda, Superior, Arial, 8, false, false,
                              false, Preto);
    if (variante_.ComContribuinte) {
        documento_.AdicionarTexto(0, 0, W, 0.3, MarcaConsistencia(*declaracao), Direita, Superior, Arial, 8,
                                  false, false, false, Preto);
    }
    faixa(X, Y + 0.5);
    documento_.AdicionarFigura(X + 0.1, Y + 0.65, 1.74, 1.89, frmFiguras::imgBrasaoColorido(), false);
    documento_.AdicionarTexto(X + xTitulos, Y + 0.85, larguraTitulos, 0.7,
                              platform::Installation::value(platform::Installation::ReportGovernment), Centro,
                              Meio, Arial, 14, true, false, false, Vermelho);
    documento_.AdicionarTexto(X + xTitulos, Y + 1.65, larguraTitulos, 0.7,
                              platform::Installation::value(platform::Installation::ReportTaxDepartment),
                              Centro, Meio, Arial, 14, true, false, false, Vermelho);
    faixa(X, Y + 2.6);
    const double topoTitulo = Y + variante_.TopoTitulo;
    DesenharCaixa(X, topoTitulo, W, Ht);
    documento_.AdicionarTextoMultiLinhas(X + 0.1, topoTitulo, W - 0.2, Ht, tituloRelatorio, Centro, Meio,
                                         Arial, variante_.TamanhoTitulo, true, false, false, CorDestaque);
    if (variante_.ComCaixaExtra) {
        DesenharCaixa(X, topoTitulo + Ht, W, 2.1);
        documento_.AdicionarTextoMultiLinhas(X + 0.1, topoTitulo + Ht, W - 0.2, 2.1, caixaExtra, Centro, Meio,
                                             Arial, 14, true, false, false, CorDestaque);
    }
    if (!variante_.ComContribuinte) {
        return;
    }
    DesenharCaixa(X, Y + B, W, 0.6);
    documento_.AdicionarTexto(X + 0.1, Y + B + variante_.DeslocamentoContribuinte, W - 0.2, 0.6,
                              QStringLiteral("Contribuinte"), Esquerda, Meio, Arial, 12, true, false, false,
                              CorDestaque);
    DesenharCampo(X, Y + B + 0.6, W, 0.6, QStringLiteral("Razão Social"),
                  texto(*declaracao, QStringLiteral("RazãoSocial")));
    const double quinto = W / 5;
    const double linha = Y + B + 1.2;
    DesenharCampoPequeno(X, linha, quinto, 0.6, QStringLiteral("Inscrição Estadual"),
                         texto(*declaracao, QStringLiteral("IE")));
    DesenharCampoPequeno(X + quinto, linha, quinto, 0.6, QStringLiteral("CNPJ"),
                         texto(*declaracao, QStringLiteral("CNPJ")));
    DesenharCampoPequeno(X + 2 * quinto, linha, quinto, 0.6, QStringLiteral("Tipo da QOR"),
                         TipoDeclaracao(*declaracao));
    DesenharCampoPequeno(X + 3 * quinto, linha, quinto, 0.6, QStringLiteral("Regime Tributário"),
                         Regime(*declaracao));
    DesenharCampoPequeno(X + 4 * quinto, linha, quinto, 0.6, QStringLiteral("Referência"),
                         Referencia(*declaracao));
    if (variante_.ComFaixaFinal) {
        faixa(X, Y + B + 2.0);
    }
}

void MolduraRelatorio::DesenharRodape(double X, double Y)
{
    const double W = variante_.Largura;
    documento_.AdicionarCaixa(X, Y + 0.2, W, 0.1, true, CorDestaque, CorDestaque, 1);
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
    const double d = variante_.DeslocamentoMultiLinhas;
    campo(X, Y, Largura, Altura, Rotulo);
    documento_.AdicionarTextoMultiLinhas(X + 0.2, Y + d, Largura - 0.4, Altura - d, Valor, Esquerda, Superior,
                                         Arial, variante_.TamanhoMultiLinhas, false, false, false, Preto);
}

void MolduraRelatorio::DesenharTituloColuna(double X, double Y, double Largura, double Altura,
                                            const QString& Texto)
{
    DesenharCaixa(X, Y, Largura, Altura);
    documento_.AdicionarTextoMultiLinhas(X + 0.1, Y + 0.05, Largura - 0.2, Altura - 0.1, Texto, Centro,
                                         Superior, Arial, 6, true, false, false, Preto);
}

void MolduraRelatorio::DesenharCampoTotal(double X, double Y, double Largura, double Altura,
                                          const QString& Rotulo, const QString& Valor, double TamanhoValor,
                                          bool ValorNegrito)
{
    DesenharCaixa(X, Y, Largura, Altura);
    documento_.AdicionarTexto(X + 0.1, Y + 0.05, Largura - 0.2, Altura - 0.1, Rotulo, Esquerda, Superior,
                              Arial, 9, true, false, false, CorDestaque);
    documento_.AdicionarTexto(X + 0.2, Y + 0.05, Largura - 0.4, Altura - 0.1, Valor, Direita, Meio, Arial,
                              TamanhoValor, ValorNegrito, false, false, Preto);
}

void MolduraRelatorio::DesenharCelulaValor(double X, double Y, double Largura, double Altura,
                                           const QString& Texto)
{
    celula({Courier, 8, true, Esquerda, 0.2}, X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCelulaValorClaro(double X, double Y, double Largura, double Altura,
                                                const QString& Texto)
{
    celula({Courier, 8, false, Esquerda, 0.2}, X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCelulaTexto(double X, double Y, double Largura, double Altura,
                                           const QString& Texto)
{
    celula({Arial, 6, false, Direita, 0.1}, X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCelulaTextoMaior(double X, double Y, double Largura, double Altura,
                                                const QString& Texto)
{
    celula({Arial, 8, false, Direita, 0.2}, X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCelulaEstado(double X, double Y, double Largura, double Altura,
                                            const QString& Texto)
{
    celula({Arial, 6, false, Esquerda, 0.1}, X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCelulaTotal(double X, double Y, double Largura, double Altura,
                                           const QString& Texto)
{
    celula({Arial, 8, true, Esquerda, 0.1}, X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCelula(double X, double Y, double Largura, double Altura, const QString& Texto)
{
    celula({Arial, 8, true, Centro, 0}, X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCelulaEsquerda(double X, double Y, double Largura, double Altura,
                                              const QString& Texto)
{
    DesenharCelulaValorClaro(X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCelulaDireita(double X, double Y, double Largura, double Altura,
                                             const QString& Texto)
{
    DesenharCelulaTextoMaior(X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCelulaDireitaNegrito(double X, double Y, double Largura, double Altura,
                                                    const QString& Texto)
{
    celula({Arial, 8, true, Direita, 0.2}, X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCelulaCentro(double X, double Y, double Largura, double Altura,
                                            const QString& Texto)
{
    celula({Arial, 8, false, Centro, 0}, X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCelulaGrande(double X, double Y, double Largura, double Altura,
                                            const QString& Texto)
{
    celula({Arial, 10, true, Centro, 0}, X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCaixa(double X, double Y, double Largura, double Altura)
{
    documento_.AdicionarCaixaArredondada(X, Y, Largura, Altura, false, 0.1, Preto, Branco, 1);
}

platform::db::Recordset
MolduraRelatorio::LinhaDeclaracao(const std::shared_ptr<platform::db::Database>& BancoDados,
                                  const QString& IE, std::int32_t NumeroQOR)
{
    // The taxpayer's IE is the one the header shows, so the declaration's own IE is left out of the row.
    return platform::db::Recordset::snapshot(
        BancoDados,
        QStringLiteral(R"(SELECT "tblContribuinte".*, "tblQOR"."NroQOR", "tblQOR"."Tipo", "tblQOR"."RegTrib",
                                 "tblQOR"."Ref1", "tblQOR"."Ref2", "tblQOR"."Consistente", "tblQOR"."Autenticação"
                          FROM "tblContribuinte", "tblQOR"
                          WHERE "tblContribuinte"."IE" = ? AND "tblQOR"."NroQOR" = ?)"),
        {IE, NumeroQOR});
}

QString MolduraRelatorio::MarcaConsistencia(const platform::db::Recordset& declaracao)
{
    // A declaration whose flag is Null has never been found consistent.
    return NuloParaBooleano(declaracao.field(QStringLiteral("Consistente")))
               ? texto(declaracao, QStringLiteral("Autenticação"))
               : QStringLiteral("QOR Não Consistida");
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

QString MolduraRelatorio::Regime(const platform::db::Recordset& declaracao)
{
    const QString regime = texto(declaracao, QStringLiteral("RegTrib"));
    if (regime == u"01") {
        return QStringLiteral("RPA");
    }
    if (regime == u"02") {
        return QStringLiteral("RES");
    }
    if (regime == u"03") {
        return QStringLiteral("Dispensado");
    }
    if (regime == u"04") {
        return QStringLiteral("Vardeno-ST");
    }
    return {};
}

QString MolduraRelatorio::Referencia(const platform::db::Recordset& declaracao)
{
    const QString regime = texto(declaracao, QStringLiteral("RegTrib"));
    const QString mesAno = dataFormatada(declaracao, QStringLiteral("Ref1")).mid(3, 7);
    if (regime == u"02") {
        // The declared period, from the month of Ref2 to the month of Ref1.
        return dataFormatada(declaracao, QStringLiteral("Ref2")).mid(3, 2) + QStringLiteral(" a ") + mesAno;
    }
    if (regime == u"01" || regime == u"03" || regime == u"04") {
        return mesAno;
    }
    return {};
}

void MolduraRelatorio::celula(const EstiloCelula& estilo, double X, double Y, double Largura, double Altura,
                              const QString& Texto)
{
    DesenharCaixa(X, Y, Largura, Altura);
    documento_.AdicionarTexto(X + estilo.margem, Y, Largura - 2 * estilo.margem, Altura, Texto,
                              estilo.alinhamento, Meio, estilo.fonte, estilo.tamanho, estilo.negrito, false,
                              false, Preto);
}

void MolduraRelatorio::campo(double X, double Y, double Largura, double Altura, const QString& Rotulo)
{
    DesenharCaixa(X, Y, Largura, Altura);
    documento_.AdicionarTexto(X + 0.1, Y + 0.05, Largura - 0.2, Altura - 0.1, Rotulo, Esquerda, Superior,
                              Arial, 6, true, false, false, Preto);
}

void MolduraRelatorio::faixa(double X, double Y)
{
    documento_.AdicionarCaixa(X, Y, variante_.Largura, 0.1, true, CorDestaque, CorDestaque, 1);
}

} // namespace Pelmar
