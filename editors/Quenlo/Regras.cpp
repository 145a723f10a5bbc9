/*
 * Checks due and payment dates against the three-month window that opens with the reference month,
 * and measures and cuts the slip's remarks by counting how their text wraps.
 */
#include "editors/Quenlo/Regras.h"

#include "platform/Dates.h"

namespace Quenlo {

bool dataVencimentoValida(const QString& texto, const QString& referencia)
{
    bool ok = false;
    const int mes = texto.mid(3, 2).toInt(&ok);
    if (!ok || mes < 1 || mes > 12) {
        return false;
    }
    const int ano = texto.right(4).toInt(&ok);
    if (!ok || ano < 1 || ano > 9999) {
        return false;
    }
    const std::optional<QDate> data = platform::parseDate(texto);
    const std::optional<QDate> mesReferencia = platform::parseReferenceMonth(referencia);
    if (!data || !mesReferencia) {
        return false;
    }
    const QDate primeiro(mesReferencia->year(), mesReferencia->month(), 1);
    // For reference month March 2024 the window ends on 31 May: 1 June less one day.
    const QDate ultimo = primeiro.addMonths(3).addDays(-1);
    return *data >= primeiro && *data <= ultimo;
}

bool dataPagamentoValida(const QString& texto, const QString& referencia)
{
    return texto == DataVazia || dataVencimentoValida(texto, referencia);
}

int ContaLinha(const QString& texto)
{
    int linhas = 1;
    int coluna = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] == u'\r') {
            ++linhas;
            coluna = 0;
            ++i;
        } else if (++coluna == 57) {
            // The character that overflowed already takes the first place of the new line: 57
            // characters make 2 lines, 113 make 3.
            coluna = 1;
            ++linhas;
        }
    }
    return linhas;
}

QString RemoveUltimaLinha(QString texto)
{
    while (ContaLinha(texto) > 8) {
        texto.chop(1);
    }
    return texto;
}

} // namespace Quenlo
