// The snake mastery and the achievements on the offline backend: a match's mastery experience
// levels the played skin up on the rewards screen, one confirmed level after another, each
// level's reward shown and saved; the mastery panel shows the skin's ladder; the achievements
// screen lists the groups in their order and a claim moves its group.
#include <memory>
#include <string>
#include <vector>

#include "integration/StartupFixture.h"
#include "data/items/Achievements.h"
#include "data/items/PlayerItems.h"
#include "data/items/SnakeMastery.h"
#include "data/items/SnakeSkinItem.h"
#include "data/saves/DataStorage.h"
#include "data/saves/ItemNodeExtensions.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/achievements/AchievementPanel.h"
#include "menus/mastery/SnakeMasteryPanel.h"
#include "meta/AchievementManager.h"
#include "offline/backend/OfflineUserService.h"
#include "root/OfflineMatchRun.h"
#include "support/GlWindow.h"
#include "support/StoredPicture.h"
#include "ui/rewards/RewardScreenServices.h"
#include "ui/rewards/SnakeMasteryRewardEntry.h"

namespace brenmoor::testing {
namespace mastery_and_achievements_test {
namespace {

constexpr int kCoins = 10031;
constexpr int kSkin = 10400;

// The shipped skin's ladder with a coin reward on each level.
void AddLadderRewards(std::string& text) {
    const std::string ladder =
        R"("levels": [{"masteryLevel": 1, "level": 1, "exp": 500}, {"masteryLevel": 1, "level": 2, "exp": 1500}, {"masteryLevel": 2, "level": 3, "exp": 4000}])";
    const std::size_t at = text.find(ladder);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, ladder.size(), R"("levels": [
        {"masteryLevel": 1, "level": 1, "exp": 500, "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 50}]}},
        {"masteryLevel": 1, "level": 2, "exp": 1500, "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 70}]}},
        {"masteryLevel": 2, "level": 3, "exp": 4000, "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 90}]}}])");
}

SnakeMasteryComponent* SkinMastery() {
    BrenmoorLocalUser* user = MainController::instance->localUser.get();
    auto* skin = user != nullptr ? user->FindItem<SnakeSkinItem>(kSkin) : nullptr;
    return skin != nullptr ? skin->FindComponent<SnakeMasteryComponent>() : nullptr;
}

struct MasteryRun : Startup {
    MasteryRun() { BackendStandIn::Set(nullptr); }

    // A DeathMatch wager whose prize is 2500 mastery experience, enough for the first two
    // levels (the kills add some, short of the top level's 4000), and an achievement counting
    // mastery levels.
    static void InstallDatabase() {
        std::string text = brenmoor::testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json");
        ASSERT_NO_FATAL_FAILURE(AddLadderRewards(text));
        // No player or pass level is reached, so that the coins counted are the ladder's.
        ASSERT_TRUE(ReplacePlayerLevels(text, R"([{"level": 1, "exp": 1000000}, {"level": 2, "exp": 1000000}])"));
        const std::string passExp = R"("expPerToken": 0.5)";
        ASSERT_NE(text.find(passExp), std::string::npos);
        text.replace(text.find(passExp), passExp.size(), R"("expPerToken": 0)");
        const std::size_t mode = text.find("\"Match/Modes/DeathMatch\": {");
        ASSERT_NE(mode, std::string::npos);
        const std::string id = R"("id": 10341,)";
        const std::size_t at = text.find(id, mode);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, id.size(), R"("id": 10341, "wagers": [90511],)");
        text.replace(text.find("\"links\": [") + 10, 0,
                     R"({"id": 90511, "path": "Match/Wagers/Mastery", "typeName": "WagerDescription"},
                        {"id": 90515, "path": "Items/Account/Achievements", "typeName": "AchievementItemDescription"},
                        {"id": 90516, "path": "Achievements/MasteryLevels", "typeName": "SnakeMasteryLevelAchievementDescription"},)");
        text.replace(text.find("\"descriptions\": {") + 17, 0,
                     R"("Match/Wagers/Mastery": {"id": 90511, "rankLoots": [{"rank": 1, "rewards": {}, "snakeMasteryExp": 2500}]},
                        "Items/Account/Achievements": {"id": 90515},
                        "Achievements/MasteryLevels": {"id": 90516, "completeValue": 5},)");
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text));
    }
};

TEST_F(MasteryRun, AMatchsMasteryExperienceLevelsTheSkinUpLevelByLevelAndShowsEachLevelsReward) {
    ASSERT_NO_FATAL_FAILURE(InstallDatabase());
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    ASSERT_EQ(mc->localUser->playerProfileItem()->skinId, kSkin);
    ASSERT_NE(SkinMastery(), nullptr);
    ASSERT_EQ(SkinMastery()->level(), 1);
    const int coinsBefore = mc->localUser->GetItemCount(*FindItemDescription(kCoins), false);

    // The entry as the rewards screen made it: loading while the level-ups are answered.
    engine::WeakRef<SnakeMasteryRewardEntry> entry;
    // The pending count when the entry is found and after each answer, taken as each answer
    // is handled: two answers may come in one frame.
    std::vector<std::size_t> pendingSeen;
    RewardScreenServices& services = RewardScreenServices::Get();
    ASSERT_TRUE(services.tryLevelUpMastery);
    // The wrapper refers to this test's locals: the root's own call comes back when they go.
    struct Restore {
        decltype(RewardScreenServices::tryLevelUpMastery) levelUp;
        ~Restore() { RewardScreenServices::Get().tryLevelUpMastery = levelUp; }
    } restore{services.tryLevelUpMastery};
    services.tryLevelUpMastery = [levelUp = services.tryLevelUpMastery, &entry, &pendingSeen](
                                     SnakeMasteryComponent& component, std::function<void()> answered,
                                     std::shared_ptr<IRequest>& request) {
        if (answered)
            answered = [answered = std::move(answered), &entry, &pendingSeen] {
                answered();
                if (SnakeMasteryRewardEntry* e = entry.Get()) pendingSeen.push_back(e->levelUpRequests.size());
            };
        return levelUp(component, std::move(answered), request);
    };
    bool milestonesShown = false;
    // The wager's experience and the kills'.
    int shownExp = 0;
    std::vector<std::string> lines;
    OfflineMatchRun run(GameMode::DeathMatch, [&](const std::string& line) { lines.push_back(line); });
    bool ended = false;
    for (int frame = 0; frame < 60 * 600 && !ended; ++frame) {
        ended = run.Tick();
        engine.Step(1.0f / 60.0f);
        // The entry comes with the rewards screen, after the match: no search walks the arena while it runs.
        if (!entry && run.step() != OfflineMatchRun::Step::Match) {
            auto found = engine::FindObjectsOfType<SnakeMasteryRewardEntry>(true);
            if (!found.empty()) {
                entry = found.front();
                pendingSeen.push_back(entry->levelUpRequests.size());
            }
        }
        if (SnakeMasteryRewardEntry* e = entry.Get()) {
            if (e->snakeMasteryReward != nullptr) shownExp = e->snakeMasteryReward->count;
            if (!e->levelUpRequests.empty()) {
                EXPECT_TRUE(e->loadingPanel->activeSelf());
                EXPECT_FALSE(e->contentPanel->activeSelf());
            }
            milestonesShown = milestonesShown || e->milestonePanel->activeInHierarchy();
            if (!e->levelUpRewards.empty()) {
                ASSERT_EQ(e->levelUpRewards.size(), 2u);
                // Each the reward of the level that was left.
                EXPECT_EQ(static_cast<const ResourceRewardDescription*>(e->levelUpRewards[0])->count, 50);
                EXPECT_EQ(static_cast<const ResourceRewardDescription*>(e->levelUpRewards[1])->count, 70);
            }
        }
    }
    ASSERT_TRUE(ended) << (lines.empty() ? std::string("no output") : lines.back());
    ASSERT_FALSE(run.failed()) << lines.back();
    ASSERT_FALSE(pendingSeen.empty()) << "the rewards screen showed no mastery entry";
    // Two requests, answered oldest first.
    EXPECT_EQ(pendingSeen, (std::vector<std::size_t>{2, 1, 0}));
    EXPECT_TRUE(milestonesShown);

    // Level 3 with the surplus over both levels' 2000; their coins on the player and in the save.
    ASSERT_GE(shownExp, 2500);
    ASSERT_NE(SkinMastery(), nullptr);
    EXPECT_EQ(SkinMastery()->level(), 3);
    EXPECT_EQ(SkinMastery()->exp, shownExp - 2000);
    EXPECT_EQ(mc->localUser->GetItemCount(*FindItemDescription(kCoins), false) - coinsBefore, 120);
    // One level-up message a level, counted by the achievement.
    const Achievement* counted = nullptr;
    for (AchievementGroup& group : mc->achievementManager->achievementGroups())
        for (Achievement* a : group.achievements)
            if (a->id() == 90516) counted = a;
    ASSERT_NE(counted, nullptr);
    EXPECT_EQ(counted->progressValue(), 2);

    OfflineUserService::Settings settings;
    settings.storage = std::make_shared<LocalDataStorage>(dataDir.string());
    OfflineUserService restarted(nullptr, std::move(settings));
    restarted.GetOrCreateUser("analytics", nullptr);
    ASSERT_NE(restarted.localUserNode(), nullptr);
    ItemNode* skin = LocalUserNodeExtensions::FindItem(*restarted.localUserNode(), kSkin);
    ASSERT_NE(skin, nullptr);
    auto* saved = ItemNodeExtensions::FindComponent<SnakeMasteryComponentNode>(*skin);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->level, 3);
    EXPECT_EQ(saved->exp, shownExp - 2000);
}

struct MasteryPanelStartup : Startup {
    MasteryPanelStartup() { BackendStandIn::Set(nullptr); }
};

TEST_F(MasteryPanelStartup, ThePanelShowsTheSkinsLadderFromItsLevelsToTheLast) {
    std::string text = brenmoor::testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json");
    ASSERT_NO_FATAL_FAILURE(AddLadderRewards(text));
    DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text));
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    SnakeMasteryComponent* mastery = SkinMastery();
    ASSERT_NE(mastery, nullptr);
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(SnakeMasteryPanel::PREFAB);
    ASSERT_NE(object, nullptr);
    auto* panel = object->GetComponent<SnakeMasteryPanel>();
    ASSERT_NE(panel, nullptr);

    const struct {
        int level;
        int exp;
        float progress;
        std::size_t milestones;
        bool firstEarned;
        bool lastEarned;
        std::string tooltip;
    } cases[] = {
        // Level 1 of the first mastery level's two: a quarter of its levels.
        {1, 250, 0.25f, 1, false, false, "250/500 mastery points"},
        // Level 2: the first milestone earned.
        {2, 750, 0.75f, 1, true, false, "750/1500 mastery points"},
        // The top level (mastery level 2) shows the level below's mastery level, every level
        // passed, and no tooltip text.
        {3, 100, 1.0f, 1, true, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        mastery->levelDescription = mastery->masteryDescription()->GetLevelDescription(c.level);
        mastery->exp = c.exp;
        panel->tooltipProgress->text.clear();
        panel->SetSnakeMasteryComponent(mastery);
        EXPECT_TRUE(object->activeSelf());
        EXPECT_NEAR(panel->progressBar->progress(), c.progress, 1e-5f);
        EXPECT_EQ(panel->title->text, "Snake mastery");
        ASSERT_EQ(panel->milestones().size(), c.milestones);
        SnakeMasteryMilestoneEntry* first = panel->milestones()[0].Get();
        ASSERT_NE(first, nullptr);
        // Placed halfway along the bar of two levels.
        EXPECT_FLOAT_EQ(engine::RectOf(first->gameObject()).anchoredPosition.x, panel->progressBar->fullWidth * 0.5f);
        EXPECT_EQ(first->earnedRewardPanel->activeSelf(), c.firstEarned);
        EXPECT_EQ(first->rewardPanel->activeSelf(), !c.firstEarned);
        EXPECT_EQ(panel->lastMilestone->earnedRewardPanel->activeSelf(), c.lastEarned);
        EXPECT_EQ(panel->lastMilestone->rewardPanel->activeSelf(), !c.lastEarned);
        EXPECT_EQ(panel->tooltipProgress->text, c.tooltip);
    }
    panel->SetSnakeMasteryComponent(nullptr);
    EXPECT_FALSE(object->activeSelf());
}

struct AchievementsStartup : Startup {
    AchievementsStartup() { BackendStandIn::Set(nullptr); }

    // Five groups (one kind each), in place of the shipped achievements; the DeathMatch wins
    // group has a second, higher target.
    static void InstallAchievements() {
        Startup::InstallDatabase(
            R"({"id": 90520, "path": "Items/Account/Achievements", "typeName": "AchievementItemDescription"},
               {"id": 90601, "path": "Achievements/Wins", "typeName": "DeathMatchWinAchievementDescription"},
               {"id": 90521, "path": "Achievements/MoreWins", "typeName": "DeathMatchWinAchievementDescription"},
               {"id": 90602, "path": "Achievements/Pellets", "typeName": "PelletEatenAchievementDescription"},
               {"id": 90603, "path": "Achievements/Kills", "typeName": "KillSnakeAchievementDescription"},
               {"id": 90605, "path": "Achievements/Deaths", "typeName": "DeathAchievementDescription"},
               {"id": 90609, "path": "Achievements/Magnets", "typeName": "ActivateMagnetAchievementDescription"})",
            R"("Items/Account/Achievements": {"id": 90520},
               "Achievements/Wins": {"id": 90601, "completeValue": 10,
                   "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 3}]}},
               "Achievements/MoreWins": {"id": 90521, "completeValue": 25,
                   "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 1}]}},
               "Achievements/Pellets": {"id": 90602, "completeValue": 100,
                   "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 1}]}},
               "Achievements/Kills": {"id": 90603, "completeValue": 100},
               "Achievements/Deaths": {"id": 90605, "completeValue": 4},
               "Achievements/Magnets": {"id": 90609, "completeValue": 4})",
            "Achievements/");
    }
    static Achievement* Find(int id) {
        for (AchievementGroup& group : MainController::instance->achievementManager->achievementGroups())
            for (Achievement* a : group.achievements)
                if (a->id() == id) return a;
        return nullptr;
    }
    // A: claimable; B at 80 %; C at 20 %; D and E (the higher id) collected at 100 %.
    static void SetProgress() {
        Find(90601)->progressValue(10);
        Find(90521)->progressValue(10);
        Find(90602)->progressValue(80);
        Find(90603)->progressValue(20);
        for (int id : {90605, 90609}) {
            Find(id)->progressValue(4);
            Find(id)->rewardCollected = true;
        }
    }
    static std::vector<int> Shown(const AchievementPanel& panel) {
        std::vector<int> ids;
        for (const auto& entry : panel.entries())
            if (entry) ids.push_back(entry->achievementGroup->availableAchievement()->id());
        return ids;
    }
};

TEST_F(AchievementsStartup, TheScreenListsGroupsInOrderAndAClaimMovesItsGroup) {
    InstallAchievements();
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    SetProgress();
    AchievementsMenu* menu = AchievementsMenu::Create();
    ASSERT_NE(menu, nullptr);
    Frame();
    AchievementPanel* panel = menu->panel;
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(Shown(*panel), (std::vector<int>{90601, 90602, 90603, 90609, 90605}));

    const struct {
        bool plain;
        std::string progress;
        bool quantityShown;
        bool claimable;
    } rows[] = {{false, "10/10", true, true},
                {false, "80/100", false, false},
                {false, "20/100", false, false},
                {true, "", false, false},
                {true, "", false, false}};
    for (std::size_t i = 0; i < panel->entries().size(); ++i) {
        SCOPED_TRACE(i);
        AchievementEntry* entry = panel->entries()[i].Get();
        ASSERT_NE(entry, nullptr);
        auto* progress = dynamic_cast<AchievementProgressEntry*>(entry);
        EXPECT_EQ(progress == nullptr, rows[i].plain);
        if (progress == nullptr) continue;
        EXPECT_EQ(progress->progressBar->text->text, rows[i].progress);
        EXPECT_EQ(progress->rewardsQuantity->gameObject().activeSelf(), rows[i].quantityShown);
        EXPECT_EQ(progress->claimRewardButton->gameObject().activeSelf(), rows[i].claimable);
        EXPECT_EQ(progress->notificationIndicator->activeSelf(), rows[i].claimable);
    }
    auto* claimable = dynamic_cast<AchievementProgressEntry*>(panel->entries()[0].Get());
    EXPECT_EQ(claimable->rewardsQuantity->text, "x3");
    EXPECT_EQ(claimable->achievementTitle->text, "Wins");

    // The claim grants the coins and rebuilds the list: the group now shows its next
    // achievement at 40 %, between 80 % and 20 %.
    MainController* mc = MainController::instance;
    const int coins = mc->localUser->GetItemCount(*FindItemDescription(10031), false);
    claimable->claimRewardButton->onClick.Invoke();
    EXPECT_EQ(mc->localUser->GetItemCount(*FindItemDescription(10031), false), coins + 3);
    EXPECT_TRUE(Find(90601)->rewardCollected);
    EXPECT_EQ(Shown(*panel), (std::vector<int>{90602, 90521, 90603, 90609, 90605}));
    // The old entry's button does nothing more.
    claimable->claimRewardButton->onClick.Invoke();
    EXPECT_EQ(mc->localUser->GetItemCount(*FindItemDescription(10031), false), coins + 3);
    Frame();
    EXPECT_EQ(panel->container->childCount(), 5u);
}

// The achievements screen as the OpenGL window backend draws it, against its stored picture.
// To redraw it:
//   BRENMOOR_UPDATE_REFERENCE=1 xvfb-run -a build/release/tests/integration_tests
//       --gtest_filter='AchievementsStartup.TheOpenGlBackendDrawsTheScreenAsStored'
TEST_F(AchievementsStartup, TheOpenGlBackendDrawsTheScreenAsStored) {
    GlWindow window = OpenGlWindow(engine);
    if (!window) GTEST_SKIP() << window.why;
    auto& display = window.display;
    InstallAchievements();
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    SetProgress();
    ASSERT_NE(AchievementsMenu::Create(), nullptr);
    for (int i = 0; i < 5; ++i) Frame();
    const engine::Bitmap image = display->ReadPixels();
    brenmoor::testing::ExpectDrawnAsStored(image, {"achievements_menu", 8, 0.01});
}

}  // namespace
}  // namespace mastery_and_achievements_test
}  // namespace brenmoor::testing
