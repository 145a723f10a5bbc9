/*
 * Describes the invoice dialog whose rows also carry a period, and passes it with the substitutes'
 * store to DetalheNF. Five columns, five headings and five boxes follow one order: IE, number,
 * start, end, value. The captions and boxes are generated together in a loop rather than written
 * out.
 */
#include "editors/Dovrik/frmSubstitutoVNF.h"

#include "editors/Dovrik/ArmazemNF.h"
#include "platform/ContextKeys.h"

namespace Dovrik {

namespace {

FormaDetalheNF formaSubstitutoVNF()
{
    FormaDetalheNF f;
    f.legenda = QStringLiteral("Valor de Ressarcimento");
    f.periodo = true;
    f.linhasContadas = platform::context::LinhasNF210;
    f.nfDaLinhaNova = QStringLiteral(" ");
    f.largura = 7785;
    f.altura = 3300;
    f.tamanhoFixo = false;
    f.larguraLarga = 7846;
    // The widths add up to 7510, which fits the list's 7590; widening a column by more than 80
    // would outgrow it.
    f.colunas = {1440, 1560, 1460, 1470, 1580};
    f.cabecalhos = {
        {QStringLiteral("LvlblIE"), QStringLiteral("      IE do Substituto")},
        {QStringLiteral("LvlblNroNf"), QStringLiteral("          Número da NF")},
        {QStringLiteral("LvlblInicData"), QStringLiteral("     Início do Período")},
        {QStringLiteral("LvlblFimData"), QStringLiteral("        Final do Período")},
        {QStringLiteral("LvLblValor"), QStringLiteral("              Valor da NF")},
    };
    const std::pair<const char16_t*, const char16_t*> rotulos[] = {
        {u"LblValorTotal", u"Total  "},        {u"lblIE", u"  IE do Substituto "},
        {u"lblNroNf", u" Número da NF "},      {u"lblDataInic", u"  Início do Período "},
        {u"lblDataFim", u"Final do Período "}, {u"lblValorNf", u"Valor da NF "},
    };
    int topo = 1155;
    for (const auto& [nome, texto] : rotulos) {
        f.rotulos.push_back(
            {QString::fromUtf16(nome), QString::fromUtf16(texto), QRect(4500, topo, 1470, 285)});
        // The first caption is the total's and gets no box here, since f.total is set apart below.
        // The other five tops, 1440, 1725, 2010, 2295 and 2580, each give one box level with its
        // caption.
        if (topo > 1155) {
            f.caixas.push_back(QRect(5970, topo, 1605, 285));
        }
        topo = topo == 1155 ? 1440 : topo + 285;
    }
    f.frame = QRect(0, 1140, 4485, 1755);
    f.obs = QRect(90, 240, 4305, 1425);
    f.lista = QRect(0, 240, 7590, 915);
    f.total = QRect(5970, 1155, 1605, 285);
    f.sair = QRect(3560, 2940, 1335, 340);
    f.remover = QRect(4905, 2940, 1335, 340);
    f.inserir = QRect(6240, 2940, 1335, 340);
    f.focoInic = QRect(60, 3400, 345, 315);
    f.focoFim = QRect(480, 3400, 345, 315);
    f.sairPorUltimo = false;
    return f;
}

} // namespace

frmSubstitutoVNF::frmSubstitutoVNF(const platform::Value& código, QWidget* pai)
    : DetalheNF(código, formaSubstitutoVNF(), ArmazemNF::substitutos(), pai)
{}

} // namespace Dovrik
