// The retry handle's back-off in real time (one pending wait, replaced by each request) and a
// lobby guest made from the local user.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/CoroutineManager.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/PlayerItems.h"
#include "data/utils/SocialUtils.h"
#include "engine/Time.h"
#include "social/CoroutineHandle.h"
#include "social/GuestModel.h"
#include "support/EngineTestSupport.h"
#include "support/ItemTestDatabase.h"

namespace brenmoor {
namespace {

class RetryHandleTest : public engine::testing::EngineTest {
protected:
    RetryHandleTest() { CoroutineManager::ClearDestroyed(); }
    // Steps 0.5 s frames until the method ran or the limit passed; the real seconds waited.
    double WaitForCall(double limit = 30.0) {
        const int before = calls;
        const double start = engine::Time::realtimeSinceStartupAsDouble();
        while (calls == before && engine::Time::realtimeSinceStartupAsDouble() - start < limit) engine.Step(0.5f);
        return engine::Time::realtimeSinceStartupAsDouble() - start;
    }
    int calls = 0;
    CoroutineHandle handle{[this] { ++calls; }, 5.0f, 12.0f};
};

TEST_F(RetryHandleTest, RetriesGrowToTheMaximumAndStartWaitsNothingAndResetsTheBackOff) {
    // Game time runs at a tenth: the waits are real time all the same.
    engine::Time::SetTimeScale(0.1f);
    const std::vector<std::pair<bool, float>> steps = {{true, 5.0f}, {true, 10.0f}, {true, 12.0f},
                                                       {false, 0.0f}, {true, 5.0f}};
    for (const auto& [retry, expected] : steps) {
        SCOPED_TRACE(expected);
        retry ? handle.Retry() : handle.Start();
        EXPECT_FLOAT_EQ(handle.delay, expected);
        // A 0 s wait ends in the next frame.
        EXPECT_NEAR(WaitForCall(), expected == 0.0f ? 0.5 : expected, 0.51);
    }
    EXPECT_EQ(calls, 5);
}

TEST_F(RetryHandleTest, ANewRequestReplacesThePendingWait) {
    handle.Retry();
    engine.Step(3.0f);
    handle.Retry();  // 10 s from now; the first wait would have ended 2 s later
    EXPECT_NEAR(WaitForCall(), 10.0, 0.51);
    EXPECT_EQ(calls, 1);
    handle.Start();
    handle.Stop();
    for (int i = 0; i < 4; ++i) engine.Step(0.5f);
    EXPECT_EQ(calls, 1) << "a stopped wait calls nothing";
}

TEST(GuestModelTest, AGuestMadeFromTheLocalUserShowsTheUsersProfileChoices) {
    test::ItemTestDatabase db;
    BrenmoorLocalUser user;
    user.userId = "me";
    user.facebookId = "fb-me";
    auto* profile = static_cast<PlayerProfileItem*>(user.AddItem(db.Item(test::kPlayerProfile), 1).front());
    profile->name = "Anna";
    profile->flagId = 7;
    profile->avatarId = 3;
    profile->useFacebookAvatar = true;
    profile->useFacebookName = false;
    GuestModel guest(user);
    const ISocialEntry& entry = guest;
    EXPECT_FALSE(guest.isFake);
    EXPECT_FALSE(guest.isLeader);
    EXPECT_EQ(entry.GetUserId(), "me");
    EXPECT_EQ(entry.GetName(), "Anna");
    EXPECT_EQ(guest.flagId, 7);
    EXPECT_EQ(guest.avatarId, 3);
    EXPECT_TRUE(entry.GetUseFacebookAvatar());
    EXPECT_FALSE(entry.GetUseFacebookName());
    EXPECT_EQ(entry.GetFacebookId(), "fb-me");
    // The pictures come from the ids, as every social row looks them up.
    EXPECT_EQ(entry.flag(), SocialUtils::GetFlagDescription(7));
    EXPECT_EQ(entry.avatar(), SocialUtils::GetAvatarDescription(3));
}

TEST(GuestModelTest, AGuestMadeFromAnIdIsARealFollowerWithNoProfileYet) {
    for (const GuestModel& guest : {GuestModel("u-7"), GuestModel(std::string("u-7"))}) {
        EXPECT_EQ(guest.userId, "u-7");
        EXPECT_FALSE(guest.isFake);
        EXPECT_FALSE(guest.isLeader);
        EXPECT_EQ(guest.name, "");
        EXPECT_EQ(guest.analyticsId, "");
        EXPECT_EQ(guest.flagId, 0);
        EXPECT_EQ(guest.avatarId, 0);
        EXPECT_FALSE(guest.useFacebookAvatar);
        EXPECT_FALSE(guest.useFacebookName);
        EXPECT_EQ(guest.facebookId, "");
    }
}

}  // namespace
}  // namespace brenmoor
