/*
 * Checks the master record 01 and the record 55 that opens a declaration, then stores the
 * declaration and, if new, its taxpayer. Each check returns false for an accepted record and
 * leaves at the first fault through para with its two message lines. ConsistirRegistro55 must run
 * before ConsistirRegras55, which reads the q80_ it sets, and GravarDeclaracao writes r55_ without
 * testing it again. q58_ and q80_ then bound the loops that read records 58 and 80.
 */
#include "data/objects/EstadoSede.h"
#include "platform/Cp1252.h"
#include "platform/Texts.h"
#include "platform/ui/Dialogs.h"
#include "prefile/fields/FieldChecks.h"
#include "second/data/objects/Contribuinte.h"
#include "second/data/objects/declaracao.h"
#include "second/prefile/reader/CamposPrf.h"
#include "second/prefile/reader/consistirPrf.h"
#include "utility/validation/Nurvalo.h"

#include <QDate>

namespace Tarvello {

namespace {

// An OrigemSoftware equal to this text skips the CNPJ or CPF test and the hexadecimal test of
// ChaveInterna. Text and field are both 14 characters long, so no padding is needed.
const QByteArray MarcaDoPrograma = "******QV******";
const QByteArray ChaveZerada(32, '0');

using platform::s;

// "123456785119" as "123.456.785.119".
QString mascaraIE(const QByteArray& d)
{
    return QString::fromLatin1(d.mid(0, 3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '.' + d.mid(9, 3));
}

// Fourteen digits are cut 2-3-3-4-2: "12345678000195" becomes "12.345.678/0001-95".
QString mascaraCNPJ(const QByteArray& d)
{
    return QString::fromLatin1(d.mid(0, 2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' +
                               d.mid(12, 2));
}

// Seven digits are cut 4-1-2: "1234567" becomes "1234-5/67".
QString mascaraCNAE(const QByteArray& d)
{
    return QString::fromLatin1(d.mid(0, 4) + '-' + d.mid(4, 1) + '/' + d.mid(5, 2));
}

// One field check: the rule refuses, the message is given.
struct Check {
    bool refused;
    const char16_t* first;
    const char16_t* second;
};

} // namespace

// All entries are evaluated while the array is built; the loop then reports the first refused one,
// so their order decides which message a record with several faults gets. Inside an entry, ||
// stops at a failed LefRigNumChr, so DataInvalida and HoraInvalida see only text that passed it.
bool consistirPrf::ValidaRegistroMestre()
{
    estiloMensagem_ = platform::Icon::Information;
    tituloMensagem_ = s(u"Atenção");
    auto f = [this](QStringView field) {
        return campo(r01_, u"01", field).toByteArray();
    };
    // Messages count positions from 1, mid from 0: the separators at position 31 are mid(30, 2),
    // right after Q55 in 27 to 30.
    const Check checks[] = {
        {LefRigNumChr(f(u"CR")) || f(u"CR") != "01", u"Tabela 1, Registro01, Campo - CR",
         u"Inválido ou incompatível com a quantidade, Posição 1"},
        {LefRigNumChr(f(u"TipoDocto")) || f(u"TipoDocto") != "02", u"Tabela 1, Registro01, Campo - TipoDocto",
         u"Inconsistente, Posição 3 "},
        {LefRigNumChr(f(u"DataGeração"), true) || DataInvalida(f(u"DataGeração")),
         u"Tabela 1, Registro01, Campo - DataGeração", u"Inconsistente, Posição 5 "},
        {LefRigNumChr(f(u"HoraGeração")) || HoraInvalida(f(u"HoraGeração")),
         u"Tabela 1, Registro01, Campo - HoraGeração", u"Inconsistente, Posição 13 "},
        {LefRigNumChr(f(u"VersaoFrontEnd")) || f(u"VersaoFrontEnd") != "0000",
         u"Tabela 1, Registro01, Campo - VersaoFrontEnd", u"Inconsistente, Posição 19"},
        {LefRigNumChr(f(u"VersaoPref")) || f(u"VersaoPref") != "0100",
         u"Tabela 1, Registro01, Campo - VersaoPref", u"Inconsistente, Posição 23"},
        {LefRigNumChr(f(u"Q55"), true), u"Tabela 1, Registro01, Campo - Q55", u"Inconsistente, Posição 27"},
        {r01_.mid(30, 2) != "\r\n", u"Tabela 1, Registro01, Campo - Separadores",
         u"Inconsistente, Posição 31"},
    };
    for (const Check& check : checks) {
        if (check.refused) {
            return para(check.first, check.second);
        }
    }
    // Reached only when no check refused, so a refused master record leaves q55_ as it was.
    q55_ = static_cast<std::int32_t>(valor(r01_, u"01", u"Q55"));
    return false;
}

// A field's characters are tested before its value, so valor and the check routines get only text
// that passed LefRigNumChr. The order of the tests is the order of the messages: ChaveInterna at
// position 71 is tested before OrigemPreDig at 70 and is reported first when both are bad.
bool consistirPrf::ConsistirRegistro55()
{
    auto f = [this](QStringView field) {
        return campo(r55_, u"55", field).toByteArray();
    };
    auto v = [this](QStringView field) {
        return valor(r55_, u"55", field);
    };
    const Nurvalo::Classe classe;
    const QByteArray cr = f(u"CR");
    if (LefRigNumChr(cr)) {
        return para(u"Tabela 2, Registro55, Campo - CR", u"Inconsistente, Posição 1");
    }
    // Another record code in this place can also come from a wrong Q55 in the master record, so
    // the message names both.
    if (cr != "55") {
        return para(u"Tabela 2, Registro55, Campo - CR ou Q55", u"Inconsistente, Posição 1");
    }
    if (LefRigNumChr(f(u"IE"), false, true)) {
        return para(u"Tabela 2, Registro55, Campo - IE", u"Inconsistente, Posição 3");
    }
    if (!classe.calcula_dc_inscricao(QString::fromLatin1(f(u"IE")))) {
        return para(u"Tabela 2, Registro55, Campo - IE", u"Inválido, Posição 3");
    }
    if (LefRigNumChr(f(u"CNPJ"))) {
        return para(u"Tabela 2, Registro55, Campo - CNPJ", u"Inconsistente, Posição 15");
    }
    if (!classe.verifica_cgc(QString::fromLatin1(f(u"CNPJ")))) {
        return para(u"Tabela 2, Registro55, Campo - CNPJ", u"Inválido, Posição 15");
    }
    if (LefRigNumChr(f(u"CNAE"), true)) {
        return para(u"Tabela 2, Registro55, Campo - CNAE", u"Inconsistente, Posição 29");
    }
    if (!classe.Calc_CNAE(QString::fromLatin1(f(u"CNAE")))) {
        return para(u"Tabela 2, Registro55, Campo - CNAE", u"Inválido , Posição 29");
    }
    if (LefRigNumChr(f(u"Exercício")) || v(u"Exercício") < 1999) {
        return para(u"Tabela 2, Registro55, Campo - Exercício", u"Inválido, Posição 36");
    }
    if (LefRigNumChr(f(u"Sumário"), false, false, true)) {
        return para(u"Tabela 2, Registro55 Campo - Sumário", u"Inválido, Posição 40");
    }
    if (LefRigNumChr(f(u"DeAcordo")) || v(u"DeAcordo") > 1) {
        return para(u"Tabela 2, Registro55, Campo - DeAcordo", u"Inconsistente, Posição 52 ");
    }
    if (LefRigNumChr(f(u"Tipo"), true) || v(u"Tipo") > 3) {
        return para(u"Tabela 2, Registro55, Campo - Tipo", u"Inconsistente, Posição 53 ");
    }
    if (LefRigNumChr(f(u"Transmitida")) || v(u"Transmitida") > 1) {
        return para(u"Tabela 2, Registro55, Campo - Transmitida", u"Inconsistente, Posição 55 ");
    }
    const QByteArray origem = f(u"OrigemSoftware");
    if (origem != MarcaDoPrograma) {
        // Software of others names itself by its maker's CNPJ or CPF, and signs with its key.
        bool refused = LefRigNumChr(origem);
        if (!refused && !classe.verifica_cgc(QString::fromLatin1(origem))) {
            const auto number = prefile::digitsValue(origem);
            // The remainder keeps the last eleven digits, the length of a CPF: 00011122233344
            // gives 11122233344. !number has to stand first, as *number may not be read when there
            // is no value; zero is refused without asking Calc_CPF.
            refused = !number || *number == 0 || !classe.Calc_CPF(QString::number(*number % 100000000000LL));
        }
        if (refused) {
            return para(u"Tabela 2, Registro55, Campo - OrigemSoftware", u"Inválido, Posição 56 ");
        }
        if (!HexadecimalValido(f(u"ChaveInterna"))) {
            return para(u"Tabela 2, Registro55, Campo - ChaveInterna", u"Inconsistente, Posição 71");
        }
    }
    if (LefRigNumChr(f(u"OrigemPreDig")) || v(u"OrigemPreDig") > 1) {
        return para(u"Tabela 2, Registro55, Campo - OrigemPreDig", u"Inconsistente, Posição 70");
    }
    if (LefRigNumChr(f(u"Q58"))) {
        return para(u"Tabela 2, Registro55, Campo - Q58 ", u"Inconsistente, Posição 103");
    }
    if (LefRigNumChr(f(u"Q80"))) {
        return para(u"Tabela 2, Registro55, Campo - Q80 ", u"Inconsistente, Posição 107");
    }
    if (r55_.mid(110, 2) != "\r\n") {
        return para(u"Tabela 2, Registro55, Campo - Separadores ", u"Inconsistente, Posição 111 ");
    }
    // Taken only after the last check, so a refused record changes neither count.
    q58_ = static_cast<std::int32_t>(v(u"Q58"));
    q80_ = static_cast<std::int32_t>(v(u"Q80"));
    return false;
}

bool consistirPrf::ConsistirRegras55()
{
    // A year before 2001 may announce no records 80: 2000 with Q80 at 1 is refused, with 0 it
    // passes.
    if (exercicio() < 2001 && q80_ > 0) {
        return para(u"Tabela 2, Registro55, Campo - Q80", u"Inválido, Posição 107");
    }
    if (valor(r55_, u"55", u"OrigemPreDig") == 1 && campo(r55_, u"55", u"ChaveInterna") == ChaveZerada) {
        return para(u"Tabela 2, Registro55, Campo - ChaveInterna", u"Inconsistente, Posição 71");
    }
    // IE and Exercício have fixed widths of 12 and 4, so comparing bytes orders by taxpayer, then
    // by year. 1234567851191999 may be followed by 1234567851192000, but the same IE and year
    // again is refused, as the key must rise strictly.
    const QByteArray chave = campo(r55_, u"55", u"IE").toByteArray().append(campo(r55_, u"55", u"Exercício"));
    if (!(chaveAnterior55_ < chave)) {
        return para(u"Tabela 2, Registro55, Campo - IE_X_Exercício", u"Fora de Sequência, Posição 3_X_36");
    }
    chaveAnterior55_ = chave;
    return false;
}

// Stores the taxpayer first, where none is found, and then the declaration, which refers to it by
// the same masked IE. A taxpayer already stored keeps its CNPJ and CNAE here, because the record's
// values are set only for a new one.
void consistirPrf::GravarDeclaracao()
{
    using CF = Marsolt::Contribuinte::Field;
    using DF = Marsolt::declaracao::Field;
    auto f = [this](QStringView field) {
        return campo(r55_, u"55", field).toByteArray();
    };
    auto v = [this](QStringView field) {
        return static_cast<std::int16_t>(valor(r55_, u"55", field));
    };
    const QString ie = mascaraIE(f(u"IE"));
    // The declarations of one taxpayer follow each other: the first stored or found the taxpayer.
    if (ie != contribuinte_->get(CF::IE).textOrEmpty()) {
        contribuinte_->Fetch(ie);
    }
    // A null IE after the look-up is taken as "not found". If the IE matched above, it is not null
    // and no second taxpayer is created.
    if (contribuinte_->get(CF::IE).isNull()) {
        contribuinte_->set(CF::IE, ie);
        contribuinte_->set(CF::CNPJ, mascaraCNPJ(f(u"CNPJ")));
        contribuinte_->set(CF::CNAE, mascaraCNAE(f(u"CNAE")));
        contribuinte_->set(CF::UF, Fenlow::UFSede);
        contribuinte_->set(CF::DataCadastro, QDate::currentDate());
        contribuinte_->Create();
    }
    declaracao_->set(DF::IE, ie);
    declaracao_->set(DF::Exercício, v(u"Exercício"));
    declaracao_->set(DF::Sumário, QString::fromLatin1(f(u"Sumário")));
    declaracao_->set(DF::DeAcordo, v(u"DeAcordo"));
    declaracao_->set(DF::Tipo, v(u"Tipo"));
    declaracao_->set(DF::Transmitida, v(u"Transmitida") == 1);
    declaracao_->set(DF::OrigemSoftware, platform::fromCp1252(f(u"OrigemSoftware")));
    declaracao_->set(DF::OrigemPreDig, v(u"OrigemPreDig"));
    declaracao_->set(DF::ChaveInterna, QString::fromLatin1(f(u"ChaveInterna")));
    declaracao_->Create();
}

} // namespace Tarvello
