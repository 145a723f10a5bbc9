/*
 * Turns one stored declaration into the text lines of a pre-formatted file, in two stages.
 * leDeclaracaoPrf runs the database selections and gathers the declaration, its taxpayer, its
 * months and its municipal shares in a DeclaracaoPrf. linhasDaDeclaracao then formats that
 * structure, from record 55 through each month's block to the records 80. The counts written in a
 * parent record are the sizes of the same lists that later give its child records, so filtering
 * and sorting belong to the reading stage. The text is returned only once it is whole, so an Error
 * yields no partial output.
 */
#include "second/prefile/writer/DeclaracaoPrf.h"

#include "platform/Error.h"
#include "platform/Texts.h"
#include "prefile/layout/Record.h"
#include "second/data/objects/Interestaduais.h"
#include "second/data/objects/Referencia.h"
#include "second/data/objects/TORLUs.h"
#include "second/prefile/layout/QvLayout.h"
#include "second/prefile/writer/FormatosPrf.h"

#include <algorithm>

namespace Yeltrav {

namespace {

using platform::Error;
using platform::Value;
using prefile::Record;
using DF = Marsolt::declaracao::Field;
using CF = Marsolt::Contribuinte::Field;
using IF = Marsolt::Interestadual::Field;
using TF = Marsolt::TORLU::Field;

// Values of `tipo` that select one side of the interstate lines: 0 for those below record 60, 1
// for those below record 70.
constexpr std::int16_t Entries = 0;
constexpr std::int16_t Exits = 1;

// Every row of the selection, in its order.
template <typename E, typename C> QList<E> rowsOf(C& collection)
{
    // The loop leaves the collection's cursor at the end, so callers read the rows from the
    // returned list and not from the collection again.
    QList<E> rows;
    while (!collection.Last()) {
        if (const std::optional<E> row = collection.Item()) {
            rows.append(*row);
        }
        // The advance stands outside the test: a position without a row is skipped, and the loop
        // would hang on it if only found rows moved the cursor.
        collection.MoveNext();
    }
    return rows;
}

// A code's digits as a number, for the orders the file takes by code.
qint64 numberOf(const Value& code)
{
    // A missing code counts as 0 and sorts ahead of the positive ones. Separators are dropped
    // first, so "1.1" compares as 11.
    return code.isNull() || code.isEmpty() ? 0 : platform::digitsOnly(code.toText()).toLongLong();
}

bool anyNotZero(const QList<Value>& amounts)
{
    // valorPrf turns a Null or empty amount into 0, so a row with nothing but missing amounts
    // counts as all zero.
    return std::any_of(amounts.begin(), amounts.end(),
                       [](const Value& amount) { return !valorPrf(amount).isZero(); });
}

QList<Marsolt::Interestadual> interstateLines(const QString& banco, std::int32_t numero, const Value& ref,
                                              std::int16_t tipo)
{
    Marsolt::Interestaduais lines;
    lines.DBIndex(banco);
    lines.Fetch(numero, ref, Value(tipo), Marsolt::Interestaduais::Ordem::PorUF);
    QList<Marsolt::Interestadual> rows = rowsOf<Marsolt::Interestadual>(lines);
    // The state codes are texts; the file orders them by their value.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        // As texts "10" would come before "9"; as numbers 9 comes first. Rows with equal codes
        // keep the order of the selection, because the sort is stable.
        return numberOf(a.get(IF::UF)) < numberOf(b.get(IF::UF));
    });
    return rows;
}

// The month and its regime come from the reference row, the rest from selections by declaration
// number and that same month. Both sides may stay unset; the month is still returned, and
// monthLines then writes its record 58 alone.
MesPrf monthOf(const QString& banco, std::int32_t numero, const Marsolt::Referencia& referencia)
{
    using RF = Marsolt::Referencia::Field;
    MesPrf mes;
    mes.ref = referencia.get(RF::Ref);
    mes.regTrib = referencia.get(RF::RegTrib);

    Marsolt::Entradas entradas;
    entradas.DBIndex(banco);
    entradas.Fetch(numero, mes.ref);
    Marsolt::Saidas saidas;
    saidas.DBIndex(banco);
    saidas.Fetch(numero, mes.ref);
    // Rows decide this, not amounts: an entries row whose three values are 0 still sets
    // `movimento`, although the next test leaves `entrada` unset.
    mes.movimento = entradas.Count() > 0 || saidas.Count() > 0;

    using EF = Marsolt::Entrada::Field;
    // The three amounts tested are the ones record 60 carries. When all are 0 the interstate
    // entries are not even read, so no record 65 can appear without its record 60.
    if (const auto entrada = entradas.Item();
        entradas.Count() > 0 && entrada &&
        anyNotZero({entrada->get(EF::EntradaInterna), entrada->get(EF::EntradaInter),
                    entrada->get(EF::ImpAquisição)})) {
        mes.entrada = *entrada;
        mes.entradasInterestaduais = interstateLines(banco, numero, mes.ref, Entries);
    }
    // No amount is tested here: a row of exits full of zeros still gives a record 70, along with
    // its interstate lines.
    if (const auto saida = saidas.Item(); saidas.Count() > 0 && saida) {
        mes.saida = *saida;
        mes.saidasInterestaduais = interstateLines(banco, numero, mes.ref, Exits);
    }
    return mes;
}

// The municipal-share values the file carries, by code and then municipality code, a value without a
// municipality first.
QList<Marsolt::TORLU> municipalShares(const QString& banco, std::int32_t numero)
{
    Marsolt::TORLUs all;
    all.DBIndex(banco);
    all.Fetch(numero);
    QList<Marsolt::TORLU> shares;
    for (const Marsolt::TORLU& share : rowsOf<Marsolt::TORLU>(all)) {
        // Zero shares are dropped while reading because Q80 is the size of this list. Of the
        // values 10, 0 and Null only the first stays, and Q80 is 1.
        if (!valorPrf(share.get(TF::Valor)).isZero()) {
            shares.append(share);
        }
    }
    std::stable_sort(shares.begin(), shares.end(), [](const auto& a, const auto& b) {
        // The share code is ordered as text, so "10" precedes "9", while the municipality code
        // below is ordered as a number, so 9 precedes 10.
        const QString codeA = platform::digitsOnly(a.get(TF::CódTORLU).textOrEmpty());
        const QString codeB = platform::digitsOnly(b.get(TF::CódTORLU).textOrEmpty());
        if (codeA != codeB) {
            return codeA < codeB;
        }
        return numberOf(a.get(TF::CódMunicípio)) < numberOf(b.get(TF::CódMunicípio));
    });
    return shares;
}

// Filling the records: a missing value or one wider than its field names the field and its record.

const Value& present(const Value& value, const Record& record, QStringView field)
{
    // The result is the very reference passed in and lives no longer than the argument, so callers
    // here use it within the same expression.
    if (value.isNull() || value.isEmpty()) {
        throw Error(platform::errc::InvalidUseOfNull, errorSource(),
                    QStringLiteral("Falta o valor do campo %1 do registro %2.")
                        .arg(field.toString(), record.layout().code.toString()));
    }
    return value;
}

// A code's text: its digits with, at most, the separators of the form it is stored in ("123.456.785.119",
// "11.222.333/0001-81", "1.1"). A letter or any other sign would be dropped by the digits-only fields and
// write another code, so it is refused as a value the field cannot carry.
QString codeText(const Value& value, const Record& record, QStringView field)
{
    // Absence is checked first; an empty text has no odd character and would otherwise pass the
    // test below.
    const QString text = present(value, record, field).toText();
    // The range admits ASCII digits only, where QChar's isDigit would also accept digits of other
    // scripts.
    const bool odd = std::any_of(text.begin(), text.end(), [](QChar c) {
        return !(c >= u'0' && c <= u'9') && c != u'.' && c != u'/' && c != u'-';
    });
    if (odd) {
        throw Error(platform::errc::Overflow, errorSource(),
                    QStringLiteral("O código %1 do campo %2 do registro %3 tem caracteres que não são "
                                   "algarismos.")
                        .arg(text, field.toString(), record.layout().code.toString()));
    }
    return text;
}

void putDigits(Record& record, QStringView field, const Value& value)
{
    const QString text = codeText(value, record, field);
    const int width = record.layout().field(field).width;
    if (platform::digitsOnly(text).size() > width) {
        throw Error(platform::errc::Overflow, errorSource(),
                    QStringLiteral("O valor %1 não cabe nas %2 posições do campo %3 do registro %4.")
                        .arg(text)
                        .arg(width)
                        .arg(field.toString(), record.layout().code.toString()));
    }
    record.setText(field, text);
}

void putNumber(Record& record, QStringView field, const Value& value)
{
    record.setNumber(field, present(value, record, field).toLong());
}

void putMoney(Record& record, QStringView field, const Value& value)
{
    // A missing amount is written as 0 and raises nothing, unlike a missing number in putNumber.
    record.setMoney(field, valorPrf(value));
}

// The amounts of a row into the Money fields of its record.
template <typename Column, typename Row>
void putAmounts(Record& record, const Row& row, std::initializer_list<std::pair<QStringView, Column>> amounts)
{
    // Each pair gives the record's field first and the row's column second, as their spellings can
    // differ. A caller passing a braced list must name Column itself, since it cannot be deduced
    // from nested braces.
    for (const auto& [field, column] : amounts) {
        putMoney(record, field, row.get(column));
    }
}

// One row type serves records 65 and 75: `code` picks the layout and `amounts` the columns, so the
// fields listed must belong to that layout. A row without a state code raises an error and stops
// the whole declaration.
QByteArray lineOf(const Marsolt::Interestadual& line, QStringView code,
                  std::initializer_list<std::pair<QStringView, IF>> amounts)
{
    Record record(prefile::qv::layoutOf(code));
    record.setText(u"UF", codeText(line.get(IF::UF), record, u"UF"));
    putAmounts(record, line, amounts);
    return record.line();
}

// Writes the month's block in file order: 58, then 60 with its 65s, then 70 with its 75s.
QByteArray monthLines(const MesPrf& mes)
{
    Record month(prefile::qv::layoutOf(u"58"));
    putNumber(month, u"Ref", mes.ref);
    // A stored "1" becomes "06". The missing regime is refused beforehand, because CodigoRegime
    // would answer it with the same empty text as an unknown one.
    month.setText(u"RegTrib", CodigoRegime(present(mes.regTrib, month, u"RegTrib").toText()));
    month.setFlag(u"Movimento", mes.movimento);
    // A month has at most one record 60 and one record 70, so these counts are 0 or 1. Both can be
    // 0 while Movimento is set, when the only row is one of entries with zero amounts.
    month.setNumber(u"Q60", mes.entrada ? 1 : 0);
    month.setNumber(u"Q70", mes.saida ? 1 : 0);
    QByteArray lines = month.line();

    if (mes.entrada) {
        using EF = Marsolt::Entrada::Field;
        Record entries(prefile::qv::layoutOf(u"60"));
        putAmounts<EF>(entries, *mes.entrada,
                       {{u"EntradaInterna", EF::EntradaInterna},
                        {u"EntradaInter", EF::EntradaInter},
                        {u"ImpAquisicao", EF::ImpAquisição}});
        // Three interstate rows give a Q65 of 3 and exactly three records 65 after this one.
        entries.setNumber(u"Q65", mes.entradasInterestaduais.size());
        lines += entries.line();
        for (const auto& line : mes.entradasInterestaduais) {
            lines += lineOf(line, u"65",
                            {{u"ValorContábil_1", IF::ValorContábil_1},
                             {u"BaseCálculo_1", IF::BaseCálculo_1},
                             {u"Imposto", IF::Imposto},
                             {u"Outras", IF::Outras},
                             {u"PetróleoEnergia", IF::PetróleoEnergia},
                             {u"OutrosProdutos", IF::OutrosProdutos}});
        }
    }
    if (mes.saida) {
        using SF = Marsolt::Saida::Field;
        Record exits(prefile::qv::layoutOf(u"70"));
        putAmounts<SF>(exits, *mes.saida,
                       {{u"SaídaInterna", SF::SaídaInterna},
                        {u"SaídaInter", SF::SaídaInter},
                        {u"ImpDevido", SF::ImpDevido},
                        {u"SaídaInternaNTRIB", SF::SaídaInternaNtrib},
                        {u"SaídaInterNTRIB", SF::SaídaInterNtrib},
                        {u"TribIss", SF::TribIss}});
        exits.setNumber(u"Q75", mes.saidasInterestaduais.size());
        lines += exits.line();
        for (const auto& line : mes.saidasInterestaduais) {
            // Unlike record 65, this one takes the second pair of values and ICMSCobradoST, and
            // leaves out PetróleoEnergia and OutrosProdutos.
            lines += lineOf(line, u"75",
                            {{u"ValorContábil_1", IF::ValorContábil_1},
                             {u"BaseCálculo_1", IF::BaseCálculo_1},
                             {u"ValorContábil_2", IF::ValorContábil_2},
                             {u"BaseCálculo_2", IF::BaseCálculo_2},
                             {u"Imposto", IF::Imposto},
                             {u"Outras", IF::Outras},
                             {u"ICMSCobradoST", IF::ICMSCobradoST}});
        }
    }
    return lines;
}

QByteArray municipalShareLine(const Marsolt::TORLU& share)
{
    Record record(prefile::qv::layoutOf(u"80"));
    putDigits(record, u"CódVEQ", share.get(TF::CódTORLU));
    const Value& municipality = share.get(TF::CódMunicípio);
    // A share without a municipality is valid and carries 0, whereas a missing share code has
    // already raised an error above.
    if (municipality.isNull() || municipality.isEmpty()) {
        record.setNumber(u"Município", 0);
    } else {
        record.setText(u"Município", codeText(municipality, record, u"Município"));
    }
    putMoney(record, u"Valor", share.get(TF::Valor));
    return record.line();
}

} // namespace

DeclaracaoPrf leDeclaracaoPrf(const QString& banco, std::int32_t numero)
{
    DeclaracaoPrf lida;
    lida.declaracao.DBIndex(banco);
    lida.declaracao.FetchDeclaração(numero);
    // Whether the declaration was found is told by comparing the number loaded with the one asked
    // for.
    if (lida.declaracao.get(DF::Declaração).toLong() != numero) {
        throw Error(platform::errc::NoCurrentRecord, errorSource(),
                    QStringLiteral("A declaração %1 não está no banco de dados.").arg(numero));
    }
    // The taxpayer is looked up by the declaration's IE, so this must follow the check above. An
    // IE still Null after the fetch means there is no such taxpayer.
    lida.contribuinte.DBIndex(banco);
    lida.contribuinte.Fetch(lida.declaracao.get(DF::IE));
    if (lida.contribuinte.get(CF::IE).isNull()) {
        throw Error(platform::errc::NoCurrentRecord, errorSource(),
                    QStringLiteral("O contribuinte de IE %1 da declaração %2 não está no banco de dados.")
                        .arg(lida.declaracao.get(DF::IE).textOrEmpty())
                        .arg(numero));
    }

    Marsolt::Referencias referencias;
    referencias.DBIndex(banco);
    referencias.Fetch(numero);
    // Each month costs two selections, and one more for each side that is kept.
    for (const Marsolt::Referencia& referencia : rowsOf<Marsolt::Referencia>(referencias)) {
        lida.meses.append(monthOf(banco, numero, referencia));
    }
    lida.torlus = municipalShares(banco, numero);
    return lida;
}

QString MontaSumario(const QList<MesPrf>& meses)
{
    QString sumario;
    // Months are looked up by number, so the list's order does not matter, the first of two equal
    // months counts, and one outside 1 to 12 is ignored. A list with only March, regime 1 and
    // movement, gives "004000000000".
    for (int m = 1; m <= 12; ++m) {
        const auto mes = std::find_if(meses.begin(), meses.end(), [m](const MesPrf& each) {
            return !each.ref.isNull() && !each.ref.isEmpty() && each.ref.toLong() == m;
        });
        if (mes == meses.end()) {
            sumario += u'0';
            continue;
        }
        if (mes->regTrib.isNull() || mes->regTrib.isEmpty()) {
            throw Error(
                platform::errc::InvalidUseOfNull, errorSource(),
                QStringLiteral("Falta o regime do mês %1 para o campo Sumário do registro 55.").arg(m));
        }
        const std::int32_t regime = mes->regTrib.toLong();
        // The range is tested before narrowing to 16 bits, where 65537 would become 1 and pass as
        // a known regime.
        sumario += regime < 0 || regime > 2
                       ? QString()
                       : CodigoMesSumario(static_cast<std::int16_t>(regime), mes->movimento);
    }
    return sumario;
}

QByteArray linhasDaDeclaracao(const DeclaracaoPrf& lida, bool autenticacao)
{
    const Marsolt::declaracao& d = lida.declaracao;
    Record declaration(prefile::qv::layoutOf(u"55"));
    putDigits(declaration, u"IE", lida.contribuinte.get(CF::IE));
    putDigits(declaration, u"CNPJ", lida.contribuinte.get(CF::CNPJ));
    putDigits(declaration, u"CNAE", lida.contribuinte.get(CF::CNAE));
    putNumber(declaration, u"Exercício", d.get(DF::Exercício));
    // The summary is built before the months' lines, so a month from 1 to 12 without a regime is
    // reported against record 55, not 58.
    declaration.setText(u"Sumário", MontaSumario(lida.meses));
    putNumber(declaration, u"DeAcordo", d.get(DF::DeAcordo));
    putNumber(declaration, u"Tipo", d.get(DF::Tipo));
    // A missing software origin is accepted as an empty text, and a missing OrigemPreDig below
    // becomes "1"; neither raises an error.
    declaration.setText(u"OrigemSoftware", d.get(DF::OrigemSoftware).textOrEmpty());
    const Value& origemPreDig = d.get(DF::OrigemPreDig);
    declaration.setText(u"OrigemPreDig", origemPreDig.isNull() || origemPreDig.isEmpty()
                                             ? QStringLiteral("1")
                                             : origemPreDig.toText());
    if (autenticacao) {
        // The stored key is not looked at in this mode, so a declaration without one can still be
        // written.
        declaration.setZeros(u"ChaveInterna");
    } else {
        declaration.setText(u"ChaveInterna",
                            present(d.get(DF::ChaveInterna), declaration, u"ChaveInterna").toText());
    }
    // Every month read is counted, even one whose regime gives no character in the summary.
    declaration.setNumber(u"Q58", lida.meses.size());
    declaration.setNumber(u"Q80", lida.torlus.size());

    QByteArray lines = declaration.line();
    for (const MesPrf& mes : lida.meses) {
        lines += monthLines(mes);
    }
    for (const Marsolt::TORLU& share : lida.torlus) {
        lines += municipalShareLine(share);
    }
    return lines;
}

} // namespace Yeltrav
