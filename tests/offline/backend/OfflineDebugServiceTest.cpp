// The offline debug service, made from the five offline services as the debug menu makes it:
// the debug clock, currencies and points, a new game, and a level jump that opens its chests.
#include <gtest/gtest.h>

#include <memory>

#include "OfflineBackendFixture.h"
#include "data/items/ItemDescription.h"
#include "data/items/PlayerItems.h"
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
    matchRunning = true;
    debug->OffsetTime(3600.0f);
    debug->OffsetTime(60.0f);
    EXPECT_EQ(User().debugTimeOffset, 3660.0f);
    debug->SetItemCount(Item(10031), 7);
    EXPECT_EQ(Count(10031), 7);
    auto weekly = std::make_unique<WeeklyChallengeItemNode>();
    weekly->id = 10105;
    weekly->uid = users->uidPool().BorrowId();
    LocalUserNodeExtensions::AddItem(User(), std::move(weekly));
    debug->AddChallengePoints(25);
    EXPECT_EQ(Count(10032), 25);
    EXPECT_EQ(LocalUserNodeExtensions::FindItem<WeeklyChallengeItemNode>(User())->points, 25);
    EXPECT_EQ(Saved(), User().ToJSONString()) << "forced saves ignore the match";
    debug->ResetTimeOffset();
    EXPECT_EQ(User().debugTimeOffset, 0.0f);
    matchRunning = false;
}

TEST_F(OfflineDebugServiceTest, AResetLeavesTheInitialItemsAndTheFixedOfflineIds) {
    debug->SetItemCount(Item(10031), 9999);
    bool called = false;
    debug->ResetGame([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_EQ(Count(10031), 500);
    EXPECT_EQ(Count(10030), 100);
    EXPECT_EQ(User().userId, "OfflineUserId");
    EXPECT_EQ(Saved(), User().ToJSONString());
}

TEST_F(OfflineDebugServiceTest, SkippingToALevelAtOrBelowTheCurrentOneChangesNothingButStillAnswers) {
    auto* level = LocalUserNodeExtensions::FindItem<PlayerLevelItemNode>(User());
    ASSERT_NE(level, nullptr);
    const int32_t before = level->level;
    bool called = false;
    debug->SkipToLevel(before, [&](SkipToLevelDebugResultNode* result) {
        called = true;
        ASSERT_TRUE(result->rewards.has_value());
        EXPECT_TRUE(result->rewards->empty());
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(level->level, before);
}

}  // namespace
}  // namespace brenmoor
