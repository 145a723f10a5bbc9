#include "reports/Relatorios.h"

#include "platform/Error.h"
#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"
#include "reports/RelatorioApuracaoOpProp.h"
#include "reports/RelatorioApuracaoSubTrib.h"
#include "reports/RelatorioCadastro.h"
#include "reports/RelatorioDetalheOcorrencias.h"
#include "reports/RelatorioInterestadual.h"
#include "reports/RelatorioNotasSaiZFMALC.h"
#include "reports/RelatorioPagamentos.h"
#include "reports/RelatorioRegExportacao.h"
#include "reports/RelatorioResumoCFOPs.h"
#include "reports/RelatorioTORLU.h"
#include "reports/engine/LoteImpressao.h"
#include "reports/frmImpressaoRelatorios.h"

#include <QListWidget>

namespace Pelmar {

namespace {

const char16_t* const titulos[Relatorios::QuantidadeLinhas] = {
    u"01 - Cadastro do Contribuinte",
    u"02 - Resumo dos CFOPs para as Operações / Prestações de Entrada (Grupos 1, 2 e 3)",
    u"03 - Resumo dos CFOPs para as Operações / Prestações de Saída (Grupos 5, 6 e 7)",
    u"04 - Informação das Operações e Prestações de Entradas Interestaduais - ICMS",
    u"05 - Informação das Operações e Prestações de Saídas Interestaduais - ICMS",
    u"06 - Notas Fiscais de Saídas para ZFM/ALC",
    u"07 - Informações Adicionais para TORLU-B - Código 1",
    u"08 - Informações Adicionais para TORLU-B - Código 2",
    u"09 - Informações Adicionais para TORLU-B - Código 3",
    u"10 - Apuração do ICMS sobre Operações Próprias",
    u"11 - Recebimento de Crédito Acumulado (Subitens 007.04 a 007.07) - Operações Próprias",
    u"11A- Crédito Acumulado com Visto Eletrônico (Subitens 002.20, 002.21, 007.40 e 007.41)  - Operações "
    u"Próprias",
    u"12 - Centralização do Imposto (Subitens 002.18, 002.19, 007.29 e 007.30) - Operações Próprias",
    u"13 - Ressarcimento do ICMS Retido por ST (Subitens 002.10 e 002.11) - Operações Próprias",
    u"14 - Apuração do ICMS por Substituição Tributária",
    u"15 - Ressarcimento do ICMS Retido por ST (Subitens 007.01 e 007.02) - ST-11",
    u"16 - Registros de Exportação",
    u"17 - Pagamentos",
};

} // namespace

std::unique_ptr<RelatorioDoCatalogo> CriarRelatorioDaLinha(int linha)
{
    switch (linha) {
    case 0:
        return std::make_unique<NoCatalogo<RelatorioCadastro>>();
    case 1:
        return std::make_unique<NoCatalogo<RelatorioResumoCFOPsEnt>>();
    case 2:
        return std::make_unique<NoCatalogo<RelatorioResumoCFOPsSai>>();
    case 3:
        return std::make_unique<NoCatalogo<RelatorioEntInterestad>>();
    case 4:
        return std::make_unique<NoCatalogo<RelatorioSaiInterestad>>();
    case 5:
        return std::make_unique<NoCatalogo<RelatorioNotasSaiZFMALC>>();
    case 6:
        return std::make_unique<NoCatalogo<RelatorioTORLUBCodigo1>>();
    case 7:
        return std::make_unique<NoCatalogo<RelatorioTORLUBCodigo2>>();
    case 8:
        return std::make_unique<NoCatalogo<RelatorioTORLUBCodigo3>>();
    case 9:
        return std::make_unique<NoCatalogo<RelatorioApuracaoOpProp>>();
    case 10:
        return std::make_unique<NoCatalogo<RelatorioDetRecCredAcum>>();
    case 11:
        return std::make_unique<NoCatalogo<RelatorioDetRecCredAcVE>>();
    case 12:
        return std::make_unique<NoCatalogo<RelatorioDetCentrRecImp>>();
    case 13:
        return std::make_unique<NoCatalogo<RelatorioDetResSubstitui>>();
    case 14:
        return std::make_unique<NoCatalogo<RelatorioApuracaoSubTrib>>();
    case 15:
        return std::make_unique<NoCatalogo<RelatorioDetResSubstitut>>();
    case 16:
        return std::make_unique<NoCatalogo<RelatorioRegExportacao>>();
    case 17:
        return std::make_unique<NoCatalogo<RelatorioPagamentos>>();
    default:
        return nullptr;
    }
}

QString Relatorios::Titulo(int linha)
{
    return QString::fromUtf16(titulos[linha]);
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

Relatorios::~Relatorios() = default;

bool Relatorios::ReferenciaDesde2002(const std::shared_ptr<platform::db::Database>& BancoDados,
                                     std::int32_t NumeroQOR)
{
    const auto declaracao = platform::db::Recordset::snapshot(
        BancoDados, QStringLiteral(R"(SELECT "Ref1" FROM "tblQOR" WHERE "NroQOR" = ?)"), {NumeroQOR});
    return NuloParaData(declaracao.field(QStringLiteral("Ref1"))).date().year() >= 2002;
}

void Relatorios::Executar(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                          std::int32_t NumeroQOR, std::int32_t OpcoesSelecionadas, QWidget* janela)
{
    for (const auto& relatorio : relatorios_) {
        if (relatorio) {
            relatorio->Ocultar();
        }
    }
    const bool desde2002 = ReferenciaDesde2002(BancoDados, NumeroQOR);

    frmImpressaoRelatorios selecao(janela);
    for (int linha = 0; linha < QuantidadeLinhas; ++linha) {
        if (!relatorio(linha) || (linha == LinhaRessarcimentoST11 && !desde2002)) {
            continue;
        }
        selecao.adicionar(linha, Titulo(linha), (OpcoesSelecionadas & (std::int32_t{1} << linha)) != 0);
    }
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
    if (!lote.aceito()) {
        return;
    }
    // Each row is its report's, wherever the list shows it.
    for (const int linha : selecionadas) {
        RelatorioDoCatalogo& escolhido = *relatorio(linha);
        escolhido.Construir(BancoDados, IE, NumeroQOR);
        if (selecao.Acao == frmImpressaoRelatorios::Visualizar) {
            escolhido.Exibir();
        } else {
            escolhido.Imprimir();
        }
    }
}

} // namespace Pelmar
