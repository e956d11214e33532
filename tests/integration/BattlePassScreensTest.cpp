// The battle pass screens through the root on the offline backend: the track's states at the
// first, a middle and the last level with and without the premium track, levels bought for
// gems from the track's button, level-ups of a filled level, and the premium track bought after
// completed levels. The track is compared with a stored picture; to redraw it after a change:
//   BRENMOOR_UPDATE_REFERENCE=1 xvfb-run -a build/release/tests/integration_tests
//       --gtest_filter='BattlePassScreens.TheTrackIsDrawnAsStored'   (one command line)
// and look at tests/integration/reference/battle_pass_track.png.
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "core/app/GameActionQueue.h"
#include "support/GlWindow.h"
#include "support/StoredPicture.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/items/ItemComponents.h"
#include "data/items/MetaDescriptions.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/battlepass/BattlePassPurchaseLevelsMenu.h"
#include "menus/battlepass/BattlePassPurchaseMenus.h"
#include "menus/battlepass/BattlePassTrack.h"
#include "menus/rewards/RewardsFlowMenus.h"
#include "meta/BattlePassManager.h"
#include "meta/BattlePassPopup.h"
#include "meta/PurchaseEventManager.h"
#include "meta/PurchaseManager.h"
#include "services/store/Store.h"
#include "meta/flows/RewardsFlows.h"
#include "offline/backend/OfflineUserService.h"
#include "ui/menus/MenuBase.h"
#include "ui/rewards/BattlePassExperienceBar.h"
#include "ui/rewards/RewardEntry.h"
#include "ui/rewards/RewardTemplates.h"
#include "ui/rewards/RewardsPanel.h"
#include "engine/Templates.h"

namespace brenmoor::testing {
namespace battle_pass_screens_test {
namespace {

// The ids in the 93300s exist only in the links and records below, which repeat them as plain
// numbers because raw strings cannot take constants. A change here has to be made there as well.
constexpr int COINS = 10031;
constexpr int PASS = 93301;
constexpr int IAP = 93302;
constexpr int UNLOCK = 93303;
constexpr int TOKEN = 93305;
constexpr int BADGE = 93306;

// A fragment of comma-separated entries without enclosing brackets. The id and path of an entry
// must match the record of the same path in Records.
const char* const kLinks = R"(
  {"id": 93301, "path": "BattlePass/Season", "typeName": "BattlePassItemDescription"},
  {"id": 93302, "path": "BattlePass/Premium", "typeName": "BattlePassIapDescription"},
  {"id": 93303, "path": "BattlePass/Unlock", "typeName": "BattlePassUnlockItemDescription"},
  {"id": 93305, "path": "BattlePass/Token", "typeName": "ItemDescription"},
  {"id": 93306, "path": "BattlePass/Badge", "typeName": "ItemDescription"},
  {"id": 93307, "path": "BattlePass/PopupsAtOnce", "typeName": "PopupConfigurationDescription"})";

// Popups come at once, whatever the player's level (the shipped ones wait for a few levels).
// Four levels: the third has three free rewards and one premium one; the last has no premium.
std::string Records(const std::string& dynamicInfo = "") {
    // The season is laid around the present, from ten days ago to twenty days ahead, so the pass
    // is running whenever the test is.
    const DateTime now = DateTime::UtcNow();
    const std::string start = std::to_string(now.AddDays(-10).Ticks());
    const std::string end = std::to_string(now.AddDays(20).Ticks());
    // For example, coins(10) gives one resource reward of ten items with id 10031.
    auto coins = [](int count) {
        return R"({"resourceRewards": [{"resourceItemDescription": 10031, "count": )" + std::to_string(count) + "}]}";
    };
    // The cost of completing a level in gems: cash(20) on level 1 is what the purchase menu asks
    // for that level.
    auto cash = [](int count) { return R"({"cashCosts": [{"count": )" + std::to_string(count) + "}]}"; };
    // A level's free coins are ten times its number and its premium coins a hundred times, so a
    // sum reveals which rewards went into it: 330 is either level 3 with both tracks, or levels 1
    // and 2 with both. The extra component text lands inside an array after a first element, so it
    // must begin with a comma.
    return R"(
  "BattlePass/Season": {"id": 93301, "unlockItemDescription": 93303, "battlePassIap": 93302,
     "purchaseMenuPrefabReference": "Prefabs/BattlePass/BattlePassPurchaseMenu",
     "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1, "permanent": true})" + dynamicInfo + R"(],
     "timeGroup": {"specificTimes": [{"startDate": )" + start + R"(, "endDate": )" + end + R"(}]},
     "levels": [
     {"level": 1, "exp": 100, "rewards": )" + coins(10) + R"(, "premiumRewards": )" + coins(100) +
           R"(, "purchaseCosts": )" + cash(20) + R"(},
     {"level": 2, "exp": 200, "rewards": )" + coins(20) + R"(, "premiumRewards": )" + coins(200) +
           R"(, "purchaseCosts": )" + cash(30) + R"(},
     {"level": 3, "exp": 300, "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 30},
         {"resourceItemDescription": 93305, "count": 2}, {"resourceItemDescription": 93306, "count": 1}]},
      "premiumRewards": )" + coins(300) + R"(, "purchaseCosts": )" + cash(40) + R"(},
     {"level": 4, "exp": 400, "rewards": )" + coins(40) + R"(, "purchaseCosts": )" + cash(50) + R"(}]},
  "BattlePass/Premium": {"id": 93302, "skuId": "93302", "defaultUsd": 499, "originalUsd": 999, "battlePass": 93301,
     "rewards": )" + coins(500) + R"(},
  "BattlePass/Unlock": {"id": 93303, "battlePass": 93301},
  "BattlePass/Token": {"id": 93305, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "BattlePass/Badge": {"id": 93306},
  "BattlePass/PopupsAtOnce": {"id": 93307})";
}

struct BattlePassScreens : Startup {
    BattlePassScreens() { BackendStandIn::Set(nullptr); }

    // The database has to be installed before the launch reads it. The assertions here leave only
    // this method when they fail, so tests wrap the call in ASSERT_NO_FATAL_FAILURE to stop as
    // well.
    void Start(const std::string& dynamicInfo = "") {
        InstallDatabase(kLinks, Records(dynamicInfo));
        Launch();
        // The pass's advert opens at the first main menu; it is closed unbought.
        BaseBattlePassPurchaseMenu* advert = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (advert = engine::FindObjectOfType<BaseBattlePassPurchaseMenu>()) != nullptr; }));
        advert->gameObject().GetComponent<MenuBase>()->OnBackClick();
        ASSERT_TRUE(RunUntil(AtMainMenu));
        ASSERT_NE(Pass(), nullptr);
    }
    // This accessor and those built on it dereference the controller, so they are valid only after
    // Start has succeeded.
    static MainController& Mc() { return *MainController::instance; }
    static BrenmoorLocalUser& User() { return *Mc().localUser; }
    // The backend's copy of the player's data. Screens show User(), while purchases are decided on
    // this record, so preparing a test usually means changing both.
    static LocalUserNode& Record() { return *Mc().offlineUserService->localUserNode(); }
    static BattlePassItem* Pass() { return Mc().battlePassManager->battlePass(); }
    static int Held(int id) { return User().GetItemCount(*FindItemDescription(id), false); }
    // Gems come in two kinds under two ids. Only their sum is compared, so it does not matter from
    // which of them a price is taken.
    static int Gems() { return Held(10029) + Held(10030); }
    // Items the user and the device's backend both hold.
    static void Give(int id, int count) {
        // The items the user's side returns are the ones added to the record, so the two copies
        // agree.
        for (BaseItem* item : User().AddItem(*FindItemDescription(id), count))
            LocalUserNodeExtensions::AddItem(Record(), *item);
    }
    // The pass at that level with that experience, on the device and on its backend.
    static void SetPass(int level, int exp, bool unlocked) {
        BattlePassItem* pass = Pass();
        pass->levelDescription = pass->battlePassItemDescription()->GetLevelDescription(level);
        pass->stackableComponent()->count(exp);
        // The record may hold no node for the pass yet, in which case one is created with an id
        // from the backend's pool.
        auto* node = LocalUserNodeExtensions::FindOrCreateItem<BattlePassItemNode>(
            Record(), *pass->battlePassItemDescription(), Mc().offlineUserService->uidPool());
        node->level = level;
        // The premium track is owned by holding the unlock item. Testing isUnlocked first keeps a
        // repeated call from adding a second one or removing one that is not there.
        if (unlocked && !pass->isUnlocked()) Give(UNLOCK, 1);
        if (!unlocked && pass->isUnlocked()) User().TryRemoveItem(*FindItemDescription(UNLOCK), 1);
    }
    // Gives null both when the menu cannot be created and when it is not built within the limit,
    // so callers need a single check.
    BattlePassMenu* OpenTrack() {
        BattlePassMenu* menu = BattlePassMenu::Create();
        if (menu == nullptr) return nullptr;
        RunUntil([&] { return menu->built(); }, 60);
        return menu->built() ? menu : nullptr;
    }

    // One slot's states: l locked, g gold-locked, p get-pass, a achieved, c collected; an
    // empty slot is e, E when it shows completion.
    static std::string SlotState(engine::Transform& slot) {
        // Empty slots carry a component of their own and no reward entry, so they have to be
        // recognised first.
        if (auto* empty = slot.gameObject().GetComponent<BattlePassLevelEmptyEntry>())
            return empty->achieved->activeSelf() ? "E" : "e";
        auto* entry = slot.gameObject().GetComponent<BattlePassLevelRewardEntry>();
        // The letters are added in a fixed order, which makes the text comparable: "gpa" is a
        // gold-locked slot with the get-pass button and the achieved panel.
        std::string out;
        if (entry->locked->activeSelf()) out += "l";
        if (entry->goldLocked->activeSelf()) out += "g";
        if (entry->getPassBtn->activeSelf()) out += "p";
        if (entry->achievedPanel->activeSelf()) out += "a";
        if (entry->collectedIcon->activeSelf()) out += "c";
        return out;
    }
    static std::string TrackState(engine::Transform* track) {
        std::string out;
        for (engine::Transform* slot : track->children()) out += (out.empty() ? "" : ",") + SlotState(*slot);
        return out;
    }
    // "H[premium] 1[free|premium] ..." in track order.
    static std::string Track(const BattlePassMenu& menu) {
        // In "3[c,c,c|l,e,e]" level 3 has three free slots, and its single premium reward is
        // followed by two empty slots that fill the track to the same length. Children that are
        // neither the head nor a level are left out.
        std::string out;
        for (engine::Transform* child : menu.levelContainer->children()) {
            if (!out.empty()) out += " ";
            if (auto* head = child->gameObject().GetComponent<BattlePassIapEntry>()) {
                out += "H[" + TrackState(head->premiumTrack) + "]";
            } else if (auto* level = child->gameObject().GetComponent<BattlePassLevelEntry>()) {
                out += std::to_string(level->levelDescription->level) + "[" + TrackState(level->baseTrack) + "|" +
                       TrackState(level->premiumTrack) + "]";
            }
        }
        return out;
    }
    // Writes each reward as id and count, such as "10031x10,locked 10031x100". The locked type is
    // tested first, so it reads as locked even if it also counts as a premium reward.
    static std::string Describe(const std::vector<std::shared_ptr<const Reward>>& rewards) {
        std::string out;
        for (const auto& reward : rewards) {
            if (!out.empty()) out += ",";
            if (dynamic_cast<const PremiumLockedResourceReward*>(reward.get()) != nullptr)
                out += "locked ";
            else if (dynamic_cast<const PremiumResourceReward*>(reward.get()) != nullptr)
                out += "premium ";
            out += std::to_string(reward->itemDescription()->id) + "x" + std::to_string(reward->count);
        }
        return out;
    }
};

TEST_F(BattlePassScreens, TheTrackShowsEachLevelInItsState) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // One started program serves all the cases, so each case sets the pass afresh and closes its
    // menu before the next.
    struct Case {
        const char* name;
        int level;
        int exp;
        bool unlocked;
        const char* track;
        bool getPass;
        bool buyLevels;
        const char* progress;
        int centredLevel;
        float firstBarFill;  // share of the current level's bar
        bool tooltips;
    };
    // The third case holds 450 experience where level 3 needs 300: the text and the bar stop at
    // 300/300 instead of running over.
    const Case cases[] = {
        {"first level, locked", 1, 0, false, "H[gpa] 1[c|l] 2[c|l] 3[c,c,c|l,e,e] 4[c|e]", true, false, "0/100 XP", 1, 0.0f,
         true},
        {"middle level, locked", 2, 50, false, "H[ga] 1[ac|gpa] 2[c|l] 3[c,c,c|l,e,e] 4[c|e]", true, false, "50/200 XP", 2,
         0.25f, true},
        {"middle level filled past its need, unlocked", 3, 450, true,
         "H[ac] 1[ac|ac] 2[ac|ac] 3[c,c,c|c,e,e] 4[c|e]", false, true, "300/300 XP", 3, 1.0f, true},
        {"last level, unlocked", 4, 0, true, "H[ac] 1[ac|ac] 2[ac|ac] 3[ac,ac,ac|ac,E,E] 4[c|e]", false, false, "0/400 XP", 4,
         0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pass is set before the track opens, because the track is built from the state it
        // finds.
        SetPass(c.level, c.exp, c.unlocked);
        BattlePassMenu* menu = OpenTrack();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Track(*menu), c.track);
        // The two buttons exclude each other in these cases: without the premium track the pass is
        // offered, with it levels are. On the last level with the pass owned there is nothing left
        // to buy and both are hidden.
        EXPECT_EQ(menu->purchaseBattlePassButton->activeSelf(), c.getPass);
        EXPECT_EQ(menu->purchaseLevelsButton->activeSelf(), c.buyLevels);
        EXPECT_EQ(menu->progressTooltip->text, c.progress);
        EXPECT_EQ(menu->battlePassName->text, "SEASON");
        auto* centred = menu->centredEntry()->GetComponent<BattlePassLevelEntry>();
        ASSERT_NE(centred, nullptr);
        EXPECT_EQ(centred->levelDescription->level, c.centredLevel);
        const BattlePassExperienceBar& bar = *centred->experienceBar;
        // The fill is drawn as a width, so it is compared with the width of the whole bar: 50 of
        // 200 experience is a quarter of it.
        EXPECT_FLOAT_EQ(bar.experience->sizeDelta.x, c.firstBarFill * engine::RectOf(bar.gameObject()).sizeDelta.x);
        EXPECT_EQ(bar.level->text, std::to_string(c.centredLevel));
        EXPECT_EQ(bar.tooltipTrigger->gameObject().activeSelf(), c.tooltips);
        menu->gameObject().GetComponent<MenuBase>()->OnBackClick();
        // A closed menu needs some frames to go away; without them the next case could still meet
        // it.
        for (int i = 0; i < 3; ++i) Frame();
    }
}

TEST_F(BattlePassScreens, LevelsAreBoughtWithGemsFromTheTrack) {
    ASSERT_NO_FATAL_FAILURE(Start());
    struct Case {
        const char* name;
        int level;
        int gems;
        int adds;  // plus presses
        const char* title;
        const char* rewards;
        int cost;
        bool plusAtStart;
        int levelAfter;  // unchanged when short of gems
    };
    // For levels 1 to 3 with both tracks the coins are 10 + 100 + 20 + 200 + 30 + 300 = 660 and
    // the price is 20 + 30 + 40 = 90 gems. Level 4 is the last one and cannot be bought, so a
    // purchase leads there at most.
    const Case cases[] = {
        {"one level", 1, 100, 0, "Buy level 1", "10031x110", 20, true, 2},
        {"three levels, the plus stops before the last", 1, 100, 3, "Buy levels 1 to 3",
         "10031x660,93305x2,93306x1", 90, true, 4},
        {"the second-to-last level alone", 3, 100, 1, "Buy level 3", "10031x330,93305x2,93306x1", 40, false, 4},
        {"short of gems", 1, 10, 0, "Buy level 1", "10031x110", 20, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The premium track is owned in every case, so the rewards listed for a level include its
        // premium ones.
        SetPass(c.level, 0, true);
        // Exactly the gems of the case (the short case is refused before anything is sent).
        for (int id : {10029, 10030})
            if (Held(id) > 0) User().TryRemoveItem(*FindItemDescription(id), Held(id));
        Give(10029, c.gems);
        // Earlier cases leave coins behind, so the balances are taken after the preparation and
        // only differences are compared.
        const int gems = Gems();
        const int coins = Held(COINS);
        BattlePassMenu* track = OpenTrack();
        ASSERT_NE(track, nullptr);
        track->PurchaseLevel();
        auto* menu = engine::FindObjectOfType<BattlePassPurchaseLevelsMenu>();
        ASSERT_NE(menu, nullptr);
        // On level 3 the plus is off from the start, as no further level is for sale. The minus is
        // off everywhere because one level is the least that can be bought.
        EXPECT_EQ(menu->plusButton->interactable, c.plusAtStart);
        EXPECT_FALSE(menu->minButton->interactable);
        // Presses beyond the last level for sale must change nothing: from level 1 the third press
        // still leaves levels 1 to 3.
        for (int i = 0; i < c.adds; ++i) menu->AddLevel();
        // Only the case of three levels gets here. Tokens and badges come from level 3 alone, so
        // removing it leaves the coin slot with 10 + 100 + 20 + 200 = 330.
        if (c.adds >= 2) {
            // Dropping the last level drops exactly the slots of its own items.
            ASSERT_EQ(menu->rewardEntries.size(), 3u);
            // The pointer is kept to show that the coin slot is updated in place and not replaced
            // by a new one.
            BattlePassLevelRewardEntry* coinSlot = menu->rewardEntries.at(COINS);
            menu->RemoveLevel();
            EXPECT_EQ(Describe(menu->rewards()), "10031x330");
            EXPECT_EQ(menu->rewardEntries.size(), 1u);
            EXPECT_EQ(menu->rewardEntries.at(COINS), coinSlot);
            EXPECT_EQ(menu->title->text, "Buy levels 1 to 2");
            menu->AddLevel();
        }
        EXPECT_EQ(menu->title->text, c.title);
        EXPECT_EQ(Describe(menu->rewards()), c.rewards);
        EXPECT_EQ(menu->cost->text, std::to_string(c.cost));
        EXPECT_EQ(menu->rewardEntries.size(), std::string(c.rewards).empty() ? 0u : menu->rewards().size());
        menu->Purchase();
        if (c.gems < c.cost) {
            EXPECT_FALSE(menu->purchasing());
            ASSERT_NE(MenuBase::topMenu(), nullptr);
            // The refusal opens a menu on top of the purchase menu, so that one has to be closed
            // first.
            EXPECT_EQ(MenuBase::topMenu()->gameObject().name(), "NotEnoughGemsMenu");
            MenuBase::topMenu()->OnBackClick();
            menu->gameObject().GetComponent<MenuBase>()->OnBackClick();
        } else {
            // A second press while the request is out buys nothing more.
            EXPECT_TRUE(menu->purchasing());
            EXPECT_FALSE(menu->buyButton->interactable);
            menu->Purchase();
            BattlePassPurchaseRewardsMenu* rewards = nullptr;
            ASSERT_TRUE(RunUntil([&] { return (rewards = engine::FindObjectOfType<BattlePassPurchaseRewardsMenu>()) != nullptr; }));
            // The purchase menu stays until its rewards have been acknowledged, which is why its
            // disappearance is awaited only after this click.
            rewards->OnFinishClicked();
            ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<BattlePassPurchaseLevelsMenu>() == nullptr; }));
            EXPECT_EQ(Gems(), gems - c.cost);
            // Skips the six characters of "10031x" and reads up to the comma:
            // "10031x660,93305x2,93306x1" gives 660. The expected text must therefore begin with
            // the coins.
            EXPECT_EQ(Held(COINS) - coins, std::stoi(std::string(c.rewards).substr(6)));
            for (int i = 0; i < 3; ++i) Frame();
            // The track is rebuilt at the new level.
            ASSERT_TRUE(RunUntil([&] { return track->built(); }, 60));
            EXPECT_EQ(track->centredEntry()->GetComponent<BattlePassLevelEntry>()->levelDescription->level, c.levelAfter);
        }
        // Checked for both outcomes: when gems are short, the expected level is the one the case
        // started with.
        EXPECT_EQ(Pass()->level(), c.levelAfter);
        for (int i = 0; i < 3; ++i) Frame();
        track->gameObject().GetComponent<MenuBase>()->OnBackClick();
        for (int i = 0; i < 3; ++i) Frame();
    }
}

// The device's record cannot pay what the screen could: the backend refuses, nothing is taken
// or given, and the buy button comes back for another try.
TEST_F(BattlePassScreens, ALevelPurchaseTheBackendRefusesLeavesTheLevelAndTheBuyButton) {
    ASSERT_NO_FATAL_FAILURE(Start());
    SetPass(1, 0, true);
    // Empties both kinds of gems from the backend's record only, leaving the user's side
    // untouched.
    for (int id : {10029, 10030}) {
        const ItemDescription& gem = *FindItemDescription(id);
        const int32_t saved = LocalUserNodeExtensions::GetItemCount(Record(), gem);
        if (saved > 0) LocalUserNodeExtensions::TryRemoveItem(Record(), gem, saved);
    }
    // Added to the user alone, not through Give: the screen has to believe in a balance that the
    // record does not hold, or the request would not go out.
    User().AddItem(*FindItemDescription(10029), 100);
    const int gems = Gems();
    const int coins = Held(COINS);
    BattlePassMenu* track = OpenTrack();
    ASSERT_NE(track, nullptr);
    track->PurchaseLevel();
    auto* menu = engine::FindObjectOfType<BattlePassPurchaseLevelsMenu>();
    ASSERT_NE(menu, nullptr);
    menu->Purchase();
    EXPECT_TRUE(menu->purchasing());
    EXPECT_FALSE(menu->buyButton->interactable);
    // The end of the request is the only signal here, since a refusal opens no rewards menu that
    // could be waited for.
    ASSERT_TRUE(RunUntil([&] { return !menu->purchasing(); }, 60));
    EXPECT_TRUE(menu->buyButton->interactable);
    EXPECT_EQ(engine::FindObjectOfType<BattlePassPurchaseRewardsMenu>(), nullptr);
    EXPECT_EQ(Pass()->level(), 1);
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Held(COINS), coins);
    // The user's pass alone would not show a level stored on the backend's side, so the record is
    // read as well.
    auto* saved = LocalUserNodeExtensions::FindItem<BattlePassItemNode>(Record());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->level, 1) << "the device's record took no level either";
}

TEST_F(BattlePassScreens, AFilledLevelIsTakenByTheLevelUpMenu) {
    ASSERT_NO_FATAL_FAILURE(Start());
    struct Case {
        const char* name;
        bool unlocked;
        int exp;
        std::vector<std::string> menus;  // the rewards each menu shows, in order
        int levelAfter;
    };
    // Level 1 needs 100 experience and level 2 needs 200, so 300 fills both exactly and the flow
    // shows two menus, ending on level 3. Locked premium rewards are shown but not granted.
    const Case cases[] = {
        {"premium locked", false, 100, {"10031x10,locked 10031x100"}, 2},
        {"two in a row", false, 300, {"10031x10,locked 10031x100", "10031x20,locked 10031x200"}, 3},
        {"premium owned", true, 100, {"10031x10,premium 10031x100"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPass(1, c.exp, c.unlocked);
        const int coins = Held(COINS);
        bool ended = false;
        // The callback writes to a local variable by reference, so the flow has to end before the
        // loop body does; the wait further down sees to that.
        BattlePassRewardsFlow::Start(true, [&ended] { ended = true; });
        std::vector<std::string> shown;
        for (size_t i = 0; i < c.menus.size(); ++i) {
            BattlePassLevelUpMenu* menu = nullptr;
            // The menu of the previous level can still be found while it awaits destruction.
            // Without that check, the second round could read the first menu again.
            ASSERT_TRUE(RunUntil([&] {
                menu = engine::FindObjectOfType<BattlePassLevelUpMenu>();
                return menu != nullptr && menu->answered() && !menu->IsPendingDestroy();
            }));
            // The text names the level just completed, not the one the pass moves to: the first
            // menu says 1 although the pass goes on to 2.
            EXPECT_EQ(menu->subtitleText->text, "You reached level " + std::to_string(i + 1));
            EXPECT_EQ(menu->lockedPanel->activeSelf(), !c.unlocked);
            EXPECT_TRUE(menu->nextButton->activeSelf());
            // Read before the button is pressed, while the menu still shows this level.
            shown.push_back(Describe(menu->shownRewards()));
            menu->OnNextButtonClicked();
            menu->OnNextButtonClicked();  // a second press changes nothing
            for (int f = 0; f < 3; ++f) Frame();
        }
        ASSERT_TRUE(RunUntil([&] { return ended; }));
        EXPECT_EQ(shown, c.menus);
        EXPECT_EQ(Pass()->level(), c.levelAfter);
        int granted = 0;
        // Levels 1 and 2 without the premium track give 10 + 20 = 30 coins; level 1 with it gives
        // 10 + 100 = 110.
        for (int level = 1; level < c.levelAfter; ++level) granted += level * 10 + (c.unlocked ? level * 100 : 0);
        EXPECT_EQ(Held(COINS) - coins, granted);
    }
}

TEST_F(BattlePassScreens, ThePremiumTrackBoughtLateGrantsTheCompletedLevelsOnce) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Levels 1 and 2 are completed without the premium track, so their premium rewards are still
    // owed when the pass is bought.
    SetPass(3, 0, false);
    const int coins = Held(COINS);
    BattlePassMenu* track = OpenTrack();
    ASSERT_NE(track, nullptr);
    track->UnlockBattlePass();
    auto* menu = engine::FindObjectOfType<BattlePassPurchaseMenu>();
    ASSERT_NE(menu, nullptr);
    // The purchase's own rewards and the premium rewards of levels 1 and 2, merged.
    EXPECT_EQ(Describe(menu->battlePassPurchaseEntry->rewards()), "10031x800");
    // The device's store lists the product at its price tier, and the price it is down from.
    EXPECT_EQ(menu->battlePassPurchaseEntry->price->priceText->text, "$4.99");
    EXPECT_TRUE(menu->battlePassPurchaseEntry->price->discountedPriceText->gameObject().activeSelf());
    EXPECT_EQ(menu->battlePassPurchaseEntry->price->discountedPriceText->text, "$9.99");
    // The device's backend grants no store purchase: the wait ends and the menu stays open.
    menu->Purchase();
    // The menu waits for the store's answer, and the button press alone must not unlock anything.
    EXPECT_TRUE(menu->purchasing());
    ASSERT_TRUE(RunUntil([&] { return !menu->purchasing(); }));
    EXPECT_FALSE(Pass()->isUnlocked());
    ASSERT_EQ(engine::FindObjectOfType<BattlePassPurchaseMenu>(), menu);
    // A purchase the store delivers: the backend's grant of the product applied to the user.
    menu->Purchase();
    const auto* iap = Pass()->unlockBattlePassIap();
    std::vector<BaseItem*> items;
    // The grant is written to the backend's record first and the resulting nodes are then added to
    // the user, so both sides hold the same items.
    for (ItemNode* node : iap->ApplyRewards(Record(), Mc().offlineUserService->uidPool()))
        items.push_back(User().AddItem(*node));
    StoreProduct product;
    product.skuId = iap->skuId;
    product.transactionId = "pass-1";
    // Raised by hand in place of the store: the event carries the product, the transaction and the
    // items already granted, and the waiting menu carries on from it.
    Mc().purchaseEventManager->PurchaseSuccessEvent.Invoke(iap, product, items);
    BattlePassPurchaseRewardsMenu* rewards = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (rewards = engine::FindObjectOfType<BattlePassPurchaseRewardsMenu>()) != nullptr; }));
    // The unlock item is part of the grant but must not appear among the rewards shown to the
    // player.
    for (const auto& shown : rewards->rewardsPanel->shownRewards())
        EXPECT_EQ(dynamic_cast<const BattlePassUnlockItemDescription*>(shown->itemDescription()), nullptr);
    rewards->OnFinishClicked();
    ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<BattlePassPurchaseMenu>() == nullptr; }));
    EXPECT_TRUE(Pass()->isUnlocked());
    // 500 coins from the product itself and 100 + 200 from the premium track of levels 1 and 2.
    EXPECT_EQ(Held(COINS) - coins, 800);
    ASSERT_TRUE(RunUntil([&] { return track->built(); }, 60));
    EXPECT_FALSE(track->purchaseBattlePassButton->activeSelf());
    // The premium slots of levels 1 and 2 have changed to collected, while level 3 is open but not
    // yet achieved.
    EXPECT_EQ(Track(*track), "H[ac] 1[ac|ac] 2[ac|ac] 3[c,c,c|c,e,e] 4[c|e]");
    track->gameObject().GetComponent<MenuBase>()->OnBackClick();
    // The next level-up grants its own premium reward, nothing of the earlier ones again.
    SetPass(3, 300, true);
    bool ended = false;
    BattlePassRewardsFlow::Start(true, [&ended] { ended = true; });
    BattlePassLevelUpMenu* levelUp = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (levelUp = engine::FindObjectOfType<BattlePassLevelUpMenu>()) != nullptr && levelUp->answered(); }));
    EXPECT_EQ(Describe(levelUp->shownRewards()), "10031x30,93305x2,93306x1,premium 10031x300");
    levelUp->OnNextButtonClicked();
    ASSERT_TRUE(RunUntil([&] { return ended; }));
    // The level-up adds 30 free and 300 premium coins. Granting levels 1 and 2 again would add
    // another 300.
    EXPECT_EQ(Held(COINS) - coins, 800 + 330);
}

TEST_F(BattlePassScreens, ThePassAdvertOpensThePurchaseMenuUntilItCloses) {
    ASSERT_NO_FATAL_FAILURE(Start());
    SetPass(1, 0, false);
    // Again, as the popup would show it days later.
    Mc().gameActionQueue->EnqueueGameAction(std::make_shared<ShowBattlePassGameAction>(Pass()));
    BattlePassPurchaseMenu* menu = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (menu = engine::FindObjectOfType<BattlePassPurchaseMenu>()) != nullptr; }));
    // The action stays current as long as its menu is open, which keeps its place in the queue
    // until the player closes it.
    EXPECT_NE(Mc().gameActionQueue->currentGameAction(), nullptr);
    // On level 1 no completed level is owed anything, so only the product's own 500 coins are
    // listed, against 800 in the test above.
    EXPECT_EQ(Describe(menu->battlePassPurchaseEntry->rewards()), "10031x500");
    menu->gameObject().GetComponent<MenuBase>()->OnBackClick();
    EXPECT_TRUE(RunUntil([] { return Mc().gameActionQueue->currentGameAction() == nullptr; }));
}

TEST_F(BattlePassScreens, ADynamicPassSellsItselfThroughItsOwnMenuWithPreviewsAndTitle) {
    // The text begins with a comma because it is placed after the first component in the pass's
    // list, and it takes the next component id.
    ASSERT_NO_FATAL_FAILURE(Start(R"(, {"_t": "DynamicBattlePassInfoComponentDescription", "id": 2,
        "popupMenuTitleAndSubheadingPrefab": "Prefabs/BattlePass/BattlePassTitleAndSubheading",
        "battlePassRewardPreviewItems": [{"rewardItemDescription": 10031}, {"rewardItemDescription": 93305}]})"));
    SetPass(1, 0, false);
    BattlePassMenu* track = OpenTrack();
    ASSERT_NE(track, nullptr);
    track->UnlockBattlePass();
    // The added component alone changes which menu opens; the ordinary one must not be there as
    // well.
    auto* menu = engine::FindObjectOfType<BattlePassDynamicPurchaseMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(engine::FindObjectOfType<BattlePassPurchaseMenu>(), nullptr);
    const auto& icons = menu->rewardPreviews->battlePassRewardPreviewIcons;
    // The menu has three icon places and the pass names two preview items, so the last place is
    // hidden.
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_TRUE(icons[0]->gameObject().activeSelf());
    EXPECT_TRUE(icons[1]->gameObject().activeSelf());
    EXPECT_FALSE(icons[2]->gameObject().activeSelf());
    // The title of the menu form, with the season's end.
    auto* title = menu->gameObject().GetComponentInChildren<BattlePassTitleAndSubheadingContainer>();
    ASSERT_NE(title, nullptr);
    // Only the part before the date is compared, as the season's end moves with the day of the
    // run.
    EXPECT_NE(title->subheading->text.find("Unlock every premium reward of Season until "), std::string::npos)
        << title->subheading->text;
}

TEST_F(BattlePassScreens, ARewardOfPassExperienceShowsThePassProgress) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Level 2 needs 200 experience, so the 250 set here has to be shown as a full bar and as
    // 200/200.
    SetPass(2, 250, false);
    // The entry is created straight from its template, without a rewards menu around it, and reads
    // the level and progress from the current pass.
    engine::GameObject* object = engine::Templates::Get().Instantiate(RewardTemplates::BATTLE_PASS_EXPERIENCE_ENTRY);
    auto* entry = object->GetComponent<BattlePassExperienceRewardEntry>();
    ASSERT_NE(entry, nullptr);
    entry->SetReward(std::make_shared<ResourceReward>(FindItemDescription(PASS), 40), false);
    EXPECT_EQ(entry->amountLabel->text, "40");
    EXPECT_EQ(entry->experienceBar->level->text, "2");
    EXPECT_FLOAT_EQ(entry->experienceBar->experience->sizeDelta.x, engine::RectOf(entry->experienceBar->gameObject()).sizeDelta.x);
    // Level 2 has this trigger switched on in the track, but the same bar inside a reward entry
    // has it off.
    EXPECT_FALSE(entry->experienceBar->tooltipTrigger->gameObject().activeSelf());
    EXPECT_EQ(entry->progressTooltip->text, "200/200 XP");
}

TEST_F(BattlePassScreens, TheTrackIsDrawnAsStored) {
    GlWindow window = OpenGlWindow(engine);
    // A machine that cannot open a window skips the comparison and reports the reason instead of
    // failing.
    if (!window) GTEST_SKIP() << window.why;
    auto& display = window.display;
    ASSERT_NO_FATAL_FAILURE(Start());
    // The middle level at a quarter of its need, without the premium track, brings many slot
    // states into one picture: achieved, gold-locked, locked and empty.
    SetPass(2, 50, false);
    BattlePassMenu* menu = OpenTrack();
    ASSERT_NE(menu, nullptr);
    // Gives the finished menu a few frames to be laid out and drawn before the pixels are read.
    for (int i = 0; i < 5; ++i) Frame();
    ExpectDrawnAsStored(display->ReadPixels(), {"battle_pass_track", 8, 0.01});
    // The interface is detached before the display is destroyed, so later frames cannot draw to a
    // display that is gone.
    window.ui.Unsubscribe();
    display.reset();
}

}  // namespace
}  // namespace battle_pass_screens_test
}  // namespace brenmoor::testing
