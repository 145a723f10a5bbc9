// Records 14 and 18: the states of an interstate CFOP line and the free-zone invoices of an exit.
#include "prefile/reader/ConsistePrefor.h"

#include "platform/Currency.h"
#include "platform/Dates.h"
#include "platform/Error.h"
#include "platform/Texts.h"
#include "platform/ui/Dialogs.h"
#include "prefile/reader/FieldTests.h"
#include "prefile/reader/FixedLookups.h"
#include "prefile/reader/ScratchRows.h"
#include "utility/validation/Pavrolt.h"

#include <QDate>
#include <QStringLiteral>

namespace Grasko {

namespace {

using platform::s;

} // namespace

// Wraps the whole block so that an exception ends like a refusal, with true. Refusals found by the
// checks are reported through erro inside and only pass through here.
bool ConsistePrefor::ProcessaCR14()
{
    // This block reports its own failures, those of its records 18 and of the line's totals included.
    try {
        return ProcessaCR14Registros();
    } catch (const std::exception& failure) {
        QString texto;
        // A platform::Error brings its own number and text; any other exception is shown under
        // number 5.
        if (const auto* error = dynamic_cast<const platform::Error*>(&failure)) {
            texto = QStringLiteral("erro igual a ") + QString::number(error->number()) + u' ' +
                    s(u"Descrição do erro = ") + error->message();
        } else {
            texto = s(u"erro igual a 5 Descrição do erro = ") + QString::fromUtf8(failure.what());
        }
        // The scratch database is closed before the message appears, so it is not held open while
        // the user reads.
        fechaBancoTemp();
        // The counter is raised before each record is read, so the number shown is that of the
        // record being worked on.
        dialogs_.message({texto + s(u"\r\nLinha nº ") + QString::number(contadorLinha_), s(u"Arquivo Pré-Formatado"),
                          platform::Buttons::Ok, platform::Icon::None, 1});
        return true;
    }
}

// Works through the records 14 that the current record 10 announces. For each one the order is:
// read, check the fields, add to the totals, check the rules, store, then take its records 18. The
// totals are compared after the loop, when the sums are complete. True from any step ends the
// block at once.
bool ConsistePrefor::ProcessaCR14Registros()
{
    const std::int32_t quantos = q14_;
    for (std::int32_t i = 0; i < quantos; ++i) {
        ++contadorLinha_;
        const Leitura leitura = ler(u"14");
        cr14_ = leitura.bytes;
        // The line end at positions 145 and 146 is tested before the end flag. A record without it
        // is reported for its separators; one that has it but comes with the end flag is blamed on
        // the count Q14 of record 10.
        if (cr14_.mid(144, 2) != "\r\n") {
            return erro(s(u"Tabela 4, CR=14 Campo - Separadores"), s(u"inconsistente, Posição 145"));
        }
        if (leitura.fim) {
            return erro(s(u"Tabela 3, CR=10 Campo - Q14"), s(u"inconsistente, Posição 144"));
        }
        const QByteArray uf = campo(u"14", u"UF");
        if (LefRigNumChr(uf)) {
            return erro(s(u"Tabela 4, CR=14 Campo - UF"), s(u"Inconsistente, Posição 3"));
        }
        // States must come in strictly ascending order within one CFOP, which also catches
        // duplicates: after 05, both 05 and 03 are refused. ultimaUF_ returns to 0 after a
        // finished block, so 00 fails as well.
        if (numberOf(uf) <= ultimaUF_) {
            return erro(s(u"Tabela 4, CR=14, Posição 3"), s(u"Campo UF duplicado ou fora de seqüência"));
        }
        ultimaUF_ = numberOf(uf);
        // Besides checking, this call sets q18_, which decides below whether records 18 follow.
        if (ValidaCamposCR14()) {
            return true;
        }
        const auto v = [this](const char16_t* name) { return valor(u"14", name); };
        TotaisCR14& t = totaisCR14_;
        t.valorContabil1 += v(u"ValorContábil_1");
        t.valorContabil2 += v(u"ValorContábil_2");
        t.baseCalculo1 += v(u"BaseCálculo_1");
        t.baseCalculo2 += v(u"BaseCálculo_2");
        t.outras += v(u"Outras");
        t.icmsCobradoST += v(u"ICMSCobradoST");
        t.petroleoEnergia += v(u"PetróleoEnergia");
        t.outrosProdutos += v(u"OutrosProdutos");
        // Imposto counts from 200201 on. For earlier references ValidaRegrasCR14 refuses an amount
        // above zero.
        if (numberOf(ref()) > 200112) {
            t.imposto += v(u"Imposto");
        }
        if (ValidaRegrasCR14()) {
            return true;
        }
        // The state's row is written before its records 18 are read, so it is already in the
        // scratch database if one of them is refused.
        ArmazenaInterestadual();
        if (q18_ > 0) {
            if (ProcessaRegistros18()) {
                return true;
            }
            q18_ = 0;
        }
    }
    if (ConfrontaTotaisCR14()) {
        return true;
    }
    // Readies the order test for the next CFOP, whose states start again from the lowest. A
    // refusal leaves the old value standing.
    ultimaUF_ = 0;
    return false;
}

bool ConsistePrefor::ValidaCamposCR14()
{
    const auto f = [this](const char16_t* name) { return campo(u"14", name); };
    if (LefRigNumChr(f(u"CR"))) {
        return erro(s(u"Tabela 04, CR=14, Campo - CR "), s(u"Inconsistentes, Posição 1"));
    }
    // Another record type here may also mean that Q14 announced more records than there are, so
    // the message names both positions.
    if (numberOf(f(u"CR")) != 14) {
        return erro(s(u"Tabela 04, CR=14, Campo - CR ou Q14"), s(u"Inconsistentes, Posição 1 ou 144"));
    }
    if (LefRigNumChr(f(u"UF"), true)) {
        return erro(s(u"Tabela 04, CR=14, Campo - UF"), s(u"Inconsistencia, Posição 3"));
    }
    // True means that the code is not in the table. The qualifier stays empty because the query
    // for "14" does not use it.
    if (fixas_->ConsultaTabelaFixa(QStringLiteral("14"), QString::fromLatin1(f(u"UF")), QString())) {
        return erro(s(u"Tabela 04, CR=14, Campo - UF"), s(u"Inválida, Posição 3"));
    }
    struct Amount {
        const char16_t* field;
        const char16_t* second;
    };
    // Nine amounts of 15 characters each, from position 5 up to Benef at 140. They are tested in
    // record order, so the first bad one is reported; zero is allowed.
    for (const Amount& amount : {Amount{u"ValorContábil_1", u"inconsistente, Posição 5"},
                                 Amount{u"BaseCálculo_1", u"Inconsistente, Posição 20"},
                                 Amount{u"ValorContábil_2", u"Inconsistente, Posição 35"},
                                 Amount{u"BaseCálculo_2", u"Inconsistente, Posição 50"},
                                 Amount{u"Imposto", u"Inconsistente, Posição 65"},
                                 Amount{u"Outras", u"Inconsistente, Posição 80"},
                                 Amount{u"ICMSCobradoST", u"Inconsistente, Posição 95"},
                                 Amount{u"PetróleoEnergia", u"Inconsistente, Posição 110"},
                                 Amount{u"OutrosProdutos", u"Inconsistente, Posição 125"}}) {
        if (LefRigNumChr(f(amount.field))) {
            return erro(s(u"Tabela 04, CR=14, Campo - ") + s(amount.field), s(amount.second));
        }
    }
    if (LefRigNumChr(f(u"Benef")) || numberOf(f(u"Benef")) > 1) {
        return erro(s(u"Tabela 04, CR=14, Campo - Benef"), s(u"Inconsistente, Posição 140"));
    }
    if (LefRigNumChr(f(u"Q18"))) {
        return erro(s(u"Tabela 04, CR=14, Campo - Q18"), s(u"Inconsistente, Posição 141"));
    }
    q18_ = static_cast<std::int32_t>(numberOf(f(u"Q18")));
    return false;
}

// Checks this record against the CFOP of the record 10 above it and against the reference. The
// values are read with valor and not tested again, so ValidaCamposCR14 has to come first.
bool ConsistePrefor::ValidaRegrasCR14()
{
    const auto v = [this](const char16_t* name) { return valor(u"14", name); };
    const QByteArray cfop = campo(u"10", u"CFOP");
    // The first digit gives the CFOP's group and the first four the full code: a field "610700"
    // yields 6 and 6107.
    const std::int64_t primeiro = leadingNumberOf(cfop.left(1));
    const std::int64_t quatro = leadingNumberOf(cfop.left(4));
    const std::int64_t uf = v(u"UF");
    const std::int64_t benef = v(u"Benef");
    const std::int64_t q18 = v(u"Q18");
    const auto r2 = [this] { return erro(s(u"Tabela 04, CR=14, Campo - Benef"), s(u"Inválido, Posição 140")); };
    if (uf == 26) {
        return erro(s(u"Tabela 04, CR=14, Campo - UF"), s(u"Inconsistente, Posição 3"));
    }
    // Together with the rule on Benef 1 below, this makes the two fields agree: records 18 are
    // announced exactly when Benef is 1.
    if (benef == 0 && q18 != 0) {
        return r2();
    }
    if ((quatro == 6107 || quatro == 6108) && benef != 0) {
        return erro(s(u"Tabela 04, CR=14, Posição 140."), s(u"Campo Benef Inválido para o CFOP informado no CR=10."));
    }
    // Benef 1 needs three things at once: a CFOP beginning with 6, one of the states 1, 3, 4, 23
    // or 24, and at least one record 18.
    if (benef == 1 && (primeiro != 6 || !(uf == 1 || uf == 3 || uf == 4 || uf == 23 || uf == 24) || q18 == 0)) {
        return r2();
    }
    // Which amounts must be zero depends on the group. A CFOP beginning with 2 may not fill the
    // second pair of amounts or ICMSCobradoST; one beginning with 6, below, may not fill
    // PetróleoEnergia or OutrosProdutos.
    if (primeiro == 2 && (v(u"ValorContábil_2") > 0 || v(u"BaseCálculo_2") > 0 || v(u"ICMSCobradoST") > 0)) {
        return erro(s(u"Tabela 04, CR=14, Campo - ValorContábil_2 ou BaseCálculo_2 ou ICMSCobradoST"),
                    s(u"Inválido, Posição 35 ou 50 ou 95"));
    }
    if (primeiro == 6 && (v(u"PetróleoEnergia") > 0 || v(u"OutrosProdutos") > 0)) {
        return erro(s(u"Tabela 04, CR=14, Campo - PetróleoEnergia ou OutrosProdutos"), s(u"Inválido, Posição 110 ou 125"));
    }
    if (numberOf(ref()) < 200201 && v(u"Imposto") > 0) {
        return erro(s(u"Tabela 04, CR=14, Campo - Imposto"), s(u"Inconsistente, Posição 65"));
    }
    return false;
}

void ConsistePrefor::ArmazenaInterestadual()
{
    // The state is kept by its code, which the fixed table of states has been found to hold.
    ScratchRows::Columns columns{{QStringLiteral("NroQOR"), nroQORAtual_},
                                 {QStringLiteral("CFOP"), cfopAtual_},
                                 {QStringLiteral("UF"), QString::fromLatin1(campo(u"14", u"UF"))}};
    // The record's field names serve as column names of the table too, so renaming one on either
    // side breaks the insert or the reading.
    for (const char16_t* name : {u"ValorContábil_1", u"BaseCálculo_1", u"ValorContábil_2", u"BaseCálculo_2", u"Outras",
                                 u"Imposto", u"ICMSCobradoST", u"PetróleoEnergia", u"OutrosProdutos"}) {
        columns.append({s(name), platform::Currency::fromCents(valor(u"14", name))});
    }
    rows_->insert(QStringLiteral("tblDetalhesInterUFs"), columns);
}

// Reads the q18_ invoices of the current record 14 and stores each as soon as its fields pass.
// Their sum is compared only afterwards, so a refusal there finds the rows already inserted.
bool ConsistePrefor::ProcessaRegistros18()
{
    for (std::int32_t i = 0; i < q18_; ++i) {
        ++contadorLinha_;
        const Leitura leitura = ler(u"18");
        cr18_ = leitura.bytes;
        // As with record 14, the line end is tested before the end flag; here it sits at positions
        // 54 and 55, and a wrong count points to Q18.
        if (cr18_.mid(53, 2) != "\r\n") {
            return erro(s(u"Tabela 5, CR=18 Campo - Separadores"), s(u"inconsistente, Posição 54"));
        }
        if (leitura.fim) {
            return erro(s(u"Tabela 4, CR=14 Campo - Q18"), s(u"inconsistente, Posição 141"));
        }
        if (ValidaCamposCR18()) {
            return true;
        }
        ArmazenaCR18();
    }
    return ConfrontaSomaCR18();
}

bool ConsistePrefor::ValidaCamposCR18()
{
    const auto f = [this](const char16_t* name) { return campo(u"18", name); };
    if (!classe_) {
        classe_ = std::make_unique<Pavrolt::Classe>();
    }
    if (LefRigNumChr(f(u"CR"))) {
        return erro(s(u"Tabela 05, CR=18, Campo - CR "), s(u"Inconsistentes, Posição 1"));
    }
    // Another type may come from a wrong Q18 as well, hence the two positions in the message.
    if (numberOf(f(u"CR")) != 18) {
        return erro(s(u"Tabela 05, CR=18, Campo - CR ou Q18"), s(u"Inconsistentes, Posição 1 ou 141"));
    }
    if (LefRigNumChr(f(u"NF"), true)) {
        return erro(s(u"Tabela 05, CR=18, Campo - NF"), s(u"Inconsistente, Posição 3"));
    }
    if (LefRigNumChr(f(u"Data")) || numberOf(f(u"Data")) <= 0) {
        return erro(s(u"Tabela 05, CR=18, Campo - Data"), s(u"Inconsistente, Posição 12"));
    }
    // The date has eight digits, so the day is tested along with the month; ArmazenaCR18 relies on
    // this when it cuts the text up.
    if (DataInvalida(f(u"Data"))) {
        return erro(s(u"Tabela 05, CR=18, Campo - Data"), s(u"Inválida, Posição 12"));
    }
    if (LefRigNumChr(f(u"Valor"), true)) {
        return erro(s(u"Tabela 05, CR=18, Campo - Valor"), s(u"Inconsistente, Posição 20"));
    }
    if (LefRigNumChr(f(u"CNPJDest"), true)) {
        return erro(s(u"Tabela 05, CR=18, Campo - CNPJDest"), s(u"Inconsistente, Posição 35"));
    }
    if (!classe_->verifica_cgc(QString::fromLatin1(f(u"CNPJDest")))) {
        return erro(s(u"Tabela 05, CR=18, Campo - CNPJDest"), s(u"Inválido, Posição 35"));
    }
    if (LefRigNumChr(f(u"MunicípioDest")) || numberOf(f(u"MunicípioDest")) <= 0) {
        return erro(s(u"Tabela 05, CR=18, Campo - MunicípioDest"), s(u"Inconsistente, Posição 49"));
    }
    if (fixas_->ConsultaTabelaFixa(QStringLiteral("18"), QString::fromLatin1(f(u"MunicípioDest")), QString())) {
        return erro(s(u"Tabela 05, CR=18, Campo - MunicípioDest"), s(u"Inválido, Posição 49"));
    }
    // Added last, so only an invoice that passed every test counts towards the sum that
    // ConfrontaSomaCR18 compares.
    totalValorCR18_ += numberOf(f(u"Valor"));
    return false;
}

// The state comes from the record 14 still held in cr14_, since an invoice does not carry it. With
// NroQOR and CFOP it ties the row to the one written by ArmazenaInterestadual.
void ConsistePrefor::ArmazenaCR18()
{
    const auto f = [this](const char16_t* name) { return campo(u"18", name); };
    // Cut as yyyymmdd: "20130715" becomes 15 July 2013.
    const QByteArray data = f(u"Data");
    rows_->insert(QStringLiteral("tblZFM_ALC"),
                  {{QStringLiteral("NroQOR"), nroQORAtual_},
                   {QStringLiteral("CFOP"), cfopAtual_},
                   {QStringLiteral("UF"), QString::fromLatin1(campo(u"14", u"UF"))},
                   {QStringLiteral("NF"), QString::fromLatin1(f(u"NF"))},
                   {QStringLiteral("Data"), QDate(data.left(4).toInt(), data.mid(4, 2).toInt(), data.mid(6, 2).toInt())},
                   {QStringLiteral("Valor"), platform::Currency::fromCents(numberOf(f(u"Valor")))},
                   {QStringLiteral("CNPJDest"), mascaraCNPJ(f(u"CNPJDest"))},
                   {QStringLiteral("MunicípioDest"), QString::fromLatin1(f(u"MunicípioDest"))}});
}

bool ConsistePrefor::ConfrontaSomaCR18()
{
    // The invoices may add up to less than the record's two amounts but not to more. With 100000
    // and 50000 cents, a sum of 150000 passes and 150001 is refused.
    if (valor(u"14", u"ValorContábil_1") + valor(u"14", u"ValorContábil_2") < totalValorCR18_) {
        return erro(s(u"Tabela 05, CR=18 Campo - Valor "), s(u"Somatório Incompatível com CR=14"));
    }
    // Cleared only after a successful comparison, so that the next state's invoices start from
    // zero.
    totalValorCR18_ = 0;
    return false;
}

} // namespace Grasko
