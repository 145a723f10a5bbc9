#pragma once

#include "platform/TextLines.h"
#include "prefile/layout/RecordLayout.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <gtest/gtest.h>

namespace prefile::test {

// Every line is a whole record of its code, and every count is followed by exactly that many records of its
// kind: walking the file by its counts from its first record takes each line once and ends at its end.
inline void expectWellFormed(const QByteArray& file, const QList<RecordLayout>& layouts)
{
    ASSERT_TRUE(file.endsWith("\r\n"));
    const QList<QByteArray> lines = platform::splitLines(file);
    ASSERT_EQ(file.count('\n'), lines.size()) << "a line break inside a record";
    qsizetype next = 0;
    std::function<void(QStringView)> walk = [&](QStringView code) {
        ASSERT_LT(next, lines.size()) << "the counts announce more records than the file holds";
        const QByteArray& line = lines[next++];
        const RecordLayout* layout = findIn(layouts, code);
        ASSERT_NE(layout, nullptr);
        ASSERT_EQ(line.left(2), code.toLatin1()) << "line " << next;
        ASSERT_EQ(line.size(), layout->length) << "line " << next;
        for (const ChildCount& child : layout->children) {
            const int count = fieldOf(line, layout->field(child.field)).toInt();
            for (int i = 0; i < count; ++i) {
                walk(child.code);
            }
        }
    };
    walk(layouts.first().code);
    EXPECT_EQ(next, lines.size()) << "records that no count announces";
}

} // namespace prefile::test
