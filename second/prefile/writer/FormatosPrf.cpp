#include "second/prefile/writer/FormatosPrf.h"

#include "platform/Error.h"
#include "platform/FixedWidth.h"

namespace Yeltrav {

namespace {
constexpr int MoneyWidth = 15;
}

platform::Currency valorPrf(const platform::Value& valor)
{
    return valor.isNull() || valor.isEmpty() ? platform::Currency() : valor.toCurrency();
}

QString FormataValorPrf(const platform::Value& valor)
{
    const platform::Currency amount = valorPrf(valor);
    const QString digits = platform::zeroPaddedCents(amount.isNegative() ? -amount : amount, MoneyWidth);
    if (digits.size() > MoneyWidth) {
        throw platform::Error(platform::errc::Overflow, QStringLiteral("Yeltrav.FormataValorPrf"),
                              QStringLiteral("O valor %1 não cabe nas %2 posições de um valor do arquivo "
                                             "pré-formatado.")
                                  .arg(digits)
                                  .arg(MoneyWidth));
    }
    return digits;
}

QString SoDigitos(QString texto)
{
    texto.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
    return texto;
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
    return QString::number(regime * 2 + (movimento ? 2 : 1));
}

} // namespace Yeltrav
