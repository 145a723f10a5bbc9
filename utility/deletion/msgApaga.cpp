/*
 * Builds the texts that tell how many records depend on a taxpayer, a declaration, a CFOP, a state
 * or an occurrence. The Qtd methods each run one count in the current file, and textOf turns
 * counts and labels into lines. For a declaration, dependentsOf gathers its counts in a
 * Dependents; for a taxpayer, those are added up over its declarations before the text is made.
 * Nothing is kept between calls, and a count that fails raises instead of giving a partial text.
 */
#include "utility/deletion/msgApaga.h"

#include "platform/Error.h"
#include "platform/db/Recordset.h"
#include "utility/common/CurrentDatabase.h"

#include <initializer_list>
#include <limits>

namespace Jorvantel {

namespace {

QString source()
{
    return QStringLiteral("Jorvantel.msgApaga");
}

// Passes this class's name along with each query, so that an error raised there, such as the one
// for no open file, names it as the source.
std::int32_t count(const QString& sql, const QList<platform::Value>& parameters)
{
    return utility::CurrentDatabase::count(source(), sql, parameters);
}

// A sum of counts, refused when it leaves 32 bits.
std::int32_t sum(std::int32_t total, std::int32_t more)
{
    // Added in 64 bits so that 2147483647 + 1 becomes 2147483648 and is caught below rather than
    // overflowing. Counts are not negative, so only the upper limit needs a test.
    const qint64 result = qint64{total} + more;
    if (result > std::numeric_limits<std::int32_t>::max()) {
        throw platform::Error(platform::errc::Overflow, source(), QStringLiteral("Estouro de capacidade."));
    }
    return static_cast<std::int32_t>(result);
}

// One possible line of a text; the label brings its own colon, as it is put straight after the
// number.
struct Line {
    std::int32_t count;
    const char16_t* label;
};

constexpr auto Declarations = u": Registros de Referências";
constexpr auto CfopLines = u": Registros de CFOPs";
constexpr auto InterstateRows = u": Registros de Detalhes Interestaduais";
// Used in the taxpayer and declaration texts, while the CFOP and state texts use the next label
// for the same table. The two differ in their punctuation too, and the tests compare them exactly.
constexpr auto FreeZoneInvoices = u": Registros de Detalhes ZFMALC: ";
constexpr auto FreeZoneInvoicesOfACode = u": Registros de Detalhes ZFM/ALC";
constexpr auto MunicipalShares = u": Registros de Informações para a TORLU";
constexpr auto Occurrences = u": Registros de Subitens de Ocorrências";
constexpr auto SenderRegistrations = u": Registros de IEs do Remetente";

// The lines whose count is above 0, in their order; every one but the last kind ends with CR LF.
QString textOf(std::initializer_list<Line> lines)
{
    QString text;
    // Needs at least one element, since an empty list has no last line to point to.
    const Line* last = lines.end() - 1;
    for (const Line* line = lines.begin(); line != lines.end(); ++line) {
        if (line->count <= 0) {
            continue;
        }
        // Padding adds zeros but never cuts: 7 becomes "007" and 1234 stays "1234".
        text += QString::number(line->count).rightJustified(3, u'0') + QString::fromUtf16(line->label);
        // Compares the position in the list, not what was written. With counts 3 and 0 the text is
        // the first line with its CR LF, although nothing follows it.
        if (line != last) {
            text += QStringLiteral("\r\n");
        }
    }
    return text;
}

} // namespace

// What goes with one declaration, or with all of a taxpayer's.
struct msgApaga::Dependents {
    std::int32_t cfopLines = 0;
    std::int32_t interstateRows = 0;
    std::int32_t freeZoneInvoices = 0;
    std::int32_t municipalShares = 0;
    std::int32_t occurrences = 0;
    std::int32_t senderRegistrations = 0;

    // Each field goes through sum(), so a total too large for 32 bits raises Overflow. The fields
    // before it have then already been added, so the object is of no use after an error.
    Dependents& operator+=(const Dependents& other)
    {
        cfopLines = sum(cfopLines, other.cfopLines);
        interstateRows = sum(interstateRows, other.interstateRows);
        freeZoneInvoices = sum(freeZoneInvoices, other.freeZoneInvoices);
        municipalShares = sum(municipalShares, other.municipalShares);
        occurrences = sum(occurrences, other.occurrences);
        senderRegistrations = sum(senderRegistrations, other.senderRegistrations);
        return *this;
    }

    // Without `declarations` the first count is 0 and textOf drops its line, so the text for a
    // single declaration starts with the CFOP lines.
    QString text(std::optional<std::int32_t> declarations = {}) const
    {
        // The order here is the order of the lines, and the entry in last place is the one that
        // gets no CR LF.
        return textOf({{declarations.value_or(0), Declarations},
                       {cfopLines, CfopLines},
                       {interstateRows, InterstateRows},
                       {freeZoneInvoices, FreeZoneInvoices},
                       {municipalShares, MunicipalShares},
                       {occurrences, Occurrences},
                       {senderRegistrations, SenderRegistrations}});
    }
};

QString msgApaga::msgApagaContribuinte(const QString& prmIE) const
{
    // The taxpayer's declarations are listed first, then each one is counted with its own queries,
    // so the number of queries grows with the number of declarations.
    auto declarations = platform::db::Recordset::snapshot(
        utility::CurrentDatabase::open(source()),
        QStringLiteral(R"(SELECT "NroQOR" FROM "tblQOR" WHERE "IE" = ?)"), {prmIE});
    if (declarations.recordCount() == 0) {
        return {};
    }
    Dependents totals;
    for (; !declarations.eof(); declarations.moveNext()) {
        // Adds one declaration at a time: 5 CFOP lines in one and 2 in another give 7.
        totals += dependentsOf(declarations.field(QStringLiteral("NroQOR")).toLong());
    }
    return totals.text(QtdQORs(prmIE));
}

QString msgApaga::msgApagaReferência(std::int32_t prmNroQOR) const
{
    return dependentsOf(prmNroQOR).text();
}

QString msgApaga::msgApagaCFOP(std::int32_t prmNroQOR, const QString& prmCFOP) const
{
    // Both counts compare the code for equality, so "6*" is looked for as a code and not as a
    // pattern.
    return textOf({{QtdInterestaduais(prmNroQOR, prmCFOP), InterstateRows},
                   {QtdZFMALC(prmNroQOR, prmCFOP), FreeZoneInvoicesOfACode}});
}

QString msgApaga::msgApagaSaídaInterestadual(std::int32_t prmNroQOR, const QString& prmCFOP,
                                             const QString& prmUF) const
{
    return textOf({{QtdZFMALC(prmNroQOR, prmCFOP, prmUF), FreeZoneInvoicesOfACode}});
}

QString msgApaga::msgApagaOcorrência(std::int32_t prmCódigo) const
{
    // The 0 is only a filler: with an occurrence given, QtdIEsRemetente does not use the
    // declaration number.
    return textOf({{QtdIEsRemetente(0, prmCódigo), SenderRegistrations}});
}

std::int32_t msgApaga::QtdQORs(const QString& prmIE) const
{
    return count(QStringLiteral(R"(SELECT count(*) FROM "tblQOR" WHERE "IE" = ?)"), {prmIE});
}

std::int32_t msgApaga::QtdCFOPs(std::int32_t prmNroQOR) const
{
    // Counting a column leaves out the rows where it is NULL, unlike count(*).
    return count(QStringLiteral(R"(SELECT count("CFOP") FROM "tblDetalhesCFOPs" WHERE "NroQOR" = ?)"),
                 {prmNroQOR});
}

std::int32_t msgApaga::QtdInterestaduais(std::int32_t prmNroQOR, const std::optional<QString>& prmCFOP) const
{
    // Ends inside its WHERE clause, so that the condition on the code can be appended with AND.
    // Rows with a NULL "UF" are not counted in either form.
    const QString rows =
        QStringLiteral(R"(SELECT count("UF") FROM "tblDetalhesInterUFs" WHERE "NroQOR" = ?)");
    if (!prmCFOP) {
        return count(rows, {prmNroQOR});
    }
    return count(rows + QStringLiteral(R"( AND "CFOP" = ?)"), {prmNroQOR, *prmCFOP});
}

std::int32_t msgApaga::QtdZFMALC(std::int32_t prmNroQOR, const std::optional<QString>& prmCFOP,
                                 const std::optional<QString>& prmUF) const
{
    const QString invoices = QStringLiteral(R"(SELECT count(*) FROM "tblZFM_ALC" WHERE "NroQOR" = ?)");
    // Tested before the state, so a state given without a code is ignored and all invoices of the
    // declaration are counted.
    if (!prmCFOP) {
        return count(invoices, {prmNroQOR});
    }
    if (!prmUF) {
        return count(invoices + QStringLiteral(R"( AND "CFOP" = ?)"), {prmNroQOR, *prmCFOP});
    }
    return count(invoices + QStringLiteral(R"( AND "CFOP" = ? AND "UF" = ?)"), {prmNroQOR, *prmCFOP, *prmUF});
}

std::int32_t msgApaga::QtdTORLU(std::int32_t prmNroQOR) const
{
    return count(QStringLiteral(R"(SELECT count(*) FROM "tblTORLU" WHERE "NroQOR" = ? AND "Valor" <> 0)"),
                 {prmNroQOR});
}

std::int32_t msgApaga::QtdIEsRemetente(std::int32_t prmNroQOR, std::optional<std::int32_t> prmCódigo) const
{
    // Tests whether a value was given, not whether it is 0, so 0 is looked up like any other code.
    if (prmCódigo) {
        return count(QStringLiteral(R"(SELECT count(*) FROM "tblIEsRemetente" WHERE "Código" = ?)"),
                     {*prmCódigo});
    }
    // One row per registration: an occurrence with two of them counts 2, and one without any
    // counts nothing.
    return count(QStringLiteral(R"(SELECT count(*) FROM "tblOcorrências" AS o
        INNER JOIN "tblIEsRemetente" AS d ON o."Código" = d."Código" WHERE o."NroQOR" = ?)"),
                 {prmNroQOR});
}

std::int32_t msgApaga::QtdOcorrências(std::int32_t prmNroQOR) const
{
    return count(QStringLiteral(R"(SELECT count(*) FROM "tblOcorrências" WHERE "NroQOR" = ?)"), {prmNroQOR});
}

std::shared_ptr<platform::db::Database> msgApaga::morv_db() const
{
    return utility::CurrentDatabase::find();
}

// Leaves out the optional arguments of the counts, so that each covers the whole declaration. A
// new kind of dependent record needs a field, a line here, one in operator+= and one in text().
msgApaga::Dependents msgApaga::dependentsOf(std::int32_t nroQor) const
{
    Dependents dependents;
    dependents.cfopLines = QtdCFOPs(nroQor);
    dependents.interstateRows = QtdInterestaduais(nroQor);
    dependents.freeZoneInvoices = QtdZFMALC(nroQor);
    dependents.municipalShares = QtdTORLU(nroQor);
    dependents.occurrences = QtdOcorrências(nroQor);
    dependents.senderRegistrations = QtdIEsRemetente(nroQor);
    return dependents;
}

} // namespace Jorvantel
