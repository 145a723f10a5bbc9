/*
 * Prints a summary by CFOP for exits or entries from a work table that is regenerated for each
 * build. The two concrete reports differ only in the table setup and the texts they hand to the
 * shared base. Construir regenerates the table, reads it back in line order and pages through it.
 * The year of the declaration's reference picks a grid of seven or eight columns, and that one
 * choice is passed to both the header and the rows so that titles and values line up.
 */
#include "reports/RelatorioResumoCFOPs.h"

#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"

namespace Pelmar {

namespace {

constexpr double PrimeiraCelula = 5.5;
// Divided evenly among the value columns: 2.525 each for eight, about 2.886 for seven. With the
// first cell, the grid is 25.7 wide.
constexpr double LarguraValores = 20.2;
constexpr double TopoLinhasResumo = 7.7;
// The last row starts at 15,5; the tolerance absorbs the repeated additions of 0,6.
constexpr double LimiteLinhaResumo = 15.7001;
constexpr double AlturaLinhaResumo = 0.6;
constexpr double RodapeResumo = 16.3;

// The initializers follow the member order of TextosResumoCFOPs. The reports keep a reference to
// these objects, so they must stay at namespace scope.
const TextosResumoCFOPs textosSaidas{
    u"Relatório de Resumo dos CFOPs para as Operações / Prestações de Saída (Grupos 5, 6 e 7)",
    u"Resumo CFOPs Oper. Saída",
    u"Resumo por CFOPs - Saídas (Grupos 5, 6 e 7)",
    u"Operações com Débito do Imposto",
    u"Operações sem Débito do Imposto",
    u"Imposto Debitado",
};

const TextosResumoCFOPs textosEntradas{
    u"Relatório de Resumo dos CFOPs para as Operações / Prestações de Entrada (Grupos 1, 2 e 3)",
    u"Resumo CFOPs Oper. Entrada",
    u"Resumo por CFOPs - Entradas (Grupos 1, 2 e 3)",
    u"Operações com Crédito do Imposto",
    u"Operações sem Crédito do Imposto",
    u"Imposto Creditado",
};

// The work table's columns that each grid shows, in column order (indexes into Colunas).
constexpr int colunasOito[] = {0, 1, 2, 3, 4, 6, 7, 8};
// Index 5 is the single withheld-tax column; the other grid replaces it with 6 and 7, the
// substitute's and the substituted's. Both end with 8, the other taxes. The order must match the
// titles in DesenharCabecalho.
constexpr int colunasSete[] = {0, 1, 2, 3, 4, 5, 8};

bool resumoDesde2002(const platform::db::Recordset& declaracao)
{
    // 2002 itself already takes the eight columns. Qt gives year 0 for an invalid date, which
    // would select seven.
    return NuloParaData(declaracao.field(QStringLiteral("Ref1"))).date().year() >= 2002;
}

} // namespace

// The texts are held by reference and not copied, so whatever a derived class passes must outlive
// the report.
RelatorioResumoCFOPs::RelatorioResumoCFOPs(TabelaResumoCFOPs tabela, const TextosResumoCFOPs& textos)
    : tabela_(std::move(tabela))
    , textos_(textos)
    , moldura_(relatorio_, VarianteMoldura::ResumoCFOPs())
{}

// The digits 567 are the CFOP groups named in this report's titles; the entries' report passes 123
// in the same way.
RelatorioResumoCFOPsSai::RelatorioResumoCFOPsSai()
    : RelatorioResumoCFOPs(TabelaResumoCFOPs(QStringLiteral("tblResumoCFOPsSaídas"), QStringLiteral("567"),
                                             CatalogoSaidas2003(), CatalogoSaidasAte2002()),
                           textosSaidas)
{}

RelatorioResumoCFOPsEnt::RelatorioResumoCFOPsEnt()
    : RelatorioResumoCFOPs(TabelaResumoCFOPs(QStringLiteral("tblResumoCFOPsEntradas"), QStringLiteral("123"),
                                             CatalogoEntradas2003(), CatalogoEntradasAte2002()),
                           textosEntradas)
{}

void RelatorioResumoCFOPs::Construir(const std::shared_ptr<platform::db::Database>& BancoDados,
                                     const QString& IE, std::int32_t NumeroQOR)
{
    // Must come before the query below, which reads the rows this call writes. It also runs before
    // the declaration is checked, so the work table is rebuilt even when no page is drawn.
    tabela_.Gerar(BancoDados, NumeroQOR);
    const auto declaracao = MolduraRelatorio::LinhaDeclaracao(BancoDados, IE, NumeroQOR);
    // A table name cannot be bound as a parameter, so it is inserted into the text; the
    // declaration's number is bound.
    auto linhas = platform::db::Recordset::snapshot(
        BancoDados,
        QStringLiteral(R"(SELECT * FROM "%1" WHERE "NroQOR" = ? ORDER BY "NroLinha")").arg(tabela_.tabela()),
        {NumeroQOR});
    moldura_.Preparar(QString::fromUtf16(textos_.Titulo), QString::fromUtf16(textos_.TituloFila));
    if (declaracao.eof()) {
        return;
    }
    const bool oitoColunas = resumoDesde2002(declaracao);
    // A page is drawn before the end is tested, so an empty table still gives the header and
    // footer. Fourteen rows, from 7.7 to 15.5, fit on one page; a fifteenth opens the next.
    for (;;) {
        DesenharCabecalho(0, 0, declaracao, oitoColunas);
        double Y = TopoLinhasResumo;
        for (; !linhas.eof() && Y <= LimiteLinhaResumo; Y += AlturaLinhaResumo, linhas.moveNext()) {
            DesenharLinhaResumo(0, Y, linhas, oitoColunas);
        }
        DesenharRodape(0, RodapeResumo);
        if (linhas.eof()) {
            break;
        }
        relatorio_.NovaPagina();
    }
}

void RelatorioResumoCFOPs::DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao,
                                             bool oitoColunas)
{
    moldura_.DesenharCabecalho(X, Y, QString::fromUtf16(textos_.TituloPagina), &declaracao);
    const auto titulo = [&](double x, double y, double largura, double altura, const QString& texto) {
        moldura_.DesenharTituloColuna(X + x, Y + y, largura, altura, texto);
    };
    const QString retido = QStringLiteral("Imposto Retido por\r\nSubstituição Tributária");
    // Must be the same width that DesenharLinhaResumo computes from the size of its column list.
    const double w = LarguraValores / (oitoColunas ? 8 : 7);
    const double x0 = PrimeiraCelula;
    // The heading takes three lines of 0.6, from 5.9 to the first row at 7.7. Titles 1.8 high span
    // all three; the ICMS block splits into one title over four columns, two over pairs and four
    // single ones.
    titulo(0, 5.9, PrimeiraCelula, 1.8, QStringLiteral("CÓDIGOS FISCAIS"));
    titulo(x0, 5.9, w, 1.8, QStringLiteral("Valores Contábeis"));
    titulo(x0 + w, 5.9, 4 * w, 0.6, QStringLiteral("ICMS - VALORES FISCAIS"));
    titulo(x0 + w, 6.5, 2 * w, 0.6, QString::fromUtf16(textos_.ComImposto));
    titulo(x0 + 3 * w, 6.5, 2 * w, 0.6, QString::fromUtf16(textos_.SemImposto));
    titulo(x0 + w, 7.1, w, 0.6, QStringLiteral("Base de Cálculo"));
    titulo(x0 + 2 * w, 7.1, w, 0.6, QString::fromUtf16(textos_.ColunaImposto));
    titulo(x0 + 3 * w, 7.1, w, 0.6,
           oitoColunas ? QStringLiteral("Isentas / Não Tribut.")
                       : QStringLiteral("Isentas / Não Tributadas"));
    titulo(x0 + 4 * w, 7.1, w, 0.6, QStringLiteral("Outras"));
    if (oitoColunas) {
        // The pair shares a title two lines high, with its own names on the third. The last column
        // starts at 5.5 + 7 * 2.525 = 23.175 and ends at 25.7.
        titulo(x0 + 5 * w, 5.9, 2 * w, 1.2, retido);
        titulo(x0 + 5 * w, 7.1, w, 0.6, QStringLiteral("Substituto"));
        titulo(x0 + 6 * w, 7.1, w, 0.6, QStringLiteral("Substituído"));
        titulo(x0 + 7 * w, 5.9, w, 1.8, QStringLiteral("Outros Impostos"));
    } else {
        titulo(x0 + 5 * w, 5.9, w, 1.8, retido);
        titulo(x0 + 6 * w, 5.9, w, 1.8, QStringLiteral("Outros Impostos"));
    }
}

void RelatorioResumoCFOPs::DesenharLinhaResumo(double X, double Y, const platform::db::Recordset& linhas,
                                               bool oitoColunas)
{
    const auto texto = [&](const QString& coluna) {
        return NuloParaTexto(linhas.field(coluna));
    };
    // Line and CFOP are drawn into the same cell by two different cell methods.
    moldura_.DesenharCelulaValor(X, Y, PrimeiraCelula, AlturaLinhaResumo, texto(QStringLiteral("Linha")));
    moldura_.DesenharCelulaTexto(X, Y, PrimeiraCelula, AlturaLinhaResumo, texto(QStringLiteral("CFOP")));
    // The two arrays have different sizes and so different types; the explicit span gives both
    // branches a common one.
    const std::span<const int> colunas = oitoColunas ? std::span<const int>(colunasOito) : colunasSete;
    const double w = LarguraValores / static_cast<double>(colunas.size());
    for (std::size_t k = 0; k < colunas.size(); ++k) {
        moldura_.DesenharCelulaTexto(X + PrimeiraCelula + static_cast<double>(k) * w, Y, w, AlturaLinhaResumo,
                                     texto(TabelaResumoCFOPs::Colunas[colunas[k]]));
    }
}

void RelatorioResumoCFOPs::DesenharRodape(double X, double Y)
{
    moldura_.DesenharRodape(X, Y);
}

} // namespace Pelmar
