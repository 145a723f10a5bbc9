/*
 * Drives Recordset against a database from createLayout(): moving the cursor, adding, editing and
 * removing rows, refusals, lookups by key, and reading values back. The fixture stores one parent
 * row in tblPai; addLines() hangs child rows under it in tblFilho, and lines() opens those sorted
 * by CFOP, so a row's position can be predicted. The tests work by two routes, through the set and
 * by SQL straight on the same database, and compare what the two report. Refusals are checked by
 * their number, which errorNumber() hands back from the lambda it runs.
 */
#include "DbTesting.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"

namespace platform::db::test {
namespace {

class RecordsetTest : public DbTest {
protected:
    void SetUp() override
    {
        database = createLayout();
        // Child rows refer to a parent through IE, so without this row addLines() would be refused
        // with RelatedRecordRequired.
        database->execute(QStringLiteral(R"(INSERT INTO "tblPai" ("IE") VALUES ('1'))"));
    }

    void addLines(int lines)
    {
        for (int line = 1; line <= lines; ++line) {
            database->execute(
                QStringLiteral(R"(INSERT INTO "tblFilho" ("IE", "CFOP", "Valor") VALUES ('1', ?, ?))"),
                {QString::number(line), Value(Currency::fromUnits(line))});
        }
    }

    // The explicit order matters, as SQL promises none without it: the tests count on CFOP 'n'
    // standing at position n - 1.
    Recordset lines()
    {
        return Recordset::table(database, QStringLiteral("tblFilho"), {}, {}, QStringLiteral("\"CFOP\""));
    }

    std::shared_ptr<Database> database;
};

// The field is asked for in small letters though the table has it as CFOP, so these reads also
// check that lookup by name ignores case.
QString cfop(const Recordset& set)
{
    return set.field(QStringLiteral("cfop")).toText();
}

TEST_F(RecordsetTest, CursorStatesOnEmptyOneAndThreeRows)
{
    for (const int rows : {0, 1, 3}) {
        SCOPED_TRACE(rows);
        // Clears the lines of the previous round, whose keys would otherwise collide with the new
        // ones.
        database->execute(QStringLiteral(R"(DELETE FROM "tblFilho")"));
        addLines(rows);
        Recordset set = lines();
        EXPECT_EQ(set.recordCount(), rows);
        // Only an empty set is at both ends at once; with rows, a fresh set is at neither.
        EXPECT_EQ(set.bof(), rows == 0);
        EXPECT_EQ(set.eof(), rows == 0);
        if (rows == 0) {
            // Position -1 stands for no current row, here and again past the last row below.
            EXPECT_EQ(set.absolutePosition(), -1);
            EXPECT_EQ(errorNumber([&] { set.moveFirst(); }), errc::NoCurrentRecord);
            EXPECT_EQ(errorNumber([&] { set.moveLast(); }), errc::NoCurrentRecord);
            EXPECT_EQ(errorNumber([&] { set.moveNext(); }), errc::NoCurrentRecord);
            EXPECT_EQ(errorNumber([&] { set.movePrevious(); }), errc::NoCurrentRecord);
            EXPECT_EQ(errorNumber([&] { (void)set.field(QStringLiteral("CFOP")); }), errc::NoCurrentRecord);
            EXPECT_EQ(errorNumber([&] { set.edit(); }), errc::NoCurrentRecord);
            continue;
        }
        EXPECT_EQ(cfop(set), u"1") << "a fresh set stands on its first row";
        EXPECT_EQ(set.absolutePosition(), 0);
        // Starts at 2 because the set already stands on row 1; with a single row the loop does not
        // run at all.
        for (int row = 2; row <= rows; ++row) {
            set.moveNext();
            EXPECT_EQ(cfop(set), QString::number(row));
            EXPECT_FALSE(set.eof());
        }
        // One step past the last row is allowed and turns eof() on. Only the next step from there
        // is refused.
        set.moveNext();
        EXPECT_TRUE(set.eof());
        EXPECT_FALSE(set.bof());
        EXPECT_EQ(set.absolutePosition(), -1);
        EXPECT_EQ(errorNumber([&] { (void)set.field(QStringLiteral("CFOP")); }), errc::NoCurrentRecord);
        EXPECT_EQ(errorNumber([&] { set.moveNext(); }), errc::NoCurrentRecord);
        // From past the end, one step back lands on the last row, not on the one before it.
        set.movePrevious();
        EXPECT_EQ(cfop(set), QString::number(rows));
        set.moveFirst();
        // The front mirrors the end: one step before the first row is allowed, the second is
        // refused.
        set.movePrevious();
        EXPECT_TRUE(set.bof());
        EXPECT_EQ(errorNumber([&] { (void)set.field(QStringLiteral("CFOP")); }), errc::NoCurrentRecord);
        EXPECT_EQ(errorNumber([&] { set.movePrevious(); }), errc::NoCurrentRecord);
        set.moveLast();
        EXPECT_EQ(set.absolutePosition(), rows - 1);
        set.setAbsolutePosition(0);
        EXPECT_EQ(cfop(set), u"1");
        // Valid positions run from 0 to rows - 1, so with three rows both 3 and -1 are refused.
        EXPECT_EQ(errorNumber([&] { set.setAbsolutePosition(rows); }), errc::InvalidArgument);
        EXPECT_EQ(errorNumber([&] { set.setAbsolutePosition(-1); }), errc::InvalidArgument);
        // The cursor stands on a row here, so the error is about the unknown name and not about a
        // missing record.
        EXPECT_EQ(errorNumber([&] { (void)set.field(QStringLiteral("Nada")); }), errc::ItemNotFound);
    }
}

TEST_F(RecordsetTest, AddsEditsAndDeletesThroughTheSet)
{
    addLines(3);
    Recordset set = lines();
    // Leaves the first row, so that the check after update() can tell a cursor that stayed from
    // one that went back to the start.
    set.moveNext();
    set.addNew();
    set.setField(QStringLiteral("IE"), Value(u"1"));
    // CFOP is a text field; the number is turned into the text '5102', which cfop() reads back
    // below.
    set.setField(QStringLiteral("CFOP"), Value(std::int32_t(5102)));
    set.setField(QStringLiteral("Valor"), Value(u"1.234,56"));
    // Raw amounts count ten-thousandths: 1.234,56 in Brazilian notation is 1234.56 x 10000 =
    // 12345600. The value is already converted before update() is called.
    EXPECT_EQ(set.field(QStringLiteral("Valor")), Value(Currency::fromRaw(12345600))) << "converted at once";
    set.update();
    EXPECT_EQ(cfop(set), u"2") << "the cursor stays where it was";
    EXPECT_EQ(set.recordCount(), 4);
    // Positions 0 to 2 were taken, so the added row goes to the end of the set, at 3. It is not
    // sorted in by CFOP.
    EXPECT_EQ(set.lastModified(), 3);
    set.moveToLastModified();
    EXPECT_EQ(cfop(set), u"5102");

    set.edit();
    set.setField(QStringLiteral("Valor"), Value(std::int32_t(7)));
    set.update();
    // Asks the table itself, to show that the edit reached the database and not just the set's own
    // copy. The field type tells scalar() to read the stored number as an amount.
    EXPECT_EQ(database->scalar(QStringLiteral(R"(SELECT "Valor" FROM "tblFilho" WHERE "CFOP" = '5102')"), {},
                               FieldType::Currency),
              Value(Currency::fromUnits(7)));

    set.moveFirst();
    set.remove();
    // A removed row stays under the cursor but cannot be read until the cursor moves; the count
    // drops from 4 to 3 at once.
    EXPECT_EQ(errorNumber([&] { (void)set.field(QStringLiteral("CFOP")); }), errc::RecordDeleted);
    EXPECT_EQ(set.recordCount(), 3);
    set.moveNext();
    EXPECT_EQ(cfop(set), u"2");
    // Positions count only the rows that are left: '2' was at 1 and moves up to 0.
    EXPECT_EQ(set.absolutePosition(), 0);
    set.movePrevious();
    EXPECT_TRUE(set.bof()) << "the deleted row is skipped";
    EXPECT_EQ(database->scalar(QStringLiteral(R"(SELECT count(*) FROM "tblFilho")"), {}, FieldType::Long),
              Value(3));

    set.moveLast();
    set.edit();
    set.setField(QStringLiteral("Valor"), Value(std::int32_t(8)));
    database->execute(QStringLiteral(R"(DELETE FROM "tblPai")")); // cascades to the row being edited
    EXPECT_EQ(errorNumber([&] { set.update(); }), errc::RecordDeleted);
    // The cascade has emptied tblFilho, yet the count only falls from 3 to 2: the set learns that
    // a row is gone when update() fails on it, and still counts the other two.
    EXPECT_EQ(set.recordCount(), 2);
}

TEST_F(RecordsetTest, RefusalsLeaveTheRowsAsTheyWere)
{
    addLines(1);
    Recordset set = lines();
    // A field can be set only between addNew() or edit() and the update() or cancelUpdate() that
    // ends it.
    EXPECT_EQ(errorNumber([&] { set.setField(QStringLiteral("Valor"), Value(1)); }),
              errc::UpdateWithoutAddNewOrEdit);
    EXPECT_EQ(errorNumber([&] { set.update(); }), errc::UpdateWithoutAddNewOrEdit);
    set.edit();
    EXPECT_EQ(errorNumber([&] { set.setField(QStringLiteral("Valor"), Value(u"muito")); }),
              errc::TypeMismatch);
    // Eleven characters are too many for CFOP. The refused value before this one did not end the
    // edit, or the error here would be UpdateWithoutAddNewOrEdit.
    EXPECT_EQ(errorNumber([&] { set.setField(QStringLiteral("CFOP"), Value(u"12345678901")); }),
              errc::FieldTooSmall);
    set.cancelUpdate();

    set.addNew();
    set.setField(QStringLiteral("IE"), Value(u"1"));
    set.setField(QStringLiteral("CFOP"), Value(u"1"));
    // addLines(1) already stored the key ('1', '1'). The set does not notice the clash while the
    // fields are set; it comes out in update().
    EXPECT_EQ(errorNumber([&] { set.update(); }), errc::DuplicateKey);
    set.cancelUpdate();
    set.addNew();
    set.setField(QStringLiteral("IE"), Value(u"sem pai"));
    set.setField(QStringLiteral("CFOP"), Value(u"2"));
    EXPECT_EQ(errorNumber([&] { set.update(); }), errc::RelatedRecordRequired);
    set.cancelUpdate();
    EXPECT_EQ(set.recordCount(), 1);
    // lastModified() stays empty because no update went through.
    EXPECT_FALSE(set.lastModified().has_value());

    // Even a snapshot of one plain table takes no changes.
    Recordset snapshot = Recordset::snapshot(database, QStringLiteral(R"(SELECT "CFOP" FROM "tblFilho")"));
    EXPECT_EQ(errorNumber([&] { snapshot.addNew(); }), errc::ReadOnly);
    EXPECT_EQ(errorNumber([&] { snapshot.edit(); }), errc::ReadOnly);
    EXPECT_EQ(errorNumber([&] { snapshot.remove(); }), errc::ReadOnly);
}

TEST_F(RecordsetTest, LookupsByKeyConvertAndNeverWiden)
{
    addLines(3);
    // The key holds '_' and '*', which are wildcards in SQL LIKE and GLOB. The lookups below must
    // take them as plain characters: '5_0*' finds this one row and '*' finds none, not all four.
    database->execute(QStringLiteral(R"(INSERT INTO "tblFilho" ("IE", "CFOP") VALUES ('1', '5_0*'))"));
    const auto byKey = [&](const Value& ie, const Value& code) {
        return Recordset::matching(database, QStringLiteral("tblFilho"),
                                   {{QStringLiteral("IE"), ie}, {QStringLiteral("CFOP"), code}});
    };
    EXPECT_EQ(byKey(Value(std::int32_t(1)), Value(std::int32_t(2))).recordCount(), 1)
        << "numbers meet text keys";
    EXPECT_EQ(byKey(Value(u"1"), Value(u"5_0*")).recordCount(), 1);
    EXPECT_EQ(byKey(Value(u"1"), Value(u"*")).recordCount(), 0);
    // A null key finds nothing, as in SQL, where comparing with NULL is never true.
    EXPECT_EQ(byKey(Value(u"1"), Value::null()).recordCount(), 0);
    EXPECT_EQ(byKey(Value(u"1"), Value(u"")).recordCount(), 0) << "a text no row can hold finds nothing";
    // Too long for CFOP: a lookup answers with no rows, whereas setField() refuses such a text
    // with FieldTooSmall.
    EXPECT_EQ(byKey(Value(u"1"), Value(u"12345678901")).recordCount(), 0);
    EXPECT_EQ(Recordset::matching(database, QStringLiteral("tblFilho"),
                                  {{QStringLiteral("Valor"), Value(std::int32_t(2))}})
                  .field(QStringLiteral("CFOP")),
              Value(u"2"))
        << "a whole number meets the amount 2,00, not 0,0002";
    // A text that cannot be read as an amount is an error, not an empty result, unlike the
    // over-long text above.
    EXPECT_EQ(errorNumber([&] {
                  Recordset::matching(database, QStringLiteral("tblFilho"),
                                      {{QStringLiteral("Valor"), Value(u"dois")}});
              }),
              errc::TypeMismatch);
    EXPECT_EQ(errorNumber([&] {
                  Recordset::matching(database, QStringLiteral("tblFilho"),
                                      {{QStringLiteral("Nada"), Value(u"1")}});
              }),
              errc::ItemNotFound);
}

TEST_F(RecordsetTest, SnapshotsTypeTheirComputedColumns)
{
    addLines(3);
    Recordset totals = Recordset::snapshot(
        database,
        QStringLiteral(
            R"(SELECT "IE", SUM("Valor") AS "Total" FROM "tblFilho" WHERE "IE" = ? GROUP BY "IE")"),
        {Value(u"1")}, {{QStringLiteral("Total"), FieldType::Currency}});
    ASSERT_EQ(totals.recordCount(), 1);
    // 1 + 2 + 3 = 6 units, read as an amount because the call names the type of Total.
    EXPECT_EQ(totals.field(QStringLiteral("total")), Value(Currency::fromUnits(6)));
    // With no type given for Total the snapshot is refused, rather than handing the sum back as a
    // bare number.
    EXPECT_EQ(errorNumber([&] {
                  Recordset::snapshot(database,
                                      QStringLiteral(R"(SELECT SUM("Valor") AS "Total" FROM "tblFilho")"));
              }),
              errc::TypeMismatch);
}

// A record set keeps its rows in a form of its own: every kind of value comes back as the statement
// reads it, whatever order the fields are read in, and so does a row stored again by update().
TEST_F(RecordsetTest, EveryKindOfValueReadsBackAsTheStatementReadsIt)
{
    // The fixture's row was stored with nothing but IE; this one fills the other fields too, among
    // them a negative amount (-12345 raw is -1,2345) and accented text.
    database->execute(QStringLiteral(R"(INSERT INTO "tblPai" ("IE", "Tipo", "Movimento", "Saldo", "Ref1",
                                        "Observação", "Taxa") VALUES (?, ?, ?, ?, ?, ?, ?))"),
                      {Value(u"2"), Value(std::int16_t(7)), Value(true), Value(Currency::fromRaw(-12345)),
                       Value(QDateTime(QDate(2012, 3, 20), QTime(14, 3, 9))), Value(u"Crédito extemporâneo"),
                       Value(0.125)});
    // Adds a computed column and two columns both called Igual, at 9 and 10, the first from IE and
    // the second from Tipo.
    const QString sql = QStringLiteral(R"(SELECT "Nro", "IE", "Tipo", "Movimento", "Saldo", "Ref1", "Observação",
                                          "Taxa", "IE" || '-' AS "Computado", "IE" AS "Igual", "Tipo" AS "Igual"
                                          FROM "tblPai" ORDER BY "Nro")");
    QList<QList<Value>> esperado;
    Statement statement(*database, sql);
    while (statement.step()) {
        QList<Value> linha;
        for (int column = 0; column < statement.columnCount(); ++column) {
            linha.append(statement.value(column));
        }
        esperado.append(linha);
    }
    ASSERT_EQ(esperado.size(), 2);
    // Stops at column 8: the two Igual columns share a name, so the loop by name could not reach
    // both.
    const QStringList nomes = {QStringLiteral("Nro"),       QStringLiteral("IE"),   QStringLiteral("Tipo"),
                               QStringLiteral("Movimento"), QStringLiteral("Saldo"), QStringLiteral("Ref1"),
                               QStringLiteral("Observação"), QStringLiteral("Taxa"), QStringLiteral("Computado")};
    Recordset set = Recordset::snapshot(database, sql);
    // The moveNext() after the second row steps past the end, which is allowed once.
    for (int linha = 0; linha < 2; ++linha, set.moveNext()) {
        SCOPED_TRACE(linha);
        // In order, backwards and by a name in other letters: each time the same values.
        for (int column = 0; column < nomes.size(); ++column) {
            EXPECT_EQ(set.field(nomes[column]), esperado[linha][column]) << qPrintable(nomes[column]);
        }
        for (int column = static_cast<int>(nomes.size()) - 1; column >= 0; --column) {
            EXPECT_EQ(set.field(column), esperado[linha][column]) << qPrintable(nomes[column]);
        }
        EXPECT_EQ(set.field(QStringLiteral("observação")), esperado[linha][6]);
        // Of two columns of one name, the name finds the last.
        EXPECT_EQ(set.field(QStringLiteral("Igual")), esperado[linha][10]);
    }

    // Sorted by Nro like the query above, so the last row here is esperado[1].
    Recordset pais = Recordset::table(database, QStringLiteral("tblPai"), {}, {}, QStringLiteral("\"Nro\""));
    pais.moveLast();
    pais.edit();
    // The new text is longer than the one it replaces, so fields on either side of it, Ref1 and
    // Taxa, are read again to see that they did not shift.
    pais.setField(QStringLiteral("Observação"), Value(u"Outra observação, mais longa que a primeira"));
    pais.update();
    EXPECT_EQ(pais.field(QStringLiteral("Observação")), Value(u"Outra observação, mais longa que a primeira"));
    EXPECT_EQ(pais.field(QStringLiteral("Ref1")), esperado[1][5]);
    EXPECT_EQ(pais.field(QStringLiteral("Taxa")), esperado[1][7]);
    // A text many times longer than a row of numbers, with a number after it.
    const QString longa = QStringLiteral("Crédito de São João, ").repeated(50);
    pais.edit();
    // 21 characters fifty times make 1050, far beyond the earlier text.
    pais.setField(QStringLiteral("Observação"), Value(longa));
    pais.update();
    EXPECT_EQ(pais.field(QStringLiteral("Observação")), Value(longa));
    EXPECT_EQ(pais.field(QStringLiteral("Taxa")), esperado[1][7]);
    // Storing the second row again at a greater length must not disturb the first, nulls included.
    pais.moveFirst();
    EXPECT_EQ(pais.field(QStringLiteral("IE")), esperado[0][1]);
    EXPECT_TRUE(pais.field(QStringLiteral("Saldo")).isNull());
}

} // namespace
} // namespace platform::db::test
