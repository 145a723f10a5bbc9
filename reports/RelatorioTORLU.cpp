/*
 * Prints a declaration's TORLU entries whose code starts with a given digit, followed by their
 * total. The base class runs the build: it fetches the rows through Linhas, prepares the document,
 * draws the first header and hands the rows to DesenharCorpo, which draws everything else
 * including the last footer. Codes 1 and 2 share a body that lists lines with a subtotal per
 * municipality, and code 3 has one with tall description fields. The file compiles for two
 * programs, whose differences are confined to one conditional block of constants and a header
 * function, plus the public Construir.
 */
#include "reports/RelatorioTORLU.h"

#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"

namespace RELATORIOS_NAMESPACE {

using namespace Pradlin;

namespace {

// What the two programs' reports do not share, all of it here.
#ifdef QOR_JOSTRA
// QV: a declaration is its number alone; municipality codes compare by their numeric value, so 03550 read
// from a file is municipality 3550; codes 1 and 2 also leave out a code the fixed table does not know.
const FormatoRelatorio MolduraTORLU{};
// The column of "tblTORLU" that holds the declaration's number; it is inserted into both row
// queries as an identifier.
const QString ColunaDeclaracao = QStringLiteral("Declaração");
// Inserted into the municipalities' query, which relies on the aliases t and m. No column is taken
// from c: that join only filters rows.
const QString JuncaoMunicipios = QStringLiteral(R"(INNER JOIN "tblMunicípios" AS m
                                ON CAST(t."Município" AS INTEGER) = CAST(m."CódMunicípio" AS INTEGER)
                          INNER JOIN "tblCódigosTORLU" AS c ON t."CódTORLU" = c."Código")");
const QString Titulo = QStringLiteral("Relatório de Informações para a TORLU - Código ");
const QString TituloPagina = QStringLiteral("TORLU - Código ");

// Has the same signature in both programs, so the class code can call it without a condition. Here
// the header is assembled from parts: the title from 2.9 to 3.8, the group's heading down to 5.9,
// then the taxpayer's block and a band at 7.9, above the first line at 8.2.
void cabecalhoTORLU(MolduraRelatorio& moldura, double X, double Y, const QString& titulo,
                    const platform::db::Recordset& declaracao, const QString& cabecalhoGrupo)
{
    moldura.DesenharTopo(X, Y, declaracao);
    moldura.DesenharCaixaTitulo(X, Y + 2.9, 0.9, 16, titulo);
    moldura.DesenharCaixaTitulo(X, Y + 3.8, 2.1, 14, cabecalhoGrupo);
    moldura.DesenharBlocoContribuinte(X, Y + 5.9, declaracao);
    moldura.DesenharFaixa(X, Y + 7.9);
}
#else
// QOR: a declaration is a taxpayer's numbered return, and the texts name the TORLU-B form.
const VarianteMoldura MolduraTORLU = VarianteMoldura::TORLUB();
const QString ColunaDeclaracao = QStringLiteral("NroQOR");
// Rows whose municipality is not in the table drop out of both the listing and the totals.
const QString JuncaoMunicipios =
    QStringLiteral(R"(INNER JOIN "tblMunicípios" AS m ON t."Município" = m."CódMunicípio")");
const QString Titulo = QStringLiteral("Relatório de Informações Adicionais para TORLU - Código ");
const QString TituloPagina = QStringLiteral("TORLU-B - Código ");

void cabecalhoTORLU(MolduraRelatorio& moldura, double X, double Y, const QString& titulo,
                    const platform::db::Recordset& declaracao, const QString& cabecalhoGrupo)
{
    moldura.DesenharCabecalho(X, Y, titulo, &declaracao, cabecalhoGrupo);
}
#endif

constexpr double PrimeiraLinhaTORLU = 8.2;
// The 28th line starts at 24.4 and the seventh entry at 22.0; the tolerances absorb the repeated
// additions.
constexpr double LimiteLinhaTORLU = 24.4001;
// An entry 2.3 high that starts at 22.7 would end exactly at the footer's 25.0.
constexpr double LimiteEntrada = 22.7001;
constexpr double AlturaLinhaTORLU = 0.6;
constexpr double AlturaEntrada = 2.3;
constexpr double Metade = 8.5;
constexpr double RodapeTORLU = 25.0;

// Formats the amount of the current row, so each query behind Linhas has to return a column named
// "Valor".
QString dinheiro(const platform::db::Recordset& linhas)
{
    return FormatarMoeda(NuloParaMoeda(linhas.field(QStringLiteral("Valor"))));
}

} // namespace

RelatorioTORLU::RelatorioTORLU(char16_t grupo)
    : moldura_(relatorio_, MolduraTORLU)
    , grupo_(QChar(grupo))
{}

#ifdef QOR_JOSTRA
// The declaration's row is a temporary that lives until the inner Construir returns, which is as
// long as that method keeps a pointer to it.
void RelatorioTORLU::Construir(const std::shared_ptr<platform::db::Database>& BancoDados,
                               std::int32_t Declaracao)
{
    Construir(BancoDados, MolduraRelatorio::LinhaDeclaracao(BancoDados, Declaracao), Declaracao);
}
#else
void RelatorioTORLU::Construir(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                               std::int32_t NumeroQOR)
{
    Construir(BancoDados, MolduraRelatorio::LinhaDeclaracao(BancoDados, IE, NumeroQOR), NumeroQOR);
}
#endif

void RelatorioTORLU::Construir(const std::shared_ptr<platform::db::Database>& BancoDados,
                               const platform::db::Recordset& declaracao, std::int32_t numero)
{
    // Read before Preparar, so a failing query reaches the caller before this build prepares the
    // document.
    auto linhas = Linhas(BancoDados, numero);
    moldura_.Preparar(Titulo + grupo_, QStringLiteral("Informações p/ TORLU - Cód. ") + grupo_);
    // Both bodies add to this member, so it is cleared here for each build, even one that then
    // finds no declaration.
    TotalGeral = {};
    if (declaracao.eof()) {
        return;
    }
    // DesenharCabecalho is called again at every page break and takes the declaration and the
    // heading from these members. They must be set before the first header, and the pointer is
    // cleared once the body is done because the row belongs to the caller.
    declaracao_ = &declaracao;
    cabecalho_ = CabecalhoCodigoTORLU(BancoDados, grupo_);
    DesenharCabecalho(0, 0);
    DesenharCorpo(linhas);
    declaracao_ = nullptr;
}

void RelatorioTORLU::DesenharCabecalho(double X, double Y)
{
    cabecalhoTORLU(moldura_, X, Y, TituloPagina + grupo_, *declaracao_, cabecalho_);
}

// Leaves the position on the page to the caller, which has to put its own Y back to the first
// line.
void RelatorioTORLU::NovaPaginaComCabecalho()
{
    moldura_.DesenharRodape(0, RodapeTORLU);
    relatorio_.NovaPagina();
    DesenharCabecalho(0, 0);
}

RelatorioTORLUMunicipios::RelatorioTORLUMunicipios(char16_t grupo)
    : RelatorioTORLU(grupo)
{}

RelatorioTORLUCodigo1::RelatorioTORLUCodigo1()
    : RelatorioTORLUMunicipios(u'1')
{}

RelatorioTORLUCodigo2::RelatorioTORLUCodigo2()
    : RelatorioTORLUMunicipios(u'2')
{}

RelatorioTORLUCodigo3::RelatorioTORLUCodigo3()
    : RelatorioTORLU(u'3')
{}

// Ordering by name first keeps a municipality's rows together, which the subtotals in
// DesenharCorpo depend on. Passing both texts in one arg call replaces %1 and %2 in a single pass.
platform::db::Recordset
RelatorioTORLUMunicipios::Linhas(const std::shared_ptr<platform::db::Database>& BancoDados,
                                 std::int32_t numero) const
{
    // The codes in their text's order; rows of one code, in the order they were stored. The group digit
    // and the declaration are bound.
    return platform::db::Recordset::snapshot(
        BancoDados,
        QStringLiteral(R"(SELECT m."Município" AS "NomeMunicipio", t."CódTORLU", t."Valor"
                          FROM "tblTORLU" AS t %1
                          WHERE substr(t."CódTORLU", 1, 1) = ? AND t."%2" = ?
                          ORDER BY m."Município" COLLATE PTBR, t."CódTORLU" COLLATE BINARY, t."Código")")
            .arg(JuncaoMunicipios, ColunaDeclaracao),
        {grupo_, numero});
}

void RelatorioTORLUMunicipios::DesenharCorpo(platform::db::Recordset& linhas)
{
    SubtotalMunicipio = {};
    double Y = PrimeiraLinhaTORLU;
    // Called before each line, subtotals and total included, so any of them may be the first on a
    // new page. The 28th line ends exactly at the footer and the 29th moves on.
    const auto verificarPagina = [&] {
        if (Y > LimiteLinhaTORLU) {
            NovaPaginaComCabecalho();
            Y = PrimeiraLinhaTORLU;
        }
    };
    const auto nome = [&] {
        return NuloParaTexto(linhas.field(QStringLiteral("NomeMunicipio")));
    };
    while (!linhas.eof()) {
        verificarPagina();
        DesenharCelulaDupla(0, Y, Metade, AlturaLinhaTORLU, nome(),
                            NuloParaTexto(linhas.field(QStringLiteral("CódTORLU"))));
        DesenharCelulaDupla(Metade, Y, Metade, AlturaLinhaTORLU, QString(), dinheiro(linhas));
        Y += AlturaLinhaTORLU;
        const platform::Currency valor = NuloParaMoeda(linhas.field(QStringLiteral("Valor")));
        SubtotalMunicipio += valor;
        TotalGeral += valor;
        // Saved before the cursor moves, since nome() reads whichever row is current. The test for
        // the end has to come first below, so that no name is read past the last row.
        MunicipioAtual = nome();
        linhas.moveNext();
        // Municipalities group by their exact name: two codes of one name are one group.
        if (linhas.eof() || nome() != MunicipioAtual) {
            verificarPagina();
            DesenharCelulaDupla(Metade, Y, Metade, AlturaLinhaTORLU, QStringLiteral("Subtotal"),
                                FormatarMoeda(SubtotalMunicipio));
            Y += AlturaLinhaTORLU;
            SubtotalMunicipio = {};
        }
    }
    verificarPagina();
    DesenharCelulaDupla(Metade, Y, Metade, AlturaLinhaTORLU, QStringLiteral("Total"),
                        FormatarMoeda(TotalGeral));
    moldura_.DesenharRodape(0, RodapeTORLU);
}

// Writes a bold label at the left and a value at the right of one box. A listing line uses two of
// these: name and code in the left half, the amount alone in the right.
void RelatorioTORLUMunicipios::DesenharCelulaDupla(double X, double Y, double Largura, double Altura,
                                                   const QString& Rotulo, const QString& Valor)
{
    moldura_.DesenharCaixa(X, Y, Largura, Altura);
    relatorio_.AdicionarTexto(X + 0.1, Y + 0.05, Largura - 0.2, Altura - 0.1, Rotulo, Esquerda, Meio, Arial,
                              8, true, false, false, CorDestaque);
    relatorio_.AdicionarTexto(X + 0.1, Y + 0.05, Largura - 0.2, Altura - 0.1, Valor, Direita, Meio, Arial, 8,
                              false, false, false, Preto);
}

// The inner join supplies the description, so an entry whose code is not in "tblCódigosTORLU" is
// neither listed nor summed.
platform::db::Recordset
RelatorioTORLUCodigo3::Linhas(const std::shared_ptr<platform::db::Database>& BancoDados,
                              std::int32_t numero) const
{
    // The entries in the order the rows were stored.
    return platform::db::Recordset::snapshot(BancoDados,
                                             QStringLiteral(R"(SELECT t."CódTORLU", c."Descrição", t."Valor"
                          FROM "tblTORLU" AS t INNER JOIN "tblCódigosTORLU" AS c ON t."CódTORLU" = c."Código"
                          WHERE substr(t."CódTORLU", 1, 1) = ? AND t."%1" = ?
                          ORDER BY t."Código")")
                                                 .arg(ColunaDeclaracao),
                                             {grupo_, numero});
}

void RelatorioTORLUCodigo3::DesenharCorpo(platform::db::Recordset& linhas)
{
    DesenhoRelatorio& campos = desenho(moldura_);
    for (;;) {
        double Y = PrimeiraLinhaTORLU;
        // Seven entries fit, at 8.2 to 22.0. With eight, the last one is drawn at 8.2 on a second
        // page and the total at 10.5.
        while (!linhas.eof() && Y <= LimiteEntrada) {
            campos.DesenharCampoMultiLinhas(0, Y, 1.8, AlturaEntrada, QStringLiteral("Código TORLU"),
                                            NuloParaTexto(linhas.field(QStringLiteral("CódTORLU"))), 7, 0.4);
            campos.DesenharCampoMultiLinhas(1.8, Y, 12.0, AlturaEntrada, QStringLiteral("Descrição"),
                                            NuloParaTexto(linhas.field(QStringLiteral("Descrição"))), 7, 0.4);
            campos.DesenharCampoMultiLinhas(13.8, Y, 3.2, AlturaEntrada, QStringLiteral("Valor"),
                                            dinheiro(linhas), 7, 0.4, Direita);
            Y += AlturaEntrada;
            TotalGeral += NuloParaMoeda(linhas.field(QStringLiteral("Valor")));
            linhas.moveNext();
        }
        // After the seventh entry Y is 24.3: the total always fits below the last entry.
        if (linhas.eof()) {
            // Drawn before the footer and only once the rows have run out. Seven entries leave Y
            // at 24.3, and the total's 0.7 ends at 25.0.
            campos.DesenharCampoTotal(Metade, Y, Metade, 0.7, QStringLiteral("Total"),
                                      FormatarMoeda(TotalGeral), 7);
        }
        moldura_.DesenharRodape(0, RodapeTORLU);
        if (linhas.eof()) {
            break;
        }
        // Reached only while entries remain, so no page is opened for the total alone. The footer
        // is already drawn, which is why NovaPaginaComCabecalho is not used here.
        relatorio_.NovaPagina();
        DesenharCabecalho(0, 0);
    }
}

} // namespace RELATORIOS_NAMESPACE
