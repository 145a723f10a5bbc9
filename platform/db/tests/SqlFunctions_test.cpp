/*
 * Exercises the SQL functions and the collation that the database layer makes available to its
 * queries: pattern matching, accent-aware case folding and Portuguese ordering. Pattern matching
 * and ordering are tested both from SQL, on a database from createDatabase, and by direct calls to
 * SqlFunctions, so the two ways in have to agree. The later tests turn to awkward input: blobs in
 * place of text, and very long runs of unclosed brackets.
 */
#include "DbTesting.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/Statement.h"

#include <algorithm>

namespace platform::db::test {
namespace {

using SqlFunctionsTest = DbTest;

TEST_F(SqlFunctionsTest, PatternMatchIsTheOldEnginesLike)
{
    auto database = createDatabase();
    const struct {
        const char16_t* value;
        const char16_t* pattern;
        bool matches;
    } cases[] = {
        {u"5102", u"5*", true},
        {u"6102", u"5*", false},
        {u"5102", u"5102", true},
        {u"5102", u"510", false},
        {u"5102", u"5?02", true},
        {u"5102", u"5??", false},
        {u"5102", u"5#0#", true},
        {u"5a02", u"5#02", false},
        {u"5102", u"*02", true},
        {u"5102", u"*1*", true},
        {u"", u"*", true},
        {u"5102", u"[56]*", true},
        {u"7102", u"[56]*", false},
        {u"5102", u"[!0-9]*", false},
        {u"A102", u"[!0-9]*", true},
        {u"b", u"[a-c]", true},
        {u"á", u"[a-c]", true},
        {u"5_02", u"5_02", true},
        {u"5102", u"5_02", false},
        {u"5%", u"5%", true},
        {u"5102", u"5%", false},
        {u"*", u"[*]", true},
        {u"x", u"[*]", false},
        {u"a?c", u"a[?]c", true},
        {u"abc", u"a[?]c", false},
        {u"AÇÃO", u"ação", true},
        {u"acao", u"ação", false},
        {u"José da Silva", u"jose*", false},
        {u"José da Silva", u"JOSÉ*SILVA", true},
        {u"aaab", u"*a*b", true},
        {u"[x", u"[x", true},
    };
    // Compiled once and reused for each case. The result of a function call has no declared column
    // type, so the Boolean has to be stated before the value is read.
    Statement match(*database, QStringLiteral("SELECT PATTERN_MATCH(?, ?)"));
    match.setResultType(0, FieldType::Boolean);
    for (const auto& test : cases) {
        SCOPED_TRACE(QString::fromUtf16(test.value).toStdString() + " Like " +
                     QString::fromUtf16(test.pattern).toStdString());
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // reset must come before the binds.
        match.reset();
        match.bind(1, Value(test.value)).bind(2, Value(test.pattern));
        ASSERT_TRUE(match.step());
        EXPECT_EQ(match.value(0), Value(test.matches));
        EXPECT_EQ(SqlFunctions::matchesPattern(QStringView(test.value), QStringView(test.pattern)),
                  test.matches);
    }
    // A Null value gives Null rather than false, even against a pattern that matches any text.
    EXPECT_TRUE(
        database->scalar(QStringLiteral("SELECT PATTERN_MATCH(NULL, '*')"), {}, FieldType::Boolean).isNull());
}

// SQLite's built-in functions fold ASCII letters only and would turn "ação é" into "AçãO é".
TEST_F(SqlFunctionsTest, UpperAndLowerKnowAccents)
{
    auto database = createDatabase();
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT UPPER(?)"), {Value(u"ação é")}, FieldType::Text),
              Value(u"AÇÃO É"));
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT LOWER(?)"), {Value(u"MUNICÍPIO")}, FieldType::Text),
              Value(u"município"));
}

TEST_F(SqlFunctionsTest, PtbrOrdersNamesAsPortugueseAndIgnoresCase)
{
    const QStringList names = {QStringLiteral("Zé"),     QStringLiteral("ávila"), QStringLiteral("Avila"),
                               QStringLiteral("Ávila"),  QStringLiteral("Azul"),  QStringLiteral("cação"),
                               QStringLiteral("Caçapa"), QStringLiteral("Cabo"),  QStringLiteral("ze")};
    auto database = createDatabase();
    // The collation belongs to the column, so the ORDER BY and the equality below use it without
    // naming it.
    database->execute(QStringLiteral("CREATE TABLE t (nome TEXT(20) COLLATE PTBR)"));
    for (const QString& name : names) {
        database->execute(QStringLiteral("INSERT INTO t VALUES (?)"), {name});
    }
    QStringList sorted;
    // "ávila" and "Ávila" compare equal, and rowid then puts them in the order they were inserted.
    // Accents separate names only when the letters agree: "Avila" comes before "ávila", yet
    // "cação" comes before "Caçapa" because 'o' precedes 'p'.
    Statement select(*database, QStringLiteral("SELECT nome FROM t ORDER BY nome, rowid"));
    while (select.step()) {
        sorted.append(select.value(0).toText());
    }
    EXPECT_EQ(sorted, QStringList({QStringLiteral("Avila"), QStringLiteral("ávila"), QStringLiteral("Ávila"),
                                   QStringLiteral("Azul"), QStringLiteral("Cabo"), QStringLiteral("cação"),
                                   QStringLiteral("Caçapa"), QStringLiteral("ze"), QStringLiteral("Zé")}));
    // Finds "ávila" and "Ávila" but not "Avila": equality ignores case, not accents.
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT count(*) FROM t WHERE nome = ?"), {Value(u"ÁVILA")},
                               FieldType::Long),
              Value(2));

    // A total order: antisymmetric and transitive over every triple of the sample.
    for (const QString& a : names) {
        for (const QString& b : names) {
            // Asks for exact negation, not just opposite signs, and for 0 when a name is compared
            // with itself.
            EXPECT_EQ(SqlFunctions::comparePtbr(a, b), -SqlFunctions::comparePtbr(b, a));
            for (const QString& c : names) {
                if (SqlFunctions::comparePtbr(a, b) <= 0 && SqlFunctions::comparePtbr(b, c) <= 0) {
                    EXPECT_LE(SqlFunctions::comparePtbr(a, c), 0);
                }
            }
        }
    }
}

// Blobs (a file's bytes where a text was expected) are read as their text, however large.
TEST_F(SqlFunctionsTest, FunctionsTakeLargeBlobArguments)
{
    auto database = createDatabase();
    // The three blobs are a long run of NUL bytes, bytes that need not form valid text, and a
    // short valid text. Random bytes have no predictable result, so the loop checks only that
    // nothing is thrown.
    for (const char* blob : {"zeroblob(3000000)", "randomblob(3000000)", "CAST('abc' AS BLOB)"}) {
        SCOPED_TRACE(blob);
        const QString argument = QString::fromLatin1(blob);
        EXPECT_NO_THROW(database->scalar(QStringLiteral("SELECT PATTERN_MATCH(%1, '*')").arg(argument), {},
                                         FieldType::Long));
        EXPECT_NO_THROW(database->scalar(QStringLiteral("SELECT PATTERN_MATCH('abc', %1)").arg(argument), {},
                                         FieldType::Long));
        EXPECT_NO_THROW(database->scalar(QStringLiteral("SELECT length(UPPER(%1))").arg(argument), {},
                                         FieldType::Long));
        EXPECT_NO_THROW(database->scalar(QStringLiteral("SELECT length(LOWER(%1))").arg(argument), {},
                                         FieldType::Long));
    }
    // Here the result can be known: the bytes are decoded before folding, so 'ç' and 'ã' change
    // case as they would in a text.
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT UPPER(CAST('ação' AS BLOB))"), {}, FieldType::Text),
              Value(u"AÇÃO"));
}

// A '[' that no ']' closes is the character itself, however many there are.
TEST_F(SqlFunctionsTest, UnclosedBracketsAreLiteral)
{
    // The length makes repeated searching show: looking for a ']' to the end from each of 400000
    // brackets would take about 80 billion steps.
    const QString brackets(400000, u'[');
    EXPECT_TRUE(SqlFunctions::matchesPattern(brackets, brackets));
    EXPECT_FALSE(SqlFunctions::matchesPattern(QStringLiteral("["), brackets));
    EXPECT_TRUE(SqlFunctions::matchesPattern(QStringLiteral("a[b"), QStringLiteral("a[b")));
    // "[[]" is a closed list holding only '[', so it matches that one character and 'x' matches
    // the next.
    EXPECT_TRUE(SqlFunctions::matchesPattern(QStringLiteral("[x"), QStringLiteral("[[]x")));
    EXPECT_TRUE(SqlFunctions::matchesPattern(QStringLiteral("a[1"), QStringLiteral("[a-c][[]#")));
    // [!x] takes the '[' and 'b' takes the 'b'; the final unclosed '[' then needs one more
    // character, and the value has none left.
    EXPECT_FALSE(SqlFunctions::matchesPattern(QStringLiteral("a[b"), QStringLiteral("a[!x]b[")));
}

} // namespace
} // namespace platform::db::test
