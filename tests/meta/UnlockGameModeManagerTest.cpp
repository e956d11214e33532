/*
 * Checks that a game mode whose requirements become met while the manager exists is announced
 * once, as a queued unlock menu, a raised event and an analytics event. A small database locks two
 * of its three modes behind key items, and the tests hand those keys to the user whom the
 * requirement context reads. The moment the manager is made matters: modes still locked then are
 * put on its list, and modes already open are left out of it. Each later call to enqueue the menus
 * looks for modes on that list that have opened since.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/GameActionQueue.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "meta/UnlockGameModeManager.h"
#include "services/analytics/AnalyticsUtils.h"
#include "ui/menus/MenuGameActions.h"

namespace brenmoor::test {
namespace {

// Endless is open to everyone; DeathMatch and Daruz Idezaz each wait for a key item.
constexpr const char* kModesDatabase = R"({"links": [
    {"id": 20101, "path": "DeathMatchKey", "typeName": "ItemDescription"},
    {"id": 20102, "path": "DaruzKey", "typeName": "ItemDescription"},
    {"id": 30101, "path": "Endless", "typeName": "EndlessModeDescription"},
    {"id": 30102, "path": "DeathMatch", "typeName": "DeathMatchModeDescription"},
    {"id": 30103, "path": "DaruzIdezaz", "typeName": "DaruzIdezazModeDescription"}],
  "descriptions": {
    "DeathMatchKey": {"id": 20101},
    "DaruzKey": {"id": 20102},
    "Endless": {"id": 30101, "gameMode": 0},
    "DeathMatch": {"id": 30102, "gameMode": 1, "unlockMenuPrefabReference": "Unlock/DeathMatch",
                   "requirementGroup": {"itemRequirements": [{"description": 20101}]}},
    "DaruzIdezaz": {"id": 30103, "gameMode": 2, "unlockMenuPrefabReference": "Unlock/DaruzIdezaz",
                    "requirementGroup": {"itemRequirements": [{"description": 20102}]}}}})";

// The members are initialised before the constructor body runs, so the user, the context and the
// queue are built before the database is installed. The manager is made in each test instead,
// since its list depends on both the database and the keys given so far.
class UnlockGameModeTest : public ::testing::Test {
protected:
    UnlockGameModeTest() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kModesDatabase));
        // Sent events are kept statically, so without this a test would also see those of the
        // tests before it.
        AnalyticsUtils::ClearSentEvents();
    }
    ~UnlockGameModeTest() override { DescriptionDatabase::SetInstance(nullptr); }
    // The lookup result is dereferenced unchecked, so the id must be one of the key items in the
    // database above.
    void Give(int id) { user.AddItem(*DescriptionDatabase::instance().FindDescription<ItemDescription>(id), 1); }
    // The unlock screens queued, oldest first; the queue is emptied.
    std::vector<std::string> TakeScreens() {
        std::vector<std::string> screens;
        // The query is used here to visit the queue: the predicate collects the menu addresses as
        // a side effect and returns false for each action, so the search goes on to the end.
        // Actions of other types are passed over.
        queue.HasQueuedGameAction([&screens](IGameAction* action) {
            if (auto* menu = dynamic_cast<ShowMenuGameAction*>(action)) screens.push_back(menu->address());
            return false;
        });
        queue.Reset();
        return screens;
    }
    std::vector<std::string> UnlockEvents() {
        std::vector<std::string> modes;
        // Nothing is cleared here, so the result covers the whole test so far. at() throws if an
        // unlock event lacks its match type.
        for (const SentAnalyticsEvent& e : AnalyticsUtils::sentEvents())
            if (e.name == "unlockMode") modes.push_back(e.parameters.at("matchType"));
        return modes;
    }

    BrenmoorLocalUser user;
    // The context is bound to the user, so the user has to be declared first.
    BrenmoorRequirementContext context{user};
    GameActionQueue queue;
};

TEST_F(UnlockGameModeTest, ModesUnlockedSinceTheStartAreAnnouncedOnceTheLaterFirst) {
    UnlockGameModeManager unlocks(&context, &queue);
    // Endless has no requirement group, which leaves DeathMatch and DaruzIdezaz on the list.
    ASSERT_EQ(unlocks.lockedGameModeDescriptions().size(), 2u);
    std::vector<std::string> raised;
    // The subscription is declared after the vector its handler writes to, so it is destroyed
    // first.
    engine::Subscription listening =
        unlocks.UnlockGameModeEvent.Subscribe([&raised](const std::string& mode) { raised.push_back(mode); });

    unlocks.TryEnqueueShowUnlockMenuGameActions();
    EXPECT_TRUE(TakeScreens().empty()) << "nothing unlocked yet";

    // Both unlocked between two main-menu entries: the later in database order first.
    Give(20101);
    Give(20102);
    unlocks.TryEnqueueShowUnlockMenuGameActions();
    // The list held DeathMatch and then DaruzIdezaz, and one call announces both in reverse order.
    // The event and the analytics below follow the same order as the screens.
    EXPECT_EQ(TakeScreens(), (std::vector<std::string>{"Unlock/DaruzIdezaz", "Unlock/DeathMatch"}));
    EXPECT_EQ(raised, (std::vector<std::string>{"DaruzIdezaz", "DeathMatch"}));
    EXPECT_EQ(UnlockEvents(), (std::vector<std::string>{"DaruzIdezaz", "DeathMatch"}));
    // An announced mode leaves the list, and so the next call finds nothing to show.
    EXPECT_TRUE(unlocks.lockedGameModeDescriptions().empty());

    unlocks.TryEnqueueShowUnlockMenuGameActions();
    EXPECT_TRUE(TakeScreens().empty()) << "each mode once";
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(UnlockGameModeTest, AModeAlreadyOpenWhenTheAccountLoadsIsNeverAnnounced) {
    Give(20101);
    // As after a restart: DeathMatch was unlocked before the list was made.
    UnlockGameModeManager unlocks(&context, &queue);
    // The DeathMatch key was there before the manager, so only DaruzIdezaz is waiting, and
    // DeathMatch stays silent in the calls below.
    ASSERT_EQ(unlocks.lockedGameModeDescriptions().size(), 1u);
    Give(20102);
    unlocks.TryEnqueueShowUnlockMenuGameActions();
    EXPECT_EQ(TakeScreens(), std::vector<std::string>{"Unlock/DaruzIdezaz"});
    EXPECT_EQ(UnlockEvents(), std::vector<std::string>{"DaruzIdezaz"});
}

}  // namespace
}  // namespace brenmoor::test
