/*
 * Weighs each month's tax against its base, for entries and for exits. ConsisteEntradas and
 * ConsisteSaidas read the month rows and pass base and tax to consisteMes, which adds at most one
 * finding per month. The ending of that finding's key, Imp or 25%, is what TextoEntradas and
 * TextoSaidas later use to choose the explanation.
 */
#include "platform/Amounts.h"
#include "second/declaration/Sulvarn/core/Consultas.h"
#include "second/declaration/Sulvarn/core/EstadoConsistencia.h"
#include "second/declaration/Sulvarn/core/RConsistencia.h"

namespace Sulvarn {

using detalhe::consulta;
using platform::Currency;

namespace {

// One month of a group: the zero-tax item when there is a base and no tax, else the above-25% item.
void consisteMes(GrupoInconsistencias& grupo, const QString& nome, const QString& letra, int mes, Currency base,
                 Currency imposto)
{
    QString codigo;
    // For a base of 1000, a tax of 0 gives Imp, 300 gives 25% and 200 gives nothing.
    if (base > Currency() && imposto.isZero()) {
        codigo = QStringLiteral("Imp");
    } else if (platform::aboveQuarterOf(imposto, base)) {
        codigo = QStringLiteral("25%");
    } else {
        return;
    }
    // March entries with zero tax get the key "A:Entradas3Imp". Both podeAlternar and the text
    // functions test the ending, so the code must stay last.
    grupo.adiciona(nome + Separador + letra + nome + QString::number(mes) + codigo + Separador + NomeDoMes(mes) +
                   Separador + u'3');
}

} // namespace

void ConsisteEntradas()
{
    auto meses = consulta(QStringLiteral(
        R"(SELECT "Ref", "EntradaInter", "ImpAquisição" FROM "tblEntradas" WHERE "Declaração" = ?)"));
    if (!meses) {
        return;
    }
    // Declared outside the loop so that the header goes in once for all the months together.
    GrupoInconsistencias grupo(QStringLiteral("Entradas"));
    for (; !meses->eof(); meses->moveNext()) {
        consisteMes(grupo, QStringLiteral("Entradas"), QStringLiteral("A:"), meses->field(0).toLong(),
                    platform::amountOrZero(meses->field(1)), platform::amountOrZero(meses->field(2)));
    }
}

void ConsisteSaidas()
{
    auto meses = consulta(QStringLiteral(
        R"(SELECT "Ref", "SaídaInterna", "SaídaInter", "ImpDevido" FROM "tblSaídas" WHERE "Declaração" = ?)"));
    if (!meses) {
        return;
    }
    GrupoInconsistencias grupo(QStringLiteral("Saídas"));
    for (; !meses->eof(); meses->moveNext()) {
        // The base for exits is SaídaInterna plus SaídaInter: 600 + 400 allows a tax of up to 250.
        consisteMes(grupo, QStringLiteral("Saídas"), QStringLiteral("B:"), meses->field(0).toLong(),
                    platform::amountOrZero(meses->field(1)) + platform::amountOrZero(meses->field(2)),
                    platform::amountOrZero(meses->field(3)));
    }
}

QString TextoEntradas(const QString& chave)
{
    if (chave.endsWith(u"Imp")) {
        return QStringLiteral("Foi informado zero como Valor do Imposto pelas Aquisições ") +
               QStringLiteral("Interestaduais.") + Quebra + Quebra + Convite;
    }
    if (chave.endsWith(u"25%")) {
        return QStringLiteral("O Valor do Imposto pelas Aquisições Interestaduais pode estar inconsistente com o "
                              "montante das Entradas Interestaduais!") +
               Quebra + Quebra + Convite;
    }
    return {};
}

QString TextoSaidas(const QString& chave)
{
    // No invitation here: podeAlternar refuses a B key ending in Imp, whereas the entries' one can
    // be accepted.
    if (chave.endsWith(u"Imp")) {
        return QStringLiteral("Havendo Saídas Tributadas (Internas e/ou Interestaduais), deve haver ") +
               QStringLiteral("Valor do Imposto Devido diferente de zero.");
    }
    if (chave.endsWith(u"25%")) {
        return QStringLiteral("O Valor do Imposto Devido informado pode estar inconsistente com o montante das "
                              "Saídas Tributadas (Internas e Interestaduais)!") +
               Quebra + Quebra + Convite;
    }
    return {};
}

} // namespace Sulvarn
