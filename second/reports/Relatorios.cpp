/*
 * Ties ten titles, ten reports and ten selection bits together by one index, and runs the user's
 * choice from the selection window. Executar hides earlier previews, shows the window, then builds
 * each chosen report and previews or prints it before going on to the next. The reports belong to
 * the catalogue rather than to the run, so their previews outlast it.
 */
#include "second/reports/Relatorios.h"

#include "reports/RelatorioCadastro.h"
#include "reports/RelatorioInterestadual.h"
#include "reports/RelatorioTORLU.h"
#include "reports/engine/LoteImpressao.h"
#include "reports/frmImpressaoRelatorios.h"
#include "second/reports/RelatorioMensal.h"
#include "second/reports/RelatorioResReceitaBruta.h"

#include <QListWidget>

namespace Jostra {

namespace {

// The index is the item, one less than the number in the title. The order has to match osDez and
// the bits of the preselection.
const char16_t* const Titulos[Relatorios::QuantidadeItens] = {
    u"1 - Cadastro do Contribuinte",
    u"2 - Entradas",
    u"3 - Saídas",
    u"4 - Informação das Operações e Prestações de Entradas Interestaduais - ICMS",
    u"5 - Informação das Operações e Prestações de Saídas Interestaduais - ICMS",
    u"6 - Informações para a TORLU - Código 1",
    u"7 - Informações para a TORLU - Código 2",
    u"8 - Informações para a TORLU - Código 3",
    u"9 - Resumo do Imposto Declarado",
    u"10 - Resumo de Receita Bruta",
};

// Same order as Titulos; swapping two entries here would build a different report from the one the
// user picked.
std::array<std::unique_ptr<RelatorioDoCatalogo>, Relatorios::QuantidadeItens> osDez()
{
    return {std::make_unique<NoCatalogo<RelatorioCadastro>>(),
            std::make_unique<NoCatalogo<RelatorioEntradas>>(),
            std::make_unique<NoCatalogo<RelatorioSaidas>>(),
            std::make_unique<NoCatalogo<RelatorioEntInterestad>>(),
            std::make_unique<NoCatalogo<RelatorioSaiInterestad>>(),
            std::make_unique<NoCatalogo<RelatorioTORLUCodigo1>>(),
            std::make_unique<NoCatalogo<RelatorioTORLUCodigo2>>(),
            std::make_unique<NoCatalogo<RelatorioTORLUCodigo3>>(),
            std::make_unique<NoCatalogo<RelatorioResImpostoDecl>>(),
            std::make_unique<NoCatalogo<RelatorioResReceitaBruta>>()};
}

} // namespace

// The index is not checked: item has to be from 0 to 9.
QString Relatorios::Titulo(int item)
{
    return QString::fromUtf16(Titulos[item]);
}

Relatorios::Relatorios()
    : relatorios_(osDez())
{}

// Takes ownership. No entry may be null, since Executar calls Ocultar on all ten.
Relatorios::Relatorios(std::array<std::unique_ptr<RelatorioDoCatalogo>, QuantidadeItens> relatorios)
    : relatorios_(std::move(relatorios))
{}

Relatorios::~Relatorios()
{
    // Released in the order of the list.
    for (auto& relatorio : relatorios_) {
        // Left to the array, the elements would be destroyed in reverse order.
        relatorio.reset();
    }
}

void Relatorios::Executar(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                          std::int32_t Declaracao, std::int32_t OpcoesSelecionadas, QWidget* janela)
{
    for (const auto& relatorio : relatorios_) {
        relatorio->Ocultar();
    }
    frmImpressaoRelatorios selecao(janela);
    for (int item = 0; item < QuantidadeItens; ++item) {
        // Bit i stands for item i: 513, which is 1 + 512, preselects items 0 and 9.
        selecao.adicionar(item, Titulo(item), (OpcoesSelecionadas & (std::int32_t{1} << item)) != 0);
    }
    // NoUpdate moves the current row without touching the selection, which would otherwise lose
    // the preselected items.
    selecao.lstSelecao().setCurrentRow(0, QItemSelectionModel::NoUpdate);
    selecao.exec();
    if (selecao.Acao != frmImpressaoRelatorios::Visualizar &&
        selecao.Acao != frmImpressaoRelatorios::ImprimirSelecionados) {
        return;
    }
    const QList<int> selecionadas = selecao.selecionadas();
    // On the PDF printer the reports go to one folder, asked once.
    const Pradlin::LoteImpressao lote(
        selecao.Acao == frmImpressaoRelatorios::ImprimirSelecionados ? selecionadas.size() : 0);
    // A preview passes a count of 0, a print run the number of chosen reports. Leaving here comes
    // before the first Construir, so nothing has been built.
    if (!lote.aceito()) {
        return;
    }
    for (const int item : selecionadas) {
        // The registration report takes the IE, every other report the declaration number.
        RelatorioDoCatalogo& escolhido = relatorio(item);
        escolhido.Construir(BancoDados, IE, Declaracao);
        if (selecao.Acao == frmImpressaoRelatorios::Visualizar) {
            escolhido.Exibir();
        } else {
            escolhido.Imprimir();
        }
    }
}

} // namespace Jostra
