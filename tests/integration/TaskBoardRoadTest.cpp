// The task board through the root on the offline backend: the main menu's button and counter,
// the board menu with one entry per slot (a task cashed in, one discarded into its cooldown,
// the cooldown skipped with gems, short of gems, and with a simulated rewarded video watched or
// not), and the waiting screens' gallery cycling the tasks in progress or counting down. The
// menu is compared with a stored picture; to redraw it after a change:
//   BRENMOOR_UPDATE_REFERENCE=1 build/release/tests/integration_tests
//       --gtest_filter='TaskBoardRoad.*'   (one command line)
// and look at tests/integration/reference/task_board_menu.png.
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "support/StoredPicture.h"
#include "core/time/GameDateTime.h"
#include "data/items/TaskBoard.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/Random.h"
#include "engine/render/Display.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "menus/ads/AdPrivacyMenus.h"
#include "menus/common/ConfirmMenu.h"
#include "menus/lobby/LobbyGalleries.h"
#include "menus/tasks/TaskBoardInfoPanel.h"
#include "menus/tasks/TaskBoardMenus.h"
#include "offline/backend/OfflineUserService.h"
#include "services/ads/FakeAdProvider.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

// The simulated ad network switched on, as a developer build has it.
class TaskBoardFakeAdProviderDescription : public FakeAdProviderDescription {
public:
    bool active() const override { return true; }
    BRENMOOR_REFLECT(TaskBoardFakeAdProviderDescription, FakeAdProviderDescription)
};
BRENMOOR_REGISTER_HERE(TaskBoardFakeAdProviderDescription)

namespace testing {
namespace task_board_road {
namespace {

constexpr int PAID_GEMS_ID = 10029;
constexpr int PROMO_GEMS_ID = 10030;

const char* const kLinks = R"(
  {"id": 93301, "path": "Ads/TaskBoardSimulated", "typeName": "TaskBoardFakeAdProviderDescription"},
  {"id": 93302, "path": "Ads/TaskBoardGroup", "typeName": "AdProviderGroupDescription"},
  {"id": 93303, "path": "Settings/TaskCooldownCost", "typeName": "AppointmentCostDescription"},)";
const char* const kRecords = R"(
  "Ads/TaskBoardSimulated": {"platforms": [11]},
  "Ads/TaskBoardGroup": {"adProviders": [93301]},
  "Settings/TaskCooldownCost": {"cashPerHour": 20, "canSkipWithCash": true, "skipWithAdThreshold": 7200},)";

// Every draw in the middle of its range: the simulated video plays and never fails.
class MiddleDraws final : public engine::IRandomSource {
public:
    float Value() override { return 0.5f; }
    int32_t Range(int32_t minInclusive, int32_t) override { return minInclusive; }
    float Range(float minInclusive, float maxInclusive) override { return (minInclusive + maxInclusive) / 2.0f; }
};

struct TaskBoardRoad : Startup {
    TaskBoardRoad() { BackendStandIn::Set(nullptr); }
    ~TaskBoardRoad() override { ui.Unsubscribe(); }

    // The shipped database whose board skips its cooldown with the simulated network.
    void Start() {
        std::string text = ReadSourceFile("assets/BalanceData/DescriptionDatabase.json");
        text.replace(text.find("\"links\": [") + 10, 0, kLinks);
        text.replace(text.find("\"descriptions\": {") + 17, 0, kRecords);
        const std::string board = R"("skipCostDescription": 10001,)";
        const std::size_t at = text.find(board, text.find("\"Items/Account/TaskBoard\": {"));
        ASSERT_NE(at, std::string::npos);
        text.replace(at, board.size(), R"("skipCostDescription": 93303, "skipCooldownAdProvider": 93302,)");
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text));
        ASSERT_TRUE(OpenScreen(display, ui));
        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu));
    }

    static BrenmoorLocalUser& User() { return *MainController::instance->localUser; }
    static LocalUserNode& Record() { return *MainController::instance->offlineUserService->localUserNode(); }
    static TaskBoardItem& Board() { return *User().taskBoardItem(); }
    static int Held(int id) { return User().GetItemCount(*FindItemDescription(id), false); }
    static int Gems() { return Held(PAID_GEMS_ID) + Held(PROMO_GEMS_ID); }
    static int SavedGems() {
        return LocalUserNodeExtensions::GetItemCount(Record(), *FindItemDescription(PAID_GEMS_ID)) +
               LocalUserNodeExtensions::GetItemCount(Record(), *FindItemDescription(PROMO_GEMS_ID));
    }
    // Takes every gem from the user alone (the backend keeps its own) and answers the counts.
    static std::vector<int> TakeGems() {
        std::vector<int> taken;
        for (int id : {PAID_GEMS_ID, PROMO_GEMS_ID}) {
            const int held = Held(id);
            if (held > 0) User().TryRemoveItem(*FindItemDescription(id), held);
            taken.push_back(held);
        }
        return taken;
    }
    static void GiveBack(const std::vector<int>& taken) {
        const int ids[] = {PAID_GEMS_ID, PROMO_GEMS_ID};
        for (std::size_t i = 0; i < taken.size(); ++i)
            if (taken[i] > 0) User().AddItem(*FindItemDescription(ids[i]), taken[i]);
    }
    template <class T>
    static T* Open() {
        for (MenuBase* menu : MenuBase::OpenMenus())
            if (auto* found = menu->gameObject().GetComponent<T>(); found && !menu->gameObject().IsPendingDestroy())
                return found;
        return nullptr;
    }
    static std::vector<TaskSlotEntry*> SlotEntries() {
        std::vector<TaskSlotEntry*> entries;
        if (TaskBoardMenu* menu = Open<TaskBoardMenu>())
            for (engine::Transform* child : menu->taskBoardPanel->slotsContainer->children())
                if (!child->gameObject().IsPendingDestroy())
                    entries.push_back(child->gameObject().GetComponent<TaskSlotEntry>());
        return entries;
    }
    template <class T>
    static T* Current(std::size_t slot) {
        std::vector<TaskSlotEntry*> entries = SlotEntries();
        if (slot >= entries.size() || entries[slot]->currentEntry == nullptr) return nullptr;
        auto* entry = dynamic_cast<T*>(entries[slot]->currentEntry);
        return entry != nullptr && !entry->finished() ? entry : nullptr;
    }
    // Plays the simulated video to its end, watched or not.
    void PlayVideo(TaskSlotCooldownEntry& entry, bool watched) {
        MiddleDraws middle;
        engine::ScopedRandomSource steady(middle);
        entry.OnSkipCooldownWithAdButtonClicked();
        FakeAdView* view = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (view = engine::FindObjectOfType<FakeAdView>()) != nullptr; }, 30 * 20));
        view->Finish(watched);
        for (int i = 0; i < 10; ++i) Frame();
    }

    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
};

TEST_F(TaskBoardRoad, TheBoardCashesInDiscardsAndSkipsCooldownsWithGemsOrAVideo) {
    ASSERT_NO_FATAL_FAILURE(Start());
    TaskBoardItem& board = Board();
    ASSERT_EQ(board.slots.size(), 3u);
    for (const auto& slot : board.slots) ASSERT_TRUE(slot->task.has_value()) << "the user-ready event starts them";

    // ---- the main menu's counter counts tasks ready to be cashed in
    auto* counter = engine::FindObjectOfType<TaskBoardNotificationCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->visibleContainer->activeSelf());
    Task& first = *board.slots[0]->task;
    first.count = first.target();
    counter->Refresh();
    EXPECT_TRUE(counter->visibleContainer->activeSelf());
    EXPECT_EQ(counter->countLabel->text, "1");

    // ---- the button opens the menu, one entry per slot
    auto* button = engine::FindObjectOfType<TaskBoardMenuButton>();
    ASSERT_NE(button, nullptr);
    Frame();
    button->OnPointerClick();
    button->OnPointerClick();  // the same frame's second click is dropped
    Frame();
    ASSERT_NE(Open<TaskBoardMenu>(), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<TaskBoardMenu>().size(), 1u) << "one board for the frame's clicks";
    ASSERT_EQ(SlotEntries().size(), 3u);
    auto* ready = Current<TaskSlotActiveEntry>(0);
    auto* running = Current<TaskSlotActiveEntry>(1);
    ASSERT_NE(ready, nullptr);
    ASSERT_NE(running, nullptr);
    EXPECT_TRUE(ready->completeButton->activeSelf());
    EXPECT_FALSE(ready->discardButton->activeSelf());
    EXPECT_FALSE(running->completeButton->activeSelf());
    EXPECT_TRUE(running->discardButton->activeSelf());
    EXPECT_EQ(ready->progressBarText->text, first.GetProgressText());
    Frame();
    Frame();
    brenmoor::testing::ExpectDrawnAsStored(display->ReadPixels(), {"task_board_menu"});
    // Nothing else here is looked at as drawn: the rest of the road runs without a display.
    ui.Unsubscribe();
    display.reset();

    // ---- cashed in: the rewards are the user's, and the slot's next task comes in
    const int coinsBefore = Held(10031);
    const int reward = first.taskDescription->rewards.resourceRewards.front().count;
    ready->OnCompleteButtonClicked();
    ready->OnCompleteButtonClicked();  // a finished entry takes no more input
    EXPECT_EQ(Held(10031), coinsBefore + reward);
    ASSERT_TRUE(RunUntil([] { return Current<TaskSlotActiveEntry>(0) != nullptr; }, 60));
    EXPECT_FALSE(Current<TaskSlotActiveEntry>(0)->completeButton->activeSelf()) << "the new task starts at 0";

    // ---- discarded after the question: the slot cools down
    running->OnDiscardButtonClicked();
    auto* question = Open<ConfirmMenu>();
    ASSERT_NE(question, nullptr);
    question->OnConfirmClick();
    ASSERT_TRUE(RunUntil([] { return Current<TaskSlotCooldownEntry>(1) != nullptr; }, 60));
    TaskSlotCooldownEntry* cooling = Current<TaskSlotCooldownEntry>(1);
    EXPECT_EQ(cooling->cooldown->text, FormatTaskCooldown(3600));
    EXPECT_EQ(cooling->skipCooldownCost->text, "20");
    EXPECT_TRUE(cooling->skipCooldownWithAdButton->activeSelf());

    // ---- short of gems: the not-enough menu, and the cooldown runs on
    const int gems = Gems();
    ASSERT_GE(gems, 20);
    ASSERT_EQ(SavedGems(), gems);
    const std::vector<int> taken = TakeGems();
    cooling->OnSkipCooldownButtonClicked();
    Frame();
    MenuBase* shortOfGems = MenuBase::topMenu();
    ASSERT_NE(shortOfGems, nullptr);
    EXPECT_EQ(shortOfGems->gameObject().name(), "NotEnoughGemsMenu");
    shortOfGems->OnBackClick();
    EXPECT_TRUE(board.slots[1]->IsCooldownActive(TaskBoardMenuServices::NowUtc()));
    GiveBack(taken);
    ASSERT_EQ(Gems(), gems);

    // ---- paid with gems: the backend takes the same price
    cooling->OnSkipCooldownButtonClicked();
    EXPECT_EQ(Gems(), gems - 20);
    ASSERT_TRUE(RunUntil([] { return Current<TaskSlotActiveEntry>(1) != nullptr; }, 60));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(SavedGems(), gems - 20);

    // ---- a video skipped changes nothing; one watched ends the cooldown
    AdManager& ads = *MainController::instance->adManager;
    const IVideoAdDescription* video = ads.FindVideoAdDescription(board.taskBoardItemDescription()->id);
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(RunUntil([&] { return ads.HasAdProviderAvailable(*video); }, 30 * 30)) << "the simulated network is up";
    Current<TaskSlotActiveEntry>(2)->OnDiscardButtonClicked();
    Open<ConfirmMenu>()->OnConfirmClick();
    ASSERT_TRUE(RunUntil([] { return Current<TaskSlotCooldownEntry>(2) != nullptr; }, 60));
    ASSERT_NO_FATAL_FAILURE(PlayVideo(*Current<TaskSlotCooldownEntry>(2), false));
    EXPECT_TRUE(board.slots[2]->IsCooldownActive(TaskBoardMenuServices::NowUtc()));
    ASSERT_NE(Current<TaskSlotCooldownEntry>(2), nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayVideo(*Current<TaskSlotCooldownEntry>(2), true));
    EXPECT_FALSE(board.slots[2]->IsCooldownActive(TaskBoardMenuServices::NowUtc()));
    ASSERT_TRUE(RunUntil([] { return Current<TaskSlotActiveEntry>(2) != nullptr; }, 60));
    EXPECT_EQ(Gems(), gems - 20) << "the video was the price";

    // ---- a cooldown that runs out while the menu is open brings in the next task
    Current<TaskSlotActiveEntry>(0)->OnDiscardButtonClicked();
    Open<ConfirmMenu>()->OnConfirmClick();
    ASSERT_TRUE(RunUntil([] { return Current<TaskSlotCooldownEntry>(0) != nullptr; }, 60));
    // The clock is moved to 0.6 s before the cooldown's end as it stands now: real time has run
    // since the discard, and a loaded machine may take longer than that over these frames.
    GameDateTime* clock = GameDateTime::instance;
    ASSERT_NE(clock, nullptr);
    const float left = board.slots[0]->cooldownAppointment.GetTimeLeft(TaskBoardMenuServices::NowUtc());
    clock->timeOffset(clock->timeOffset() + left - 0.6f);
    Frame();
    ASSERT_NE(Current<TaskSlotCooldownEntry>(0), nullptr);
    EXPECT_EQ(Current<TaskSlotCooldownEntry>(0)->cooldown->text, FormatTaskCooldown(1));
    // And past its end, rather than waiting out the last 0.6 s of real time.
    clock->timeOffset(clock->timeOffset() + 1.0f);
    ASSERT_TRUE(RunUntil([] { return Current<TaskSlotActiveEntry>(0) != nullptr; }, 90));
    EXPECT_EQ(Gems(), gems - 20);

    // ---- a video that ends after the cooldown is over changes nothing, its entry long gone
    Current<TaskSlotActiveEntry>(0)->OnDiscardButtonClicked();
    Open<ConfirmMenu>()->OnConfirmClick();
    ASSERT_TRUE(RunUntil([] { return Current<TaskSlotCooldownEntry>(0) != nullptr; }, 60));
    {
        MiddleDraws middle;
        engine::ScopedRandomSource steady(middle);
        Current<TaskSlotCooldownEntry>(0)->OnSkipCooldownWithAdButtonClicked();
        FakeAdView* view = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (view = engine::FindObjectOfType<FakeAdView>()) != nullptr; }, 30 * 20));
        clock->timeOffset(clock->timeOffset() + 2.0f * 3600.0f);
        ASSERT_TRUE(RunUntil([] { return Current<TaskSlotActiveEntry>(0) != nullptr; }, 90));
        const std::optional<Task> next = board.slots[0]->task;
        view->Finish(true);
        for (int i = 0; i < 10; ++i) Frame();
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(board.slots[0]->taskDescriptionId(), next->taskDescription->id);
        EXPECT_NE(Current<TaskSlotActiveEntry>(0), nullptr);
    }
}

TEST_F(TaskBoardRoad, TheWaitingScreensGalleryCyclesTheTasksInProgressOrCountsDown) {
    ASSERT_NO_FATAL_FAILURE(Start());
    TaskBoardItem& board = Board();
    auto* lobby = engine::GameObject::Create("Lobby");
    LobbyObjectives* objectives = AddLobbyGalleries(*lobby);
    auto* panel = lobby->GetComponentInChildren<TaskBoardInfoPanel>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->taskBoardItem, &board) << "the card follows the local user's board";
    Frame();
    ASSERT_EQ(objectives->galleries().size(), 2u) << "the objectives card and the board; the empty hints are left out";

    // ---- three tasks in progress: one page each, then the last one is reported
    int last = 0;
    engine::Subscription lastShown = panel->LastItemShownEvent().Subscribe([&] { ++last; });
    panel->SetActive(true);
    panel->ShowFirstItem();
    ASSERT_EQ(panel->entries.size(), 3u);
    std::vector<std::string> titles{panel->title->text};
    panel->ShowNextItem();
    titles.push_back(panel->title->text);
    panel->ShowNextItem();
    titles.push_back(panel->title->text);
    EXPECT_EQ(titles, (std::vector<std::string>{"Task 1 of 3", "Task 2 of 3", "Task 3 of 3"}));
    EXPECT_EQ(last, 0);
    panel->ShowNextItem();
    EXPECT_EQ(last, 1);
    EXPECT_TRUE(panel->activeContainer->activeSelf());

    // ---- every slot cooling down: the earliest end counts down
    const DateTime now = TaskBoardMenuServices::NowUtc();
    for (const auto& slot : board.slots) board.DiscardTask(*slot, now);
    panel->Refresh();
    EXPECT_FALSE(panel->activeContainer->activeSelf());
    EXPECT_TRUE(panel->cooldownContainer->activeSelf());
    EXPECT_EQ(panel->cooldown->text, FormatTaskCooldown(3600));

    // ---- every task ready to cash in and no cooldown running: nothing to show
    for (const auto& slot : board.slots) {
        slot->cooldownAppointment.ForceSkip();
        slot->task->count = slot->task->target();
    }
    EXPECT_FALSE(panel->HasItems());
    panel->Refresh();
    EXPECT_EQ(panel->cooldown->text, "") << "no cooldown end, no countdown";
    EXPECT_FALSE(panel->previousLeftTime.has_value());
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "the card hides itself";
    engine::DestroyImmediate(lobby);
}

}  // namespace
}  // namespace task_board_road
}  // namespace testing
}  // namespace brenmoor
