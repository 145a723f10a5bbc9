#include "reports/RelatorioInterestadual.h"

#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"

namespace Pelmar {

namespace {

constexpr double Largura = 17.0;
constexpr double TopoLinhas = 7.6;
// The 29th row starts at 24,4; the tolerance absorbs the repeated additions of 0,6.
constexpr double LimiteLinha = 24.4001;
constexpr double AlturaLinha = 0.6;
constexpr double Rodape = 25.0;

const DadosInterestadual dadosSaidas{
    u"Relatório de Informação das Operações e Prestações de Saídas Interestaduais - ICMS",
    u"Oper. Saídas Interestaduais",
    u"Saídas de Mercadorias, Bens e/ou Prestações de Serviços",
    u"Código e Unidade da\r\nFederação de Destino",
    u'6',
    3.2,
    {
        {u"Soma_ValorContábil_1", u"Contribuinte", u"Valor Contábil"},
        {u"Soma_ValorContábil_2", u"Não Contribuinte"},
        {u"Soma_BaseCálculo_1", u"Contribuinte", u"Base de Cálculo"},
        {u"Soma_BaseCálculo_2", u"Não Contribuinte"},
        {u"Soma_Imposto", u"Imposto", nullptr, true},
        {u"Soma_Outras", u"Outras"},
        {u"Soma_ICMSCobradoST", u"ICMS Cobrado por\r\nSubstituição\r\nTributária"},
    },
};

const DadosInterestadual dadosEntradas{
    u"Relatório de Informação das Operações e Prestações de Entradas Interestaduais - ICMS",
    u"Oper. Entradas Interestaduais",
    u"Entradas de Mercadorias, Bens e/ou Aquisições de Serviços",
    u"Código e Unidade da\r\nFederação de Origem",
    u'2',
    3.5,
    {
        {u"Soma_ValorContábil_1", u"Valor\r\nContábil"},
        {u"Soma_BaseCálculo_1", u"Base de\r\nCálculo"},
        {u"Soma_Imposto", u"Imposto", nullptr, true},
        {u"Soma_Outras", u"Outras"},
        {u"Soma_PetróleoEnergia", u"Petróleo /\r\nEnergia", u"ICMS Cobrado por\r\nSubstituição Tributária"},
        {u"Soma_OutrosProdutos", u"Outros\r\nProdutos"},
    },
};

// The sums' source columns: each Soma_X sums tblDetalhesInterUFs.X.
QString somas(const DadosInterestadual& dados)
{
    QStringList partes;
    for (const ColunaInterestadual& coluna : dados.Colunas) {
        const QString soma = QString::fromUtf16(coluna.Soma);
        partes << QStringLiteral(R"(sum(i."%1") AS "%2")").arg(soma.mid(5), soma);
    }
    return partes.join(QStringLiteral(", "));
}

} // namespace

RelatorioInterestadual::RelatorioInterestadual(const DadosInterestadual& dados)
    : dados_(dados)
    , moldura_(relatorio_, VarianteMoldura::Interestadual())
{}

RelatorioSaiInterestad::RelatorioSaiInterestad()
    : RelatorioInterestadual(dadosSaidas)
{}

RelatorioEntInterestad::RelatorioEntInterestad()
    : RelatorioInterestadual(dadosEntradas)
{}

void RelatorioInterestadual::Construir(const std::shared_ptr<platform::db::Database>& BancoDados,
                                       const QString& IE, std::int32_t NumeroQOR)
{
    const auto declaracao = MolduraRelatorio::LinhaDeclaracao(BancoDados, IE, NumeroQOR);
    QHash<QString, platform::db::FieldType> tipos;
    for (const ColunaInterestadual& coluna : dados_.Colunas) {
        tipos.insert(QString::fromUtf16(coluna.Soma), platform::db::FieldType::Currency);
    }
    // One row per state, whatever the codes of the group; a state that tblEstados does not know drops out
    // with the inner join.
    auto estados = platform::db::Recordset::snapshot(
        BancoDados,
        QStringLiteral(R"(SELECT i."UF" || '. ' || e."Estado" AS "UFESTADO", e."Estado" AS "Estado", %1
                          FROM "tblDetalhesInterUFs" AS i INNER JOIN "tblEstados" AS e ON i."UF" = e."Código"
                          WHERE substr(i."CFOP", 1, 1) = ? AND i."NroQOR" = ?
                          GROUP BY i."UF" || '. ' || e."Estado", e."Estado" ORDER BY e."Estado" COLLATE PTBR)")
            .arg(somas(dados_)),
        {QString(QChar(dados_.Digito)), NumeroQOR}, tipos);

    moldura_.Preparar(QString::fromUtf16(dados_.Titulo), QString::fromUtf16(dados_.TituloFila));
    totais_.assign(dados_.Colunas.size(), platform::Currency{});
    if (declaracao.eof()) {
        return;
    }
    desde2002_ = NuloParaData(declaracao.field(QStringLiteral("Ref1"))).date().year() >= 2002;
    for (;;) {
        DesenharCabecalho(0, 0, declaracao);
        double Y = TopoLinhas;
        for (; !estados.eof() && Y <= LimiteLinha; Y += AlturaLinha, estados.moveNext()) {
            DesenharLinhaEstado(0, Y, estados);
            for (std::size_t k = 0; k < dados_.Colunas.size(); ++k) {
                totais_[k] += NuloParaMoeda(estados.field(QString::fromUtf16(dados_.Colunas[k].Soma)));
            }
        }
        if (estados.eof()) {
            if (Y > LimiteLinha) {
                DesenharRodape(0, Rodape);
                relatorio_.NovaPagina();
                DesenharCabecalho(0, 0, declaracao);
                Y = TopoLinhas;
            }
            DesenharLinhaTotal(0, Y);
        }
        DesenharRodape(0, Rodape);
        if (estados.eof()) {
            break;
        }
        relatorio_.NovaPagina();
    }
}

std::vector<const ColunaInterestadual*> RelatorioInterestadual::colunas() const
{
    std::vector<const ColunaInterestadual*> doLayout;
    for (const ColunaInterestadual& coluna : dados_.Colunas) {
        if (desde2002_ || !coluna.SoDesde2002) {
            doLayout.push_back(&coluna);
        }
    }
    return doLayout;
}

double RelatorioInterestadual::largura() const
{
    return (Largura - dados_.PrimeiraColuna) / static_cast<double>(colunas().size());
}

void RelatorioInterestadual::DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao)
{
    moldura_.DesenharCabecalho(
        X, Y, QStringLiteral("Informação das Operações e Prestações Interestaduais - ICMS"), &declaracao);
    moldura_.DesenharCaixa(X, Y + 5.4, Largura, 0.7);
    relatorio_.AdicionarTextoMultiLinhas(X + 0.1, Y + 5.4, Largura - 0.2, 0.7,
                                         QString::fromUtf16(dados_.Secao), Pradlin::Centro, Pradlin::Meio,
                                         QStringLiteral("Arial"), 14, true, false, false, CorDestaque);
    const double Yh = Y + 6.1;
    const double w = largura();
    moldura_.DesenharTituloColuna(X, Yh, dados_.PrimeiraColuna, 1.5,
                                  QString::fromUtf16(dados_.PrimeiroTitulo));
    const auto doLayout = colunas();
    for (std::size_t k = 0; k < doLayout.size(); ++k) {
        const double x = X + dados_.PrimeiraColuna + static_cast<double>(k) * w;
        const ColunaInterestadual& coluna = *doLayout[k];
        if (coluna.Grupo != nullptr) {
            moldura_.DesenharTituloColuna(x, Yh, 2 * w, 0.75, QString::fromUtf16(coluna.Grupo));
        }
        // A column of a group has its own heading below the group's; the column after a group's first
        // shares that group.
        const bool emGrupo = coluna.Grupo != nullptr || (k > 0 && doLayout[k - 1]->Grupo != nullptr);
        if (emGrupo) {
            moldura_.DesenharTituloColuna(x, Yh + 0.75, w, 0.75, QString::fromUtf16(coluna.Titulo));
        } else {
            moldura_.DesenharTituloColuna(x, Yh, w, 1.5, QString::fromUtf16(coluna.Titulo));
        }
    }
}

void RelatorioInterestadual::DesenharLinhaEstado(double X, double Y, const platform::db::Recordset& estados)
{
    moldura_.DesenharCelulaEstado(X, Y, dados_.PrimeiraColuna, AlturaLinha,
                                  NuloParaTexto(estados.field(QStringLiteral("UFESTADO"))));
    const double w = largura();
    const auto doLayout = colunas();
    for (std::size_t k = 0; k < doLayout.size(); ++k) {
        moldura_.DesenharCelulaTexto(
            X + dados_.PrimeiraColuna + static_cast<double>(k) * w, Y, w, AlturaLinha,
            FormatarMoeda(NuloParaMoeda(estados.field(QString::fromUtf16(doLayout[k]->Soma)))));
    }
}

void RelatorioInterestadual::DesenharLinhaTotal(double X, double Y)
{
    moldura_.DesenharCelulaTotal(X, Y, dados_.PrimeiraColuna, AlturaLinha, QStringLiteral("Total"));
    const double w = largura();
    std::size_t k = 0;
    for (std::size_t c = 0; c < dados_.Colunas.size(); ++c) {
        if (desde2002_ || !dados_.Colunas[c].SoDesde2002) {
            moldura_.DesenharCelulaTexto(X + dados_.PrimeiraColuna + static_cast<double>(k) * w, Y, w,
                                         AlturaLinha, FormatarMoeda(totais_[c]));
            ++k;
        }
    }
}

void RelatorioInterestadual::DesenharRodape(double X, double Y)
{
    moldura_.DesenharRodape(X, Y);
}

} // namespace Pelmar
