// Records 10: the CFOP lines of a declaration, their field checks, their cross-checks against the
// reference, the header and their records 14, and their storage.
#include "prefile/reader/ConsistePrefor.h"

#include "platform/Amounts.h"
#include "platform/Currency.h"
#include "platform/Texts.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "prefile/reader/FieldTests.h"
#include "prefile/reader/FixedLookups.h"
#include "prefile/reader/ScratchRows.h"

#include <QStringLiteral>
#include <initializer_list>

namespace Grasko {

namespace {

using platform::s;

// Used for the lists of single codes; an empty list gives false.
bool oneOf(std::int64_t value, std::initializer_list<std::int64_t> values)
{
    for (const std::int64_t v : values) {
        if (value == v) {
            return true;
        }
    }
    return false;
}

// Both bounds are excluded. The callers pass the round numbers around a group: between(l4, 5350,
// 5400) takes 5351 to 5399 and leaves out 5350 and 5400 themselves.
bool between(std::int64_t value, std::int64_t above, std::int64_t below)
{
    return value > above && value < below;
}

// The leading characters of a CFOP field as a number: L1 to L4 of the rules.
std::int64_t lead(const QByteArray& cfop, int n)
{
    // For the field "610800", n = 1 gives 6, n = 3 gives 610 and n = 4 gives 6108.
    return leadingNumberOf(cfop.left(n));
}

} // namespace

// Reads the q10_ records 10 of the current declaration, each with its records 14. True means stop:
// an error was raised or a question answered so; false means that all lines were taken. For each
// line the order is line end, code, field checks, cross-checks, storage, sums, then the children,
// and each step relies on those before it.
bool ConsistePrefor::ProcessaCFOPs()
{
    for (std::int32_t i = 0; i < q10_; ++i) {
        ++contadorLinha_;
        const Leitura leitura = ler(u"10");
        cr10_ = leitura.bytes;
        // mid counts from 0, so these are positions 148 and 149, right after the record's 147
        // characters. A shorter line fails here too, which lets the later code index into the CFOP
        // field without asking for its length.
        if (cr10_.mid(147, 2) != "\r\n") {
            return erro(s(u"Tabela 3, CR=10 Campo - Separadores"), s(u"inconsistente, Posição 148"));
        }
        // The end came while q10_ still announced records, so the message points at the count in
        // the header and not at this line.
        if (leitura.fim) {
            return erro(s(u"Tabela 2, CR=05 Campo - Q10"), s(u"inconsistente, Posição 150"));
        }
        // Kept apart from contadorLinha_, so that ConfrontaTotaisCR14 can name the line of the
        // record 10 itself.
        linhaCFOP_ = contadorLinha_;
        const QByteArray cfop = campo(u"10", u"CFOP");
        // Must come before the numeric comparison below, which needs a field of digits.
        if (LefRigNumChr(cfop)) {
            return erro(s(u"Tabela 3, CR=10 Campo - CFOP"), s(u"Inconsistente, posição 3"));
        }
        // Codes must rise strictly within a declaration, compared over all six digits: 110200 may
        // follow 110100, but neither 110100 again nor 110000 may.
        if (numberOf(cfop) <= ultimoCFOP_) {
            return erro(s(u"Tabela 3, CR=10 Campo - CFOP"), s(u"duplicado ou fora de seqüência, posição 3"));
        }
        ultimoCFOP_ = numberOf(cfop);
        // The field checks go first because the cross-checks take the fields as numbers. They also
        // set q14_, which decides further down whether records 14 are read.
        if (ValidaCamposCFOP() || ValidaCruzamentosCFOP()) {
            return true;
        }
        if (GravaCFOP()) {
            return true;
        }

        // The amount a line adds to the sums below, in cents; ValorContábil and the taxes stay out
        // of it.
        const std::int64_t montante =
            valor(u"10", u"BaseCálculo") + valor(u"10", u"IsentasNãoTrib") + valor(u"10", u"Outras");
        const std::int64_t l1 = lead(cfop, 1);
        const std::int64_t l3 = lead(cfop, 3);
        const std::int64_t l4 = lead(cfop, 4);
        const std::int64_t refN = numberOf(ref());
        if (l1 == 1) {
            somaEntradas_ += montante;
        }
        if (oneOf(l1, {5, 6, 7})) {
            somaSaidas_ += montante;
        }
        // Codes have three significant digits up to December 2002 and four from January 2003, so
        // each activity is recognised by l3 before and by l4 after.
        if (refN <= 200212) {
            if (oneOf(l3, {561, 562, 563, 661, 662, 663, 761})) {
                somaTransporte_ += montante;
            }
            if (oneOf(l3, {551, 552, 553})) {
                somaComunicacoes_ += montante;
            }
            if ((l3 >= 541 && l3 <= 546) || (l3 >= 641 && l3 <= 646)) {
                somaEnergia_ += montante;
            }
        } else {
            if (between(l4, 5350, 5400) || between(l4, 6350, 6400) || between(l4, 7350, 7400)) {
                somaTransporte_ += montante;
            }
            if (between(l4, 5300, 5350) || between(l4, 6300, 6350) || between(l4, 7300, 7350)) {
                somaComunicacoes_ += montante;
            }
            // From 200801 the code 5360 adds to two sums: it also lies between 5350 and 5400, so
            // the transport sum has already taken it.
            if (between(l4, 5250, 5300) || between(l4, 6250, 6300) || between(l4, 7250, 7300) ||
                oneOf(l4, {5153, 6153}) || (refN >= 200801 && l4 == 5360)) {
                somaEnergia_ += montante;
            }
        }
        if (q14_ > 0) {
            if (ProcessaCR14()) {
                return true;
            }
            // With RegTrib 4 ValidaCamposCFOP does not assign q14_, so a count left standing would
            // make a later line look for records 14 it does not have.
            q14_ = 0;
        }
    }
    // The next declaration begins its own ascending sequence, and its first code may be lower than
    // the last one here.
    ultimoCFOP_ = 0;
    return false;
}

// Checks the fields of the current record 10 one at a time, against their format, the catalogue
// and the declaration's reference and regime. The first failure ends it through erro, so the order
// of the tests decides which message appears. It also leaves the number of records 14 in q14_.
bool ConsistePrefor::ValidaCamposCFOP()
{
    const auto f = [this](const char16_t* name) { return campo(u"10", name); };
    const QByteArray cfop = f(u"CFOP");
    const QString campoCFOP = QString::fromLatin1(cfop);
    const QByteArray refText = ref();
    const std::int64_t refN = numberOf(refText);
    // The code as the catalogue writes it. After 200212 "610800" becomes "6.108"; up to then
    // "612000" becomes "6.12" and "599100" becomes "5.99.1", the fourth digit being shown only
    // when it is not zero.
    const QString exibido = refN > 200212
        ? campoCFOP.left(1) + u'.' + campoCFOP.mid(1, 3)
        : campoCFOP.left(1) + u'.' + campoCFOP.mid(1, 2) + (cfop.at(3) != '0' ? u'.' + campoCFOP.mid(3, 1) : QString());
    const std::int64_t l2 = lead(cfop, 2);
    const std::int64_t l3 = lead(cfop, 3);
    const std::int64_t l4 = lead(cfop, 4);
    // The second and third digits alone, for rules that hold whatever the first digit is: 99 for
    // "599100".
    const std::int64_t d23 = leadingNumberOf(cfop.mid(1, 2));
    const QString naoLocalizado =
        s(u"Campo CFOP Inválido (CFOP de Grupo ou não localizado na tabela para a referência informada): ");

    if (LefRigNumChr(f(u"CR"))) {
        return erro(s(u" Tabela 3, CR=10, Campo - CR Inconsistentes, Posição 1"));
    }
    // The message names Q10 as well, because a wrong count in the header can bring a line of
    // another record here.
    if (numberOf(f(u"CR")) != 10) {
        return erro(s(u"Tabela 3, CR=10, Campo - CR ou Q10"), s(u"Inconsistentes, Posição 1 ou 150"));
    }
    if (LefRigNumChr(cfop, true)) {
        return erro(s(u"Tabela 3, CR=10, Campo - CFOP Inconsistente, Posição 3 (1º Caso): ") + exibido);
    }
    // Holds for 200101 to 200212 only: a code ending in 99 then needs a sub-code, so "599000" is
    // refused and "599100" goes on.
    if (refN > 200012 && refN <= 200212 && d23 == 99 && cfop.at(3) == '0') {
        return erro(s(u"Tabela 3, CR=10, Campo - CFOP Inconsistente, Posição 3 (2º Caso): ") + exibido);
    }
    // True means the code was not found in the set that conjuntoDe picks for this reference.
    if (fixas_->ConsultaTabelaFixa(QStringLiteral("10"), exibido, conjuntoDe(refText))) {
        return erro(s(u"Tabela 3, CR=10, Posição 3:"), naoLocalizado + campoCFOP);
    }
    // A field name, used for both the lookup and the message, and the second part of that message.
    struct Amount {
        const char16_t* field;
        const char16_t* second;
    };
    for (const Amount& amount : {Amount{u"ValorContábil", u"Inconsistente, Posição 9 "},
                                 Amount{u"BaseCálculo", u"Inconsistente, Posição 24 "},
                                 Amount{u"Imposto", u"Inconsistente, Posição 39"},
                                 Amount{u"IsentasNãoTrib", u"Inconsistente, Posição 54 "},
                                 Amount{u"Outras", u"Inconsistente, Posição 69"},
                                 Amount{u"ImpostoRetidoST", u"Inconsistente, Posição 84"}}) {
        if (LefRigNumChr(f(amount.field))) {
            return erro(s(u"Tabela 3, CR=10, Campo - ") + s(amount.field), s(amount.second));
        }
    }
    // This amount must be zero from 200201 on. ValidaCruzamentosCFOP has the counterpart: the two
    // ImpRet amounts must be zero before that month.
    if (numberOf(f(u"ImpostoRetidoST")) > 0 && refN > 200112) {
        return erro(s(u"Tabela 3, CR=10, Campo - ImpostoRetidoST"), s(u"Inconsistente, Posição 84"));
    }
    if (LefRigNumChr(f(u"ImpRetSubstitutoST"))) {
        return erro(s(u"Tabela 3, CR=10, Campo - ImpRetSubstitutoST"), s(u"Inconsistente, Posição 99"));
    }
    // Kept out of the loop above because the message spells the name differently from the field.
    if (LefRigNumChr(f(u"ImpRetSubstituido"))) {
        return erro(s(u"Tabela 3, CR=10, Campo - ImpRetSubstituÍdo"), s(u"Inconsistente, Posição 114"));
    }
    if (LefRigNumChr(f(u"OutrosImpostos"))) {
        return erro(s(u"Tabela 3, CR=10, Campo - OutrosImpostos"), s(u"Inconsistente, Posição 129"));
    }
    if (LefRigNumChr(f(u"Q14"))) {
        return erro(s(u"Tabela 3, CR=10, Campo - Q14"), s(u"Inconsistente, Posição 144"));
    }
    if (refN > 200212 && oneOf(l4, {1602, 5602, 5927})) {
        return erro(s(u"Tabela 3, CR=10, Posição 3 - Campo CFOP Inválido para Ref > 200212 CFOP = ") + campoCFOP);
    }
    if (oneOf(l3, {185, 285, 585, 685})) {
        return erro(s(u"Tabela 3, CR=10, Posição 3 - Campo CFOP Inválido (CFOP de Grupo): ") + campoCFOP);
    }
    if (oneOf(l4, {1605, 5605})) {
        return erro(s(u"Tabela 3, CR=10, Posição 3 - Campo CFOP Inválido para Ref > 200412 ") + campoCFOP,
                    s(u"CFOP de grupo ou não localizado na tabela para a referência informada"));
    }
    // Refused for every reference; the reference only chooses between the two wordings.
    if (l4 == 5606) {
        return erro(refN > 200512
                        ? s(u"Tabela 3, CR=10, Posição 3 - Este CFOP está desabilitado no Programa da QOR. CFOP: ") + campoCFOP
                        : s(u"Tabela 3, CR=10, Posição 3 - Campo CFOP Inválido: ") + campoCFOP);
    }
    // Outside RegTrib 4 the count is taken over as it stands; whether it suits the code is left to
    // ValidaCruzamentosCFOP.
    if (numberOf(campo(u"05", u"RegTrib")) != 4) {
        q14_ = static_cast<std::int32_t>(numberOf(f(u"Q14")));
    } else {
        if (numberOf(f(u"Q14")) != 0) {
            return erro(s(u"Tabela 3, CR=10, Campo - Q14"), s(u"Inconsistente, Posição 144 (Regime = 04)"));
        }
        const QString invalido = s(u"Tabela 3, CR=10, Campo - CFOP Inválido, Posição 3 (Reg. Trib. = 4, Ref ");
        // RegTrib 4 admits only the codes listed here. For 200212 and before, that is 17x, 57x,
        // 196 or anything with 99 in its second and third digits.
        if (refN <= 200212) {
            if (!(oneOf(l2, {17, 57}) || l3 == 196 || d23 == 99)) {
                return erro(invalido + s(u"<= 200212): ") + campoCFOP);
            }
        } else if (!((l4 >= 1401 && l4 <= 1449) || (l4 >= 5401 && l4 <= 5449) || oneOf(l2, {19, 59}))) {
            // References after 200312 get two further ranges, 1651 to 1699 and 5651 to 5699. In
            // 2003 a code such as 5655 is still refused.
            if (refN > 200312) {
                if (!((l4 >= 1651 && l4 <= 1699) || (l4 >= 5651 && l4 <= 5699))) {
                    return erro(invalido + s(u"> 200312): ") + campoCFOP);
                }
            } else {
                return erro(invalido + s(u"> ") + QString::fromLatin1(refText) + s(u" ): ") + campoCFOP);
            }
        }
    }
    if (refN < 200801 && oneOf(l4, {1360, 5360})) {
        return erro(s(u"Tabela 3, CR=10, Posição 3:"), naoLocalizado + campoCFOP);
    }
    return false;
}

// Checks the record's fields against each other, the reference and the header. It expects
// ValidaCamposCFOP to have passed. Besides its result it sets the atividade flags for the
// activities that the codes show.
bool ConsistePrefor::ValidaCruzamentosCFOP()
{
    const QByteArray cfop = campo(u"10", u"CFOP");
    const QString campoCFOP = QString::fromLatin1(cfop);
    const std::int64_t l1 = lead(cfop, 1);
    const std::int64_t l2 = lead(cfop, 2);
    const std::int64_t l3 = lead(cfop, 3);
    const std::int64_t l4 = lead(cfop, 4);
    const std::int64_t m23 = leadingNumberOf(cfop.mid(1, 2));
    // Read from the field and not from q14_, which is not assigned for RegTrib 4.
    const std::int64_t q14 = valor(u"10", u"Q14");
    const QByteArray refText = ref();
    const std::int64_t refN = numberOf(refText);

    // Together with the next test this makes records 14 follow exactly the lines whose code begins
    // with 2 or 6: none may be missing there, and none may be announced elsewhere.
    if ((l1 == 2 || l1 == 6) && q14 == 0) {
        return erro(s(u"Tabela 3, CR=10, Campo - CFOP_x_Q14"), s(u"Inválido, Posição 3_x_144 (A)"));
    }
    if (l1 != 2 && l1 != 6 && q14 > 0) {
        return erro(s(u"Tabela 03, CR=10, Campo - CFOP_x_Q14"), s(u"Inconsistente, Posição 3_x_144 (B)"));
    }
    const std::int64_t base = valor(u"10", u"BaseCálculo");
    // A line without a base may have any tax, zero included; with a base, a tax of zero is an
    // error.
    if (base > 0) {
        const std::int64_t imposto = valor(u"10", u"Imposto");
        if (imposto == 0) {
            return erro(s(u"Tabela 03, CR=10, Campo - Imposto"), s(u"Inconsistente, Posição 39."));
        }
        // A tax above a quarter of the base is put as a question, not refused outright. The &&
        // order matters: pergunta runs only when the amount is above the limit, and only its true
        // result ends the check.
        if (platform::aboveCentRoundedQuarterOf(platform::Currency::fromCents(imposto),
                                                platform::Currency::fromCents(base)) &&
            pergunta(s(u"Tabela 03, CR=10, Campo - Imposto"), s(u"Inconsistente, Posição 39, Linha nº "),
                     contadorLinha_)) {
            return true;
        }
    }

    const QString m1a = s(u"Tabela 03, CR=10, Campo - CFOP_x_Referencia");
    const QString m1b = s(u"Inconsistente ");
    // Codes used before the month they begin in. 5667, for example, is refused for 200906 and
    // passes this test from 200907.
    if ((refN < 200607 && oneOf(l4, {1505, 1506, 2505, 2506, 5504, 5505, 6504, 6505})) ||
        (refN < 200907 && oneOf(l4, {5667, 6667, 7667})) ||
        (refN < 201007 && oneOf(l4, {1934, 2934, 5934, 6934})) ||
        (refN < 201101 && oneOf(l4, {1128, 2128, 3128})) || (refN < 200805 && l4 == 6360)) {
        return erro(m1a, m1b);
    }
    if (refN > 200212 && oneOf(l4, {5109, 5110})) {
        return erro(s(u"Tabela 3, CR=10, Posição 3 - Campo CFOP Inválido para Ref > 200212 - CFOP = ") + campoCFOP);
    }
    if ((refN < 200801 && oneOf(l4, {1360, 5360})) ||
        (refN <= 200412 && (between(l4, 1930, 1934) || between(l4, 2930, 2934) || oneOf(l4, {5359, 5933, 6359, 6933})))) {
        return erro(s(u"Tabela 3, CR=10, Posição 3:"),
                    s(u"Campo CFOP Inválido (CFOP de Grupo ou não localizado na tabela para a referência informada): ") +
                        campoCFOP);
    }

    // The two amounts are judged as one sum, so either of them is enough to require a code from
    // the sets below.
    const std::int64_t retido = valor(u"10", u"ImpRetSubstituido") + valor(u"10", u"ImpRetSubstitutoST");
    // setA uses the codes before 2003. The other sets build on one another, each adding codes to
    // the one before, so a code once admitted stays admitted in later periods.
    const bool setA = between(l3, 170, 180) || between(l3, 270, 280) || between(l3, 570, 580) ||
                      between(l3, 670, 680) || oneOf(l3, {196, 296, 597, 697}) || m23 == 99;
    const bool setB = between(l4, 1400, 1450) || between(l4, 2400, 2450) || between(l4, 5400, 5450) ||
                      between(l4, 6400, 6450) || oneOf(l2, {19, 29, 59, 69});
    const bool setC = setB || between(l4, 1650, 1700) || between(l4, 2650, 2700) || between(l4, 5650, 5700) ||
                      between(l4, 6650, 6700);
    const bool setD = setC || oneOf(l4, {1360, 5360});
    const bool setE = setD || l4 == 6360;
    const QString retencao = s(u"Tabela 03, CR=10, Campo - CFOP_x_ImpRetSubstitutoST_x_ImpRetSubstituÍdo");
    // Each branch covers one period and its set. A line with code 5655 and an amount withheld is
    // refused for 200312, where setB applies, and accepted for 200401, where setC adds 5651 to
    // 5699.
    if (refN < 200201) {
        if (retido > 0) {
            return erro(s(u"Tabela 03, CR=10, Campo - ImpRetSubstitutoST_x_ImpRetSubstituÍdo"),
                        s(u"Inconsistente, Posição 99_x_114"));
        }
    } else if (refN < 200301) {
        if (retido != 0 && !setA) {
            return erro(retencao, s(u"Inconsistente, Posição 3_x_99_x_114 (ImpRetSubstituido: Ref <= 200212)"));
        }
    } else if (refN < 200401) {
        if (retido != 0 && !setB) {
            return erro(retencao, s(u"Inconsistente, Posição 3_x_99_x_114 (ImpRetSubstituido: Ref > 200212)"));
        }
    } else if (refN < 200801) {
        if (retido != 0 && !setC) {
            return erro(retencao,
                        s(u"Inconsistente, Posição 3_x_99_x_114 (ImpRetSubstituido: Ref > 200312 e Ref <= 200712)"));
        }
    } else if (refN < 200805) {
        if (retido != 0 && !setD) {
            return erro(retencao, s(u"Inconsistente, Posição 3_x_99_x_114 (ImpRetSubstituido: Ref > 200712)"));
        }
    } else if (retido != 0 && !setE) {
        return erro(retencao, s(u"Inconsistente, Posição 3_x_99_x_114 (ImpRetSubstituido: Ref > 200805)"));
    }

    // References are compared as text here, which orders them like numbers because they are six
    // digits, year first.
    if (refText > "200012" && campo(u"05", u"RegTrib") != "04") {
        const bool antigo = refText <= "200212";
        const QString coluna = antigo ? s(u": Ref <= 200212)") : s(u": Ref > 200212)");
        // casa tells whether the line's code belongs to the activity, and flag points to the
        // member to set when it does.
        struct Grupo {
            bool casa;
            bool* flag;
            const char16_t* nome;
            const char16_t* primeira;
        };
        // The same code ranges as in the sums of ProcessaCFOPs, except that 5153, 6153 and 5360
        // count there as energy but do not raise the energy flag here. A change to a range
        // concerns both places.
        const Grupo grupos[] = {
            {antigo ? oneOf(l3, {561, 562, 563, 661, 662, 663, 761})
                    : between(l4, 5350, 5400) || between(l4, 6350, 6400) || between(l4, 7350, 7400),
             &atividadeTransportes_, u"Transportes", u"Tabela 2, CR=05, Campos - Q30 ou CFOP Inconsistentes"},
            {antigo ? oneOf(l3, {551, 552, 553})
                    : between(l4, 5300, 5350) || between(l4, 6300, 6350) || between(l4, 7300, 7350),
             &atividadeComunicacoes_, u"Comunicações", u"Tabela 2, CR=05, Campo - Q30 ou CFOP Inconsistentes"},
            {antigo ? (l3 >= 541 && l3 <= 546) || (l3 >= 641 && l3 <= 646)
                    : between(l4, 5250, 5300) || between(l4, 6250, 6300) || between(l4, 7250, 7300),
             &atividadeEnergiaEletrica_, u"Energia Elétrica", u"Tabela 2, CR=05, Campo - Q30 ou CFOP Inconsistentes"},
        };
        for (const Grupo& grupo : grupos) {
            if (!grupo.casa) {
                continue;
            }
            // Codes of these activities need records 30, so a declaration that announces none is
            // refused and the flag stays as it was.
            if (q30_ == 0) {
                return erro(s(grupo.primeira),
                            s(u"Posições 158 ou 03 respectivamente (") + s(grupo.nome) + coluna);
            }
            *grupo.flag = true;
        }
    }
    return false;
}

// Compares the current record 10 with the totals of its records 14 and then clears them. Up to
// 200112 every difference is put as a question; from 200201 a difference in the tax or the amounts
// withheld is an error. For a code beginning with neither 2 nor 6 it only clears the totals.
bool ConsistePrefor::ConfrontaTotaisCR14()
{
    const QByteArray cfop = campo(u"10", u"CFOP");
    const std::int64_t l1 = lead(cfop, 1);
    const std::int64_t refN = numberOf(ref());
    const auto v = [this](const char16_t* name) { return valor(u"10", name); };
    const TotaisCR14& t = totaisCR14_;
    const auto impostoDifere = [&] {
        return erro(s(u"Tabelas 3_x_4, CRs 10_x_14, Campo - Imposto"), s(u"Inconsistente, Posições 39_x_65"));
    };

    // The && order keeps pergunta from being called when the amounts agree.
    if ((l1 == 2 || l1 == 6) && v(u"Outras") != t.outras &&
        pergunta(s(u"Tabela 3, CR=10, campo - Outras"), s(u"Inconsistente, Posição 69, linha "), linhaCFOP_)) {
        return true;
    }
    // Incoming lines have one accounting value and one base in their records 14, so only the first
    // total of each pair is compared.
    if (l1 == 2) {
        if (v(u"ValorContábil") != t.valorContabil1 &&
            pergunta(s(u"Tabela 3, CR=10, Campo - ValorContábil"), s(u"Inconsistente, Posição 9, linha "), linhaCFOP_)) {
            return true;
        }
        if (v(u"BaseCálculo") != t.baseCalculo1 &&
            pergunta(s(u"Tabela 3, CR=10, Campo - BaseCálculo"), s(u"Inconsistente, Posição 24, linha "), linhaCFOP_)) {
            return true;
        }
        // The withheld tax is compared with ImpostoRetidoST up to 200112 and with the sum of the
        // two ImpRet fields afterwards, as those are the fields that may be filled in each period.
        if (refN < 200201 && t.petroleoEnergia + t.outrosProdutos != v(u"ImpostoRetidoST") &&
            pergunta(s(u"Tabela 3, CR=10, Campo - ImpostoRetidoST"), s(u"Inconsistente, Posição 84, linha "),
                     linhaCFOP_)) {
            return true;
        }
        if (refN > 200112) {
            if (v(u"Imposto") != t.imposto) {
                return impostoDifere();
            }
            if (v(u"ImpRetSubstituido") + v(u"ImpRetSubstitutoST") != t.petroleoEnergia + t.outrosProdutos) {
                return erro(s(u"Tabelas 3_x_4, CRs 10_x_14, Campos - \r\nImpRetSubstituÍdo_e_ImpRetSubstitutoST\r\n"
                              u"PetroleoEnergia_e_OutrosProdutos"),
                            s(u"Inconsistente, Posições 99_e_114_x_110_e_125"));
            }
        }
    }
    if (l1 == 6) {
        // Here the records 14 split the value in two: totals of 600,00 and 400,00 match a line of
        // 1.000,00.
        if (t.valorContabil1 + t.valorContabil2 != v(u"ValorContábil") &&
            pergunta(s(u"Tabela 3, CR=10, Campo - ValorContábil"), s(u"Inconsistente, Posição 9, linha "), linhaCFOP_)) {
            return true;
        }
        if (t.baseCalculo1 + t.baseCalculo2 != v(u"BaseCálculo") &&
            pergunta(s(u"Tabela 3, CR=10, Campo - BaseCálculo"), s(u"Inconsistente, Posição 24, linha "), linhaCFOP_)) {
            return true;
        }
        if (refN <= 200112 && v(u"ImpostoRetidoST") != t.icmsCobradoST &&
            pergunta(s(u"Tabela 3,  CR=10, Campo - ImpostoRetidoST"), s(u"Inconsistente, Posição 84, linha "),
                     linhaCFOP_)) {
            return true;
        }
        if (refN > 200112) {
            if (v(u"Imposto") != t.imposto) {
                return impostoDifere();
            }
            if (v(u"ImpRetSubstituido") + v(u"ImpRetSubstitutoST") != t.icmsCobradoST) {
                return erro(s(u"Tabelas 3_x_4, CR=10_x_14, Campos - \r\nImpRetSubstituÍdo_e_ImpRetSubstitutoST\r\n"
                              u"ICMSCobradoST"),
                            s(u"Inconsistente, Posições 99_e_114_x_95"));
            }
        }
    }
    // The totals of the next line must start from zero, or this line's amounts would count again.
    totaisCR14_ = {};
    return false;
}

// Gives the masked code when the board has it in this set and the declaration has no stored line
// with it yet; otherwise an empty string, which GravaCFOP turns into an error.
QString ConsistePrefor::ConsultaQuadroCFOPs(const QString& cfop, const QString& conjunto)
{
    const QByteArray refText = ref();
    const QString mascarado = MascaraCFOP(cfop, refText);
    // Up to 200212 a masked code ending in 0 is treated as not found, without asking the board or
    // the stored lines.
    if (refText <= "200212" && (mascarado.isEmpty() || mascarado.endsWith(u'0'))) {
        return {};
    }
    const bool noQuadro = fixas_->quadroTem(mascarado, conjunto);
    // A code the declaration already has among its lines is not taken twice.
    const bool existente = rows_->any(
        QStringLiteral("SELECT 1 FROM \"tblDetalhesCFOPs\" WHERE \"NroQOR\" = ? AND \"CFOP\" = ?"),
        {nroQORAtual_, mascarado});
    return noQuadro && !existente ? mascarado : QString();
}

// Stores the line under its board code. It runs after both checks, so the amounts are known to be
// digits.
bool ConsistePrefor::GravaCFOP()
{
    const QByteArray refText = ref();
    const QByteArray campoCFOP = campo(u"10", u"CFOP");
    // From 2003 on the first four of the six digits are the code, "6108" out of "610800". Before
    // that the zeros at the end are dropped by TiraZeros, as the code may have three digits or
    // four.
    const QString codigo = refText <= "200212" ? TiraZeros(campoCFOP, refText) : QString::fromLatin1(campoCFOP.left(4));
    cfopAtual_ = ConsultaQuadroCFOPs(codigo, conjuntoDe(refText));
    // A line has no board code when the catalogue names a code the board lacks, or when two codes of the
    // catalogue fold into one (the zeros of a code before 2003 do not count). The line cannot be stored
    // without one: it is refused here, naming the field, rather than by the storage's own words.
    if (cfopAtual_.isEmpty()) {
        return erro(s(u"Tabela 3, CR=10, Campo - CFOP Não encontrado no quadro de CFOPs ou repetido, Posição 3: ") +
                    QString::fromLatin1(campoCFOP));
    }
    ScratchRows::Columns columns{{QStringLiteral("NroQOR"), nroQORAtual_},
                                 {QStringLiteral("CFOP"), cfopAtual_}};
    // Column and field share one name, so a name added here must exist both in the table and in
    // record 10.
    for (const char16_t* name : {u"ValorContábil", u"BaseCálculo", u"Imposto", u"IsentasNãoTrib", u"Outras",
                                 u"ImpostoRetidoST", u"ImpRetSubstituido", u"ImpRetSubstitutoST", u"OutrosImpostos"}) {
        columns.append({s(name), platform::Currency::fromCents(valor(u"10", name))});
    }
    // ConsultaQuadroCFOPs searches this same table, so from here on the code counts as taken for
    // this declaration.
    rows_->insert(QStringLiteral("tblDetalhesCFOPs"), columns);
    return false;
}

} // namespace Grasko
