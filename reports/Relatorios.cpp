/*
 * Holds the table of declaration reports and runs the user's choice among them. The table pairs a
 * title with a factory function, and its index is the row number that the preselection mask, the
 * selection window and the report array all use. The constructor calls the factories once, so a
 * report object is reused from one run to the next. Executar hides the old previews, asks which
 * rows may be offered, shows the window, and then builds and outputs the chosen reports one at a
 * time. A compile-time switch picks the table and the offering rule; the code after it serves both
 * programs.
 */
#include "reports/Relatorios.h"

#include "reports/RelatorioCadastro.h"
#include "reports/RelatorioInterestadual.h"
#include "reports/RelatorioTORLU.h"
#include "reports/engine/LoteImpressao.h"
#include "reports/frmImpressaoRelatorios.h"
#ifdef QOR_JOSTRA
#include "second/reports/RelatorioMensal.h"
#include "second/reports/RelatorioResReceitaBruta.h"
#else
#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"
#include "reports/RelatorioApuracaoOpProp.h"
#include "reports/RelatorioApuracaoSubTrib.h"
#include "reports/RelatorioDetalheOcorrencias.h"
#include "reports/RelatorioNotasSaiZFMALC.h"
#include "reports/RelatorioPagamentos.h"
#include "reports/RelatorioRegExportacao.h"
#include "reports/RelatorioResumoCFOPs.h"
#endif

#include <QListWidget>
#include <functional>

namespace RELATORIOS_NAMESPACE {

namespace {

// Each instantiation is a plain function whose address fits Linha::criar, so the table can name a
// report class without creating a report. The object comes into being when criar is called.
template <typename Relatorio> std::unique_ptr<RelatorioDoCatalogo> noCatalogo()
{
    return std::make_unique<NoCatalogo<Relatorio>>();
}

// A row of the catalogue: its title and the report class that answers it.
struct Linha {
    const char16_t* titulo;
    // Must not be null in a row of the table: CriarRelatorioDaLinha calls it without a test.
    std::unique_ptr<RelatorioDoCatalogo> (*criar)();
};

// What the two programs' catalogues do not share, all of it here: their rows, titles and report classes,
// and which rows a declaration is offered. QV offers every row; QOR offers the ST-11 refund only for a
// declaration of 2002 on.
#ifdef QOR_JOSTRA
const Linha linhas[Relatorios::QuantidadeLinhas] = {
    {u"1 - Cadastro do Contribuinte", noCatalogo<RelatorioCadastro>},
    {u"2 - Entradas", noCatalogo<RelatorioEntradas>},
    {u"3 - Saídas", noCatalogo<RelatorioSaidas>},
    {u"4 - Informação das Operações e Prestações de Entradas Interestaduais - ICMS",
     noCatalogo<RelatorioEntInterestad>},
    {u"5 - Informação das Operações e Prestações de Saídas Interestaduais - ICMS",
     noCatalogo<RelatorioSaiInterestad>},
    {u"6 - Informações para a TORLU - Código 1", noCatalogo<RelatorioTORLUCodigo1>},
    {u"7 - Informações para a TORLU - Código 2", noCatalogo<RelatorioTORLUCodigo2>},
    {u"8 - Informações para a TORLU - Código 3", noCatalogo<RelatorioTORLUCodigo3>},
    {u"9 - Resumo do Imposto Declarado", noCatalogo<RelatorioResImpostoDecl>},
    {u"10 - Resumo de Receita Bruta", noCatalogo<RelatorioResReceitaBruta>},
};

// Same signature as the other program's version, so Executar calls either one alike; the arguments
// are left unread here.
std::function<bool(int)> linhasOferecidas(const std::shared_ptr<platform::db::Database>&, std::int32_t)
{
    return [](int) {
        return true;
    };
}
#else
// The position counts, not the number in the title. "01" is index 0 and "11A" takes index 11, so
// from "12" on the title number and the index agree. A row inserted in the middle shifts the mask
// bits of the rows after it, and LinhaRessarcimentoST11 has to move with its row.
const Linha linhas[Relatorios::QuantidadeLinhas] = {
    {u"01 - Cadastro do Contribuinte", noCatalogo<RelatorioCadastro>},
    {u"02 - Resumo dos CFOPs para as Operações / Prestações de Entrada (Grupos 1, 2 e 3)",
     noCatalogo<RelatorioResumoCFOPsEnt>},
    {u"03 - Resumo dos CFOPs para as Operações / Prestações de Saída (Grupos 5, 6 e 7)",
     noCatalogo<RelatorioResumoCFOPsSai>},
    {u"04 - Informação das Operações e Prestações de Entradas Interestaduais - ICMS",
     noCatalogo<RelatorioEntInterestad>},
    {u"05 - Informação das Operações e Prestações de Saídas Interestaduais - ICMS",
     noCatalogo<RelatorioSaiInterestad>},
    {u"06 - Notas Fiscais de Saídas para ZFM/ALC", noCatalogo<RelatorioNotasSaiZFMALC>},
    {u"07 - Informações Adicionais para TORLU-B - Código 1", noCatalogo<RelatorioTORLUBCodigo1>},
    {u"08 - Informações Adicionais para TORLU-B - Código 2", noCatalogo<RelatorioTORLUBCodigo2>},
    {u"09 - Informações Adicionais para TORLU-B - Código 3", noCatalogo<RelatorioTORLUBCodigo3>},
    {u"10 - Apuração do ICMS sobre Operações Próprias", noCatalogo<RelatorioApuracaoOpProp>},
    {u"11 - Recebimento de Crédito Acumulado (Subitens 007.04 a 007.07) - Operações Próprias",
     noCatalogo<RelatorioDetRecCredAcum>},
    {u"11A- Crédito Acumulado com Visto Eletrônico (Subitens 002.20, 002.21, 007.40 e 007.41)  - Operações "
     u"Próprias",
     noCatalogo<RelatorioDetRecCredAcVE>},
    {u"12 - Centralização do Imposto (Subitens 002.18, 002.19, 007.29 e 007.30) - Operações Próprias",
     noCatalogo<RelatorioDetCentrRecImp>},
    {u"13 - Ressarcimento do ICMS Retido por ST (Subitens 002.10 e 002.11) - Operações Próprias",
     noCatalogo<RelatorioDetResSubstitui>},
    {u"14 - Apuração do ICMS por Substituição Tributária", noCatalogo<RelatorioApuracaoSubTrib>},
    {u"15 - Ressarcimento do ICMS Retido por ST (Subitens 007.01 e 007.02) - ST-11",
     noCatalogo<RelatorioDetResSubstitut>},
    {u"16 - Registros de Exportação", noCatalogo<RelatorioRegExportacao>},
    {u"17 - Pagamentos", noCatalogo<RelatorioPagamentos>},
};

// Reads the declaration's reference, so that a declaration without a row fails before the window opens.
std::function<bool(int)> linhasOferecidas(const std::shared_ptr<platform::db::Database>& BancoDados,
                                          std::int32_t NumeroQOR)
{
    // Read once and captured by value, so the test run for each row makes no further query and
    // keeps no hold on the database.
    const bool desde2002 = Relatorios::ReferenciaDesde2002(BancoDados, NumeroQOR);
    return [desde2002](int linha) {
        return linha != Relatorios::LinhaRessarcimentoST11 || desde2002;
    };
}
#endif

} // namespace

std::unique_ptr<RelatorioDoCatalogo> CriarRelatorioDaLinha(int linha)
{
    // The range test comes first, so an index outside the table gives null instead of reading past
    // it. Each valid call creates a new report.
    return linha >= 0 && linha < Relatorios::QuantidadeLinhas ? linhas[linha].criar() : nullptr;
}

QString Relatorios::Titulo(int linha)
{
    // No range test here, unlike CriarRelatorioDaLinha: the caller must pass 0 to QuantidadeLinhas
    // - 1.
    return QString::fromUtf16(linhas[linha].titulo);
}

Relatorios::Relatorios()
{
    for (int linha = 0; linha < QuantidadeLinhas; ++linha) {
        relatorios_[static_cast<std::size_t>(linha)] = CriarRelatorioDaLinha(linha);
    }
}

Relatorios::Relatorios(std::array<std::unique_ptr<RelatorioDoCatalogo>, QuantidadeLinhas> relatorios)
    : relatorios_(std::move(relatorios))
{}

Relatorios::~Relatorios()
{
    // Left to itself the array would destroy its elements from last to first, so the loop releases
    // them explicitly in list order.
    for (auto& relatorio : relatorios_) {
        relatorio.reset();
    }
}

#ifndef QOR_JOSTRA
bool Relatorios::ReferenciaDesde2002(const std::shared_ptr<platform::db::Database>& BancoDados,
                                     std::int32_t NumeroQOR)
{
    const auto declaracao = platform::db::Recordset::snapshot(
        BancoDados, QStringLiteral(R"(SELECT "Ref1" FROM "tblQOR" WHERE "NroQOR" = ?)"), {NumeroQOR});
    return NuloParaData(declaracao.field(QStringLiteral("Ref1"))).date().year() >= 2002;
}
#endif

void Relatorios::Executar(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                          std::int32_t Declaracao, std::int32_t OpcoesSelecionadas, QWidget* janela)
{
    // Done before the declaration is read, so the old previews are already hidden even if that
    // read fails.
    for (const auto& relatorio : relatorios_) {
        if (relatorio) {
            relatorio->Ocultar();
        }
    }
    const std::function<bool(int)> oferecida = linhasOferecidas(BancoDados, Declaracao);

    frmImpressaoRelatorios selecao(janela);
    for (int linha = 0; linha < QuantidadeLinhas; ++linha) {
        if (!relatorio(linha) || !oferecida(linha)) {
            continue;
        }
        // The window receives the catalogue row, not the list position: when row 15 is skipped,
        // row 16 stands sixteenth in the list but is still known as 16. In the mask, 5 (binary
        // 101) preselects rows 0 and 2.
        selecao.adicionar(linha, Titulo(linha), (OpcoesSelecionadas & (std::int32_t{1} << linha)) != 0);
    }
    // NoUpdate makes the first item current without touching the selection; the default would
    // replace the preselection just made.
    selecao.lstSelecao().setCurrentRow(0, QItemSelectionModel::NoUpdate);
    selecao.exec();
    // Any other action, such as the window being closed, ends the run before a report is built.
    if (selecao.Acao != frmImpressaoRelatorios::Visualizar &&
        selecao.Acao != frmImpressaoRelatorios::ImprimirSelecionados) {
        return;
    }
    const QList<int> selecionadas = selecao.selecionadas();
    // On the PDF printer the reports go to one folder, asked once.
    const Pradlin::LoteImpressao lote(
        selecao.Acao == frmImpressaoRelatorios::ImprimirSelecionados ? selecionadas.size() : 0);
    // A preview passes a count of 0 to the batch. When the batch is not accepted, the run stops
    // with nothing built or printed.
    if (!lote.aceito()) {
        return;
    }
    // Each row is its report's, wherever the list shows it.
    for (const int linha : selecionadas) {
        // The dereference relies on the window returning rows it was given: the loop above adds a
        // row only when its report exists.
        RelatorioDoCatalogo& escolhido = *relatorio(linha);
        // Building comes first because showing and printing work on the document it leaves. An
        // exception here skips the remaining rows.
        escolhido.Construir(BancoDados, IE, Declaracao);
        if (selecao.Acao == frmImpressaoRelatorios::Visualizar) {
            escolhido.Exibir();
        } else {
            escolhido.Imprimir();
        }
    }
}

} // namespace RELATORIOS_NAMESPACE
