#pragma once

#include <QString>
#include <cstdint>

namespace Pavrolt {

// The authorisation codes the tax office issues for a transfer of accumulated credit: twelve characters
// that carry, at fixed places, check characters derived from the authorised value (whole currency units),
// the sub-item of the credit, the first nine digits of the taxpayer's state registration, and a final check
// over the code's last four characters. The file reader and the credit-authorisation dialog both ask here.
//
// The scheme's symbol table, the symbol of each sub-item and its key belong to the issuer: they are
// installation settings (CreditAuthorisation/Symbols, CreditAuthorisation/SubItemSymbols,
// CreditAuthorisation/Key), never shown or logged. A missing setting raises platform::Error (53).
class AutorizacaoCredito {
public:
    // The sub-items that take authorisation codes, by their last three digits, in the order of their
    // symbols in the setting.
    static constexpr const char* SubItens[] = {"220", "221", "740", "741", "223", "744", "745"};

    // True when `codigo` (the twelve characters, without dots) is genuine for the value in cents, the
    // sub-item code ("00740" or "007.40") and the state registration (digits, with or without dots).
    static bool valido(const QString& codigo, std::int64_t valorCentavos, const QString& subItem, const QString& ie);

    // The code genuine for those values whose free characters (positions 1, 2, 4, 5, 7, 8, 10 and 11) are
    // those of `serie` (eight characters of the symbol table); the issuer's side, for tests and tools.
    static QString emite(const QString& serie, std::int64_t valorCentavos, const QString& subItem, const QString& ie);
};

} // namespace Pavrolt
