/*
 * Rebuilds the work table that summarises a declaration's amounts by CFOP. Gerar picks the
 * catalogue from the reference month in the settings, and gerar then replaces the whole table
 * inside one transaction. It writes three section headings, under each the catalogue labels that
 * have data with their detail rows, and a closing total row. The formatting functions give a code
 * the punctuation of its era. Labels and details follow the catalogue's ranges, while the totals
 * come from separate queries on the first digit of the code.
 */
#include "reports/TabelaResumoCFOPs.h"

#include "platform/ContextKeys.h"
#include "platform/Dates.h"
#include "platform/Error.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "reports/Funcoes.h"

namespace Pelmar {

namespace {

// Both forms lay the code's digits out as a number under a pattern of literal points: "0\.000" puts a
// point before the last three digits, "0\.00\.0" before the last three and the last one.
QString digitosDe(const QString& codigo)
{
    QString digitos = codigo;
    digitos.remove(u'.');
    return digitos;
}

// Each entry of pontosDoFim counts from the end of the text as it stands, including points already
// inserted. With {1, 4}, "5123" becomes "512.3" and then "5.12.3". Reading the code as a number
// drops leading zeros, and `minimo` puts them back: "0.12" with {2} and 3 goes through 12 and
// "012" to "0.12". `minimo` must also be large enough for the insert positions not to fall below
// zero.
QString comPontos(const QString& codigo, std::initializer_list<int> pontosDoFim, int minimo)
{
    bool numero = false;
    const qlonglong valor = digitosDe(codigo).toLongLong(&numero);
    if (!numero || valor < 0) {
        return digitosDe(codigo); // a pattern of digits leaves a text that is no number as it is
    }
    QString texto = QString::number(valor).rightJustified(minimo, u'0');
    for (const int doFim : pontosDoFim) {
        texto.insert(texto.size() - doFim, u'.');
    }
    return texto;
}

// Null counts as zero here; textoOuNulo is the variant that keeps it.
QString formatado(const platform::Value& valor)
{
    return FormatarMoeda(NuloParaMoeda(valor));
}

// An amount as the detail row stores it: its text, or Null for Null.
platform::Value textoOuNulo(const platform::Value& valor)
{
    return valor.isNull() ? platform::Value::null() : platform::Value(formatado(valor));
}

} // namespace

// The order is shared: the INSERT lists these names, the detail and total values are appended in
// the same sequence, and gerar picks out positions 6 and 7. The names must exist both in
// tblDetalhesCFOPs and in the table being built.
const QString TabelaResumoCFOPs::Colunas[9] = {
    QStringLiteral("ValorContábil"),
    QStringLiteral("BaseCálculo"),
    QStringLiteral("Imposto"),
    QStringLiteral("IsentasNãoTrib"),
    QStringLiteral("Outras"),
    QStringLiteral("ImpostoRetidoST"),
    QStringLiteral("ImpRetSubstitutoST"),
    QStringLiteral("ImpRetSubstituido"),
    QStringLiteral("OutrosImpostos"),
};

// `digitos` holds the three opening digits of the codes that enter the totals, one per position.
TabelaResumoCFOPs::TabelaResumoCFOPs(QString tabela, QString digitos, const CatalogoCFOPs& catalogo2003,
                                     const CatalogoCFOPs& catalogoAte2002)
    : tabela_(std::move(tabela))
    , digitos_(std::move(digitos))
    , catalogo2003_(catalogo2003)
    , catalogoAte2002_(catalogoAte2002)
{}

// The era comes from the setting, not from the declaration's number, so the setting must stand at
// the month of the declaration being built. A value that is not a month raises a type mismatch.
bool TabelaResumoCFOPs::Era2003()
{
    const QString referencia = platform::Settings::read(platform::context::RefAtual, QStringLiteral(" "));
    const auto mes = platform::parseReferenceMonth(referencia);
    if (!mes) {
        throw platform::Error(platform::errc::TypeMismatch, QStringLiteral("Pelmar"),
                              QStringLiteral("Tipo incompatível"));
    }
    // 1 January 2003 lies after the limit, 1 December 2002 does not.
    return *mes > QDate(2002, 12, 20);
}

void TabelaResumoCFOPs::Gerar(const std::shared_ptr<platform::db::Database>& BancoDados,
                              std::int32_t NumeroQOR)
{
    if (Era2003()) {
        GerarResumoCFOPs(BancoDados, NumeroQOR);
    } else {
        GerarResumoCFOPsAte2002(BancoDados, NumeroQOR);
    }
}

void TabelaResumoCFOPs::GerarResumoCFOPs(const std::shared_ptr<platform::db::Database>& BancoDados,
                                         std::int32_t NumeroQOR)
{
    // This method fixes the catalogue, but the form of the codes still follows the setting; the
    // two agree when the call comes through Gerar. Era2003 is evaluated before gerar starts, so a
    // bad month fails with the table untouched.
    gerar(BancoDados, NumeroQOR, catalogo2003_, Era2003());
}

void TabelaResumoCFOPs::GerarResumoCFOPsAte2002(const std::shared_ptr<platform::db::Database>& BancoDados,
                                                std::int32_t NumeroQOR)
{
    gerar(BancoDados, NumeroQOR, catalogoAte2002_, Era2003());
}

void TabelaResumoCFOPs::gerar(const std::shared_ptr<platform::db::Database>& BancoDados,
                              std::int32_t NumeroQOR, const CatalogoCFOPs& catalogo, bool era2003)
{
    const QString insercao =
        QStringLiteral(R"(INSERT INTO "%1" ("NroQOR", "Linha", "CFOP", "%2")
                                               VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))")
            .arg(tabela_,
                 QStringList(std::begin(Colunas), std::end(Colunas)).join(QStringLiteral(R"(", ")")));
    // Appends one row. The first three parameters and up to nine amounts fill the twelve
    // placeholders, and missing amounts are padded with Null, so heading and label rows can pass
    // an empty list.
    const auto adicionar = [&](const platform::Value& linha, const platform::Value& cfop,
                               const QList<platform::Value>& valores) {
        QList<platform::Value> parametros{NumeroQOR, linha, cfop};
        parametros << valores;
        while (parametros.size() < 12) {
            parametros << platform::Value::null();
        }
        BancoDados->execute(insercao, parametros);
    };

    // Every row is scratch of the last build: a failed rebuild leaves the table as it was.
    platform::db::Transaction reconstrucao(*BancoDados);
    BancoDados->execute(QStringLiteral(R"(DELETE FROM "%1")").arg(tabela_));
    const QString secoes[3] = {QStringLiteral(" NO ESTADO"), QStringLiteral(" DE OUTROS ESTADOS"),
                               QStringLiteral(" DO EXTERIOR")};
    for (int s = 0; s < 3; ++s) {
        // Written even when no code of the section has data, unlike the labels below it.
        adicionar(secoes[s], platform::Value::null(), {});
        // A catalogue line covers the codes from De to Ate, both included, plus the single code
        // Tambem. When Tambem is absent its parameter is Null, and a comparison with Null matches
        // no row. Since codes compare as text, "1.10" lies between "1.1" and "1.2", but "1.20"
        // lies after "1.2".
        for (const LinhaCatalogo& linha : catalogo.Secoes[static_cast<std::size_t>(s)]) {
            // Codes compare as texts, character by character, whatever the column's collation; the
            // detail rows come in ascending code.
            auto faixa = platform::db::Recordset::snapshot(
                BancoDados, QStringLiteral(R"(SELECT * FROM "tblDetalhesCFOPs" WHERE "NroQOR" = ?
                                    AND (("CFOP" COLLATE BINARY >= ? AND "CFOP" COLLATE BINARY <= ?)
                                         OR "CFOP" COLLATE BINARY = ?)
                                  ORDER BY "CFOP" COLLATE BINARY)"),
                {NumeroQOR, QString::fromUtf16(linha.De), QString::fromUtf16(linha.Ate),
                 linha.Tambem ? platform::Value(QString::fromUtf16(linha.Tambem)) : platform::Value::null()});
            // A label without detail rows is left out.
            if (faixa.eof()) {
                continue;
            }
            const QString rotulo = QString::fromUtf16(linha.Rotulo);
            // A label that is not ready-made gets a leading blank and is filled to 26 characters:
            // ten letters become eleven characters and then fifteen blanks. A longer label is not
            // cut.
            adicionar(catalogo.RotulosProntos ? rotulo : (u' ' + rotulo).leftJustified(26),
                      platform::Value::null(), {});
            for (; !faixa.eof(); faixa.moveNext()) {
                const platform::Value codigo = faixa.field(QStringLiteral("CFOP"));
                QList<platform::Value> valores;
                for (const QString& coluna : Colunas) {
                    const platform::Value valor = faixa.field(coluna);
                    // In these two columns Null is stored as a zero amount; in the other seven it
                    // stays Null.
                    const bool zeroParaNulo = coluna == Colunas[6] || coluna == Colunas[7];
                    valores << (zeroParaNulo ? platform::Value(formatado(valor)) : textoOuNulo(valor));
                }
                // A code without a form of its era is kept as Null: the table refuses an empty text.
                const QString forma = era2003 ? FormatarCFOP(codigo) : FormatarCFOPAte2002(codigo);
                adicionar(platform::Value::null(),
                          forma.isEmpty() ? platform::Value::null() : platform::Value(forma), valores);
            }
        }
    }
    QList<platform::Value> totais;
    // Queried from the source, not added up from the rows written above. An amount whose code fits
    // no catalogue range is therefore missing from the details but still counts here if its first
    // digit is among digitos_.
    for (const QString& coluna : Colunas) {
        totais << SomarColunaCFOPs(BancoDados, NumeroQOR, coluna);
    }
    adicionar(QStringLiteral(" Total"), platform::Value::null(), totais);
    // Comes last, so the new rows replace the old ones together, totals included.
    reconstrucao.commit();
}

// `coluna` is placed in the SQL as an identifier and must be a real column name, as those in
// Colunas are.
QString TabelaResumoCFOPs::SomarColunaCFOPs(const std::shared_ptr<platform::db::Database>& BancoDados,
                                            std::int32_t NumeroQOR, const QString& coluna) const
{
    if (!BancoDados) {
        return {};
    }
    // GROUP BY makes the query return no row at all when nothing matches, hence the test for eof
    // below. A row whose sum is Null is formatted as zero.
    const auto soma = platform::db::Recordset::snapshot(
        BancoDados,
        QStringLiteral(R"(SELECT sum("%1") AS "Soma" FROM "tblDetalhesCFOPs"
                          WHERE "NroQOR" = ? AND substr("CFOP", 1, 1) IN (?, ?, ?) GROUP BY "NroQOR")")
            .arg(coluna),
        {NumeroQOR, digitos_.mid(0, 1), digitos_.mid(1, 1), digitos_.mid(2, 1)},
        {{QStringLiteral("Soma"), platform::db::FieldType::Currency}});
    // A sum of nothing shows as zero, as every empty amount of the reports does.
    return soma.eof() ? QStringLiteral("0,00") : formatado(soma.field(0));
}

QString TabelaResumoCFOPs::FormatarCFOP(const platform::Value& codigo)
{
    if (codigo.isNull()) {
        return {};
    }
    const QString texto = codigo.textOrEmpty();
    // Accepts four characters, or five with the point: "5102" and "5.102" both give "5.102". Other
    // lengths give an empty text, which gerar stores as Null.
    return texto.size() == 4 || texto.size() == 5 ? comPontos(texto, {3}, 4) : QString();
}

QString TabelaResumoCFOPs::FormatarCFOPAte2002(const platform::Value& codigo)
{
    if (codigo.isNull()) {
        return {};
    }
    const QString texto = codigo.textOrEmpty();
    // Points are counted before the length is looked at, because "5.11" also has four characters.
    // Treated as a four-digit code, it would be padded to "0511" and come out as "0.51.1".
    const qsizetype pontos = texto.count(u'.');
    if (pontos == 1) {
        return comPontos(texto, {2}, 3);
    }
    if (pontos == 2) {
        return comPontos(texto, {1, 4}, 4);
    }
    // Without points the length decides: "5123" becomes "5.12.3" and "511" becomes "5.11".
    if (texto.size() == 4) {
        return comPontos(texto, {1, 4}, 4);
    }
    if (texto.size() == 3) {
        return comPontos(texto, {2}, 3);
    }
    return {};
}

} // namespace Pelmar
