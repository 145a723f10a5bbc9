/*
 * Checks and issues credit-authorisation codes by recomputing them from the facts they stand for.
 * A check rebuilds the value group, the sub-item's constant, the registration group and the check
 * symbol and compares each with its place in the code; issuing joins the same pieces, so the two
 * must stay in step. The constants are read afresh from the installation at each lookup of a
 * listed sub-item, and a bad setting ends in an exception, not in a refusal.
 */
#include "utility/validation/AutorizacaoCredito.h"

#include "platform/Error.h"
#include "platform/Installation.h"

#include <iterator>

namespace Pavrolt {

namespace {

const QString Alfabeto = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz");
// An entry's position picks its symbol in the setting, so reordering this list reassigns the
// constants, and lengthening it demands a longer setting.
constexpr const char* SubItens[] = {"00220", "00221", "00223", "00740", "00741", "00744", "00745"};
constexpr QStringView ChaveConstantes = u"CreditAuthorisation/SubItemSymbols";

QString digitos(const QString& texto)
{
    QString out;
    for (const QChar c : texto) {
        if (c.isDigit()) {
            out += c;
        }
    }
    return out;
}

// The seven constants, one base-36 symbol each, no two alike.
QString constantes()
{
    const QString lidas = platform::Installation::value(ChaveConstantes).toLower();
    bool distintas = lidas.size() == static_cast<qsizetype>(std::size(SubItens));
    for (qsizetype i = 0; distintas && i < lidas.size(); ++i) {
        // indexOf finds the first occurrence, so a repeated symbol fails: in "aab" the second a is
        // found at 0, not at 1.
        distintas = Alfabeto.contains(lidas.at(i)) && lidas.indexOf(lidas.at(i)) == i;
    }
    if (!distintas) {
        throw platform::Error(
            platform::errc::FileNotFound, QStringLiteral("Pavrolt.AutorizacaoCredito"),
            QStringLiteral("A configuração da instalação das autorizações de crédito está incompleta."));
    }
    return lidas;
}

} // namespace

QString AutorizacaoCredito::triplaBase36(std::int64_t x)
{
    const auto digito = [](std::int64_t v) {
        // v must not be negative: the remainder would keep the sign and index before the alphabet.
        return Alfabeto.at(static_cast<qsizetype>(v % 36));
    };
    // For x = 1234 the remainders are 10, 34 and 0, which gives "ay0".
    return QString(digito(x)) + digito(x / 36) + digito(x / 1296);
}

std::optional<QChar> AutorizacaoCredito::simboloVerificador(QStringView livres)
{
    QString decimal;
    for (const QChar c : livres) {
        const qsizetype valor = Alfabeto.indexOf(c.toLower());
        if (valor < 0) {
            return std::nullopt;
        }
        decimal += QString::number(valor);
    }
    // "1a2b" is written 1, 10, 2, 11, so 110211, whose remainder 15 is f. Four symbols write at
    // most eight digits, well within 64 bits.
    return Alfabeto.at(static_cast<qsizetype>(decimal.toLongLong() % 36));
}

std::optional<QChar> AutorizacaoCredito::constanteDoSubItem(const QString& subItem)
{
    const QString codigo = digitos(subItem);
    for (std::size_t i = 0; i < std::size(SubItens); ++i) {
        if (codigo == QLatin1StringView(SubItens[i])) {
            return constantes().at(static_cast<qsizetype>(i));
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> AutorizacaoCredito::numeroDaInscricao(const QString& ie)
{
    const QString nove = digitos(ie).left(9);
    return nove.size() == 9 ? std::optional<std::int64_t>(nove.toLongLong()) : std::nullopt;
}

bool AutorizacaoCredito::valido(const QString& codigo, std::int64_t valorCentavos, const QString& subItem,
                                const QString& ie)
{
    QString simbolos = codigo.toLower();
    if (simbolos.size() == 14) {
        // The later point goes first: removing index 4 first would shift it from 9 to 8.
        simbolos.remove(9, 1).remove(4, 1); // the points are never examined
    }
    // Because this lookup precedes the length test, a bad setting raises even for a malformed
    // code.
    const std::optional<QChar> constante = constanteDoSubItem(subItem);
    const std::optional<std::int64_t> inscricao = numeroDaInscricao(ie);
    if (simbolos.size() != 12 || valorCentavos < 0 || !constante || !inscricao) {
        return false;
    }
    for (const QChar c : simbolos) {
        if (!Alfabeto.contains(c)) {
            return false;
        }
    }
    // The cents take no part: 123400 and 123499 both give 1234.
    return simbolos.left(3) == triplaBase36(valorCentavos / 100) && simbolos.at(3) == *constante &&
           simbolos.mid(4, 3) == triplaBase36(*inscricao) &&
           simbolos.at(7) == simboloVerificador(QStringView(simbolos).mid(8, 4));
}

QString AutorizacaoCredito::emite(QStringView livres, std::int64_t valorCentavos, const QString& subItem,
                                  const QString& ie)
{
    const std::optional<QChar> constante = constanteDoSubItem(subItem);
    const std::optional<std::int64_t> inscricao = numeroDaInscricao(ie);
    const std::optional<QChar> verificador = simboloVerificador(livres);
    if (!constante || !inscricao || !verificador || livres.size() != 4) {
        return {};
    }
    return triplaBase36(valorCentavos / 100) + *constante + triplaBase36(*inscricao) + *verificador +
           livres.toString().toLower();
}

} // namespace Pavrolt
