// One conformance table for the walk of every collection: the same three rows are returned in order by
// each way of walking, an empty selection and a collection that was never fetched give nothing.
#include "data/objects/CFOPs.h"
#include "data/objects/tests/DeclarationFixture.h"

#include <functional>
#include <memory>

namespace Fenlow::test {
namespace {

using platform::Value;

// A collection seen through the members every collection shares; an entity is told apart by one text.
class Walker {
public:
    virtual ~Walker() = default;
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

template <typename C, typename E> class WalkerFor : public Walker {
public:
    using Fetch = std::function<void(C&, bool empty)>;
    using Key = std::function<QString(const E&)>;
    WalkerFor(const QString& path, Fetch fetch, Key key)
        : fetch_(std::move(fetch))
        , key_(std::move(key)) {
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
    std::pair<QString, QString> firstTwoHeldAtOnce() override {
        const auto first = collection_.Item(1);
        const auto second = collection_.Item(2);
        return {key_(first.value()), key_(second.value())};
    }

private:
    std::optional<QString> keyOf(const std::optional<E>& entity) const {
        return entity ? std::optional<QString>(key_(*entity)) : std::nullopt;
    }
    C collection_;
    Fetch fetch_;
    Key key_;
};

// Seeds three rows whose keys, in the collection's order, are the case's `keys`, and builds the walker.
struct WalkCase {
    const char* name;
    std::function<std::unique_ptr<Walker>(DeclarationFixture&, std::int32_t declaration)> make;
    QStringList keys;
};

class Walk : public DeclarationFixture, public ::testing::WithParamInterface<WalkCase> {
public:
    using DeclarationFixture::exec;
    using DeclarationFixture::path;
    using DeclarationFixture::scalar;
};

std::vector<WalkCase> walkCases() {
    return {
        {"CFOPs",
         [](DeclarationFixture& f, std::int32_t n) -> std::unique_ptr<Walker> {
             auto& t = static_cast<Walk&>(f);
             for (const auto* code : {u"5.102", u"1.102", u"2.101"}) {
                 t.exec(
                     QStringLiteral("INSERT INTO \"tblDetalhesCFOPs\" (\"NroQOR\", \"CFOP\") VALUES (?, ?)"),
                     {n, QString::fromUtf16(code)});
             }
             return std::make_unique<WalkerFor<CFOPs, CFOP>>(
                 t.path(), [n](CFOPs& c, bool empty) { c.Fetch(empty ? n + 1 : n); },
                 [](const CFOP& e) { return e.get(CFOP::Field::CFOP).toText(); });
         },
         {QStringLiteral("1.102"), QStringLiteral("2.101"), QStringLiteral("5.102")}},
    };
}

TEST_P(Walk, ReturnsEachRowInOrderThenNothing) {
    const auto walker = GetParam().make(*this, addDeclaration());
    const auto& keys = GetParam().keys;
    EXPECT_TRUE(walker->last()) << "before the first Fetch";
    EXPECT_EQ(walker->count(), 0);
    EXPECT_EQ(walker->item(), std::nullopt);
    EXPECT_EQ(walker->moveFirst(), std::nullopt);
    EXPECT_EQ(walker->moveNext(), std::nullopt);

    walker->fetch(false);
    EXPECT_FALSE(walker->last());
    EXPECT_EQ(walker->count(), 3);
    EXPECT_EQ(walker->item(), keys[0]);
    EXPECT_EQ(walker->moveNext(), keys[1]);
    EXPECT_EQ(walker->count(), 3) << "Count does not move the position";
    EXPECT_EQ(walker->item(), keys[1]);
    EXPECT_EQ(walker->moveNext(), keys[2]);
    EXPECT_FALSE(walker->last());
    EXPECT_EQ(walker->moveNext(), std::nullopt);
    EXPECT_TRUE(walker->last());
    EXPECT_EQ(walker->moveNext(), std::nullopt);
    EXPECT_EQ(walker->count(), 3) << "after a walk past the end";

    walker->fetch(false);
    EXPECT_EQ(walker->moveFirst(), keys[0]);
    for (std::int32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(walker->item(i), keys[i - 1]);
    }
    EXPECT_EQ(walker->item(0), std::nullopt);
    EXPECT_EQ(walker->item(4), std::nullopt);
    EXPECT_EQ(walker->item(2), keys[1]);
    EXPECT_EQ(walker->movePrevious(), keys[0]);
}

TEST_P(Walk, EmptySelectionGivesNothing) {
    const auto walker = GetParam().make(*this, addDeclaration());
    walker->fetch(true);
    EXPECT_TRUE(walker->last());
    EXPECT_EQ(walker->count(), 0);
    EXPECT_EQ(walker->moveFirst(), std::nullopt);
    EXPECT_EQ(walker->moveNext(), std::nullopt);
    EXPECT_EQ(walker->movePrevious(), std::nullopt);
    EXPECT_EQ(walker->item(1), std::nullopt);
}

TEST_P(Walk, ItemHandsOutCopies) {
    const auto walker = GetParam().make(*this, addDeclaration());
    walker->fetch(false);
    const auto [first, second] = walker->firstTwoHeldAtOnce();
    EXPECT_EQ(first, GetParam().keys[0]);
    EXPECT_EQ(second, GetParam().keys[1]);
}

INSTANTIATE_TEST_SUITE_P(EveryCollection, Walk, ::testing::ValuesIn(walkCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Fenlow::test
