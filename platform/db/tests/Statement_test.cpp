/*
 * Checks how values pass through a Statement: parameters are converted on binding, and results are
 * typed by the column's declared type or by one the caller states. The first tests write rows
 * through the layout's tables and read them back, both in their own types and in the stored form
 * behind them. The others pin down which error a bad text, conversion or stored date raises, and
 * whether it comes on compiling, binding or reading.
 */
#include "DbTesting.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Statement.h"

#include <ctime>

namespace platform::db::test {
namespace {

using StatementTest = DbTest;

TEST_F(StatementTest, TableColumnsReadBackInTheirOldEngineTypes)
{
    auto database = createLayout();
    // "Nro" is left out of the insert and still reads back as 1, because the database numbers the
    // row itself.
    Statement insert(*database,
                     QStringLiteral(R"(INSERT INTO "tblPai" ("IE", "Tipo", "Movimento", "Saldo", "Ref1",
                                                  "Observação") VALUES (?, ?, ?, ?, ?, ?))"));
    // Passing the field to bind asks for a conversion to its type. The text "1.234,56" has a dot
    // for thousands and a comma for decimals, and becomes 1234.56, which is raw 12345600 at four
    // decimals.
    const FieldDef saldo = FieldDef::of(QStringLiteral("Saldo"), FieldType::Currency);
    insert.bind(1, Value(u"110042490114"))
        .bind(2, Value(std::int16_t(2)))
        .bind(3, Value(true))
        .bind(4, Value(u"1.234,56"), saldo)
        .bind(5, Value(QDateTime(QDate(2002, 1, 20), QTime(13, 5, 7))))
        .bind(6, Value::null());
    insert.execute();

    // No result types are set here: these are plain table columns, and their declared types decide
    // how each one is read.
    Statement select(*database, QStringLiteral(R"(SELECT "Nro", "IE", "Tipo", "Movimento", "Saldo", "Ref1",
                                                  "Observação" FROM "tblPai")"));
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.value(0), Value(std::int32_t(1)));
    EXPECT_EQ(select.value(1), Value(u"110042490114"));
    EXPECT_EQ(select.value(2), Value(std::int16_t(2)));
    EXPECT_EQ(select.value(3), Value(true));
    EXPECT_EQ(select.value(4), Value(Currency::fromRaw(12345600)));
    EXPECT_EQ(select.value(5), Value(QDateTime(QDate(2002, 1, 20), QTime(13, 5, 7))));
    EXPECT_TRUE(select.value(6).isNull());
    EXPECT_FALSE(select.step());
    // Asking scalar for another type than the column's own shows what is really stored.
    EXPECT_EQ(database->scalar(QStringLiteral(R"(SELECT "Ref1" FROM "tblPai")"), {}, FieldType::Memo),
              Value(u"2002-01-20 13:05:07"))
        << "dates are stored in their full sortable form";
    // True is stored as -1, so SQL that compares the raw column with 1 would miss it.
    EXPECT_EQ(database->scalar(QStringLiteral(R"(SELECT "Movimento" FROM "tblPai")"), {}, FieldType::Long),
              Value(std::int32_t(-1)));
}

TEST_F(StatementTest, ComputedNumbersMustSayTheirType)
{
    auto database = createLayout();
    database->execute(QStringLiteral(R"(INSERT INTO "tblPai" ("IE") VALUES ('1'))"));
    // The same text goes into "CFOP" as it is and into "Valor" as money, so one query can sum
    // amounts and take the maximum of texts.
    for (const char16_t* amount : {u"10,5", u"0,25"}) {
        Statement insert(
            *database,
            QStringLiteral(R"(INSERT INTO "tblFilho" ("IE", "CFOP", "Valor") VALUES ('1', ?, ?))"));
        insert.bind(1, Value(amount))
            .bind(2, Value(amount), FieldDef::of(QStringLiteral("Valor"), FieldType::Currency));
        insert.execute();
    }
    const QString sum =
        QStringLiteral(R"(SELECT SUM("Valor") AS "Total", COUNT(*), MAX("CFOP") FROM "tblFilho")");
    {
        Statement untyped(*database, sum);
        ASSERT_TRUE(untyped.step());
        // The refusal comes from reading the value, not from the step, so other columns of the
        // same row can still be read. MAX gives "10,5" because the texts compare by character and
        // '1' follows '0'.
        EXPECT_EQ(errorNumber([&] { (void)untyped.value(0); }), errc::TypeMismatch)
            << "a sum of money must not arrive as a bare integer";
        EXPECT_EQ(untyped.value(2), Value(u"10,5")) << "computed texts read as they are";
    }
    Statement typed(*database, sum);
    // The types are set before the step. The raw amounts 105000 and 2500 add up to 107500, which
    // is 10.75 in money.
    typed.setResultType(0, FieldType::Currency);
    typed.setResultType(1, FieldType::Long);
    ASSERT_TRUE(typed.step());
    EXPECT_EQ(typed.value(0), Value(Currency::fromRaw(107500)));
    EXPECT_EQ(typed.value(1), Value(std::int32_t(2)));
    // SUM over no rows is Null in SQL, and it must stay Null instead of turning into zero money.
    EXPECT_EQ(database->scalar(QStringLiteral(R"(SELECT SUM("Valor") FROM "tblFilho" WHERE "CFOP" = ?)"),
                               {QStringLiteral("nenhum")}, FieldType::Currency),
              Value::null());
}

TEST_F(StatementTest, BindingForAFieldConvertsAndRefuses)
{
    auto database = createLayout();
    database->execute(QStringLiteral(R"(INSERT INTO "tblPai" ("IE") VALUES ('7'))"));
    const FieldDef nro = FieldDef::of(QStringLiteral("Nro"), FieldType::Long);
    Statement select(*database, QStringLiteral(R"(SELECT "IE" FROM "tblPai" WHERE "Nro" = ?)"));
    // The text is converted to a Long for "Nro" and finds the row just inserted, which was
    // numbered 1.
    select.bind(1, Value(u"1"), nro);
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.value(0), Value(u"7"));
    // A text that is no number is refused at the bind, before the query can run with it.
    EXPECT_EQ(errorNumber([&] { select.bind(1, Value(u"x"), nro); }), errc::TypeMismatch);
    // Compiling happens in the constructor, so the error is raised without any step.
    EXPECT_EQ(errorNumber([&] { Statement(*database, QStringLiteral("SELEC 1")); }), errc::SyntaxError);
    EXPECT_EQ(errorNumber([&] {
                  database->execute(QStringLiteral(R"(DELETE FROM "tblFilho"; DELETE FROM "tblPai")"));
              }),
              errc::SyntaxError)
        << "a second command is refused, not silently dropped";
    EXPECT_EQ(errorNumber([&] { database->execute(QStringLiteral("SELECT 1;  ")); }), 0);
    // An unknown column has its own error number, apart from that of a malformed text.
    EXPECT_EQ(errorNumber([&] { Statement(*database, QStringLiteral(R"(SELECT Nada FROM "tblPai")")); }),
              errc::UnknownName);
}

// A text with no command is an invalid statement, not a closed database; what follows the one command
// counts only when it is another command.
TEST_F(StatementTest, TextWithoutACommandOrWithASecondOneIsRefusedForWhatItIs)
{
    auto database = createDatabase();
    // A number of 0 means that no error is expected. In the last case the comment ends at the line
    // break, so the second SELECT is a real command and is refused.
    const struct {
        const char* sql;
        int number;
    } cases[] = {
        {"", errc::InvalidStatement},
        {"   ", errc::InvalidStatement},
        {"-- nada", errc::InvalidStatement},
        {"/* nada */ ;", errc::InvalidStatement},
        {"SELECT 1; -- comentário", 0},
        {"SELECT 1; /* c */ ;", 0},
        {"SELECT 1;;", 0},
        {"SELECT 1; SELECT 2", errc::SyntaxError},
        {"SELECT 1; -- c\nSELECT 2", errc::SyntaxError},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.sql);
        // Construction and execution sit in one call, so the expected error may come from either.
        EXPECT_EQ(errorNumber([&] { Statement(*database, QString::fromUtf8(one.sql)).execute(); }),
                  one.number);
    }
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT 7; -- sete"), {}, FieldType::Long), Value(7));
}

// A date column is read from its stored form "yyyy-MM-dd HH:mm:ss", or from a date alone; a text that is
// neither (a column without the layer's checks may hold one) raises type mismatch.
TEST_F(StatementTest, DatesReadFromTheirStoredFormOrRaise)
{
    auto database = createDatabase();
    // Made with plain SQL instead of through Schema, so the column carries no check and accepts
    // the malformed texts below.
    database->execute(QStringLiteral(R"(CREATE TABLE "Datas" ("Quando" TEXT_DATETIME))"));
    const QDate day(2002, 1, 20);
    // An empty read means that the value must raise. A valid date followed by anything but a
    // proper time reads as midnight of that day, as with the 'T' separator or the hour 24. A date
    // that is itself impossible or misshapen raises: 30 February, month 13, a one-digit month or
    // the year 0000.
    const struct {
        const char* stored;
        std::optional<QDateTime> read;
    } cases[] = {
        {"2002-01-20 13:05:07", QDateTime(day, QTime(13, 5, 7))},
        {"1999-12-31 23:59:59", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))},
        {"2002-01-20", QDateTime(day, QTime(0, 0))},
        {"2002-01-20T13:05:07", QDateTime(day, QTime(0, 0))},
        {"2002-01-20 24:00:00", QDateTime(day, QTime(0, 0))},
        {"2002-02-30 13:05:07", std::nullopt},
        {"2002-13-01 00:00:00", std::nullopt},
        {"2002-1-20 13:05:07", std::nullopt},
        {"0000-01-01 00:00:00", std::nullopt},
        {"amanhã", std::nullopt},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.stored);
        // Leaves one row at a time, so the single step below reads the case just inserted.
        database->execute(QStringLiteral(R"(DELETE FROM "Datas")"));
        database->execute(QStringLiteral(R"(INSERT INTO "Datas" VALUES (?))"),
                          {QString::fromUtf8(one.stored)});
        Statement select(*database, QStringLiteral(R"(SELECT "Quando" FROM "Datas")"));
        // The step succeeds even for a malformed text, as the conversion takes place only when the
        // value is read.
        ASSERT_TRUE(select.step());
        if (one.read) {
            EXPECT_EQ(select.value(0), Value(*one.read));
        } else {
            EXPECT_EQ(errorNumber([&] { (void)select.value(0); }), errc::TypeMismatch);
        }
    }
}

// Where daylight-saving time began at midnight, that midnight never happened in local time; a stored date of
// that day is still a date.
TEST_F(StatementTest, DatesReadAlikeInEveryTimeZone)
{
    // A null array means that the variable was not set, which differs from set but empty. The end
    // of the test depends on this to put back the right state.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    // The C library reads TZ again only when told to, so the change has no sure effect on local
    // time without this call.
    tzset();
    auto database = createDatabase();
    database->execute(QStringLiteral(R"(CREATE TABLE "Datas" ("Quando" TEXT_DATETIME))"));
    // On this day clocks in São Paulo went from 00:00 straight to 01:00. Both stored forms, with
    // and without a time, stand for the missing midnight and must read as the same day.
    database->execute(
        QStringLiteral(R"(INSERT INTO "Datas" VALUES ('2018-11-04 00:00:00'), ('2018-11-04'))"));
    Statement select(*database, QStringLiteral(R"(SELECT "Quando" FROM "Datas")"));
    for (int row = 0; row < 2; ++row) {
        ASSERT_TRUE(select.step());
        EXPECT_EQ(select.value(0), Value(QDate(2018, 11, 4)));
    }
    // The variable belongs to the whole process, so it is restored for the tests that run after
    // this one.
    if (zone.isNull()) {
        qunsetenv("TZ");
    } else {
        qputenv("TZ", zone);
    }
    tzset();
}

} // namespace
} // namespace platform::db::test
