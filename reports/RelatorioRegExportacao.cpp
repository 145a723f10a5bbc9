/*
 * Fills pages with a declaration's export registrations, running down one column before starting
 * the next. A single cursor is shared by the page, column and row loops of Construir, so each loop
 * resumes at the first registration not yet drawn. DesenharRegistro paints the current one and
 * leaves the cursor where it is.
 */
#include "reports/RelatorioRegExportacao.h"

#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"

namespace Pelmar {

namespace {

constexpr int Colunas = 5;
// The floating-point 17.0 matters: an integer division would give 3 instead of 3.4.
constexpr double LarguraColuna = 17.0 / Colunas;
constexpr double TopoLinhasExportacao = 6.5;
// The last row of a column starts at 23.9; the tolerance absorbs the repeated additions of 0.6.
constexpr double LimiteLinhaExportacao = 24.4001;
constexpr double AlturaLinhaExportacao = 0.6;

} // namespace

RelatorioRegExportacao::RelatorioRegExportacao()
    : moldura_(relatorio_, VarianteMoldura::Padrao())
{}

void RelatorioRegExportacao::Construir(const std::shared_ptr<platform::db::Database>& BancoDados,
                                       const QString& IE, std::int32_t NumeroQOR)
{
    const auto declaracao = MolduraRelatorio::LinhaDeclaracao(BancoDados, IE, NumeroQOR);
    auto registros = platform::db::Recordset::snapshot(
        BancoDados,
        QStringLiteral(R"(SELECT "RE" FROM "tblRegistroExportação" WHERE "NroQOR" = ? ORDER BY "RE")"),
        {NumeroQOR});
    moldura_.Preparar(QStringLiteral("Relatório de Registros de Exportação"),
                      QStringLiteral("Registros de Exportação"));
    if (declaracao.eof()) {
        return;
    }
    // The header and footer are drawn before the end is tested, so an empty list still gives one
    // page. With 150 registrations the cursor is at its end after the first page and no blank page
    // follows; the 151st opens a second.
    for (;;) {
        DesenharCabecalho(0, 0, declaracao);
        for (int coluna = 0; coluna < Colunas; ++coluna) {
            // The cursor advances only after a cell is drawn. When Y passes the limit, the 31st
            // registration is still current and becomes the top of the next column, at x = 3.4.
            for (double Y = TopoLinhasExportacao; !registros.eof() && Y <= LimiteLinhaExportacao;
                 Y += AlturaLinhaExportacao, registros.moveNext()) {
                DesenharRegistro(coluna * LarguraColuna, Y, registros);
            }
        }
        moldura_.DesenharRodape(0, 25);
        if (registros.eof()) {
            break;
        }
        relatorio_.NovaPagina();
    }
}

void RelatorioRegExportacao::DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao)
{
    moldura_.DesenharCabecalho(X, Y, QStringLiteral("Registros de Exportação"), &declaracao);
    // The title ends at 5.9 + 0.6 = 6.5, where the first row starts.
    moldura_.DesenharTituloColuna(X, Y + 5.9, 17, 0.6, QStringLiteral("Registro de Exportação"));
}

void RelatorioRegExportacao::DesenharRegistro(double X, double Y, const platform::db::Recordset& registros)
{
    moldura_.DesenharCelulaCentro(X, Y, LarguraColuna, AlturaLinhaExportacao,
                                  NuloParaTexto(registros.field(0)));
}

} // namespace Pelmar
