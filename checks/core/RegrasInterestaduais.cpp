/*
 * Compares the interstate CFOP lines of the declaration with the sums of their detail by state,
 * for exits and for entries. One implementation serves both: a Sentido record carries the prefix,
 * the SQL sums, the texts and the flags to touch. The check walks the lines, adds an item for each
 * one that disagrees or has zeroed detail, and sets the movement flag. The explanation repeats the
 * same comparison for a single CFOP and turns it into text. For exits it reads the movement flag
 * when the line is gone, so the check must have run before.
 */
#include "checks/core/RegrasInterestaduais.h"

#include "checks/core/ComparaRefDataLimite.h"
#include "checks/core/Contexto.h"
#include "checks/core/Inconsistencias.h"
#include "platform/db/Recordset.h"

#include <QList>

namespace Hulvane {

namespace {

using platform::db::FieldType;
using platform::db::Recordset;

// Ends inside its WHERE clause so that callers can append a further condition; the declaration's
// number is the first parameter and theirs follows.
const QString SelecaoLinhasInterestaduais = QStringLiteral(
    R"(SELECT "ValorContábil", "BaseCálculo", "Imposto", "IsentasNãoTrib", "Outras", "ImpostoRetidoST",
              "ImpRetSubstitutoST", "ImpRetSubstituido", "CFOP"
       FROM "tblDetalhesCFOPs" WHERE "NroQOR" = ?)");

// What sets exits and entries apart.
struct Sentido {
    QString aba;
    // Put before the CFOP to form an item's key: "C:" and "6102" give "C:6102".
    QString letra;
    QString prefixo;
    // The sums of the detail that the accounting value, the base and the ST amount of the line must equal.
    QString somaValorContabil;
    // SQL text pasted into the query, not a bound value, so it must stay a fixed expression.
    QString somaBase;
    QString somaST;
    // Pointers to members: they let the shared code reach the exit or the entry flag of the one
    // context.
    bool Movimentos::*movimento;
    bool Permissoes::*permissao;
    // Exits clear their movement flag when there is no line; entries leave it as the run left it.
    bool limpaMovimentoSemLinhas;
    // Exits tell of a line that is gone only when the last run found lines; entries always.
    bool semLinhaSoComMovimento;
    QString semLinha;
    QString cabecalhoAnterior;
    QString cabecalhoPosterior;
    // Entries end the ST line without a line break of its own.
    bool quebraAposST;
    QString zerados;
};

const QString CabecalhoSomatoria =
    QStringLiteral("A Somatória dos detalhamento por UF não corresponde(m) ao(s) valor(es) lançados para "
                   "este CFOP. Verifique o(s) seguinte(s) campo(s):");

const Sentido& saidas()
{
    // Filled by position, here and for entries, with neighbours of the same type: a new field or a
    // changed order must be followed in both lists. Exits add up two pairs of amount columns;
    // entries use the first pair and build their ST amount from two columns of their own.
    static const Sentido sentido{
        QStringLiteral("Saídas Interestaduais"),
        QStringLiteral("C:"),
        QStringLiteral("6*"),
        QStringLiteral(R"(SUM("ValorContábil_1") + SUM("ValorContábil_2"))"),
        QStringLiteral(R"(SUM("BaseCálculo_1") + SUM("BaseCálculo_2"))"),
        QStringLiteral(R"(SUM("ICMSCobradoST"))"),
        &Movimentos::saidasInterestaduais,
        &Permissoes::saidasInterestaduais,
        true,
        true,
        QStringLiteral("Não há lançamento de Saídas Interestaduais!"),
        CabecalhoSomatoria,
        CabecalhoSomatoria,
        true,
        QStringLiteral(
            "Existe algum lançamento de Saídas Interestaduais cujos campos estão todos com zeros!"),
    };
    return sentido;
}

const Sentido& entradas()
{
    static const Sentido sentido{
        QStringLiteral("Entradas Interestaduais"),
        QStringLiteral("D:"),
        QStringLiteral("2*"),
        QStringLiteral(R"(SUM("ValorContábil_1"))"),
        QStringLiteral(R"(SUM("BaseCálculo_1"))"),
        QStringLiteral(R"(SUM("PetróleoEnergia") + SUM("OutrosProdutos"))"),
        &Movimentos::entradasInterestaduais,
        &Permissoes::entradasInterestaduais,
        false,
        false,
        QStringLiteral("Não há lançamento de Entradas Interestaduais!"),
        CabecalhoSomatoria,
        QStringLiteral("A soma do(s) detalhamento(s) por UF não corresponde(m) ao(s) valor(es) lançados para "
                       "este CFOP. Verifique o(s) seguinte(s) campo(s):"),
        false,
        QStringLiteral(
            "Existe algum lançamento de Entradas Interestaduais cujos campos estão todos com zeros!"),
    };
    return sentido;
}

// The compared pairs in the order of their explanation lines.
enum Par { ValorContabil, Base, Imposto, Outras, ST, Pares };

// Indexed by Par, so the order must follow the enumeration.
const QString LinhasExplicacao[Pares] = {QStringLiteral(" - Valor Contábil."),
                                         QStringLiteral(" - Base de Cálculo."), QStringLiteral(" - Imposto."),
                                         QStringLiteral(" - Outras."),
                                         QStringLiteral(" - Imposto Retido por Substituição Tributária.")};

// Without the tax asked for, that member stays an empty amount, which is not the same as zero.
SomasInterestaduais somaDetalhes(const Sentido& sentido, const QString& cfop, bool comImposto)
{
    const auto& banco = contexto().banco;
    if (!banco) {
        return {};
    }
    const auto somas = Recordset::snapshot(
        banco,
        QStringLiteral(
            R"(SELECT %1 AS "VC", %2 AS "BC", SUM("Imposto") AS "IM", SUM("Outras") AS "OU", %3 AS "ST"
                          FROM "tblDetalhesInterUFs" WHERE "CFOP" = ? AND "NroQOR" = ? GROUP BY "CFOP", "NroQOR")")
            .arg(sentido.somaValorContabil, sentido.somaBase, sentido.somaST),
        {cfop, numeroDeclaracao()},
        {{QStringLiteral("VC"), FieldType::Currency},
         {QStringLiteral("BC"), FieldType::Currency},
         {QStringLiteral("IM"), FieldType::Currency},
         {QStringLiteral("OU"), FieldType::Currency},
         {QStringLiteral("ST"), FieldType::Currency}});
    const Quantia zero = platform::Currency();
    // With GROUP BY, a CFOP without detail gives no row at all, and its sums count as zero. A line
    // of 100.00 without detail therefore differs (100.00 against 0), while a line of zeros agrees.
    if (somas.recordCount() < 1) {
        return {zero, zero, comImposto ? zero : Quantia(), zero, zero};
    }
    return {quantia(somas.field(QStringLiteral("VC"))), quantia(somas.field(QStringLiteral("BC"))),
            comImposto ? quantia(somas.field(QStringLiteral("IM"))) : Quantia(),
            quantia(somas.field(QStringLiteral("OU"))), quantia(somas.field(QStringLiteral("ST")))};
}

// The pairs of the line and its detail that differ for certain; before the cut-over month (variant 1) the
// tax is not compared.
QList<Par> paresDiferentes(const Sentido& sentido, const Recordset& linha, int variante)
{
    const QString cfop = linha.field(QStringLiteral("CFOP")).textOrEmpty();
    const bool anterior = variante == 1;
    const SomasInterestaduais somas = somaDetalhes(sentido, cfop, !anterior);
    // Before the cut-over month the ST amount is a single column; from it on it is the sum of two,
    // so 30.00 and 12.00 are compared with the detail as 42.00.
    const Quantia st = anterior ? quantia(linha.field(QStringLiteral("ImpostoRetidoST")))
                                : soma(quantia(linha.field(QStringLiteral("ImpRetSubstitutoST"))),
                                       quantia(linha.field(QStringLiteral("ImpRetSubstituido"))));
    // In the order of Par, since the index becomes the pair below. Before the cut-over month the
    // tax entry is fixed to false, which keeps its empty sum out of the comparison.
    const Logico diferencas[Pares] = {
        difere(quantia(linha.field(QStringLiteral("ValorContábil"))), somas.valorContabil),
        difere(quantia(linha.field(QStringLiteral("BaseCálculo"))), somas.base),
        anterior ? Logico(false) : difere(quantia(linha.field(QStringLiteral("Imposto"))), somas.imposto),
        difere(quantia(linha.field(QStringLiteral("Outras"))), somas.outras),
        difere(st, somas.st),
    };
    QList<Par> pares;
    for (int par = 0; par < Pares; ++par) {
        if (verdadeiro(diferencas[par])) {
            pares.append(static_cast<Par>(par));
        }
    }
    return pares;
}

// Adds one item per line, whether its sums differ, it has zeroed detail, or both. The movement
// flag tells that lines exist, not that they are faulty.
void consiste(const Sentido& sentido)
{
    const auto declaracao = declaracaoParaConsistir();
    if (!declaracao) {
        return;
    }
    Contexto& ctx = contexto();
    const auto banco = ctx.banco;
    auto linhas = Recordset::snapshot(banco,
                                      SelecaoLinhasInterestaduais +
                                          QStringLiteral(R"( AND PATTERN_MATCH("CFOP", ?) ORDER BY "CFOP")"),
                                      {numeroDeclaracao(), sentido.prefixo});
    GrupoInconsistencias grupo(sentido.aba);
    const int variante = ComparaRefDataLimite(declaracao->referencia);
    if (linhas.recordCount() == 0) {
        if (sentido.limpaMovimentoSemLinhas) {
            ctx.movimento.*sentido.movimento = false;
        }
        return;
    }
    ctx.movimento.*sentido.movimento = true;
    for (; !linhas.eof(); linhas.moveNext()) {
        const QString cfop = linhas.field(QStringLiteral("CFOP")).textOrEmpty();
        // The query for zeroed detail runs only when all the sums agree.
        if (!paresDiferentes(sentido, linhas, variante).isEmpty() || ExisteDetalheZerado(cfop)) {
            grupo.adiciona(sentido.letra + cfop, cfop);
        }
    }
}

// Recomputes from the data as it is now, so a line corrected since the check no longer gives its
// sum texts.
QString explica(const Sentido& sentido, const QString& cfop)
{
    Contexto& ctx = contexto();
    const auto banco = ctx.leBanco();
    if (!banco) {
        return {};
    }
    const auto linhas =
        Recordset::snapshot(banco, SelecaoLinhasInterestaduais + QStringLiteral(R"( AND "CFOP" = ?)"),
                            {numeroDeclaracao(), cfop});
    bool& permissao = ctx.permissoes.*sentido.permissao;
    // When the line is gone, exits whose movement flag is down give the empty text and leave the
    // permission as it was. Otherwise the permission is raised along with the message.
    if (linhas.recordCount() == 0) {
        if (sentido.semLinhaSoComMovimento && !(ctx.movimento.*sentido.movimento)) {
            return {};
        }
        permissao = true;
        return sentido.semLinha;
    }
    const int variante = ComparaRefDataLimite(referenciaParaExplicar(banco));
    const QList<Par> pares = paresDiferentes(sentido, linhas, variante);
    QString texto;
    if (!pares.isEmpty()) {
        texto = (variante == 1 ? sentido.cabecalhoAnterior : sentido.cabecalhoPosterior) + Quebra;
        for (const Par par : pares) {
            texto += LinhasExplicacao[par];
            if (par != ST || sentido.quebraAposST) {
                texto += Quebra;
            }
        }
    }
    if (ExisteDetalheZerado(cfop)) {
        texto += Quebra + Quebra + sentido.zerados;
    }
    // Only entries, for which this field is false, lower the permission when the line exists;
    // exits leave it untouched.
    if (!sentido.semLinhaSoComMovimento) {
        permissao = false;
    }
    // Two breaks are added even when nothing was found, so the result is not empty for a line that
    // exists.
    return texto + Quebra + Quebra;
}

} // namespace

// This and the entries' counterpart leave the tax empty; the variants with "ComImposto" in their
// name sum it as well.
SomasInterestaduais SomaDetalhesSaidas(const QString& cfop)
{
    return somaDetalhes(saidas(), cfop, false);
}

SomasInterestaduais SomaDetalhesSaidasComImposto(const QString& cfop)
{
    return somaDetalhes(saidas(), cfop, true);
}

SomasInterestaduais SomaDetalhesEntradas(const QString& cfop)
{
    return somaDetalhes(entradas(), cfop, false);
}

SomasInterestaduais SomaDetalhesEntradasComImposto(const QString& cfop)
{
    return somaDetalhes(entradas(), cfop, true);
}

// One zeroed detail row is enough. The total covers the amount columns of both directions, so
// exits and entries share this query.
bool ExisteDetalheZerado(const QString& cfop)
{
    const auto banco = contexto().leBanco();
    if (!banco) {
        return false;
    }
    // A row with an empty amount has an empty total, which is not 0.
    return Recordset::snapshot(
               banco,
               QStringLiteral(
                   R"(SELECT "CFOP" FROM "tblDetalhesInterUFs" WHERE "CFOP" = ? AND "NroQOR" = ? AND
                     ("ValorContábil_1" + "BaseCálculo_1" + "ValorContábil_2" + "BaseCálculo_2" + "Imposto" +
                      "Outras" + "ICMSCobradoST" + "PetróleoEnergia" + "OutrosProdutos") = 0)"),
               {cfop, numeroDeclaracao()})
               .recordCount() != 0;
}

void ConsisteSaidasInterestaduais()
{
    consiste(saidas());
}

// Takes the CFOP alone, the part of the key after "C:", and compares it exactly; a pattern such as
// "6*" is not expanded here.
QString ExplicaSaidasInterestaduais(const QString& cfop)
{
    return explica(saidas(), cfop);
}

void ConsisteEntradasInterestaduais()
{
    consiste(entradas());
}

QString ExplicaEntradasInterestaduais(const QString& cfop)
{
    return explica(entradas(), cfop);
}

} // namespace Hulvane
