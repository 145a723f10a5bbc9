#include "data/objects/tests/ErrorOf.h"
#include "second/data/objects/Entrada.h"
#include "second/data/objects/Referencia.h"
#include "second/data/objects/Saida.h"
#include "second/data/tests/QvTest.h"

namespace Marsolt::test {
namespace {

using Fenlow::test::errorOf;
using platform::Value;

// What the tests need to know of each class of a declaration's months: its table, one value column and the
// value it clears to.
template <typename E> struct MonthClass;
template <> struct MonthClass<Referencia> {
    using Rows = Referencias;
    static constexpr auto table = u"tblReferência";
    static constexpr auto value = Referencia::Field::RegTrib;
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

template <typename E> class MonthRowTest : public QvDatabaseTest {
protected:
    using Class = MonthClass<E>;
    using Field = typename E::Field;

    MonthRowTest()
        : declaration(addDeclaration())
    {
        for (const int month : {1, 2, 3}) {
            addMonth(declaration, month, true);
        }
        row.DBIndex(current());
    }

    // The stored value column of the month's row, or Empty without a row.
    Value stored(int month)
    {
        return scalar(
            QStringLiteral("SELECT %1 FROM \"%2\" WHERE \"Declaração\" = ? AND \"Ref\" = ?")
                .arg(platform::db::quoted(E::layout().properties[static_cast<int>(Class::value)].column),
                     text(Class::table)),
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
    this->setKeys(this->row, 1);
    this->row.set(MonthClass<TypeParam>::value, 7);
    this->row.Fetch(this->declaration, 9);
    EXPECT_EQ(this->row.get(Field::Declaração), Value(std::int16_t{0}));
    EXPECT_EQ(this->row.get(Field::Ref), Value(std::int16_t{0}));
    this->clearedExceptKeys(this->row);
    this->clearedExceptKeys(TypeParam());
}

TYPED_TEST(MonthRowTest, UpdateAndDeleteFindTheMonthByItsKeys)
{
    using Class = MonthClass<TypeParam>;
    TypeParam fresh;
    fresh.DBIndex(this->current());
    this->setKeys(fresh, 2);
    fresh.set(Class::value, 2);
    fresh.Update();
    EXPECT_EQ(this->amount(2), 2) << "no fetch is needed";
    EXPECT_EQ(this->amount(1), 0);

    this->row.Fetch(this->declaration, 1);
    this->row.set(TypeParam::Field::Ref, std::int16_t{3});
    this->row.set(Class::value, 1);
    this->row.Update();
    EXPECT_EQ(this->amount(3), 1) << "the keys choose the row";
    EXPECT_EQ(this->amount(1), 0);
    EXPECT_EQ(this->count(QString::fromUtf16(Class::table), QStringLiteral("\"Ref\" = 1")), 1)
        << "the keys are never written";

    this->setKeys(fresh, 9);
    EXPECT_EQ(errorOf([&] { fresh.Update(); }), platform::errc::NoCurrentRecord);
    fresh.Delete();
    EXPECT_EQ(this->count(QString::fromUtf16(Class::table)), 3) << "a month without a row deletes nothing";
    this->setKeys(fresh, 2);
    fresh.Delete();
    EXPECT_TRUE(this->stored(2).isEmpty());
    EXPECT_EQ(this->count(QString::fromUtf16(Class::table)), 2);
}

TYPED_TEST(MonthRowTest, CreateStoresTheKeysAndReadsTheRowBack)
{
    using Class = MonthClass<TypeParam>;
    this->row.Clear();
    if constexpr (!std::is_same_v<TypeParam, Referencia>) {
        this->addMonth(this->declaration, 4);
    }
    this->setKeys(this->row, 4);
    this->row.Create();
    EXPECT_EQ(this->row.get(TypeParam::Field::Ref), Value(std::int16_t{4}));
    EXPECT_EQ(this->count(QString::fromUtf16(Class::table), QStringLiteral("\"Ref\" = 4")), 1);
    if constexpr (!std::is_same_v<TypeParam, Referencia>) {
        // A new month starts with zero amounts.
        EXPECT_EQ(this->row.get(Class::value).toCurrency(), platform::Currency());
    }
    EXPECT_EQ(errorOf([&] { this->row.Create(); }), platform::errc::DuplicateKey);
}

TYPED_TEST(MonthRowTest, TheListGivesTheMonthsInOrderOrOneOfThem)
{
    typename MonthClass<TypeParam>::Rows rows;
    rows.DBIndex(this->current());
    rows.Fetch(this->declaration);
    EXPECT_EQ(rows.Count(), 3);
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
    Entrada entries;
    entries.DBIndex(current());
    entries.set(Entrada::Field::Declaração, declaration);
    entries.set(Entrada::Field::Ref, std::int16_t{1});
    entries.Delete();
    EXPECT_EQ(count(QStringLiteral("tblEntradas")), 1);
    EXPECT_EQ(count(QStringLiteral("tblSaídas")), 2);
    EXPECT_EQ(count(QStringLiteral("tblReferência")), 2);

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

} // namespace
} // namespace Marsolt::test
