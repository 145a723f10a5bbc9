// Record 05: the declaration header, its field checks, the rules across its fields and its storage.
#include "prefile/reader/ConsistePrefor.h"

#include "data/objects/EstadoSede.h"
#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "platform/Texts.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/db/Transaction.h"
#include "prefile/reader/FieldTests.h"
#include "prefile/reader/ScratchRows.h"
#include "utility/validation/Pavrolt.h"

#include <QDate>
#include <QStringLiteral>

namespace Grasko {

namespace {

using platform::s;

// Day 20 of the month of a yyyymm text, as the declaration file keeps a reference month.
QDate referenciaDia20(const QByteArray& yyyymm)
{
    // Day 20 exists in every month, so only a bad month or year makes the date invalid: "201307"
    // gives 20 July 2013, "201313" raises.
    const QDate date(static_cast<int>(numberOf(yyyymm.left(4))), static_cast<int>(numberOf(yyyymm.mid(4, 2))), 20);
    if (!date.isValid()) {
        throw platform::Error(platform::errc::TypeMismatch, QStringLiteral("Grasko.ConsistePrefor"),
                              QStringLiteral("Tipo incompatível: %1 não é um mês.").arg(QString::fromLatin1(yyyymm)));
    }
    return date;
}

} // namespace

// Checks the fields one by one and stops at the first refusal, handing up the result of erro;
// false means the record passed. Each text is tested for digits before numberOf converts it, since
// numberOf raises on anything else and the user would get a type mismatch instead of the field's
// position. The counts q10_, q07_, q20_, q30_ and q31_ are filled at the end, after the shape
// tests.
bool ConsistePrefor::ValidaCamposCR05()
{
    const auto f = [this](const char16_t* name) { return campo(u"05", name); };
    const auto falha = [this](const char16_t* primeira, const QString& segunda) {
        return erro(s(primeira), segunda);
    };
    // Created on first use and kept; ValidaCamposCR18 does the same, so whichever runs first
    // creates it.
    if (!classe_) {
        classe_ = std::make_unique<Pavrolt::Classe>();
    }
    if (LefRigNumChr(f(u"CR"))) {
        return falha(u"Tabela 2, CR=05, Campo - CR", s(u"Inconsistentes, Posição 1"));
    }
    if (f(u"CR") != "05") {
        return falha(u"Tabela 2, CR=05, Campo - CR ou Q05", s(u"Inconsistentes, Posição 1 ou 27"));
    }
    if (LefRigNumChr(f(u"IE"), true)) {
        return falha(u"Tabela 2, CR=05, Campo - IE", s(u"Inconsistente, Posição 3"));
    }
    // The check-digit routines answer true for a good number, the reverse of the tests in
    // FieldTests, hence the negation.
    if (!classe_->calcula_dc_inscricao(QString::fromLatin1(f(u"IE")))) {
        return falha(u"Tabela 2, CR=05, Campo - IE", s(u"Inválido, Posição 3"));
    }
    if (LefRigNumChr(f(u"CNPJ"), true)) {
        return falha(u"Tabela 2, CR=05, Campo - CNPJ", s(u"Inconsistente, Posição 15"));
    }
    if (!classe_->verifica_cgc(QString::fromLatin1(f(u"CNPJ")))) {
        return falha(u"Tabela 2, CR=05, Campo - CNPJ", s(u"Inválido, Posição 15"));
    }
    // Only seven zeros pass, so the CNAE that GravaDeclaracao stores for a new taxpayer is
    // "0000-0/00".
    if (f(u"CNAE") != "0000000") {
        return erro(QStringLiteral("CNAE ") + platform::fromCp1252(f(u"CNAE")) + QStringLiteral(" Inconsistente."),
                    s(u"Tabela 2, CR=05, Posição 29."));
    }
    // The order within the condition matters: the digit test short-circuits, so numberOf sees
    // digits only.
    if (LefRigNumChr(f(u"RegTrib")) || numberOf(f(u"RegTrib")) < 1 || numberOf(f(u"RegTrib")) > 4) {
        return falha(u"Tabela 2, CR=05, Campo - RegTrib", s(u"Inválido, Posição 36"));
    }
    const std::int64_t regTrib = numberOf(f(u"RegTrib"));
    // Q30 gets its digit test only further down, so it is read with leadingNumberOf, which cannot
    // raise on a malformed count.
    if (regTrib == 4 && leadingNumberOf(f(u"Q30")) != 0) {
        return falha(u"Tabela 2, CR=05, Campo - Q30", s(u"Inválido, Posição 158"));
    }
    const QByteArray refText = ref();
    // RegTrib 4 is accepted for references from 200007 to 200512, both included. The reference is
    // still untested here, hence the lenient reading again.
    if (regTrib == 4 && (leadingNumberOf(refText) < 200007 || leadingNumberOf(refText) > 200512)) {
        return falha(u"Tabela 2, CR=05, Campo - Ref", s(u"Inconsistente, Posição 38"));
    }
    if (LefRigNumChr(refText, true)) {
        return falha(u"Tabela 2, CR=05, Campo - Ref", s(u"Inconsistente, Posição 38"));
    }
    if (DataInvalida(refText)) {
        return falha(u"Tabela 2, CR=05 Campo - Ref", s(u"Inválido, Posição 38"));
    }
    // From here on the reference is known to be digits, so comparing it as text gives the order of
    // the months.
    if (refText < "201201" && f(u"IE").startsWith('8')) {
        return erro(s(u"Só é permitida a importação de referências a partir de 01/2012."));
    }
    // RefInicial is tested only from 201201 on. Zeros mean that no initial month is given;
    // anything else must be a valid month.
    if (refText >= "201201") {
        if (LefRigNumChr(f(u"RefInicial"))) {
            return falha(u"Tabela 2, CR=05, Campo - RefInicial", s(u"Inconsistente, Posição 44 "));
        }
        if (numberOf(f(u"RefInicial")) > 0 && DataInvalida(f(u"RefInicial"))) {
            return falha(u"Tabela 2, CR=05, Campo - RefInicial", s(u"Inválida, Posição 44"));
        }
    }
    // Zero is refused by the second argument, which leaves 1 to 3.
    if (LefRigNumChr(f(u"Tipo"), true) || numberOf(f(u"Tipo")) > 3) {
        return falha(u"Tabela 2, CR=05, Campo - Tipo", s(u"Inconsistente, Posição 50 "));
    }
    if (LefRigNumChr(f(u"Movimento")) || numberOf(f(u"Movimento")) > 1) {
        return falha(u"Tabela 2, CR=05, Campo - Movimento", s(u"Inconsistente, Posição 52 "));
    }
    if (LefRigNumChr(f(u"Transmitida")) || numberOf(f(u"Transmitida")) > 1) {
        return falha(u"Tabela 2, CR=05, Campo - Transmitida", s(u"Inconsistente, Posição 53"));
    }
    if (LefRigNumChr(f(u"SaldoCredPeriodoAnt"))) {
        return falha(u"Tabela 2, CR=05, Campo - SaldoCredPeriodoAnt", s(u"Inconsistente, Posição 54"));
    }
    if (LefRigNumChr(f(u"SaldoCredPeriodoAntST"))) {
        return falha(u"Tabela 2, CR=05, Campo - SaldoCredPeriodoAntST", s(u"Inconsistente, Posição 69 "));
    }
    if (LefRigNumChr(f(u"OrigemPreDig")) || numberOf(f(u"OrigemPreDig")) > 1) {
        return falha(u"Tabela 2, CR=05, Campo - OrigemPreDig", s(u"Inconstente, Posição 98"));
    }
    if (LefRigNumChr(f(u"ICMSFixPer"))) {
        return falha(u"Tabela 2, CR=05, Campo - ICMSFixPer", s(u"Inconsistente, Posição 99"));
    }
    if (!SoHexadecimais(f(u"ChaveInterna"))) {
        return falha(u"Tabela 2, CR=05, Campo - ChaveInterna", s(u"Inconsistente, Posição 114"));
    }
    if (LefRigNumChr(f(u"Q10"))) {
        return falha(u"Tabela 2, CR=05, Campo - Q10 ", s(u"Inconsistente, Posição 150"));
    }
    if (LefRigNumChr(f(u"Q20"))) {
        return falha(u"Tabela 2, CR=05, Campo - Q20 ", s(u"Inconsistente, Posição 154"));
    }
    if (LefRigNumChr(f(u"Q30"))) {
        return falha(u"Tabela 2, CR=05, Campo - Q30 ", s(u"Inconsistente, Posição 158"));
    }
    if (LefRigNumChr(f(u"Q31"))) {
        return falha(u"Tabela 2, CR=05, Campo - Q31 ", s(u"Inconsistente, Posição 162"));
    }
    // Offsets count from 0 and the positions in the messages from 1, so offset 165 is position
    // 166. The record therefore takes 167 bytes with its line end.
    if (cr05_.mid(165, 2) != "\r\n") {
        return falha(u"Tabela 2, CR=05, Campo - Separadores ", s(u"Inconsistente, Posição 166 "));
    }
    // Q07 has no test of its own: a count that is no number fails its conversion here.
    q10_ = static_cast<std::int32_t>(numberOf(f(u"Q10")));
    q07_ = static_cast<std::int32_t>(numberOf(f(u"Q07")));
    q20_ = static_cast<std::int32_t>(numberOf(f(u"Q20")));
    // Q30 may be other than zero only from 200101 on, and Q31 below only from 200201 on. Each
    // count is stored after its own test, so a refusal leaves the member as it was.
    if (numberOf(f(u"Q30")) != 0 && refText < "200101") {
        return falha(u"Tabela 2, CR=05 Campo - Ref x Q30 :", s(u"inconsistentes, Posição 38 "));
    }
    q30_ = static_cast<std::int32_t>(numberOf(f(u"Q30")));
    if (numberOf(f(u"Q31")) > 0 && refText < "200201") {
        return falha(u"Tabela 2, CR=05 Campo - Ref x Q31 :", s(u"inconsistentes, Posição 38_x_162 "));
    }
    q31_ = static_cast<std::int32_t>(numberOf(f(u"Q31")));
    return false;
}

// Runs the rules that tie several fields together, or this header to the previous one. It expects
// ValidaCamposCR05 to have passed, because it converts with numberOf without testing first.
bool ConsistePrefor::ValidaRegrasCR05()
{
    const auto f = [this](const char16_t* name) { return campo(u"05", name); };
    const QByteArray refText = ref();
    const QString chave = QString::fromLatin1(f(u"IE") + refText);
    // The key is the IE followed by the reference, compared as text, which orders by taxpayer and
    // then by month. Equality is refused too: after 201301 the same IE may bring 201302 but not
    // 201301 again. chaveDeclaracao_ is only read here, not moved on.
    if (!(chave > chaveDeclaracao_)) {
        return erro(s(u"Tabela 2, CR=05, Campo - IE_x_Ref"), s(u"Duplicado ou fora de seqüência. Posição 3_x_38"));
    }
    const std::int64_t regTrib = numberOf(f(u"RegTrib"));
    const QByteArray refInicial = f(u"RefInicial");
    // Only RegTrib 2 may carry an initial month. It is read leniently because the field checks
    // skip it for references before 201201.
    if (regTrib != 2 && leadingNumberOf(refInicial) > 0) {
        return erro(s(u"Tabela 2, CR=05, Campo - RefInicial"), s(u"Inválido, Posição 44"));
    }
    // The initial month must lie in the same year and the same half-year as the reference and not
    // after it. Reference 201209 takes 201207 to 201209 and refuses 201206 and 201210; reference
    // 201204 takes 201201 to 201204. Zeros fail at the comparison of the years, so RegTrib 2
    // cannot leave the month out.
    if (regTrib == 2) {
        const QString primeira = s(u"Tabela 2, CR=05, Campo - Ref/RefInicial");
        if (refInicial.left(4) != refText.left(4)) {
            return erro(primeira, s(u"Inválido, Posição 38/44 "));
        }
        const std::int64_t mesRef = numberOf(refText.right(2));
        const std::int64_t mesInicial = numberOf(refInicial.right(2));
        if (mesRef <= 6) {
            if (mesInicial > 6 || mesInicial > mesRef) {
                return erro(primeira, s(u"Inválido, Posição 38/44"));
            }
        } else if (mesInicial < 7 || mesInicial > mesRef) {
            return erro(primeira, s(u"Inválido, Posição 38/44 "));
        }
    }
    const std::int64_t icmsFixPer = numberOf(f(u"ICMSFixPer"));
    // The amount and the regime imply each other: RegTrib 2 needs an ICMSFixPer above zero, the
    // other regimes need zero.
    if ((regTrib != 2 && icmsFixPer > 0) || (regTrib == 2 && icmsFixPer == 0)) {
        return erro(s(u"Tabela 2, CR=05, Campo - ICMSFixPer"), s(u"Inválido, Posição 99 "));
    }
    if (numberOf(f(u"OrigemPreDig")) == 1 && f(u"ChaveInterna") == QByteArray(32, '0')) {
        return erro(s(u"Tabela 2, CR=05, Campo - ChaveInterna"), s(u"Inconsistente, Posição 114"));
    }
    return false;
}

// Stores the taxpayer, if new, and then the declaration. The result is false throughout; a failure
// comes out as an exception. It must run after both validations, whose tests the conversions and
// the plain insert rely on.
bool ConsistePrefor::GravaDeclaracao()
{
    using platform::Value;
    const auto f = [this](const char16_t* name) { return campo(u"05", name); };
    const QString ie = mascaraIE(f(u"IE"));

    // A taxpayer with several declarations in the file is stored with the first of them. One whose IE
    // begins with 8 may have no state of its own.
    if (ie != contribuinteGravado_) {
        // Reached only when the taxpayer differs from the last one stored, so a run of
        // declarations of one IE costs a single query. A row already present is left as it is.
        const bool exists = rows_->any(QStringLiteral("SELECT 1 FROM \"tblContribuinte\" WHERE \"IE\" = ?"), {ie});
        if (!exists) {
            const QByteArray cnae = f(u"CNAE");
            ScratchRows::Columns columns{
                {QStringLiteral("IE"), ie},
                {QStringLiteral("CNPJ"), mascaraCNPJ(f(u"CNPJ"))},
                {QStringLiteral("CNAE"),
                 QString::fromLatin1(cnae.left(4) + '-' + cnae.mid(4, 1) + '/' + cnae.mid(5, 2))}};
            if (!Fenlow::semEstadoProprio(ie)) {
                columns.append({QStringLiteral("UF"), Fenlow::UFSede});
            }
            rows_->insert(QStringLiteral("tblContribuinte"), columns);
        }
        // Set only after the insert has succeeded, so a failure does not leave the taxpayer marked
        // as stored.
        contribuinteGravado_ = ie;
    }

    const QDate ref1 = referenciaDia20(ref());
    const QByteArray refInicial = f(u"RefInicial");
    // The declarations of a file come in strictly ascending order of taxpayer and month (the rules
    // above), so the scratch file cannot hold this one yet: the header is stored without looking.
    const auto money = [&f](const char16_t* name) { return Value(platform::Currency::fromCents(numberOf(f(name)))); };
    // The number returned by the insert becomes NroQOR in the detail rows, such as those of
    // records 14 and 18, so the header has to be stored before them. Ref2 is Null when RefInicial
    // is zero; otherwise both months are kept as day 20. Movimento turns into a boolean, while
    // Transmitida and OrigemPrefDig stay text.
    nroQORAtual_ = static_cast<std::int32_t>(
        rows_->insert(QStringLiteral("tblQOR"),
                      {{QStringLiteral("IE"), ie},
                       {QStringLiteral("Tipo"), static_cast<std::int16_t>(numberOf(f(u"Tipo")))},
                       {QStringLiteral("RegTrib"), QString::fromLatin1(f(u"RegTrib"))},
                       {QStringLiteral("Ref1"), ref1},
                       {QStringLiteral("Ref2"),
                        numberOf(refInicial) == 0 ? Value::null() : Value(referenciaDia20(refInicial))},
                       {QStringLiteral("Movimento"), f(u"Movimento") == "1"},
                       {QStringLiteral("SaldoCredAntDig"), money(u"SaldoCredPeriodoAnt")},
                       {QStringLiteral("SaldoCredAntDigST"), money(u"SaldoCredPeriodoAntST")},
                       {QStringLiteral("Transmitida"), QString::fromLatin1(f(u"Transmitida"))},
                       {QStringLiteral("Origem"), platform::fromCp1252(f(u"OrigemSoftware"))},
                       {QStringLiteral("OrigemPrefDig"), QString::fromLatin1(f(u"OrigemPreDig"))},
                       {QStringLiteral("ICMSFixPerRES"), money(u"ICMSFixPer")}}));
    return false;
}

} // namespace Grasko
