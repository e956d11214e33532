/*
 * Checks the way from a list of rewards to what the player sees and receives: sorting and merging
 * the list, showing the entries one by one, and granting a boost after a video or without one. The
 * fixture replaces the screen's services with callbacks that count calls and hold back the video's
 * answer, so each test decides when a video ends and how. Tests set the match id, hand over the
 * rewards, run frames until the panel has shown its last entry, and then compare the labels with
 * the user's inventory. The two are checked apart because showing a reward does not grant it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/items/BrenmoorLocalUser.h"
#include "core/app/IMainController.h"
#include "data/items/VideoAdItems.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/ui/rewards/RewardsTestDatabase.h"
#include "ui/rewards/RewardEntry.h"
#include "ui/rewards/RewardScreenServices.h"
#include "ui/rewards/RewardSortingUtil.h"
#include "ui/rewards/RewardTemplates.h"
#include "ui/rewards/RewardsPanel.h"

namespace brenmoor {
namespace rewards_panel_test {
namespace {

using namespace rewards_test;
using Ids = std::vector<std::pair<int, int>>;  // item id, count

// Keeps the order and any repeated ids, which the merging cases depend on.
std::vector<std::shared_ptr<const Reward>> Rewards(const Ids& ids) {
    std::vector<std::shared_ptr<const Reward>> rewards;
    for (auto [id, count] : ids) rewards.push_back(Of(id, count));
    return rewards;
}

// Turns rewards back into pairs so that whole lists can be compared. Every reward passed in must
// have an item description, because its id is read directly.
Ids IdsOf(const std::vector<std::shared_ptr<const Reward>>& rewards) {
    Ids ids;
    for (const auto& reward : rewards) ids.emplace_back(reward->itemDescription()->id, reward->count);
    return ids;
}

TEST(RewardSorting, ListsAreMergedDroppedOfVouchersAndSortedInTheOneOrder) {
    RewardsDatabase database;
    struct Case {
        const char* name;
        Ids given;
        Ids shown;
    };
    // Merged rewards stay at the first one's place: 10 and 15 coins become 25 in front of the hat.
    // Currencies lead, then snakes, each followed by its own parts, and then the rest. A part
    // takes its snake's place only if that snake is in the list.
    const Case cases[] = {
        {"coins merge into the first", {{kCoins, 10}, {kHat, 1}, {kCoins, 15}}, {{kCoins, 25}, {kHat, 1}}},
        {"a voucher is never shown", {{kVoucher, 2}, {kTokens, 4}}, {{kTokens, 4}}},
        {"currencies, then the snake with its part, then the rest",
         {{kSnakeS, 1}, {kSegmentOfS, 1}, {kAvatar, 1}, {kCoins, 50}, {kPaidGems, 3}, {kExperience, 100}},
         {{kCoins, 50}, {kPaidGems, 3}, {kExperience, 100}, {kSnakeS, 1}, {kSegmentOfS, 1}, {kAvatar, 1}}},
        {"the rarer snake and its parts first",
         {{kSnakeT, 1}, {kSegmentOfT, 1}, {kSnakeU, 1}},
         {{kSnakeU, 1}, {kSnakeT, 1}, {kSegmentOfT, 1}}},
        {"of equal snakes the later one first",
         {{kSnakeS, 1}, {kSegmentOfS, 1}, {kSnakeT, 1}, {kSegmentOfT, 1}},
         {{kSnakeT, 1}, {kSegmentOfT, 1}, {kSnakeS, 1}, {kSegmentOfS, 1}}},
        {"a part of a snake not won sorts by its card alone",
         {{kAvatar, 1}, {kSegmentOfAbsent, 1}, {kHat, 1}},
         {{kSegmentOfAbsent, 1}, {kAvatar, 1}, {kHat, 1}}},
    };
    for (const Case& c : cases) {
        const auto given = Rewards(c.given);
        EXPECT_EQ(IdsOf(RewardSortingUtil::PrepareForDisplay(given)), c.shown) << c.name;
        // Merging must work on copies: the first case shows 25 coins, while the given rewards
        // still hold 10 and 15.
        EXPECT_EQ(IdsOf(given), c.given) << c.name << ": the given rewards are left as they were";
    }
    // With no snakes in the list, the part's snake counts as not won and the value comes from the
    // part alone.
    const std::vector<int32_t> noSnakes;
    EXPECT_EQ(RewardSortingUtil::GetSortValue(*Of(kSegmentOfAbsent, 1), noSnakes), 512 + 1);
    const SnakeMasteryReward mastery(nullptr, 40);
    EXPECT_EQ(RewardSortingUtil::GetSortValue(mastery, noSnakes), -1) << "mastery sorts last";
}

// Stands in for everything the panel asks of the game: the user, the loading screen, the video
// cap, the videos and the backend claim. Its fields record the calls.
struct RewardsPanelTest : engine::testing::EngineTest {
    RewardsDatabase database;
    BrenmoorLocalUser user;
    int claims = 0;
    int loadingShown = 0;
    int loadingHidden = 0;
    bool capReached = false;
    std::vector<RewardScreenServices::RewardedVideoAnswer> videos;
    std::vector<bool> reports;  // whether each report carried rewards

    // Counts both calls, so that equal counts mean no loading screen is left open.
    struct Loading final : ILoadingScreen {
        RewardsPanelTest* test;
        explicit Loading(RewardsPanelTest* t) : test(t) {}
        void ShowLoadingScreen() override { ++test->loadingShown; }
        void HideLoadingScreen() override { ++test->loadingHidden; }
    } loading{this};

    RewardsPanelTest() {
        RewardTemplates::Register();
        RewardScreenServices& services = RewardScreenServices::Get();
        services.localUser = [this] { return &user; };
        services.loadingScreen = &loading;
        services.isCapReached = [this](const IVideoAdDescription&) { return capReached; };
        // Only stores the answer. The video stays open until a test calls it, which allows checks
        // while it is still running.
        services.showRewardedVideo = [this](const IVideoAdDescription&, RewardScreenServices::RewardedVideoAnswer a) {
            videos.push_back(std::move(a));
        };
        services.claimBoostGameRewards = [this] { ++claims; };
    }
    // The services object is shared and its callbacks point into this fixture, so it is reset
    // before the fixture goes away.
    ~RewardsPanelTest() override { RewardScreenServices::Get() = RewardScreenServices{}; }

    // Builds a fresh screen on each call and sets the match id before any rewards are given.
    RewardsPanel* Panel(const std::string& matchId) {
        engine::GameObject* root = engine::GameObject::Create("Screen");
        RewardsPanel* panel = RewardTemplates::BuildPanel(*root, {0.0f, 0.0f}, {900.0f, 240.0f});
        panel->matchId = matchId;
        return panel;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 30.0f);
    }
    // Until the panel says the last entry appeared.
    int DisplayFrames(RewardsPanel& panel) {
        int frames = 0;
        // The limit of 300 frames is ten seconds at this step, so a panel that never finishes ends
        // in a failed check and not in an endless loop.
        while (panel.displaying() && frames < 300) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    // Reads the user's inventory and not a label, so that what was granted can be told from what
    // is shown.
    int Coins() const { return user.GetItemCount(*FindItemDescription(kCoins), false); }
    int Tokens() const { return user.GetItemCount(*FindItemDescription(kTokens), false); }
};

TEST_F(RewardsPanelTest, EntriesAppearOneAfterAnotherAndTheSixthReanchorsTheRow) {
    // Five entries are the most that keep the row's original anchors; the sixth changes them.
    for (int count : {5, 6}) {
        RewardsPanel* panel = Panel("");
        int displayed = 0;
        auto subscription = panel->RewardsDisplayedEvent.Subscribe([&] { ++displayed; });
        const int ids[] = {kCoins, kPaidGems, kExperience, kSnakeS, kAvatar, kHat};
        Ids given;
        for (int i = 0; i < count; ++i) given.emplace_back(ids[i], 2);
        panel->SetRewards(Rewards(given));
        // The ids are all different and none is a voucher, so nothing is merged or dropped and
        // there is one entry for each reward.
        ASSERT_EQ(panel->rewardEntries.size(), static_cast<size_t>(count));
        // The first entry is active straight after SetRewards, before any frame has run.
        EXPECT_TRUE(panel->rewardEntries[0]->gameObject().activeSelf());
        EXPECT_FALSE(panel->rewardEntries[1]->gameObject().activeSelf()) << "the second waits for the first";
        EXPECT_GT(DisplayFrames(*panel), count) << "each entry plays its appearance";
        EXPECT_EQ(displayed, 1);
        for (const auto& entry : panel->rewardEntries) EXPECT_TRUE(entry->gameObject().activeSelf());
        const engine::RectTransform& row = *panel->rewardsContainer;
        // After the change the row hangs on the right edge over the full height, with its pivot in
        // the middle of that edge.
        const bool reanchored = row.anchorMin == glm::vec2(1.0f, 0.0f) && row.anchorMax == glm::vec2(1.0f, 1.0f) &&
                                row.pivot == glm::vec2(1.0f, 0.5f);
        EXPECT_EQ(reanchored, count == 6) << count << " entries";
    }
    RewardsPanel* empty = Panel("");
    int displayed = 0;
    // Subscribed before the rewards are set, because for an empty list the event is raised inside
    // SetRewards. The voucher is dropped, which leaves nothing to show.
    auto subscription = empty->RewardsDisplayedEvent.Subscribe([&] { ++displayed; });
    empty->SetRewards({Of(kVoucher, 1)});
    EXPECT_EQ(displayed, 1) << "a list with nothing to show is displayed at once";
}

TEST_F(RewardsPanelTest, AmountsShowForStacksAndForTwoOrMore) {
    struct Case {
        int id;
        int count;
        bool shown;
    };
    // Coins show their amount even for 1, the hat only from 2 upwards.
    for (const Case& c : {Case{kCoins, 1, true}, Case{kHat, 1, false}, Case{kHat, 3, true}}) {
        RewardsPanel* panel = Panel("");
        panel->SetRewards({Of(c.id, c.count)});
        ASSERT_EQ(panel->rewardEntries.size(), 1u);
        const RewardEntry& entry = *panel->rewardEntries[0].Get();
        EXPECT_EQ(entry.amountLabel->gameObject().activeSelf(), c.shown) << c.id << " x" << c.count;
        // The text is filled in even where the label is hidden.
        EXPECT_EQ(entry.amountLabel->text, std::to_string(c.count));
    }
}

TEST_F(RewardsPanelTest, AWatchedBoostGrantsCountsUpAndClaimsOnTheBackend) {
    // The granted amount and the label are rounded separately, each half going to the even
    // neighbour. For 5 tokens at factor 0.5 the grant is 2.5, so 2, and the label shows 5 + 2.5 =
    // 7.5, so 8, not 5 + 2.
    struct Case {
        float factor;
        int tokens;
        int boostReward;
        int shownAtEnd;
    };
    // 0.5 x 5 = 2.5 goes to 2; the label's 7.5 goes to 8.
    for (const Case& c : {Case{1.0f, 25, 25, 50}, Case{0.5f, 5, 2, 8}}) {
        DescriptionDatabase::instance().FindDescription<BoostVideoAdItemDescription>(int32_t{kBoost})->boostFactor = c.factor;
        // Emptied so that the first video and the first report belong to this round.
        videos.clear();
        reports.clear();
        // The user and the claim counter carry over from the first round, so the checks compare
        // differences.
        const int tokensBefore = Tokens();
        const int claimsBefore = claims;
        RewardsPanel* panel = Panel("match-7");
        panel->SetRewards(Rewards({{kTokens, c.tokens}, {kHat, 1}}));
        DisplayFrames(*panel);
        ASSERT_EQ(panel->rewardEntries.size(), 2u);
        RewardEntry& tokens = *panel->rewardEntries[0].Get();
        ASSERT_TRUE(tokens.boostButton->activeSelf());
        EXPECT_FALSE(panel->rewardEntries[1]->boostButton->activeSelf()) << "the hat is not boosted";
        // The press shows the loading screen and asks for one video. Until that video is answered,
        // the loading screen has been shown once more than it has been hidden.
        tokens.boostButton->GetComponent<engine::Button>()->Press();
        ASSERT_EQ(videos.size(), 1u);
        EXPECT_EQ(loadingShown, loadingHidden + 1);
        // Ends the video as fully watched. The second argument is the report, which receives the
        // granted rewards, or null when there were none.
        videos[0](true, [this](const std::vector<std::shared_ptr<Reward>>* rewards) { reports.push_back(rewards != nullptr); });
        EXPECT_EQ(loadingShown, loadingHidden);
        EXPECT_EQ(Tokens() - tokensBefore, c.boostReward);
        EXPECT_EQ(claims - claimsBefore, 1);
        EXPECT_EQ(reports, std::vector<bool>{true});
        EXPECT_FALSE(tokens.boostButton->activeSelf());
        // After one frame the label must have started from the original count without jumping to
        // the end, so it lies from the given tokens up to just below the final value.
        Frames(1);
        const int early = std::stoi(tokens.amountLabel->text);
        EXPECT_GE(early, c.tokens);
        EXPECT_LT(early, c.shownAtEnd);
        // Ninety frames at a thirtieth of a second are three seconds.
        Frames(90);  // past the count-up's two seconds
        EXPECT_EQ(tokens.amountLabel->text, std::to_string(c.shownAtEnd));
        EXPECT_EQ(tokens.reward->count, c.tokens) << "the shown reward keeps its count";
    }
}

TEST_F(RewardsPanelTest, AnUnfinishedVideoGrantsNothingAndIsStillReported) {
    RewardsPanel* panel = Panel("match-7");
    panel->SetRewards({Of(kCoins, 30)});
    DisplayFrames(*panel);
    // Calls the entry's handler directly, which asks for a video just as a press on the button
    // does.
    panel->rewardEntries[0]->OnBoost();
    ASSERT_EQ(videos.size(), 1u);
    videos[0](false, [this](const std::vector<std::shared_ptr<Reward>>* rewards) { reports.push_back(rewards != nullptr); });
    // The 30 coins on show are not granted by the panel itself, so without a boost the inventory
    // stays at zero.
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(claims, 0);
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_EQ(loadingShown, loadingHidden);
    EXPECT_TRUE(panel->rewardEntries[0]->boostButton->activeSelf()) << "the player may try again";
}

// Screens other than the match's end leave the match id empty; the ads the player bought away
// stay away there too, and the boost comes all the same.
TEST_F(RewardsPanelTest, WithTheCapReachedTheBoostComesWithoutAnAdOnEveryRewardsScreen) {
    // The service reads this field at the time of the call, so it is set before the panel is
    // built.
    capReached = true;
    // The two cases differ only in the match id; the boost must be the same with an empty one.
    struct Case {
        const char* screen;
        std::string matchId;
        int coins;
    };
    for (const Case& c : {Case{"the end of a match", "match-9", 40}, Case{"a level-up, a gift, a tutorial or the battle pass", "", 40}}) {
        const int before = Coins();
        const int claimsBefore = claims;
        RewardsPanel* panel = Panel(c.matchId);
        panel->SetRewards({Of(kCoins, 40), Of(kHat, 1)});
        // With the cap reached, no entry offers the button, not even the coins, which can
        // otherwise be boosted.
        for (const auto& entry : panel->rewardEntries) EXPECT_FALSE(entry->boostButton->activeSelf()) << c.screen;
        EXPECT_EQ(Coins(), before) << c.screen << ": nothing before the last entry appeared";
        // The boost is granted without any press once the last entry has appeared: 40 coins on
        // show add 40 to the inventory, with a single claim on the backend.
        DisplayFrames(*panel);
        EXPECT_EQ(Coins() - before, c.coins) << c.screen;
        EXPECT_EQ(claims - claimsBefore, 1) << c.screen;
        EXPECT_TRUE(videos.empty());
    }
}

}  // namespace
}  // namespace rewards_panel_test
}  // namespace brenmoor
