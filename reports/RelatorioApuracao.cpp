/*
 * Prints an assessment statement from a work table that a derived class fills. Construir runs the
 * derived Gerar first, then reads the taxpayer row and a snapshot of the table, and draws pages
 * until the rows run out. The cursor inside that snapshot carries the position from one page to
 * the next.
 */
#include "reports/RelatorioApuracao.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"

namespace Pelmar {

// Keeps a reference to the texts, not a copy, so the caller must pass an object that outlives the
// report.
RelatorioApuracao::RelatorioApuracao(const TextosApuracao& textos)
    : textos_(textos)
    , moldura_(relatorio_, VarianteMoldura::Padrao())
{}

void RelatorioApuracao::Construir(const std::shared_ptr<platform::db::Database>& BancoDados,
                                  const QString& IE, std::int32_t NumeroQOR)
{
    // Must come before the snapshot below, which would otherwise show the lines of an earlier run.
    Gerar(BancoDados, NumeroQOR);
    const auto declaracao = MolduraRelatorio::LinhaDeclaracao(BancoDados, IE, NumeroQOR);
    // The table name cannot be a bound parameter, so it is quoted into the text. Without ORDER BY
    // the database could return the lines in any order.
    auto linhas = platform::db::Recordset::snapshot(
        BancoDados,
        QStringLiteral(R"(SELECT * FROM %1 WHERE "NroQOR" = ? ORDER BY "NroLinha")")
            .arg(platform::db::quoted(QString::fromUtf16(textos_.Tabela))),
        {NumeroQOR});
    moldura_.Preparar(QString::fromUtf16(textos_.Titulo), QString::fromUtf16(textos_.TituloFila));
    // The header raises 3021 on an empty set, so the drawing stops here.
    if (declaracao.eof()) {
        return;
    }
    // The body runs at least once, so an empty table still gives one page with header and footer.
    for (;;) {
        DesenharCabecalho(0, 0, declaracao);
        // Row 31 starts at 5.9 + 30 × 0.6 = 23.9 and is drawn; the next would start at 24.5, past
        // the limit.
        for (double Y = TopoLinhas; !linhas.eof() && Y <= LimiteLinha; Y += AlturaLinha, linhas.moveNext()) {
            DesenharLinha(0, Y, linhas);
        }
        DesenharRodape(0, Rodape);
        // Tested before the new page is opened, so exactly 31 rows end on page one with no blank
        // page after them.
        if (linhas.eof()) {
            break;
        }
        relatorio_.NovaPagina();
    }
}

void RelatorioApuracao::DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao)
{
    moldura_.DesenharCabecalho(X, Y, QString::fromUtf16(textos_.TituloPagina), &declaracao);
}

void RelatorioApuracao::DesenharLinha(double X, double Y, const platform::db::Recordset& linhas)
{
    const auto texto = [&](const QString& coluna) {
        return NuloParaTexto(linhas.field(coluna));
    };
    moldura_.DesenharCelula(X, Y, 0.9, AlturaLinha, texto(QStringLiteral("Campo")));
    // Label and sub-item amount share one box, one at each end. The widths 0.9 + 11.7 + 1.1 + 3.3
    // fill the 17 cm line.
    moldura_.DesenharCelulaEsquerda(X + 0.9, Y, 11.7, AlturaLinha, texto(QStringLiteral("Linha")));
    moldura_.DesenharCelulaDireita(X + 0.9, Y, 11.7, AlturaLinha, texto(QStringLiteral("CódigoSubitem")));
    moldura_.DesenharCelula(X + 12.6, Y, 1.1, AlturaLinha, texto(QStringLiteral("Total")));
    moldura_.DesenharCelulaDireita(X + 13.7, Y, 3.3, AlturaLinha, texto(QStringLiteral("Valor")));
}

void RelatorioApuracao::DesenharRodape(double X, double Y)
{
    moldura_.DesenharRodape(X, Y);
}

} // namespace Pelmar
