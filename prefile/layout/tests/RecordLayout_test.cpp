/*
 * Pins down the record table through its public lookups, without reading any real file. Two tests
 * compare the table with lists written out by hand, so a change to a code, length or nesting has
 * to be made in both places. Another walks each record's fields in order and derives the record's
 * length from them. The last two try the cutting of fields from a line and the lookup by code,
 * including the codes and field names that must be refused.
 */
#include "prefile/layout/RecordLayout.h"

#include <gtest/gtest.h>

namespace {

using prefile::FieldKind;
using prefile::recordLayouts;

TEST(RecordLayoutTest, EachRecordHasItsCodeTableAndLength)
{
    // The codes, table numbers and lengths that other programs' files and the reader's messages use.
    const struct {
        // Spelled as char16_t so that it converts straight to the QStringView the layouts use.
        const char16_t* code;
        int table;
        int length;
    } records[] = {{u"01", 1, 30},  {u"05", 2, 165}, {u"07", 20, 26}, {u"10", 3, 147}, {u"14", 4, 144},
                   {u"18", 5, 53},  {u"20", 6, 439}, {u"25", 7, 29},  {u"26", 16, 50}, {u"27", 17, 38},
                   {u"28", 19, 29}, {u"30", 8, 24},  {u"31", 18, 17}};
    // Asserted rather than expected, because the loop below indexes records[i] by the table's own
    // size and would run past the array if the table had grown.
    ASSERT_EQ(recordLayouts().size(), std::size(records));
    for (qsizetype i = 0; i < recordLayouts().size(); ++i) {
        const auto& layout = recordLayouts()[i];
        EXPECT_EQ(layout.code, QStringView(records[i].code));
        EXPECT_EQ(layout.table, records[i].table) << layout.code.toString().toStdString();
        EXPECT_EQ(layout.length, records[i].length) << layout.code.toString().toStdString();
    }
    // A code between two existing ones gives nullptr from findLayout, where layoutOf would raise.
    EXPECT_EQ(prefile::findLayout(u"15"), nullptr);
}

// Works for every record without naming its fields, so a new field is covered as soon as it is in
// the table.
TEST(RecordLayoutTest, FieldsFollowOneAnotherWithoutGapsToTheEndOfTheRecord)
{
    for (const auto& layout : recordLayouts()) {
        const std::string code = layout.code.toString().toStdString();
        ASSERT_FALSE(layout.fields.isEmpty()) << code;
        EXPECT_EQ(layout.fields.first().name, u"CR") << code;
        EXPECT_EQ(layout.fields.first().constant, layout.code) << code;
        // The position the coming field must have, counted from 1. For record 31 it goes 1, 3, 18:
        // CR takes 2 characters and RE 15.
        int next = 1;
        for (const auto& field : layout.fields) {
            EXPECT_EQ(field.position, next) << code << " " << field.name.toString().toStdString();
            EXPECT_GT(field.width, 0) << code;
            if (field.kind == FieldKind::Constant) {
                // A literal shorter or longer than its field would shift every field after it in
                // the written line.
                EXPECT_EQ(field.constant.size(), field.width)
                    << code << " " << field.name.toString().toStdString();
            }
            next = field.position + field.width;
        }
        // After the last field, next is one past the record, which is where the line end begins:
        // 18 for record 31 of length 17.
        EXPECT_EQ(next, layout.length + 1) << code;
    }
}

TEST(RecordLayoutTest, CountFieldsNameTheRecordsThatFollowInTheirNesting)
{
    const struct {
        const char16_t* parent;
        QList<QStringView> children;
    } nesting[] = {{u"01", {u"05"}},
                   {u"05", {u"07", u"10", u"20", u"30", u"31"}},
                   {u"10", {u"14"}},
                   {u"14", {u"18"}},
                   {u"20", {u"25", u"26", u"27", u"28"}}};
    int parents = 0;
    for (const auto& layout : recordLayouts()) {
        QList<QStringView> children;
        for (const auto& child : layout.children) {
            // Raises std::logic_error, and so fails the test, when a child entry names a field the
            // record lacks.
            const auto& field = layout.field(child.field);
            EXPECT_EQ(field.kind, FieldKind::Count);
            EXPECT_EQ(field.width, 4);
            EXPECT_NE(prefile::findLayout(child.code), nullptr);
            children.append(child.code);
        }
        // Every count field of the record counts something.
        qsizetype countFields = 0;
        for (const auto& field : layout.fields) {
            countFields += field.kind == FieldKind::Count ? 1 : 0;
        }
        // Catches a count field added without its child entry, which a walk by the counts would
        // pass over.
        EXPECT_EQ(countFields, children.size()) << layout.code.toString().toStdString();
        if (children.isEmpty()) {
            continue;
        }
        ++parents;
        const auto found = std::find_if(std::begin(nesting), std::end(nesting),
                                        [&](const auto& n) { return layout.code == QStringView(n.parent); });
        ASSERT_NE(found, std::end(nesting)) << layout.code.toString().toStdString();
        // Compared as ordered lists: the same children in another order fail, since the order
        // decides which records come first in the file.
        EXPECT_EQ(children, found->children) << layout.code.toString().toStdString();
    }
    // The loop looks up only parents found in the table, so this count is what notices an expected
    // parent that has lost its children.
    EXPECT_EQ(parents, static_cast<int>(std::size(nesting)));
}

TEST(RecordLayoutTest, FieldOfTakesItsCharactersFromALine)
{
    const auto& layout = prefile::layoutOf(u"31");
    // RE starts at position 3 and takes 15 characters, so the two of the code and the CR LF stay
    // outside the result.
    EXPECT_EQ(prefile::fieldOf("31000021234567890\r\n", layout.field(u"RE")), QByteArray("000021234567890"));
    EXPECT_THROW(layout.field(u"Valor"), std::logic_error);
    EXPECT_THROW(prefile::layoutOf(u"99"), std::logic_error);
}

TEST(RecordLayoutTest, AFileFindsItsRecordsByTheirTwoDigits)
{
    // Built from two records only, so codes of the main file such as 31 are unknown here and the
    // lookup is seen to depend on this object's own list.
    const prefile::FileLayout file({prefile::codedRecord(u"07", 20, 26, {{u"Valor", 3, 24, FieldKind::Money}}),
                                    prefile::municipalShareRecord(u"30", FieldKind::ZeroPadded)},
                                   "a code this file does not have");
    // A null found means the code must not be found. The lookup wants exactly two ASCII digits:
    // "7" and "007" have the value 7 but the wrong length, and the last case is two Arabic-Indic
    // digits, which Unicode also classes as digits.
    const struct {
        const char16_t* code;
        const char16_t* found;
    } cases[] = {{u"07", u"07"}, {u"30", u"30"}, {u"7", nullptr},   {u"007", nullptr}, {u"70", nullptr},
                 {u" 7", nullptr}, {u"0A", nullptr}, {u"", nullptr}, {u"٠٧", nullptr}};
    for (const auto& c : cases) {
        const prefile::RecordLayout* layout = file.find(c.code);
        if (c.found) {
            ASSERT_NE(layout, nullptr) << QStringView(c.code).toString().toStdString();
            EXPECT_EQ(layout->code, QStringView(c.found));
        } else {
            EXPECT_EQ(layout, nullptr) << QStringView(c.code).toString().toStdString();
        }
    }
    try {
        file.layoutOf(u"31");
        // Reached only when layoutOf returned instead of raising.
        ADD_FAILURE() << "a code the file does not have must raise";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "a code this file does not have");
    }
}

} // namespace
