/*
 * Reads the declaration's row, joined with its taxpayer, and applies the rules in a fixed order:
 * regime against month first, then whether CNPJ and CNAE are filled in. Each stage can end the
 * check, so one pass adds at most one item. The outcome goes to the shared context and to the
 * group of items: the stop flag is cleared on entry and raised again by the items of the first
 * stage, while a missing registration leaves it down. The explanation texts are looked up
 * separately by the letter before the colon of an item's key and read no data.
 */
#include "checks/core/RegrasContribuinte.h"

#include "checks/core/Contexto.h"
#include "checks/core/Inconsistencias.h"
#include "platform/Value.h"
#include "platform/db/Recordset.h"

#include <QDate>

namespace Hulvane {

namespace {

using platform::Value;

const QString AbaContribuinte = QStringLiteral("Contribuinte");

// An edit mask stored without any digits counts as empty: "____-_/__" is not filled in, but a
// half-typed value differs from the mask and passes.
bool preenchido(const Value& valor, QStringView mascaraVazia)
{
    const QString texto = valor.textOrEmpty();
    return !texto.isEmpty() && texto != mascaraVazia;
}

// The regime-"03" CNAE rule tests a fixed value that is in neither list, so it never raises its item: it
// stays as it always was, since the taxpayer's CNAE of such a regime is refused when the declaration is
// created.
bool cnaeInvalidoParaDispensado(const QDate& referencia)
{
    const QString cnae = QStringLiteral("0000000");
    const QString ate072003 =
        QStringLiteral("8013600,8014400,8015200,8020900,8031400,8032200,8033000,8096900,8515406");
    const QString desde082003 = QStringLiteral(
        "8011000,8012800,8021700,8022500,8030600,8091800,8092600,8093401,8093402,8093403,8093499,8094200,"
        "8095000,8516203,8532401");
    // The second list starts with the reference of 08/2003 itself: 20/07/2003 takes the first
    // list, 20/08/2003 the second.
    const QString& lista = referencia < QDate(2003, 8, 20) ? ate072003 : desde082003;
    return lista.contains(cnae, Qt::CaseInsensitive);
}

} // namespace

void ConsisteContribuinte()
{
    Contexto& ctx = contexto();
    // Cleared before the test for an open file, so a run without one does not keep the stop flag
    // of an earlier run.
    ctx.parar = false;
    const auto banco = ctx.leBanco();
    if (!banco) {
        return;
    }
    // The left join keeps the declaration's row when the taxpayer is missing; the joined columns
    // are then null and count as not filled in. An empty number is bound as null, which equals
    // nothing in SQL, so the check ends at the test for a row.
    const auto linha = platform::db::Recordset::snapshot(
        banco, QStringLiteral(R"(SELECT "tblQOR"."IE" AS "IE", "CNPJ", "CNAE", "RegTrib", "Ref1", "NroQOR"
                          FROM "tblQOR" LEFT JOIN "tblContribuinte" ON "tblContribuinte"."IE" = "tblQOR"."IE"
                          WHERE "NroQOR" = ?)"),
        {ctx.NroQOR.isEmpty() ? Value::null() : ctx.NroQOR});
    if (linha.eof()) {
        return;
    }
    GrupoInconsistencias grupo(AbaContribuinte);
    const QString regime = linha.field(QStringLiteral("RegTrib")).textOrEmpty();
    const Value ref1 = linha.field(QStringLiteral("Ref1"));
    if (!ref1.isNull()) {
        // References are the 20th of their month: comparing with the 20th compares months.
        const QDate referencia = ref1.toDate();
        // The limit month itself is accepted: 20/12/2000 passes and 20/01/2001 gives X. For regime
        // "04" below, 20/07/2000 passes and 20/06/2000 gives Y.
        if (regime == u"02" && referencia > QDate(2000, 12, 20)) {
            grupo.adiciona(QStringLiteral("X:Referência"), QStringLiteral("Referência"));
            ctx.parar = true;
            return;
        }
        if (regime == u"04" && referencia < QDate(2000, 7, 20)) {
            grupo.adiciona(QStringLiteral("Y:Referência"), QStringLiteral("Referência"));
            ctx.parar = true;
            return;
        }
        if (regime == u"03") {
            if (cnaeInvalidoParaDispensado(referencia)) {
                grupo.adiciona(QStringLiteral("Q:Cnae"), QStringLiteral("Cnae"));
                ctx.parar = true;
                ctx.bloqueio = true;
            }
            return;
        }
    } else if (regime == u"03") {
        // Regime "03" leaves here as it does with a month, so it never reaches the test of CNPJ
        // and CNAE. Other regimes without a month go on to it.
        return;
    }

    const bool cnpj = preenchido(linha.field(QStringLiteral("CNPJ")), u"__.___.___/____-__");
    const bool cnae = preenchido(linha.field(QStringLiteral("CNAE")), u"____-_/__");
    if (cnpj && cnae) {
        return;
    }
    if (linha.field(QStringLiteral("IE")).textOrEmpty().startsWith(u'8')) {
        grupo.adiciona(QStringLiteral("V:ContribuinteSTNacional"), QStringLiteral("ContribuinteSTNacional"));
    } else if (!cnae) {
        grupo.adiciona(QStringLiteral("I:CNAE"), QStringLiteral("CNAE"));
    } else {
        grupo.adiciona(QStringLiteral("H:CNPJ"), QStringLiteral("CNPJ"));
    }
}

QString ExplicaContribuinte(const QString& letra)
{
    // The whole text is compared, with case: pass "H", not "H:CNPJ" or "h", which fall through to
    // the empty text.
    if (letra == u"H") {
        return QStringLiteral("Preencha o CNJP!");
    }
    if (letra == u"I") {
        return QStringLiteral("Preencha o CNAE!");
    }
    if (letra == u"Q") {
        return QStringLiteral("CNAE inválido para a referência!");
    }
    if (letra == u"V") {
        return QStringLiteral("Contribuintes com Inscrição Estadual iniciando com o dígito 8 (ST-Nacional) "
                              "não podem entregar a apuração no programa QOR!");
    }
    if (letra == u"X") {
        return QStringLiteral("Contribuintes com Regime Tributário = RES só podem existir para Referências "
                              "iguais ou anteriores 12/2000!");
    }
    if (letra == u"Y") {
        return QStringLiteral("Contribuintes com Regime Tributário = Vardeno-ST só podem existir para "
                              "Referências iguais ou posteriores a 07/2000!");
    }
    return {};
}

} // namespace Hulvane
