/*
 * Supplies the arithmetic on amounts that may be empty and the lookup of the declaration that the
 * rules work on. An empty amount passes through soma and the comparisons as nullopt, ou and e
 * combine the outcomes, and verdadeiro finally turns them into a plain yes or no. Checks start
 * from declaracaoParaConsistir, which heeds the stop flag; explanations use the functions that
 * fall back on the current settings.
 */
#include "checks/core/RegrasComuns.h"

#include "checks/core/Contexto.h"
#include "platform/ContextKeys.h"
#include "platform/Dates.h"
#include "platform/Error.h"
#include "platform/Settings.h"
#include "platform/db/Recordset.h"

namespace Hulvane {

using platform::Currency;
using platform::Value;

Quantia quantia(const Value& valor)
{
    // Tested before the conversion so that an empty column stays distinct from a stored 0.
    if (valor.isNull() || valor.isEmpty()) {
        return std::nullopt;
    }
    return valor.toCurrency();
}

Quantia soma(Quantia a, Quantia b)
{
    if (!a || !b) {
        return std::nullopt;
    }
    return *a + *b;
}

Logico igual(Quantia a, Quantia b)
{
    if (!a || !b) {
        return std::nullopt;
    }
    return *a == *b;
}

// Not the negation of igual once verdadeiro is applied: with an empty side, both count as not
// true.
Logico difere(Quantia a, Quantia b)
{
    if (!a || !b) {
        return std::nullopt;
    }
    return *a != *b;
}

Logico maior(Quantia a, Quantia b)
{
    if (!a || !b) {
        return std::nullopt;
    }
    return *a > *b;
}

Logico ou(Logico a, Logico b)
{
    // Comparing an empty optional with true or false gives false, so an undecided side matches
    // neither test and falls through to nullopt.
    if (a == true || b == true) {
        return true;
    }
    if (a == false && b == false) {
        return false;
    }
    return std::nullopt;
}

Logico e(Logico a, Logico b)
{
    if (a == false || b == false) {
        return false;
    }
    if (a == true && b == true) {
        return true;
    }
    return std::nullopt;
}

Value numeroDeclaracao()
{
    const Value& numero = contexto().NroQOR;
    // A Null number equals no row in SQL, so the queries that bind it find nothing.
    return numero.isEmpty() ? Value::null() : numero;
}

std::optional<DeclaracaoEmExame> declaracaoEmExame(const std::shared_ptr<platform::db::Database>& banco)
{
    if (!banco) {
        return std::nullopt;
    }
    const auto linha = platform::db::Recordset::snapshot(
        banco, QStringLiteral(R"(SELECT "Ref1", "RegTrib", "IE" FROM "tblQOR" WHERE "NroQOR" = ?)"),
        {numeroDeclaracao()});
    // A row without a reference month counts as no declaration, since the rules choose their
    // variant by that date.
    if (linha.eof() || linha.field(QStringLiteral("Ref1")).isNull()) {
        return std::nullopt;
    }
    return DeclaracaoEmExame{linha.field(QStringLiteral("Ref1")).toDate(),
                             linha.field(QStringLiteral("RegTrib")).textOrEmpty(),
                             linha.field(QStringLiteral("IE")).textOrEmpty()};
}

std::optional<DeclaracaoEmExame> declaracaoParaConsistir()
{
    Contexto& ctx = contexto();
    // Comes before leBanco, so a stopped run does not ask for the file.
    if (ctx.parar) {
        return std::nullopt;
    }
    return declaracaoEmExame(ctx.leBanco());
}

QDate referenciaParaExplicar(const std::shared_ptr<platform::db::Database>& banco)
{
    if (const auto declaracao = declaracaoEmExame(banco)) {
        return declaracao->referencia;
    }
    const QString atual = platform::Settings::read(platform::context::RefAtual);
    const auto mes = platform::parseReferenceMonth(atual);
    if (!mes) {
        throw platform::Error(
            platform::errc::TypeMismatch, QStringLiteral("Hulvane"),
            QStringLiteral("A referência atual \"%1\" não é um mês no formato mm/aaaa.").arg(atual));
    }
    // Day 20 matches the stored references, so both sources compare alike: "03/2003" gives 20
    // March 2003.
    return QDate(mes->year(), mes->month(), 20);
}

QString ieParaExplicar(const std::shared_ptr<platform::db::Database>& banco)
{
    if (const auto declaracao = declaracaoEmExame(banco)) {
        return declaracao->ie;
    }
    return platform::Settings::read(platform::context::IEAtual);
}

} // namespace Hulvane
