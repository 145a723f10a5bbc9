/*
 * Builds the list of codes a declaration can still take, looks up the description of a code and
 * supplies the fixed texts shown with it. Both database lookups first turn the month into a Faixa,
 * which decides the catalogue sets and filters that apply. For the codes on offer, the filter is
 * assembled as SQL text from constants and the database leaves out codes the declaration already
 * uses; current codes then pass a second check in memory that depends on the month. The class
 * keeps no state, so its methods can be called in any order.
 */
#include "editors/Orvanta/CatalogoCFOP.h"

#include "platform/db/Recordset.h"

#include <initializer_list>

namespace Orvanta {

namespace {

// The codes of each period and regime. Ranges compare the codes as text, as the catalogue's codes all have
// the form "d.ddd".
QString condicaoCodigosAtuais(Faixa faixa, bool vardenoST)
{
    // Regime "04" narrows the offer to codes that begin with 1 or 5, and Faixa::C goes without the
    // '1.651' and '5.651' ranges. The OR alternatives stay inside one pair of parentheses because
    // the caller appends further AND terms, which would otherwise bind to the last alternative
    // only.
    if (vardenoST) {
        const QString conjunto = faixa == Faixa::C ? QStringLiteral(R"(t."Conjunto" = '2')")
                                                   : QStringLiteral(R"(t."Conjunto" >= '2')");
        const QString combustiveis = faixa == Faixa::C
                                         ? QString()
                                         : QStringLiteral(R"( OR t."CFOP" BETWEEN '1.651' AND '1.699')"
                                                          R"( OR t."CFOP" BETWEEN '5.651' AND '5.699')");
        return conjunto +
               QStringLiteral(R"( AND (t."CFOP" BETWEEN '1.401' AND '1.449')"
                              R"( OR t."CFOP" BETWEEN '5.401' AND '5.449')") +
               combustiveis + QStringLiteral(R"( OR substr(t."CFOP", 1, 3) IN ('1.9', '5.9')))");
    }
    // C takes set '2' alone, D adds set '3', and the remaining cases have no upper bound. Only E
    // drops '5.667', '6.667' and '7.667'.
    switch (faixa) {
    case Faixa::C:
        return QStringLiteral(R"(t."Conjunto" = '2' AND t."CFOP" NOT IN ('Nulo', '5.109', '5.110'))");
    case Faixa::D:
        return QStringLiteral(
            R"(t."Conjunto" BETWEEN '2' AND '3' AND t."CFOP" NOT IN ('Nulo', '5.109', '5.110'))");
    case Faixa::E:
        return QStringLiteral(R"(t."Conjunto" >= '2' AND t."CFOP" NOT IN ('Nulo', '1.605', '1.602', '5.602',)"
                              R"( '5.605', '5.927', '5.109', '5.110', '5.667', '6.667', '7.667'))");
    default:
        return QStringLiteral(R"(t."Conjunto" >= '2' AND t."CFOP" NOT IN ('Nulo', '1.605', '1.602', '5.602',)"
                              R"( '5.605', '5.927', '5.109', '5.110'))");
    }
}

QString condicaoCodigosAntigos(Faixa faixa, bool vardenoST)
{
    // A code whose last character is '0' is left out, so "1.10" goes while "1.11" stays.
    QString condicao = QStringLiteral(R"(t."Conjunto" = '1' AND t."CFOP" <> 'Nulo')"
                                      R"( AND substr(t."CFOP", -1) <> '0')"
                                      R"( AND t."CFOP" NOT IN ('1.85', '2.85', '5.85', '6.85'))");
    // This branch takes precedence over the Faixa::B rule below. The six-character prefixes also
    // admit longer codes: "1.99.12" passes through '1.99.1'.
    if (vardenoST) {
        condicao += QStringLiteral(
            R"( AND (substr(t."CFOP", 1, 3) IN ('1.7', '5.7') OR substr(t."CFOP", 1, 4) = '1.96')"
            R"( OR substr(t."CFOP", 1, 6) IN ('1.99.1', '1.99.9', '2.99.1', '2.99.9', '3.99.1', '3.99.9',)"
            R"( '5.99.1', '5.99.9', '6.99.1', '6.99.9', '7.99.1', '7.99.9')))");
    } else if (faixa == Faixa::B) {
        // Drops "1.99" but keeps "1.99.1", whose last two characters are ".1".
        condicao += QStringLiteral(R"( AND substr(t."CFOP", -2) <> '99')");
    }
    return condicao;
}

// Current codes the catalogue may hold but the page never offers, or offers only from some month on.
bool ofertado(const QString& codigo, AnoMes mes)
{
    // The SQL conditions do not remove these codes in every case: under regime "04", "5.927"
    // passes by its '5.9' prefix and is stopped only here.
    for (const char16_t* nunca : {u"5.606", u"5.602", u"1.602", u"5.927"}) {
        if (codigo == QString::fromUtf16(nunca)) {
            return false;
        }
    }
    // Months compare as the year followed by two digits for the month: 200512 withholds "1.505",
    // 200601 lets it through.
    if (mes < 200601) {
        for (const char16_t* depois :
             {u"1.505", u"1.506", u"2.505", u"2.506", u"5.504", u"5.505", u"6.504", u"6.505"}) {
            if (codigo == QString::fromUtf16(depois)) {
                return false;
            }
        }
    }
    return true;
}

// The sets of the catalogue whose descriptions hold in the period.
QString conjuntosDescritos(Faixa faixa)
{
    // The text goes straight into an IN clause, so each result carries its own parentheses. It
    // comes from constants only, which is why it needs no binding.
    switch (faixa) {
    case Faixa::A:
    case Faixa::B:
        return QStringLiteral("('1')");
    case Faixa::C:
        return QStringLiteral("('2')");
    case Faixa::D:
        return QStringLiteral("('3', '2')");
    default:
        return QStringLiteral("('3', '2', '4')");
    }
}

bool soDigitosEPontos(const QString& codigo)
{
    // An empty string passes, so the caller has to test for it separately. Only the ASCII digits
    // count, unlike QChar::isDigit, which accepts digits of other scripts.
    for (const QChar c : codigo) {
        if ((c < u'0' || c > u'9') && c != u'.') {
            return false;
        }
    }
    return true;
}

QString linhas(std::initializer_list<QString> partes)
{
    QStringList texto;
    for (const QString& parte : partes) {
        texto << parte;
    }
    // The break goes between the parts only; the last one gets none.
    return texto.join(QStringLiteral("\r\n"));
}

QString recuo(int espacos, const char16_t* texto)
{
    return QString(espacos, u' ') + QString::fromUtf16(texto);
}

} // namespace

QStringList CatalogoCFOP::Codigos(const std::shared_ptr<platform::db::Database>& banco, std::int32_t nroQor,
                                  AnoMes mes, const QString& regime)
{
    const Faixa faixa = faixaDe(mes);
    const bool vardenoST = regime == u"04";
    const bool antigos = usaCodigosAntigos(faixa);
    QString condicao =
        antigos ? condicaoCodigosAntigos(faixa, vardenoST) : condicaoCodigosAtuais(faixa, vardenoST);
    if (!antigos) {
        // Takes out codes such as "1.100" and "1.150". The old codes do not go through this
        // filter.
        condicao += QStringLiteral(R"( AND substr(t."CFOP", -2) NOT IN ('00', '50'))");
    }
    // The declaration number is the only bound value and fills the single placeholder. The
    // subquery is tested for each catalogue code, so a code leaves the offer once the declaration
    // has a line with it.
    platform::db::Recordset codigos = platform::db::Recordset::snapshot(
        banco,
        QStringLiteral(R"(SELECT t."CFOP" FROM "tblTodosCFOPs" AS t WHERE )") + condicao +
            QStringLiteral(R"( AND NOT EXISTS (SELECT 1 FROM "tblDetalhesCFOPs" AS d)"
                           R"( WHERE d."NroQOR" = ? AND d."CFOP" = t."CFOP") ORDER BY t."CFOP")"),
        {nroQor});
    QStringList oferta;
    for (; !codigos.eof(); codigos.moveNext()) {
        const QString codigo = codigos.field(0).textOrEmpty();
        // The lists in ofertado hold current codes only, so old codes skip the check. Appending in
        // reading order keeps the order of the query.
        if (antigos || ofertado(codigo, mes)) {
            oferta << codigo;
        }
    }
    return oferta;
}

std::optional<QString> CatalogoCFOP::Descricao(const std::shared_ptr<platform::db::Database>& banco,
                                               AnoMes mes, const QString& codigo)
{
    if (codigo.isEmpty() || !soDigitosEPontos(codigo)) {
        return std::nullopt;
    }
    const Faixa faixa = faixaDe(mes);
    // The code is bound three times, once for each column that may hold it, and a match in one of
    // them is enough. Only the first row found is read.
    platform::db::Recordset descricao = platform::db::Recordset::snapshot(
        banco,
        QStringLiteral(R"(SELECT "Descrição" FROM "tblQuadroCFOPs" WHERE "Conjunto" IN )") +
            conjuntosDescritos(faixa) +
            QStringLiteral(R"( AND ("Grupo 15" = ? OR "Grupo 26" = ? OR "Grupo 37" = ?))"),
        {codigo, codigo, codigo});
    // No row gives no value, while a row that is found gives one even if its text is empty, so a
    // caller can tell the two apart.
    if (descricao.eof()) {
        return std::nullopt;
    }
    return descricao.field(0).textOrEmpty();
}

QString CatalogoCFOP::LegendaGrupo(const QString& codigo)
{
    // Only a length of exactly four is padded: "1.11" grows to seven characters, while "1.101" and
    // "1.99.1" stay as they are.
    const QString inicio = codigo.size() == 4 ? codigo + QStringLiteral("   ") : codigo;
    // Calling at(0) needs a non-empty string, so a space stands in for an empty code and leads to
    // the default case, as a first digit of 4 or 8 does.
    switch (codigo.isEmpty() ? u' ' : codigo.at(0).unicode()) {
    case u'1':
        // The second numbered point starts after 27 spaces and continued text of a numbered point
        // after 32. Legends without numbered points continue after 27.
        return linhas({inicio + QStringLiteral(" - Grupo 1: (1) Compreende as operações em que o "
                                               "estabelecimento remetente estiver "),
                       recuo(32, u"localizado no mesmo Estado. "),
                       recuo(27, u"(2) Compreende as aquisições de serviços iniciados no mesmo Estado.")});
    case u'2':
        return linhas({inicio + QStringLiteral(" - Grupo 2: (1) Compreende as operações em que o "
                                               "estabelecimento remetente estiver "),
                       recuo(32, u"localizado em outro Estado. "),
                       recuo(27, u"(2) Compreende as aquisições de serviços iniciados em outro Estado.")});
    case u'3':
        return linhas(
            {inicio + QStringLiteral(" - Grupo 3: (1) Compreende as entradas de mercadoria ou bem de "),
             recuo(32, u"procedência estrangeira; importado diretamente pelo "),
             recuo(32, u"estabelecimento, bem como as decorrentes de aquisição "),
             recuo(32, u"por errematação, concorrência ou qualquer outra forma "),
             recuo(32, u"de alienação promovida pelo Poder Público."),
             recuo(27, u"(2) Compreende as aquisições de serviços iniciados no exterior.")});
    case u'5':
        return linhas({inicio + QStringLiteral(" - Grupo 5: Compreende as operações/prestações em que os "
                                               "estabelecimentos "),
                       recuo(27, u"envolvidos estiverem localizados no mesmo Estado.")});
    case u'6':
        return linhas({inicio + QStringLiteral(" - Grupo 6: Compreende as operações/prestações em que os "
                                               "estabelecimentos "),
                       recuo(27, u"envolvidos estiverem localizados em Estados distintos.")});
    case u'7':
        return linhas({inicio + QStringLiteral(" - Grupo 7: Compreende as operações/prestações em que o "
                                               "destinatário/adquirente "),
                       recuo(27, u"estiver localização em outro país.")});
    default:
        return {};
    }
}

CatalogoCFOP::Rotulos CatalogoCFOP::RotulosImposto(const QString& codigo)
{
    // Without this return an empty code could reach the debit wording, which serves whatever
    // deEntrada does not accept.
    if (codigo.isEmpty()) {
        return {};
    }
    if (RegrasCFOP::deEntrada(codigo)) {
        return {QStringLiteral("OPERAÇÕES COM CRÉDITO DO IMPOSTO"),
                QStringLiteral("OPERAÇÕES SEM CRÉDITO DO IMPOSTO"), QStringLiteral(" Imposto Creditado")};
    }
    return {QStringLiteral("OPERAÇÕES COM DÉBITO DO IMPOSTO"),
            QStringLiteral("OPERAÇÕES SEM DÉBITO DO IMPOSTO"), QStringLiteral(" Imposto Debitado")};
}

} // namespace Orvanta
