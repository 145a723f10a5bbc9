#pragma once

// The conformance table for the walk of a collection, shared by the business objects of both programs: the
// same three rows are returned in order by each way of walking, an empty selection and a collection that was
// never fetched give nothing, and the rows handed out are copies.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace Fenlow::test {

// A collection seen through the members every collection shares; an entity is told apart by one text.
class Walker {
public:
    virtual ~Walker() = default;
    // Selects the three rows of the case, or with `empty` a selection that finds none.
    virtual void fetch(bool empty) = 0;
    virtual std::optional<QString> item() = 0;
    virtual std::optional<QString> item(std::int32_t index) = 0;
    virtual std::optional<QString> moveFirst() = 0;
    virtual std::optional<QString> moveNext() = 0;
    virtual std::optional<QString> movePrevious() = 0;
    virtual bool last() = 0;
    virtual std::int32_t count() = 0;
    // The first and second rows, both held before either is read.
    virtual std::pair<QString, QString> firstTwoHeldAtOnce() = 0;
};

// The walker of collection class C over entity class E, bound to the database open under `path`.
template <typename C, typename E> class WalkerFor : public Walker {
public:
    using Fetch = std::function<void(C&, bool empty)>;
    using Key = std::function<QString(const E&)>;
    WalkerFor(const QString& path, Fetch fetch, Key key)
        : fetch_(std::move(fetch))
        , key_(std::move(key))
    {
        collection_.DBIndex(path);
    }
    void fetch(bool empty) override { fetch_(collection_, empty); }
    std::optional<QString> item() override { return keyOf(collection_.Item()); }
    std::optional<QString> item(std::int32_t index) override { return keyOf(collection_.Item(index)); }
    std::optional<QString> moveFirst() override { return keyOf(collection_.MoveFirst()); }
    std::optional<QString> moveNext() override { return keyOf(collection_.MoveNext()); }
    std::optional<QString> movePrevious() override { return keyOf(collection_.MovePrevious()); }
    bool last() override { return collection_.Last(); }
    std::int32_t count() override { return collection_.Count(); }
    std::pair<QString, QString> firstTwoHeldAtOnce() override
    {
        const auto first = collection_.Item(1);
        const auto second = collection_.Item(2);
        return {key_(first.value()), key_(second.value())};
    }

private:
    std::optional<QString> keyOf(const std::optional<E>& entity) const
    {
        return entity ? std::optional<QString>(key_(*entity)) : std::nullopt;
    }
    C collection_;
    Fetch fetch_;
    Key key_;
};

// The walk over the case's three rows, whose keys in the collection's order are `keys`.
inline void expectEachRowInOrderThenNothing(Walker& walker, const QStringList& keys)
{
    EXPECT_TRUE(walker.last()) << "before the first Fetch";
    EXPECT_EQ(walker.count(), 0);
    EXPECT_EQ(walker.item(), std::nullopt);
    EXPECT_EQ(walker.moveFirst(), std::nullopt);
    EXPECT_EQ(walker.moveNext(), std::nullopt);

    walker.fetch(false);
    EXPECT_FALSE(walker.last());
    EXPECT_EQ(walker.count(), 3);
    EXPECT_EQ(walker.item(), keys[0]);
    EXPECT_EQ(walker.moveNext(), keys[1]);
    EXPECT_EQ(walker.count(), 3) << "Count does not move the position";
    EXPECT_EQ(walker.item(), keys[1]);
    EXPECT_EQ(walker.moveNext(), keys[2]);
    EXPECT_FALSE(walker.last());
    EXPECT_EQ(walker.moveNext(), std::nullopt);
    EXPECT_TRUE(walker.last());
    EXPECT_EQ(walker.moveNext(), std::nullopt);
    EXPECT_EQ(walker.count(), 3) << "after a walk past the end";

    walker.fetch(false);
    EXPECT_EQ(walker.moveFirst(), keys[0]);
    for (std::int32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(walker.item(i), keys[i - 1]);
    }
    EXPECT_EQ(walker.item(0), std::nullopt);
    EXPECT_EQ(walker.item(4), std::nullopt);
    EXPECT_EQ(walker.item(2), keys[1]);
    EXPECT_EQ(walker.movePrevious(), keys[0]);
}

inline void expectEmptySelectionGivesNothing(Walker& walker)
{
    walker.fetch(true);
    EXPECT_TRUE(walker.last());
    EXPECT_EQ(walker.count(), 0);
    EXPECT_EQ(walker.moveFirst(), std::nullopt);
    EXPECT_EQ(walker.moveNext(), std::nullopt);
    EXPECT_EQ(walker.movePrevious(), std::nullopt);
    EXPECT_EQ(walker.item(1), std::nullopt);
}

inline void expectItemHandsOutCopies(Walker& walker, const QStringList& keys)
{
    walker.fetch(false);
    const auto [first, second] = walker.firstTwoHeldAtOnce();
    EXPECT_EQ(first, keys[0]);
    EXPECT_EQ(second, keys[1]);
}

} // namespace Fenlow::test
