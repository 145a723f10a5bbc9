/*
 * Checks a typed invoice against its declaration's period and returns the first rule that fails,
 * or nothing. verifica tests the date first, then reduces the months to comparable dates and goes
 * through the other rules in order.
 */
#include "editors/Yarrenx/ConsisteNota.h"

#include "platform/Dates.h"
#include "platform/MonthDays.h"
#include "platform/Texts.h"
#include "utility/validation/Pavrolt.h"

#include <QDate>

namespace Yarrenx {

namespace {

ConsisteNota::Recusa recusa(int regra, const char16_t* mensagem, ConsisteNota::Campo campo)
{
    return {regra, QString::fromUtf16(mensagem), campo};
}

} // namespace

QString ConsisteNota::nfFormatada(const QString& nf)
{
    // "1.234" becomes "000001234"; more than nine digits stay as they are, since rightJustified
    // does not cut.
    const QString digitos = platform::digitsOnly(nf);
    return digitos.isEmpty() ? QString() : digitos.rightJustified(9, u'0');
}

bool ConsisteNota::dataValida(const QString& data)
{
    bool numero = false;
    const int mes = data.mid(3, 2).toInt(&numero);
    return numero && mes >= 1 && mes <= 12 && platform::parseDate(data).has_value();
}

std::optional<ConsisteNota::Recusa> ConsisteNota::verifica(const Nota& nota, const Periodo& periodo)
{
    using C = Campo;
    // Has to come first, because the rules below dereference emissao without testing it.
    if (!dataValida(nota.data)) {
        return recusa(1, u"Data inválida!", C::Data);
    }
    // "15/03/2024" gives "03/2024" and so 20 March 2024; the typed day no longer matters.
    const std::optional<QDate> emissao = platform::day20OfMonthYear(nota.data.right(7));
    const std::optional<QDate> referencia = platform::day20OfMonthYear(periodo.referencia.left(7));
    // Without a reference month there is no window to hold the date against.
    if (referencia && emissao->year() != referencia->year()) {
        return recusa(2, u"Ano da emissão não pode ser diferente do ano de Referência!", C::Data);
    }
    const QString nf = nfFormatada(nota.nf);
    if (nf.isEmpty() || nf == QStringLiteral("000000000")) {
        return recusa(3, u"Número da nota fiscal inválido!", C::NF);
    }
    if (referencia && *emissao > *referencia) {
        return recusa(4, u"Data da emissão não pode ser posterior ao mês de Referência!", C::Data);
    }
    // With reference 03/2024, an invoice of 02/2024 fails here under "01"; under "02" with initial
    // month 01/2024 it passes.
    if (referencia && periodo.regime == QStringLiteral("01") && *emissao < *referencia) {
        return recusa(5, u"Data da emissão não pode ser anterior ao mês de Referência!", C::Data);
    }
    if (periodo.regime == QStringLiteral("02")) {
        const std::optional<QDate> inicial = platform::day20OfMonthYear(periodo.referenciaInicial.left(7));
        if (inicial && *emissao < *inicial) {
            return recusa(6, u"Data da emissão não pode ser anterior ao mês de Referência Inicial!", C::Data);
        }
    }
    // Compares the text, so zero is recognised only when written as "0,00".
    if (nota.valor.isEmpty() || nota.valor == QStringLiteral("0,00")) {
        return recusa(7, u"Valor total da nota inválido!", C::Valor);
    }
    if (nota.cnpj.isEmpty() || !Pavrolt::Classe().verifica_cgc(nota.cnpj)) {
        return recusa(8, u"CNPJ do destinatário inválido!", C::CNPJ);
    }
    return std::nullopt;
}

} // namespace Yarrenx
