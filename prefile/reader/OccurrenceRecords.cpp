// Records 20 and their details 25, 26, 27 and 28: the sub-item occurrences of the assessment with their
// sender, substitute and substituted registrations and their credit authorisations.
#include "platform/Currency.h"
#include "platform/Error.h"
#include "platform/Texts.h"
#include "platform/db/Database.h"
#include "prefile/reader/ConsistePrefor.h"
#include "prefile/reader/FieldTests.h"
#include "prefile/reader/FixedLookups.h"
#include "prefile/reader/ScratchRows.h"
#include "utility/validation/Pavrolt.h"
#include "utility/validation/VistoEletronico.h"

#include <QDate>
#include <QStringLiteral>
#include <initializer_list>

namespace Grasko {

namespace {

using platform::s;

// The whole value must match, not a prefix or suffix, so callers cut out the part they want first,
// usually the last three digits of the sub-item.
bool oneOf(const QByteArray& value, std::initializer_list<const char*> values)
{
    for (const char* v : values) {
        if (value == v) {
            return true;
        }
    }
    return false;
}

// Counts spaces only: a tab or a zero byte makes the text not blank, while an empty text passes as
// blank.
bool allBlank(const QByteArray& text)
{
    return text.count(' ') == text.size();
}

// The value of a field whose text may not be a number: 0 then.
std::int64_t valueOrZero(const QByteArray& field)
{
    return LefRigNumChr(field) ? 0 : numberOf(field);
}

// The file gives year and month, but the table columns take a date, so day 20 is filled in: 200203
// becomes 20 March 2002. Text that is no number would give an invalid QDate, so callers test the
// field beforehand.
QDate dataDia20(const QByteArray& yyyymm)
{
    return QDate(yyyymm.left(4).toInt(), yyyymm.mid(4, 2).toInt(), 20);
}

} // namespace

// Drives the occurrences: a CR=20 line is checked, stored and then followed by the detail records
// it announces, whose values must add up to its own. A true result from a helper means the error
// has been raised and reading stops there, leaving the running state as it stood.
bool ConsistePrefor::ProcessaCR20()
{
    const std::int32_t quantos = q20_;
    for (std::int32_t i = 0; i < quantos; ++i) {
        ++contadorLinha_;
        const Leitura leitura = ler(u"20");
        cr20_ = leitura.bytes;
        if (cr20_.mid(439, 2) != "\r\n") {
            return erro(s(u"Tabela 6, CR=20, Campo - Separadores"), s(u"inconsistente, Posição 440"));
        }
        if (leitura.fim) {
            return erro(s(u"Tabela 2, CR=05, Campo - Q20"), s(u"inconsistente, Posição 154"));
        }
        const QByteArray codigo = campo(u"20", u"CódSubitem");
        if (LefRigNumChr(codigo)) {
            return erro(s(u"Tabela 6, CR=20, Campo - CódSubitem"), s(u"Inconsistente, Posição 3"));
        }
        const QByteArray propriaOuST = campo(u"20", u"PrópriaOuST");
        const QByteArray chave = codigo + propriaOuST;
        // The key is the sub-item followed by PrópriaOuST, so 00218 may appear once with 0 and
        // once with 1, in that order (002180, then 002181). Sub-items ending in 99 skip the test
        // and may repeat, but they still become the previous key for the next line.
        if (!codigo.endsWith("99") && ultimoSubItem_ >= chave) {
            return erro(s(u"Tabela 6, CR=20, Campo - CódSubitem"),
                        s(u"duplicado ou fora de sequência, Posição 3"));
        }
        // The number test on the sub-item above must come first, because these rules convert it
        // without testing it again.
        if (RegrasReferenciaCR20()) {
            return true;
        }
        ultimoSubItem_ = chave;
        // The detail sequences restart with the occurrence, so the same registration may appear
        // under two sub-items. CR=26, 27 and 28 rely on this clearing; CR=25 clears its own key
        // when it ends.
        ultimoIESubstituto_.clear();
        ultimoIESubstituido_.clear();
        ultimoCodAutorizacao_.clear();
        // The order matters. The detail rules tolerate counts that are not numbers,
        // ValidaCamposCR20 then refuses bad fields and fills q25_ to q28_, and
        // ValidaOcorrenciaCR20 converts the fields without testing them.
        if (RegrasDetalhesCR20() || ValidaCamposCR20() || ValidaOcorrenciaCR20()) {
            return true;
        }
        // The occurrence goes in before its details, because their rows carry the key this insert
        // returns.
        ArmazenaOcorrencia();
        // Details are read straight from the file in the order 25, 26, 27, 28, so they must stand
        // in that order after their CR=20. RegrasDetalhesCR20 ties the four kinds to separate
        // sub-items, which leaves an accepted occurrence with at most one kind.
        if (q25_ > 0) {
            if (ProcessaCR25()) {
                return true;
            }
            q25_ = 0;
        }
        if (q26_ > 0) {
            if (ProcessaCR26()) {
                return true;
            }
            q26_ = 0;
        }
        if (q27_ > 0) {
            if (ProcessaCR27()) {
                return true;
            }
            q27_ = 0;
        }
        if (q28_ > 0) {
            if (ProcessaCR28()) {
                return true;
            }
            q28_ = 0;
        }
        const std::int64_t valorOcorrencia = numberOf(campo(u"20", u"Valor"));
        // The counts are taken again from the CR=20 fields, since q25_ to q28_ are back at 0 by
        // this point.
        const auto contagem = [this](const char16_t* name) {
            return valueOrZero(campo(u"20", name));
        };
        // An occurrence without details is not compared, otherwise its value would have to be 0.
        // With two CR=25 lines of 1000 and 250 cents, the occurrence must say exactly 1250.
        if (contagem(u"Q25") > 0 || contagem(u"Q26") > 0 || contagem(u"Q27") > 0) {
            if (valorOcorrencia != somaDetalhes_) {
                return erro(
                    s(u"Tabela: 06, CR 20, Campo: Valor, Posição: 8"),
                    s(u"O campo Valor é diferente da somatória do campo Valor dos CR=25 ou 26 ou 27. "));
            }
        }
        // The sum must go back to 0 here, or the details of the next occurrence would be added on
        // top of these.
        somaDetalhes_ = 0;
        if (contagem(u"Q28") > 0 && valorOcorrencia != somaAutorizacoes_) {
            return erro(s(u"Tabela: 06, CR 20, Campo: Valor, Posição: 8"),
                        s(u"O campo Valor é diferente da somatória do campo Valor dos CR=28. "));
        }
        somaAutorizacoes_ = 0;
    }
    // The sequence key and the four flags span the occurrences of one declaration, so they are
    // cleared once the last has been accepted.
    ultimoSubItem_.clear();
    lido218_ = lido219_ = lido729_ = lido730_ = false;
    return false;
}

// Decides whether a sub-item may be used for the reference month and by this taxpayer. The
// reference is compared as a yyyymm number, so "< 200201" means up to December 2001 and "> 201112"
// means from January 2012. The lido flags carry over from earlier occurrences, which makes the
// result depend on what was read before.
bool ConsistePrefor::RegrasReferenciaCR20()
{
    const QByteArray codigo = campo(u"20", u"CódSubitem");
    const QByteArray final3 = codigo.right(3);
    const std::int64_t valorCodigo = numberOf(codigo);
    const std::int64_t refN = numberOf(ref());
    // Text that is no number counts as 0, that is, as own operations; ValidaCamposCR20 refuses it
    // afterwards.
    const bool propria = valueOrZero(campo(u"20", u"PrópriaOuST")) == 0;
    const auto q = [this](const char16_t* name) {
        return valueOrZero(campo(u"20", name));
    };
    const QString a8 = s(u"inconsistente para esta referencia, Posição 3");
    const auto referencia = [&](const char16_t* primeira) {
        return erro(s(primeira), a8);
    };
    const QString campoSub = s(u"Tabela 06, CR=20, Campo - CódSubitem");

    // Up to December 2001, CR=25 details are accepted only for 704 to 707. The test is on the full
    // number, so 00704 qualifies as 704.
    if (refN < 200201 && (valorCodigo < 704 || valorCodigo > 707) && q(u"Q25") > 0) {
        return erro(s(u"Tabela 06, CR=20, Campo - Q25"), s(u"Posição 424. Inconsistente "));
    }
    if (refN < 200201 && (q(u"Q26") > 0 || q(u"Q27") > 0)) {
        return erro(s(u"Tabela 06, CR=20, Campo - Q26 _x_Q27"), s(u"Posição 428_x_432. Inconsistente "));
    }
    if (refN < 200801 && q(u"Q28") > 0) {
        return erro(s(u"Tabela 06, CR=20, Campo - Q28"), s(u"Posição 436. Inconsistente "));
    }
    // These own-operation sub-items end with April 2010, and those in the next block start in that
    // same month, so for 201004 neither list refuses anything.
    if (refN > 201004 && propria &&
        oneOf(final3, {"201", "203", "204", "702", "703", "704", "705", "706", "707"})) {
        return erro(campoSub, a8);
    }
    if (refN < 201004 && propria) {
        if (oneOf(final3, {"220", "221", "740", "741"})) {
            return erro(campoSub, a8);
        }
        // For 223, 744 and 745 the test after this block refuses the same months anyway; these
        // branches just name the sub-item in the message.
        if (final3 == "223") {
            return referencia(u"Tabela 06, CR=20, Campo - CódSubitem '002.23'");
        }
        if (final3 == "744") {
            return referencia(u"Tabela 06, CR=20, Campo - CódSubitem '007.44'");
        }
        if (final3 == "745") {
            return referencia(u"Tabela 06, CR=20, Campo - CódSubitem '007.45'");
        }
    }
    // The three limits differ in scope: 742 is held back until January 2010 for own operations
    // only, while the limits on 223, 744 and 745 and on 715 ignore PrópriaOuST.
    if ((refN < 201001 && propria && final3 == "742") ||
        (refN < 201201 && oneOf(final3, {"223", "744", "745"})) || (refN > 201112 && final3 == "715")) {
        return erro(campoSub, a8);
    }
    if (refN > 200112) {
        // The flag is raised before the test, but a sub-item is not listed as its own rival, so
        // the 0 and 1 lines of 218 can stand together.
        lido218_ = lido218_ || final3 == "218";
        lido219_ = lido219_ || final3 == "219";
        lido729_ = lido729_ || final3 == "729";
        lido730_ = lido730_ || final3 == "730";
        // Sub-item 218 excludes 219, 729 and 730, and 729 excludes the other three. The pair 219
        // and 730 is accepted when 219 comes first, which is the order the sequence check imposes
        // within the usual items 002 and 007.
        if ((lido218_ && oneOf(final3, {"219", "729", "730"})) || (lido219_ && final3 == "729") ||
            (lido729_ && oneOf(final3, {"730", "218", "219"})) ||
            (lido730_ && oneOf(final3, {"218", "219", "729"}))) {
            return erro(s(u"Tabela 6, CR=20, Campo - CódSubitem"), s(u"inconsistente, Posição 3"));
        }
    }
    // Further month limits: 224 and 746 start in November 2011, 225 and 747 in January 2012, 226
    // and 748 in January 2013. Sub-item 205 ends with December 2011, and so does 701, though only
    // for own operations.
    if ((refN < 201111 && oneOf(final3, {"224", "746"})) ||
        (refN < 201201 && oneOf(final3, {"225", "747"})) ||
        (refN > 201112 && (final3 == "205" || (final3 == "701" && campo(u"20", u"PrópriaOuST") == "0"))) ||
        (refN < 201301 && oneOf(final3, {"226", "748"}))) {
        return erro(campoSub, a8);
    }
    const QString contribuinte = s(u"inconsistente para este Contribuinte, Posição 3");
    // A registration beginning with 8 is confined to this short list, and 224 and 746 are reserved
    // for it.
    if (campo(u"05", u"IE").startsWith('8')) {
        // Item 14 is tested with four digits because the last three would not tell it apart: 01499
        // is accepted, while 00499 also ends in 499 and is refused.
        if (!oneOf(final3, {"224", "746", "299", "799", "399", "899"}) && !codigo.endsWith("1499")) {
            return erro(campoSub, contribuinte);
        }
    } else if (oneOf(final3, {"224", "746"})) {
        return erro(campoSub, contribuinte);
    }
    return false;
}

// Ties the detail counts to the sub-items that may have them, whatever the month. The counts are
// read through valueOrZero because their number tests run later, in ValidaCamposCR20.
bool ConsistePrefor::RegrasDetalhesCR20()
{
    const QByteArray final3 = campo(u"20", u"CódSubitem").right(3);
    const std::int64_t valorCodigo = numberOf(campo(u"20", u"CódSubitem"));
    const auto q = [this](const char16_t* name) {
        return valueOrZero(campo(u"20", name));
    };
    const bool credito = oneOf(final3, {"220", "221", "740", "741", "223", "744", "745"});
    const QString q28 = s(u"Tabela 06, CR=20, Campo - Q28");
    if (q(u"Q25") > 0) {
        bool aceito = false;
        // The whole code is compared as a number here, while the tests for Q26, Q27 and Q28 look
        // at its last three digits.
        for (const std::int64_t v : {704, 705, 706, 707, 218, 219, 225, 226, 729, 730, 747, 748}) {
            aceito = aceito || valorCodigo == v;
        }
        if (!aceito) {
            return erro(s(u"Tabela 06, CR=20, Campo - Q25"), s(u"Posição 424. Inconsistente "));
        }
    }
    if (q(u"Q26") > 0 && !oneOf(final3, {"210", "211"})) {
        return erro(s(u"Tabela 06, CR=20, Campo - Q26"), s(u"Posição 428. Inconsistente "));
    }
    if (q(u"Q27") > 0 && !oneOf(final3, {"701", "702"})) {
        return erro(s(u"Tabela 06, CR=20, Campo - Q27"), s(u"Posição 432. Inconsistente "));
    }
    // The rule works both ways: credit sub-items must have authorisations and the others must have
    // none. As RegrasReferenciaCR20 refuses Q28 before 200801, a credit sub-item cannot pass at
    // all for an earlier month.
    if ((q(u"Q28") > 0 && !credito) || (q(u"Q28") == 0 && credito)) {
        return erro(q28, s(u"Posição 436. Inconsistente "));
    }
    return false;
}

// Tests the fields one by one and, at the end, hands the four counts to q25_ to q28_, which steer
// the detail loops of ProcessaCR20.
bool ConsistePrefor::ValidaCamposCR20()
{
    const auto f = [this](const char16_t* name) {
        return campo(u"20", name);
    };
    const QByteArray codigo = f(u"CódSubitem");
    if (LefRigNumChr(f(u"CR"))) {
        return erro(s(u"Tabela 06, CR=20, Campo - CR "), s(u"Inconsistentes, Posição 1"));
    }
    if (numberOf(f(u"CR")) != 20) {
        return erro(s(u"Tabela 06, CR=20, Campo - CR ou Q20"), s(u"Inconsistentes, Posição 1 ou 154"));
    }
    if (LefRigNumChr(codigo) || numberOf(codigo) == 0) {
        return erro(s(u"Tabela 06, CR=20, Campo - CódSubitem"), s(u"Inconsistente, Posição 3"));
    }
    // True means not found. The table is asked for the code with its point together with
    // PrópriaOuST, so 00218 with 0 is sought as 002.18 and 0, and a sub-item may exist for one
    // kind of operation and not for the other.
    if (fixas_->ConsultaTabelaFixa(QStringLiteral("20"),
                                   QString::fromLatin1(codigo.left(3) + '.' + codigo.mid(3, 2)),
                                   QString::fromLatin1(f(u"PrópriaOuST")))) {
        return erro(s(u"Tabela 06, CR=20, Campo - CódSubitem"), s(u"Não encontrado na tabela, Posição 3"));
    }
    if (LefRigNumChr(f(u"Valor"))) {
        return erro(s(u"Tabela 06, CR=20, Campo - Valor"), s(u"Inconsistente, Posição 8"));
    }
    // Only 0 (own operations) and 1 are accepted, and a declaration whose RegTrib is 4 may not
    // have own-operation lines.
    if (LefRigNumChr(f(u"PrópriaOuST")) || numberOf(f(u"PrópriaOuST")) > 1 ||
        (numberOf(f(u"PrópriaOuST")) == 0 && numberOf(campo(u"05", u"RegTrib")) == 4)) {
        return erro(s(u"Tabela 06, CR=20, Campo - PrópriaOuST"), s(u"Inconsistente, Posição 23"));
    }
    if (LefRigNumChr(f(u"Q25"))) {
        return erro(s(u"Tabela 06, CR=20, Campo - Q25"), s(u"Inconsistente, Posição 424"));
    }
    if (cr20_.mid(439, 2) != "\r\n") {
        return erro(s(u"Tabela 06, CR=20, Campo - Separadores"), s(u"Inconsistente, Posição 440"));
    }
    if (LefRigNumChr(f(u"Q26"))) {
        return erro(s(u"Tabela 06, CR=20, Campo - Q26"), s(u"Inconsistente, Posição 428"));
    }
    if (LefRigNumChr(f(u"Q27"))) {
        return erro(s(u"Tabela 06, CR=20, Campo - Q27"), s(u"Inconsistente, Posição 432"));
    }
    // The counts are converted after their tests, so an earlier refusal leaves the members
    // untouched.
    q25_ = static_cast<std::int32_t>(numberOf(f(u"Q25")));
    q26_ = static_cast<std::int32_t>(numberOf(f(u"Q26")));
    q27_ = static_cast<std::int32_t>(numberOf(f(u"Q27")));
    // Q28 has no test of its own: a count that is no number fails its conversion here.
    q28_ = static_cast<std::int32_t>(numberOf(f(u"Q28")));
    return false;
}

// Checks that depend on several CR=20 fields at once. It converts the counts, the value and
// PrópriaOuST directly, so it must run after ValidaCamposCR20.
bool ConsistePrefor::ValidaOcorrenciaCR20()
{
    const auto f = [this](const char16_t* name) {
        return campo(u"20", name);
    };
    const QByteArray codigo = f(u"CódSubitem");
    const QByteArray final3 = codigo.right(3);
    const bool item99 = codigo.endsWith("99");
    const std::int64_t q25 = numberOf(f(u"Q25"));
    const bool propria = numberOf(f(u"PrópriaOuST")) == 0;
    // Comparing text is enough here: both sides have three digits, so byte order and numeric order
    // agree.
    const bool entre704e707 = final3 >= "704" && final3 <= "707";
    const QString a5 = s(u"Tabela 06, CR=20, Campo - Q25");
    // The legal basis and the description belong to the free sub-items ending in 99; elsewhere
    // both fields must be filled with spaces.
    if (!item99 && (!allBlank(f(u"FLegal")) || !allBlank(f(u"Ocorrência")))) {
        return erro(s(u"Tabela 06, CR=20, Campo - CódSubitem_e_FLegal_ou_Ocorrência"),
                    s(u"Inconsistente, Posição 3_e_24_ou_124"));
    }
    // Lines of items 002, 003, 007 and 008 must carry a value; for other items a zero is accepted.
    if (oneOf(codigo.left(3), {"002", "003", "007", "008"}) && numberOf(f(u"Valor")) == 0) {
        return erro(s(u"Tabela 06, CR=20, Campo - Valor"), s(u"Não informado, Posição 3 ou 8"));
    }
    if (propria && codigo >= "00704" && codigo <= "00707" && q25 == 0) {
        return erro(a5, s(u"Inconsistente,Posição 424 "));
    }
    // A sub-item ending in 99 has to explain itself, so both texts are required.
    if (q25 <= 0 && item99 && (!TemLetra(f(u"FLegal")) || !TemLetra(f(u"Ocorrência")))) {
        return erro(s(u"Tabela 06, CR=20, Campo - CódSubitem"),
                    s(u"Falta informação (Flegal e ou Ocorrência), Posição 24 e ou 124 "));
    }
    if (propria && entre704e707 && q25 == 0) {
        return erro(a5, s(u"Posição 424. Inconsistente "));
    }
    // The requirements below apply from January 2002, the month from which CR=26 and CR=27 are
    // accepted.
    if (numberOf(ref()) <= 200112) {
        return false;
    }
    if (propria) {
        // These sub-items take exactly one sender, whereas 219, 730 and 748 below take one or
        // more.
        if (oneOf(final3, {"218", "729", "226"}) && q25 != 1) {
            return erro(a5, s(u"Posição 424. Inconsistente "));
        }
        if (oneOf(final3, {"219", "730", "748"}) && q25 == 0) {
            return erro(a5, s(u"Posição 424.Inconsistente "));
        }
        if (oneOf(final3, {"210", "211"}) && numberOf(f(u"Q26")) == 0) {
            return erro(s(u"Tabela 06, CR=20, Campo - Q26"), s(u"Posição 428. Inconsistente "));
        }
    } else {
        // For lines that are not own operations the rule on 704 to 707 turns round: senders are
        // compulsory above and forbidden here. Sub-items 701 and 702 need at least one CR=27
        // instead.
        if (entre704e707 && q25 != 0) {
            return erro(s(u"Tabela 06, CR=20, Campo - PrópriaOuST"), s(u"Posição 23 inconsistente "));
        }
        if (oneOf(final3, {"701", "702"}) && numberOf(f(u"Q27")) == 0) {
            return erro(s(u"Tabela 06, CR=20, Campo - Q27"), s(u"Posição 432 inconsistente "));
        }
    }
    return false;
}

// Inserts the occurrence and keeps the key that comes back in codigoOcorrenciaAtual_, which the
// detail records write in their Código column. Calling it after the details would attach them to
// the previous occurrence.
void ConsistePrefor::ArmazenaOcorrencia()
{
    const auto f = [this](const char16_t* name) {
        return campo(u"20", name);
    };
    const QByteArray codigo = f(u"CódSubitem");
    codigoOcorrenciaAtual_ = static_cast<std::int32_t>(
        rows_->insert(QStringLiteral("tblOcorrências"),
                      {{QStringLiteral("NroQOR"), nroQORAtual_},
                       {s(u"CódSubItem"), QString::fromLatin1(codigo.left(3) + '.' + codigo.mid(3, 2))},
                       {QStringLiteral("FLegal"), textoDoArquivo(f(u"FLegal"))},
                       {s(u"Ocorrência"), textoDoArquivo(f(u"Ocorrência"))},
                       {QStringLiteral("Valor"), platform::Currency::fromCents(numberOf(f(u"Valor")))},
                       {s(u"OpPróprias"), f(u"PrópriaOuST") == "0"}}));
}

// Reads the senders of the current occurrence, stores them under its key and adds their values to
// somaDetalhes_, which ProcessaCR20 compares with the occurrence's value.
bool ConsistePrefor::ProcessaCR25()
{
    const std::int32_t quantos = q25_;
    for (std::int32_t i = 0; i < quantos; ++i) {
        ++contadorLinha_;
        const Leitura leitura = ler(u"25");
        cr25_ = leitura.bytes;
        if (cr25_.mid(29, 2) != "\r\n") {
            return erro(s(u"Tabela 7, CR=25 Campo - Separadores"), s(u"inconsistente, Posição 30"));
        }
        if (leitura.fim) {
            return erro(s(u"Tabela 6, CR=20 Campo - Q25"), s(u"inconsistente, Posição 424"));
        }
        const QByteArray ie = campo(u"25", u"IE");
        if (LefRigNumChr(ie)) {
            return erro(s(u"Tabela 7, CR=25 Campo - IE"), s(u"Inconsistente, Posição 3"));
        }
        // Registrations must rise strictly, so a sender appears at most once in an occurrence. The
        // empty starting key lets the first one through.
        if (ie <= ultimoIERemetente_) {
            return erro(s(u"Tabela 7, CR=25 Campo - IE"), s(u"fora de sequência, Posição 3"));
        }
        ultimoIERemetente_ = ie;
        const QByteArray cr = campo(u"25", u"CR");
        if (LefRigNumChr(cr) || numberOf(cr) != 25) {
            return erro(s(u"Tabela 07, CR=25, Campo - CR"), s(u"Inconsistentes, Posição 1"));
        }
        if (LefRigNumChr(ie, true)) {
            return erro(s(u"Tabela 07, CR=25, Campo - IE"), s(u"Inconsistente, Posição 3"));
        }
        // The check answers true for a valid registration, the opposite of the field tests around
        // it, hence the negation.
        if (!classe().calcula_dc_inscricao(QString::fromLatin1(ie))) {
            return erro(s(u"Tabela 07, CR=25, Campo - IE"), s(u"Inválida, Posição 3"));
        }
        if (LefRigNumChr(campo(u"25", u"Valor"))) {
            return erro(s(u"Tabela 07, CR=25, Campo - Valor"), s(u"Inconsistente, Posição 15"));
        }
        rows_->insert(QStringLiteral("tblIEsRemetente"),
                      {{s(u"Código"), codigoOcorrenciaAtual_},
                       {QStringLiteral("IERemetente"), mascaraIE(ie)},
                       {QStringLiteral("Valor"), platform::Currency::fromCents(valor(u"25", u"Valor"))}});
        somaDetalhes_ += valor(u"25", u"Valor");
    }
    // The next occurrence may start again from a lower registration.
    ultimoIERemetente_.clear();
    return false;
}

// Reads the substitutes of the current occurrence with their invoice and period. It depends on
// cr20_ still holding the parent line, whose sub-item decides whether an invoice number is
// required.
bool ConsistePrefor::ProcessaCR26()
{
    const std::int32_t quantos = q26_;
    for (std::int32_t i = 0; i < quantos; ++i) {
        ++contadorLinha_;
        const Leitura leitura = ler(u"26");
        cr26_ = leitura.bytes;
        if (cr26_.mid(50, 2) != "\r\n") {
            return erro(s(u"Tabela 16, CR=26 Campo - Separadores"), s(u"inconsistente, Posição 51"));
        }
        if (leitura.fim) {
            return erro(s(u"Tabela 6, CR=20 Campo - Q26"), s(u"inconsistente, Posição 428"));
        }
        const auto f = [this](const char16_t* name) {
            return campo(u"26", name);
        };
        // Registration and invoice number are ordered together, so one substitute may have several
        // lines as long as the invoice number rises.
        const QByteArray chave = f(u"IESubstituto") + f(u"NF");
        if (chave <= ultimoIESubstituto_) {
            return erro(s(u"Tabela 16, CR=26 Campo - IESubstituto"), s(u"inconsistente, Posições 3_x_15"));
        }
        ultimoIESubstituto_ = chave;
        if (LefRigNumChr(f(u"CR")) || numberOf(f(u"CR")) != 26) {
            return erro(s(u"Tabela 16, CR=26, Campo - CR"), s(u"Inconsistentes, Posição 1"));
        }
        if (!classe().calcula_dc_inscricao(QString::fromLatin1(f(u"IESubstituto")))) {
            return erro(s(u"Tabela 16, CR=26, Campo - IESubstituto"), s(u"Inválida, Posição 3"));
        }
        if (LefRigNumChr(f(u"NF"))) {
            return erro(s(u"Tabela 16, CR=26, Campo - NF"), s(u"Inconsistente, Posição 15"));
        }
        if (LefRigNumChr(f(u"DataInicio"), true) || DataInvalida(f(u"DataInicio"))) {
            return erro(s(u"Tabela 16, CR=26, Campo - DataInicio"), s(u"Inconsistente, Posição 24"));
        }
        if (LefRigNumChr(f(u"DataFim"), true) || DataInvalida(f(u"DataFim"))) {
            return erro(s(u"Tabela 16, CR=26, Campo - DataFim"), s(u"Inconsistente, Posição 30"));
        }
        if (LefRigNumChr(f(u"Valor"), true)) {
            return erro(s(u"Tabela 16, CR=26, Campo - Valor"), s(u"Inconsistente, Posição 36"));
        }
        // Sub-item 210 requires an invoice number and 211 must have it as zero.
        const QByteArray subItem = campo(u"20", u"CódSubitem").right(3);
        if ((subItem == "211" && numberOf(f(u"NF")) > 0) || (subItem == "210" && numberOf(f(u"NF")) == 0)) {
            return erro(s(u"Tabela 6_x_16, CRs 20_x_26, Campo - NF"), s(u"Inconsistente, Posição 3_x_15"));
        }
        // The dates are yyyymm text, so comparing bytes compares months. The period must not run
        // backwards nor end after the reference: for 200204, a period from 200203 to 200205 is
        // refused.
        if (f(u"DataFim") < f(u"DataInicio") || f(u"DataFim") > ref()) {
            return erro(s(u"Tabela 16, CR=26, Campo - DataFim_x_DataInicio"),
                        s(u"Inconsistente, Posições 30_x_24"));
        }
        rows_->insert(QStringLiteral("tblIESubstituto"),
                      {{s(u"Código"), codigoOcorrenciaAtual_},
                       {QStringLiteral("IESubstituto"), mascaraIE(f(u"IESubstituto"))},
                       {QStringLiteral("NF"), QString::fromLatin1(f(u"NF"))},
                       {QStringLiteral("DataInicio"), dataDia20(f(u"DataInicio"))},
                       {QStringLiteral("DataFim"), dataDia20(f(u"DataFim"))},
                       {QStringLiteral("Valor"), platform::Currency::fromCents(numberOf(f(u"Valor")))}});
        // The sum is shared with CR=25 and CR=27, so it has to be 0 when the occurrence begins.
        somaDetalhes_ += numberOf(f(u"Valor"));
    }
    return false;
}

// Follows the pattern of ProcessaCR26 for the substituted registrations, but without a period. Its
// sequence key is likewise left standing for ProcessaCR20 to clear.
bool ConsistePrefor::ProcessaCR27()
{
    const std::int32_t quantos = q27_;
    for (std::int32_t i = 0; i < quantos; ++i) {
        ++contadorLinha_;
        const Leitura leitura = ler(u"27");
        cr27_ = leitura.bytes;
        if (cr27_.mid(38, 2) != "\r\n") {
            return erro(s(u"Tabela 17, CR=27 Campo - Separadores"), s(u"inconsistente, Posição 39"));
        }
        if (leitura.fim) {
            return erro(s(u"Tabela 6, CR=20 Campo - Q27"), s(u"inconsistente, Posição 432"));
        }
        const auto f = [this](const char16_t* name) {
            return campo(u"27", name);
        };
        if (LefRigNumChr(f(u"IESubstituído"))) {
            return erro(s(u"Tabela 17, CR=27 Campo - IESubstituído"), s(u"inconsistente, Posição 3"));
        }
        const QByteArray chave = f(u"IESubstituído") + f(u"NF");
        if (chave <= ultimoIESubstituido_) {
            return erro(s(u"Tabela 17, CR=27 Campo - IESubstituído_x_NF"),
                        s(u"inconsistente, Posição 3_x_15"));
        }
        ultimoIESubstituido_ = chave;
        if (LefRigNumChr(f(u"CR")) || numberOf(f(u"CR")) != 27) {
            return erro(s(u"Tabela 17, CR=27, Campo - CR"), s(u"Inconsistentes, Posição 1"));
        }
        if (!classe().calcula_dc_inscricao(QString::fromLatin1(f(u"IESubstituído")))) {
            return erro(s(u"Tabela 17, CR=27, Campo - IE"), s(u"Inválida, Posição 3"));
        }
        if (LefRigNumChr(f(u"NF"))) {
            return erro(s(u"Tabela 17, CR=27, Campo - Nf"), s(u"Inconsistente, Posição 15"));
        }
        if (LefRigNumChr(f(u"Valor"), true)) {
            return erro(s(u"Tabela 17, CR=27, Campo - Valor"), s(u"Inconsistente, Posição 24"));
        }
        const QByteArray subItem = campo(u"20", u"CódSubitem").right(3);
        // Here 701 requires an invoice number and 702 must have it as zero.
        if ((subItem == "701" && numberOf(f(u"NF")) == 0) || (subItem == "702" && numberOf(f(u"NF")) > 0)) {
            return erro(s(u"Tabela 6_x_17, CRs 20_x_27, Campo - CódSubItem_x_NF"),
                        s(u"Inconsistente, Posição 3_x_15"));
        }
        rows_->insert(QStringLiteral("tblIESubstituido"),
                      {{s(u"Código"), codigoOcorrenciaAtual_},
                       {QStringLiteral("IESubstituido"), mascaraIE(f(u"IESubstituído"))},
                       {QStringLiteral("NF"), QString::fromLatin1(f(u"NF"))},
                       {QStringLiteral("Valor"), platform::Currency::fromCents(numberOf(f(u"Valor")))}});
        somaDetalhes_ += numberOf(f(u"Valor"));
    }
    return false;
}

// Answers true when the authorisation is refused, the reverse of vistoValido. The code is tied to
// the declaration's registration, the value and the sub-item, which are all passed to the check.
bool ConsistePrefor::Validar_Cod_CredAcumulado()
{
    // The file holds the code without its points and the sub-item without its point: the dialog's check
    // reads both as the dialog shows them.
    const QByteArray valorCampo = campo(u"28", u"Valor");
    // The value is converted below, so text that is no number is refused first.
    if (LefRigNumChr(valorCampo)) {
        return true;
    }
    const QString codigo = textoDoArquivo(campo(u"28", u"CodAutorizacao"));
    const QString subItem = QString::fromLatin1(campo(u"20", u"CódSubitem"));
    // The points are put back before asking: 123456789012 becomes 1234.5678.9012, and sub-item
    // 00740 becomes 007.40.
    return !vistos_->vistoValido(codigo.left(4) + u'.' + codigo.mid(4, 4) + u'.' + codigo.mid(8),
                                 QString::fromLatin1(campo(u"05", u"IE")),
                                 platform::Currency::fromCents(numberOf(valorCampo)),
                                 subItem.left(3) + u'.' + subItem.mid(3));
}

// Reads the credit authorisations of the current occurrence. Their values go to somaAutorizacoes_,
// apart from somaDetalhes_, because ProcessaCR20 compares the two sums separately.
bool ConsistePrefor::ProcessaCR28()
{
    const std::int32_t quantos = q28_;
    for (std::int32_t i = 0; i < quantos; ++i) {
        ++contadorLinha_;
        const Leitura leitura = ler(u"28");
        cr28_ = leitura.bytes;
        if (cr28_.mid(29, 2) != "\r\n") {
            return erro(s(u"Tabela 19, CR=28 Campo - Separadores"), s(u"inconsistente, Posição 30"));
        }
        if (leitura.fim) {
            return erro(s(u"Tabela 6, CR=20 Campo - Q28"), s(u"inconsistente, Posição 436"));
        }
        const QByteArray codigo = campo(u"28", u"CodAutorizacao");
        // The sequence is tested first, so a repeated code is refused without consulting the
        // authorisation check. Both failures give the same message.
        if (!(codigo > ultimoCodAutorizacao_) || Validar_Cod_CredAcumulado()) {
            return erro(s(u"Tabela 19, CR=28 Campo - CodAutorizacao"), s(u"inconsistente, Posição 3"));
        }
        ultimoCodAutorizacao_ = codigo;
        const QByteArray cr = campo(u"28", u"CR");
        if (LefRigNumChr(cr) || numberOf(cr) != 28) {
            return erro(s(u"Tabela 19, CR=28, Campo - CR"), s(u"Inconsistentes, Posição 1"));
        }
        if (LefRigNumChr(campo(u"28", u"Valor"), true)) {
            return erro(s(u"Tabela 19, CR=28, Campo - Valor"), s(u"Inconsistente, Posição 15"));
        }
        // The stored code has the same points as the one that was checked, with its last part
        // limited to four characters.
        const QString texto = textoDoArquivo(codigo);
        rows_->insert(
            QStringLiteral("tblRecibosCredito"),
            {{s(u"Código"), codigoOcorrenciaAtual_},
             {s(u"CodAutorização"), texto.left(4) + u'.' + texto.mid(4, 4) + u'.' + texto.mid(8, 4)},
             {QStringLiteral("Valor"), platform::Currency::fromCents(valor(u"28", u"Valor"))}});
        somaAutorizacoes_ += valor(u"28", u"Valor");
    }
    return false;
}

} // namespace Grasko
