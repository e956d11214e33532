#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/collections/IdPool.h"
#include "core/collections/ObjectPool.h"
#include "core/collections/Opt.h"

using namespace brenmoor;

namespace {

struct Thing {
    int id;
    int activations = 0;
    int deactivations = 0;
};

class ThingPool : public ObjectPool<std::shared_ptr<Thing>> {
public:
    int created = 0;
    std::vector<int> destroyed;

protected:
    std::shared_ptr<Thing> CreateNewObject() override { return std::make_shared<Thing>(Thing{++created}); }
    void DestroyObject(std::shared_ptr<Thing>& t) override { destroyed.push_back(t->id); }
    void ActivateObject(std::shared_ptr<Thing>& t) override { ++t->activations; }
    void DeactivateObject(std::shared_ptr<Thing>& t) override { ++t->deactivations; }
};

std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const IdPoolExhaustedError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(ObjectPool, BorrowsLastInFirstOut) {
    ThingPool pool;
    auto a = pool.BorrowObject();
    EXPECT_EQ(pool.created, 1);
    EXPECT_EQ(a->activations, 0);  // a new element is made ready by its creator
    auto b = pool.BorrowObject();
    pool.ReturnObject(a);
    pool.ReturnObject(b);
    EXPECT_EQ(a->deactivations, 1);
    auto again = pool.BorrowObject();
    EXPECT_EQ(again, b);
    EXPECT_EQ(b->activations, 1);
    EXPECT_EQ(pool.BorrowObject(), a);
    EXPECT_EQ(pool.created, 2);
}

TEST(ObjectPool, PrefillMaximumRemoveAndClear) {
    ThingPool pool;
    pool.Prefill(3);
    EXPECT_EQ(pool.created, 3);
    EXPECT_EQ(pool.IdleCount(), 3u);

    ThingPool bounded;
    bounded.maxPoolObjects(2);
    auto x = bounded.BorrowObject(), y = bounded.BorrowObject(), z = bounded.BorrowObject();
    bounded.ReturnObject(x);
    bounded.ReturnObject(y);
    bounded.ReturnObject(z);
    EXPECT_EQ(z->deactivations, 1);
    EXPECT_EQ(bounded.destroyed, std::vector<int>{3});
    EXPECT_EQ(bounded.IdleCount(), 2u);

    auto borrowed = bounded.BorrowObject();  // y
    EXPECT_FALSE(bounded.RemoveObject(borrowed));
    EXPECT_TRUE(bounded.RemoveObject(x));
    EXPECT_EQ(x->deactivations, 1);  // neither deactivated again nor destroyed
    EXPECT_EQ(bounded.IdleCount(), 0u);

    ThingPool clearing;
    auto kept = clearing.BorrowObject();
    clearing.Prefill(2);
    clearing.Clear();
    EXPECT_EQ(clearing.destroyed, (std::vector<int>{2, 3}));
    clearing.ReturnObject(kept);
    EXPECT_EQ(clearing.IdleCount(), 1u);
    clearing.Dispose();
    EXPECT_EQ(clearing.destroyed, (std::vector<int>{2, 3, 1}));
}

TEST(ObjectPool, ValueRecordsAreFoundByValue) {
    struct IntPool : ObjectPool<int> {
        int next = 10;
        int CreateNewObject() override { return next++; }
    } pool;
    pool.ReturnObject(42);
    pool.ReturnObject(42);  // not checked: twice in the list
    EXPECT_EQ(pool.IdleCount(), 2u);
    EXPECT_TRUE(pool.RemoveObject(42));
    EXPECT_FALSE(pool.RemoveObject(7));
    EXPECT_EQ(pool.BorrowObject(), 42);
    EXPECT_EQ(pool.BorrowObject(), 10);
}

TEST(Opt, PresentOnlyForFlagOne) {
    Opt<double> zero(0.0);
    EXPECT_TRUE(zero.HasValue());
    EXPECT_TRUE(static_cast<bool>(zero));
    Opt<int> none;
    EXPECT_FALSE(none.HasValue());
    EXPECT_EQ(none.GetValueOrDefault(), 0);
    try {
        (void)none.Value();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "!HasValue");
    }
    Opt<int> odd(5);
    odd.hasValue = 2;  // only exactly 1 means present
    EXPECT_FALSE(odd.HasValue());
    EXPECT_EQ(odd.GetValueOrDefault(), 0);
    static_assert(std::is_trivially_copyable_v<Opt<int>>);
}

TEST(IdPoolUInt16, RotatesAndReusesOnlyAfterTheWrap) {
    IdPoolUInt16 pool;
    EXPECT_EQ(pool.BorrowId(), 0);
    EXPECT_EQ(pool.BorrowId(), 1);
    EXPECT_EQ(pool.BorrowId(), 2);
    pool.ReturnId(1);
    EXPECT_EQ(pool.BorrowId(), 3);
    EXPECT_EQ(pool.BorrowId(), 4);
    for (int i = 5; i <= 65535; ++i) EXPECT_EQ(pool.BorrowId(), i) << i;
    pool.ReturnId(3);               // the last free id is never handed out: keep two free
    EXPECT_EQ(pool.BorrowId(), 1);  // 0 and 2 are still out

    IdPoolUInt16 told;
    for (int i = 0; i < 5; ++i) told.BorrowId();
    told.BorrowId(uint16_t{5});
    EXPECT_EQ(told.NextId(), 6);
    EXPECT_EQ(told.BorrowId(), 6);
    told.BorrowId(uint16_t{9});
    told.BorrowId(uint16_t{9});  // already in use: nothing happens
    EXPECT_EQ(told.BorrowId(), 7);
    EXPECT_EQ(told.BorrowId(), 8);
    EXPECT_EQ(told.BorrowId(), 10);
}

TEST(IdPoolUInt16, ExhaustionFailsAndLosesNoId) {
    IdPoolUInt16 pool;
    for (int i = 0; i < 65535; ++i) pool.BorrowId();
    const std::string expected =
        "IdPoolUInt16 has reached its maximum count '65536' of ids borrowed. Please return some ids before borrowing "
        "again or choose a larger pool of ids.";
    EXPECT_EQ(MessageOf([&] { pool.BorrowId(); }), expected);
    EXPECT_EQ(pool.BorrowedCount(), 65535u);
    EXPECT_FALSE(pool.IsBorrowed(65535));  // the id it tried is still free
    pool.ReturnId(100);
    pool.ReturnId(200);
    EXPECT_EQ(pool.BorrowId(), 65535);
    EXPECT_EQ(pool.BorrowId(), 100);
    EXPECT_THROW(pool.BorrowId(), IdPoolExhaustedError);  // 200 is the last free id
}

TEST(IdPoolUInt8, LimitAndMessage) {
    IdPoolUInt8 pool;
    for (int i = 0; i < 255; ++i) EXPECT_EQ(pool.BorrowId(), i);
    const std::string expected =
        "IdPoolUInt8 has reached its maximum count '256' of ids borrowed. Please return some ids before borrowing "
        "again or choose a larger pool of ids.";
    EXPECT_EQ(MessageOf([&] { pool.BorrowId(); }), expected);
    EXPECT_EQ(MessageOf([&] { pool.BorrowId(); }), expected);
    EXPECT_FALSE(pool.IsBorrowed(255));
    pool.ReturnId(7);
    pool.ReturnId(9);
    EXPECT_EQ(pool.BorrowId(), 255);
    EXPECT_EQ(pool.BorrowId(), 7);
    EXPECT_EQ(pool.BorrowedCount(), 255u);
}

TEST(IdPoolInt32, AdvancesBeforeHandingOutAndSkipsRegisteredIds) {
    IdPoolInt32 pool(1000);
    EXPECT_EQ(pool.BorrowId(), 1001);
    pool.RegisterId(1002);
    EXPECT_EQ(pool.BorrowId(), 1003);
    pool.ReturnId(1001);
    pool.ReturnId(424242);  // unknown: ignored
    EXPECT_EQ(pool.BorrowId(), 1004);

    IdPoolInt32 items(0);
    EXPECT_EQ(items.BorrowId(), 1);
}

TEST(IdPoolInt32, WrapsToMinValueAndFailsCleanlyWhenTheRangeIsFull) {
    IdPoolInt32 pool(INT32_MAX - 3);  // ids MAX-2, MAX-1, MAX, then MAX-3
    EXPECT_EQ(pool.BorrowId(), INT32_MAX - 2);
    EXPECT_EQ(pool.BorrowId(), INT32_MAX - 1);
    EXPECT_EQ(pool.BorrowId(), INT32_MAX);
    EXPECT_EQ(pool.BorrowId(), INT32_MAX - 3);
    const std::string message = MessageOf([&] { pool.BorrowId(); });
    EXPECT_NE(message.find("IdPoolInt32 has no free id"), std::string::npos) << message;
    EXPECT_EQ(pool.BorrowedCount(), 4u);
    pool.ReturnId(INT32_MAX - 1);
    EXPECT_EQ(pool.BorrowId(), INT32_MAX - 1);

    IdPoolInt32 single(INT32_MAX);
    EXPECT_EQ(single.BorrowId(), INT32_MAX);
    EXPECT_FALSE(MessageOf([&] { single.BorrowId(); }).empty());
}
