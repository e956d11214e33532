// A chest's whole road on the offline backend: won in an offline match, queued by the main
// menu's chest queue, unlocked from the queued-chest menu, half waited out on the game clock
// and the rest skipped with gems, revealed and collected, the save agreeing with the player at
// each step; then, with every slot taken, a fourth chest offered by the slots-full menu and let
// go. The panel and the two menus are compared with stored pictures.
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "support/StoredPicture.h"
#include "data/items/Chests.h"
#include "data/items/QueuedChests.h"
#include "data/saves/DataStorage.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/render/Display.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "menus/chests/ChestQueuePanel.h"
#include "menus/chests/QueuedChestMenu.h"
#include "menus/rewards/ChestRevealMenu.h"
#include "offline/backend/OfflineUserService.h"
#include "root/OfflineMatchRun.h"
#include "services/analytics/AnalyticsUtils.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace chest_queue_road {
namespace {

// Drives the chest flow through a fixture that edits the game's description database and then
// steps the running game frame by frame. The database has to be in place before the launch, and
// the tests then act on panel entries and menus looked up in the live scene, not on the logic
// beneath them. Each result is read twice, from the player in memory through Held and from the
// saved record through Saved or SavedChest. Panel entries are rebuilt and menus close over several
// frames, so the tests look them up again and wait with RunUntil between steps.
constexpr int COINS_ID = 10031;
constexpr int PROMO_GEMS_ID = 10030;
// These two ids exist only because InstallQueuedChestPrize adds them; its JSON spells the same
// numbers out, so both places have to change together.
constexpr int CHEST_ID = 90601;
constexpr int QUEUED_ID = 90602;

struct ChestQueueRoad : Startup {
    ChestQueueRoad() { BackendStandIn::Set(nullptr); }
    ~ChestQueueRoad() override {
        // Runs before display and the Startup base are torn down, so the subscription ends while
        // the display still exists. The first test never fills ui, and the call is made there too.
        ui.Unsubscribe();
        // The chests opened here are no later test's analytics.
        AnalyticsUtils::ClearSentEvents();
    }

    // The shipped database with three queue slots and a first DeathMatch that surely gives a
    // queued chest of an hour's unlock, holding 25 coins.
    static void InstallQueuedChestPrize() {
        // The ASSERTs below leave only this function, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE; otherwise the test would go on with the old database.
        std::string text = brenmoor::testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json");
        const std::string slots = R"("Settings/ChestQueue": {"id": 10209, "slotCount": 4})";
        // The edits match exact text, so a shipped file with another slot count or spacing stops
        // here instead of failing inside replace.
        ASSERT_NE(text.find(slots), std::string::npos);
        text.replace(text.find(slots), slots.size(), R"("Settings/ChestQueue": {"id": 10209, "slotCount": 3})");
        const std::size_t mode = text.find("\"Match/Modes/DeathMatch\": {");
        ASSERT_NE(mode, std::string::npos);
        const std::string id = R"("id": 10341,)";
        // Searching from the mode's own key skips any earlier entry with the same id text, such as
        // one in the links list. The comma in the pattern keeps 10341 from matching the start of a
        // longer number.
        const std::size_t at = text.find(id, mode);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, id.size(), R"("id": 10341, "predefinedRewards": 90603,)");
        // A replace of length zero is an insertion: 10 is the length of the searched text, so the
        // new links land just after the opening bracket. Their trailing comma relies on an entry
        // following them. The descriptions below go in the same way, 17 characters on.
        text.replace(text.find("\"links\": [") + 10, 0,
                     R"({"id": 90603, "path": "Match/Rewards/FirstChest", "typeName": "PredefinedRewardsItemDescription"},
                        {"id": 90601, "path": "Chests/Prize", "typeName": "ChestItemDescription"},
                        {"id": 90602, "path": "Chests/QueuedPrize", "typeName": "QueuedChestItemDescription"},)");
        text.replace(text.find("\"descriptions\": {") + 17, 0,
                     R"("Match/Rewards/FirstChest": {"id": 90603, "guaranteedRewards": [{"resourceRewards": [
                          {"resourceItemDescription": 90602, "count": 1}]}]},
                        "Chests/Prize": {"id": 90601, "rewards": {"resourceRewards": [
                          {"resourceItemDescription": 10031, "count": 25}]}},
                        "Chests/QueuedPrize": {"id": 90602, "chestItem": 90601, "unlockDuration": 3600},)");
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text));
    }

    void StartAtMainMenu() {
        // The screen is opened before the launch. Only a test that starts this way has a display,
        // so only such a test may call ExpectDrawnAsStored.
        ASSERT_TRUE(OpenScreen(display, ui));
        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu));
    }
    void ExpectDrawnAsStored(const std::string& picture) {
        Frame();
        Frame();
        brenmoor::testing::ExpectDrawnAsStored(display->ReadPixels(), {picture});
    }

    // Valid only once the game has launched, as the instance is dereferenced unchecked; the
    // helpers below that go through it share that condition.
    static MainController& Mc() { return *MainController::instance; }
    static LocalUserNode& Record() { return *Mc().offlineUserService->localUserNode(); }
    static int Held(int id) { return Mc().localUser->GetItemCount(*FindItemDescription(id), false); }
    static int Saved(int id) { return LocalUserNodeExtensions::GetItemCount(Record(), *FindItemDescription(id)); }
    // Matched by uid, since several chests can share one description. Null when the record has no
    // such item or it is of another type.
    static QueuedChestItemNode* SavedChest(const QueuedChestItem& chest) {
        return dynamic_cast<QueuedChestItemNode*>(LocalUserNodeExtensions::FindItemByUid(Record(), chest.rawUid()));
    }
    static ChestQueuePanel* Panel() { return engine::FindObjectOfType<ChestQueuePanel>(); }
    // One element per slot in child order, null where the child has no entry component, so the
    // size counts slots and not chests. Children already marked for destruction are left out, or a
    // refresh could show old and new entries together.
    static std::vector<ChestQueueEntry*> Entries() {
        std::vector<ChestQueueEntry*> entries;
        if (ChestQueuePanel* panel = Panel())
            for (engine::Transform* child : panel->entryPanel->children())
                if (!child->gameObject().IsPendingDestroy())
                    entries.push_back(child->gameObject().GetComponent<ChestQueueEntry>());
        return entries;
    }
    // A menu waiting to be destroyed counts as closed, which lets the tests wait for null after
    // closing one.
    template <class T>
    static T* Open() {
        for (MenuBase* menu : MenuBase::OpenMenus())
            if (auto* found = menu->gameObject().GetComponent<T>(); found && !menu->gameObject().IsPendingDestroy())
                return found;
        return nullptr;
    }
    // Plays the reveal through: every card, then the summary's collect.
    bool CollectReveal() {
        if (!RunUntil([] { return Open<ChestRevealMenu>() != nullptr; }, 30)) return false;
        // The reveal menu is looked up anew on each pass because it may go away between frames.
        // The 600 passes keep a stuck reveal from hanging the test; it then returns false below.
        for (int i = 0; i < 600 && Open<ChestSummaryMenu>() == nullptr; ++i) {
            if (ChestRevealMenu* reveal = Open<ChestRevealMenu>()) reveal->Tap();
            Frame();
        }
        ChestSummaryMenu* summary = Open<ChestSummaryMenu>();
        if (summary == nullptr) return false;
        summary->OnCollectClick();
        return RunUntil([] { return Open<ChestSummaryMenu>() == nullptr && Open<ChestRevealMenu>() == nullptr; }, 60);
    }
    // The entry must outlive the first frame. The second gives the click time to open its menu,
    // which callers look for at once without waiting.
    void Tap(ChestQueueEntry* entry) {
        Frame();
        entry->OnPointerClick();
        Frame();
    }

    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
};

TEST_F(ChestQueueRoad, AChestWonOfflineIsQueuedUnlockedSkippedOpenedAndCollectedWithTheSaveAgreeing) {
    ASSERT_NO_FATAL_FAILURE(InstallQueuedChestPrize());
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController& mc = Mc();
    ASSERT_NE(mc.offlineUserService, nullptr);
    // With no queued chest at the start, one found later must come from the match.
    ASSERT_EQ(mc.localUser->FindItem<QueuedChestItem>(), nullptr);

    // ---- won in an offline match
    std::vector<std::string> lines;
    OfflineMatchRun run(GameMode::DeathMatch, [&](const std::string& line) { lines.push_back(line); });
    bool ended = false;
    // At most 36,000 steps of a sixtieth of a second, ten minutes of game time, before the match
    // counts as stuck.
    for (int frame = 0; frame < 60 * 600 && !ended; ++frame) {
        ended = run.Tick();
        engine.Step(1.0f / 60.0f);
    }
    ASSERT_TRUE(ended) << (lines.empty() ? std::string("no output") : lines.back());
    ASSERT_FALSE(run.failed()) << lines.back();
    ASSERT_TRUE(RunUntil([] { return AtMainMenu() && Panel() != nullptr && Entries().size() == 3; }, 120));

    // ---- queued by the main menu's panel: slot 0, saved so
    auto* chest = mc.localUser->FindItem<QueuedChestItem>(QUEUED_ID);
    // This pointer is used until the chest is opened; after that the test searches the player's
    // items again.
    ASSERT_NE(chest, nullptr) << "the match's rewards held no queued chest";
    EXPECT_EQ(chest->slotIndex, 0);
    ASSERT_NE(SavedChest(*chest), nullptr);
    EXPECT_EQ(SavedChest(*chest)->slotIndex, 0);
    ASSERT_EQ(Entries().size(), 3u);
    // With nothing else unlocking, the chest's entry offers the unlock, while the empty second
    // slot gives null.
    EXPECT_NE(dynamic_cast<ChestQueueUnlockEntry*>(Entries()[0]), nullptr);
    EXPECT_EQ(Entries()[1], nullptr);

    // ---- started from the queued-chest menu
    Tap(Entries()[0]);
    QueuedChestMenu* menu = Open<QueuedChestMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->unlockButton->activeSelf());
    menu->Unlock();
    ASSERT_TRUE(RunUntil([] { return Open<QueuedChestMenu>() == nullptr && Entries().size() == 3; }, 30));
    EXPECT_TRUE(chest->HasStarted());
    EXPECT_NE(dynamic_cast<ChestQueueActiveEntry*>(Entries()[0]), nullptr);
    ASSERT_NE(SavedChest(*chest)->unlockAppointment, nullptr);
    // The record keeps the start in Unix milliseconds, so the player's time is converted before
    // comparing.
    EXPECT_EQ(SavedChest(*chest)->unlockAppointment->startTime, chest->unlockAppointment.startTime.ToUnixMilliseconds());

    // ---- half the hour waited out on the game clock, the rest bought with gems
    mc.gameDateTime->timeOffset(30.0f * 60.0f);
    Frame();
    // Counted after the match, so its own rewards don't disturb the differences checked below.
    const int gemsBefore = Held(PROMO_GEMS_ID);
    const int coinsBefore = Held(COINS_ID);
    Tap(Entries()[0]);
    menu = Open<QueuedChestMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->openingButton->activeSelf());
    menu->Open();
    ASSERT_TRUE(CollectReveal());
    // The remaining half hour costs 10 gems, in line with the 20 asked for a whole hour in the
    // other test.
    EXPECT_EQ(Held(PROMO_GEMS_ID), gemsBefore - 10);
    EXPECT_EQ(Held(COINS_ID), coinsBefore + 25);
    // Neither the queued chest nor the chest inside it may stay behind with the player.
    EXPECT_EQ(mc.localUser->FindItem<QueuedChestItem>(), nullptr);
    EXPECT_EQ(mc.localUser->FindItem(CHEST_ID), nullptr);
    ASSERT_TRUE(RunUntil([] { return Entries().size() == 3 && Entries()[0] == nullptr; }, 30));

    // The save agrees: the gems paid, the coins won, no chest left.
    EXPECT_EQ(Saved(PROMO_GEMS_ID), Held(PROMO_GEMS_ID));
    EXPECT_EQ(Saved(COINS_ID), Held(COINS_ID));
    EXPECT_EQ(Saved(QUEUED_ID), 0);
    EXPECT_EQ(Saved(CHEST_ID), 0);
    // A second service over the same directory has to read the coins from what was written there,
    // so a balance held only in memory would fail.
    OfflineUserService::Settings settings;
    settings.storage = std::make_shared<LocalDataStorage>(dataDir.string());
    OfflineUserService restarted(nullptr, std::move(settings));
    restarted.GetOrCreateUser("analytics", nullptr);
    ASSERT_NE(restarted.localUserNode(), nullptr);
    EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(*restarted.localUserNode(), *FindItemDescription(COINS_ID)),
              Held(COINS_ID));
}

TEST_F(ChestQueueRoad, TheQueueAndItsMenusAsDrawnAndAFourthChestWithEverySlotTakenLetGo) {
    ASSERT_NO_FATAL_FAILURE(InstallQueuedChestPrize());
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
    MainController& mc = Mc();
    ASSERT_NE(mc.offlineUserService, nullptr);
    const ItemDescription& queued = *FindItemDescription(QUEUED_ID);
    // Three chests in the slots, the first unlocking for ten minutes, on the player and in the
    // record (as the debug menu's chest tool adds them).
    auto add = [&](int slot) {
        auto* chest = dynamic_cast<QueuedChestItem*>(mc.localUser->AddItem(queued, 1).front());
        // The slot is set before the record receives the chest, so both sides agree on it.
        chest->slotIndex = slot;
        LocalUserNodeExtensions::AddItem(Record(), *chest);
        return chest;
    };
    QueuedChestItem* first = add(0);
    // A start 600 seconds back leaves 3000 of the 3600 seconds, so the entry shows as active.
    first->unlockAppointment.Restart(mc.gameDateTime->NowUtc().AddSeconds(-600.0));
    add(1);
    add(2);
    mc.offlineUserService->ForceFlush();
    // The chests were added without going through the panel, so it is told to rebuild its entries.
    Panel()->RefreshEntries();
    Frame();
    ASSERT_EQ(Entries().size(), 3u);
    EXPECT_NE(dynamic_cast<ChestQueueActiveEntry*>(Entries()[0]), nullptr);
    EXPECT_NE(dynamic_cast<ChestQueueLockedEntry*>(Entries()[1]), nullptr);
    ExpectDrawnAsStored("chest_queue_panel");

    // A chest waiting behind the unlocking one: its skip is the only way.
    Tap(Entries()[1]);
    QueuedChestMenu* menu = Open<QueuedChestMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->lockedButton->activeSelf());
    ExpectDrawnAsStored("queued_chest_menu");
    menu->menuBase->OnBackClick();
    ASSERT_TRUE(RunUntil([] { return Open<QueuedChestMenu>() == nullptr; }, 30));

    // A fourth chest won beside them.
    QueuedChestItem* excess = add(-1);
    mc.offlineUserService->ForceFlush();
    const ChestQueueDescription* queue = ChestQueueDescription::Get();
    ASSERT_NE(queue, nullptr);
    ASSERT_EQ(queue->GetLastExcessQueuedChestItem(*mc.localUser), excess);
    // Copied now because letting the chest go removes the item, and the record is searched for
    // this uid afterwards.
    const int uid = excess->rawUid();
    int callbacks = 0;
    ChestSlotsFullMenu* full = ChestSlotsFullMenu::Create(nullptr, *excess, MenuBase::topMenu(), true, [&] { ++callbacks; });
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->buyButton->activeSelf());
    EXPECT_EQ(full->costText->text, "20");
    ExpectDrawnAsStored("chest_slots_full_menu");
    // Going back without buying gives the chest up, and the callback must run exactly once.
    full->OnBackClick();
    ASSERT_TRUE(RunUntil([] { return Open<ChestSlotsFullMenu>() == nullptr; }, 30));
    EXPECT_EQ(callbacks, 1);
    // Each match adds one to the count, so the three slotted chests must remain as separate items.
    int left = 0;
    for (const auto& owned : mc.localUser->items()) left += dynamic_cast<QueuedChestItem*>(owned.get()) != nullptr;
    EXPECT_EQ(left, 3);
    EXPECT_EQ(LocalUserNodeExtensions::FindItemByUid(Record(), uid), nullptr);
    EXPECT_EQ(Saved(QUEUED_ID), 3);
}

}  // namespace
}  // namespace chest_queue_road
}  // namespace brenmoor::testing
