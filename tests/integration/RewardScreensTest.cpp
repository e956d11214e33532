// The reward screens through the root on the offline backend: an offline match's rewards panel
// with its entries and the boost of a simulated rewarded video, and a chest revealed tap by tap
// into its summary.
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "core/localization/ILocalization.h"
#include "data/items/Chests.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/VideoAdItems.h"
#include "data/saves/DataStorage.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/ads/AdPrivacyMenus.h"
#include "menus/match/GameOverRewardsMenu.h"
#include "menus/rewards/ChestRevealMenu.h"
#include "menus/rewards/ItemContainerReveal.h"
#include "ui/menus/MenuBase.h"
#include "engine/Transform.h"
#include "meta/flows/RewardsFlows.h"
#include "offline/backend/OfflineUserService.h"
#include "root/OfflineMatchRun.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsSuite.h"
#include "services/ads/FakeAdProvider.h"
#include "ui/rewards/RewardEntry.h"
#include "ui/rewards/RewardsPanel.h"

namespace brenmoor {

// The simulated ad network switched on, as a developer build has it.
class RewardScreensFakeAdProviderDescription : public FakeAdProviderDescription {
public:
    bool active() const override { return true; }
    BRENMOOR_REFLECT(RewardScreensFakeAdProviderDescription, FakeAdProviderDescription)
};
// The registered name must equal the typeName that kLinks gives for 93101, since the description
// is named there by a string and not by the C++ type.
BRENMOOR_REGISTER_HERE(RewardScreensFakeAdProviderDescription)

namespace testing {
namespace reward_screens_test {
namespace {

// The same id stands in kRecords as the conversion currency, as a boostable item and as the
// chest's first reward, so a change here has to be made there too.
constexpr int COINS_ID = 10031;

// Each path here is the key of one record in kRecords, and the ids tie the records together: the
// boost 93120 points to the group 93110, which lists the provider 93101. The tests look up 93120
// and 93140 by number.
const char* const kLinks = R"(
  {"id": 93101, "path": "Ads/RewardsSimulated", "typeName": "RewardScreensFakeAdProviderDescription"},
  {"id": 93110, "path": "Ads/RewardsSimulatedGroup", "typeName": "AdProviderGroupDescription"},
  {"id": 93120, "path": "Ads/MatchBoost", "typeName": "BoostVideoAdItemDescription"},
  {"id": 93130, "path": "Chests/Conversions", "typeName": "RarityCurrencyConversionsDescription"},
  {"id": 93140, "path": "Chests/Gift", "typeName": "ChestItemDescription"})";
// The expected values of the tests come from these numbers. A boostFactor of 1.0 adds the shown
// amount once more, and the chest's 25 and 3 are the card texts and the coin gain checked below.
const char* const kRecords = R"(
  "Ads/RewardsSimulated": {"platforms": [11]},
  "Ads/RewardsSimulatedGroup": {"adProviders": [93101]},
  "Ads/MatchBoost": {"adProviderGroup": 93110, "analyticsType": 0, "eligibleItems": [10032, 10031], "boostFactor": 1.0},
  "Chests/Conversions": {"currencyItem": 10031, "rarityCurrencyConversions": [{"rarity": 1, "count": 20}]},
  "Chests/Gift": {"rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 25},
                                                  {"resourceItemDescription": 10032, "count": 3}]}})";

// Every draw in the middle of its range: the simulated video plays after 5 s and never fails,
// whatever the match before it drew.
class MiddleDraws final : public engine::IRandomSource {
public:
    float Value() override { return 0.5f; }
    // Whole-number draws take the lower bound and not the middle: Range(2, 9) gives 2 here, while
    // the float overload gives 5.5 for the same bounds.
    int32_t Range(int32_t minInclusive, int32_t) override { return minInclusive; }
    float Range(float minInclusive, float maxInclusive) override { return (minInclusive + maxInclusive) / 2.0f; }
};

// The fixture offers two views of the same item count: Held reads the running program's user,
// Saved reads what has reached the data folder. Comparing them shows whether a reward was stored
// as well as displayed.
struct RewardScreens : Startup {
    RewardScreens() { BackendStandIn::Set(nullptr); }
    // The error lines logged so far, for a failure's message.
    std::string ErrorsLogged() const {
        std::string text;
        // Warnings are gathered along with errors, each message on its own line in the order
        // logged.
        for (const auto& r : log.Records())
            if (r.level >= engine::LogLevel::Warning) text += r.message + "\n";
        return text;
    }
    // The id must belong to an installed description, because the lookup's result is dereferenced
    // unchecked.
    int Held(int id) const { return MainController::instance->localUser->GetItemCount(*FindItemDescription(id), false); }
    // Opens a second user service on the same data folder, as a restart would, and counts the item
    // in the user it loads. Nothing is taken from the running program, so a reward that exists
    // only in memory does not show up here. The result is -1 when there is no user node, which
    // keeps that case apart from a count of zero.
    int Saved(int id) const {
        OfflineUserService::Settings settings;
        settings.storage = std::make_shared<LocalDataStorage>(dataDir.string());
        OfflineUserService restarted(nullptr, std::move(settings));
        // Has to come before localUserNode is read, which is still checked for null afterwards.
        restarted.GetOrCreateUser("analytics", nullptr);
        return restarted.localUserNode() != nullptr
                   ? LocalUserNodeExtensions::GetItemCount(*restarted.localUserNode(), *FindItemDescription(id))
                   : -1;
    }
};

// Plays a whole match, stops at the rewards panel, boosts one entry through the simulated video,
// then lets the run finish. The amount is checked in three places: the live user, the entry's
// label and the save.
TEST_F(RewardScreens, AMatchEndsInItsRewardsPanelAndTheBoostComesThroughASimulatedVideo) {
    // A fixed seed gives the match the same sequence of draws on each run of the test.
    engine::SeededRandom seeded(20261229);
    engine::ScopedRandomSource random(seeded);
    InstallDatabase(kLinks, kRecords);
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    std::vector<std::string> lines;
    OfflineMatchRun run(GameMode::DeathMatch, [&](const std::string& line) { lines.push_back(line); });
    GameOverRewardsMenu* menu = nullptr;
    bool ended = false;
    // At most 36000 frames of 1/60 s, so 600 s of game time, after which the test goes on to fail
    // at an assertion instead of hanging.
    for (int frame = 0; frame < 60 * 600 && !ended; ++frame) {
        // The rewards menu comes after the match: no search walks the arena while it runs.
        menu = run.step() != OfflineMatchRun::Step::Match ? engine::FindObjectOfType<GameOverRewardsMenu>() : nullptr;
        // An active collect button is the sign that the panel is ready. The break comes before
        // Tick, so the run is not ticked again until the loop at the end of the test.
        if (menu != nullptr && menu->collectButton != nullptr && menu->collectButton->activeSelf()) break;
        ended = run.Tick();
        engine.Step(1.0f / 60.0f);
    }
    // The last line the run printed goes into the message, since it tells how far the match came.
    ASSERT_NE(menu, nullptr) << (lines.empty() ? std::string("no output") : lines.back());
    RewardsPanel& panel = *menu->rewardsPanel;
    EXPECT_FALSE(panel.matchId.empty());
    ASSERT_FALSE(panel.rewardEntries.empty());
    RewardEntry* boostable = nullptr;
    for (const auto& entry : panel.rewardEntries) {
        EXPECT_TRUE(entry->gameObject().activeSelf()) << "every entry has appeared";
        // The first entry with an active boost button is taken; the loop still goes on to check
        // that the remaining entries are visible.
        if (entry->boostButton->activeSelf() && boostable == nullptr) boostable = entry.Get();
    }
    ASSERT_NE(boostable, nullptr) << "the match's tokens or coins offer the boost";
    const int id = boostable->reward->itemDescription()->id;
    // Read before the button is pressed, because the later check is on the difference and the
    // match itself may have changed the total.
    const int before = Held(id);
    const int shown = boostable->reward->count;

    std::vector<bool> adViews;  // whether each ad view reported was completed
    std::string adErrors;       // what the simulated network answered instead, for a failure's message
    // The handler writes to adViews and adErrors by reference. Both are declared before the
    // subscription object, so they outlive it when the test ends.
    auto sending = AnalyticsSuite::AnalyticsEventSendingEvent.Subscribe([&](AnalyticsEvent& event) {
        if (event.eventName == AnalyticsEventName::adView)
            adViews.push_back(event.GetParam(AnalyticsEventParameter::adCompleted).AsBool());
        if (event.eventName == AnalyticsEventName::adError)
            adErrors += event.GetParam(AnalyticsEventParameter::errorMessage).AsString() + "; ";
    });
    AdManager& ads = *MainController::instance->adManager;
    const auto& boost = *DescriptionDatabase::instance().FindDescription<BoostVideoAdItemDescription>(93120);
    // The button is pressed only once a provider is available for this boost; a press before that
    // could end in an ad error instead of a video.
    ASSERT_TRUE(RunUntil([&] { return ads.HasAdProviderAvailable(boost); }, 30 * 30)) << "the simulated network is up";
    bool watched = false;
    {
        MiddleDraws middle;
        // Replaces the seeded source until the end of this block. The source object is declared
        // first so that it outlives the scope that refers to it.
        engine::ScopedRandomSource steady(middle);
        boostable->boostButton->GetComponent<engine::Button>()->Press();
        // Polled until the press has an outcome. A video view is finished as completed and sets
        // watched; an error menu is dismissed and leaves watched false. Both end the wait, so a
        // failed ad does not use up the whole time limit.
        auto answered = [&] {
            if (FakeAdView* view = engine::FindObjectOfType<FakeAdView>()) {
                view->Finish(true);
                watched = true;
                return true;
            }
            // An error menu already on its way out, or one without its button yet, does not count
            // as an answer.
            if (AdErrorMenu* error = engine::FindObjectOfType<AdErrorMenu>();
                error != nullptr && !error->IsPendingDestroy() && error->okButton != nullptr) {
                error->okButton->onClick.Invoke();
                return true;
            }
            return false;
        };
        // The result is not checked here, because the assertion on watched covers a timeout too
        // and prints the collected ad errors.
        RunUntil(answered, 30 * 20);
        for (int i = 0; i < 10; ++i) Frame();
    }
    ASSERT_TRUE(watched) << "ad errors: " << adErrors << "\n" << ErrorsLogged();
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_EQ(Held(id) - before, shown) << "factor 1: the shown amount once more";
    // With 30 shown, the user gains 30 and the label reads "60": the label holds the original and
    // the boost together, while the difference above holds the boost alone.
    EXPECT_EQ(boostable->amountLabel->text, std::to_string(2 * shown));
    EXPECT_FALSE(boostable->boostButton->activeSelf());
    ASSERT_FALSE(adViews.empty());
    EXPECT_TRUE(adViews.back()) << "the watched video is reported with its rewards";

    menu->OnNextButtonClicked();
    // The run needs further ticks after the button to reach its end, here within 3600 frames, or
    // 60 s of game time.
    for (int frame = 0; frame < 60 * 60 && !ended; ++frame) {
        ended = run.Tick();
        engine.Step(1.0f / 60.0f);
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(Saved(id), Held(id)) << "the backend granted the same boost";
}

// Opens the chest through the flow's entry point, so the callback, the reveal scene and the
// summary are checked together. The chest holds two rewards, hence two taps for the cards and a
// third for the summary.
TEST_F(RewardScreens, AChestIsRevealedTapByTapAndSummarised) {
    InstallDatabase(kLinks, kRecords);
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    BrenmoorLocalUser& user = *MainController::instance->localUser;
    const int coinsBefore = Held(COINS_ID);
    // The cast gives null if the added item is not a chest, which the next assertion catches
    // before the dereference.
    auto* chest = dynamic_cast<ChestItem*>(user.AddItem(*FindItemDescription(93140), 1).front());
    ASSERT_NE(chest, nullptr);
    int done = 0;
    // Counts its calls instead of setting a flag, so the check for 1 at the end also catches a
    // second call.
    RewardsFlowScreens::Get().openChestReveal(*chest, ChestOpenMethod::Unknown, nullptr, true, [&] { ++done; });
    ChestRevealMenu* reveal = engine::FindObjectOfType<ChestRevealMenu>();
    ASSERT_NE(reveal, nullptr);
    // The reveal menu exists before its rewards do, so the list must not be read until this holds.
    ASSERT_TRUE(RunUntil([&] { return reveal->rewardsKnown(); }));
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(reveal->rewards.size(), 2u) << ErrorsLogged();
    EXPECT_EQ(reveal->rewardCountText->text, "2");
    std::vector<std::string> cards;
    for (int tap = 0; tap < 2; ++tap) {
        // Noted before the tap, so that the wait is for the index to move past it. Waiting for any
        // valid index would pass at once on the second tap, with the first card still active.
        const int index = reveal->activeRewardIndex;
        reveal->Tap();
        ASSERT_TRUE(RunUntil([&] { return reveal->activeRewardIndex > index; }, 120));
        ChestRewardEntry* entry = reveal->activeRewardEntry.Get();
        ASSERT_NE(entry, nullptr);
        cards.push_back(entry->countText->text);
        for (int i = 0; i < 150; ++i) Frame();
    }
    EXPECT_EQ(cards, (std::vector<std::string>{"25", "3"})) << "coins before tokens";
    EXPECT_FALSE(reveal->rewardCountPanel->activeSelf());
    reveal->Tap();
    ChestSummaryMenu* summary = nullptr;
    // The condition also stores the menu it finds, so summary is set when the wait succeeds.
    ASSERT_TRUE(RunUntil([&] { return (summary = engine::FindObjectOfType<ChestSummaryMenu>()) != nullptr; }));
    EXPECT_EQ(summary->rewards.size(), 2u);
    summary->OnCollectClick();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(engine::FindObjectOfType<ChestSummaryMenu>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<ChestRevealScene>(), nullptr) << "the scene went with the summary";
    EXPECT_EQ(Held(COINS_ID), coinsBefore + 25);
    // The live count and the saved count must both rise by the chest's 25 coins.
    EXPECT_EQ(Saved(COINS_ID), coinsBefore + 25);
}

// The reveal and then its summary stand in the menu's place: the main menu is hidden under
// them and shown again once the summary is collected.
TEST_F(RewardScreens, AChestRevealAndItsSummaryHideTheMenuBelowUntilCollected) {
    InstallDatabase(kLinks, kRecords);
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MenuBase* mainMenu = MenuBase::topMenu();
    ASSERT_NE(mainMenu, nullptr);
    BrenmoorLocalUser& user = *MainController::instance->localUser;
    auto* chest = dynamic_cast<ChestItem*>(user.AddItem(*FindItemDescription(93140), 1).front());
    ASSERT_NE(chest, nullptr);
    // Created directly with the main menu as the one below, where the previous test goes through
    // the rewards flow. No completion callback is passed.
    ChestRevealMenu* reveal = ChestRevealMenu::Create(*chest, mainMenu, ChestOpenMethod::Unknown, nullptr, true, nullptr);
    ASSERT_NE(reveal, nullptr);
    Frame();
    EXPECT_TRUE(mainMenu->hidden()) << "under the reveal";
    ASSERT_TRUE(RunUntil([&] { return reveal->rewardsKnown(); }));
    ChestSummaryMenu* summary = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Taps on each poll, whatever the reveal is showing. The menu is looked up afresh each
            // time, because the pointer from above may no longer be valid once the summary takes
            // over.
            if (ChestRevealMenu* live = engine::FindObjectOfType<ChestRevealMenu>()) live->Tap();
            return (summary = engine::FindObjectOfType<ChestSummaryMenu>()) != nullptr;
        },
        600));
    Frame();
    EXPECT_TRUE(mainMenu->hidden()) << "under the summary";
    summary->OnCollectClick();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(mainMenu->hidden());
    // The same menu object must be on top again, not merely some visible menu.
    EXPECT_EQ(MenuBase::topMenu(), mainMenu);
}

// A snake won from a chest is drawn as it comes: its tail segment and its head, both in the
// snake's default colour.
TEST_F(RewardScreens, TheSnakeUnlockedMenuDrawsTheTailSegmentAndTheHeadInTheDefaultColour) {
    InstallDatabase(kLinks, kRecords);
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    const SnakeSkinItemDescription* skin = nullptr;
    for (const SnakeSkinItemDescription& each : DescriptionDatabase::instance().FindDescriptions<SnakeSkinItemDescription>())
        if (skin == nullptr && each.tailSegmentDescription != nullptr && !each.prefabReference.empty()) skin = &each;
    ASSERT_NE(skin, nullptr);
    ChestSnakeUnlockedMenu* menu = ChestSnakeUnlockedMenu::Create(*skin, MenuBase::topMenu());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->snakeContainer, nullptr);
    std::vector<std::string> drawn;
    for (engine::Transform* child : menu->snakeContainer->children())
        if (auto* entry = child->gameObject().GetComponent<ChestSnakeUnlockedSegmentEntry>())
            drawn.push_back(entry->shownTemplate);
    // Order matters: the tail segment is the first child and the head the second. Children without
    // the entry component are skipped in this list, and the loop below then fails on them.
    EXPECT_EQ(drawn, (std::vector<std::string>{skin->tailSegmentDescription->GetIconPrefab(), skin->prefabReference}));
    for (engine::Transform* child : menu->snakeContainer->children()) {
        auto* entry = child->gameObject().GetComponent<ChestSnakeUnlockedSegmentEntry>();
        ASSERT_NE(entry, nullptr);
        // Exactly one child means the model was really created from the template, and not created
        // twice; the template name alone would not show that.
        EXPECT_EQ(entry->iconContainer->childCount(), 1u) << entry->shownTemplate << ": its model made";
    }
    EXPECT_EQ(menu->nameText->text, ILocalization::instance()->Get(skin->name));
}

}  // namespace
}  // namespace reward_screens_test
}  // namespace testing
}  // namespace brenmoor
