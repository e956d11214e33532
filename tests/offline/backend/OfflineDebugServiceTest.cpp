// The offline debug service, made from the five offline services as the debug menu makes it:
// the debug clock, currencies and points, a new game, a level jump that opens its chests, the
// unlock of every customization, the offerwall reward and the own-guild cheats.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "OfflineBackendFixture.h"
#include "data/items/ItemDescription.h"
#include "data/items/PlayerItems.h"
#include "data/items/VideoAdItems.h"
#include "data/nodes/GuildNodes.h"
#include "data/items/WeeklyChallenge.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "offline/backend/OfflineChallengeService.h"
#include "offline/backend/OfflineChestService.h"
#include "offline/backend/OfflineDebugService.h"
#include "offline/backend/OfflineGuildService.h"
#include "offline/backend/OfflineValidationService.h"

namespace brenmoor {
namespace {

using test::OfflineBackendTest;

// All services work on the one user record, and the debug service reaches the others through plain
// pointers. It is declared last so that it is destroyed before them. Tests change the record
// through the debug service and then read it directly, or compare it with what Saved loads back.
class OfflineDebugServiceTest : public OfflineBackendTest {
protected:
    OfflineDebugServiceTest() {
        Start();
        validation = std::make_unique<OfflineValidationService>(users.get(), nullptr, &clock);
        OfflineChestService::Settings chestSettings;
        chestSettings.gameDateTime = &clock;
        chests = std::make_unique<OfflineChestService>(users.get(), std::move(chestSettings));
        guilds = std::make_unique<OfflineGuildService>(users.get(), &messenger, &clock);
        debug = std::make_unique<OfflineDebugService>(validation.get(), chests.get(), guilds.get(), users.get(),
                                                      &messenger);
    }
    LocalUserNode& User() { return *users->localUserNode(); }
    static const ItemDescription& Item(int id) { return *FindItemDescription(id); }
    int32_t Count(int id) { return LocalUserNodeExtensions::GetItemCount(User(), Item(id)); }
    // The record as a restarted application reads it.
    std::string Saved() {
        // A second user service loads the stored data on its own. Its JSON equals that of the live
        // record only if every change so far has been written.
        auto restarted = NewUserService();
        restarted->GetOrCreateUser("analytics", nullptr);
        return restarted->localUserNode()->ToJSONString();
    }

    std::unique_ptr<OfflineValidationService> validation;
    std::unique_ptr<OfflineChestService> chests;
    std::unique_ptr<OfflineGuildService> guilds;
    std::unique_ptr<OfflineDebugService> debug;
};

TEST_F(OfflineDebugServiceTest, TheClockOffsetAndCurrenciesAreWrittenAtOnceEvenDuringAMatch) {
    // Ordinary saves wait while a match runs, so with this flag set only a forced save can make
    // the comparison with Saved succeed.
    matchRunning = true;
    debug->OffsetTime(3600.0f);
    // Offsets add up: 3600 + 60 gives 3660 seconds. A second call does not replace the first.
    debug->OffsetTime(60.0f);
    EXPECT_EQ(User().debugTimeOffset, 3660.0f);
    // Sets the count to an absolute value, whatever the player owned before.
    debug->SetItemCount(Item(10031), 7);
    EXPECT_EQ(Count(10031), 7);
    // The points are counted on this item, so the record needs one before AddChallengePoints is
    // called.
    auto weekly = std::make_unique<WeeklyChallengeItemNode>();
    weekly->id = 10105;
    weekly->uid = users->uidPool().BorrowId();
    LocalUserNodeExtensions::AddItem(User(), std::move(weekly));
    debug->AddChallengePoints(25);
    // The points arrive as tokens: the same call raises the token count and the weekly item's
    // points by 25 each.
    EXPECT_EQ(Count(10032), 25);
    EXPECT_EQ(LocalUserNodeExtensions::FindItem<WeeklyChallengeItemNode>(User())->points, 25);
    EXPECT_EQ(Saved(), User().ToJSONString()) << "forced saves ignore the match";
    debug->ResetTimeOffset();
    EXPECT_EQ(User().debugTimeOffset, 0.0f);
    matchRunning = false;
}

TEST_F(OfflineDebugServiceTest, AResetLeavesTheInitialItemsAndTheFixedOfflineIds) {
    // Moves the coins far from their initial 500, so that finding 500 afterwards can only come
    // from the reset.
    debug->SetItemCount(Item(10031), 9999);
    bool called = false;
    debug->ResetGame([&] { called = true; });
    // No time is run before this check, so the callback must come within the call itself.
    EXPECT_TRUE(called);
    EXPECT_EQ(Count(10031), 500);
    EXPECT_EQ(Count(10030), 100);
    // User() is asked again after the reset, and no reference from before it is used, since the
    // reset may put a new record in place.
    EXPECT_EQ(User().userId, "OfflineUserId");
    EXPECT_EQ(Saved(), User().ToJSONString());
}

TEST_F(OfflineDebugServiceTest, SkippingToALevelAtOrBelowTheCurrentOneChangesNothingButStillAnswers) {
    auto* level = LocalUserNodeExtensions::FindItem<PlayerLevelItemNode>(User());
    ASSERT_NE(level, nullptr);
    const int32_t before = level->level;
    bool called = false;
    // Asks for exactly the current level, the edge of the condition. The result must still carry a
    // reward list, present but empty.
    debug->SkipToLevel(before, [&](SkipToLevelDebugResultNode* result) {
        called = true;
        ASSERT_TRUE(result->rewards.has_value());
        EXPECT_TRUE(result->rewards->empty());
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(level->level, before);
}

TEST_F(OfflineDebugServiceTest, UnlockingOwnsOneOfEveryCustomizationAndThePlaceholderSeasonOnlyWhenAsked) {
    struct Row {
        bool includeInvalidSeason;
        std::vector<int32_t> counts;  // of the free card, the paid non-card and the unreleased card
    };
    // The rows share one record, and unlocking takes nothing away, so the row without the
    // placeholder season must come first. The repeated last row shows that a second unlock does
    // not raise a count above 1.
    const std::vector<Row> rows = {{false, {1, 0, 0}}, {true, {1, 0, 1}}, {true, {1, 0, 1}}};
    for (const Row& row : rows) {
        // The match covers only the unlock, so the write has to happen inside that call.
        matchRunning = true;
        debug->UnlockItems(row.includeInvalidSeason);
        matchRunning = false;
        EXPECT_EQ((std::vector<int32_t>{Count(10480), Count(10481), Count(10482)}), row.counts)
            << "including the placeholder season: " << row.includeInvalidSeason;
        EXPECT_EQ(Saved(), User().ToJSONString()) << "written even during a match";
    }
}

TEST_F(OfflineDebugServiceTest, AnOfferwallRewardIsRecordedGrantedAndAnnouncedUnderOneTransactionId) {
    const int32_t cash = Count(10030);
    const size_t messages = messenger.GetMessages().size();
    // Two grants of 35 and 5 must raise the cash by 40 and be kept as two transactions in one
    // record item, each with its own id.
    debug->DebugGrantTapJoyReward("ignored", 35);
    debug->DebugGrantTapJoyReward("ignored", 5);
    EXPECT_EQ(Count(10030), cash + 40);
    auto* record = LocalUserNodeExtensions::FindItem<TapJoyTransactionItemNode>(User());
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->fulfilledTransactions->size(), 2u);
    const auto& first = *record->fulfilledTransactions->front();
    EXPECT_EQ(first.count, 35);
    EXPECT_EQ(first.id.size(), 10u);
    EXPECT_NE(first.id, record->fulfilledTransactions->back()->id);
    ASSERT_EQ(messenger.GetMessages().size(), messages + 2);
    // Index messages is the first entry added after the size was taken, so it belongs to the grant
    // of 35.
    const OfflineMessage& announced = messenger.GetMessages()[messages];
    ASSERT_NE(announced.payload, nullptr);
    // The payload is searched as text for the id, which ties the message to the recorded
    // transaction without knowing the payload's type.
    EXPECT_NE(announced.payload->ToJSONString().find(first.id), std::string::npos);
    EXPECT_EQ(Saved(), User().ToJSONString());
}

TEST_F(OfflineDebugServiceTest, TheOwnGuildCheatsJoinPromoteAddAndRejectWithoutLosingAMember) {
    const std::string me = *User().userId;
    debug->ForceUserToOwnGuild();  // not a member: nothing to promote
    // Turns the player's place in the guild into a number: 1000 for the owner, 100 for a manager,
    // 10 for a member and 0 for none. The highest place is tested first. The guild is fetched anew
    // on each call, because the cheats may change or replace it.
    auto roleOf = [&](const std::string& userId) {
        const OwnDetailGuildNode* guild = guilds->ownGuildNode();
        if (guild == nullptr) return 0;
        if (guild->ownerUserId == userId) return 1000;
        // The id lists are optional, and a missing list counts as one without the user.
        auto in = [&](const auto& ids) { return ids && std::find(ids->begin(), ids->end(), userId) != ids->end(); };
        return in(guild->managerUserIds) ? 100 : in(guild->memberUserIds) ? 10 : 0;
    };
    EXPECT_EQ(roleOf(me), 0);

    // G1 appears twice, so the test can tell removing the first match from removing all of them.
    for (const char* guildId : {"G1", "G2", "G1"}) {
        auto application = std::make_unique<GuildApplicationNode>();
        application->guildId = guildId;
        guilds->sentGuildApplicationNodes()->push_back(std::move(application));
    }
    debug->RejectOwnGuildApplication("G1");
    std::vector<std::string> left;
    for (const auto& a : *guilds->sentGuildApplicationNodes()) left.push_back(*a->guildId);
    EXPECT_EQ(left, (std::vector<std::string>{"G2", "G1"})) << "the first matching application goes";

    const size_t messages = messenger.GetMessages().size();
    debug->AcceptOwnGuildApplication("Leader", "G2");
    EXPECT_EQ(roleOf(me), 10);
    EXPECT_EQ(guilds->ownGuildNode()->id, "G2");
    // Joining one guild clears the remaining applications too, including the one for G1.
    EXPECT_TRUE(guilds->sentGuildApplicationNodes()->empty());
    EXPECT_EQ(messenger.GetMessages().size(), messages + 1);
    EXPECT_EQ(messenger.GetMessages().back().senderUserId, "Leader");

    const std::string formerOwner = guilds->ownGuildNode()->ownerUserId.value_or("");
    // This local hides the fixture's user service of the same name for the rest of the test.
    const int32_t users = guilds->ownGuildNode()->usersCount();
    debug->ForceUserToOwnGuild();
    EXPECT_EQ(roleOf(me), 1000);
    // The former owner becomes an ordinary member rather than dropping out, so ownership changes
    // hands while the member count stays the same.
    EXPECT_EQ(roleOf(formerOwner), 10);
    EXPECT_EQ(guilds->ownGuildNode()->usersCount(), users);
    debug->AddUserToLocalGuild(Role::Manager);
    EXPECT_EQ(guilds->ownGuildNode()->usersCount(), users + 1);
    // The added user gets a generated id of 10 characters and goes to the end of the list for the
    // requested role.
    EXPECT_EQ(guilds->ownGuildNode()->managerUserIds->back().size(), 10u);
}

}  // namespace
}  // namespace brenmoor
