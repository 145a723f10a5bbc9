/*
 * Helpers that turn lengths, dates and numbers into the values and Portuguese text a report shows.
 * ExpandirMacros ties most of them together: it takes the creation stamp and page numbers from the
 * display information, formats each with the date and number functions here, and puts the results
 * in place of the macros. No function keeps state between calls beyond the constant tables of
 * names.
 */
#include "reports/engine/core/Funcoes.h"

#include "platform/Dates.h"
#include "platform/Error.h"

#include <array>
#include <cmath>
#include <limits>

namespace Pradlin {

int CentimetrosParaTwips(double centimetros)
{
    // For example, 2.54 cm gives 1440.18, which rounds to 1440 twips.
    const double twips = std::nearbyint(centimetros * 567.0); // the default rounding mode is half to even
    // Tested while still a double, because casting NaN or a value outside the int range is
    // undefined in C++.
    if (!std::isfinite(twips) || twips < std::numeric_limits<int>::min() ||
        twips > std::numeric_limits<int>::max()) {
        throw platform::Error(platform::errc::Overflow, QStringLiteral("Pradlin"), QStringLiteral("Estouro"));
    }
    return static_cast<int>(twips);
}

namespace {

// Replaces every occurrence, left to right, searching again from the start after each replacement.
void substituir(QString& texto, const QString& macro, const QString& valor)
{
    // The search starts over from the beginning, so valor must not contain macro: it would be
    // found again and the loop would not end.
    for (qsizetype at = texto.indexOf(macro); at >= 0; at = texto.indexOf(macro)) {
        texto.replace(at, macro.size(), valor);
    }
}

} // namespace

QString ExpandirMacros(const QString& texto, const InformacoesExibicao& informacoes)
{
    const QDateTime& momento = informacoes.DataHoraCriacao;
    QString resultado = texto;
    // The search is case-sensitive, which keeps "%%d" and "%%D" apart. Each pass works on the
    // result of the one before.
    substituir(resultado, QStringLiteral("%%d"), platform::formatDate(momento.date()));
    substituir(resultado, QStringLiteral("%%D"), DataPorExtenso(momento.date()));
    substituir(resultado, QStringLiteral("%%h"), momento.time().toString(QStringLiteral("HH:mm")));
    substituir(resultado, QStringLiteral("%%H"), momento.time().toString(QStringLiteral("HH:mm:ss")));
    substituir(resultado, QStringLiteral("%%p"), formatarInteiro(informacoes.NumeroPagina));
    substituir(resultado, QStringLiteral("%%P"), formatarInteiro(informacoes.QuantidadePaginas));
    substituir(resultado, QStringLiteral("\t"), QString(8, u' '));
    return resultado;
}

QString DataPorExtenso(QDate data)
{
    static const std::array<QString, 7> diasDaSemana = {
        QStringLiteral("segunda-feira"), QStringLiteral("terça-feira"), QStringLiteral("quarta-feira"),
        QStringLiteral("quinta-feira"),  QStringLiteral("sexta-feira"), QStringLiteral("sábado"),
        QStringLiteral("domingo")};
    static const std::array<QString, 12> meses = {
        QStringLiteral("janeiro"), QStringLiteral("fevereiro"), QStringLiteral("março"),
        QStringLiteral("abril"),   QStringLiteral("maio"),      QStringLiteral("junho"),
        QStringLiteral("julho"),   QStringLiteral("agosto"),    QStringLiteral("setembro"),
        QStringLiteral("outubro"), QStringLiteral("novembro"),  QStringLiteral("dezembro")};
    // An invalid date has 0 as its weekday and month, which would index the tables at -1.
    if (!data.isValid()) {
        return {};
    }
    // QDate counts the weekdays from Monday (1) to Sunday (7).
    return diasDaSemana[static_cast<std::size_t>(data.dayOfWeek() - 1)] + QStringLiteral(", ") +
           QString::number(data.day()) + QStringLiteral(" de ") +
           meses[static_cast<std::size_t>(data.month() - 1)] + QStringLiteral(" de ") +
           QStringLiteral("%1").arg(data.year(), 4, 10, QLatin1Char('0'));
}

QString formatarInteiro(qint64 numero)
{
    const QString digitos = QString::number(numero < 0 ? -numero : numero);
    QString resultado;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        // A point goes in where the digits still to come are a multiple of three: 1234567 gets one
        // before the 2 and one before the 5, giving "1.234.567". The test on i keeps "123" from
        // starting with a point.
        if (i > 0 && (digitos.size() - i) % 3 == 0) {
            resultado += u'.';
        }
        resultado += digitos[i];
    }
    return numero < 0 ? u'-' + resultado : resultado;
}

} // namespace Pradlin
