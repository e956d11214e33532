/*
 * Checks how a reward entry turns mastery experience into level-ups, waits for their answers and
 * then shows what the levels gave. The fixture installs a database with one skin and points the
 * screen services at its own user, game mode and level-up function. That function takes the level
 * at once but queues the answer, so a test decides when it arrives. A test calls Make to add
 * experience and set the reward, Answer to release the oldest queued answer, and Run to let the
 * entry's coroutine advance.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Rewards.h"
#include "data/items/SnakeMastery.h"
#include "data/items/SnakeSkinItem.h"
#include "data/items/BaseItem.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTestSupport.h"
#include "ui/rewards/RewardScreenServices.h"
#include "ui/rewards/RewardTemplates.h"
#include "ui/rewards/SnakeMasteryRewardEntry.h"

namespace brenmoor {
namespace snake_mastery_reward_entry_test {
namespace {

// Repeats the id in the JSON below, whose typeName makes it a snake skin; the casts to the skin
// types in the fixture rest on that.
constexpr int kSkin = 31001;

// A skin of three levels (500, 1500, 4000), each rewarding coins (50, 70, 90).
const char* kDatabase = R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 10031, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 31001, "path": "Skins/M", "typeName": "SnakeSkinItemDescription"}
 ],
 "snakeLinks": [{"id": 31001, "colorIds": [], "segmentIds": [], "eggId": 0}],
 "descriptions": {
  "Items/Coins": {"id": 10031},
  "Skins/M": {"id": 31001, "componentDescriptions": [{"_t": "SnakeMasteryComponentDescription", "id": 2, "levels": [
    {"masteryLevel": 1, "level": 1, "exp": 500, "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 50}]}},
    {"masteryLevel": 1, "level": 2, "exp": 1500, "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 70}]}},
    {"masteryLevel": 2, "level": 3, "exp": 4000, "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 90}]}}]}]}
 }})";

// The services hold lambdas that capture this fixture, so they must be cleared before its members
// go.
struct MasteryEntry : engine::testing::EngineTest {
    MasteryEntry() {
        // Must come before the item look-up below, which reads the skin's description from this
        // database.
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase));
        UniqueIdCreator::Reset();
        // The cast gives null if the item is of another class; the first test asserts on it before
        // anything else.
        skin = dynamic_cast<SnakeSkinItem*>(user.FindOrCreateItem(*FindItemDescription(kSkin)));
        RewardTemplates::Register();
        RewardScreenServices& services = RewardScreenServices::Get();
        // Starts from empty services, so nothing set by another test is left in the ones not
        // assigned here.
        services = {};
        services.localUser = [this] { return &user; };
        // The device's half of a level-up; the test answers each one.
        services.tryLevelUpMastery = [this](SnakeMasteryComponent& component, std::function<void()> answered,
                                            std::shared_ptr<IRequest>& request) {
            request = nullptr;
            // A refused level-up queues nothing, so the size of answers equals the number of
            // levels taken and not yet answered.
            if (component.LevelUp() == nullptr) return false;
            answers.push_back(std::move(answered));
            return true;
        };
        // Reads mode at the time of the call, so a test that wants another mode sets it before
        // Make.
        services.currentGameMode = [this] { return mode; };
    }
    ~MasteryEntry() override {
        RewardScreenServices::Get() = {};
        DescriptionDatabase::SetInstance(nullptr);
        UniqueIdCreator::Reset();
    }

    SnakeMasteryComponent& mastery() { return *skin->FindComponent<SnakeMasteryComponent>(); }
    // The experience goes in before SetReward, because setting the reward is what takes the
    // levels. It adds up on the one skin over several calls: Make(200) and then Make(400) reach
    // 600, enough for the first level at 500.
    SnakeMasteryRewardEntry* Make(int32_t exp) {
        engine::GameObject* object = engine::Templates::Get().Instantiate(RewardTemplates::SNAKE_MASTERY_REWARD_ENTRY);
        auto* entry = object->GetComponent<SnakeMasteryRewardEntry>();
        mastery().AddExp(exp);
        // The reward carries the experience of this call, not the skin's total.
        auto reward = std::make_shared<SnakeMasteryReward>(
            static_cast<const SnakeSkinItemDescription*>(skin->itemDescription()), exp);
        entry->SetReward(reward, false);
        return entry;
    }
    // Needs at least one queued answer. The callback is moved out and erased before it runs, so
    // the queue is already consistent if the callback asks for another level-up.
    void Answer() {
        auto answered = std::move(answers.front());
        answers.erase(answers.begin());
        if (answered) answered();
    }
    // Advances in steps of 0.1 s, so 0.5 is about five frames. Rounding in the running sum can
    // shift the end by a step, so the tests keep their checks well away from the moments of
    // change.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.1f) engine.Step(0.1f);
    }

    BrenmoorLocalUser user;
    SnakeSkinItem* skin = nullptr;
    std::optional<GameMode> mode = GameMode::DeathMatch;
    std::vector<std::function<void()>> answers;
};

TEST_F(MasteryEntry, ExperienceForTwoLevelsTakesBothAndShowsEachLevelsRewardOneAfterTheOther) {
    ASSERT_NE(skin, nullptr);
    SnakeMasteryRewardEntry* entry = Make(2500);
    EXPECT_EQ(mastery().level(), 3);
    EXPECT_EQ(mastery().exp, 500);
    // The top level is reached: no third level-up.
    ASSERT_EQ(entry->levelUpRewards.size(), 2u);
    // The rewards are those of the levels left behind, 1 and 2, hence 50 and 70; the 90 of level 3
    // does not appear.
    EXPECT_EQ(static_cast<const ResourceRewardDescription*>(entry->levelUpRewards[0])->count, 50);
    EXPECT_EQ(static_cast<const ResourceRewardDescription*>(entry->levelUpRewards[1])->count, 70);
    EXPECT_EQ(entry->amountLabel->text, "2500");
    EXPECT_TRUE(entry->amountLabel->gameObject().activeSelf());

    // Loading until both answers are in, oldest first.
    const struct {
        std::size_t pending;
        bool loading;
    } steps[] = {{2, true}, {1, true}, {0, false}};
    // Started while both answers are outstanding, so the waiting is done by the routine itself.
    engine::RoutineHandle appear = entry->StartCoroutine(entry->PlayAppearAnimation());
    for (const auto& step : steps) {
        SCOPED_TRACE(step.pending);
        EXPECT_EQ(entry->levelUpRequests.size(), step.pending);
        EXPECT_EQ(entry->AreRewardsReady(), step.pending == 0);
        EXPECT_EQ(entry->loadingPanel->activeSelf(), step.loading);
        EXPECT_EQ(entry->contentPanel->activeSelf(), !step.loading);
        // The last pass also runs this half second before it leaves the loop, so the display is
        // already 0.5 s old when the checks after the loop begin.
        Run(0.5f);
        if (step.pending == 0) break;
        EXPECT_FALSE(entry->milestonePanel->activeSelf()) << "appears only once every answer is in";
        Answer();
    }
    // Then each level's reward for 1.5 s: the routine is still showing the second one two and
    // a half seconds after the last answer and done after four.
    Run(0.5f);
    EXPECT_TRUE(entry->milestonePanel->activeSelf());
    EXPECT_FALSE(entry->masteryExpPanel->activeSelf());
    Run(1.5f);
    EXPECT_TRUE(appear.IsRunning());
    Run(1.5f);
    EXPECT_FALSE(appear.IsRunning());
}

TEST_F(MasteryEntry, TwoAnswersInOneFrameStillShowEachLevelsRewardInTurn) {
    SnakeMasteryRewardEntry* entry = Make(2500);
    ASSERT_EQ(entry->levelUpRewards.size(), 2u);
    engine::RoutineHandle appear = entry->StartCoroutine(entry->PlayAppearAnimation());
    // Lets the routine reach its wait first, so both answers then fall between two of its steps.
    Run(0.5f);
    ASSERT_EQ(answers.size(), 2u);
    Answer();
    Answer();
    EXPECT_TRUE(entry->AreRewardsReady());
    EXPECT_TRUE(entry->contentPanel->activeSelf());
    // Both levels' 1.5 s, as when answered one at a time.
    Run(0.5f);
    EXPECT_TRUE(entry->milestonePanel->activeSelf());
    // Now 2.5 s after the answers: past the first reward's 1.5 s, before the end of the second at
    // 3.0 s.
    Run(2.0f);
    EXPECT_TRUE(appear.IsRunning());
    Run(1.5f);
    EXPECT_FALSE(appear.IsRunning());
}

TEST_F(MasteryEntry, WithoutAMatchTheLevelsAreTakenButNeitherWaitedForNorShown) {
    // Has to be set before Make, which takes the levels.
    mode = std::nullopt;
    SnakeMasteryRewardEntry* entry = Make(2500);
    EXPECT_EQ(mastery().level(), 3);
    EXPECT_TRUE(entry->levelUpRewards.empty());
    EXPECT_TRUE(entry->AreRewardsReady());
    EXPECT_FALSE(entry->loadingPanel->activeSelf());
    // The level-ups were still requested, so their answers are queued although the entry keeps no
    // rewards for them.
    EXPECT_EQ(answers.size(), 2u);
    // Their answers do not touch the entry.
    Answer();
    EXPECT_TRUE(entry->AreRewardsReady());
}

TEST_F(MasteryEntry, TooLittleExperienceShowsTheExperiencePanelAndAnswersAfterTheEntryIsGoneAreDropped) {
    SnakeMasteryRewardEntry* small = Make(200);
    EXPECT_TRUE(small->levelUpRewards.empty());
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(small->masteryExpPanel->activeSelf());
    EXPECT_FALSE(small->milestonePanel->activeSelf());

    // On top of the 200 from before this makes 600: one level for 500, with 100 left over.
    SnakeMasteryRewardEntry* entry = Make(400);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(entry->AreRewardsReady());
    // From here the entry pointer must not be used. The step lets the destruction go through
    // before the answer is delivered, and the level taken earlier stays.
    engine::Destroy(&entry->gameObject());
    engine.Step(0.1f);
    Answer();
    EXPECT_EQ(mastery().level(), 2);
}

}  // namespace
}  // namespace snake_mastery_reward_entry_test
}  // namespace brenmoor
