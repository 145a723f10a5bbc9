/*
 * Counts the rows of one declaration, each answer coming from a single SQL count. The public
 * methods choose a statement and pass it with its values to count(), which runs it in the file
 * given at construction or, when that is null, in the current one. The counts by sub-item share
 * occurrenceDetails and the two by group share linesOfGroup. The free-zone counts first test the
 * code and may answer 0 without touching a file.
 */
#include "utility/counts/Existe.h"

#include "utility/common/CurrentDatabase.h"

namespace Brunzel {

namespace {

QString source()
{
    return QStringLiteral("Brunzel.Existe");
}

// Looks at the first character only, so it takes patterns as well as codes: "6.1*" passes, while
// "*" does not, although it would match codes beginning with 6.
bool isExitCfop(const QString& cfop)
{
    return cfop.startsWith(u'6');
}

// Booleans are stored as the old engine did: -1 for True.
int stored(bool flag)
{
    return flag ? -1 : 0;
}

} // namespace

Existe::Existe(std::shared_ptr<platform::db::Database> file)
    : file_(std::move(file))
{}

std::int32_t Existe::count(const QString& sql, const QList<platform::Value>& parameters) const
{
    // A null file_ means "whatever is current", looked up again at each call, so an object built
    // from a null pointer behaves like a default one.
    return file_ ? utility::CurrentDatabase::count(*file_, source(), sql, parameters)
                 : utility::CurrentDatabase::count(source(), sql, parameters);
}

std::int32_t Existe::linesOfGroup(std::int32_t pNroQOR, const QString& group) const
{
    // One character is compared, so `group` must be a single digit; a longer text would match no
    // line.
    return count(
        QStringLiteral(
            R"(SELECT count(*) FROM "tblDetalhesCFOPs" WHERE "NroQOR" = ? AND substr("CFOP", 1, 1) = ?)"),
        {pNroQOR, group});
}

std::int32_t Existe::QtdRegExport(std::int32_t pNroQOR) const
{
    return count(QStringLiteral(R"(SELECT count(*) FROM "tblRegistroExportação" WHERE "NroQOR" = ?)"),
                 {pNroQOR});
}

std::int32_t Existe::QtdCFOP(std::int32_t pNroQOR) const
{
    return count(QStringLiteral(R"(SELECT count(*) FROM "tblDetalhesCFOPs" WHERE "NroQOR" = ?)"), {pNroQOR});
}

std::int32_t Existe::QtdOcorrências(std::int32_t pNroQOR) const
{
    return count(QStringLiteral(R"(SELECT count(*) FROM "tblOcorrências" WHERE "NroQOR" = ?)"), {pNroQOR});
}

std::int32_t Existe::QtdIER(std::int32_t pNroQOR, const QString& Subitem, bool Operação) const
{
    return occurrenceDetails(QStringLiteral("tblIEsRemetente"), pNroQOR, Subitem, Operação);
}

std::int32_t Existe::QtdIESubstituto(std::int32_t pNroQOR, const QString& Subitem, bool Operação) const
{
    return occurrenceDetails(QStringLiteral("tblIESubstituto"), pNroQOR, Subitem, Operação);
}

std::int32_t Existe::QtdIESubstituído(std::int32_t pNroQOR, const QString& Subitem, bool Operação) const
{
    return occurrenceDetails(QStringLiteral("tblIESubstituido"), pNroQOR, Subitem, Operação);
}

std::int32_t Existe::QtdInterestaduaisPorCFOP(std::int32_t pNroQOR, const QString& CFOP) const
{
    // The pattern is the bound second argument of PATTERN_MATCH, so "6.1#2" finds 6.102, while "%"
    // and "_" have no special meaning.
    return count(
        QStringLiteral(
            R"(SELECT count(*) FROM "tblDetalhesInterUFs" WHERE "NroQOR" = ? AND PATTERN_MATCH("CFOP", ?))"),
        {pNroQOR, CFOP});
}

std::int32_t Existe::QtdCFOPGrupo2(std::int32_t pNroQOR) const
{
    return linesOfGroup(pNroQOR, QStringLiteral("2"));
}

std::int32_t Existe::QtdCFOPGrupo6(std::int32_t pNroQOR) const
{
    return linesOfGroup(pNroQOR, QStringLiteral("6"));
}

std::int32_t Existe::QtdUFcomZFMALC(std::int32_t pNroQOR, const QString& pCFOP) const
{
    if (!isExitCfop(pCFOP)) {
        return 0;
    }
    // The join gives one row per interstate row of a CFOP line, and DISTINCT brings them back to
    // one per code: 6.102 sent to '01' and '03' counts 1. Joining on NroQOR too keeps the same
    // code in another declaration from pairing up.
    return count(QStringLiteral(R"(SELECT count(DISTINCT c."CFOP") FROM "tblDetalhesCFOPs" AS c
        INNER JOIN "tblDetalhesInterUFs" AS i ON c."CFOP" = i."CFOP" AND c."NroQOR" = i."NroQOR"
        WHERE c."IsentasNãoTrib" <> 0 AND i."UF" IN ('01', '03', '04', '23', '24')
          AND c."NroQOR" = ? AND PATTERN_MATCH(i."CFOP", ?))"),
                 {pNroQOR, pCFOP});
}

std::int32_t Existe::QtdUFZFMALC(std::int32_t pNroQOR, const QString& pCFOP, const QString& pUF) const
{
    if (!isExitCfop(pCFOP)) {
        return 0;
    }
    // The code is compared for equality here, so "6.1*" passes the test above but finds nothing.
    return count(
        QStringLiteral(R"(SELECT count(*) FROM "tblZFM_ALC" WHERE "NroQOR" = ? AND "CFOP" = ? AND "UF" = ?)"),
        {pNroQOR, pCFOP, pUF});
}

std::int32_t Existe::QtdTORLU(std::int32_t pNroQOR) const
{
    // In SQL an empty (NULL) "Valor" is not "<> 0" either, so it is left out along with the zeros.
    return count(QStringLiteral(R"(SELECT count(*) FROM "tblTORLU" WHERE "NroQOR" = ? AND "Valor" <> 0)"),
                 {pNroQOR});
}

std::shared_ptr<platform::db::Database> Existe::morv_db() const
{
    return file_ ? file_ : utility::CurrentDatabase::find();
}

std::int32_t Existe::QtdPagamento(std::int32_t pNroQOR) const
{
    return count(QStringLiteral(R"(SELECT count(*) FROM "tblPagamento" WHERE "NroQOR" = ?)"), {pNroQOR});
}

std::int32_t Existe::QtdCreditoAcumulado(std::int32_t pNroQOR, const QString& Subitem, bool Operação) const
{
    return occurrenceDetails(QStringLiteral("tblRecibosCredito"), pNroQOR, Subitem, Operação);
}

// `table` is one of the four fixed names above, never a caller's text.
std::int32_t Existe::occurrenceDetails(const QString& table, std::int32_t pNroQOR, const QString& Subitem,
                                       bool Operação) const
{
    // The join yields one row per detail, so an occurrence with two details counts 2 and one
    // without any adds nothing. The bound values follow the order of the question marks, not that
    // of the parameters, and the flag must go through stored() because 1 would not equal a stored
    // -1.
    return count(QStringLiteral(R"(SELECT count(*) FROM "tblOcorrências" AS o INNER JOIN "%1" AS d
        ON o."Código" = d."Código" WHERE o."OpPróprias" = ? AND o."CódSubItem" = ? AND o."NroQOR" = ?)")
                     .arg(table),
                 {stored(Operação), Subitem, pNroQOR});
}

} // namespace Brunzel
