/*
 * Reads the months of a declaration: each record 58 opens a month, followed by its records 60 with
 * their 65 and its records 70 with their 75. The counts in a parent record bound the loops over
 * its children. A record passes field checks, then rules across fields, and is then stored or kept
 * for the month; the first true result ends the whole run. Sums built from the children are held
 * against the parent's amounts, while totalEntradaInterna_ and totalSaidas_ grow over the months
 * for the check of the records 80.
 */
#include "platform/Currency.h"
#include "prefile/fields/FieldChecks.h"
#include "second/data/objects/Entrada.h"
#include "second/data/objects/Interestadual.h"
#include "second/data/objects/Referencia.h"
#include "second/data/objects/Saida.h"
#include "second/prefile/layout/QvLayout.h"
#include "second/prefile/reader/CamposPrf.h"
#include "second/prefile/reader/TabelasFixas.h"
#include "second/prefile/reader/consistirPrf.h"

#include <algorithm>

namespace Tarvello {

namespace {

// Amounts in the records are whole cents: 12345 stands for 123.45.
platform::Value money(std::int64_t cents)
{
    return platform::Currency::fromCents(cents);
}

// A field of a record and the two lines that refuse it.
struct Field {
    const char16_t* name;
    const char16_t* first;
    const char16_t* second;
};

} // namespace

// Takes each month in a fixed order: check the record 58, store the Referencia, prepare Entrada
// and Saida, read the children, store the two. IniciaMes has to come before the children, because
// they fill the objects it clears, and GravarMes after them. A refusal among the children leaves
// before GravarMes, so that month's Entrada and Saida are not created, though its Referencia
// already is.
bool consistirPrf::LerRegistros58()
{
    // Without this, a declaration beginning with month 1 would be refused after one that ended
    // with 12.
    refAnterior_ = 0;
    for (std::int32_t i = 0; i < q58_; ++i) {
        ++nroLinha_;
        const bool whole = ler(r58_, 17);
        if (r58_.mid(15, 2) != "\r\n") {
            return para(u"Tabela 3, Registro58 Campo - Separadores", u"Inconsistente, Posição 16");
        }
        if (!whole) {
            return para(u"Tabela 3, Registro58 Campo - Q58", u"Inconsistente, Posição 103");
        }
        // Months must rise strictly but may leave gaps: 3 then 5 passes, 3 then 3 does not. A Ref
        // that gives no number is left to ConsistirRegistro58, which tests its characters.
        if (const auto ref = prefile::digitsValue(campo(r58_, u"58", u"Ref"))) {
            if (*ref <= refAnterior_) {
                return para(u"Tabela 3, Registro58 Campo - Ref", u"Inconsistente, Posição 3");
            }
            refAnterior_ = *ref;
        }
        // The second check needs the q60_ and q70_ that the first one sets, so the two cannot
        // change places.
        if (ConsistirRegistro58() || ConsistirMovimento58()) {
            return true;
        }
        GravarReferencia();
        IniciaMes();
        if (q60_ > 0) {
            emit Progresso();
            if (LerRegistros60()) {
                return true;
            }
        }
        q60_ = 0;
        if (q70_ > 0) {
            emit Progresso();
            if (LerRegistros70()) {
                return true;
            }
        }
        q70_ = 0;
        GravarMes();
    }
    return false;
}

// Accepts Ref 1 to 12, RegTrib 5 to 7 and Movimento 0 or 1; || keeps valor from reading text that
// LefRigNumChr has refused. q60_ and q70_ change only once all fields have passed.
bool consistirPrf::ConsistirRegistro58()
{
    auto f = [this](QStringView field) {
        return campo(r58_, u"58", field);
    };
    auto v = [this](QStringView field) {
        return valor(r58_, u"58", field);
    };
    if (LefRigNumChr(f(u"CR"))) {
        return para(u" Tabela 3, Registro58, Campo - CR ", u"Inconsistente, Posição 1");
    }
    if (f(u"CR") != "58") {
        return para(u"Tabela 3, Registro58, Campo - CR ou Q58", u"Inconsistentes, Posição 1");
    }
    if (LefRigNumChr(f(u"Ref")) || v(u"Ref") < 1 || v(u"Ref") > 12) {
        return para(u"Tabela 3, Registro58, Campo - Ref", u"Inconsistente, Posição 3");
    }
    if (LefRigNumChr(f(u"RegTrib")) || v(u"RegTrib") < 5 || v(u"RegTrib") > 7) {
        return para(u"Tabela 3, Registro58, Campo - RegTrib", u"Inconsistente, Posição 5 ");
    }
    if (LefRigNumChr(f(u"Movimento")) || v(u"Movimento") > 1) {
        return para(u"Tabela 3, Registro58, Campo - Movimento", u"Inconsistente, Posição 7");
    }
    if (LefRigNumChr(f(u"Q60"))) {
        return para(u"Tabela 3, Registro58, Campo - Q60", u"Inconsistente, Posição 8");
    }
    if (LefRigNumChr(f(u"Q70"))) {
        return para(u"Tabela 3, Registro58, Campo - Q70", u"Inconsistente, Posição 12");
    }
    q60_ = static_cast<std::int32_t>(v(u"Q60"));
    q70_ = static_cast<std::int32_t>(v(u"Q70"));
    return false;
}

// Movimento and the counts must agree both ways: 1 with Q60 and Q70 at 0 is refused, and so is 0
// with Q60 at 1.
bool consistirPrf::ConsistirMovimento58()
{
    const bool movimento = valor(r58_, u"58", u"Movimento") == 1;
    if (movimento != (q60_ != 0 || q70_ != 0)) {
        return para(u"Tabela 3, Registro58, Campo - Movimento", u"Inválido, Posição 7");
    }
    return false;
}

void consistirPrf::GravarReferencia()
{
    using RF = Marsolt::Referencia::Field;
    referencia_->set(RF::Declaração, declaracaoAtual());
    referencia_->set(RF::Ref, static_cast<std::int16_t>(valor(r58_, u"58", u"Ref")));
    // RegTrib runs from 5 to 7 in the record but from 0 to 2 in the store: 6 becomes 1.
    referencia_->set(RF::RegTrib, static_cast<std::int16_t>(valor(r58_, u"58", u"RegTrib") - 5));
    referencia_->Create();
}

// Both objects are reused from month to month; uncleared, amounts of the month before would stay
// in a month that has only records 60 or only records 70. Declaração and Ref are set here because
// GravarEntrada and GravarSaida write amounts only.
void consistirPrf::IniciaMes()
{
    using EF = Marsolt::Entrada::Field;
    using SF = Marsolt::Saida::Field;
    const auto ref = static_cast<std::int16_t>(valor(r58_, u"58", u"Ref"));
    entrada_->Clear();
    entrada_->set(EF::Declaração, declaracaoAtual());
    entrada_->set(EF::Ref, ref);
    saida_->Clear();
    saida_->set(SF::Declaração, declaracaoAtual());
    saida_->set(SF::Ref, ref);
    mesComRegistros_ = false;
}

bool consistirPrf::LerRegistros60()
{
    for (std::int32_t i = 0; i < q60_; ++i) {
        ++nroLinha_;
        const bool whole = ler(r60_, 53);
        if (r60_.mid(51, 2) != "\r\n") {
            return para(u"Tabela 4, Registro60 Campo - Separadores", u"Inconsistente, Posição 52");
        }
        if (!whole) {
            return para(u"Tabela 4, Registro60 Campo - Q65", u"Inconsistente, Posição 48");
        }
        if (ConsistirRegistro60() || ConsistirRegras60()) {
            return true;
        }
        GravarEntrada();
        if (q65_ > 0) {
            emit Progresso();
            if (LerRegistros65()) {
                return true;
            }
        }
        q65_ = 0;
        // Comparable only after the records 65 have been read: an EntradaInter of 150000 cents
        // needs ValorContábil_1 values that add up to it, such as 100000 and 50000. Before 2001
        // and with RegTrib 05 there is nothing to compare, since ConsistirRegras60 allows no
        // records 65.
        if (exercicio() >= 2001 && regTrib() != "05" &&
            valor(r60_, u"60", u"EntradaInter") != somaInterEntradas_) {
            return para(u"Tabela 4, Registro60 Campo - EntradaInter", u"Inconsistente, Posição 18");
        }
        // Back to 0 for each record 60, or the next one would be held against both sums.
        somaInterEntradas_ = 0;
        // Runs on through all months of the declaration, until LerRegistros80 compares with it and
        // clears it.
        totalEntradaInterna_ += valor(r60_, u"60", u"EntradaInterna");
    }
    return false;
}

bool consistirPrf::LerRegistros70()
{
    for (std::int32_t i = 0; i < q70_; ++i) {
        ++nroLinha_;
        const bool whole = ler(r70_, 98);
        if (r70_.mid(96, 2) != "\r\n") {
            return para(u"Tabela 7, Registro70 Campo - Separadores", u"Inconsistente, Posição 97");
        }
        if (!whole) {
            return para(u"Tabela 7, Registro70 Campo - Q75", u"Inconsistente, Posição 93");
        }
        if (ConsistirRegistro70() || ConsistirRegras70()) {
            return true;
        }
        GravarSaida();
        if (q75_ > 0) {
            emit Progresso();
            if (LerRegistros75()) {
                return true;
            }
        }
        q75_ = 0;
        auto v = [this](QStringView field) {
            return valor(r70_, u"70", field);
        };
        // Two amounts face the children here: SaídaInter 80000 and SaídaInterNTRIB 20000 need
        // records 75 whose ValorContábil_1 and ValorContábil_2 together add up to 100000.
        if (exercicio() >= 2001 && regTrib() != "05" &&
            v(u"SaídaInter") + v(u"SaídaInterNTRIB") != somaInterSaidas_) {
            return para(u"Tabela 4, Registro70 Campo - SaídaInter+SaídaInterNTRIB",
                        u"Inconsistente, Posição 18 e ou 63");
        }
        somaInterSaidas_ = 0;
        // Only the four outgoing amounts count towards the limit used for the records 80;
        // ImpDevido and TribIss stay out.
        totalSaidas_ +=
            v(u"SaídaInterna") + v(u"SaídaInter") + v(u"SaídaInternaNTRIB") + v(u"SaídaInterNTRIB");
    }
    return false;
}

// The table sets the order of the tests, and the first field refused gives the message. q65_ is
// taken last, once its characters have been tested; ConsistirRegras60 and the loop over the
// records 65 rely on it.
bool consistirPrf::ConsistirRegistro60()
{
    const QByteArrayView cr = campo(r60_, u"60", u"CR");
    if (LefRigNumChr(cr) || cr != "60") {
        return para(u"Tabela 4, Registro60, Campo - CR ", u"Inconsistente, Posição 1");
    }
    const Field fields[] = {
        {u"EntradaInterna", u"Tabela 4, Registro60, Campo - EntradaInterna", u"Inconsistencia, Posição 3"},
        {u"EntradaInter", u"Tabela 4, Registro60, Campo - EntradaInter", u"Inconsistente, Posição 18"},
        {u"ImpAquisicao", u"Tabela 4, Registro60, Campo - ImpAquisicao", u"Inconsistente, Posição 33"},
        {u"Q65", u"Tabela 4, Registro60, Campo - Q65", u"Inconsistente, Posição 48"},
    };
    for (const Field& field : fields) {
        if (LefRigNumChr(campo(r60_, u"60", field.name))) {
            return para(field.first, field.second);
        }
    }
    q65_ = static_cast<std::int32_t>(valor(r60_, u"60", u"Q65"));
    return false;
}

bool consistirPrf::ConsistirRegistro70()
{
    const QByteArrayView cr = campo(r70_, u"70", u"CR");
    if (LefRigNumChr(cr)) {
        return para(u"Tabela 6, Registro70, Campo - CR ", u"Inconsistente, Posição 1");
    }
    if (cr != "70") {
        return para(u"Tabela 6, Registro70, Campo - CR", u"Inconsistente, Posição 1");
    }
    const Field fields[] = {
        {u"SaídaInterna", u"Tabela 6, Registro70, Campo - SaídaInterna", u"Inconsistente, Posição 3"},
        {u"SaídaInter", u"Tabela 6, Registro70, Campo - SaídaInter", u"Inconsistente, Posição 18"},
        {u"ImpDevido", u"Tabela 6, Registro70, Campo - ImpDevido", u"Inconsistente, Posição 33"},
        {u"SaídaInternaNTRIB", u"Tabela 6, Registro70, Campo - SaídaInternaNTRIB",
         u"Inconsistente, Posição 48"},
        {u"SaídaInterNTRIB", u"Tabela 6, Registro70, Campo - SaídaInterNTRIB", u"Inconsistente, Posição 63"},
        {u"TribIss", u"Tabela 6, Registro70, Campo - TribIss", u"Inconsistente, Posição 78"},
        {u"Q75", u"Tabela 6, Registro70, Campo - Q75", u"Inconsistente, Posição 93"},
    };
    for (const Field& field : fields) {
        if (LefRigNumChr(campo(r70_, u"70", field.name))) {
            return para(field.first, field.second);
        }
    }
    q75_ = static_cast<std::int32_t>(valor(r70_, u"70", u"Q75"));
    return false;
}

bool consistirPrf::ConsistirRegras60()
{
    const std::int64_t inter = valor(r60_, u"60", u"EntradaInter");
    // For these years and this RegTrib no record 65 may follow, whatever EntradaInter says.
    if (exercicio() < 2001 || regTrib() == "05") {
        if (q65_ != 0) {
            return para(u"Tabela 4, Registro60, Campo - Q65", u"Inconsistente, Posição 48");
        }
    } else if ((q65_ > 0 && inter == 0) || (q65_ == 0 && inter > 0)) {
        // Otherwise amount and count go together: EntradaInter 5000 with Q65 at 0 is refused, and
        // so is Q65 at 2 with EntradaInter at 0.
        return para(u"Tabela 4, Registro60, Campo - EntradaInter", u"Inconsistente, Posição 18");
    }
    return false;
}

// Three cases, and their order matters: a year before 2001 looks at Q75 alone, whatever RegTrib
// says; RegTrib 05 comes next; the last rules hold for the rest. q75_ must already be set by
// ConsistirRegistro70.
bool consistirPrf::ConsistirRegras70()
{
    auto v = [this](QStringView field) {
        return valor(r70_, u"70", field);
    };
    if (exercicio() < 2001) {
        if (q75_ != 0) {
            return para(u"Tabela 6, Registro70, Campo - Q75", u"Inválido, Posição 93");
        }
        return false;
    }
    // SaídaInterna, SaídaInter and ImpDevido must be 0 here, while SaídaInternaNTRIB and
    // SaídaInterNTRIB may carry amounts.
    if (regTrib() == "05") {
        if (v(u"SaídaInterna") > 0) {
            return para(u"Tabela 6, Registro70, Campo - SaídaInterna", u"Inconsistente, Posição 3");
        }
        if (v(u"SaídaInter") > 0) {
            return para(u"Tabela 6, Registro70, Campo - SaídaInter", u"Inconsistente, Posição 18");
        }
        if (v(u"ImpDevido") > 0) {
            return para(u"Tabela 6, Registro70, Campo - ImpDevido", u"Inválido, Posição 33");
        }
        if (q75_ > 0) {
            return para(u"Tabela 6, Registro70, Campo - Q75", u"Inválido, Posição 93");
        }
        return false;
    }
    // Either of the two amounts calls for records 75, and records 75 call for at least one of the
    // two.
    const bool inter = v(u"SaídaInter") != 0 || v(u"SaídaInterNTRIB") != 0;
    if ((q75_ > 0 && !inter) || (q75_ == 0 && inter)) {
        return para(u"Tabela 6, Registro70, Campo - SaídaInter_x_SaídaInterNTRIB_x_Q75",
                    u"Inválido, Posição 18, 63 ou 93");
    }
    // Works one way: SaídaInterna 1000 with ImpDevido 0 is refused, but ImpDevido 1000 with both
    // amounts at 0 passes.
    if (v(u"SaídaInterna") + v(u"SaídaInter") > 0 && v(u"ImpDevido") == 0) {
        return para(u"Tabela 6, Registro70, Campo - ImpDevido", u"Inválido, Posição 33");
    }
    return false;
}

// Only fills entrada_; GravarMes creates the row when the month's records are read, and
// mesComRegistros_ tells it that there is something to store.
void consistirPrf::GravarEntrada()
{
    using EF = Marsolt::Entrada::Field;
    auto v = [this](QStringView field) {
        return money(valor(r60_, u"60", field));
    };
    // A second record 60 of the month replaces the amounts of the first.
    entrada_->set(EF::EntradaInterna, v(u"EntradaInterna"));
    entrada_->set(EF::EntradaInter, v(u"EntradaInter"));
    entrada_->set(EF::ImpAquisição, v(u"ImpAquisicao"));
    mesComRegistros_ = true;
}

// As with the records 60, set replaces: after several records 70 in one month, the amounts of the
// last remain.
void consistirPrf::GravarSaida()
{
    using SF = Marsolt::Saida::Field;
    auto v = [this](QStringView field) {
        return money(valor(r70_, u"70", field));
    };
    saida_->set(SF::SaídaInterna, v(u"SaídaInterna"));
    saida_->set(SF::SaídaInter, v(u"SaídaInter"));
    saida_->set(SF::ImpDevido, v(u"ImpDevido"));
    saida_->set(SF::SaídaInternaNtrib, v(u"SaídaInternaNTRIB"));
    saida_->set(SF::SaídaInterNtrib, v(u"SaídaInterNTRIB"));
    saida_->set(SF::TribIss, v(u"TribIss"));
    mesComRegistros_ = true;
}

// Entrada and Saida are created as a pair: a month with records 60 alone still gets a Saida, for
// which only Declaração and Ref were set. A month with neither kind of record gets no rows.
void consistirPrf::GravarMes()
{
    if (mesComRegistros_) {
        entrada_->Create();
        saida_->Create();
    }
}

bool consistirPrf::LerRegistros65()
{
    for (std::int32_t i = 0; i < q65_; ++i) {
        ++nroLinha_;
        const bool whole = ler(r65_, 96);
        if (r65_.mid(94, 2) != "\r\n") {
            return para(u"Tabela 5, Registro65 Campo - Separadores", u"Inconsistente, Posição 95");
        }
        if (!whole) {
            return para(u"Tabela 5, Registro65 Campo - Q65", u"Inconsistente, Posição 48");
        }
        const QByteArrayView uf = campo(r65_, u"65", u"UF");
        if (LefRigNumChr(uf)) {
            return para(u"Tabela 5, Registro65, Campo - UF", u"Inconsistente, Posição 3");
        }
        // States must rise strictly, so each appears at most once under a record 60: 2, 5, 8
        // passes, 2, 5, 5 does not. With ufAnterior_ at 0 for the first record, a UF of 0 is
        // refused as well.
        if (valor(r65_, u"65", u"UF") <= ufAnterior_) {
            return para(u"Tabela 5, Registro65 Campo - UF", u"Fora de sequência, Posição 3");
        }
        ufAnterior_ = valor(r65_, u"65", u"UF");
        if (ConsistirRegistro65() || ConsistirUF(u"65")) {
            return true;
        }
        GravarInterestadual(u"65");
        // Same condition as the comparison in LerRegistros60; the two have to change together.
        if (exercicio() >= 2001 && regTrib() != "05") {
            somaInterEntradas_ += valor(r65_, u"65", u"ValorContábil_1");
        }
    }
    // LerRegistros75 shares ufAnterior_; left at the last state, it could refuse the first state
    // of the next group.
    ufAnterior_ = 0;
    return false;
}

bool consistirPrf::LerRegistros75()
{
    for (std::int32_t i = 0; i < q75_; ++i) {
        ++nroLinha_;
        const bool whole = ler(r75_, 111);
        if (r75_.mid(109, 2) != "\r\n") {
            return para(u"Tabela 7, Registro75 Campo - Separadores", u"Inconsistente, Posição 111");
        }
        if (!whole) {
            return para(u"Tabela 7, Registro75 Campo - Q58", u"Inconsistente, Posição 118");
        }
        const QByteArrayView uf = campo(r75_, u"75", u"UF");
        if (LefRigNumChr(uf)) {
            return para(u"Tabela 7, Registro75, Campo - UF", u"Inconsistente, Posição 3");
        }
        if (valor(r75_, u"75", u"UF") <= ufAnterior_) {
            return para(u"Tabela 7, Registro75 Campo - UF", u"Fora de sequência, Posição 3");
        }
        ufAnterior_ = valor(r75_, u"75", u"UF");
        if (ConsistirRegistro75() || ConsistirUF(u"75")) {
            return true;
        }
        GravarInterestadual(u"75");
        // RegTrib needs no test here: from 2001 on, ConsistirRegras70 refuses records 75 under 05
        // before this loop is reached.
        if (exercicio() >= 2001) {
            somaInterSaidas_ +=
                valor(r75_, u"75", u"ValorContábil_1") + valor(r75_, u"75", u"ValorContábil_2");
        }
    }
    ufAnterior_ = 0;
    return false;
}

bool consistirPrf::ConsistirRegistro65()
{
    const QByteArrayView cr = campo(r65_, u"65", u"CR");
    if (LefRigNumChr(cr)) {
        return para(u"Tabela 5, Registro65, Campo - CR ", u"Inconsistente, Posição 1");
    }
    if (cr != "65") {
        return para(u"Tabela 5, Registro65, Campo - CR", u"Inconsistente, Posição 1");
    }
    const QByteArrayView uf = campo(r65_, u"65", u"UF");
    if (LefRigNumChr(uf, true) || fixas_->ConsultaTabelaFixa(u"65", QString::fromLatin1(uf))) {
        return para(u"Tabela 5, Registro65, Campo - UF", u"Inconsistente, Posição 3");
    }
    const Field fields[] = {
        {u"ValorContábil_1", u"Tabela 5, Registro65, Campo - ValorContábil_1", u"Inconsistente, Posição 5"},
        {u"BaseCálculo_1", u"Tabela 5, Registro65, Campo - BaseCálculo_1", u"Inconsistente, Posição 20"},
        {u"Imposto", u"Tabela 5, Registro65, Campo - Imposto", u"Inconsistente, Posição 35"},
        {u"Outras", u"Tabela 5, Registro65, Campo - Outras", u"Inconsistente, Posição 50"},
        {u"PetróleoEnergia", u"Tabela 5, Registro65, Campo - PetróleoEnergia", u"Inconsistente, Posição 65"},
        {u"OutrosProdutos", u"Tabela 5, Registro65, Campo - OutrosProdutos", u"Inconsistente, Posição 80"},
    };
    for (const Field& field : fields) {
        if (LefRigNumChr(campo(r65_, u"65", field.name))) {
            return para(field.first, field.second);
        }
    }
    return false;
}

// UF goes straight to the look-up, where true means refused, because LerRegistros75 has just
// tested its characters.
bool consistirPrf::ConsistirRegistro75()
{
    const QByteArrayView cr = campo(r75_, u"75", u"CR");
    if (LefRigNumChr(cr) || cr != "75") {
        return para(u"Tabela 7, Registro75, Campo - CR", u"Inconsistente, Posição 1");
    }
    if (fixas_->ConsultaTabelaFixa(u"75", QString::fromLatin1(campo(r75_, u"75", u"UF")))) {
        return para(u"Tabela 7, Registro75, Campo - UF", u"Inconsistente, Posição 3");
    }
    const Field fields[] = {
        {u"ValorContábil_1", u"Tabela 7, Registro75, Campo - ValorContábil_1", u"Inconsistente, Posição 5"},
        {u"BaseCálculo_1", u"Tabela 7, Registro75, Campo - BaseCálculo_1", u"Inconsistente, Posição 20"},
        {u"ValorContábil_2", u"Tabela 7, Registro75, Campo - ValorContábil_2", u"Inconsistente, Posição 35"},
        {u"BaseCálculo_2", u"Tabela 7, Registro75, Campo - BaseCálculo_2", u"Inconsistente, Posição 50"},
        {u"Imposto", u"Tabela 7, Registro75, Campo - Imposto", u"Inconsistente, Posição 65"},
        {u"Outras", u"Tabela 7, Registro75, Campo - Outras", u"Inconsistente, Posição 80"},
        {u"ICMSCobradoST", u"Tabela 7, Registro75, Campo - ICMSCobradoST", u"Inconsistente, Posição 95"},
    };
    for (const Field& field : fields) {
        if (LefRigNumChr(campo(r75_, u"75", field.name))) {
            return para(field.first, field.second);
        }
    }
    return false;
}

// Refuses the codes 9, 11 and 26 even when the fixed table has accepted them. Any code other than
// 65 selects r75_, so callers may pass only 65 or 75, with that record already read.
bool consistirPrf::ConsistirUF(QStringView code)
{
    const QByteArray& record = code == u"65" ? r65_ : r75_;
    const std::int64_t uf = valor(record, code, u"UF");
    if (uf == 9 || uf == 11 || uf == 26) {
        return code == u"65" ? para(u" Tabela 5, Registro65, Campo - UF ", u"Inconsistente, Posição 3")
                             : para(u" Tabela 7, Registro75, Campo - UF ", u"Inconsistente, Posição 3");
    }
    return false;
}

// Writes one state's line from either kind of record; Tipo tells them apart, 0 for 65 and 1 for
// 75. interestadual_ is reused for each line, so all the amounts are set each time, with 0 for
// those the record lacks; otherwise a value from the line before could remain.
void consistirPrf::GravarInterestadual(QStringView code)
{
    using IF = Marsolt::Interestadual::Field;
    const bool entries = code == u"65";
    const QByteArray& record = entries ? r65_ : r75_;
    Marsolt::Interestadual& line = *interestadual_;
    line.set(IF::Declaração, declaracaoAtual());
    // r58_ still holds the month's record at this point, because the children are read into
    // buffers of their own.
    line.set(IF::Ref, static_cast<std::int16_t>(valor(r58_, u"58", u"Ref")));
    line.set(IF::UF, QString::fromLatin1(campo(record, code, u"UF")));
    line.set(IF::Tipo, static_cast<std::int16_t>(entries ? 0 : 1));
    const std::pair<QStringView, IF> all[] = {{u"ValorContábil_1", IF::ValorContábil_1},
                                              {u"BaseCálculo_1", IF::BaseCálculo_1},
                                              {u"ValorContábil_2", IF::ValorContábil_2},
                                              {u"BaseCálculo_2", IF::BaseCálculo_2},
                                              {u"Imposto", IF::Imposto},
                                              {u"Outras", IF::Outras},
                                              {u"ICMSCobradoST", IF::ICMSCobradoST},
                                              {u"PetróleoEnergia", IF::PetróleoEnergia},
                                              {u"OutrosProdutos", IF::OutrosProdutos}};
    const auto& layout = prefile::qv::layoutOf(code);
    for (const auto& amount : all) {
        // The layout is asked first, so valor is called only for fields this record has.
        // ValorContábil_2, for one, is checked in records 75 but is no part of the checks for 65.
        const bool carried = std::any_of(layout.fields.begin(), layout.fields.end(),
                                         [&](const auto& f) { return f.name == amount.first; });
        line.set(amount.second, money(carried ? valor(record, code, amount.first) : 0));
    }
    // Not Create: its read-back goes by state letters, and the record gives only the state's code.
    line.Store();
}

} // namespace Tarvello
