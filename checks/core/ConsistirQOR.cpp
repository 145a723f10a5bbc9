/*
 * Runs the rule groups on a declaration and, when they list nothing, computes its authentication
 * code and writes it to the declaration's row. The values travel through the shared run context:
 * VerificaConsistencia fills it, executaRegras works on it and GeraConsistencia reads the number
 * and flags back from it. A run over several declarations repeats this inside one outer
 * transaction.
 */
#include "checks/core/ConsistirQOR.h"

#include "certify/Rastovel/AuthenticationCode.h"
#include "checks/core/Contexto.h"
#include "checks/core/GruposRegras.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Installation.h"
#include "platform/Settings.h"
#include "platform/SettingsBatch.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "prefile/writer/GeraPrf.h"

#include <QFile>

namespace Hulvane {

namespace {

using platform::Error;
using platform::Value;

QString fonte()
{
    return QStringLiteral("Hulvane.ConsistirQOR");
}

// The codes of declarations up to this reference were made with the other key.
const QDate UltimaReferenciaChaveAnterior(2002, 12, 20);

constexpr qint64 TamanhoCodigo = 32;

} // namespace

void ConsistirQOR::VerificaConsistencia(const Value& pvtIE, const Value& pvtRef, const Value& pvtNroQOR)
{
    Contexto& ctx = contexto();
    ctx.IE = pvtIE;
    ctx.Referencia = pvtRef;
    ctx.NroQOR = pvtNroQOR;
    // The context outlives the run, so flags left by the declaration checked before would
    // otherwise reach this one's stamp.
    ctx.movimento = {};
    ctx.bloqueio = false;
    ctx.itemAberto = false;
    // The taxpayer and the reference reach the settings file together, once the check is over.
    const platform::SettingsBatch atuais;
    platform::Settings::write(platform::context::IEAtual, pvtIE.textOrEmpty());
    platform::Settings::write(platform::context::RefAtual, ctx.Referencia.textOrEmpty());
    if (executaRegras() == 0) {
        // The rule groups share the context, so the values are set again before the stamp, which
        // finds its row by this number.
        ctx.IE = pvtIE;
        ctx.NroQOR = pvtNroQOR;
        GeraConsistencia();
    }
}

void ConsistirQOR::VerificaTodas(const QList<Declaracao>& declaracoes)
{
    // Each declaration made current in turn: the settings file is written once, with the last.
    const platform::SettingsBatch atuais;
    const auto banco = contexto().leBanco();
    // Without an open file there is nothing to hold a transaction on; the rules still run for each
    // declaration, and GeraConsistencia returns without stamping.
    if (!banco) {
        for (const Declaracao& d : declaracoes) {
            VerificaConsistencia(d.ie, d.referencia, d.numero);
        }
        return;
    }
    platform::db::Transaction todas(*banco);
    try {
        for (const Declaracao& d : declaracoes) {
            // When the check throws, this object goes out of scope uncommitted, which undoes this
            // declaration alone before the handler below commits the outer transaction.
            platform::db::Transaction uma(*banco);
            VerificaConsistencia(d.ie, d.referencia, d.numero);
            uma.commit();
        }
    } catch (...) {
        // The failed declaration's savepoint is undone already; those before it stay.
        todas.commit();
        throw;
    }
    todas.commit();
}

// Everything that can fail in making the code comes before the row is put in edit mode, so an
// error there leaves the old code and flags together. Keep that order when adding steps.
void ConsistirQOR::GeraConsistencia()
{
    Contexto& ctx = contexto();
    const auto banco = ctx.leBanco();
    if (!banco) {
        return;
    }
    auto declaracao = platform::db::Recordset::matching(
        banco, QStringLiteral("tblQOR"),
        {{QStringLiteral("NroQOR"), ctx.NroQOR.isEmpty() ? Value::null() : ctx.NroQOR}});
    if (declaracao.eof()) {
        throw Error(platform::errc::NoCurrentRecord, fonte(),
                    QStringLiteral("A declaração %1 não existe no arquivo.").arg(ctx.NroQOR.textOrEmpty()));
    }
    // The file is written for the declaration's own taxpayer and month, whatever the screen shows.
    const QString ie = declaracao.field(QStringLiteral("IE")).textOrEmpty();
    const QDate ref1 = declaracao.field(QStringLiteral("Ref1")).toDate();

    // The authentication-mode file is built and stamped in memory: the code is all the row keeps of it.
    const QByteArray arquivo =
        Ivrandel::GeraPrf().ArquivoAutenticacao(ie, ref1, declaracao.field(QStringLiteral("NroQOR")).toLong());
    // The key follows the declaration's own Ref1, the same date the file is built for, and not the
    // month on screen.
    const auto carimbo = Rastovel::AuthenticationCode::stampOf(arquivo, chaveAutenticacao(ref1));
    if (carimbo.result != Rastovel::AuthenticationCode::Success) {
        throw Error(platform::errc::PathFileAccess, fonte(),
                    QStringLiteral("Erro na geração do código de autenticação."));
    }
    // The tail is joined to the bytes as it would end the file, and the last 32 characters of the
    // whole are the code.
    const QString codigo = LeCodigoAutenticacao(arquivo + carimbo.tail);

    declaracao.edit();
    declaracao.setField(QStringLiteral("Autenticação"), codigo);
    // The flags come from the context as the last run or the screen left them; a call without a
    // run before it stores whatever is there.
    declaracao.setField(QStringLiteral("Movimento"), ctx.movimento.algum());
    declaracao.setField(QStringLiteral("Consistente"), !ctx.itemAberto);
    declaracao.update();
}

QString ConsistirQOR::LeCodigoAutenticacao(const QString& caminho)
{
    QFile arquivo(caminho);
    // The size is tested before the seek, because a file of 20 bytes would otherwise ask for
    // position -12.
    if (!arquivo.open(QIODevice::ReadOnly) || arquivo.size() < TamanhoCodigo ||
        !arquivo.seek(arquivo.size() - TamanhoCodigo)) {
        throw Error(platform::errc::PathFileAccess, fonte(),
                    QStringLiteral("Erro na geração do código de autenticação."));
    }
    return LeCodigoAutenticacao(arquivo.read(TamanhoCodigo));
}

QString ConsistirQOR::LeCodigoAutenticacao(const QByteArray& arquivo)
{
    if (arquivo.size() < TamanhoCodigo) {
        throw Error(platform::errc::PathFileAccess, fonte(),
                    QStringLiteral("Erro na geração do código de autenticação."));
    }
    // Latin-1 maps each byte to one character, so 32 bytes always give a code of 32 characters.
    return QString::fromLatin1(arquivo.right(TamanhoCodigo));
}

QByteArray ConsistirQOR::chaveAutenticacao(QDate ref1)
{
    // The limit day itself still takes the earlier key: 20/12/2002 is not after it, while
    // 01/01/2003 is.
    return platform::Installation::value(ref1 > UltimaReferenciaChaveAnterior
                                             ? platform::Installation::AuthenticationKey
                                             : platform::Installation::AuthenticationKeyUpTo2002)
        .toLatin1();
}

} // namespace Hulvane
