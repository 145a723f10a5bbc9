/*
 * Builds the query behind the lists of declarations, adding a condition for each filter that is
 * set, and writes a declaration's reference as text. Each ? takes the next value of the parameter
 * list, so a condition and its value have to be added together and in the same order.
 */
#include "transmit/Nestrel/ConsultaDeclaracoes.h"

#include "platform/Dates.h"
#include "platform/MonthDays.h"
#include "platform/Value.h"
#include "platform/db/Database.h"

namespace Nestrel {

platform::db::Recordset consultaDeclaracoes(std::shared_ptr<platform::db::Database> banco,
                                            const SelecaoDeclaracoes& selecao)
{
    // The fixed condition on Ref1 lets every filter below simply append its own AND.
    QString sql = QStringLiteral(
        R"(SELECT c."IE", c."RazãoSocial", c."CNAE", q."RegTrib", q."NroQOR", q."Ref1", q."Ref2",
                  q."Transmitida", q."Tipo", q."Consistente", q."DataTransmissão",
                  q."DataGeraçãoSubstitutiva", q."DataGeraçãoColigida"
           FROM "tblContribuinte" AS c INNER JOIN "tblQOR" AS q ON c."IE" = q."IE"
           WHERE q."Ref1" IS NOT NULL)");
    QList<platform::Value> parametros;
    if (selecao.mes) {
        sql += QStringLiteral(R"( AND q."Ref1" = ?)");
        parametros.append(*selecao.mes);
    }
    if (selecao.tipo) {
        sql += QStringLiteral(R"( AND q."Tipo" = ?)");
        parametros.append(std::int32_t(*selecao.tipo));
    }
    // Booleans are stored as -1 and 0; a declaration never checked yet holds Null.
    if (selecao.consistentes) {
        sql += *selecao.consistentes
                   ? QStringLiteral(R"( AND q."Consistente" <> 0)")
                   : QStringLiteral(R"( AND (q."Consistente" IS NULL OR q."Consistente" = 0))");
    }
    // The first seven characters of the reference are its year and month, 2003-06 of 2003-06-20,
    // so the day plays no part and the number decides within a month.
    sql += selecao.ordem == SelecaoDeclaracoes::Ordem::AnoMes
               ? QStringLiteral(R"( ORDER BY substr(q."Ref1", 1, 7), q."NroQOR")")
               : QStringLiteral(R"( ORDER BY substr(c."IE", -1), q."NroQOR")");
    return platform::db::Recordset::snapshot(std::move(banco), sql, parametros);
}

QString textoReferencia(const platform::Value& regTrib, const platform::Value& ref1,
                        const platform::Value& ref2)
{
    QString texto = platform::formatMonthYear(ref1.toDate());
    // ref2 is tested before it is read as a date. A May 2003 declaration with a March ref2 gives
    // "05/2003 (MAR/JUN)".
    if (regTrib.textOrEmpty() == u"02" && !ref2.isNull() && !ref2.isEmpty()) {
        texto += QStringLiteral(" (") + platform::halfYearText(ref2.toDate()) + u')';
    }
    return texto;
}

} // namespace Nestrel
