/*
 * Converts nullable database values for the reports and formats them as text. Each converter tests
 * for Null before it calls the value's own conversion, so only values that are present can raise a
 * conversion error.
 */
#include "reports/Funcoes.h"

#include "data/objects/TipoDeclaracao.h"
#include "platform/Dates.h"
#include "platform/Money.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace RELATORIOS_NAMESPACE {

QString NuloParaTexto(const platform::Value& valor)
{
    return valor.isNull() ? QString() : valor.toText();
}

std::int32_t NuloParaLong(const platform::Value& valor)
{
    return valor.isNull() ? 0 : valor.toLong();
}

platform::Currency NuloParaMoeda(const platform::Value& valor)
{
    return valor.isNull() ? platform::Currency() : valor.toCurrency();
}

QDateTime NuloParaData(const platform::Value& valor)
{
    return valor.isNull() ? DataZero() : valor.toDateTime();
}

bool NuloParaBooleano(const platform::Value& valor)
{
    // The test order matters: a Null ends the expression as false before toBool is called.
    return !valor.isNull() && valor.toBool();
}

QDateTime DataZero()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QString CabecalhoCodigoTORLU(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& grupo)
{
    // The group is a bound value compared with the code's first character, never spliced into the query.
    const auto cabecalhos = platform::db::Recordset::snapshot(
        BancoDados,
        QStringLiteral(R"(SELECT "Cabeçalho" FROM "tblCódigosTORLU" WHERE substr("Código", 1, 1) = ?)"),
        {grupo});
    // No row and a Null heading both end as empty text; eof is tested before the field is read.
    QString cabecalho = cabecalhos.eof() ? QString() : NuloParaTexto(cabecalhos.field(0));
    // Just one point goes: "A.." would become "A.".
    if (cabecalho.endsWith(u'.')) {
        cabecalho.chop(1);
    }
    return cabecalho;
}

QString FormatarMoeda(platform::Currency valor)
{
    return platform::formatMoney(valor);
}

QString FormatarData(const QDateTime& data)
{
    // The time of day is dropped.
    return platform::formatDate(data.date());
}

QString TextoTipoDeclaracao(std::int32_t tipo)
{
    return Fenlow::textoDoTipoDeclaracao(tipo);
}

} // namespace RELATORIOS_NAMESPACE
