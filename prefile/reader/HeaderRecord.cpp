// Record 05: the declaration header, its field checks, the rules across its fields and its storage.
#include "prefile/reader/ConsistePrefor.h"

#include "data/objects/Contribuinte.h"
#include "data/objects/Referencia.h"
#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "platform/db/Transaction.h"
#include "prefile/reader/FieldTests.h"
#include "utility/validation/Pavrolt.h"

#include <QDate>
#include <QStringLiteral>

namespace Grasko {

namespace {

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Day 20 of the month of a yyyymm text, as the declaration file keeps a reference month.
QDate dia20(const QByteArray& yyyymm)
{
    const QDate date(static_cast<int>(numberOf(yyyymm.left(4))), static_cast<int>(numberOf(yyyymm.mid(4, 2))), 20);
    if (!date.isValid()) {
        throw platform::Error(platform::errc::TypeMismatch, QStringLiteral("Grasko.ConsistePrefor"),
                              QStringLiteral("Tipo incompatível: %1 não é um mês.").arg(QString::fromLatin1(yyyymm)));
    }
    return date;
}

} // namespace

bool ConsistePrefor::ValidaCamposCR05()
{
    const auto f = [this](const char16_t* name) { return campo(u"05", name); };
    const auto falha = [this](const char16_t* primeira, const QString& segunda) {
        return erro(s(primeira), segunda);
    };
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
    if (!classe_->calcula_dc_inscricao(QString::fromLatin1(f(u"IE")))) {
        return falha(u"Tabela 2, CR=05, Campo - IE", s(u"Inválido, Posição 3"));
    }
    if (LefRigNumChr(f(u"CNPJ"), true)) {
        return falha(u"Tabela 2, CR=05, Campo - CNPJ", s(u"Inconsistente, Posição 15"));
    }
    if (!classe_->verifica_cgc(QString::fromLatin1(f(u"CNPJ")))) {
        return falha(u"Tabela 2, CR=05, Campo - CNPJ", s(u"Inválido, Posição 15"));
    }
    if (f(u"CNAE") != "0000000") {
        return erro(QStringLiteral("CNAE ") + platform::fromCp1252(f(u"CNAE")) + QStringLiteral(" Inconsistente."),
                    s(u"Tabela 2, CR=05, Posição 29."));
    }
    if (LefRigNumChr(f(u"RegTrib")) || numberOf(f(u"RegTrib")) < 1 || numberOf(f(u"RegTrib")) > 4) {
        return falha(u"Tabela 2, CR=05, Campo - RegTrib", s(u"Inválido, Posição 36"));
    }
    const std::int64_t regTrib = numberOf(f(u"RegTrib"));
    if (regTrib == 4 && leadingNumberOf(f(u"Q30")) != 0) {
        return falha(u"Tabela 2, CR=05, Campo - Q30", s(u"Inválido, Posição 158"));
    }
    const QByteArray refText = ref();
    if (regTrib == 4 && (leadingNumberOf(refText) < 200007 || leadingNumberOf(refText) > 200512)) {
        return falha(u"Tabela 2, CR=05, Campo - Ref", s(u"Inconsistente, Posição 38"));
    }
    if (LefRigNumChr(refText, true)) {
        return falha(u"Tabela 2, CR=05, Campo - Ref", s(u"Inconsistente, Posição 38"));
    }
    if (DataInvalida(refText)) {
        return falha(u"Tabela 2, CR=05 Campo - Ref", s(u"Inválido, Posição 38"));
    }
    if (refText < "201201" && f(u"IE").startsWith('8')) {
        return erro(s(u"Só é permitida a importação de referências a partir de 01/2012."));
    }
    if (refText >= "201201") {
        if (LefRigNumChr(f(u"RefInicial"))) {
            return falha(u"Tabela 2, CR=05, Campo - RefInicial", s(u"Inconsistente, Posição 44 "));
        }
        if (numberOf(f(u"RefInicial")) > 0 && DataInvalida(f(u"RefInicial"))) {
            return falha(u"Tabela 2, CR=05, Campo - RefInicial", s(u"Inválida, Posição 44"));
        }
    }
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
    if (cr05_.mid(165, 2) != "\r\n") {
        return falha(u"Tabela 2, CR=05, Campo - Separadores ", s(u"Inconsistente, Posição 166 "));
    }
    // Q07 has no test of its own: a count that is no number fails its conversion here.
    q10_ = static_cast<std::int32_t>(numberOf(f(u"Q10")));
    q07_ = static_cast<std::int32_t>(numberOf(f(u"Q07")));
    q20_ = static_cast<std::int32_t>(numberOf(f(u"Q20")));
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

bool ConsistePrefor::ValidaRegrasCR05()
{
    const auto f = [this](const char16_t* name) { return campo(u"05", name); };
    const QByteArray refText = ref();
    const QString chave = QString::fromLatin1(f(u"IE") + refText);
    if (!(chave > chaveDeclaracao_)) {
        return erro(s(u"Tabela 2, CR=05, Campo - IE_x_Ref"), s(u"Duplicado ou fora de seqüência. Posição 3_x_38"));
    }
    const std::int64_t regTrib = numberOf(f(u"RegTrib"));
    const QByteArray refInicial = f(u"RefInicial");
    if (regTrib != 2 && leadingNumberOf(refInicial) > 0) {
        return erro(s(u"Tabela 2, CR=05, Campo - RefInicial"), s(u"Inválido, Posição 44"));
    }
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
    if ((regTrib != 2 && icmsFixPer > 0) || (regTrib == 2 && icmsFixPer == 0)) {
        return erro(s(u"Tabela 2, CR=05, Campo - ICMSFixPer"), s(u"Inválido, Posição 99 "));
    }
    if (numberOf(f(u"OrigemPreDig")) == 1 && f(u"ChaveInterna") == QByteArray(32, '0')) {
        return erro(s(u"Tabela 2, CR=05, Campo - ChaveInterna"), s(u"Inconsistente, Posição 114"));
    }
    return false;
}

bool ConsistePrefor::GravaDeclaracao()
{
    using C = Fenlow::Contribuinte::Field;
    using R = Fenlow::Referencia::Field;
    const auto f = [this](const char16_t* name) { return campo(u"05", name); };
    const QString ie = mascaraIE(f(u"IE"));

    if (!contribuinte_) {
        contribuinte_ = std::make_unique<Fenlow::Contribuinte>();
    }
    contribuinte_->DBIndex(caminhoBDTemp_);
    contribuinte_->Clear();
    contribuinte_->set(C::IE, ie);
    contribuinte_->set(C::CNPJ, mascaraCNPJ(f(u"CNPJ")));
    const QByteArray cnae = f(u"CNAE");
    contribuinte_->set(C::CNAE, QString::fromLatin1(cnae.left(4) + '-' + cnae.mid(4, 1) + '/' + cnae.mid(5, 2)));
    contribuinte_->set(C::UF, QStringLiteral("KQ"));
    {
        // A taxpayer with several declarations in the file is stored with the first of them.
        platform::db::Transaction savepoint(*banco_);
        try {
            contribuinte_->Create();
            savepoint.commit();
        } catch (const platform::Error& error) {
            if (error.number() != platform::errc::DuplicateKey) {
                throw;
            }
        }
    }

    if (!referencia_) {
        referencia_ = std::make_unique<Fenlow::Referencia>();
    }
    referencia_->DBIndex(caminhoBDTemp_);
    referencia_->Clear();
    const QDate ref1 = dia20(ref());
    referencia_->set(R::IE, ie);
    referencia_->set(R::RegTrib, QString::fromLatin1(f(u"RegTrib")));
    referencia_->set(R::Ref1, ref1);
    const QByteArray refInicial = f(u"RefInicial");
    referencia_->set(R::Ref2, numberOf(refInicial) == 0 ? platform::Value::null() : platform::Value(dia20(refInicial)));
    referencia_->set(R::Tipo, static_cast<std::int16_t>(numberOf(f(u"Tipo"))));
    referencia_->set(R::Movimento, f(u"Movimento") == "1");
    referencia_->set(R::Transmitida, QString::fromLatin1(f(u"Transmitida")));
    referencia_->set(R::SaldoCredAntDig, platform::Currency::fromCents(numberOf(f(u"SaldoCredPeriodoAnt"))));
    referencia_->set(R::SaldoCredAntDigST, platform::Currency::fromCents(numberOf(f(u"SaldoCredPeriodoAntST"))));
    referencia_->set(R::OrigemPrefDig, QString::fromLatin1(f(u"OrigemPreDig")));
    referencia_->set(R::Origem, platform::fromCp1252(f(u"OrigemSoftware")));
    referencia_->set(R::IcmsFixPerRES, platform::Currency::fromCents(numberOf(f(u"ICMSFixPer"))));

    Fenlow::Referencia existente;
    existente.DBIndex(caminhoBDTemp_);
    existente.Fetch(ie, ref1.toString(QStringLiteral("dd/MM/yyyy")));
    if (!existente.get(R::Ref1).isNull() && !existente.get(R::Ref1).isEmpty()) {
        return erro(s(u"Tabela 2, CR=05, Campo -  Ref"), s(u"Esta Referência já existente, Posição 3."));
    }
    referencia_->Create();
    nroQORAtual_ = referencia_->get(R::NroQOR).toLong();
    return false;
}

} // namespace Grasko
