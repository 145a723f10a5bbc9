/*
 * Checks the CFOP lines of one declaration and words the explanation of the items found.
 * ConsisteCFOPs turns each row into a LinhaCFOP, tests its code and its sums and adds an item when
 * a test fails; ConsisteCFOPsX99 then adds to the same group. The explanations keep nothing from
 * that run: they query again, so their text follows the data as it now stands. Both sides share
 * the queries and, for single lines, codigoValido and LinhaCFOP, while the context carries the
 * open file, the stop flag and the double-click permission.
 */
#include "checks/core/RegrasCFOPs.h"

#include "checks/core/ComparaRefDataLimite.h"
#include "checks/core/Contexto.h"
#include "checks/core/Inconsistencias.h"
#include "checks/core/RegrasComuns.h"
#include "platform/Amounts.h"
#include "platform/db/Recordset.h"

namespace Hulvane {

namespace {

using platform::Currency;
using platform::db::Recordset;

const QString AbaCFOPs = QStringLiteral("Lançamento de CFOPs");

// Ends at the first condition on purpose: the check appends an ORDER BY, the explanation a second
// condition with its own parameter. Every column LinhaCFOP reads must be listed here.
const QString SelecaoLinhasCFOPs = QStringLiteral(
    R"(SELECT "ValorContábil", "BaseCálculo", "Imposto", "IsentasNãoTrib", "Outras", "ImpostoRetidoST",
              "ImpRetSubstitutoST", "ImpRetSubstituido", "OutrosImpostos", "CFOP"
       FROM "tblDetalhesCFOPs" WHERE "NroQOR" = ?)");

// Codes of the old three-digit form whose fourth digit was never given.
const QString SelecaoX99 = QStringLiteral(
    R"(SELECT "CFOP" FROM "tblDetalhesCFOPs" WHERE "NroQOR" = ? AND PATTERN_MATCH("CFOP", '*.99') ORDER BY "CFOP")");

// One row with its sums already made, so that the check and the explanation judge a line by the
// same figures. An empty column makes the sums that include it empty, not smaller.
struct LinhaCFOP {
    QString cfop;
    Quantia valorContabil;
    Quantia base;
    Quantia imposto;
    Quantia retidoST;
    // The parts of the accounting value and their sum with the ST amounts of the reference's variant.
    Quantia partes;
    Quantia somaPartes;

    LinhaCFOP(const Recordset& linha, int variante)
        : cfop(linha.field(QStringLiteral("CFOP")).textOrEmpty())
        , valorContabil(quantia(linha.field(QStringLiteral("ValorContábil"))))
        , base(quantia(linha.field(QStringLiteral("BaseCálculo"))))
        , imposto(quantia(linha.field(QStringLiteral("Imposto"))))
        , retidoST(quantia(linha.field(QStringLiteral("ImpostoRetidoST"))))
    {
        // The ST amounts stay out of this sum so that ConsisteCFOPs can tell a line with only tax
        // values from one with a base. With base 100, exempt 20, others 0 and other taxes 5 it is
        // 125; an ST amount of 10 makes somaPartes 135.
        partes = soma(soma(soma(base, quantia(linha.field(QStringLiteral("IsentasNãoTrib")))),
                           quantia(linha.field(QStringLiteral("Outras")))),
                      quantia(linha.field(QStringLiteral("OutrosImpostos"))));
        // Before the cut-over month the ST amount was one column; from it on, the substitute's and the
        // substituted's.
        somaPartes = variante == 1
                         ? soma(partes, retidoST)
                         : soma(soma(partes, quantia(linha.field(QStringLiteral("ImpRetSubstitutoST")))),
                                quantia(linha.field(QStringLiteral("ImpRetSubstituido"))));
    }

    // Null when either amount is.
    Logico excedeTeto() const
    {
        // The amounts are dereferenced only when both are present. Otherwise maior is called just
        // for its empty result, which leaves the ceiling undecided.
        return imposto && base ? Logico(platform::aboveQuarterOf(*imposto, *base)) : maior(imposto, base);
    }
};

// Whether the code belongs to a set valid in the reference year; a code the table does not hold is not.
bool codigoValido(const std::shared_ptr<platform::db::Database>& banco, const QString& cfop, int ano)
{
    const auto codigo = Recordset::snapshot(
        banco, QStringLiteral(R"(SELECT "Conjunto" FROM "tblTodosCFOPs" WHERE "CFOP" = ?)"), {cfop});
    if (codigo.eof()) {
        return false;
    }
    // The accepted sets depend on the year: a code of set "3" fails for 2003 and passes for 2004,
    // and one of set "1" fails from 2003 on.
    const QString conjunto = codigo.field(QStringLiteral("Conjunto")).textOrEmpty();
    if (ano <= 2002) {
        return conjunto == u"1";
    }
    if (ano == 2003) {
        return conjunto == u"2";
    }
    if (ano == 2004) {
        return conjunto == u"2" || conjunto == u"3";
    }
    return conjunto == u"2" || conjunto == u"3" || conjunto == u"4";
}

void ConsisteCFOPsX99(const std::shared_ptr<platform::db::Database>& banco, GrupoInconsistencias& grupo)
{
    Contexto& ctx = contexto();
    // The flag is read again because the line loop of ConsisteCFOPs may just have raised it; one
    // invalid code there is enough to keep the X.99 item out.
    if (ctx.parar) {
        return;
    }
    if (Recordset::snapshot(banco, SelecaoX99, {numeroDeclaracao()}).recordCount() > 0) {
        ctx.movimento.cfops = true;
        grupo.adiciona(QStringLiteral("O:X.99"), QStringLiteral("X.99"));
    }
}

} // namespace

void ConsisteCFOPs()
{
    const auto declaracao = declaracaoParaConsistir();
    if (!declaracao) {
        return;
    }
    Contexto& ctx = contexto();
    // Taken only after declaracaoParaConsistir, which is what sets the handle in the context.
    const auto banco = ctx.banco;
    auto linhas = Recordset::snapshot(banco, SelecaoLinhasCFOPs + QStringLiteral(R"( ORDER BY "CFOP")"),
                                      {numeroDeclaracao()});
    GrupoInconsistencias grupo(AbaCFOPs);
    const int ano = declaracao->referencia.year();
    if (linhas.recordCount() < 1) {
        return;
    }
    ctx.movimento.cfops = true;
    const int variante = ComparaRefDataLimite(declaracao->referencia);
    for (; !linhas.eof(); linhas.moveNext()) {
        const LinhaCFOP linha(linhas, variante);
        bool falha = false;
        if (!codigoValido(banco, linha.cfop, ano)) {
            // There is no break here, so later lines with invalid codes get their items too. The
            // amounts of this line are not tested.
            ctx.parar = true;
            falha = true;
        } else {
            // A line of tax values alone (a complementary tax, say) passes.
            const Logico soImposto = e(e(igual(linha.valorContabil, Zero), igual(linha.partes, Zero)),
                                       ou(difere(linha.imposto, Zero), difere(linha.retidoST, Zero)));
            // The exemption comes first because such a line would otherwise fail: with accounting
            // value 0, parts 0 and tax 50, somaPartes is 0, which is a failure by itself. An
            // undecided soImposto does not exempt. An empty part leaves both somaPartes tests
            // undecided, yet a tax above the ceiling still fails the line.
            falha =
                !verdadeiro(soImposto) && verdadeiro(ou(ou(linha.excedeTeto(), igual(linha.somaPartes, Zero)),
                                                        difere(linha.valorContabil, linha.somaPartes)));
        }
        if (falha) {
            grupo.adiciona(QStringLiteral("A:") + linha.cfop, linha.cfop);
        }
    }
    // A reference in 2000 gets no X.99 item; one in 2001 can.
    if (ano > 2000) {
        ConsisteCFOPsX99(banco, grupo);
    }
}

QString ExplicaCFOPs(const QString& cfop)
{
    Contexto& ctx = contexto();
    const auto banco = ctx.leBanco();
    if (!banco) {
        return {};
    }
    const auto linhas = Recordset::snapshot(banco, SelecaoLinhasCFOPs + QStringLiteral(R"( AND "CFOP" = ?)"),
                                            {numeroDeclaracao(), cfop});
    // A reference, so each outcome below writes straight into the context. Without an open file
    // the function has already returned and the earlier permission stands.
    bool& permissao = ctx.permissoes.cfops;
    if (linhas.recordCount() <= 0) {
        permissao = true;
        return QStringLiteral("Não foi lançado nenhum CFOP!");
    }
    const QDate referencia = referenciaParaExplicar(banco);
    // The code is judged before the amounts, as in the check, so a line with an invalid code gets
    // this text alone, whatever its values.
    if (!codigoValido(banco, linhas.field(QStringLiteral("CFOP")).textOrEmpty(), referencia.year())) {
        permissao = false;
        return QStringLiteral("CFOP não válido para esta referência de QOR!");
    }
    const LinhaCFOP linha(linhas, ComparaRefDataLimite(referencia));
    // Both totals must be known to be zero. An accounting value of 100 with parts of 0 goes on to
    // the difference text below, and its permission is granted.
    if (verdadeiro(e(igual(linha.somaPartes, Zero), igual(linha.valorContabil, Zero)))) {
        permissao = false;
        return QStringLiteral("Não foi lançado nenhum valor neste CFOP! ") + Quebra +
               QStringLiteral("Lance os valores correspondentes ao CFOP ou remova-o do Lançamento de CFOPs!");
    }
    permissao = true;
    QString texto;
    if (verdadeiro(difere(linha.valorContabil, linha.somaPartes))) {
        texto = QStringLiteral("O Valor Contábil não é igual a soma dos valores de: "
                               "Base de Cálculo, Isentas e Não Tributadas, Outras, "
                               "Imposto Retido por Substituição Tributária e Outros "
                               "Impostos.") +
                Quebra + Quebra;
    }
    // Both faults can be reported together; the opening words depend on whether the difference
    // text is already there.
    if (verdadeiro(linha.excedeTeto())) {
        texto += texto.isEmpty() ? QStringLiteral("O Imposto deve ser menor ")
                                 : QStringLiteral("Além disso, o Imposto deve ser menor ");
        texto += QStringLiteral("ou igual a 25% do valor referente à Base de Cálculo!") + Quebra + Quebra;
    }
    // With neither fault the result is an empty text, though the permission has been granted.
    if (!texto.isEmpty()) {
        texto += QStringLiteral("Retorne à aleta Lançamento de CFOP para corrigir a inconsistência.") +
                 Quebra +
                 QStringLiteral("Caso esta situação esteja correta, dê duplo clique sobre o CFOP "
                                "correspondente para prosseguir.");
    }
    return texto;
}

QString ExplicaCFOPsX99()
{
    Contexto& ctx = contexto();
    if (!ctx.banco) {
        return {};
    }
    // Uses the same query as the check, so the codes listed are those that raise the item, in code
    // order.
    auto linhas = Recordset::snapshot(ctx.banco, SelecaoX99, {numeroDeclaracao()});
    if (linhas.recordCount() == 0) {
        return {};
    }
    QString texto = QStringLiteral("CFOP`s inválidos para esta referência: ") + Quebra;
    for (; !linhas.eof(); linhas.moveNext()) {
        texto += linhas.field(QStringLiteral("CFOP")).textOrEmpty() + Quebra;
    }
    texto += QStringLiteral("Favor retornar à aleta lançamentos de CFOPs excluindo os lançamentos ") +
             Quebra +
             QStringLiteral("inválidos e realizando-os novamente nos CFOPs corretos, com o quarto ") +
             Quebra + QStringLiteral("dígito para os CFOPs. ");
    // Reached only when at least one code was listed; the early returns leave the permission as it
    // was.
    ctx.permissoes.cfops = false;
    return texto;
}

} // namespace Hulvane
