#pragma once

#include "data/objects/BoundDatabase.h"
#include "platform/Currency.h"
#include "platform/Value.h"

#include <QDate>
#include <optional>

namespace Fenlow {

// The numbered assessment fields of one declaration, computed afresh from its rows at every call, and the
// writers of the amounts typed on the assessment pages. The declaration number is one for the whole
// process: setting it on any object sets it for all of them (and binds that object to the current
// database, `DB/DbAtual`). Fields are money texts "#,##0.00" ("1.234,56"), "0,00" when nothing is summed,
// "0,00 " (a trailing blank) for a negative balance of 063, 065 and 066; Empty when nothing was computed
// (no database bound, or the number -1 where a field reads the declaration's own row). A sum of fields is
// taken from its operands' texts, that is from amounts already rounded to cents. Failures reach the caller.
class ICMS {
public:
    // Binds the object to the database open under that path; raises when none is.
    void DBIndex(const QString& database_name);

    platform::Value NroQOR() const;
    void setNroQOR(const platform::Value& value);

    // Own operations.
    platform::Value Campo051ICMS() const;
    platform::Value Campo052ICMS() const;
    platform::Value Campo053ICMS() const;
    platform::Value Campo055ICMS() const;
    platform::Value Campo056ICMS() const;
    platform::Value Campo057ICMS() const;
    platform::Value Campo058ICMS() const;
    platform::Value Campo060ICMS() const;
    platform::Value Campo061ICMS() const;
    platform::Value Campo062ICMS() const;
    platform::Value Campo063ICMS() const;
    // Empty when the object is bound to another database than the current one.
    platform::Value Campo064IcmsRPA() const;
    // Stores the deductions of the RPA regime (a money text, or a number); a text that is not money raises
    // and changes nothing. Always Empty.
    platform::Value AtualizaCampo064IcmsRPA(const platform::Value& Campo064IcmsRPA) const;
    platform::Value Campo064IcmsRES() const;

    // The reference month that picks the withheld-tax column below: the declaration's own, for a reader
    // that checks a declaration other than the one on screen. Without one, the current reference
    // (pRef/RefAtual).
    void setReferencia(std::optional<QDate> mes) { referencia_ = mes; }

    // Tax substitution; the CFOP sums read the withheld tax from `ImpostoRetidoST` for references before the
    // cut-over month and from `ImpRetSubstitutoST` from that month on.
    platform::Value Campo051IcmsST11() const;
    platform::Value Campo052IcmsST11() const;
    platform::Value Campo053IcmsST11() const;
    platform::Value Campo055IcmsST11() const;
    platform::Value Campo056IcmsST11() const;
    platform::Value Campo057IcmsST11() const;
    platform::Value Campo058IcmsST11() const;
    platform::Value Campo060IcmsST11() const;
    platform::Value Campo061IcmsST11() const;
    // Stores the credit carried from the previous period; a declaration without its row is left alone.
    platform::Value AtualizaCampo061IcmsST11(const platform::Value& txt061) const;
    platform::Value Campo062IcmsST11() const;
    platform::Value Campo063IcmsST11() const;
    // Empty while no declaration number was set.
    platform::Value Campo064IcmsST11() const;
    // Stores the deductions of tax substitution; a declaration without its row raises "no current record".
    platform::Value AtualizaCampo064IcmsST11(const platform::Value& txt064) const;
    platform::Value Campo065IcmsST11() const;
    platform::Value Campo066IcmsST11() const;

    // Sums (Currency, Empty with no payment) and counts of the declaration's payments.
    platform::Value PagamentosICMS() const;
    platform::Value PagamentosICMS_ST() const;
    platform::Value PagamentosICMSContar() const;
    platform::Value PagamentosICMS_STConta() const;

    // Forgets the number and the path shared by every object, as when the library is loaded.
    static void resetForTests();

private:
    const BoundDatabase& bound() const { return *database_; }
    bool unbound() const { return !database_; }
    bool noDeclaration() const;

    platform::Value cfopSum(const QString& column, const QStringList& firstDigits) const;
    platform::Value withheldSum(const QString& firstDigit) const;
    platform::Value occurrenceSum(bool own, const QString& group) const;
    platform::Value declarationColumn(const QString& column) const;
    platform::Value payments(bool own, bool count) const;
    void writeDeclarationColumn(const QString& column, const platform::Value& amount, bool rowRequired) const;

    std::optional<BoundDatabase> database_;
    std::optional<QDate> referencia_;
};

} // namespace Fenlow
