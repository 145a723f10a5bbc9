/*
 * Runs one set of tests over the three classes that store a row for a declaration's month,
 * Referencia, Entrada and Saida, and then checks deletion and repeated storing on their own.
 * MonthClass supplies what differs between the classes, and the typed fixture prepares months 1 to
 * 3 with rows in all three tables. Objects are pointed at a file with DBIndex, given their keys,
 * and then fetched, updated, created or deleted; the results are read back by SQL, not through the
 * same object.
 */
#include "data/objects/tests/ErrorOf.h"
#include "platform/Currency.h"
#include "platform/Texts.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "second/data/objects/Entrada.h"
#include "second/data/objects/Referencia.h"
#include "second/data/objects/Saida.h"
#include "second/data/tests/QvTest.h"

namespace Marsolt::test {
namespace {

using Fenlow::test::errorOf;
using platform::s;
using platform::Value;

// What the tests need to know of each class of a declaration's months: its table, one value column and the
// value it clears to.
template <typename E> struct MonthClass;
// The general template has no definition, so a class listed in MonthClasses without a
// specialisation does not compile.
template <> struct MonthClass<Referencia> {
    using Rows = Referencias;
    static constexpr auto table = u"tblReferência";
    static constexpr auto value = Referencia::Field::RegTrib;
    // This column clears to Null, while the amounts of the other two classes clear to 0; the
    // creation test treats this class apart for that reason.
    static Value cleared() { return Value::null(); }
};
template <> struct MonthClass<Entrada> {
    using Rows = Entradas;
    static constexpr auto table = u"tblEntradas";
    static constexpr auto value = Entrada::Field::ImpAquisição;
    static Value cleared() { return std::int16_t{0}; }
};
template <> struct MonthClass<Saida> {
    using Rows = Saidas;
    static constexpr auto table = u"tblSaídas";
    static constexpr auto value = Saida::Field::TribIss;
    static Value cleared() { return std::int16_t{0}; }
};

// Reaches the tables through the layout and MonthClass, so a test body names no table or column.
// Months above 3 are free for tests that need a missing or a new row.
template <typename E> class MonthRowTest : public QvDatabaseTest {
protected:
    using Class = MonthClass<E>;
    using Field = typename E::Field;

    MonthRowTest()
        : declaration(addDeclaration())
    {
        // The rows are inserted by SQL, so the tests do not depend on the Create they are
        // checking.
        for (const int month : {1, 2, 3}) {
            addMonth(declaration, month, true);
        }
        row.DBIndex(current());
    }

    // The stored value column of the month's row, or Empty without a row.
    Value stored(int month)
    {
        // The field's number is used as an index into the layout's properties, so the enumeration
        // and the layout must keep the same order.
        return scalar(
            QStringLiteral("SELECT %1 FROM \"%2\" WHERE \"Declaração\" = ? AND \"Ref\" = ?")
                .arg(platform::db::quoted(E::layout().properties[static_cast<int>(Class::value)].column),
                     s(Class::table)),
            {declaration, month});
    }
    // The same as a number, Null counting as 0.
    double amount(int month)
    {
        const Value value = stored(month);
        return value.isNull() ? 0 : value.toDouble();
    }
    void setKeys(E& e, int month)
    {
        e.set(Field::Declaração, declaration);
        e.set(Field::Ref, std::int16_t(month));
    }
    void clearedExceptKeys(const E& e)
    {
        EXPECT_EQ(e.get(Class::value), Class::cleared());
        // Starts at 2 to pass over the declaration and the month, which callers check separately
        // or leave alone. The others must hold the cleared value that the layout gives them.
        for (std::size_t i = 2; i < E::layout().properties.size(); ++i) {
            EXPECT_EQ(e.get(static_cast<Field>(i)), *E::layout().properties[i].clear) << i;
        }
    }

    std::int32_t declaration;
    E row;
};

using MonthClasses = ::testing::Types<Referencia, Entrada, Saida>;
TYPED_TEST_SUITE(MonthRowTest, MonthClasses);

TYPED_TEST(MonthRowTest, AMonthWithoutARowClearsTheObject)
{
    using Field = typename TypeParam::Field;
    // Keys and value are filled first, so that the fetch of month 9, which has no row, has
    // something to clear.
    this->setKeys(this->row, 1);
    this->row.set(MonthClass<TypeParam>::value, 7);
    this->row.Fetch(this->declaration, 9);
    EXPECT_EQ(this->row.get(Field::Declaração), Value(std::int16_t{0}));
    EXPECT_EQ(this->row.get(Field::Ref), Value(std::int16_t{0}));
    this->clearedExceptKeys(this->row);
    // A newly built object must be in the same state as one cleared by a failed fetch.
    this->clearedExceptKeys(TypeParam());
}

TYPED_TEST(MonthRowTest, UpdateAndDeleteFindTheMonthByItsKeys)
{
    using Class = MonthClass<TypeParam>;
    // This object never fetches: its keys alone must lead Update to month 2 and leave month 1
    // untouched.
    TypeParam fresh;
    fresh.DBIndex(this->current());
    this->setKeys(fresh, 2);
    fresh.set(Class::value, 2);
    fresh.Update();
    EXPECT_EQ(this->amount(2), 2) << "no fetch is needed";
    EXPECT_EQ(this->amount(1), 0);

    // Fetches month 1 and then changes the key to 3. Update must write to month 3, and the row of
    // month 1 must keep both its key and its value; a row remembered from the fetch would give the
    // opposite.
    this->row.Fetch(this->declaration, 1);
    this->row.set(TypeParam::Field::Ref, std::int16_t{3});
    this->row.set(Class::value, 1);
    this->row.Update();
    EXPECT_EQ(this->amount(3), 1) << "the keys choose the row";
    EXPECT_EQ(this->amount(1), 0);
    EXPECT_EQ(this->count(QString::fromUtf16(Class::table), QStringLiteral("\"Ref\" = 1")), 1)
        << "the keys are never written";

    // Month 9 has no row: Update raises an error, since there is nothing to write to, while Delete
    // passes quietly and the three rows remain.
    this->setKeys(fresh, 9);
    EXPECT_EQ(errorOf([&] { fresh.Update(); }), platform::errc::NoCurrentRecord);
    fresh.Delete();
    EXPECT_EQ(this->count(QString::fromUtf16(Class::table)), 3) << "a month without a row deletes nothing";
    this->setKeys(fresh, 2);
    fresh.Delete();
    // Empty means that no row was found, which differs from Null in a row that exists.
    EXPECT_TRUE(this->stored(2).isEmpty());
    EXPECT_EQ(this->count(QString::fromUtf16(Class::table)), 2);
}

TYPED_TEST(MonthRowTest, CreateStoresTheKeysAndTheAmounts)
{
    using Class = MonthClass<TypeParam>;
    this->row.Clear();
    // Entries and exits need their reference month first. Referencia is that month itself, and
    // adding it here would turn its Create into a duplicate.
    if constexpr (!std::is_same_v<TypeParam, Referencia>) {
        this->addMonth(this->declaration, 4);
    }
    // The keys are set after Clear, which would otherwise wipe them.
    this->setKeys(this->row, 4);
    this->row.Create();
    EXPECT_EQ(this->count(QString::fromUtf16(Class::table), QStringLiteral("\"Ref\" = 4")), 1);
    if constexpr (!std::is_same_v<TypeParam, Referencia>) {
        // A cleared month is stored with zero amounts.
        EXPECT_FALSE(this->stored(4).isNull());
        EXPECT_EQ(this->amount(4), 0);
    }
    // The object still holds the same keys, so storing it again must be refused.
    EXPECT_EQ(errorOf([&] { this->row.Create(); }), platform::errc::DuplicateKey);
}

TYPED_TEST(MonthRowTest, TheListGivesTheMonthsInOrderOrOneOfThem)
{
    typename MonthClass<TypeParam>::Rows rows;
    rows.DBIndex(this->current());
    rows.Fetch(this->declaration);
    EXPECT_EQ(rows.Count(), 3);
    // A number selects that month alone. A text works as a pattern: "[13]" stands for one
    // character out of 1 and 3 and finds two of the three months. The number 12 is matched as a
    // whole, so it finds neither month 1 nor month 2.
    rows.Fetch(this->declaration, Value(2));
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.Item()->get(TypeParam::Field::Ref), Value(std::int16_t{2}));
    rows.Fetch(this->declaration, Value(QStringLiteral("[13]")));
    EXPECT_EQ(rows.Count(), 2);
    rows.Fetch(this->declaration, Value(12));
    EXPECT_EQ(rows.Count(), 0);
}

class MonthDeletionTest : public QvDatabaseTest {};

TEST_F(MonthDeletionTest, AMonthsEntriesGoAloneItsReferenceMonthTakesItsRowsAlong)
{
    const std::int32_t declaration = addDeclaration();
    addMonth(declaration, 1, true);
    addMonth(declaration, 2, true);
    exec(QStringLiteral("INSERT INTO \"tblDetalhesInterUFs\" (\"Declaração\", \"Ref\", \"Tipo\", \"UF\") "
                        "VALUES (?, 1, 0, '11')"),
         {declaration});
    // Deleting the entries of month 1 takes them from 2 to 1 and leaves exits and months at 2,
    // because nothing hangs on an entry.
    Entrada entries;
    entries.DBIndex(current());
    entries.set(Entrada::Field::Declaração, declaration);
    entries.set(Entrada::Field::Ref, std::int16_t{1});
    entries.Delete();
    EXPECT_EQ(count(QStringLiteral("tblEntradas")), 1);
    EXPECT_EQ(count(QStringLiteral("tblSaídas")), 2);
    EXPECT_EQ(count(QStringLiteral("tblReferência")), 2);

    // The reference month is the parent: its deletion takes the exits and the interstate line of
    // month 1 too. The entries stay at 1, being those of month 2.
    Referencia month;
    month.DBIndex(current());
    month.set(Referencia::Field::Declaração, declaration);
    month.set(Referencia::Field::Ref, std::int16_t{1});
    month.Delete();
    EXPECT_EQ(count(QStringLiteral("tblReferência")), 1);
    EXPECT_EQ(count(QStringLiteral("tblSaídas"), QStringLiteral("\"Ref\" = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("tblDetalhesInterUFs")), 0);
    EXPECT_EQ(count(QStringLiteral("tblEntradas")), 1) << "the other month stays";
}

class MonthStorageTest : public QvDatabaseTest {};

// An object keeps what it found of its table between the rows it stores, and finds it again when the
// table changes in between: a column that became a text gets the text, not an amount.
TEST_F(MonthStorageTest, AnObjectStoresItsRowsRightWhenItsTableChangesInBetween)
{
    using F = Entrada::Field;
    const std::int32_t declaration = addDeclaration();
    addMonth(declaration, 1);
    addMonth(declaration, 2);
    Entrada entries;
    entries.DBIndex(current());
    // Both amounts are given as text with a decimal comma, so Create has to convert them to what
    // the column holds: "1,50" becomes 150 cents.
    const auto store = [&](int month, const char* inter, const char* acquisition) {
        entries.Clear();
        entries.set(F::Declaração, declaration);
        entries.set(F::Ref, std::int16_t(month));
        entries.set(F::EntradaInter, QString::fromLatin1(inter));
        entries.set(F::ImpAquisição, QString::fromLatin1(acquisition));
        entries.Create();
    };
    const auto stored = [&](const char* column, int month) {
        return scalar(QStringLiteral("SELECT \"%1\" FROM \"tblEntradas\" WHERE \"Ref\" = ?")
                          .arg(QString::fromUtf8(column)),
                      {month});
    };
    store(1, "1,50", "2");
    EXPECT_EQ(stored("EntradaInter", 1).toCurrency(), platform::Currency::fromCents(150));
    EXPECT_EQ(stored("ImpAquisição", 1).toCurrency(), platform::Currency::fromUnits(2));
    EXPECT_EQ(entries.get(F::EntradaInter), Value(platform::Currency::fromCents(150)))
        << "the properties hold what was stored";

    // Changes the column to text behind the back of the object, which has already stored a row and
    // is used again without a new DBIndex.
    platform::db::Schema(*Marsolt::ObtemBancoAberto(current()))
        .alterField(QStringLiteral("tblEntradas"),
                    platform::db::FieldDef::text(QStringLiteral("ImpAquisição"), 10));
    store(2, "3", "4,25");
    // The unchanged column still gets an amount, while the altered one keeps the text "4,25" as it
    // was given.
    EXPECT_EQ(stored("EntradaInter", 2).toCurrency(), platform::Currency::fromUnits(3));
    EXPECT_EQ(stored("ImpAquisição", 2), Value(QStringLiteral("4,25")));
}

// An object keeps its compiled insertion from row to row: a refused row, an undone transaction and its
// file closed and opened again in between leave it storing the next rows, each once.
TEST_F(MonthStorageTest, AnObjectGoesOnStoringAfterARefusalAnUndoingAndAClosing)
{
    using F = Entrada::Field;
    const std::int32_t declaration = addDeclaration();
    for (const int month : {1, 2, 3, 4}) {
        addMonth(declaration, month);
    }
    Entrada entries;
    entries.DBIndex(current());
    const auto store = [&](int month) {
        entries.Clear();
        entries.set(F::Declaração, declaration);
        entries.set(F::Ref, std::int16_t(month));
        // Gives a different amount for each month, for example "3,25" for month 3, which the last
        // loop expects as 3 * 100 + 25 = 325 cents.
        entries.set(F::ImpAquisição, QStringLiteral("%1,25").arg(month));
        entries.Create();
    };
    const auto stored = [&](int month) {
        return scalar(QStringLiteral("SELECT \"ImpAquisição\" FROM \"tblEntradas\" WHERE \"Ref\" = ?"), {month});
    };
    store(1);
    // The refused insertion must leave the object ready for month 2 straight afterwards.
    EXPECT_EQ(errorOf([&] { store(1); }), platform::errc::DuplicateKey);
    store(2);
    {
        // The transaction is never committed, so leaving the scope undoes the row; month 3 can
        // then be stored again without a duplicate.
        platform::db::Transaction undone(*Marsolt::ObtemBancoAberto(current()));
        store(3);
    }
    EXPECT_EQ(count(QStringLiteral("tblEntradas"), QStringLiteral("\"Ref\" = 3")), 0) << "undone";
    store(3);

    // The object still refers to the closed database, so storing fails. After the file is opened
    // again, DBIndex has to be called to attach the object to the new connection.
    MantemDB().Db_close(current());
    EXPECT_EQ(errorOf([&] { store(4); }), platform::db::errc::ObjectClosed);
    ASSERT_EQ(MantemDB().Db_Open(current()), 1);
    entries.DBIndex(current());
    store(4);
    EXPECT_EQ(count(QStringLiteral("tblEntradas")), 4);
    for (const int month : {1, 2, 3, 4}) {
        EXPECT_EQ(stored(month).toCurrency(), platform::Currency::fromCents(month * 100 + 25)) << month;
    }
}

} // namespace
} // namespace Marsolt::test
