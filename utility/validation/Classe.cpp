#include "utility/validation/Classe.h"

#include "platform/Dates.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <array>
#include <cstdint>

#ifndef QOR_VALIDATION_QV
#error "QOR_VALIDATION_QV must say which program's build this is"
#endif

namespace QOR_VALIDATION_NAMESPACE {

namespace {

// QOR lets a registration beginning with 8 carry any tenth and eleventh digits; QV does not.
constexpr bool fixedDigitsForEveryRegistration = QOR_VALIDATION_QV != 0;

QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digits += c;
        }
    }
    return digits;
}

// The digit at the 1-based `position`; a position past the end counts as 0.
int digitAt(const QString& digits, int position)
{
    return position <= digits.size() ? digits[position - 1].unicode() - u'0' : 0;
}

// The sum of the digits from position 1 on, each times its weight.
template <std::size_t N> int weightedSum(const QString& digits, const std::array<int, N>& weights)
{
    int sum = 0;
    for (std::size_t i = 0; i < N; ++i) {
        sum += digitAt(digits, static_cast<int>(i) + 1) * weights[i];
    }
    return sum;
}

bool allZero(const QString& digits)
{
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == u'0'; });
}

// A remainder of 10 gives the check digit 0.
int remainderDigit(int sum)
{
    const int remainder = sum % 11;
    return remainder < 10 ? remainder : 0;
}

bool isRegistration(const QString& digits)
{
    if (digits.size() < 12) {
        return false;
    }
    if (remainderDigit(weightedSum(digits, std::array{1, 3, 4, 5, 6, 7, 8, 10})) != digitAt(digits, 9)) {
        return false;
    }
    const bool fixedDigitsApply = fixedDigitsForEveryRegistration || digitAt(digits, 1) != 8;
    if (fixedDigitsApply && (digitAt(digits, 10) != 1 || digitAt(digits, 11) != 1)) {
        return false;
    }
    return remainderDigit(weightedSum(digits, std::array{3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2})) ==
           digitAt(digits, 12);
}

// 11 minus the remainder, and 0 where that is above 9.
int cnpjDigit(int sum)
{
    const int digit = 11 - sum % 11;
    return digit > 9 ? 0 : digit;
}

// Shorter than 14 digits is an unfinished entry: counting its missing digits as zeros would let it pass.
bool isCnpj(const QString& digits)
{
    if (digits.size() < 14 || allZero(digits)) {
        return false;
    }
    const int first = cnpjDigit(weightedSum(digits, std::array{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    if (first != digitAt(digits, 13)) {
        return false;
    }
    const int second =
        cnpjDigit(first * 2 + weightedSum(digits, std::array{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3}));
    return second == digitAt(digits, 14);
}

// (sum × 10) mod 11, and 0 where that is 10.
int cpfDigit(int sum)
{
    const int digit = sum * 10 % 11;
    return digit == 10 ? 0 : digit;
}

// A CPF may reach us without its leading zeros (a number, or a field read as one): they are put back, so
// that the check digits are always the tenth and eleventh.
bool isCpf(const QString& digits)
{
    const QString cpf = digits.rightJustified(11, u'0');
    return cpfDigit(weightedSum(cpf, std::array{10, 9, 8, 7, 6, 5, 4, 3, 2})) == digitAt(cpf, 10) &&
           cpfDigit(weightedSum(cpf, std::array{11, 10, 9, 8, 7, 6, 5, 4, 3, 2})) == digitAt(cpf, 11);
}

bool isCnae(const QString& digits)
{
    if (digits.size() <= 6 || allZero(digits)) {
        return false;
    }
    const int remainder = weightedSum(digits, std::array{5, 4, 3, 2}) % 11;
    return (remainder < 2 ? 0 : 11 - remainder) == digitAt(digits, 5);
}

// What a numeric display format asks for: digits before the point (at least `minimumUnits`, grouped by
// thousands when it holds a comma) and a fixed number of decimals.
struct NumberFormat {
    int minimumUnits = 0;
    bool grouped = false;
    int decimals = 0;

    explicit NumberFormat(const QString& mask)
    {
        const qsizetype point = mask.indexOf(u'.');
        const QString units = point < 0 ? mask : mask.left(point);
        minimumUnits = static_cast<int>(units.count(u'0'));
        grouped = units.contains(u',');
        if (point >= 0) {
            const QString fraction = mask.mid(point + 1);
            decimals = static_cast<int>(fraction.count(u'0') + fraction.count(u'#'));
        }
    }

    QString apply(platform::Currency number) const
    {
        constexpr int currencyDecimals = 4;
        const int kept = std::min(decimals, currencyDecimals);
        std::uint64_t divisor = 1;
        for (int i = kept; i < currencyDecimals; ++i) {
            divisor *= 10;
        }
        const std::int64_t raw = number.raw();
        const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : raw;
        const std::uint64_t rounded = (magnitude + divisor / 2) / divisor; // half away from zero

        const QString all = QString::number(rounded).rightJustified(kept + 1, u'0');
        QString units = all.left(all.size() - kept);
        units = (units == QStringLiteral("0") ? QString() : units).rightJustified(minimumUnits, u'0');
        if (grouped) {
            for (qsizetype at = units.size() - 3; at > 0; at -= 3) {
                units.insert(at, u'.');
            }
        }
        const QString sign = rounded != 0 && raw < 0 ? QStringLiteral("-") : QString();
        const QString fraction = all.right(kept).leftJustified(decimals, u'0');
        return sign + units + (fraction.isEmpty() ? QString() : QStringLiteral(",") + fraction);
    }
};

} // namespace

bool Classe::valida_data(const QString& Data, const QString& cTexto, platform::Dialogs& dialogs) const
{
    if (Data != QStringLiteral("__/__/____") && platform::parseDate(Data.left(10))) {
        return true;
    }
    dialogs.message({QStringLiteral("Data ") + cTexto + QStringLiteral(" inválida."),
                     QStringLiteral("ATENÇÃO!!!"), platform::Buttons::Ok, platform::Icon::Critical});
    return false;
}

QString Classe::acerta_decimal(QString& cString) const
{
    if (const qsizetype comma = cString.indexOf(u','); comma >= 0) {
        cString = cString.left(comma + 3);
    }
    return cString;
}

bool Classe::calcula_dc_inscricao(platform::Value& st_insc) const
{
    if (st_insc.isNull()) {
        return false;
    }
    st_insc = SóNúmeros(st_insc);
    return isRegistration(st_insc.textOrEmpty());
}

bool Classe::calcula_dc_inscricao(QString& st_insc) const
{
    st_insc = digitsOf(st_insc);
    return isRegistration(st_insc);
}

bool Classe::calcula_dc_inscricao(const QString& st_insc) const
{
    QString copy = st_insc;
    return calcula_dc_inscricao(copy);
}

bool Classe::verifica_cgc(platform::Value& cCgc) const
{
    if (cCgc.isNull()) {
        return false;
    }
    const QString text = cCgc.textOrEmpty();
    if (text.isEmpty() || text == QStringLiteral("__.___.___/____-__")) {
        return false;
    }
    cCgc = SóNúmeros(cCgc);
    return isCnpj(cCgc.textOrEmpty());
}

bool Classe::verifica_cgc(QString& cCgc) const
{
    platform::Value value(cCgc);
    const bool valid = verifica_cgc(value);
    cCgc = value.textOrEmpty();
    return valid;
}

bool Classe::verifica_cgc(const QString& cCgc) const
{
    QString copy = cCgc;
    return verifica_cgc(copy);
}

QString Classe::AlinhaNumero(platform::Currency Numero, const QString& cMascara) const
{
    return NumberFormat(cMascara).apply(Numero).rightJustified(cMascara.size(), u' ');
}

bool Classe::Calc_CPF(QString& VALOR) const
{
    VALOR = digitsOf(VALOR);
    return !VALOR.isEmpty() && isCpf(VALOR);
}

bool Classe::Calc_CPF(const QString& VALOR) const
{
    QString copy = VALOR;
    return Calc_CPF(copy);
}

bool Classe::Calc_CNAE(QString& VALOR) const
{
    VALOR = digitsOf(VALOR);
    return isCnae(VALOR);
}

bool Classe::Calc_CNAE(const QString& VALOR) const
{
    QString copy = VALOR;
    return Calc_CNAE(copy);
}

platform::Value Classe::SóNúmeros(const platform::Value& s) const
{
    const QString digits = digitsOf(s.textOrEmpty());
    return digits.isEmpty() ? platform::Value::null() : platform::Value(digits);
}

} // namespace QOR_VALIDATION_NAMESPACE
