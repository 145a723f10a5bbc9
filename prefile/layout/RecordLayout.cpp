/*
 * Describes the records of the pre-formatted file, giving each field's position, width and kind,
 * and reads fields out of a line by those descriptions. The tables are built once, on first use,
 * and kept in a FileLayout that finds a record by its two-digit code. The free functions at the
 * end pass their calls to that single instance, so callers share the same layouts. The
 * record-building helpers and the character functions work without it and can serve other layouts
 * too.
 */
#include "prefile/layout/RecordLayout.h"

#include <algorithm>
#include <stdexcept>

namespace prefile {

namespace {

using K = FieldKind;

// Every record begins with its code in the field CR.
RecordLayout record(QStringView code, int table, int length, QList<FieldLayout> fields,
                    QList<ChildCount> children = {})
{
    return codedRecord(code, table, length, std::move(fields), std::move(children));
}

QList<RecordLayout> buildLayouts()
{
    // Positions count from 1 and each record's fields follow one another without a gap up to its
    // length; widening one means moving all those after it. The last list pairs a count field with
    // the code of the child records it counts, which gives the nesting: 01 holds 05, 05 holds 10,
    // 10 holds 14 and 14 holds 18. Equal widths do not mean equal encoding: "0123" as the IE of
    // record 05 is left-aligned with blanks after it, but in record 25 it becomes "000000000123".
    return {
        record(u"01", 1, 30,
               {{u"TipoDocto", 3, 2, K::Constant, u"01"},
                {u"DataGeração", 5, 8, K::Date},
                {u"HoraGeração", 13, 6, K::Time},
                {u"VersãoFrontEnd", 19, 4, K::Text},
                {u"VersãoPref", 23, 4, K::Text},
                {u"Q05", 27, 4, K::Count}},
               {{u"Q05", u"05"}}),
        record(u"05", 2, 165,
               {{u"IE", 3, 12, K::LeftDigits},
                {u"CNPJ", 15, 14, K::LeftDigits},
                {u"CNAE", 29, 7, K::Constant, u"0000000"},
                {u"RegTrib", 36, 2, K::Text},
                {u"Ref", 38, 6, K::Month},
                {u"RefInicial", 44, 6, K::Month},
                {u"Tipo", 50, 2, K::ZeroPadded},
                {u"Movimento", 52, 1, K::Flag},
                {u"Transmitida", 53, 1, K::Constant, u"1"},
                {u"SaldoCredPeriodoAnt", 54, 15, K::Money},
                {u"SaldoCredPeriodoAntST", 69, 15, K::Money},
                {u"OrigemSoftware", 84, 14, K::Constant, u"** QOR 0800 **"},
                {u"OrigemPreDig", 98, 1, K::Text},
                {u"ICMSFixPer", 99, 15, K::Money},
                {u"ChaveInterna", 114, 32, K::Text},
                {u"Q07", 146, 4, K::Count},
                {u"Q10", 150, 4, K::Count},
                {u"Q20", 154, 4, K::Count},
                {u"Q30", 158, 4, K::Count},
                {u"Q31", 162, 4, K::Count}},
               {{u"Q07", u"07"}, {u"Q10", u"10"}, {u"Q20", u"20"}, {u"Q30", u"30"}, {u"Q31", u"31"}}),
        record(u"07", 20, 26,
               {{u"PrópriaOuST", 3, 1, K::Flag}, {u"Valor", 4, 15, K::Money}, {u"Data", 19, 8, K::Date}}),
        record(u"10", 3, 147,
               {{u"CFOP", 3, 6, K::ZeroFilledRight},
                {u"ValorContábil", 9, 15, K::Money},
                {u"BaseCálculo", 24, 15, K::Money},
                {u"Imposto", 39, 15, K::Money},
                {u"IsentasNãoTrib", 54, 15, K::Money},
                {u"Outras", 69, 15, K::Money},
                {u"ImpostoRetidoST", 84, 15, K::Money},
                {u"ImpRetSubstitutoST", 99, 15, K::Money},
                {u"ImpRetSubstituido", 114, 15, K::Money},
                {u"OutrosImpostos", 129, 15, K::Money},
                {u"Q14", 144, 4, K::Count}},
               {{u"Q14", u"14"}}),
        record(u"14", 4, 144,
               QList<FieldLayout>{{u"UF", 3, 2, K::Text}} + interstateAmounts() +
                   QList<FieldLayout>{{u"PetróleoEnergia", 110, 15, K::Money},
                                      {u"OutrosProdutos", 125, 15, K::Money},
                                      {u"Benef", 140, 1, K::Flag},
                                      {u"Q18", 141, 4, K::Count}},
               {{u"Q18", u"18"}}),
        record(u"18", 5, 53,
               {{u"NF", 3, 9, K::ZeroPadded},
                {u"Data", 12, 8, K::Date},
                {u"Valor", 20, 15, K::Money},
                {u"CNPJDest", 35, 14, K::LeftDigits},
                {u"MunicípioDest", 49, 5, K::LeftDigits}}),
        record(u"20", 6, 439,
               {{u"CódSubitem", 3, 5, K::ZeroPadded},
                {u"Valor", 8, 15, K::Money},
                {u"PrópriaOuST", 23, 1, K::Flag},
                {u"FLegal", 24, 100, K::Text},
                {u"Ocorrência", 124, 300, K::Text},
                {u"Q25", 424, 4, K::Count},
                {u"Q26", 428, 4, K::Count},
                {u"Q27", 432, 4, K::Count},
                {u"Q28", 436, 4, K::Count}},
               {{u"Q25", u"25"}, {u"Q26", u"26"}, {u"Q27", u"27"}, {u"Q28", u"28"}}),
        record(u"25", 7, 29, {{u"IE", 3, 12, K::ZeroPadded}, {u"Valor", 15, 15, K::Money}}),
        record(u"26", 16, 50,
               {{u"IESubstituto", 3, 12, K::ZeroPadded},
                {u"NF", 15, 9, K::ZeroPadded},
                {u"DataInicio", 24, 6, K::Month},
                {u"DataFim", 30, 6, K::Month},
                {u"Valor", 36, 15, K::Money}}),
        record(u"27", 17, 38,
               {{u"IESubstituído", 3, 12, K::ZeroPadded},
                {u"NF", 15, 9, K::ZeroPadded},
                {u"Valor", 24, 15, K::Money}}),
        record(u"28", 19, 29, {{u"CodAutorizacao", 3, 12, K::Text}, {u"Valor", 15, 15, K::Money}}),
        municipalShareRecord(u"30", K::ZeroPadded),
        record(u"31", 18, 17, {{u"RE", 3, 15, K::ZeroPadded}}),
    };
}

const FileLayout& file()
{
    // Being static, the layouts are built by the first call and stay in place until the program
    // ends, so the references and pointers handed out by the functions below remain valid.
    static const FileLayout layouts(buildLayouts(), "record code missing from the file layout");
    return layouts;
}

// A record code's two digits as a number, or -1.
int codeNumber(QStringView code)
{
    // Compares with '0' and '9' because QChar::isDigit also accepts digits of other scripts, whose
    // code points would give numbers far beyond 9.
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1; };
    const int tens = code.size() == 2 ? digit(code[0]) : -1;
    const int units = code.size() == 2 ? digit(code[1]) : -1;
    return tens < 0 || units < 0 ? -1 : tens * 10 + units;
}

} // namespace

const FieldLayout& RecordLayout::field(QStringView name) const
{
    // Names are compared exactly, accents and case included. The result refers to the element in
    // the list itself, which Record::put needs to work out the field's index.
    for (const FieldLayout& f : fields) {
        if (f.name == name) {
            return f;
        }
    }
    throw std::logic_error("field missing from its record layout");
}

QByteArray fieldOf(const QByteArray& line, const FieldLayout& field)
{
    return fieldViewOf(line, field).toByteArray();
}

QByteArrayView fieldViewOf(const QByteArray& line, const FieldLayout& field)
{
    // The view points into the line's own bytes and is valid only while the line lives unchanged;
    // fieldOf copies them for callers that need to keep the field.
    return charactersOf(line, field.position, field.width);
}

QByteArrayView charactersOf(const QByteArray& line, int position, int width)
{
    // Both ends are clamped, so a short line gives a short or empty result instead of a read past
    // its end. With 20 characters, position 19 and width 8 yield the last 2, and position 30
    // yields none. The start is clamped first, which keeps the remaining length from being
    // negative.
    const qsizetype start = std::clamp<qsizetype>(position - 1, 0, line.size());
    return QByteArrayView(line).sliced(start, std::clamp<qsizetype>(width, 0, line.size() - start));
}

QList<FieldLayout> interstateAmounts()
{
    // Seven amounts of 15 fill positions 5 to 109. The positions are fixed, so a record that
    // includes them has to place its own fields before 5 or from 110 on, as record 14 does.
    return {{u"ValorContábil_1", 5, 15, K::Money}, {u"BaseCálculo_1", 20, 15, K::Money},
            {u"ValorContábil_2", 35, 15, K::Money}, {u"BaseCálculo_2", 50, 15, K::Money},
            {u"Imposto", 65, 15, K::Money},         {u"Outras", 80, 15, K::Money},
            {u"ICMSCobradoST", 95, 15, K::Money}};
}

RecordLayout municipalShareRecord(QStringView code, FieldKind shareCodeKind)
{
    // Only the kind of the first field varies between callers; the positions, table and length are
    // shared.
    return codedRecord(code, 8, 24,
                       {{u"CódVEQ", 3, 2, shareCodeKind},
                        {u"Município", 5, 5, K::ZeroPadded},
                        {u"Valor", 10, 15, K::Money}});
}

RecordLayout codedRecord(QStringView code, int table, int length, QList<FieldLayout> fields,
                         QList<ChildCount> children)
{
    // The code takes positions 1 and 2 as a constant, so the fields passed in must start at 3.
    // Being a constant, it is filled in by Record without a setter call.
    fields.prepend({u"CR", 1, 2, FieldKind::Constant, code});
    return {code, table, length, std::move(fields), std::move(children)};
}

const RecordLayout* findIn(const QList<RecordLayout>& layouts, QStringView code)
{
    // The pointer leads into the caller's list, so that list must outlive it and stay unchanged.
    // If a code occurs twice, the first one is returned.
    for (const RecordLayout& layout : layouts) {
        if (layout.code == code) {
            return &layout;
        }
    }
    return nullptr;
}

FileLayout::FileLayout(QList<RecordLayout> records, const char* unknownCode)
    : records_(std::move(records)), unknownCode_(unknownCode)
{
    // The index stores pointers into records_, which therefore must not change after this loop.
    // Each code has to be two digits, because its number is used as the index directly: "05" goes
    // to entry 5. Of two records with the same code, the later one would take the entry.
    for (const RecordLayout& layout : records_) {
        byNumber_[codeNumber(layout.code)] = &layout;
    }
}

const RecordLayout* FileLayout::find(QStringView code) const
{
    const int number = codeNumber(code);
    // A code that is not two digits is turned away here, before -1 could be used as an index.
    return number < 0 ? nullptr : byNumber_[number];
}

const RecordLayout& FileLayout::layoutOf(QStringView code) const
{
    if (const RecordLayout* layout = find(code)) {
        return *layout;
    }
    // Unlike find, which reports an unknown code with a null pointer, this treats it as a fault of
    // the caller and throws the message given at construction.
    throw std::logic_error(unknownCode_);
}

const QList<RecordLayout>& recordLayouts()
{
    return file().records();
}

const RecordLayout* findLayout(QStringView code)
{
    return file().find(code);
}

const RecordLayout& layoutOf(QStringView code)
{
    return file().layoutOf(code);
}

} // namespace prefile
