/*
 * Supplies what the shared monthly screen needs to show exits: the heading layout, the warning on
 * the tax due and the test for interstate amounts. The shared template's code is instantiated
 * here, matching the extern declaration in the header, so users of the class link to this copy.
 */
#include "second/editors/Jembrot/qvCtlSaidas.h"

#include "platform/Amounts.h"
#include "second/editors/common/TelaMensal.inl"

template class QvTelas::TelaMensal<Jembrot::Meses>;

namespace Jembrot {

const std::vector<QvTelas::Cabecalho>& Meses::cabecalhos()
{
    static const std::vector<QvTelas::Cabecalho> todos{
        {"Label3", u"Saídas Tributadas", 0, 0, 1, 2},
        {"Label2", u"Internas", 1, 0},
        {"Label6", u"Interestaduais", 1, 1},
        {"Label7", u"                                   Valor do         Imposto Devido", 0, 2, 2, 1},
        {"Label4", u"Saídas Não Tributadas", 0, 3, 1, 2},
        {"Label8", u"Internas", 1, 3},
        {"Label18", u"Interestaduais", 1, 4},
        {"Label19", u"Operações Tributadas pelo ISS", 0, 5, 2, 1},
    };
    return todos;
}

// Columns 0 and 1 are added and column 2 is weighed against a quarter of the sum. With 500,00 and
// 300,00 the limit is 200,00: a tax of 200,01 warns, 200,00 does not.
QString Meses::observacao(const std::array<platform::Currency, Colunas>& valores)
{
    const platform::Currency tributadas = valores[0] + valores[1];
    const platform::Currency imposto = valores[2];
    QString texto;
    if (platform::aboveRoundedQuarterOf(imposto, tributadas)) {
        texto = QStringLiteral("O Valor do Imposto Devido informado pode estar inconsistente com o montante ") +
                QStringLiteral("das Saídas Tributadas (Internas e Interestaduais)!") + QvTelas::mensal::CRLF +
                QvTelas::mensal::CRLF + QvTelas::Desconsidere;
    }
    if (tributadas > platform::Currency() && imposto.isZero()) {
        texto = QStringLiteral("Havendo Saídas Tributadas (Internas e/ou Interestaduais), deve haver ") +
                QStringLiteral("Valor do Imposto Devido diferente de zero.");
    }
    return texto;
}

// Columns 1 and 4 are the taxed and untaxed interstate exits; one positive amount is enough.
bool Meses::temInterestadual(const std::function<platform::Currency(int)>& valor)
{
    return valor(1) > platform::Currency() || valor(4) > platform::Currency();
}

qvCtlSaidas::qvCtlSaidas(QWidget* parent)
    : TelaMensal(parent)
{}

} // namespace Jembrot
