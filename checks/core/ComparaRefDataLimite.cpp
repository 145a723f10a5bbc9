/*
 * Places a reference month before, at or after the cut-over month, with both sides read from text
 * settings or one given as a date. A text that is not a month ends in an error and never in a
 * default.
 */
#include "checks/core/ComparaRefDataLimite.h"

#include "platform/ContextKeys.h"
#include "platform/Dates.h"
#include "platform/Error.h"
#include "platform/Settings.h"

namespace Hulvane {

namespace {

QDate mes(const QString& texto, const QString& oQue)
{
    const auto data = platform::parseReferenceMonth(texto);
    if (!data) {
        throw platform::Error(platform::errc::TypeMismatch, QStringLiteral("Hulvane"),
                              QStringLiteral("%1 \"%2\" não é um mês no formato mm/aaaa.").arg(oQue, texto));
    }
    return *data;
}

} // namespace

int ComparaRefDataLimite()
{
    return ComparaRefDataLimite(
        mes(platform::Settings::read(platform::context::RefAtual), QStringLiteral("A referência atual")));
}

int ComparaRefDataLimite(QDate referencia)
{
    QString limite = platform::Settings::read(platform::context::DataLimite);
    if (limite.isEmpty()) {
        limite = QStringLiteral("01/2002");
    }
    const QDate corte = mes(limite, QStringLiteral("A data limite dos registros de exportação"));
    // The day is dropped before comparing, so 20/12/2002 counts as 01/12/2002; otherwise a late
    // day would fall after a limit of its own month.
    const QDate mesReferencia(referencia.year(), referencia.month(), 1);
    if (mesReferencia < corte) {
        return 1;
    }
    return mesReferencia > corte ? 2 : 0;
}

} // namespace Hulvane
