/*
 * Matches the free-zone notes in tblZFM_ALC against the per-state exit lines they should account
 * for, and reports the lines that do not agree. ConsisteZFMALC walks the lines picked by
 * LinhasExaminadas, takes one verdict for each from falha and adds an item for each failure.
 * ExplicaZFMALC later reads one such line again and words its faults through the same date, sum,
 * field and repetition queries. The two keep separate chains of tests, so a rule changed in one
 * has to be changed in the other. They share the context: its open file, the movement flag and the
 * double-click permission.
 */
#include "checks/core/RegrasZFMALC.h"

#include "checks/core/Contexto.h"
#include "checks/core/Inconsistencias.h"
#include "platform/Amounts.h"
#include "platform/Error.h"
#include "platform/Money.h"
#include "platform/db/Recordset.h"
#include "utility/validation/Pavrolt.h"

#include <optional>

namespace Hulvane {

namespace {

using platform::Currency;
using platform::Value;
using platform::db::FieldType;
using platform::db::Recordset;

const QString AbaZFMALC = QStringLiteral("ZFM/ALC");
const QString DuasQuebras = QStringLiteral("\r\n\r\n");
const QString SemBeneficio =
    QStringLiteral("Caso se refira a operação não sujeita ao regime de  benefícios da "
                   "ZFM/ALC, dê duplo clique sobre a sigla do Estado ") +
    QStringLiteral("para prosseguir.");
// Begins in lower case because it normally follows "Além disso, "; ExplicaZFMALC swaps the first
// letter for a capital when the sentence stands alone.
const QString SomaMaior =
    QStringLiteral("a soma das Notas Fiscais detalhadas para a UF, não pode ser maior que o valor lançado na "
                   "coluna Contribuinte, correspondente ao Valor Contábil da UF detalhada em Saídas "
                   "Interestaduais!");

// The per-state lines of the exits to the free-zone states whose CFOP line has exempt or non-taxed values.
const QString LinhasExaminadas = QStringLiteral(
    R"(SELECT DISTINCT "tblDetalhesInterUFs".* FROM "tblDetalhesCFOPs" INNER JOIN "tblDetalhesInterUFs"
         ON "tblDetalhesCFOPs"."CFOP" = "tblDetalhesInterUFs"."CFOP"
        AND "tblDetalhesCFOPs"."NroQOR" = "tblDetalhesInterUFs"."NroQOR"
       WHERE "tblDetalhesCFOPs"."IsentasNãoTrib" <> 0
         AND "tblDetalhesInterUFs"."UF" IN ('01', '03', '04', '23', '24')
         AND "tblDetalhesCFOPs"."NroQOR" = ? AND substr("tblDetalhesInterUFs"."CFOP", 1, 1) = '6')");

// The open file as the run last read it from NovaQor/DB/DbAtual (the group reads it when it starts), or
// read now when the run has none: looking the setting up again for every query costs more than the query.
std::shared_ptr<platform::db::Database> bancoOuLido()
{
    // The result can still be null when no file can be read, so each caller tests it and returns
    // its own neutral value.
    Contexto& ctx = contexto();
    return ctx.banco ? ctx.banco : ctx.leBanco();
}

// `colunas` is pasted into the SQL as it stands, so it must be a list of quoted column names
// written in the code; the CFOP and state are bound. The order by entry number decides which
// faulty note ValidaNotasZFMALC reports first.
Recordset notas(const std::shared_ptr<platform::db::Database>& aberto, const QString& colunas,
                const QString& cfop, const QString& uf)
{
    return Recordset::snapshot(aberto,
                               QStringLiteral("SELECT ") + colunas +
                                   QStringLiteral(R"( FROM "tblZFM_ALC" WHERE "NroQOR" = ? AND "CFOP" = ? AND
                                                     "UF" = ? ORDER BY "NroLançamento")"),
                               {numeroDeclaracao(), cfop, uf});
}

// Why a line fails, as the checker decides it: its header differs.
enum class Falha { Nenhuma, Dados, Faltando };

// Wrong data outranks a short total: Faltando is given only when dates, numbers and fields have
// all passed. With an accounting value of 100, notes adding up to 120 give Dados, 80 gives
// Faltando and 100 gives Nenhuma. A line without notes passes the date and field tests, sums to 0
// and so ends as Faltando.
Falha falha(const QString& cfop, const QString& uf, const Quantia& valorContabil)
{
    // Repetition is counted over the whole CFOP, so a number entered twice for one state also
    // fails the other states examined under that CFOP.
    if (!DatasNaReferencia(cfop, uf) || ContaNFRepetida(cfop) > 1) {
        return Falha::Dados;
    }
    const Quantia soma = SomaZFMALC(cfop, uf);
    if (!ValidaNotasZFMALC(cfop, uf).isEmpty() || verdadeiro(maior(soma, valorContabil))) {
        return Falha::Dados;
    }
    return verdadeiro(maior(valorContabil, soma)) ? Falha::Faltando : Falha::Nenhuma;
}

} // namespace

void ConsisteZFMALC()
{
    Contexto& ctx = contexto();
    if (ctx.parar) {
        return;
    }
    const auto aberto = ctx.leBanco();
    if (!aberto) {
        return;
    }
    // Sorting by CFOP first keeps the states of one CFOP in a row, which the tree needs to hang
    // them under a single group node.
    auto linhas = Recordset::snapshot(
        aberto,
        LinhasExaminadas +
            QStringLiteral(R"( ORDER BY "tblDetalhesInterUFs"."CFOP", "tblDetalhesInterUFs"."UF")"),
        {numeroDeclaracao()});
    if (linhas.eof()) {
        return;
    }
    // Set before any line is judged, so it stays set when all of them pass.
    ctx.movimento.zfmAlc = true;
    // Created at the first failing line, so a run without faults leaves no header. Later lines do
    // not change the header: if the first is short and the second has a wrong date, the third part
    // " 1" stays.
    std::optional<GrupoInconsistencias> grupo;
    for (; !linhas.eof(); linhas.moveNext()) {
        const QString cfop = linhas.field(QStringLiteral("CFOP")).textOrEmpty();
        const QString uf = linhas.field(QStringLiteral("UF")).textOrEmpty();
        const Falha f = falha(cfop, uf, quantia(linhas.field(QStringLiteral("ValorContábil_1"))));
        if (f == Falha::Nenhuma) {
            continue;
        }
        if (!grupo) {
            // The header tells of the first line's fault: a short total gets a third part.
            grupo.emplace(AbaZFMALC, f == Falha::Faltando ? AbaZFMALC + Separador + AbaZFMALC + Separador +
                                                                QStringLiteral(" 1")
                                                          : AbaZFMALC + Separador + AbaZFMALC + u' ');
        }
        // CFOP 6.109 and state 01 give the key "B:6.10901", followed by 6.109 as the parent's text
        // and the state's abbreviation as the item's own.
        grupo->adicionaTexto(AbaZFMALC + Separador + QStringLiteral("B:") + cfop + uf + Separador + cfop +
                             Separador + ObtemSiglaUF(uf));
    }
}

// Unlike falha, this does not stop at the first fault but appends each further one to the text. An
// empty `texto` therefore means that no fault has been found yet, and the permission is raised
// only in that state. A wrong date with a short total leaves it off; a short total followed by a
// repeated number leaves it on.
QString ExplicaZFMALC(const QString& cfopPai, const QString& uf)
{
    const auto aberto = bancoOuLido();
    if (!aberto) {
        return {};
    }
    const auto linha = Recordset::snapshot(
        aberto,
        QStringLiteral(
            R"(SELECT DISTINCT "tblDetalhesInterUFs".*, "tblDetalhesCFOPs"."IsentasNãoTrib" AS "IsentasNãoTrib"
               FROM "tblDetalhesCFOPs" INNER JOIN "tblDetalhesInterUFs"
                 ON "tblDetalhesCFOPs"."CFOP" = "tblDetalhesInterUFs"."CFOP"
                AND "tblDetalhesCFOPs"."NroQOR" = "tblDetalhesInterUFs"."NroQOR"
               WHERE "tblDetalhesCFOPs"."IsentasNãoTrib" <> 0 AND "tblDetalhesCFOPs"."NroQOR" = ?
                 AND "tblDetalhesInterUFs"."CFOP" = ? AND "tblDetalhesInterUFs"."UF" = ?
               ORDER BY "tblDetalhesInterUFs"."CFOP")"),
        {numeroDeclaracao(), cfopPai, uf});
    // Cleared before the test for a missing line, so that the permission of the item explained
    // before does not carry over.
    bool& permissao = contexto().permissoes.zfmAlc;
    permissao = false;
    if (linha.eof()) {
        return {};
    }
    const QString cfop = linha.field(QStringLiteral("CFOP")).textOrEmpty();
    const Quantia valorContabil = quantia(linha.field(QStringLiteral("ValorContábil_1")));
    QString texto;
    // A line without notes passes this test, so the missing detail is told by the zero-sum branch
    // below.
    if (!DatasNaReferencia(cfop, linha.field(QStringLiteral("UF")).textOrEmpty())) {
        texto = QStringLiteral("Data de emissão deve ser igual à referência da QOR!") + DuasQuebras;
    }
    const Currency soma = SomaZFMALC(cfop, uf);
    const QString campos = ValidaNotasZFMALC(cfop, uf);
    // At most one branch of this chain speaks. The sums are looked at only when the fields are
    // valid, and since a note of value zero is already invalid, a zero sum means no notes or
    // values that cancel out.
    if (!campos.isEmpty()) {
        texto = texto.isEmpty() ? campos + DuasQuebras
                                : texto + DuasQuebras + QStringLiteral("Além disso, ") + campos + DuasQuebras;
    } else if (soma.isZero()) {
        if (texto.isEmpty()) {
            texto = QStringLiteral("Não foi realizado qualquer detalhamento ZFM/ALC!") + DuasQuebras +
                    SemBeneficio + DuasQuebras;
            permissao = true;
        } else {
            texto += DuasQuebras +
                     QStringLiteral("Além disso, não foi realizado qualquer detalhamento ZFM/ALC!") +
                     DuasQuebras;
        }
    } else if (verdadeiro(maior(soma, valorContabil))) {
        texto = texto.isEmpty()
                    ? QStringLiteral("A") + SomaMaior.mid(1) + DuasQuebras
                    : texto + DuasQuebras + QStringLiteral("Além disso, ") + SomaMaior + DuasQuebras;
    } else if (verdadeiro(maior(valorContabil, soma))) {
        // The accounting value is dereferenced only after the comparison with it came out true. A
        // value of 100 against notes of 80 reports 20 as missing.
        const QString faltando = QStringLiteral("Pode estar faltando ") + QStringLiteral("(R$") +
                                 platform::formatMoney(*valorContabil - soma) +
                                 QStringLiteral(") nos lançamentos de ZFM/ALC. ");
        if (texto.isEmpty()) {
            texto = faltando + DuasQuebras + SemBeneficio + DuasQuebras;
            permissao = true;
        } else {
            texto += DuasQuebras + faltando + DuasQuebras;
        }
    }
    // Stands outside the chain above, so repeated numbers are told in addition to whichever fault
    // was found there.
    const int repetidas = ContaNFRepetida(cfop);
    if (repetidas > 1) {
        const QString existem =
            QStringLiteral("Existem %1 lançamentos ZFM/ALC com número da NF iguais. ").arg(repetidas);
        if (texto.isEmpty()) {
            texto =
                existem + QStringLiteral("Caso esta situação esteja correta, dê duplo clique.") + DuasQuebras;
            permissao = true;
        } else {
            texto += existem + DuasQuebras;
        }
    }
    return texto;
}

// True when there are no notes, since none contradicts the month; a single note without a date
// makes it false.
bool DatasNaReferencia(const QString& cfop, const QString& uf)
{
    const auto aberto = bancoOuLido();
    if (!aberto) {
        return false;
    }
    // Months compared as months: the declaration's own, whatever the current reference shows.
    const QDate referencia = referenciaParaExplicar(aberto);
    for (auto nota = notas(aberto, QStringLiteral(R"("Data")"), cfop, uf); !nota.eof(); nota.moveNext()) {
        const Value data = nota.field(QStringLiteral("Data"));
        if (data.isNull() || data.isEmpty()) {
            return false;
        }
        const QDate dia = data.toDate();
        // The year is compared too: for a declaration of 01/2003, a note of 01/2002 fails.
        if (dia.year() != referencia.year() || dia.month() != referencia.month()) {
            return false;
        }
    }
    return true;
}

// Groups by number without looking at the state, and reads only the first group in number order.
// With "100" entered twice and "200" three times the result is 2, not 5.
int ContaNFRepetida(const QString& cfop)
{
    const auto aberto = bancoOuLido();
    if (!aberto) {
        return 0;
    }
    const auto repetidas = Recordset::snapshot(
        aberto, QStringLiteral(R"(SELECT "NF", COUNT("NroLançamento") AS "Qtd" FROM "tblZFM_ALC"
                          WHERE "NroQOR" = ? AND "CFOP" = ? GROUP BY "NroQOR", "CFOP", "NF"
                          HAVING COUNT("NroLançamento") > 1 ORDER BY "NF")"),
        {numeroDeclaracao(), cfop}, {{QStringLiteral("Qtd"), FieldType::Long}});
    return repetidas.eof() ? 0 : repetidas.field(QStringLiteral("Qtd")).toLong();
}

Currency SomaZFMALC(const QString& cfop, const QString& uf)
{
    const auto aberto = bancoOuLido();
    if (!aberto) {
        return {};
    }
    // Grouping by the filtered columns gives one row at most, and none when there are no notes.
    const auto soma = Recordset::snapshot(
        aberto, QStringLiteral(R"(SELECT SUM("Valor") AS "SomaDeValor" FROM "tblZFM_ALC"
                          WHERE "NroQOR" = ? AND "CFOP" = ? AND "UF" = ? GROUP BY "NroQOR", "CFOP", "UF")"),
        {numeroDeclaracao(), cfop, uf}, {{QStringLiteral("SomaDeValor"), FieldType::Currency}});
    // No invoice, or invoices without any value, sum to 0.
    return soma.eof() ? Currency() : platform::amountOrZero(soma.field(QStringLiteral("SomaDeValor")));
}

// Tests each note in a fixed order, number, value, date and CNPJ, and returns at the first
// failure. A note lacking its number and having a bad CNPJ is told only of the number.
QString ValidaNotasZFMALC(const QString& cfop, const QString& uf)
{
    const auto aberto = bancoOuLido();
    if (!aberto) {
        return {};
    }
    const Pavrolt::Classe validacao;
    for (auto nota = notas(aberto, QStringLiteral(R"("NF", "Data", "Valor", "CNPJDest")"), cfop, uf);
         !nota.eof(); nota.moveNext()) {
        QString mensagem;
        Value cnpj = nota.field(QStringLiteral("CNPJDest"));
        if (nota.field(QStringLiteral("NF")).textOrEmpty().isEmpty()) {
            mensagem = QStringLiteral("Número da Nota fiscal inválida!");
        } else if (const Quantia valor = quantia(nota.field(QStringLiteral("Valor")));
                   !valor || valor->isZero()) {
            mensagem = QStringLiteral("Valor deve ser diferente de zero!");
        } else if (!DataValida(nota.field(QStringLiteral("Data")))) {
            mensagem = QStringLiteral("Data inválida!");
        } else if (!validacao.verifica_cgc(cnpj)) {
            mensagem = QStringLiteral("CNPJ inválido!");
        }
        if (!mensagem.isEmpty()) {
            return mensagem + DuasQuebras;
        }
    }
    return {};
}

// Parses the value's text again and discards the result: only whether the conversion throws
// counts. Just platform::Error means an invalid date; other exceptions pass through to the caller.
bool DataValida(const Value& valor)
{
    if (valor.isNull() || valor.isEmpty()) {
        return false;
    }
    try {
        Value(valor.toText()).toDateTime();
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

// Reads a table of municipalities, where one state may have several rows, and takes any one of
// them. This relies on the rows of one code carrying the same abbreviation.
QString ObtemSiglaUF(const QString& codigo)
{
    const auto aberto = bancoOuLido();
    if (!aberto) {
        return {};
    }
    const auto linha = Recordset::snapshot(
        aberto, QStringLiteral(R"(SELECT "UF" FROM "tblMunicípiosZFM_ALC" WHERE "CódigoUF" = ? LIMIT 1)"),
        {codigo});
    return linha.eof() ? QString() : linha.field(QStringLiteral("UF")).textOrEmpty();
}

} // namespace Hulvane
