/*
 * Counts the rows that hang on a taxpayer, a declaration or a month, and turns the counts into the
 * text shown before a deletion. The Qtd members build parameterised queries and pass them to one
 * counting helper, which looks up the current database each time and refuses results past 32 bits.
 * The texts for a declaration and a taxpayer gather their counts in Dependents, which the
 * taxpayer's text adds up over its declarations; the month's texts call the counters directly.
 * Nothing is stored between calls, and no row is changed.
 */
#include "second/data/deletion/msgApaga.h"

#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "second/data/database/BancoAtual.h"

#include <initializer_list>
#include <limits>

namespace Gelvarin {

namespace {

const QString Source = QStringLiteral("Gelvarin.msgApaga");

// The old run time's "object variable not set": what a count on no database raised.
constexpr int NoDatabase = 91;

// Called anew for every query, so a null database raises here instead of being dereferenced by the
// caller.
std::shared_ptr<platform::db::Database> currentDatabase()
{
    auto db = Marsolt::LeBancoAtual().banco;
    if (!db) {
        throw platform::Error(NoDatabase, Source, QStringLiteral("Nenhum banco de dados do QV está aberto."));
    }
    return db;
}

// Only the upper bound is tested, as counts are never negative: 2147483647 passes and 2147483648
// raises Overflow.
std::int32_t checked(qint64 rows)
{
    if (rows > std::numeric_limits<std::int32_t>::max()) {
        throw platform::Error(platform::errc::Overflow, Source, QStringLiteral("Estouro de capacidade."));
    }
    return static_cast<std::int32_t>(rows);
}

// The count of the query's single row; read wide, so that one past 32 bits is told as such.
std::int32_t count(const QString& sql, const QList<platform::Value>& parameters)
{
    // A double holds whole numbers exactly up to 2^53, so a count just past the 32-bit limit
    // arrives unrounded and is caught by the check.
    return checked(static_cast<qint64>(
        currentDatabase()->scalar(sql, parameters, platform::db::FieldType::Double).toDouble()));
}

// One operand is widened before the addition. 2000000000 + 1000000000 thus gives 3000000000 and
// raises, where a 32-bit addition would overflow with undefined behaviour.
std::int32_t sum(std::int32_t total, std::int32_t more)
{
    return checked(qint64{total} + more);
}

// "col1 <> 0 OR col2 <> 0 …": a row with a value that is not 0.
QString notAllZero(std::initializer_list<const char16_t*> columns)
{
    QStringList conditions;
    for (const char16_t* column : columns) {
        conditions.append(QStringLiteral("\"%1\" <> 0").arg(QString::fromUtf16(column)));
    }
    // The parentheses are needed because AND binds tighter than OR: without them the second and
    // later amounts would match rows of any declaration. A Null amount does not satisfy <> 0, so a
    // row of only Nulls and zeros is left out.
    return u'(' + conditions.join(QStringLiteral(" OR ")) + u')';
}

// The rows of a monthly table for the declaration, or for one month of it, or only those with an amount.
std::int32_t monthRows(const char16_t* table, std::int32_t declaração, std::optional<std::int16_t> ref,
                       bool diferentesDeZeros, std::initializer_list<const char16_t*> amounts)
{
    // Table and column names cannot be bound as parameters, so they are put into the text; callers
    // pass literals for them. The declaration and the month are bound.
    QString sql = QStringLiteral(R"(SELECT count("Declaração") FROM "%1" WHERE "Declaração" = ?)")
                      .arg(QString::fromUtf16(table));
    QList<platform::Value> parameters{declaração};
    // The placeholders are filled by position, so each condition and its value are appended
    // together. The test is on presence, so a month of 0 still filters.
    if (ref) {
        sql += QStringLiteral(R"( AND "Ref" = ?)");
        parameters.append(*ref);
    }
    if (diferentesDeZeros) {
        sql += QStringLiteral(" AND ") + notAllZero(amounts);
    }
    return count(sql, parameters);
}

// The label only points to its text and must outlive the line; the constants below are literals
// and do.
struct Line {
    std::int32_t count;
    const char16_t* label;
};

// Each label begins with a colon because textOf puts the number directly before it.
constexpr auto Declarations = u": Registros de Declarações";
constexpr auto Months = u": Registros de Referências";
constexpr auto Entries = u": Registros de Entradas";
constexpr auto Exits = u": Registros de Saídas";
constexpr auto InterstateLines = u": Registros de Detalhes Interestaduais";
constexpr auto MunicipalShares = u": Registros de Informações para a TORLU";

// The lines whose count is above 0, in their order, each ended by CR LF.
QString textOf(std::initializer_list<Line> lines)
{
    QString text;
    for (const Line& line : lines) {
        if (line.count > 0) {
            // 7 gives "007: Registros de Entradas" for the entries label. The padding is a minimum
            // width and cuts nothing, so 1234 stays 1234.
            text += QString::number(line.count).rightJustified(3, u'0') + QString::fromUtf16(line.label) +
                    QStringLiteral("\r\n");
        }
    }
    return text;
}

} // namespace

// What goes with one declaration, or with all of a taxpayer's.
struct msgApaga::Dependents {
    // All counts start at 0, so that a fresh object can serve as the starting total and a kind
    // without rows gives no line.
    std::int32_t months = 0;
    std::int32_t entries = 0;
    std::int32_t exits = 0;
    std::int32_t interstateLines = 0;
    std::int32_t municipalShares = 0;

    // Each kind is added through the checked sum, so a total too large for 32 bits raises instead
    // of wrapping.
    Dependents& operator+=(const Dependents& other)
    {
        months = sum(months, other.months);
        entries = sum(entries, other.entries);
        exits = sum(exits, other.exits);
        interstateLines = sum(interstateLines, other.interstateLines);
        municipalShares = sum(municipalShares, other.municipalShares);
        return *this;
    }

    // With the default of 0 the declarations line drops out, which is what the text of a single
    // declaration needs; the taxpayer's text passes the real count.
    QString text(std::int32_t declarations = 0) const
    {
        return textOf({{declarations, Declarations},
                       {months, Months},
                       {entries, Entries},
                       {exits, Exits},
                       {interstateLines, InterstateLines},
                       {municipalShares, MunicipalShares}});
    }
};

QString msgApaga::msgApagaContribuinte(const QString& prmIE) const
{
    auto declarations = platform::db::Recordset::snapshot(
        currentDatabase(), QStringLiteral(R"(SELECT "Declaração" FROM "tblDeclaração" WHERE "IE" = ?)"),
        {prmIE});
    if (declarations.recordCount() == 0) {
        return {};
    }
    Dependents totals;
    for (; !declarations.eof(); declarations.moveNext()) {
        // Each declaration costs five count queries, so three declarations run fifteen. Two
        // declarations with 12 months each add up to the line "024: Registros de Referências".
        totals += dependentsOf(declarations.field(QStringLiteral("Declaração")).toLong());
    }
    return totals.text(QtdDeclarações(prmIE));
}

QString msgApaga::msgApagaDeclaração(std::int32_t prmDeclaração) const
{
    return dependentsOf(prmDeclaração).text();
}

QString msgApaga::msgApagaReferência(std::int32_t prmDeclaração, std::int16_t prmRef) const
{
    // The direction is left open for the interstate lines, so those of entries and exits are
    // counted together. It comes before the month in the parameter list, and both have the same
    // type, so a swap would compile unnoticed.
    return textOf({{QtdEntradas(prmDeclaração, prmRef), Entries},
                   {QtdSaídas(prmDeclaração, prmRef), Exits},
                   {QtdInterestaduais(prmDeclaração, std::nullopt, prmRef), InterstateLines}});
}

QString msgApaga::msgApagaEntrada(std::int32_t prmDeclaração, std::int16_t prmRef) const
{
    // Direction 0 selects the entry lines. The tblEntradas row itself is not counted, only the
    // lines that go with it.
    return textOf({{QtdInterestaduais(prmDeclaração, 0, prmRef), InterstateLines}});
}

QString msgApaga::msgApagaSaída(std::int32_t prmDeclaração, std::int16_t prmRef) const
{
    return textOf({{QtdInterestaduais(prmDeclaração, 1, prmRef), InterstateLines}});
}

std::int32_t msgApaga::QtdDeclarações(const QString& prmIE) const
{
    return count(QStringLiteral(R"(SELECT count(*) FROM "tblDeclaração" WHERE "IE" = ?)"), {prmIE});
}

std::int32_t msgApaga::QtdReferências(std::int32_t prmDeclaração) const
{
    return count(QStringLiteral(R"(SELECT count("Declaração") FROM "tblReferência" WHERE "Declaração" = ?)"),
                 {prmDeclaração});
}

// The columns are all the amounts of tblEntradas in the model's layout. One added there must be
// added here too, or a row holding only that amount would count as all zeros.
std::int32_t msgApaga::QtdEntradas(std::int32_t prmDeclaração, std::optional<std::int16_t> prmRef,
                                   bool diferentesDeZeros) const
{
    return monthRows(u"tblEntradas", prmDeclaração, prmRef, diferentesDeZeros,
                     {u"EntradaInterna", u"EntradaInter", u"ImpAquisição"});
}

std::int32_t msgApaga::QtdSaídas(std::int32_t prmDeclaração, std::optional<std::int16_t> prmRef,
                                 bool diferentesDeZeros) const
{
    return monthRows(
        u"tblSaídas", prmDeclaração, prmRef, diferentesDeZeros,
        {u"SaídaInterna", u"SaídaInter", u"ImpDevido", u"SaídaInternaNtrib", u"SaídaInterNtrib", u"TribIss"});
}

// The two filters are independent. Direction 1 with month 3 binds the declaration, 1 and 3, in the
// order of the conditions; direction 0 is a filter as well, since only an absent value means both
// directions.
std::int32_t msgApaga::QtdInterestaduais(std::int32_t prmDeclaração, std::optional<std::int16_t> prmTipo,
                                         std::optional<std::int16_t> prmRef) const
{
    QString sql = QStringLiteral(R"(SELECT count("UF") FROM "tblDetalhesInterUFs" WHERE "Declaração" = ?)");
    QList<platform::Value> parameters{prmDeclaração};
    if (prmTipo) {
        sql += QStringLiteral(R"( AND "Tipo" = ?)");
        parameters.append(*prmTipo);
    }
    if (prmRef) {
        sql += QStringLiteral(R"( AND "Ref" = ?)");
        parameters.append(*prmRef);
    }
    return count(sql, parameters);
}

// Rows whose value is 0 or Null are left out, so the number told can be lower than the number of
// tblTORLU rows that the deletion removes.
std::int32_t msgApaga::QtdTORLU(std::int32_t prmDeclaração) const
{
    return count(
        QStringLiteral(R"(SELECT count("Código") FROM "tblTORLU" WHERE "Declaração" = ? AND "Valor" <> 0)"),
        {prmDeclaração});
}

// The optional filters are left off: every month and both directions count, and so do entry and
// exit rows whose amounts are all zero.
msgApaga::Dependents msgApaga::dependentsOf(std::int32_t declaração) const
{
    Dependents dependents;
    dependents.months = QtdReferências(declaração);
    dependents.entries = QtdEntradas(declaração);
    dependents.exits = QtdSaídas(declaração);
    dependents.interstateLines = QtdInterestaduais(declaração);
    dependents.municipalShares = QtdTORLU(declaração);
    return dependents;
}

} // namespace Gelvarin
