// The chest queue panel, the queued-chest menu and the chest-slots-full menu over a user with
// a three-slot queue: the entry each slot shows, the housekeeping of a rebuild, entries that
// swap themselves when a timer runs out, one menu per frame's taps, each menu action, and the
// chest service's reports as they are made.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/services/IChestService.h"
#include "data/costs/Appointment.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "data/items/QueuedChests.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "menus/chests/ChestQueueMenuServices.h"
#include "menus/chests/ChestQueuePanel.h"
#include "menus/chests/ChestQueueTemplates.h"
#include "menus/chests/QueuedChestMenu.h"
#include "menus/common/ConfirmMenu.h"
#include "meta/ChestManager.h"
#include "tests/meta/MatchEndTestDatabase.h"
#include "tests/meta/MetaTestClock.h"
#include "tests/support/EngineTestSupport.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/rewards/RewardScreenServices.h"

namespace brenmoor {
namespace chest_queue_menus_test {
namespace {

using namespace test;

// Drives the real ChestManager, user and menus, with a hand-moved clock and a recording chest
// service behind them. The fixture points the global menu services at its own members, so each
// test puts chests straight into the user's items, builds a host menu and reads the result back
// from the object tree. Most checks then compare three things: the entries or buttons on show, the
// service calls written down, and what the user still owns. Time and frames are separate here:
// stepping the engine runs coroutines but leaves the clock where it is, so a timer runs out only
// after a test moves the clock and then steps.
constexpr const char* HOST = "Tests/ChestQueueHost";
// A menu without the queue, whose rebuild would drop a chest that found no slot.
constexpr const char* PLAIN_HOST = "Tests/PlainHost";

// A clock the test moves; waits end on the first frame at or after their time.
class SteppedClock final : public IGameDateTime {
public:
    explicit SteppedClock(DateTime start) : now(start) {}
    // The one source of time for the manager, the panel and the rewards. It is public so that a
    // test can assign it between frames.
    DateTime now;
    DateTime Now() override { return now; }
    DateTime NowUtc() override { return now; }
    // Offsets, invalidation and server time are ignored, so nothing but a direct write to now can
    // shift a countdown.
    void timeOffset(float) override {}
    void Invalidate() override {}
    void SetServerDateTime(DateTime) override {}
    // Polls once per frame instead of sleeping. The comparison is strict, so a clock standing
    // exactly on the target time already ends the wait.
    engine::Routine WaitUntilDateTimeUtc(DateTime time) override {
        while (now < time) co_await engine::NextFrame{};
    }
};

// The reports as "Call id@slot".
class ReportingChestService final : public IChestService {
public:
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }
    void StartQueuedChest(const QueuedChestItem& c) override { Note("StartQueuedChest", c); }
    void OpenQueuedChest(const QueuedChestItem& c, const ChestItem*) override { Note("OpenQueuedChest", c); }
    void BuySkipToOpenQueuedChest(const QueuedChestItem& c, const ChestItem*) override {
        Note("BuySkipToOpenQueuedChest", c);
    }
    void QueueChest(const QueuedChestItem& c) override { Note("QueueChest", c); }
    void RemoveExcessQueuedChest(const QueuedChestItem& c) override { Note("RemoveExcessQueuedChest", c); }
    std::vector<std::string> calls;

private:
    // The text is built at the moment of the call, so it keeps the slot the chest had then, even
    // if the chest is moved or removed afterwards. A chest that never got a slot reads as "@-1".
    void Note(const char* what, const QueuedChestItem& c) {
        calls.push_back(std::string(what) + " " + std::to_string(c.id()) + "@" + std::to_string(c.slotIndex));
    }
    std::string name_ = "Chest";
};

struct ChestQueueMenusTest : engine::testing::EngineTest {
    MatchEndTestDatabase db;
    SteppedClock clock{DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc)};
    ReportingChestService service;
    EventsOnlyController controller;
    BrenmoorLocalUser user;
    // Takes the controller, service and clock by reference or pointer, so it must stay declared
    // after them: members are built in this order and destroyed in reverse.
    ChestManager manager{controller, &service, &clock, nullptr};
    MenuBase* host = nullptr;

    ChestQueueMenusTest() {
        // Runs after the member initialisers, so the manager already holds the controller when the
        // user is announced.
        controller.UserReadyEvent.Invoke(&user);
        IChestQueueReports::SetCurrent(&service);
        PointerClickFrame::ResetForTesting();
        ChestQueueTemplates::Register();
        RegisterCommonMenuTemplates();
        // The registered builders capture nothing, so they keep no pointer into a fixture that has
        // ended. The service accessors below do capture this, which is why the destructor resets
        // them.
        engine::Templates::Get().Register(HOST, [](engine::GameObject& root) {
            root.AddComponent<MenuBase>();
            dialog_look::ScaledCanvas(root);
            ChestQueueTemplates::AddPanel(root);
        });
        engine::Templates::Get().Register(PLAIN_HOST, [](engine::GameObject& root) {
            root.AddComponent<MenuBase>();
            dialog_look::ScaledCanvas(root);
        });
        ChestQueueMenuServices& services = ChestQueueMenuServices::Get();
        services.chestManager = [this] { return &manager; };
        services.localUser = [this] { return &user; };
        services.gameDateTime = [this]() -> IGameDateTime* { return &clock; };
        RewardScreenServices::Get().localUser = [this] { return &user; };
        RewardScreenServices::Get().gameDateTime = [this]() -> IGameDateTime* { return &clock; };
    }
    ~ChestQueueMenusTest() override {
        // Menus go first, while the accessors, the clock and the manager they may use are still in
        // place. Only then are the global services cleared and the manager shut down.
        for (MenuBase* menu : MenuBase::OpenMenus()) engine::DestroyImmediate(&menu->gameObject());
        ChestQueueMenuServices::Get() = ChestQueueMenuServices{};
        RewardScreenServices::Get() = RewardScreenServices{};
        IChestQueueReports::SetCurrent(nullptr);
        manager.Destroy();
    }

    // Adds one chest directly to the user, bypassing the manager, and places it by hand. A slot of
    // -1 means it has no place yet. With startedMinutesAgo the timer is restarted in the past, so
    // 10 puts the start 600 seconds before now; without it the chest counts as not started. The id
    // must be that of a queued chest, as the cast result is used unchecked. The reference is good
    // only until the user gives the item up.
    QueuedChestItem& Queued(int id, int slot, std::optional<int> startedMinutesAgo = std::nullopt) {
        auto* chest = dynamic_cast<QueuedChestItem*>(user.AddItem(db.Item(id), 1).front());
        chest->slotIndex = slot;
        if (startedMinutesAgo) chest->unlockAppointment.Restart(clock.now.AddSeconds(-60.0 * *startedMinutesAgo));
        return *chest;
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 30.0f);
    }
    // Leaves the new menu in host, so a test that calls this repeatedly has to destroy the earlier
    // one itself. The panel's entries are expected to be built on return, before any frame is
    // stepped.
    ChestQueuePanel* Show() {
        host = MenuBase::Create(HOST, nullptr, false);
        return host->gameObject().GetComponentInChildren<ChestQueuePanel>();
    }
    // Looks at direct children only, and finds inactive ones too.
    static bool HasChild(const engine::GameObject& object, const std::string& name) {
        for (engine::Transform* child : object.transform().children())
            if (child->gameObject().name() == name) return true;
        return false;
    }
    // The live entries, in child order.
    static std::vector<engine::GameObject*> Entries(const ChestQueuePanel& panel) {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* child : panel.entryPanel->children())
            if (!child->gameObject().IsPendingDestroy()) out.push_back(&child->gameObject());
        return out;
    }
    // Turns each entry into a word by the component it carries. The order of the checks matters:
    // ChestQueueEntry is also found on entries that can be started, as the tap tests rely on, so
    // it is asked for last and then means a finished chest. Only unlocking and ready entries are
    // told apart as free.
    static std::vector<std::string> Kinds(const ChestQueuePanel& panel) {
        std::vector<std::string> kinds;
        for (engine::GameObject* entry : Entries(panel)) {
            const bool free = HasChild(*entry, "FreeText");
            if (entry->GetComponent<ChestQueueActiveEntry>() != nullptr)
                kinds.push_back(free ? "free-unlocking" : "unlocking");
            else if (entry->GetComponent<ChestQueueLockedEntry>() != nullptr)
                kinds.push_back("locked");
            else if (entry->GetComponent<ChestQueueUnlockEntry>() != nullptr)
                kinds.push_back("can-start");
            else if (entry->GetComponent<ChestQueueEntry>() != nullptr)
                kinds.push_back(free ? "free-ready" : "ready");
            else
                kinds.push_back("empty");
        }
        return kinds;
    }
    static std::string TextOf(const engine::GameObject& entry, const std::string& name) {
        for (engine::Transform* child : entry.transform().children())
            if (child->gameObject().name() == name)
                if (auto* text = child->gameObject().GetComponent<engine::Text>()) return text->text;
        // A missing child or one without a Text gives a mark that no expected text equals, so the
        // check fails with a readable message.
        return "?";
    }
    int QueuedCount() const {
        int count = 0;
        for (const auto& owned : user.items()) count += dynamic_cast<QueuedChestItem*>(owned.get()) != nullptr ? 1 : 0;
        return count;
    }
    // Collects first and removes in a second pass, because removing an item while walking the
    // user's list would disturb the loop. Gems are recognised by the address of their description
    // in the database.
    void ClearChestsAndGems() {
        std::vector<BaseItem*> gone;
        for (const auto& owned : user.items())
            if (dynamic_cast<QueuedChestItem*>(owned.get()) != nullptr || dynamic_cast<ChestItem*>(owned.get()) != nullptr ||
                owned->itemDescription() == &db.Item(kMePaid))
                gone.push_back(owned.get());
        for (BaseItem* item : gone) user.TryRemoveItem(item);
    }
    int Gems() const { return user.GetItemCount(db.Item(kMePaid), false); }
    void GiveGems(int count) { user.AddItem(db.Item(kMePaid), count); }
    template <class T>
    static int OpenCount() {
        int count = 0;
        // A closed menu can remain listed until its object is really destroyed, so those pending
        // destruction are left out of the count.
        for (MenuBase* menu : MenuBase::OpenMenus())
            if (!menu->gameObject().IsPendingDestroy() && menu->gameObject().GetComponent<T>() != nullptr) ++count;
        return count;
    }
    static bool IsOpen(const char* address) {
        MenuBase* menu = MenuBase::FindOpen(address);
        return menu != nullptr && !menu->gameObject().IsPendingDestroy();
    }
};

TEST_F(ChestQueueMenusTest, EachSlotShowsTheEntryOfItsChestsStateAfterTheHousekeeping) {
    struct Case {
        const char* name;
        std::function<void(ChestQueueMenusTest&)> setUp;
        std::vector<std::string> kinds;
        std::vector<std::string> calls;
        int chestsLeft;
    };
    const Case cases[] = {
        {"an empty slot between two chests",
         [](ChestQueueMenusTest& t) {
             t.Queued(kWoodQueued, 0);
             t.Queued(kGoldQueued, 2);
         },
         {"can-start", "empty", "can-start"}, {}, 2},
        {"locked behind the unlocking chest",
         [](ChestQueueMenusTest& t) {
             // Wood takes 30 minutes, so 10 minutes in it has 20 left and holds back the gold
             // chest.
             t.Queued(kWoodQueued, 0, 10);
             t.Queued(kGoldQueued, 1);
         },
         {"unlocking", "locked", "empty"}, {}, 2},
        {"a complete timer",
         [](ChestQueueMenusTest& t) {
             // 31 minutes is just past wood's 30. The daily chest is added second but sits in slot
             // 0, which shows that entries follow slotIndex and not the order of the items.
             t.Queued(kWoodQueued, 1, 31);
             t.Queued(kDailyQueued, 0, 11);
         },
         {"free-ready", "ready", "empty"}, {}, 2},
        {"the free chest starts by itself and blocks nobody",
         [](ChestQueueMenusTest& t) {
             // Neither chest has been started. The rebuild starts the free one itself, and the
             // wood chest still shows as startable, not locked.
             t.Queued(kDailyQueued, 0);
             t.Queued(kWoodQueued, 1);
         },
         {"free-unlocking", "can-start", "empty"}, {"StartQueuedChest 40012@0"}, 2},
        {"a new chest takes the lowest free slot",
         [](ChestQueueMenusTest& t) {
             t.Queued(kWoodQueued, 1, 5);
             // Slot 0 is the lowest gap beside the wood chest in slot 1. The expected report ends
             // in "@0", so the slot has to be assigned before the service is told.
             t.Queued(kGoldQueued, -1);
         },
         {"locked", "unlocking", "empty"}, {"QueueChest 40013@0"}, 2},
        {"a fourth chest with three slots taken is dropped",
         [](ChestQueueMenusTest& t) {
             t.Queued(kWoodQueued, 0);
             t.Queued(kWoodQueued, 1);
             t.Queued(kWoodQueued, 2);
             // With slots 0 to 2 taken there is nowhere to go: the chest leaves the user's items
             // and is reported with the -1 it still has, leaving 3 of the 4.
             t.Queued(kGoldQueued, -1);
         },
         {"can-start", "can-start", "can-start"}, {"RemoveExcessQueuedChest 40013@-1"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearChestsAndGems();
        // Cleared before the chests are added, so a report made during the setup would count
        // against the case as well.
        service.calls.clear();
        c.setUp(*this);
        ChestQueuePanel* panel = Show();
        EXPECT_EQ(Kinds(*panel), c.kinds);
        EXPECT_EQ(service.calls, c.calls);
        EXPECT_EQ(QueuedCount(),
                  c.chestsLeft);
        // The panel must be gone before the next case clears the chests, or it would still be
        // showing entries for removed items.
        engine::DestroyImmediate(&host->gameObject());
    }
}

TEST_F(ChestQueueMenusTest, EntriesShowTheirTimesAndSwapThemselvesWhenTheUnlockingChestCompletes) {
    Queued(kWoodQueued, 0, 25);  // 5 minutes left
    Queued(kGoldQueued, 1);
    ChestQueuePanel* panel = Show();
    Frames();
    ASSERT_EQ(Kinds(*panel), (std::vector<std::string>{"unlocking", "locked", "empty"}));
    // The locked chest's whole duration; the unlocking one's time left.
    // (No language is loaded: the unit texts show as their keys.)
    EXPECT_EQ(TextOf(*Entries(*panel)[1], "TimeText"), "AmountHoursOneLetterAbbreviation");
    EXPECT_EQ(TextOf(*Entries(*panel)[0], "TimeLeftText"),
              "AmountMinutesOneLetterAbbreviation AmountSecondsOneLetterAbbreviation");

    // 25 minutes plus these 300 seconds is exactly the 30 that wood needs. Moving the clock
    // changes nothing yet; the waiting coroutines notice it in the frames that follow.
    clock.now = clock.now.AddSeconds(5 * 60);
    Frames(3);
    // Once wood is complete nothing is unlocking, so the gold entry turns from locked to startable
    // without being tapped.
    EXPECT_EQ(Kinds(*panel), (std::vector<std::string>{"ready", "can-start", "empty"}));
    EXPECT_EQ(TextOf(*Entries(*panel)[1], "TimeText"), "AmountHoursOneLetterAbbreviation");
}

TEST_F(ChestQueueMenusTest, TwoTapsInOneFrameOpenOneMenu) {
    Queued(kGoldQueued, 0);
    Queued(kGoldQueued, 1);
    ChestQueuePanel* panel = Show();
    Frames();
    for (bool sameEntry : {true, false}) {
        SCOPED_TRACE(sameEntry ? "twice on one entry" : "on two entries");
        // Fetched anew on each pass, since an entry may have been replaced in the meantime.
        std::vector<engine::GameObject*> entries = Entries(*panel);
        entries[0]->GetComponent<ChestQueueEntry>()->OnPointerClick();
        entries[sameEntry ? 0 : 1]->GetComponent<ChestQueueEntry>()->OnPointerClick();
        EXPECT_EQ(OpenCount<QueuedChestMenu>(), 1);
        for (MenuBase* menu : MenuBase::OpenMenus())
            if (menu->gameObject().GetComponent<QueuedChestMenu>() != nullptr) menu->OnBackClick();
        // Ends the frame whose tap was used up. Without it the first tap of the second pass would
        // be ignored too, and no menu would open.
        Frames();
    }
}

TEST_F(ChestQueueMenusTest, TappingTheFreeChestLeadsToTheShopAndAReadyChestOpensAtOnce) {
    int shops = 0;
    ChestQueueMenuServices::Get().openFreeChestShop = [&] { ++shops; };
    Queued(kDailyQueued, 0, 20);
    Queued(kWoodQueued, 1, 40);
    ChestQueuePanel* panel = Show();
    Frames();
    ASSERT_EQ(Kinds(*panel), (std::vector<std::string>{"free-ready", "ready", "empty"}));
    Entries(*panel)[0]->GetComponent<ChestQueueEntry>()->OnPointerClick();
    EXPECT_EQ(shops, 1);
    // The free chest is complete as well, yet the tap must not open it or report anything.
    EXPECT_TRUE(service.calls.empty());
    // Only one tap counts per frame, so the second chest needs a new one.
    Frames();
    Entries(*panel)[1]->GetComponent<ChestQueueEntry>()->OnPointerClick();
    EXPECT_EQ(service.calls, (std::vector<std::string>{"OpenQueuedChest 40011@1"}));
    // Opening turns the queued chest into a ChestItem the user owns, and no QueuedChestMenu
    // appears on the way.
    EXPECT_NE(user.FindItem<ChestItem>(), nullptr);
    EXPECT_EQ(OpenCount<QueuedChestMenu>(), 0);
    // The reveal hides the menu below; shown again, the panel has the slot emptied.
    panel->gameObject().SetActive(false);
    panel->gameObject().SetActive(true);
    EXPECT_EQ(Kinds(*panel), (std::vector<std::string>{"free-ready", "empty", "empty"}));
}

TEST_F(ChestQueueMenusTest, TheQueuedChestMenuOffersTheOneActionOfTheChestsState) {
    struct Case {
        const char* name;
        std::optional<int> startedMinutesAgo;
        bool otherUnlocking;
        bool canSkipWithCash;
        int gems;
        std::vector<std::string> buttons;
        std::vector<std::string> calls;
        bool opened;
        bool notEnoughGems;
        int gemsLeft;
    };
    // Gold: one hour at 20 gems an hour.
    const Case cases[] = {
        {"ready", 61, false, true, 0, {"OpenButton"}, {"OpenQueuedChest 40013@0"}, true, false, 0},
        {"can start", std::nullopt, false, true, 0, {"UnlockButton"}, {"StartQueuedChest 40013@0"}, false, false, 0},
        {"unlocking, the skip paid", 30, false, true, 15, {"OpeningButton"}, {"BuySkipToOpenQueuedChest 40013@0"},
         true, false, 5},
        {"unlocking, too few gems", 30, false, true, 9, {"OpeningButton"}, {}, false, true, 9},
        {"locked, the skip paid", std::nullopt, true, true, 25, {"LockedButton"},
         {"BuySkipToOpenQueuedChest 40013@0"}, true, false, 5},
        {"unlocking, no cash skip", 30, false, false, 50, {}, {}, false, false, 50},
    };
    // The default pricing is one object shared by every test in the process. Each case sets its
    // flag, and the end of the test puts it back to true.
    auto* pricing = const_cast<AppointmentCostDescription*>(AppointmentCostDescription::GetDefault());
    ASSERT_NE(pricing, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pricing->canSkipWithCash = c.canSkipWithCash;
        ClearChestsAndGems();
        if (c.gems > 0) GiveGems(c.gems);
        // At 20 gems an hour, a gold chest 30 minutes in costs 10 to skip: 15 gems leave 5, while
        // 9 are too few and stay untouched. One not started costs the whole hour, so 25 gems also
        // leave 5.
        QueuedChestItem& chest = Queued(kGoldQueued, 0, c.startedMinutesAgo);
        // One minute into its 30, the wood chest is still running, which locks the gold one.
        if (c.otherUnlocking) Queued(kWoodQueued, 1, 1);
        service.calls.clear();
        ChestQueuePanel* panel = Show();
        Frames();
        QueuedChestMenu* menu = QueuedChestMenu::Create(chest, host);
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> shown;
        // The menu may hold a button and keep it inactive, so presence alone is not enough; only
        // active ones are counted.
        for (const char* button : {"OpenButton", "UnlockButton", "OpeningButton", "LockedButton"})
            if (HasChild(menu->gameObject(), button))
                for (engine::Transform* child : menu->gameObject().transform().children())
                    if (child->gameObject().name() == button && child->gameObject().activeSelf()) shown.push_back(button);
        EXPECT_EQ(shown, c.buttons);
        EXPECT_EQ(menu->buttonsBackground->activeSelf(), !c.buttons.empty());
        if (c.name == std::string("can start")) {
            EXPECT_EQ(menu->unlockDurationText->text, "AmountHoursOneLetterAbbreviation");
            menu->Unlock();
            EXPECT_TRUE(chest.HasStarted());
            Frames();
            EXPECT_EQ(OpenCount<QueuedChestMenu>(), 0);
            // Back on the main menu the chest shows as unlocking.
            EXPECT_EQ(Kinds(*panel), (std::vector<std::string>{"unlocking", "empty", "empty"}));
        } else {
            // The same call serves the finished chest, both paid skips, the failed payment and the
            // case where skipping is off, in which it must change nothing.
            menu->Open();
            Frames();
        }
        EXPECT_EQ(service.calls, c.calls);
        EXPECT_EQ(user.FindItem<ChestItem>() != nullptr, c.opened);
        EXPECT_EQ(IsOpen(NotEnoughResourceMenus::NOT_ENOUGH_CASH_MENU_PREFAB), c.notEnoughGems);
        EXPECT_EQ(Gems(), c.gemsLeft);
        // Takes down the host and any gem menu along with the chest menu, so the next case starts
        // with no menu holding a chest that is about to be cleared.
        for (MenuBase* open : MenuBase::OpenMenus()) engine::DestroyImmediate(&open->gameObject());
    }
    pricing->canSkipWithCash = true;
}

TEST_F(ChestQueueMenusTest, TheSlotsFullMenuBuysTheSkipOrLetsTheChestGoOnlyWhenNoSlotIsFree) {
    struct Case {
        const char* name;
        int slotted;
        bool buy;
        int gems;
        std::vector<std::string> calls;
        int queuedLeft;
        bool opened;
        bool notEnoughGems;
    };
    const Case cases[] = {
        {"declined with every slot taken", 3, false, 0, {"RemoveExcessQueuedChest 40013@-1"}, 3, false, false},
        {"declined with a slot free", 2, false, 0, {}, 3, false, false},
        {"bought", 3, true, 20, {"BuySkipToOpenQueuedChest 40013@-1"}, 3, true, false},
        {"too few gems", 3, true, 5, {}, 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearChestsAndGems();
        if (c.gems > 0) GiveGems(c.gems);
        for (int slot = 0; slot < c.slotted; ++slot) Queued(kWoodQueued, slot);
        // The chest just won waits without a slot. Declining it with all three slots taken removes
        // it, leaving 3; with only two taken it stays, and 2 + 1 is also 3, but without a report.
        QueuedChestItem& won = Queued(kGoldQueued, -1);
        service.calls.clear();
        // The host with the queue panel would settle the slotless chest during its own rebuild,
        // before the menu could decide.
        host = MenuBase::Create(PLAIN_HOST, nullptr, false);
        int callbacks = 0;
        ChestSlotsFullMenu* menu = ChestSlotsFullMenu::Create(nullptr, won, host, true, [&] { ++callbacks; });
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->buyButton->activeSelf());
        // A gold chest that was never started is priced at its full hour.
        EXPECT_EQ(menu->costText->text, "20");
        if (c.buy)
            menu->OnBuyClick();
        else
            menu->OnBackClick();
        Frames();
        EXPECT_EQ(service.calls, c.calls);
        // Without a reveal to show, a bought chest hands back at once.
        EXPECT_EQ(callbacks, c.notEnoughGems ? 0 : 1);
        EXPECT_EQ(QueuedCount(),
                  c.queuedLeft);
        EXPECT_EQ(user.FindItem<ChestItem>() != nullptr, c.opened);
        EXPECT_EQ(IsOpen(NotEnoughResourceMenus::NOT_ENOUGH_CASH_MENU_PREFAB), c.notEnoughGems);
        // After a failed payment the menu stays open below the gem menu and the callback is held
        // back, so the player can still choose. The other outcomes close it and call back once.
        EXPECT_EQ(OpenCount<ChestSlotsFullMenu>(), c.notEnoughGems ? 1 : 0);
        for (MenuBase* open : MenuBase::OpenMenus()) engine::DestroyImmediate(&open->gameObject());
    }
}

TEST_F(ChestQueueMenusTest, ThePossibleRewardsShowWhatTheChestDescribesAndHideWhatItLacks) {
    // Built on the spot and not taken from the database. The cases keep its address, so it must
    // outlive the loop.
    GhostPowerUpDescription ghost;
    const ItemDescription& coins = db.Item(kMeCoins);
    struct Case {
        const char* name;
        std::function<void(ChestItemDescription&)> describe;
        // Shown, or hidden (""), and the chance panel for the power-up.
        std::string coins;
        bool powerUpShown;
        bool chanceShown;
        std::string cards;
    };
    const Case cases[] = {
        {"a fixed amount, a certain power-up, exactly three cards",
         [&](ChestItemDescription& chest) {
             chest.rewards.resourceRewards.push_back({&coins, 40});
             // The chance is left at its default, which the entry treats as certain, so the chance
             // panel stays hidden. The next case sets 0.5 and expects it shown.
             WeightedResourceRangeRewardDescription powerUps;
             powerUps.resourceItemDescriptions = {&ghost};
             powerUps.weights = {1};
             chest.rewards.weightedResourceRangeRewards.push_back(powerUps);
             // The index is the number of cards and the value its weight. Only index 3 has a
             // weight here, so the text is "3"; {0, 0, 1, 1, 1} covers 2 to 4, and {1} means no
             // cards.
             chest.dropCountWeights = {0, 0, 0, 5};
         },
         "40", true, false, "3"},
        {"a range, a power-up by chance, two to four cards",
         [&](ChestItemDescription& chest) {
             ResourceRangeRewardDescription range;
             range.resourceItemDescription = &coins;
             range.min = 10;
             range.max = 30;
             chest.rewards.resourceRangeRewards.push_back(range);
             WeightedResourceRangeRewardDescription powerUps;
             powerUps.chance = 0.5f;
             powerUps.resourceItemDescriptions = {&ghost};
             powerUps.weights = {1};
             chest.rewards.weightedResourceRangeRewards.push_back(powerUps);
             chest.dropCountWeights = {0, 0, 1, 1, 1};
         },
         "10-30", true, true, "2-4"},
        {"neither coins nor power-ups",
         [&](ChestItemDescription& chest) { chest.dropCountWeights = {1}; }, "", false, false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entries are put together by hand with just the fields they write to, so this test
        // needs no menu, panel or user.
        engine::GameObject* root = engine::GameObject::Create("Entries");
        auto* coinEntry = engine::GameObject::Create("Coins", &root->transform())->AddComponent<QueuedChestRangeRewardEntry>();
        coinEntry->resourceItemReference = kMeCoins;
        coinEntry->rangeText = coinEntry->gameObject().AddComponent<engine::Text>();
        auto* powerUpEntry =
            engine::GameObject::Create("PowerUps", &root->transform())->AddComponent<QueuedChestPowerupRewardEntry>();
        powerUpEntry->chancePanel = engine::GameObject::Create("Chance", &powerUpEntry->transform());
        auto* cardEntry =
            engine::GameObject::Create("Cards", &root->transform())->AddComponent<QueuedChestCosmeticRewardEntry>();
        cardEntry->rangeText = cardEntry->gameObject().AddComponent<engine::Text>();
        ChestItemDescription chest;
        c.describe(chest);
        coinEntry->SetRewards(chest.rewards);
        powerUpEntry->SetRewards(chest.rewards);
        // The card entry reads the drop weights of the whole chest description, while the other
        // two need only its rewards.
        cardEntry->SetChestItemDescription(chest);
        EXPECT_EQ(coinEntry->gameObject().activeSelf(), !c.coins.empty());
        // A hidden entry's text is not checked, as nothing is promised about what it holds.
        if (!c.coins.empty()) {
            EXPECT_EQ(coinEntry->rangeText->text, c.coins);
        }
        EXPECT_EQ(powerUpEntry->gameObject().activeSelf(), c.powerUpShown);
        if (c.powerUpShown) {
            EXPECT_EQ(powerUpEntry->chancePanel->activeSelf(), c.chanceShown);
        }
        EXPECT_EQ(cardEntry->rangeText->text, c.cards);
        engine::DestroyImmediate(root);
    }
}

}  // namespace
}  // namespace chest_queue_menus_test
}  // namespace brenmoor
