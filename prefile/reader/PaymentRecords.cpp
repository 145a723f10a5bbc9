// Records 07: the payments of a declaration, up to five of its own operations and five of tax substitution.
#include "prefile/reader/ConsistePrefor.h"

#include "platform/Currency.h"
#include "platform/Dates.h"
#include "platform/Texts.h"
#include "prefile/reader/FieldTests.h"
#include "prefile/reader/ScratchRows.h"

#include <QDate>
#include <QList>
#include <QStringLiteral>
#include <utility>

namespace Grasko {

namespace {

using platform::s;

// Expects eight digits, so "20120410" gives 10 April 2012. Digits that name no calendar day give
// an invalid QDate, so the callers come here only after DataInvalida has accepted the field.
QDate dateOf(const QByteArray& yyyymmdd)
{
    return QDate(yyyymmdd.left(4).toInt(), yyyymmdd.mid(4, 2).toInt(), yyyymmdd.mid(6, 2).toInt());
}

} // namespace

// True means that the file is refused and the reading must stop; false means that each of the q07_
// records was stored, or that the header announced none.
bool ConsistePrefor::ProcessaPagamentos()
{
    QList<std::pair<std::int64_t, std::int64_t>> aceitos;
    int proprias = 0;
    int st = 0;
    for (std::int32_t i = 0; i < q07_; ++i) {
        ++contadorLinha_;
        const Leitura leitura = ler(u"07");
        cr07_ = leitura.bytes;
        // Two characters of CR, one of kind, fifteen of value and eight of date fill offsets 0 to
        // 25, so the line end must stand at offset 26, which the messages call position 27.
        if (cr07_.mid(26, 2) != "\r\n") {
            return erro(s(u"Tabela 20, CR=07 Campo - Separadores"), s(u"inconsistente, Posição 27"));
        }
        if (leitura.fim) {
            return erro(s(u"Tabela 2, CR=05 Campo - Q07"), s(u"inconsistente, Posição 146"));
        }
        // Read as numbers before the field checks: a date or kind that is no number fails here.
        const std::pair<std::int64_t, std::int64_t> chave{valor(u"07", u"Data"), valor(u"07", u"PrópriaOuST")};
        // The key joins date and kind: an own and an ST payment may share a day, two of one kind
        // may not.
        if (aceitos.contains(chave)) {
            return erro(s(u"Tabela 20, CR=07, Campo - Data"), s(u"Pagamentos com mesma data"));
        }
        aceitos.append(chave);
        if (ValidaCamposPagamento()) {
            return true;
        }
        // The field checks have let through only 0 and 1, so the other branch counts ST payments
        // alone.
        if (chave.second == 0) {
            ++proprias;
        } else {
            ++st;
        }
        // The count is raised first, so the fifth payment of a kind passes and the sixth is
        // refused before it is stored.
        if (proprias > 5) {
            return erro(s(u"Tabela 20, CR=07 Campo - PrópriaOUST"),
                        s(u"Quantidades de detalhamento de pagamentos de operações próprias maior que 5"));
        }
        if (st > 5) {
            return erro(s(u"Tabela 20, CR=07 Campo - PrópriaOUST"),
                        s(u"Quantidades de detalhamento de pagamentos de operações ST maior que 5"));
        }
        GravaPagamento();
    }
    return false;
}

bool ConsistePrefor::ValidaCamposPagamento()
{
    const auto f = [this](const char16_t* name) { return campo(u"07", name); };
    if (LefRigNumChr(f(u"CR"))) {
        return erro(s(u"Tabela 20, CR=07, Campo - CR "), s(u"Inconsistentes, Posição 1"));
    }
    if (numberOf(f(u"CR")) != 7) {
        return erro(s(u"Tabela 20, CR=07, Campo - CR ou Q07"), s(u"Inconsistentes, Posição 1 ou 146"));
    }
    if (LefRigNumChr(f(u"PrópriaOuST")) || numberOf(f(u"PrópriaOuST")) > 1) {
        return erro(s(u"Tabela 20, CR=07, Campo - PrópriaOuST"), s(u"Inconsistente, Posição 3"));
    }
    if (LefRigNumChr(f(u"Valor"), true)) {
        return erro(s(u"Tabela 20, CR=07, Campo - Valor"), s(u"Inconsistente, Posição 4"));
    }
    const QByteArray data = f(u"Data");
    if (LefRigNumChr(data) || numberOf(data) <= 0) {
        return erro(s(u"Tabela 20, CR=07, Campo - Data"), s(u"Inconsistente, Posição 19"));
    }
    if (DataInvalida(data)) {
        return erro(s(u"Tabela 20, CR=07, Campo - Data"), s(u"Inválida, Posição 19"));
    }
    const QByteArray refText = ref();
    const QDate inicio(refText.left(4).toInt(), refText.mid(4, 2).toInt(), 1);
    // For reference 201203 the window runs from 01/03/2012 to 31/05/2012: three months on is 1
    // June, and one day back is the last day of May, whatever the month's length.
    const QDate fim = inicio.addMonths(3).addDays(-1);
    const QDate pagamento = dateOf(data);
    if (pagamento >= inicio && pagamento <= fim) {
        // The window comes first, so under reference 201112 a payment of 15/12/2011 gets this
        // message, while one of 01/03/2012 gets the period message below.
        if (inicio.year() < 2012) {
            return erro(s(u"Tabela 20, CR=07, Campo - Data/Ref"),
                        s(u"Só é permitido preenchimento do campo pagamento para referência a partir de 01/2012"));
        }
    } else {
        return erro(s(u"Tabela 20, CR=07, Campo - Data"), s(u"Período Inválido, Posição 19"));
    }
    return false;
}

void ConsistePrefor::GravaPagamento()
{
    rows_->insert(QStringLiteral("tblPagamento"),
                  {{QStringLiteral("NroQOR"), nroQORAtual_},
                   {QStringLiteral("OpPróprias"), valor(u"07", u"PrópriaOuST") == 0},
                   {QStringLiteral("Data"), platform::formatDate(dateOf(campo(u"07", u"Data")))},
                   {QStringLiteral("Valor"), platform::Currency::fromCents(valor(u"07", u"Valor"))}});
}

} // namespace Grasko
