/*
 * Holds the conversions shared by the writer's records, from stored values to amounts and codes,
 * each a function of its arguments alone.
 */
#include "second/prefile/writer/FormatosPrf.h"

namespace Yeltrav {

platform::Currency valorPrf(const platform::Value& valor)
{
    return valor.isNull() || valor.isEmpty() ? platform::Currency() : valor.toCurrency();
}

QString CodigoRegime(const QString& regime)
{
    if (regime == u"0") {
        return QStringLiteral("05");
    }
    if (regime == u"1") {
        return QStringLiteral("06");
    }
    if (regime == u"2") {
        return QStringLiteral("07");
    }
    return {};
}

QString CodigoMesSumario(std::int16_t regime, bool movimento)
{
    if (regime < 0 || regime > 2) {
        return {};
    }
    // Regime 1 gives 1 * 2 + 2 = 4 with movement and 3 without.
    return QString::number(regime * 2 + (movimento ? 2 : 1));
}

} // namespace Yeltrav
