/*
 * Exercises a user's inventory: adding, merging, removing and searching items, the event raised on
 * additions, temporary unique ids, and reading and writing the user record. Stackable items share
 * one object whose count grows, while others get one object per unit, and many expectations follow
 * from that difference. Items reach the user by description and amount, as ready objects, as
 * nodes, or through a whole record, and only the last of these raises no AddItemEvent.
 * Descriptions and ids in use are global state, so the tests rely on the fixture database or set
 * up and reset that state by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/items/ItemComponents.h"
#include "data/items/ItemNodes.h"
#include "data/items/LocalUser.h"
#include "engine/Log.h"
#include "support/ItemTestDatabase.h"

namespace brenmoor {
namespace {

using namespace test;

// Records every AddItemEvent as (description id, amount).
struct AddedRecorder {
    std::vector<std::pair<int, int>> events;
    // Declared after events, so the list exists before the subscription is made and is destroyed
    // after it. The handler captures this, so a recorder must stay where it was built and not be
    // copied or moved.
    engine::Subscription sub;
    explicit AddedRecorder(LocalUser& user)
        : sub(user.AddItemEvent.Subscribe([this](const ItemDescription* d, int n) { events.emplace_back(d->id, n); })) {
    }
};

class LocalUserTest : public ::testing::Test {
protected:
    // The database comes before the user, so it is built first and destroyed last, and the user's
    // items never outlive the descriptions they were made from.
    ItemTestDatabase db;
    LocalUser user;
};

TEST_F(LocalUserTest, NonStackableAmountsAreOneItemPerUnitWithOneEvent) {
    AddedRecorder added(user);
    std::vector<BaseItem*> items = user.AddItem(db.Item(kHat), 3);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(user.GetItemCount(db.Item(kHat), false), 3);
    EXPECT_EQ(added.events, (std::vector<std::pair<int, int>>{{kHat, 3}}));
    // Right after a reset the temporary ids run -1, -2, -3.
    EXPECT_EQ(items[0]->uid(), -1);
    EXPECT_EQ(items[1]->uid(), -2);
    EXPECT_EQ(items[2]->uid(), -3);

    // Adding zero creates no item but still raises the event, with the amount 0.
    EXPECT_TRUE(user.AddItem(db.Item(kHat), 0).empty());
    EXPECT_EQ(added.events.back(), std::make_pair(static_cast<int>(kHat), 0));
    EXPECT_EQ(user.ItemCount(), 3u);
}

TEST_F(LocalUserTest, StackableAmountsAreOneItemAndTheEventCarriesWhatArrived) {
    AddedRecorder added(user);
    BaseItem* first = user.AddItem(db.Item(kCoins), 4).front();
    BaseItem* again = user.AddItem(db.Item(kCoins), 6).front();
    EXPECT_EQ(first, again);
    EXPECT_EQ(user.ItemCount(), 1u);
    EXPECT_EQ(first->GetCount(), 10);

    // A stack limited to 5: only what fits is added and reported.
    user.AddItem(db.Item(kCappedStack), 4);
    user.AddItem(db.Item(kCappedStack), 4);
    EXPECT_EQ(user.GetItemCount(db.Item(kCappedStack), false), 5);
    EXPECT_EQ(added.events,
              (std::vector<std::pair<int, int>>{{kCoins, 4}, {kCoins, 6}, {kCappedStack, 4}, {kCappedStack, 1}}));
}

TEST_F(LocalUserTest, AddingItemObjectsMergesStacksAndReportsTheirAmount) {
    AddedRecorder added(user);
    auto firstStack = db.Item(kCoins).CreateItem();
    firstStack->stackableComponent()->count(5);
    user.AddItem(firstStack);
    auto secondStack = db.Item(kCoins).CreateItem();
    secondStack->stackableComponent()->count(5);
    user.AddItem(secondStack);
    EXPECT_EQ(user.ItemCount(), 1u);
    // The first object handed in becomes the stored stack, and the second only gives up its
    // amount: 5 + 5 = 10 is counted on the first. Code that keeps the second pointer holds an
    // object which is not in the inventory.
    EXPECT_EQ(user.FindItem(kCoins), firstStack.get());
    EXPECT_EQ(firstStack->owner, &user);
    EXPECT_EQ(firstStack->GetCount(), 10);
    EXPECT_EQ(secondStack->owner, nullptr);  // merged, not stored
    // A first stack is one item added (1); a merged stack adds its amount.
    EXPECT_EQ(added.events, (std::vector<std::pair<int, int>>{{kCoins, 1}, {kCoins, 5}}));

    user.AddItem(db.Item(kHat).CreateItem());
    EXPECT_EQ(added.events.back(), std::make_pair(static_cast<int>(kHat), 1));
}

TEST_F(LocalUserTest, FindOrCreateRaisesOnlyWhenItCreates) {
    AddedRecorder added(user);
    BaseItem* created = user.FindOrCreateItem(db.Item(kHat));
    EXPECT_EQ(user.FindOrCreateItem(db.Item(kHat)), created);
    EXPECT_EQ(added.events.size(), 1u);
}

TEST_F(LocalUserTest, RemovalRules) {
    // Removal by amount is all or nothing. Asking for 10 of 7 coins or for a negative amount fails
    // and changes nothing, while taking exactly 7 removes the emptied stack itself.
    user.AddItem(db.Item(kCoins), 7);
    EXPECT_FALSE(user.TryRemoveItem(db.Item(kCoins), 10));
    EXPECT_FALSE(user.TryRemoveItem(db.Item(kCoins), -3));
    EXPECT_EQ(user.GetItemCount(db.Item(kCoins), false), 7);
    EXPECT_TRUE(user.TryRemoveItem(db.Item(kCoins), 7));
    EXPECT_FALSE(user.HasItem(kCoins));

    // A permanent stack stays in the inventory with a count of 0, so HasItem is no proof that
    // there is something to spend.
    user.AddItem(db.Item(kPermanentStack), 2);
    EXPECT_TRUE(user.TryRemoveItem(db.Item(kPermanentStack), 2));
    EXPECT_TRUE(user.HasItem(kPermanentStack));
    EXPECT_EQ(user.GetItemCount(db.Item(kPermanentStack), false), 0);

    // The same rule holds for separate items: with one hat owned, a request for two removes none.
    user.AddItem(db.Item(kHat), 1);
    EXPECT_FALSE(user.TryRemoveItem(db.Item(kHat), 2));
    EXPECT_EQ(user.GetItemCount(db.Item(kHat), false), 1);
    EXPECT_FALSE(user.TryRemoveItem(db.Item(kFreeHat), 1));

    BaseItem* hat = user.FindItem(kHat);
    // A removed item lives on only while someone holds its shared handle.
    LocalUser::ItemPtr keep = user.SharedItem(hat);
    const int uid = hat->uid();
    EXPECT_TRUE(UniqueIdCreator::IsUsed(uid));
    EXPECT_TRUE(user.TryRemoveItem(hat));
    // The id is released when the item leaves the inventory, not when the object dies: the handle
    // still keeps the hat alive here.
    EXPECT_FALSE(UniqueIdCreator::IsUsed(uid));
    EXPECT_FALSE(user.TryRemoveItem(hat));
    EXPECT_FALSE(user.HasItem(kHat));
}

TEST_F(LocalUserTest, LookupsOfMissingItemsAnswerNone) {
    EXPECT_EQ(user.FindItem(kHat), nullptr);
    EXPECT_EQ(user.FindItem<BaseItem>(), nullptr);
    EXPECT_EQ(std::ranges::distance(user.FindItems(kHat)), 0);
    EXPECT_EQ(user.GetItemCount(db.Item(kHat), false), 0);
    EXPECT_FALSE(user.HasItem<BaseItem>());
}

TEST_F(LocalUserTest, LinkedItemsAreCountedOneLevelOnly) {
    user.AddItem(db.Item(kCoins), 4);
    // With the flag set, the count adds the stacks of linked items to the item's own: first 0 + 4
    // = 4, later 2 + 4 = 6. Without it, only the item's own stack counts.
    EXPECT_EQ(user.GetItemCount(db.Item(kLinkedCoins), true), 4);
    EXPECT_EQ(user.GetItemCount(db.Item(kLinkedCoins), false), 0);
    user.AddItem(db.Item(kLinkedCoins), 2);
    EXPECT_EQ(user.GetItemCount(db.Item(kLinkedCoins), true), 6);
}

TEST_F(LocalUserTest, TypeAndDescriptionScans) {
    user.AddItem(db.Item(kHat), 2);
    user.AddItem(db.Item(kCoins), 3);
    EXPECT_EQ(std::ranges::distance(user.FindItems(kHat)), 2);
    // A sequence taken before a change reads the items as they are when it is walked.
    auto coins = user.FindItems(kCoins);
    user.TryRemoveItem(db.Item(kCoins), 3);
    EXPECT_EQ(std::ranges::distance(coins), 0);
    user.AddItem(db.Item(kCoins), 3);
    EXPECT_EQ(std::ranges::distance(coins), 1);
    // Searches count objects, not amounts: two hats and one stack of three coins make 3.
    EXPECT_EQ(std::ranges::distance(user.FindItems<BaseItem>()), 3);
    auto stacks = user.FindItems<BaseItem>([](BaseItem& item) { return item.stackableComponent() != nullptr; });
    EXPECT_EQ(std::ranges::distance(stacks), 1);
    EXPECT_EQ(user.FindItemByDescriptionType<ItemDescription>([](const ItemDescription& d) { return d.id == kCoins; }),
              user.FindItem(kCoins));
    EXPECT_EQ(std::ranges::distance(user.FindItemsByDescriptionType<ItemDescription>()), 3);
    EXPECT_EQ(std::ranges::distance(user.FindItems<BaseItem>()), 3);
}

// The search takes the negative id closest to zero that is not in use. Releasing -1 makes it
// available again; once -1 is taken and -2 and -3 are registered, the next one is -4. The registry
// is shared by the whole process, hence the reset at both ends.
TEST(UniqueIdCreatorTest, NegativeIdsSkipIdsInUse) {
    UniqueIdCreator::Reset();
    EXPECT_EQ(UniqueIdCreator::GetNextNegativeId(), -1);
    UniqueIdCreator::UnregisterId(-1);
    EXPECT_EQ(UniqueIdCreator::GetNextNegativeId(), -1);
    UniqueIdCreator::RegisterExistingId(-2);
    UniqueIdCreator::RegisterExistingId(-3);
    EXPECT_EQ(UniqueIdCreator::GetNextNegativeId(), -4);
    UniqueIdCreator::Reset();
}

// Holds one coin stack with uid 41 and two hats, one without a number (uid 0) and one numbered -1.
// The coins carry a second stack component under id 99, whose count of 5 must not replace the 12
// of component 1.
const char* const kUserRecord =
    R"({"_t":"LocalUserNode","userId":"u-1","gameVersion":"1.2.3","secret":"s3cr3t","debugTimeOffset":1.5,)"
    R"("friendCode":"FC","items":[)"
    R"({"_t":"ItemNode","id":20001,"uid":41,"components":[)"
    R"({"_t":"StackableComponentNode","id":1,"count":12},{"_t":"ItemViewedComponentNode","id":2,"viewed":true},)"
    R"({"_t":"StackableComponentNode","id":99,"count":5}]},)"
    R"({"_t":"ItemNode","id":20004,"uid":0},)"
    R"({"_t":"ItemNode","id":20004,"uid":-1}]})";

TEST_F(LocalUserTest, ReadsTheUserRecord) {
    engine::LogCapture capture;
    std::unique_ptr<LocalUserNode> node = JsonNode::Create<LocalUserNode>(kUserRecord);
    AddedRecorder added(user);
    user.ReadSaveData(*node);
    // Loading a record is not an addition, so listeners hear nothing about the items in it.
    EXPECT_TRUE(added.events.empty());
    EXPECT_EQ(user.userId, "u-1");
    EXPECT_EQ(user.analyticsId, "u-1");  // absent analytics id falls back to the user id
    EXPECT_EQ(user.secret, "s3cr3t");
    EXPECT_EQ(user.gameVersion, "1.2.3");
    EXPECT_EQ(user.friendCode, "FC");
    EXPECT_FLOAT_EQ(user.timeOffset, 1.5f);

    // The extra component 99 is passed over without a log message.
    EXPECT_EQ(capture.Count(), 0u);
    EXPECT_EQ(user.ItemCount(), 3u);
    BaseItem* coins = user.FindItem(kCoins);
    ASSERT_NE(coins, nullptr);
    // rawUid gives the stored number as it is, whereas uid assigns a temporary id when that number
    // is 0.
    EXPECT_EQ(coins->rawUid(), 41);
    EXPECT_TRUE(UniqueIdCreator::IsUsed(41));
    EXPECT_EQ(coins->GetCount(), 12);
    EXPECT_TRUE(coins->FindComponent<ItemViewedComponent>()->viewed);
    EXPECT_EQ(user.GetItemCount(db.Item(kHat), false), 2);

    // The hat read with uid 0 gets a temporary id when first asked, skipping the backend's -1.
    BaseItem* unnumbered = nullptr;
    // The search compares rawUid because calling uid would already give the hat a temporary id and
    // hide the 0 it looks for.
    for (BaseItem* hat : user.FindItems(kHat))
        if (hat->rawUid() == 0) unnumbered = hat;
    ASSERT_NE(unnumbered, nullptr);
    EXPECT_EQ(unnumbered->uid(), -2);
}

// Skipping an item of an unknown description would drop it from the next save written back:
// the read stops with an error instead.
TEST_F(LocalUserTest, AnItemOfAnUnknownDescriptionStopsTheRead) {
    std::unique_ptr<LocalUserNode> node = JsonNode::Create<LocalUserNode>(
        R"({"_t":"LocalUserNode","userId":"u","items":[{"_t":"ItemNode","id":20004,"uid":1},{"_t":"ItemNode","id":55555,"uid":3}]})");
    try {
        user.ReadSaveData(*node);
        FAIL() << "an unknown item was skipped";
    } catch (const std::invalid_argument& e) {
        // The message has to name the unknown id, so that a failed load can be traced to its item.
        EXPECT_NE(std::string(e.what()).find("55555"), std::string::npos) << e.what();
    }
}

TEST_F(LocalUserTest, AnEmptyAnalyticsIdStaysEmpty) {
    std::unique_ptr<LocalUserNode> node =
        JsonNode::Create<LocalUserNode>(R"({"_t":"LocalUserNode","userId":"u","analyticsId":""})");
    user.ReadSaveData(*node);
    EXPECT_EQ(user.analyticsId, "");
    // A record without an items key reads as an empty inventory.
    EXPECT_EQ(user.ItemCount(), 0u);
}

TEST_F(LocalUserTest, WritesTheRecordItReadBack) {
    engine::LogCapture capture;
    std::unique_ptr<LocalUserNode> node = JsonNode::Create<LocalUserNode>(kUserRecord);
    user.ReadSaveData(*node);
    std::unique_ptr<LocalUserNode> written = user.WriteSaveData();
    const std::string text = written->ToJSONString();

    // The second user reads the same ids while the first still holds them in the shared registry.
    // Saved numbers are kept as they are, so 41 stays 41.
    LocalUser second;
    std::unique_ptr<LocalUserNode> reread = JsonNode::Create<LocalUserNode>(text);
    second.ReadSaveData(*reread);
    EXPECT_EQ(second.userId, "u-1");
    EXPECT_EQ(second.secret, "s3cr3t");
    EXPECT_EQ(second.ItemCount(), 3u);
    EXPECT_EQ(second.FindItem(kCoins)->GetCount(), 12);
    EXPECT_EQ(second.FindItem(kCoins)->rawUid(), 41);
    EXPECT_TRUE(second.FindItem(kCoins)->FindComponent<ItemViewedComponent>()->viewed);
    // Compares two written records rather than the hand-made input, whose layout the writer need
    // not reproduce. Equal texts show that another load and save changes nothing further.
    EXPECT_EQ(second.WriteSaveData()->ToJSONString(), text);
}

TEST_F(LocalUserTest, AddingAnItemNode) {
    AddedRecorder added(user);
    auto hatNode = JsonNode::Create<ItemNode>(
        R"({"_t":"ItemNode","id":20004,"uid":77,"components":[{"_t":"ItemViewedComponentNode","id":3,"viewed":true}]})");
    // A separate item keeps the uid and the component data of its node.
    BaseItem* hat = user.AddItem(*hatNode);
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->rawUid(), 77);
    EXPECT_TRUE(hat->FindComponent<ItemViewedComponent>()->viewed);

    auto coinsNode = JsonNode::Create<ItemNode>(
        R"({"_t":"ItemNode","id":20001,"uid":78,"components":[{"_t":"StackableComponentNode","id":1,"count":9}]})");
    BaseItem* coins = user.AddItem(*coinsNode);
    EXPECT_EQ(coins->GetCount(), 9);
    EXPECT_EQ(coins->rawUid(), 0);  // a stack takes only the amount
    EXPECT_EQ(added.events, (std::vector<std::pair<int, int>>{{kHat, 1}, {kCoins, 9}}));

    engine::LogCapture capture;
    ItemNode unknown;
    unknown.id = 424242;
    // Unlike reading a whole record, which throws for an unknown description, adding a single node
    // returns null. No event is raised, so the recorder stays at two.
    EXPECT_EQ(user.AddItem(unknown), nullptr);
    EXPECT_EQ(added.events.size(), 2u);

    // A corrupt count of separate items is capped, not turned into millions of objects.
    auto hats = JsonNode::Create<ItemNode>(
        R"({"_t":"ItemNode","id":20004,"components":[{"_t":"StackableComponentNode","id":1,"count":2000000000}]})");
    // Two items are owned already, so the growth is measured rather than the total. The event also
    // reports the capped 1000 and not the count in the node.
    const size_t before = user.ItemCount();
    EXPECT_NE(user.AddItem(*hats), nullptr);
    EXPECT_EQ(user.ItemCount() - before, 1000u);
    EXPECT_EQ(added.events.back(), (std::pair<int, int>{kHat, 1000}));
}

TEST_F(LocalUserTest, ReadingSomethingElseThanAUserRecordFails) {
    ItemNode notAUser;
    // The parameter accepts other node types as well, so a wrong one is only noticed at run time
    // and is answered with an exception.
    EXPECT_THROW(user.ReadSaveData(notAUser), std::invalid_argument);
}

// A record whose own id differs from its link's: the item is filed under the id its
// description has, so removing it leaves nothing behind in the index.
TEST(LocalUserIndexTest, AnItemReadFromTheRecordIsRemovedFromTheIndexItWasFiledIn) {
    // The link says 500 while the record it points to says 501. This test needs its own tiny
    // database for that, which is why it does not use the fixture.
    DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(
        R"({"links":[{"id":500,"path":"Items/Odd","typeName":"ItemDescription"}],"descriptions":{"Items/Odd":{"id":501}}})"));
    LocalUser user;
    user.ReadSaveData(
        *JsonNode::Create<LocalUserNode>(R"({"_t":"LocalUserNode","items":[{"_t":"ItemNode","id":500,"uid":7}]})"));
    ASSERT_EQ(user.ItemCount(), 1u);
    BaseItem* item = user.items().front().get();
    EXPECT_EQ(user.FindItem(item->itemDescription()->id), item);
    EXPECT_TRUE(user.TryRemoveItem(item));
    // Both ids are checked, as an entry left under either one would still point to the removed
    // item.
    EXPECT_EQ(user.FindItem(500), nullptr);
    EXPECT_EQ(user.FindItem(501), nullptr);
    EXPECT_EQ(user.ItemCount(), 0u);
    // No fixture cleans up here, so the global database and the id registry are cleared by hand
    // for the tests that follow.
    DescriptionDatabase::SetInstance(nullptr);
    UniqueIdCreator::Reset();
}

}  // namespace
}  // namespace brenmoor
