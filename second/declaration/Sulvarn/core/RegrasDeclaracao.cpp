#include "platform/db/Database.h"
#include "second/declaration/Sulvarn/core/Consultas.h"
#include "second/declaration/Sulvarn/core/EstadoConsistencia.h"
#include "second/declaration/Sulvarn/core/RConsistencia.h"

namespace Sulvarn {

using detalhe::consulta;

namespace {

// The texts of an untouched masked box: nothing was typed.
const QString MascaraCNPJ = QStringLiteral("__.___.___/____-__");
const QString MascaraCNAE = QStringLiteral("____-_/__");

} // namespace

void ConsisteExercicio()
{
    const auto entradas =
        consulta(QStringLiteral(R"(SELECT "Ref" FROM "tblEntradas" WHERE "Declaração" = ?)"));
    // A closed database is not the same as no rows: only the latter is a finding.
    if (entradas && entradas->recordCount() == 0) {
        GrupoInconsistencias(QStringLiteral("Exercício"))
            .adiciona(QStringLiteral("Exercício # M:ExercícioZER # Exercício # ") + u'3');
    }
}

void ConsisteContribuinte()
{
    // The WHERE on the joined table drops taxpayers without this declaration, so the LEFT JOIN
    // behaves as an inner one.
    const auto linha = consulta(QStringLiteral(
        R"(SELECT "tblContribuinte"."CNPJ", "tblContribuinte"."CNAE", "tblDeclaração"."Declaração"
           FROM "tblContribuinte" LEFT JOIN "tblDeclaração" ON "tblContribuinte"."IE" = "tblDeclaração"."IE"
           WHERE "tblDeclaração"."Declaração" = ?)"));
    if (!linha || linha->eof()) {
        return;
    }
    // The whole text must equal the mask; a number typed in part differs from it and passes.
    const bool semCNPJ = linha->field(0).textOrEmpty() == MascaraCNPJ;
    const bool semCNAE = linha->field(1).textOrEmpty() == MascaraCNAE;
    GrupoInconsistencias grupo(QStringLiteral("Contribuinte"));
    if (semCNPJ) {
        grupo.adiciona(QStringLiteral("Contribuinte # H:CNPJ # CNPJ # ") + u'3');
    }
    if (semCNAE) {
        grupo.adiciona(QStringLiteral("Contribuinte # I:CNAE # CNAE # ") + u'3');
    }
}

void ConsisteEnquadramento()
{
    const auto linha =
        consulta(QStringLiteral(R"(SELECT "DeAcordo" FROM "tblDeclaração" WHERE "Declaração" = ?)"));
    if (!linha || linha->eof()) {
        return;
    }
    if (anoDaDeclaracao() < 2001) {
        // Those years had no framing declaration: the answer is stored as given.
        detalhe::banco()->execute(
            QStringLiteral(R"(UPDATE "tblDeclaração" SET "DeAcordo" = 1 WHERE "Declaração" = ?)"),
            {detalhe::declaracao()});
        return;
    }
    const platform::Value deAcordo = linha->field(0);
    // Null, empty and -1 all mean unanswered; 0 counts as an answer.
    const bool respondido = !deAcordo.isNull() && !deAcordo.isEmpty() && deAcordo.toLong() != -1;
    if (!respondido) {
        GrupoInconsistencias(QStringLiteral("Enquadramento"))
            .adiciona(QStringLiteral("Enquadramento # F:") + deAcordo.textOrEmpty() +
                      QStringLiteral(" # Enquadramento Ignorado # ") + u'2');
    }
}

QString TextoExercicio()
{
    return QStringLiteral("Não deve haver exercício sem Regime Tributário.");
}

QString TextoContribuinte(const QString& letra)
{
    return letra == u"H" ? QStringLiteral("Preencha o CNJP!") : QStringLiteral("Preencha o CNAE!");
}

QString TextoEnquadramento()
{
    return QStringLiteral("Na Declaração de Enquadramento não há opção selecionada.");
}

} // namespace Sulvarn
