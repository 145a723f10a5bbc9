/*
 * Prints a declaration's interstate operations as one row of money sums per state, followed by a
 * totals row. A grouped query does the summing, and a shared private Construir turns its rows into
 * pages while adding them into totais_. The exits and entries reports differ only in a constant
 * descriptor, and the two programs only in the conditional section at the top. The flag desde2002_
 * decides which columns are printed, so it has to be set before any heading, width or row is
 * worked out.
 */
#include "reports/RelatorioInterestadual.h"

#include "platform/Texts.h"
#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"

#include <QHash>
#include <QStringList>

namespace RELATORIOS_NAMESPACE {

namespace {

using platform::s;

// What the two programs' reports do not share, all of it here.
#ifdef QOR_JOSTRA
// QV: a declaration is its number alone and covers a whole year, its rows are of a Tipo, every column is
// printed, and the last row reads "Totais".
const FormatoRelatorio MolduraInterestadual{false, 6};
// Holds two question marks, so Construir must pass the Tipo first and the declaration second. The
// alias `i` is the one somasPorEstado gives the detail table.
const QString FiltroLinhas = QStringLiteral(R"(i."Tipo" = ? AND i."Declaração" = ?)");
const QString TextoTotal = QStringLiteral("Totais");

// Keeps the shared code free of conditionals: a true answer makes colunas() return the full list.
bool interestadualDesde2002(const platform::db::Recordset&)
{
    return true;
}

// Hides a difference in the frame classes: this one takes the declaration by reference, the other
// by pointer.
void cabecalhoInterestadual(MolduraRelatorio& moldura, double X, double Y, const QString& titulo,
                            const platform::db::Recordset& declaracao)
{
    moldura.DesenharCabecalho(X, Y, titulo, declaracao);
}
#else
// QOR: a declaration is a taxpayer's numbered return, its rows are those of the CFOPs of one first digit,
// declarations before 2002 (by Ref1) have no "Imposto" column, and the last row reads "Total".
const VarianteMoldura MolduraInterestadual = VarianteMoldura::Interestadual();
// `substr` yields text, so the digit has to be bound as a one-character string: a CFOP of "6102"
// matches "6".
const QString FiltroLinhas = QStringLiteral(R"(substr(i."CFOP", 1, 1) = ? AND i."NroQOR" = ?)");
const QString TextoTotal = QStringLiteral("Total");

// Only the year counts: 31/12/2001 gives false and 01/01/2002 gives true. An invalid date has year
// 0 in Qt and so gives the older layout.
bool interestadualDesde2002(const platform::db::Recordset& declaracao)
{
    return NuloParaData(declaracao.field(QStringLiteral("Ref1"))).date().year() >= 2002;
}

void cabecalhoInterestadual(MolduraRelatorio& moldura, double X, double Y, const QString& titulo,
                            const platform::db::Recordset& declaracao)
{
    moldura.DesenharCabecalho(X, Y, titulo, &declaracao);
}
#endif

constexpr double Largura = 17.0;
// Where the column headings end: they start at 6.1 and are 1.5 high. Change these figures together
// with DesenharCabecalho.
constexpr double TopoLinhasInterestadual = 7.6;
// The 29th row starts at 24.4; the tolerance absorbs the repeated additions of 0.6.
constexpr double LimiteLinhaInterestadual = 24.4001;
constexpr double AlturaLinhaInterestadual = 0.6;
// A row at 24.4 ends exactly here, so a full page of 29 rows touches the footer without crossing
// it.
constexpr double RodapeInterestadual = 25.0;

// The order of `Colunas` is both the print order and the index into totais_. With 3.2 for the
// state, seven columns get 13.8 / 7, about 1.97 each; without "Imposto", six get 2.3.
const DadosInterestadual dadosSaidas{
    u"Relatório de Informação das Operações e Prestações de Saídas Interestaduais - ICMS",
    u"Oper. Saídas Interestaduais",
    u"Saídas de Mercadorias, Bens e/ou Prestações de Serviços",
    u"Código e Unidade da\r\nFederação de Destino",
    u'6',
    1,
    3.2,
    {
        // The contributor's value before the non-contributor's, under both groups.
        {u"ValorContábil_1", u"Contribuinte", u"Valor Contábil"},
        {u"ValorContábil_2", u"Não Contribuinte", u"Valor Contábil"},
        {u"BaseCálculo_1", u"Contribuinte", u"Base de Cálculo"},
        {u"BaseCálculo_2", u"Não Contribuinte", u"Base de Cálculo"},
        {u"Imposto", u"Imposto", nullptr, true},
        {u"Outras", u"Outras"},
        {u"ICMSCobradoST", u"ICMS Cobrado por\r\nSubstituição\r\nTributária"},
    },
};

// The null group of "Imposto" is there only to reach the flag after it. Six columns share 13.5 at
// 2.25 each, or five at 2.7 when "Imposto" is left out.
const DadosInterestadual dadosEntradas{
    u"Relatório de Informação das Operações e Prestações de Entradas Interestaduais - ICMS",
    u"Oper. Entradas Interestaduais",
    u"Entradas de Mercadorias, Bens e/ou Aquisições de Serviços",
    u"Código e Unidade da\r\nFederação de Origem",
    u'2',
    0,
    3.5,
    {
        {u"ValorContábil_1", u"Valor\r\nContábil"},
        {u"BaseCálculo_1", u"Base de\r\nCálculo"},
        {u"Imposto", u"Imposto", nullptr, true},
        {u"Outras", u"Outras"},
        {u"PetróleoEnergia", u"Petróleo /\r\nEnergia", u"ICMS Cobrado por\r\nSubstituição Tributária"},
        {u"OutrosProdutos", u"Outros\r\nProdutos", u"ICMS Cobrado por\r\nSubstituição Tributária"},
    },
};

// The SQL alias, the key of the type map and the later field lookups all come from here, so they
// cannot drift apart.
QString soma(const ColunaInterestadual& coluna)
{
    return QStringLiteral("Soma_") + s(coluna.Coluna);
}

// One row per state over the declaration's rows that `FiltroLinhas` picks with `valores`, in the
// Portuguese order of the names; a state that tblEstados does not know drops out with the inner join.
platform::db::Recordset somasPorEstado(const std::shared_ptr<platform::db::Database>& BancoDados,
                                       const DadosInterestadual& dados, const QList<platform::Value>& valores)
{
    QStringList somas;
    QHash<QString, platform::db::FieldType> tipos;
    // Sums every column of the descriptor, even one the declaration's layout will not print; the
    // query thus needs no knowledge of the year. The map has each sum read as Currency.
    for (const ColunaInterestadual& coluna : dados.Colunas) {
        somas << QStringLiteral(R"(sum(i."%1") AS "%2")").arg(s(coluna.Coluna), soma(coluna));
        tipos.insert(soma(coluna), platform::db::FieldType::Currency);
    }
    // PTBR is not a standard collation, so the connection must provide it. The UF code settles the
    // order of equal names. Both placeholders are replaced in a single `arg` call, so inserted
    // text is not scanned again.
    return platform::db::Recordset::snapshot(
        BancoDados,
        QStringLiteral(R"(SELECT i."UF" || '. ' || e."Estado" AS "UFESTADO", e."Estado" AS "Estado", %1
                          FROM "tblDetalhesInterUFs" AS i INNER JOIN "tblEstados" AS e ON i."UF" = e."Código"
                          WHERE %2
                          GROUP BY i."UF", e."Estado" ORDER BY e."Estado" COLLATE PTBR, i."UF")")
            .arg(somas.join(QStringLiteral(", ")), FiltroLinhas),
        valores, tipos);
}

} // namespace

// Keeps a reference to the descriptor, which must outlive the report; both constants above last as
// long as the program.
RelatorioInterestadual::RelatorioInterestadual(const DadosInterestadual& dados)
    : dados_(dados)
    , moldura_(relatorio_, MolduraInterestadual)
{}

RelatorioSaiInterestad::RelatorioSaiInterestad()
    : RelatorioInterestadual(dadosSaidas)
{}

RelatorioEntInterestad::RelatorioEntInterestad()
    : RelatorioInterestadual(dadosEntradas)
{}

#ifdef QOR_JOSTRA
void RelatorioInterestadual::Construir(const std::shared_ptr<platform::db::Database>& BancoDados,
                                       std::int32_t Declaracao)
{
    // Both reads come before the shared overload touches the document, so an error in either
    // leaves the document as it was.
    const auto declaracao = MolduraRelatorio::LinhaDeclaracao(BancoDados, Declaracao);
    auto estados = somasPorEstado(BancoDados, dados_, {dados_.Tipo, Declaracao});
    Construir(declaracao, estados);
}
#else
void RelatorioInterestadual::Construir(const std::shared_ptr<platform::db::Database>& BancoDados,
                                       const QString& IE, std::int32_t NumeroQOR)
{
    const auto declaracao = MolduraRelatorio::LinhaDeclaracao(BancoDados, IE, NumeroQOR);
    // The digit is wrapped in a QString to be bound as text, as FiltroLinhas compares it with the
    // result of `substr`. The sums are queried even if the declaration turns out to be missing;
    // they are then ignored.
    auto estados = somasPorEstado(BancoDados, dados_, {QString(QChar(dados_.Digito)), NumeroQOR});
    Construir(declaracao, estados);
}
#endif

// `estados` is not const because the loop moves it forward; it must arrive on its first row, and
// it is used up afterwards.
void RelatorioInterestadual::Construir(const platform::db::Recordset& declaracao,
                                       platform::db::Recordset& estados)
{
    moldura_.Preparar(s(dados_.Titulo), s(dados_.TituloFila));
    // One total per descriptor column, printed or not, set to zero so that a rebuild does not add
    // to the previous figures.
    totais_.assign(dados_.Colunas.size(), platform::Currency{});
    if (declaracao.eof()) {
        return;
    }
    // Must follow the eof test, as it reads the declaration's row, and precede the first header,
    // whose column widths depend on it.
    desde2002_ = interestadualDesde2002(declaracao);
    // One pass per page of state rows. With 28 states the total takes the 29th place, at 24.4.
    // With 30, the first pass stops after 29, and the second draws one row at 7.6 and the total at
    // 8.2. With none, a total of zeros stands right under the headings.
    for (;;) {
        DesenharCabecalho(0, 0, declaracao);
        double Y = TopoLinhasInterestadual;
        for (; !estados.eof() && Y <= LimiteLinhaInterestadual;
             Y += AlturaLinhaInterestadual, estados.moveNext()) {
            DesenharLinhaEstado(0, Y, estados);
            for (std::size_t k = 0; k < dados_.Colunas.size(); ++k) {
                totais_[k] += NuloParaMoeda(estados.field(soma(dados_.Colunas[k])));
            }
        }
        if (estados.eof()) {
            // Exactly 29 states leave Y at 25.0 with no row left, so the total needs a page of its
            // own, and the full page gets its footer first.
            if (Y > LimiteLinhaInterestadual) {
                moldura_.DesenharRodape(0, RodapeInterestadual);
                relatorio_.NovaPagina();
                DesenharCabecalho(0, 0, declaracao);
                Y = TopoLinhasInterestadual;
            }
            DesenharLinhaTotal(0, Y);
        }
        moldura_.DesenharRodape(0, RodapeInterestadual);
        if (estados.eof()) {
            break;
        }
        relatorio_.NovaPagina();
    }
}

// The pointers lead into the descriptor's own vector, so they stay valid while that is unchanged.
// DesenharLinhaTotal repeats this condition and must keep in step with it.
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

// Rebuilds the column list on each call, which is why the drawing methods fetch the width once
// before their loops.
double RelatorioInterestadual::largura() const
{
    return (Largura - dados_.PrimeiraColuna) / static_cast<double>(colunas().size());
}

void RelatorioInterestadual::DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao)
{
    cabecalhoInterestadual(moldura_, X, Y,
                           QStringLiteral("Informação das Operações e Prestações Interestaduais - ICMS"),
                           declaracao);
    // The section band runs from 5.4 to 6.1, where the headings begin.
    moldura_.DesenharCaixa(X, Y + 5.4, Largura, 0.7);
    relatorio_.AdicionarTextoMultiLinhas(X + 0.1, Y + 5.4, Largura - 0.2, 0.7, s(dados_.Secao),
                                         Pradlin::Centro, Pradlin::Meio, Arial, 14, true, false, false,
                                         CorDestaque);
    std::vector<TituloColuna> titulos{{dados_.PrimeiroTitulo, dados_.PrimeiraColuna}};
    const double w = largura();
    for (const ColunaInterestadual* coluna : colunas()) {
        titulos.push_back({coluna->Titulo, w, coluna->Grupo});
    }
    moldura_.DesenharTitulosColunas(X, Y + 6.1, 1.5, titulos);
}

void RelatorioInterestadual::DesenharLinhaEstado(double X, double Y, const platform::db::Recordset& estados)
{
    desenho(moldura_).DesenharCelula(X, Y, dados_.PrimeiraColuna, AlturaLinhaInterestadual,
                                     NuloParaTexto(estados.field(QStringLiteral("UFESTADO"))), Arial, 6,
                                     false, Pradlin::Esquerda, 0.1);
    const double w = largura();
    const auto doLayout = colunas();
    // Each x is computed from k instead of adding widths up, so cells line up with the headings
    // and rounding does not build up across the row.
    for (std::size_t k = 0; k < doLayout.size(); ++k) {
        moldura_.DesenharCelulaTexto(X + dados_.PrimeiraColuna + static_cast<double>(k) * w, Y, w,
                                     AlturaLinhaInterestadual,
                                     FormatarMoeda(NuloParaMoeda(estados.field(soma(*doLayout[k])))));
    }
}

void RelatorioInterestadual::DesenharLinhaTotal(double X, double Y)
{
    desenho(moldura_).DesenharCelula(X, Y, dados_.PrimeiraColuna, AlturaLinhaInterestadual, TextoTotal, Arial,
                                     8, true, Pradlin::Esquerda, 0.1);
    const double w = largura();
    // `c` walks all columns to find the total, `k` only the printed ones to find the place. For
    // exits before 2002, "Imposto" (c = 4) is skipped, so "Outras" (c = 5) is drawn with k = 4 at
    // 3.2 + 4 * 2.3 = 12.4.
    std::size_t k = 0;
    for (std::size_t c = 0; c < dados_.Colunas.size(); ++c) {
        if (desde2002_ || !dados_.Colunas[c].SoDesde2002) {
            moldura_.DesenharCelulaTexto(X + dados_.PrimeiraColuna + static_cast<double>(k) * w, Y, w,
                                         AlturaLinhaInterestadual, FormatarMoeda(totais_[c]));
            ++k;
        }
    }
}

} // namespace RELATORIOS_NAMESPACE
