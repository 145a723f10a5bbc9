/*
 * Checks the record tables against figures written out independently here. The first test walks
 * the fields of every record to prove that they tile the line; the second compares the links
 * between parents and children, in both directions.
 */
#include "second/prefile/layout/QvLayout.h"

#include <gtest/gtest.h>

namespace {

using prefile::FieldKind;
using prefile::qv::recordLayouts;

TEST(QvLayoutTest, RecordsHaveTheirTablesAndTheLineLengthsTheCertificationReads)
{
    // Line lengths with CR LF: the certification reads each line into a buffer one byte longer.
    const struct {
        const char16_t* code;
        int table;
        int line;
    } records[] = {{u"01", 1, 32}, {u"55", 2, 112}, {u"58", 3, 17},  {u"60", 4, 53},
                   {u"65", 5, 96}, {u"70", 6, 98},  {u"75", 7, 111}, {u"80", 8, 26}};
    // An assertion that stops the test, since the loop indexes `records` by the same position.
    ASSERT_EQ(recordLayouts().size(), std::size(records));
    for (qsizetype i = 0; i < recordLayouts().size(); ++i) {
        const auto& layout = recordLayouts()[i];
        const std::string code = layout.code.toString().toStdString();
        EXPECT_EQ(layout.code, QStringView(records[i].code));
        EXPECT_EQ(layout.table, records[i].table) << code;
        // The layout leaves out CR LF, hence the 2: record "01" has length 30 and a line of 32.
        EXPECT_EQ(layout.length + 2, records[i].line) << code;
        // The fields cover the line without gap or overlap, the code first.
        EXPECT_EQ(layout.fields.first().name, u"CR") << code;
        EXPECT_EQ(layout.fields.first().constant, layout.code) << code;
        // The position the next field must have, counted from 1. In "01" the code moves it to 3,
        // TipoDocto to 5, and Q55, at 27 with width 4, to 31, one past the length of 30.
        int next = 1;
        for (const auto& field : layout.fields) {
            EXPECT_EQ(field.position, next) << code << " " << field.name.toString().toStdString();
            if (field.kind == FieldKind::Constant) {
                // A shorter or longer constant would shift every field after it.
                EXPECT_EQ(field.constant.size(), field.width) << code;
            }
            next = field.position + field.width;
        }
        EXPECT_EQ(next, layout.length + 1) << code;
    }
    // "05" occurs in the file as a regime value in record "58", but not as a record code.
    EXPECT_EQ(prefile::qv::findLayout(u"05"), nullptr);
    EXPECT_THROW(prefile::qv::layoutOf(u"10"), std::logic_error);
}

TEST(QvLayoutTest, CountsNameTheRecordsTheyAnnounceInTheFilesNesting)
{
    const struct {
        const char16_t* parent;
        QList<std::pair<QStringView, QStringView>> counts;
    } nesting[] = {{u"01", {{u"Q55", u"55"}}},
                   {u"55", {{u"Q58", u"58"}, {u"Q80", u"80"}}},
                   {u"58", {{u"Q60", u"60"}, {u"Q70", u"70"}}},
                   {u"60", {{u"Q65", u"65"}}},
                   {u"65", {}},
                   {u"70", {{u"Q75", u"75"}}},
                   {u"75", {}},
                   {u"80", {}}};
    for (const auto& [parent, counts] : nesting) {
        const auto& layout = prefile::qv::layoutOf(parent);
        QList<std::pair<QStringView, QStringView>> found;
        for (const auto& child : layout.children) {
            EXPECT_EQ(layout.field(child.field).kind, FieldKind::Count);
            EXPECT_EQ(layout.field(child.field).width, 4);
            found.append({child.field, child.code});
        }
        // List equality also compares the order, so "55" must announce "58" before "80".
        EXPECT_EQ(found, counts) << QStringView(parent).toString().toStdString();
        for (const auto& field : layout.fields) {
            if (field.kind == FieldKind::Count) {
                // `found` is built from the children alone, so a count field that no child refers
                // to would pass the comparison above.
                EXPECT_TRUE(std::any_of(layout.children.begin(), layout.children.end(),
                                        [&](const auto& child) { return child.field == field.name; }))
                    << "a count of nothing: " << field.name.toString().toStdString();
            }
        }
    }
}

} // namespace
