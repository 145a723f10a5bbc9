#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace Pavrolt {

// The "Visto Eletrônico" of a transfer of accumulated credit: three groups of four base-36 symbols
// ("0"-"9", "a"-"z", either case), shown with a point after the fourth and the eighth. Without the points:
// symbols 1-3 carry the whole currency units of the authorised value and 5-7 the first nine digits of the
// taxpayer's state registration, each as three base-36 digits, least significant first; symbol 4 is the
// constant of the sub-item; symbol 8 checks the free symbols 9-12. The file reader and the
// credit-authorisation dialog both ask here.
//
// The constants of the seven sub-items that take codes (002.20, 002.21, 002.23, 007.40, 007.41, 007.44 and
// 007.45, in that order) belong to the issuer: they are the installation setting
// CreditAuthorisation/SubItemSymbols. A missing or malformed setting raises platform::Error (53).
class AutorizacaoCredito {
public:
    // True when `codigo` (twelve symbols, or fourteen with its two points) is genuine for the value in
    // cents, the sub-item ("00740" or "007.40") and the state registration (digits, with or without points).
    static bool valido(const QString& codigo, std::int64_t valorCentavos, const QString& subItem,
                       const QString& ie);

    // The three base-36 digits of `x`, least significant first (only x mod 46 656 counts).
    static QString triplaBase36(std::int64_t x);
    // The check symbol of four free symbols: the decimal values of the four written one after the other,
    // read as one number, modulo 36; nothing when one of them is no base-36 digit.
    static std::optional<QChar> simboloVerificador(QStringView livres);
    // The constant of a sub-item that takes codes; nothing for any other.
    static std::optional<QChar> constanteDoSubItem(const QString& subItem);
    // The number that the first nine digits of a state registration write; nothing with fewer digits.
    static std::optional<std::int64_t> numeroDaInscricao(const QString& ie);

    // The genuine twelve symbols for those values with these four free symbols; the issuer's side, for tests.
    static QString emite(QStringView livres, std::int64_t valorCentavos, const QString& subItem,
                         const QString& ie);
};

} // namespace Pavrolt
