/*
 * Draws a payment slip twice on one portrait A4 page, one copy for the taxpayer and one for the
 * bank, from the first row of its table. The document is set up first, and an empty table ends the
 * work before anything is drawn. Both copies go through the same drawing method and differ in
 * their vertical offset and caption. Positions inside a copy are relative to its X and Y, so a
 * copy moves as a whole. Small helpers draw the numbered boxes, captions and lines, and since
 * later shapes cover earlier ones, the order of the calls matters.
 */
#include "reports/RelatorioVUNE.h"

#include "platform/Installation.h"
#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"
#include "reports/frmFiguras.h"

namespace Pelmar {

using namespace Pradlin;

namespace {

const QString Times = QStringLiteral("Times New Roman");
// The value is 128 x 65536 + 128 x 256 + 128: the three colour bytes are equal, so their order
// makes no difference.
constexpr ValorCor Cinza = 8421504;

// Boxes 03 to 14 of the right column: caption and column, in the order of their numbers.
struct CampoDireito {
    // Both point to string literals, which live as long as the program. The column text must match
    // a column name of the table, as it is used for the lookup by name.
    const char16_t* rotulo;
    const char16_t* coluna;
};

// The position in the array decides the box: entry 0 is box 03 and entry 11 is box 14. The drawing
// loop counts on exactly these twelve entries, so adding, removing or moving one means adapting
// its bounds.
const CampoDireito camposDireitos[] = {
    {u"CÓDIGO DE RECEITA", u"CódigoReceita"},
    {u"INSCRIÇÃO ESTADUAL", u"IE"},
    {u"CNPJ ou CPF", u"CPF_CNPJ"},
    {u"INSCRIÇÃO NA DÍVIDA ATIVA ou Nº DA ETIQUETA", u"InscriçãoDívidaAtiva"},
    {u"REFERÊNCIA (mês / ano)", u"Referência"},
    {u"Nº AIIM ou Nº DI ou Nº PARCELAMENTO", u"NroAIIM_DI_PARCEL"},
    {u"VALOR DA RECEITA (Nominal ou Corrigida)", u"ValorReceita"},
    {u"JUROS DE MORA", u"JurosMora"},
    {u"MULTA DE MORA ou POR INFRAÇÃO (Nominal ou Corrigida)", u"MultaMora_Infração"},
    {u"ACRÉSCIMO FINANCEIRO", u"AcréscimoFinanceiro"},
    {u"HONORÁRIOS ADVOCATÍCIOS", u"HonoráriosAdvocatícios"},
    {u"VALOR TOTAL", u"ValorTotal"},
};

// Pads to two digits with a leading zero: 3 gives "03" and 14 gives "14".
QString numero(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

void RelatorioVUNE::Construir(const std::shared_ptr<platform::db::Database>& BancoDados)
{
    // The query has no filter and no sort, so whoever fills the table decides which slip is
    // printed.
    const auto guia =
        platform::db::Recordset::snapshot(BancoDados, QStringLiteral(R"(SELECT * FROM "tblVUNE")"));
    relatorio_.Inicializar();
    relatorio_.DefinirTitulo(QStringLiteral("VUNE"));
    relatorio_.DefinirTituloParaFilaDeImpressao(QStringLiteral("VUNE"));
    relatorio_.DefinirIcone(frmFiguras::imgIconeG());
    relatorio_.ConfigurarPaginasPorPadrao(A4_Retrato);
    relatorio_.ConfigurarMargens(1.325, 1.325, 0, 0);
    if (guia.eof()) {
        return;
    }
    // Both copies print the first row; any further row is ignored.
    DesenharVia(0, 3.0, QStringLiteral("VIA CONTRIBUINTE"), guia);
    // The second copy lies 13.25 lower. The first one's cut line falls at 3.0 + 10.25 = 13.25,
    // which leaves 3.0 above the second copy, the same as above the first.
    DesenharVia(0, 16.25, QStringLiteral("VIA BANCO"), guia);
}

void RelatorioVUNE::DesenharVia(double X, double Y, const QString& via, const platform::db::Recordset& guia)
{
    // Looks the column up by name in the current row. It holds references to the arguments of this
    // call, so it must not outlive it.
    const auto valor = [&](const char16_t* coluna) {
        return NuloParaTexto(guia.field(QString::fromUtf16(coluna)));
    };

    // Box 20, the bank's stamp: a rounded corner whose other sides the white boxes hide, closed by lines.
    relatorio_.AdicionarCaixaArredondada(X, Y + 7.8, 0.55, 0.65, false, 0.2, Preto, Branco, 1);
    caixa(X + 0.2, Y + 7.8, 0.35, 0.2, true, Branco, Branco);
    caixa(X, Y + 8.0, 0.55, 0.45, true, Branco, Branco);
    linha(X, Y + 8.0, 0, 0.45);
    linha(X + 0.55, Y + 7.8, 0, 0.65);
    linha(X, Y + 8.45, 0.55, 0);
    relatorio_.AdicionarTexto(X, Y + 7.8, 0.55, 0.65, QStringLiteral("20"), Centro, Meio, Arial, 10, true,
                              false, false, Preto);
    rotulo(X + 0.63, Y + 7.88, 11.79, 0.65, QStringLiteral("AUTENTICAÇÃO MECÂNICA"), Esquerda, Superior);
    // The two grey bars frame the fields of the right column. Their height of 8.45 is 13 rows of
    // 0.65, from box 02 to box 14.
    caixa(X + 12.5, Y + 1.3, 0.15, 8.45, true, Cinza, Cinza);
    caixa(X + 18.2, Y + 1.3, 0.15, 8.45, true, Cinza, Cinza);
    // The frame of the left block comes after the white boxes above, whose edges at Y + 7.8 would
    // otherwise cover part of its lower side.
    relatorio_.AdicionarCaixaArredondada(X, Y, 12.5, 7.8, false, 0.2, Preto, Branco, 1);

    // The heading: coat of arms, the issuer's names and the slip's title, then the VUNE / ICMS boxes.
    relatorio_.AdicionarFigura(X + 0.25, Y + 0.1, 1.5, 1.6284153, frmFiguras::imgBrasaoMonocromatico(), true);
    relatorio_.AdicionarTexto(X + 2.0, Y + 0.2, 7.5, 0.3,
                              platform::Installation::value(platform::Installation::ReportGovernment),
                              Esquerda, Meio, Arial, 7, false, false, false, Preto);
    relatorio_.AdicionarTexto(X + 2.0, Y + 0.5, 7.5, 0.3,
                              platform::Installation::value(platform::Installation::ReportTaxDepartment),
                              Esquerda, Meio, Arial, 7, false, false, false, Preto);
    // The tax office's title is longer than a line of its box: it wraps, centred, as the box's height allows.
    relatorio_.AdicionarTextoMultiLinhas(X + 2.0, Y + 0.8, 7.5, 1.15,
                                         platform::Installation::value(platform::Installation::SlipTitle),
                                         Centro, Meio, Arial, 10, true, false, false, Preto);
    // This filled box covers the frame's rounded top right corner, so it must follow the frame.
    // The black box inside it has to come before the white title, which would otherwise be hidden.
    caixa(X + 9.5, Y, 3.0, 1.04, true, Preto, Branco);
    caixa(X + 9.6, Y + 0.1, 2.8, 0.84, true, Preto, Preto);
    // The text area is 1.144 high against the box's 1.04, which puts the middle of the title at
    // 0.572 instead of 0.52, slightly lower.
    relatorio_.AdicionarTexto(X + 9.5, Y, 3.0, 1.144, QStringLiteral("VUNE"), Centro, Meio, Arial, 20, true,
                              false, false, Branco);
    caixa(X + 9.5, Y + 1.04, 3.0, 0.91, false, Preto, Branco);
    relatorio_.AdicionarTexto(X + 9.5, Y + 1.04, 3.0, 0.91, QStringLiteral("ICMS"), Centro, Meio, Arial, 18,
                              true, false, false, Preto);
    // Continues the lower edge of the ICMS box (1.04 + 0.91 = 1.95) to the left, closing the
    // heading where box 15 begins.
    linha(X, Y + 1.95, 9.5, 0);

    // Boxes 15 to 19 of the left block. Box 18 prints the taxpayer's activity code, which the callers store.
    DesenharNumeroCampo(X, Y + 1.95, 0.55, 0.65, QStringLiteral("15"));
    DesenharCampoEsquerda(X + 0.55, Y + 1.95, 11.95, 0.65, QStringLiteral("CONTRIBUINTE"),
                          valor(u"Contribuinte"));
    DesenharNumeroCampo(X, Y + 2.6, 0.55, 0.65, QStringLiteral("16"));
    DesenharCampoEsquerda(X + 0.55, Y + 2.6, 11.95, 0.65, QStringLiteral("ENDEREÇO"), valor(u"Endereço"));
    // The widths in this row, 6.0 + 0.8 + 0.55 + 2.5 + 0.55 + 2.1, add up to the frame's 12.5;
    // widening one field means narrowing another.
    DesenharCampoEsquerda(X, Y + 3.25, 6.0, 0.65, QStringLiteral("MUNICÍPIO"), valor(u"Município"));
    DesenharCampoEsquerda(X + 6.0, Y + 3.25, 0.8, 0.65, QStringLiteral("UF"), valor(u"UF"));
    DesenharNumeroCampo(X + 6.8, Y + 3.25, 0.55, 0.65, QStringLiteral("17"));
    DesenharCampoEsquerda(X + 7.35, Y + 3.25, 2.5, 0.65, QStringLiteral("TELEFONE"), valor(u"Telefone"));
    DesenharNumeroCampo(X + 9.85, Y + 3.25, 0.55, 0.65, QStringLiteral("18"));
    DesenharCampoEsquerda(X + 10.4, Y + 3.25, 2.1, 0.65, QStringLiteral("CNAE"), valor(u"CNAE"));
    DesenharNumeroCampo(X, Y + 3.9, 0.55, 0.65, QStringLiteral("19"));
    rotulo(X + 0.63, Y + 3.98, 11.79, 0.65, QStringLiteral("OBSERVAÇÕES"), Esquerda, Superior);
    // The notes have no box of their own. Their area runs from 4.3 to 7.8, the bottom of the
    // frame.
    relatorio_.AdicionarTextoMultiLinhas(X + 0.73, Y + 4.3, 11.59, 3.5, valor(u"Observações"), Esquerda,
                                         Superior, Arial, 8, false, false, false, Preto);

    // The right column: box 01 has a caption only, box 02 a divided field, boxes 03 to 14 one field each.
    relatorio_.AdicionarTexto(X + 12.65, Y + 0.65, 0.55, 0.65, QStringLiteral("01"), Centro, Meio, Arial, 10,
                              true, false, false, Preto);
    // Row n starts at 1.3 + 0.65 x (n - 2): box 03 at 1.95, level with box 15 on the left, and box
    // 14 at 9.1, ending at 9.75 with the grey bars.
    for (int n = 2; n <= 14; ++n) {
        DesenharNumeroCampo(X + 12.65, Y + 1.3 + 0.65 * (n - 2), 0.55, 0.65, numero(n));
    }
    rotulo(X + 13.28, Y + 0.73, 4.84, 0.49, QStringLiteral("MICROFILME (NÃO PREENCHER)"), Esquerda, Inferior);
    // The caption is split in two, one part at the top and one at the bottom left, so the field is
    // drawn without a value. The date goes separately into the part right of the divider, inset
    // 0.18 from both of its sides.
    DesenharCampoDireita(X + 13.2, Y + 1.3, 5.0, 0.65, QStringLiteral("DATA DE"), QString());
    rotulo(X + 13.28, Y + 1.38, 4.84, 0.49, QStringLiteral("VENCIMENTO"), Esquerda, Inferior);
    linha(X + 15.2, Y + 1.3, 0, 0.65);
    relatorio_.AdicionarTexto(X + 15.38, Y + 1.38, 2.64, 0.57, valor(u"DataVencimento"), Centro, Inferior,
                              Arial, 11, false, false, false, Preto);
    // Uses the same row formula as the number boxes above, so a change to one must be made in the
    // other. Index n - 3 starts the array at box 03.
    for (int n = 3; n <= 14; ++n) {
        const CampoDireito& campo = camposDireitos[n - 3];
        DesenharCampoDireita(X + 13.2, Y + 1.3 + 0.65 * (n - 2), 5.0, 0.65, QString::fromUtf16(campo.rotulo),
                             valor(campo.coluna));
    }

    // The regulation strip, the copy's caption and the cut line with its scissors.
    relatorio_.AdicionarFigura(X - 0.28, Y + 5.7, 0.25, 1.9473684, frmFiguras::imgPortariaOSK_27_95(), true);
    // The caption's area ends at 9.18 + 0.57 = 9.75, level with the bottom of box 14.
    rotulo(X + 0.18, Y + 9.18, 12.14, 0.57, via, Direita, Inferior);
    relatorio_.AdicionarFigura(X - 0.25, Y + 10.1, 0.3304598, 0.3, frmFiguras::imgTesoura(), true);
    // Runs through the middle of the scissors, which are 0.3 high from 10.1, and reaches past the
    // right grey bar, ending at X + 18.6.
    linha(X - 0.25, Y + 10.25, 18.85, 0, 2);
}

void RelatorioVUNE::DesenharNumeroCampo(double X, double Y, double Largura, double Altura,
                                        const QString& numero)
{
    caixa(X, Y, Largura, Altura, false, Preto, Branco);
    relatorio_.AdicionarTexto(X, Y, Largura, Altura, numero, Centro, Meio, Arial, 10, true, false, false,
                              Preto);
}

// Caption and value share the height of the box: the small caption keeps to the top and the value
// to the bottom, both inset from the sides. In a box 0.65 high the shared area is 0.57.
void RelatorioVUNE::DesenharCampoEsquerda(double X, double Y, double Largura, double Altura,
                                          const QString& rotuloCampo, const QString& valor)
{
    caixa(X, Y, Largura, Altura, false, Preto, Branco);
    rotulo(X + 0.08, Y + 0.08, Largura - 0.16, Altura - 0.08, rotuloCampo, Esquerda, Superior);
    relatorio_.AdicionarTexto(X + 0.18, Y + 0.08, Largura - 0.36, Altura - 0.08, valor, Esquerda, Inferior,
                              Arial, 8, false, false, false, Preto);
}

// Differs from the left block's field in the value, which is right-aligned and larger, 11 instead
// of 8. The text is printed as it comes; amounts are not formatted here.
void RelatorioVUNE::DesenharCampoDireita(double X, double Y, double Largura, double Altura,
                                         const QString& rotuloCampo, const QString& valor)
{
    caixa(X, Y, Largura, Altura, false, Preto, Branco);
    rotulo(X + 0.08, Y + 0.08, Largura - 0.16, Altura - 0.08, rotuloCampo, Esquerda, Superior);
    relatorio_.AdicionarTexto(X + 0.18, Y + 0.08, Largura - 0.36, Altura - 0.08, valor, Direita, Inferior,
                              Arial, 11, false, false, false, Preto);
}

void RelatorioVUNE::rotulo(double X, double Y, double Largura, double Altura, const QString& texto,
                           AlinhamentoHorizontal_Constantes alinhamento,
                           AlinhamentoVertical_Constantes vertical)
{
    relatorio_.AdicionarTexto(X, Y, Largura, Altura, texto, alinhamento, vertical, Times, 5, false, false,
                              false, Preto);
}

void RelatorioVUNE::caixa(double X, double Y, double Largura, double Altura, bool preenchida, ValorCor cor,
                          ValorCor preenchimento)
{
    relatorio_.AdicionarCaixa(X, Y, Largura, Altura, preenchida, cor, preenchimento, 1);
}

// A zero height gives a horizontal line and a zero width a vertical one. The calls that leave out
// the style rely on the default in the class declaration.
void RelatorioVUNE::linha(double X, double Y, double Largura, double Altura, int estilo)
{
    relatorio_.AdicionarLinha(X, Y, Largura, Altura, false, Preto, 1, estilo);
}

} // namespace Pelmar
