/*
 * Checks the assessment of a declaration, own operations and ST, and explains its items when they
 * are clicked. The check walks the occurrence rows, then compares balance, deductions and payments
 * as the ledger computes them, then runs the integrity checks. It lists items, sets flags in the
 * run context and may delete payments. The explainers keep nothing from the check: they query the
 * database again and choose their text by the tail of the item's key, so keys and explanations
 * must change together.
 */
#include "checks/core/RegrasApuracao.h"

#include "checks/core/ComparaRefDataLimite.h"
#include "checks/core/Contexto.h"
#include "checks/core/Inconsistencias.h"
#include "checks/core/RegrasComuns.h"
#include "checks/core/RegrasDetalhamento.h"
#include "data/objects/ICMS.h"
#include "platform/Dates.h"
#include "platform/Error.h"
#include "platform/Money.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace Hulvane {

namespace {

using platform::Currency;
using platform::Value;
using platform::db::FieldType;
using platform::db::Recordset;

const QString AbaApuracao = QStringLiteral("Apuração");

// The codes whose sender lists must not name the taxpayer itself.
const QStringList CodigosCentralizadores{QStringLiteral("002.18"), QStringLiteral("002.19"),
                                         QStringLiteral("007.29"), QStringLiteral("007.30"),
                                         QStringLiteral("002.26"), QStringLiteral("007.48")};

// What an item does to the run context besides being listed.
enum Efeito : unsigned {
    Nenhum = 0,
    Bloqueia = 1,          // raises the blocking flag
    Permite = 2,           // raises the assessment double-click permission
    Proibe = 4,            // clears it
    PermiteSaldoCredor = 8 // raises the ST-credit-balance permission
};

class ItensApuracao {
public:
    // The assessment permission is one flag for the whole tab, not one per item, so the last item
    // carrying Permite or Proibe decides it. If one item carried both, Proibe would win, being
    // applied second.
    void adiciona(const QString& chave, const QString& texto, unsigned efeito)
    {
        grupo_.adiciona(chave, texto);
        Contexto& ctx = contexto();
        if ((efeito & Bloqueia) != 0) {
            ctx.bloqueio = true;
        }
        if ((efeito & Permite) != 0) {
            ctx.permissoes.apuracao = true;
        }
        if ((efeito & Proibe) != 0) {
            ctx.permissoes.apuracao = false;
        }
        if ((efeito & PermiteSaldoCredor) != 0) {
            ctx.permissoes.saldoCredorST = true;
        }
    }

private:
    GrupoInconsistencias grupo_{AbaApuracao};
};

// The ledger the group reads, kept for the process like the ledger of the assessment pages.
Fenlow::ICMS& icms()
{
    static Fenlow::ICMS objeto;
    return objeto;
}

// Binds the ledger to the open file and to the declaration of the run, whose own month picks the
// ledger's ST columns: the month on screen may be another declaration's, or none.
Fenlow::ICMS& ligaICMS(QDate referencia)
{
    Contexto& ctx = contexto();
    Fenlow::ICMS& ledger = icms();
    // The ledger lives as long as the process, so file, declaration and month are all set at each
    // binding; leaving one out would mix in figures of the declaration bound before.
    ledger.DBIndex(ctx.caminhoBanco);
    ledger.setNroQOR(numeroDeclaracao());
    ledger.setReferencia(referencia);
    return ledger;
}

// A figure of the ledger as money: its text "#,##0.00" ("0,00 " for a negative balance) or an amount;
// Empty when the ledger computed nothing. A text that is not money raises 13.
Quantia figura(const Value& valor)
{
    // No value is kept apart from zero, because a zero tax makes pagamentoUnico delete payments.
    if (valor.isEmpty() || valor.isNull()) {
        return std::nullopt;
    }
    // Amounts are converted directly; only text goes through the money parser.
    if (valor.type() != platform::ValueType::Text) {
        return valor.toCurrency();
    }
    const auto quantia = platform::parseMoney(valor.toText());
    if (!quantia) {
        throw platform::Error(
            platform::errc::TypeMismatch, QStringLiteral("Hulvane"),
            QStringLiteral("O valor \"%1\" da apuração não é um valor monetário.").arg(valor.toText()));
    }
    return quantia;
}

// A missing operand gives a missing difference and not zero, so a tax that could not be computed
// is not passed on as nothing to pay.
Quantia menos(Quantia a, Quantia b)
{
    if (!a || !b) {
        return std::nullopt;
    }
    return *a - *b;
}

// A missing count reads as 0, which the payment rules take as no payments.
std::int32_t contagem(const Value& valor)
{
    return valor.isEmpty() || valor.isNull() ? 0 : valor.toLong();
}

// One kind of assessment, own operations or ST, as the payment rules see it.
struct Tipo {
    // Each reader asks the ledger at the moment of the call. Figuras calls the first two once,
    // while the payment readers are called at each use.
    Quantia (*saldo)(Fenlow::ICMS&);
    Quantia (*deducoes)(Fenlow::ICMS&);
    Quantia (*pagamentos)(Fenlow::ICMS&);
    std::int32_t (*pagamentosContados)(Fenlow::ICMS&);
    // Also the value of the OpPróprias column that selects this kind's payments for deletion.
    bool proprias;
    QString chaveDeducoes;
    QString textoDeducoes;
    // It becomes the group node's text, and explicaNo cuts 13 characters of the node's path after
    // the tab: "Pagamentos\Im" for own operations, "Pagamentos ST" for ST. Renaming it breaks the
    // choice of explanation in ExplicaApuracao.
    QString textoPagamentos;
};

const Tipo& proprias()
{
    static const Tipo tipo{
        [](Fenlow::ICMS& l) { return figura(l.Campo063ICMS()); },
        [](Fenlow::ICMS& l) { return figura(l.Campo064IcmsRPA()); },
        [](Fenlow::ICMS& l) { return figura(l.PagamentosICMS()); },
        [](Fenlow::ICMS& l) { return contagem(l.PagamentosICMSContar()); },
        true,
        QStringLiteral("M:Deduções"),
        QStringLiteral("Apuração ICMS"),
        QStringLiteral("Pagamentos"),
    };
    return tipo;
}

const Tipo& st()
{
    static const Tipo tipo{
        [](Fenlow::ICMS& l) { return figura(l.Campo063IcmsST11()); },
        [](Fenlow::ICMS& l) { return figura(l.Campo064IcmsST11()); },
        [](Fenlow::ICMS& l) { return figura(l.PagamentosICMS_ST()); },
        [](Fenlow::ICMS& l) { return contagem(l.PagamentosICMS_STConta()); },
        false,
        QStringLiteral("M:Deduções ICMS-ST"),
        QStringLiteral("Apuração ICMS-ST-11"),
        QStringLiteral("Pagamentos ST"),
    };
    return tipo;
}

// The figures of one kind as the payment rules compare them, read once per run: the rules delete
// payments, never the rows these come from. Field 065 is the balance due less the deductions.
struct Figuras {
    Quantia saldo;
    Quantia deducoes;
    // Computed from the two members above and so must stay declared after them. A balance of
    // 100,00 with deductions of 30,00 gives 70,00.
    Quantia imposto;

    Figuras(const Tipo& tipo, Fenlow::ICMS& ledger)
        : saldo(tipo.saldo(ledger))
        , deducoes(tipo.deducoes(ledger))
        , imposto(menos(saldo, deducoes))
    {}
};

void deducoes(ItensApuracao& itens, const Tipo& tipo, const Figuras& figuras)
{
    // Equal amounts pass: deductions of 100,00 on a balance of 100,00 leave a tax of zero. The
    // item takes the permission away but does not raise the blocking flag.
    if (verdadeiro(maior(figuras.deducoes, figuras.saldo))) {
        itens.adiciona(tipo.chaveDeducoes, tipo.textoDeducoes, Proibe);
    }
}

// The payments are read afresh: a deletion before changes them.
void somaPagamentos(ItensApuracao& itens, const Tipo& tipo, const Figuras& figuras, Fenlow::ICMS& ledger)
{
    // A tax of 70,00 with payments of 50,00 is listed. With no payment at all, or with a tax of
    // zero, nothing is listed here.
    if (tipo.pagamentosContados(ledger) > 0 &&
        verdadeiro(e(difere(tipo.pagamentos(ledger), figuras.imposto), difere(figuras.imposto, Zero)))) {
        itens.adiciona(QStringLiteral("M:Imposto a recolher"), tipo.textoPagamentos, Bloqueia | Proibe);
    }
}

// Nothing to pay: the payments of that kind go. Exactly one payment: the user confirms its date.
void pagamentoUnico(ItensApuracao& itens, const Tipo& tipo, const Figuras& figuras, Fenlow::ICMS& ledger)
{
    // Only an exact zero deletes: deductions above the balance give a negative tax, which goes to
    // the second branch. The deletion belongs to the transaction of executaRegras, so a failure
    // later in the run brings the payments back.
    if (verdadeiro(igual(figuras.imposto, Zero))) {
        contexto().banco->execute(
            QStringLiteral(R"(DELETE FROM "tblPagamento" WHERE "NroQOR" = ? AND "OpPróprias" = ?)"),
            {numeroDeclaracao(), tipo.proprias});
    } else if (verdadeiro(difere(figuras.imposto, Zero)) && tipo.pagamentosContados(ledger) == 1) {
        // podeAlternar knows no letter 1 and so lets this node toggle whatever the permission
        // says. The permission raised here opens the F, L, M and N items, until a later item
        // clears it.
        itens.adiciona(QStringLiteral("1:Imposto a recolher"), tipo.textoPagamentos, Bloqueia | Permite);
    }
}

// The code selects the rules: 02 looks only at the fixed amount, 03 only at the payment sums, and
// 01 at deductions, sums and single payments. Any other code adds nothing.
void regime(ItensApuracao& itens, const QString& codigo, Fenlow::ICMS& ledger)
{
    if (codigo == u"02") {
        const auto linha = Recordset::snapshot(
            contexto().banco, QStringLiteral(R"(SELECT "ICMSFixPerRES" FROM "tblQOR" WHERE "NroQOR" = ?)"),
            {numeroDeclaracao()});
        const Quantia fixado =
            linha.eof() ? Quantia() : quantia(linha.field(QStringLiteral("ICMSFixPerRES")));
        // A missing declaration row, an unfilled amount and a zero amount are all treated alike.
        if (!fixado || fixado->isZero()) {
            itens.adiciona(QStringLiteral("L:ICMS Fix. Período"), QStringLiteral("ICMS Fixado no Período"),
                           Proibe);
        }
    } else if (codigo == u"01" || codigo == u"03") {
        // Both sets of figures are taken before any payment is deleted and serve all the steps
        // below.
        const Figuras daPropria(proprias(), ledger);
        const Figuras daST(st(), ledger);
        if (codigo == u"03") {
            somaPagamentos(itens, proprias(), daPropria, ledger);
            somaPagamentos(itens, st(), daST, ledger);
            return;
        }
        // The sequence sets both the order of the items and the permission left at the end. For
        // own operations the single-payment step comes last, so its Permite overrides a Proibe
        // from the sum step.
        deducoes(itens, proprias(), daPropria);
        somaPagamentos(itens, proprias(), daPropria, ledger);
        pagamentoUnico(itens, proprias(), daPropria, ledger);
        // For ST the single-payment step comes first, so a Proibe from the deduction or sum step
        // after it stands. One ST payment that differs from the tax gives both items and leaves
        // the permission down.
        pagamentoUnico(itens, st(), daST, ledger);
        deducoes(itens, st(), daST);
        somaPagamentos(itens, st(), daST, ledger);
    }
}

// A free occurrence needs a value, a text and its legal basis.
bool ocorrenciaLivreIncompleta(const Recordset& linha)
{
    // Only codes ending in 99, such as 002.99, are free occurrences; other codes may lack text or
    // legal basis without being listed.
    if (!linha.field(QStringLiteral("CódSubItem")).textOrEmpty().endsWith(u"99")) {
        return false;
    }
    // One failing field is enough, and a text made only of blanks or line breaks counts as empty.
    return verdadeiro(igual(quantia(linha.field(QStringLiteral("Valor"))), Zero)) ||
           RetiraEspacos(linha.field(QStringLiteral("Ocorrência"))).isEmpty() ||
           RetiraEspacos(linha.field(QStringLiteral("FLegal"))).isEmpty();
}

// One W item per sender row, own and ST, of that code that names the taxpayer.
void ieCentralizadora(ItensApuracao& itens, const QString& codigo, const QString& ie)
{
    // The query takes the code's rows of both kinds, since it does not filter on OpPróprias; the
    // join leaves out occurrences without a sender.
    auto remetentes = Recordset::snapshot(
        contexto().banco,
        QStringLiteral(R"(SELECT "tblIEsRemetente"."IERemetente" AS "IERemetente" FROM "tblOcorrências"
                          INNER JOIN "tblIEsRemetente" ON "tblOcorrências"."Código" = "tblIEsRemetente"."Código"
                          WHERE "tblOcorrências"."CódSubItem" = ? AND "tblOcorrências"."NroQOR" = ?
                          ORDER BY "tblIEsRemetente"."Código", "tblIEsRemetente"."IERemetente")"),
        {codigo, numeroDeclaracao()});
    for (; !remetentes.eof(); remetentes.moveNext()) {
        // The comparison is of the exact text, so the two registrations must be written the same
        // way to match.
        if (remetentes.field(QStringLiteral("IERemetente")).textOrEmpty() == ie) {
            itens.adiciona(QStringLiteral("W:") + codigo, QStringLiteral("Crédito/Débito"),
                           Bloqueia | Proibe);
        }
    }
}

QString aviso(const QString& data, const QString& referencia, bool opProprias)
{
    return QStringLiteral("Aviso: Foi informada uma data de vencimento (") + data +
           QStringLiteral(") na QOR de referência ") + referencia + QStringLiteral(". ") +
           QStringLiteral(
               "Se esta estiver correta, dê duplo clique sobre o item de verificação apontado para "
               "confirmar a informação e prosseguir na consistência. ") +
           (opProprias
                ? QStringLiteral("Caso contrário, retorne para a aba de Apuração do ICMS, campo 65 "
                                 "\"Imposto a Recolher\", e corrija a inconsistência.")
                : QStringLiteral("Caso contrário, retorne para a aba de Apuração do ICMS-ST-11, campo 65 "
                                 "\"Imposto a Recolher\", e corrija a inconsistência."));
}

// pagamentoUnico lists its item only for a single payment, but the payments may have changed by
// the time of the click. The first by PagtoID is then shown, and with none left the date in the
// notice is blank.
QString explicaPagamento(bool opProprias)
{
    const auto banco = contexto().leBanco();
    if (!banco) {
        return {};
    }
    // The run's declaration, whichever one the reference component has selected.
    const auto pagamentos = Recordset::snapshot(
        banco,
        QStringLiteral(
            R"(SELECT "Data" FROM "tblPagamento" WHERE "NroQOR" = ? AND "OpPróprias" = ? ORDER BY "PagtoID")"),
        {numeroDeclaracao(), opProprias});
    QString data;
    if (!pagamentos.eof()) {
        const Value valor = pagamentos.field(QStringLiteral("Data"));
        // A value not stored as a date is shown as its own text and not refused.
        data = valor.type() == platform::ValueType::Date ? platform::formatDate(valor.toDate())
                                                         : valor.textOrEmpty();
    }
    return aviso(data, platform::formatMonthYear(referenciaParaExplicar(banco)), opProprias);
}

// Repeats the tests of ocorrenciaLivreIncompleta on the rows as they are now, one by one, to say
// which field fails. A code with several rows gets one combined text.
QString explicaSubitem(const QString& codigo, bool opProprias)
{
    const auto banco = contexto().leBanco();
    if (!banco) {
        return {};
    }
    auto linha = Recordset::snapshot(
        banco, QStringLiteral(R"(SELECT "Valor", "FLegal", "Ocorrência" FROM "tblOcorrências"
                          WHERE "NroQOR" = ? AND "CódSubItem" = ? AND "OpPróprias" = ? ORDER BY "Código")"),
        {numeroDeclaracao(), codigo, opProprias});
    // The occurrence may have been removed since the item was listed; this is the answer then.
    if (linha.eof()) {
        return QStringLiteral("Não foi lançado nenhum Subitem em Apuração ICMS e ICMS-ST-11!");
    }
    bool semFundamento = false;
    bool semTexto = false;
    bool semValor = false;
    // Each flag stays up once a row raises it, so the same lack in three rows is reported on one
    // line.
    for (; !linha.eof(); linha.moveNext()) {
        semFundamento = semFundamento || RetiraEspacos(linha.field(QStringLiteral("FLegal"))).isEmpty();
        semTexto = semTexto || RetiraEspacos(linha.field(QStringLiteral("Ocorrência"))).isEmpty();
        semValor = semValor || verdadeiro(igual(quantia(linha.field(QStringLiteral("Valor"))), Zero));
    }
    QString texto;
    if (semFundamento) {
        texto += QStringLiteral("Fundamentação Legal não foi preenchida!") + Quebra;
    }
    if (semTexto) {
        texto += QStringLiteral("Ocorrência não foi preenchida!") + Quebra;
    }
    if (semValor) {
        // A zero value says the same as an empty text, on a line of its own.
        texto += QStringLiteral("Ocorrência não foi preenchida!") + Quebra;
    }
    return texto;
}

} // namespace

// Serves to tell whether a field has content, not to tidy it: inner spaces go too, so "a b"
// becomes "ab", and a text of spaces and line breaks becomes empty. Tabs stay. A null value gives
// the empty text.
QString RetiraEspacos(const Value& valor)
{
    QString texto = valor.textOrEmpty();
    texto.remove(u' ');
    texto.remove(u'\r');
    texto.remove(u'\n');
    return texto;
}

// Groups the sender rows of the two codes by registration and looks for one that occurs more than
// once: a sender listed under 002.19 and again under 007.30 counts 2. It uses the database already
// in the context and does not look it up again, so a run or a leBanco call must come first. With
// the stop flag up the answer is false.
bool ExisteIEDuplicada(const Value& nroQor)
{
    Contexto& ctx = contexto();
    if (ctx.parar || !ctx.banco) {
        return false;
    }
    const auto repetidas = Recordset::snapshot(ctx.banco,
                                               QStringLiteral(
                                                   R"(SELECT "tblIEsRemetente"."IERemetente" AS "IERemetente",
                      COUNT("tblIEsRemetente"."IERemetente") AS "NroIEDuplicada"
               FROM "tblOcorrências" INNER JOIN "tblIEsRemetente"
                    ON "tblOcorrências"."Código" = "tblIEsRemetente"."Código"
               WHERE "tblOcorrências"."CódSubItem" IN ('002.19', '007.30') AND "tblOcorrências"."NroQOR" = ?
               GROUP BY "tblIEsRemetente"."IERemetente" HAVING COUNT("tblIEsRemetente"."IERemetente") > 1)"),
                                               {nroQor.isEmpty() ? Value::null() : nroQor},
                                               {{QStringLiteral("NroIEDuplicada"), FieldType::Long}});
    return !repetidas.eof();
}

// The steps go from occurrences to detail, ledger, payments and integrity checks. The integrity
// checks come last, so any item they list clears a double-click permission that a payment item
// raised. Without a declaration to check nothing is touched, not even the movement flag.
void ConsisteApuracao()
{
    const auto declaracao = declaracaoParaConsistir();
    if (!declaracao) {
        return;
    }
    Contexto& ctx = contexto();
    // A value of 1, a month before the cut-over, switches the ST credit balance check on and the
    // duplicate sender and detail checks off.
    const int variante = ComparaRefDataLimite(declaracao->referencia);
    // One object serves the whole group: a second one would write the tab's header again, and
    // montaArvore would show that as an ordinary item.
    ItensApuracao itens;

    auto linha = Recordset::snapshot(
        ctx.banco,
        QStringLiteral(
            R"(SELECT "NroQOR", "Código", "CódSubItem", "Valor", "FLegal", "Ocorrência", "OpPróprias"
               FROM "tblOcorrências" WHERE "NroQOR" = ? ORDER BY "OpPróprias", "CódSubItem", "Código")"),
        {numeroDeclaracao()});
    if (!linha.eof()) {
        // Any occurrence row counts as movement, complete or not.
        ctx.movimento.apuracao = true;
        bool ha00219 = false;
        bool ha00730 = false;
        for (; !linha.eof(); linha.moveNext()) {
            const QString codigo = linha.field(QStringLiteral("CódSubItem")).textOrEmpty();
            if (ocorrenciaLivreIncompleta(linha)) {
                const bool propria = linha.field(QStringLiteral("OpPróprias")).toBool();
                // The text tells the two kinds apart later: explicaNo takes a parent text ending
                // in "11" as ST and anything else as own operations. The key's last six characters
                // are the sub-item code it looks up.
                itens.adiciona(QStringLiteral("F:Subitem ") + codigo,
                               propria ? QStringLiteral("Apuração ICMS")
                                       : QStringLiteral("Apuração ICMS-ST-11"),
                               Nenhum);
            }
            ha00219 = ha00219 || codigo == u"002.19";
            ha00730 = ha00730 || codigo == u"007.30";
            if (CodigosCentralizadores.contains(codigo)) {
                // This runs once per occurrence row although the query covers all rows of the
                // code, so two rows of 002.18 can list the same item twice; montaArvore shows
                // neighbouring repeats once.
                ieCentralizadora(itens, codigo, declaracao->ie);
            }
        }
        // The two flags spare the query unless both codes occur in the declaration.
        if (variante != 1 && ha00219 && ha00730 && ExisteIEDuplicada(numeroDeclaracao())) {
            itens.adiciona(QStringLiteral("N:002.19/007.30"), QStringLiteral("Crédito/Débito"),
                           Bloqueia | Proibe);
        }
    }

    if (variante != 1 && !VerificaDetalhamento().isEmpty()) {
        itens.adiciona(QStringLiteral("R:Detalhamento"), QStringLiteral("Dados Inconsistentes"),
                       Bloqueia | Proibe);
    }

    // The binding must come before the credit balance below and before regime, since both read
    // their figures from this ledger.
    Fenlow::ICMS& ledger = ligaICMS(declaracao->referencia);
    // A missing figure is not greater than zero and lists nothing. The item has a permission of
    // its own, so the Proibe of other items does not affect it.
    if (variante == 1 && verdadeiro(maior(figura(ledger.Campo066IcmsST11()), Zero))) {
        itens.adiciona(QStringLiteral("K:Saldo Credor"), QStringLiteral("Apuração ICMS-ST-11"),
                       PermiteSaldoCredor);
    }

    regime(itens, declaracao->regime, ledger);

    // These three checks return a text, empty when nothing was found; here only its presence
    // matters, as the wording is given at the click.
    if (!VerificaViolacaoBanco(numeroDeclaracao()).isEmpty()) {
        itens.adiciona(QStringLiteral("P:Violacão do Banco"), QStringLiteral("Referência Corrompida"),
                       Bloqueia | Proibe);
    }
    if (!VerificaSubstitutos(numeroDeclaracao()).isEmpty()) {
        itens.adiciona(QStringLiteral("S:Dados Inconsistentes"), QStringLiteral("Substituto/Substituído"),
                       Bloqueia | Proibe);
    }
    if (!VerificaEstrutura().isEmpty()) {
        itens.adiciona(QStringLiteral("T:Filhos"), QStringLiteral("Estrutura"), Bloqueia | Proibe);
    }
}

// The text is the tail explicaNo cuts from a key, with a length fixed per letter. For M it is 8
// characters: "M:Deduções" gives "Deduções", "M:Deduções ICMS-ST" gives " ICMS-ST" with its
// leading blank, and "M:Imposto a recolher" gives "recolher". A new key must keep its tail
// distinct at that length. What matches no fixed text is looked up as a sub-item code.
QString ExplicaApuracao(const QString& texto, bool opProprias)
{
    // This call also refreshes the path that ligaICMS gives to the ledger, so it must come before
    // the balance is read.
    const auto banco = contexto().leBanco();
    if (texto == u"Saldo Credor" && banco &&
        verdadeiro(maior(figura(ligaICMS(referenciaParaExplicar(banco)).Campo066IcmsST11()), Zero))) {
        // The item is listed only for months before the cut-over, so from that month on there is
        // no text to give.
        if (ComparaRefDataLimite(referenciaParaExplicar(banco)) == 1) {
            return QStringLiteral("Verificar se o Saldo Credor constante na QOR-ST-11, em operações "
                                  "internas, não foi ") +
                   QStringLiteral(
                       "gerado indevidamente na qualidade de CONTRIBUINTE SUBSTITUÍDO. Caso positivo, ") +
                   QStringLiteral("lance o valor do 'Imposto Retido por Sub Trib', constante na aleta ") +
                   QStringLiteral(
                       "'Lançamento de CFOP', juntamente com o valor de 'Outros Impostos', se existir.");
        }
        return {};
    }
    if (texto == u"ICMS Fix. Período") {
        return QStringLiteral("Preencha o campo ICMS Fixado para o Período.");
    }
    if (texto == u"Deduções" || texto == u" ICMS-ST") {
        return QStringLiteral("O Valor do campo 064 (Deduções) deve ser obrigatoriamente ") +
               QStringLiteral("menor ou igual ao campo 063 (Saldo Devedor).");
    }
    if (texto == u"recolher") {
        return QStringLiteral("O Valor do campo 065 (Imposto a recolher) deve ser obrigatoriamente ") +
               QStringLiteral("igual a soma dos pagamentos.");
    }
    if (texto == u"Pagamentos\\Im" || texto == u"Pagamentos ST") {
        return explicaPagamento(texto == u"Pagamentos\\Im");
    }
    // What is left is a code such as 002.99, and only here does opProprias matter.
    if (!texto.isEmpty()) {
        return explicaSubitem(texto, opProprias);
    }
    // Reached with an empty text, which explicaNo passes when a payment node's path has no
    // backslash.
    return QStringLiteral("ICMS Fixado para o Período deve ser maior que zero!") + Quebra;
}

QString ExplicaIECentralizadora()
{
    return QStringLiteral("Não é possível indicar a própria IE como IE centralizadora.");
}

QString ExplicaIEDuplicada()
{
    return QStringLiteral("Não deve existir valores para a mesma IE lançados nos Subitens 002.19 e 007.30.");
}

} // namespace Hulvane
