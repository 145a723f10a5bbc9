/*
 * Describes each record of the QV file as a table of fields and offers the tables as a list or by
 * code. The tables are built once, on the first call to any of the three public functions, which
 * all read that one instance. Parent records also name the count fields that announce their child
 * records.
 */
#include "second/prefile/layout/QvLayout.h"

namespace prefile::qv {

namespace {

using K = FieldKind;

// Each entry gives the code, the table number, the line length without CR LF, the fields and, for
// a parent, its pairs of count field and child code. A field is its name, 1-based position, width
// and kind, plus the text of a constant.
QList<RecordLayout> buildLayouts()
{
    // Positions must run on without gaps: the listed fields start at 3, after the two-character
    // code, and the last must end at the record's length. In "01", Q55 starts at 27 with width 4
    // and so ends at 30. In "75", the amounts appended after UF have to fill 5 to 109. Widening a
    // field therefore means moving all that follow it and changing the length.
    return {
        codedRecord(u"01", 1, 30,
                    {{u"TipoDocto", 3, 2, K::Constant, u"02"},
                     {u"DataGeração", 5, 8, K::Date},
                     {u"HoraGeração", 13, 6, K::Time},
                     {u"VersaoFrontEnd", 19, 4, K::Constant, u"0100"},
                     {u"VersaoPref", 23, 4, K::Constant, u"0100"},
                     {u"Q55", 27, 4, K::Count}},
                    {{u"Q55", u"55"}}),
        codedRecord(u"55", 2, 110,
                    {{u"IE", 3, 12, K::LeftDigits},
                     {u"CNPJ", 15, 14, K::LeftDigits},
                     {u"CNAE", 29, 7, K::LeftDigits},
                     {u"Exercício", 36, 4, K::ZeroPadded},
                     {u"Sumário", 40, 12, K::Text},
                     {u"DeAcordo", 52, 1, K::ZeroPadded},
                     {u"Tipo", 53, 2, K::ZeroPadded},
                     {u"Transmitida", 55, 1, K::Constant, u"1"},
                     {u"OrigemSoftware", 56, 14, K::Text},
                     {u"OrigemPreDig", 70, 1, K::Text},
                     {u"ChaveInterna", 71, 32, K::Text},
                     {u"Q58", 103, 4, K::Count},
                     {u"Q80", 107, 4, K::Count}},
                    {{u"Q58", u"58"}, {u"Q80", u"80"}}),
        // "05" ME, "06" EPP-A, "07" EPP-B, or blanks for a regime the file has no code for.
        codedRecord(u"58", 3, 15,
                    {{u"Ref", 3, 2, K::ZeroPadded},
                     {u"RegTrib", 5, 2, K::Text},
                     {u"Movimento", 7, 1, K::Flag},
                     {u"Q60", 8, 4, K::Count},
                     {u"Q70", 12, 4, K::Count}},
                    {{u"Q60", u"60"}, {u"Q70", u"70"}}),
        codedRecord(u"60", 4, 51,
                    {{u"EntradaInterna", 3, 15, K::Money},
                     {u"EntradaInter", 18, 15, K::Money},
                     {u"ImpAquisicao", 33, 15, K::Money},
                     {u"Q65", 48, 4, K::Count}},
                    {{u"Q65", u"65"}}),
        codedRecord(u"65", 5, 94,
                    {{u"UF", 3, 2, K::ZeroPadded},
                     {u"ValorContábil_1", 5, 15, K::Money},
                     {u"BaseCálculo_1", 20, 15, K::Money},
                     {u"Imposto", 35, 15, K::Money},
                     {u"Outras", 50, 15, K::Money},
                     {u"PetróleoEnergia", 65, 15, K::Money},
                     {u"OutrosProdutos", 80, 15, K::Money}}),
        codedRecord(u"70", 6, 96,
                    {{u"SaídaInterna", 3, 15, K::Money},
                     {u"SaídaInter", 18, 15, K::Money},
                     {u"ImpDevido", 33, 15, K::Money},
                     {u"SaídaInternaNTRIB", 48, 15, K::Money},
                     {u"SaídaInterNTRIB", 63, 15, K::Money},
                     {u"TribIss", 78, 15, K::Money},
                     {u"Q75", 93, 4, K::Count}},
                    {{u"Q75", u"75"}}),
        codedRecord(u"75", 7, 109, QList<FieldLayout>{{u"UF", 3, 2, K::ZeroPadded}} + interstateAmounts()),
        municipalShareRecord(u"80", K::LeftDigits),
    };
}

const FileLayout& file()
{
    // Being a function-local static, it is initialised once even with concurrent first calls, and
    // the references and pointers handed out stay valid while the program runs.
    static const FileLayout layouts(buildLayouts(), "a record code the QV pre-formatted file does not have");
    return layouts;
}

} // namespace

const QList<RecordLayout>& recordLayouts()
{
    return file().records();
}

// For codes read from outside, where an unknown one is an ordinary result to test for; `layoutOf`
// suits codes the caller knows to exist.
const RecordLayout* findLayout(QStringView code)
{
    return file().find(code);
}

const RecordLayout& layoutOf(QStringView code)
{
    return file().layoutOf(code);
}

} // namespace prefile::qv
