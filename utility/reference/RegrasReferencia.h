#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace Wolvane {

// The rules that decide which months a new declaration may receive. Months are typed "mm/yyyy"; a
// declaration's month is the date of its 20th day.
class RegrasReferencia {
public:
    // Whether the CNAE (seven digits) occurs in the list of activities refused from 08/2003 on (Excluido)
    // or before it (Incluido). The empty text occurs in both.
    static bool relacaoCnaeExcluido(const QString& strCnae);
    static bool relacaoCnaeIncluido(const QString& strCnae);

    // The 20th day of the typed month, or nothing when the text is no month.
    static std::optional<QDate> DataReferencia(const QString& mesAno);
    static bool DataReferenciaValida(const QString& mesAno) { return DataReferencia(mesAno).has_value(); }
    // Whether the text is a whole number from 1 to 12.
    static bool MesValido(const QString& valor);
    // 1 for months 1 to 6, 2 for 7 to 12, 0 otherwise.
    static int SemestreDoMes(int mes);
    // The typed month as the number yyyymm, read as far as its leading digits go (0 for none).
    static int AnoMes(const QString& mesAno);

    // The refusal of a typed month for the current taxpayer, or the empty text when it may be used.
    static QString ValidaReferencia(const QString& mesAno);
    // Whether the current taxpayer already has a declaration of that month.
    static bool ReferenciaExiste(const QString& mesAno);
};

} // namespace Wolvane
