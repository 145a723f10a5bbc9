/*
 * Supplies what the shared monthly screen needs to show entries: the headings, the warning on the
 * acquisition tax and the test for interstate amounts. It also instantiates the shared template
 * that the header declares extern.
 */
#include "second/editors/Pelrond/qvCtlEntradas.h"

#include "platform/Amounts.h"
#include "second/editors/common/TelaMensal.inl"

template class QvTelas::TelaMensal<Pelrond::Meses>;

namespace Pelrond {

const std::vector<QvTelas::Cabecalho>& Meses::cabecalhos()
{
    static const std::vector<QvTelas::Cabecalho> todos{
        {"Label3", u"Entradas", 0, 0, 1, 2},
        {"Label2", u"Internas", 1, 0},
        {"Label6", u"Interestaduais", 1, 1},
        {"Label7", u"Valor do Imposto pelas Aquisições Interestaduais", 0, 2, 2, 1},
    };
    return todos;
}

// Internal entries play no part. For interstate entries of 1.000,00 a tax of 250,00 passes and
// 250,01 warns; with no interstate entries the limit is zero, so even 0,01 warns.
QString Meses::observacao(const std::array<platform::Currency, Colunas>& valores)
{
    const platform::Currency interestaduais = valores[1];
    const platform::Currency imposto = valores[2];
    QString texto;
    if (platform::aboveRoundedQuarterOf(imposto, interestaduais)) {
        texto = QStringLiteral("O Valor do Imposto pelas Aquisições Interestaduais pode estar inconsistente ") +
                QStringLiteral("com o montante das Entradas Interestaduais!") + QvTelas::mensal::CRLF +
                QvTelas::mensal::CRLF + QvTelas::Desconsidere;
    }
    // A positive base with zero tax lies below the limit, so this text never replaces the one
    // above.
    if (interestaduais > platform::Currency() && imposto.isZero()) {
        texto = QStringLiteral("Foi informado zero como Valor do Imposto pelas Aquisições ") +
                QStringLiteral("Interestaduais.") + QvTelas::mensal::CRLF + QvTelas::mensal::CRLF +
                QvTelas::Desconsidere;
    }
    return texto;
}

bool Meses::temInterestadual(const std::function<platform::Currency(int)>& valor)
{
    return valor(1) > platform::Currency();
}

qvCtlEntradas::qvCtlEntradas(QWidget* parent)
    : TelaMensal(parent)
{}

} // namespace Pelrond
