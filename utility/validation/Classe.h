// No include guard on purpose: this declaration is read once per build of the class, each time under
// the namespace that "utility/validation/Pavrolt.h" or "utility/validation/Nurvalo.h" names, so that a
// program may hold both. Include one of those two headers, not this one.
#ifndef QOR_VALIDATION_NAMESPACE
#error "Include utility/validation/Pavrolt.h or utility/validation/Nurvalo.h"
#endif

#include "platform/Currency.h"
#include "platform/Value.h"

#include <QString>

namespace platform {
class Dialogs;
}

namespace QOR_VALIDATION_NAMESPACE {

// The checks that screens, file readers and consistency rules share: the check digits of the state
// registration (IE), the CNPJ, the CPF and the CNAE, a date check, and small text helpers. It has no
// state and touches no database.
//
// Each check-digit method first reduces a variable it is given to its digits and leaves them there, as
// callers of the old class relied on: a Value without any digit becomes Null, a text becomes empty. A
// temporary (a box's text, a file field) is checked the same way without being written back. None shows
// a message or raises for malformed input: it answers False.
class Classe {
public:
    // True when the first ten characters of `Data` are a date "dd/mm/yyyy" that exists. Otherwise, and for
    // the empty mask "__/__/____", shows "Data <cTexto> inválida." through `dialogs` and answers False.
    bool valida_data(const QString& Data, const QString& cTexto, platform::Dialogs& dialogs) const;

    // Cuts `cString` two characters after its first comma, stores the cut text back and returns it.
    QString acerta_decimal(QString& cString) const;

    // State registration: 12 digits (more are ignored) with both check digits and, unless the QOR build
    // sees a registration beginning with 8, the digits 10 and 11 both 1.
    bool calcula_dc_inscricao(platform::Value& st_insc) const;
    bool calcula_dc_inscricao(QString& st_insc) const;
    bool calcula_dc_inscricao(const QString& st_insc) const;

    // CNPJ: 14 digits (more are ignored), not all zero, with both check digits. Null, the empty text and
    // the empty mask "__.___.___/____-__" are refused before anything is written back.
    bool verifica_cgc(platform::Value& cCgc) const;
    bool verifica_cgc(QString& cCgc) const;
    bool verifica_cgc(const QString& cCgc) const;

    // `Numero` in the numeric format `cMascara` ("#,##0.00", "0.000", …; pt-BR separators), with blanks in
    // front up to the length of the mask. A result longer than the mask is returned whole.
    QString AlinhaNumero(platform::Currency Numero, const QString& cMascara) const;

    // CPF: 11 digits, or fewer when leading zeros were dropped, with both check digits.
    bool Calc_CPF(QString& VALOR) const;
    bool Calc_CPF(const QString& VALOR) const;

    // CNAE: at least 7 digits, not all zero, the fifth the check digit of the first four.
    bool Calc_CNAE(QString& VALOR) const;
    bool Calc_CNAE(const QString& VALOR) const;

    // The digits 0 to 9 of `s`, in their order, as text; Null when there is none.
    platform::Value SóNúmeros(const platform::Value& s) const;
};

} // namespace QOR_VALIDATION_NAMESPACE
