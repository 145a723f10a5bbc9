// Records 30 and 31: the municipal-share values of a declaration, checked against its CFOP totals, and its
// export registrations.
#include "prefile/reader/ConsistePrefor.h"

#include "platform/Currency.h"
#include "platform/Texts.h"
#include "prefile/reader/FieldTests.h"
#include "prefile/reader/FixedLookups.h"
#include "prefile/reader/ScratchRows.h"

#include <QStringLiteral>

namespace Grasko {

namespace {

using platform::s;

} // namespace

// Reads as many CR=30 rows as q30_ says, storing a row in tblTORLU as soon as its own checks pass,
// while the running totals grow in cents. The comparisons with the CFOP totals come after the
// loop, since they need the complete sums, so a declaration refused there has already had its rows
// inserted. The CFOP sums must be filled before this is called. False means accepted.
bool ConsistePrefor::ProcessaCR30()
{
    const std::int32_t quantos = q30_;
    for (std::int32_t i = 0; i < quantos; ++i) {
        ++contadorLinha_;
        const Leitura leitura = ler(u"30");
        cr30_ = leitura.bytes;
        // Offset 24 is position 25 of the message. A line too short to reach it gives an empty
        // slice from mid, so it is refused here as well.
        if (cr30_.mid(24, 2) != "\r\n") {
            return erro(s(u"Tabela 8, CR=30 Campo - Separadores "), s(u"inconsistentes, Posição 25"));
        }
        // With a row still expected, this condition is reported against the count Q30 of CR=05 and
        // not against the row itself.
        if (leitura.fim) {
            return erro(s(u"Tabela 2, CR=05 Campo - Q30"), s(u"inconsistente, Posição 158"));
        }
        const auto f = [this](const char16_t* name) { return campo(u"30", name); };
        const QByteArray codigo = f(u"CódVEQ");
        if (LefRigNumChr(codigo, true)) {
            return erro(s(u"Tabela 8, CR=30 Campo - CódVEQ"), s(u"Inconsistente, Posição 3"));
        }
        // The municipality is the field's last four characters: ordered by their number, looked up and
        // stored as text, leading zeros kept, so that the stored code joins the table of municipalities and
        // the writer's five digits read back as the same code. A field that is no number orders as 0 and
        // is refused by the field checks below.
        const QByteArray municipio = f(u"Município");
        const QByteArray quatro = municipio.right(4);
        const std::int64_t numeroMunicipio = LefRigNumChr(quatro) ? 0 : numberOf(quatro);
        // Code and municipality form one ordering key: code 22 with municipality 0150 gives
        // 220150, so municipalities must rise within a code and codes must rise across the record.
        const std::int64_t chave = numberOf(codigo) * 10000 + numeroMunicipio;
        // Codes beginning with 3 carry no municipality, so the code alone is compared with the
        // first two digits of the previous key. After 260015, code 31 passes because "31" is above
        // "26"; a second 31 meets 310000 and is refused as a duplicate.
        if (codigo.startsWith('3')) {
            if (codigo <= QByteArray::number(ultimoTORLU_).left(2)) {
                return erro(s(u"Tabela 8, CR=30 Campo - CódVEQ"), s(u"Duplicado ou Fora de sequência , Posição 3"));
            }
        } else if (chave <= ultimoTORLU_) {
            return erro(s(u"Tabela 8, CR=30 Campo - CodVeq ou Municipio"),
                        s(u"Duplicado ou Fora de sequência , Posição 3"));
        }
        ultimoTORLU_ = chave;
        if (LefRigNumChr(f(u"CR"))) {
            return erro(s(u"Tabela 8, CR=30, Campo - CR ou Q30"), s(u"Inconsistentes, Posição 1"));
        }
        if (numberOf(f(u"CR")) != 30) {
            return erro(s(u"Tabela 8, CR=30, Campo - CR ou Q30"), s(u"Inconsistentes, Posição 1 ou 158"));
        }
        const QString codigoComPonto = QString::fromLatin1(codigo.left(1) + '.' + codigo.mid(1, 1));
        // The lookup answers true when the entry is missing. It expects the code with its point,
        // so 23 is sought as 2.3.
        if (fixas_->ConsultaTabelaFixa(QStringLiteral("30"), codigoComPonto, QString())) {
            return erro(s(u"Tabela 8, CR=30, Campo - CódVEQ"), s(u"Não encontrado na tabela, Posição 3"));
        }
        const bool semMunicipio = codigo.startsWith('3');
        // This is where a municipality that was ordered as 0 gets refused. A code beginning with 3
        // must have 0000 here, and the other codes must have something else.
        if (LefRigNumChr(municipio) || (!semMunicipio && numeroMunicipio == 0) || (semMunicipio && numeroMunicipio != 0)) {
            return erro(s(u"Tabela 8, CR=30, Campo - Município"), s(u"Inconsistente, Posição 5"));
        }
        if (!semMunicipio &&
            fixas_->ConsultaTabelaFixa(QStringLiteral("30"), QString::fromLatin1(quatro), QString())) {
            return erro(s(u"Tabela 8, CR=30, Campo - Municipio"), s(u"Não encontrado na tabela, Posição 5"));
        }
        if (LefRigNumChr(f(u"Valor")) || (QByteArray("123").contains(codigo.at(0)) && LefRigNumChr(f(u"Valor"), true))) {
            return erro(s(u"Tabela 8, CR=30, Campo - Valor"), s(u"Inconsistente, Posição 10"));
        }
        const std::int64_t valorCodigo = numberOf(codigo);
        // Codes 2.3, 2.4 and 2.5 need a matching CFOP total that is not zero. Whether the amounts
        // fit is tested after the loop, and only when the activity flag is set.
        if ((valorCodigo == 23 && somaTransporte_ == 0) || (valorCodigo == 24 && somaComunicacoes_ == 0) ||
            (valorCodigo == 25 && somaEnergia_ == 0)) {
            return erro(s(u"Tabela 8, CR=30 Campo - CódVEQ_x_CFOP"), s(u"Inconsistente , Posição 3_x_3"));
        }
        rows_->insert(QStringLiteral("tblTORLU"),
                      {{QStringLiteral("NroQOR"), nroQORAtual_},
                       {s(u"CódTORLU"), codigoComPonto},
                       {s(u"Município"), QString::fromLatin1(quatro)},
                       {QStringLiteral("Valor"), platform::Currency::fromCents(numberOf(f(u"Valor")))}});
        const std::int64_t v = numberOf(f(u"Valor"));
        if (valorCodigo == 11 || valorCodigo == 13) {
            somaCodigos11e13_ += v;
        }
        if (valorCodigo == 23) {
            somaCodigo23_ += v;
        } else if (valorCodigo == 24) {
            somaCodigo24_ += v;
        } else if (valorCodigo == 25) {
            somaCodigo25_ += v;
        }
        // The range covers 22 to 26 inclusive, so a value under 23, 24 or 25 counts both in its
        // own total and in this one.
        if (valorCodigo > 21 && valorCodigo < 27) {
            somaCodigos22a26_ += v;
        }
    }
    const QString cfop = s(u"Tabela 8, CR=30, Campo - CodVeq_X_CFOP ");
    const QString atividade = s(u"Tabela 8, CR=30, Campos: CodVeq ou CFOP inválidos");
    // Equality is accepted: the declared shares may use up the whole CFOP total but not exceed it.
    // The same holds for the entries below.
    if (somaCodigos22a26_ > somaSaidas_) {
        return erro(cfop, s(u"Inconsistentes, Posição 3_X_3\r\n(Regra: CodVeq = 2.2, 2.3, 2.4, 2.5 ou 2.6 x CFOP 5xxx, 6xxx e 7xxx)"));
    }
    if (somaCodigos11e13_ > somaEntradas_) {
        return erro(cfop, s(u"Inconsistentes, Posição 3_X_3\r\n(Regra: CodVeq = 1.1 ou 1.3 x CFOP 1xxx)"));
    }
    // A declared transport activity makes code 2.3 compulsory. With no CR=30 rows its sum is still
    // 0 and the declaration is refused. The next two activities follow the same pattern with codes
    // 2.4 and 2.5.
    if (atividadeTransportes_ && (somaCodigo23_ == 0 || somaCodigo23_ > somaTransporte_)) {
        return erro(atividade, s(u"Posições 03 ou 03 respectivamente\r\n(Regra: Atividade de Transportes)"));
    }
    atividadeTransportes_ = false;
    if (atividadeComunicacoes_ && (somaCodigo24_ == 0 || somaCodigo24_ > somaComunicacoes_)) {
        return erro(atividade, s(u"Posições 03 ou 03 respectivamente \r\n(Regra: Atividade de Comunicações)"));
    }
    atividadeComunicacoes_ = false;
    if (atividadeEnergiaEletrica_ && (somaCodigo25_ == 0 || somaCodigo25_ > somaEnergia_)) {
        return erro(atividade, s(u"Posições 03 ou 03 respectivamente\r\n(Regra: Atividade de Energia Elétrica)"));
    }
    somaCodigos11e13_ = somaCodigos22a26_ = somaEntradas_ = somaSaidas_ = 0;
    atividadeEnergiaEletrica_ = false;
    // The key goes back to 0 so that the first row of a following declaration is not compared with
    // the last row of this one.
    ultimoTORLU_ = 0;
    return false;
}

// Reads q31_ export registrations, requires them in strictly rising order and stores them in
// tblRegistroExportação under the current declaration's number.
bool ConsistePrefor::ProcessaRegistrosExp()
{
    const std::int32_t quantos = q31_;
    for (std::int32_t i = 0; i < quantos; ++i) {
        ++contadorLinha_;
        cr31_ = ler(u"31").bytes;
        if (cr31_.mid(17, 2) != "\r\n") {
            return erro(s(u"Tabela 18, CR=31 Campo - Separadores"), s(u"inconsistente, Posição 18"));
        }
        const QByteArray re = campo(u"31", u"RE");
        // The comparison is on bytes, so it agrees with numeric order while the fields have equal
        // width and leading zeros. An equal RE is a duplicate and fails too, and an empty one
        // fails even on the first row, where ultimoRE_ is empty.
        if (!(re > ultimoRE_)) {
            return erro(s(u"Tabela 18, CR=31 Campo - RE"), s(u"inconsistente, Posição 3"));
        }
        ultimoRE_ = re;
        const QByteArray cr = campo(u"31", u"CR");
        if (LefRigNumChr(cr) || numberOf(cr) != 31) {
            return erro(s(u"Tabela 18, CR=31, Campo - CR "), s(u"Inconsistentes, Posição 1"));
        }
        if (LefRigNumChr(re, true)) {
            return erro(s(u"Tabela 18, CR=31, Campo - RE"), s(u"Inconsistente, Posição 3"));
        }
        // The order check uses the whole field, but the stored text keeps the last twelve
        // characters with a slash after the second: 123456789012 becomes 12/3456789012.
        const QString doze = QString::fromLatin1(re.right(12));
        rows_->insert(s(u"tblRegistroExportação"),
                      {{QStringLiteral("NroQOR"), nroQORAtual_}, {QStringLiteral("RE"), doze.left(2) + u'/' + doze.mid(2)}});
    }
    // Without this, a later declaration whose registrations start lower would be refused as out of
    // sequence.
    ultimoRE_.clear();
    return false;
}

} // namespace Grasko
