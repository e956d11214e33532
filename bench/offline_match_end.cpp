// The device's answer to one match end: the score registered and the rewards granted on an
// offline record of 2,000 items with a full task board, achievements and a chest queue, each
// call writing the save tree, against writing the same save tree alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/app/CoroutineManager.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/Achievements.h"
#include "data/items/AchievementProgressNode.h"
#include "data/items/ItemDescription.h"
#include "data/items/MatchItems.h"
#include "data/items/QueuedChests.h"
#include "data/items/TaskBoard.h"
#include "data/saves/DataStorage.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/Engine.h"
#include "offline/backend/OfflineUserService.h"
#include "offline/backend/OfflineValidationService.h"
#include "offline/messenger/OfflineFakeMessenger.h"

namespace {

using namespace brenmoor;

// Builds a small description database as JSON text, fills a save tree from it, and times work on
// that tree through the offline services. DatabaseText supplies the descriptions, Fixture installs
// them globally before it adds items by id, and each benchmark makes its own Fixture inside a
// living Engine. The two benchmarks share the same starting tree, so the difference between their
// times is what scoring and granting cost beyond the write. Engine has to be declared before
// Fixture, which makes the fixture go first at the end of a run.
constexpr int kItemCount = 2000;
constexpr int kStackables = 150;
// Generated items take ids 30000 to 30499. The first 150 of them, up to 30149, are stackable and
// the other 350 are plain.
constexpr int kFirstId = 30000;

// The text has two halves that must agree: "links" ties an id to a path and a type name, and
// "descriptions" holds the record under that same path. A new entry needs both, with the same id
// in each.
std::string DatabaseText() {
    std::string links = R"(
  {"id": 10014, "path": "Items/PlayerLevel", "typeName": "PlayerLevelItemDescription"},
  {"id": 10031, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 10032, "path": "Items/Tokens", "typeName": "ItemDescription"},
  {"id": 10100, "path": "Items/Profile", "typeName": "PlayerProfileItemDescription"},
  {"id": 40001, "path": "Match/Equipment", "typeName": "GameEquipmentItemDescription"},
  {"id": 40002, "path": "Match/Statistics", "typeName": "GameStatisticsItemDescription"},
  {"id": 40003, "path": "Chests/Queue", "typeName": "ChestQueueDescription"},
  {"id": 40010, "path": "Chests/Wood", "typeName": "ChestItemDescription"},
  {"id": 40011, "path": "Queued/Wood", "typeName": "QueuedChestItemDescription"},
  {"id": 40021, "path": "Rewards/Bucket", "typeName": "BucketRewardsItemDescription"},
  {"id": 40031, "path": "Modes/DeathMatch", "typeName": "DeathMatchModeDescription"},
  {"id": 40040, "path": "Tasks/Board", "typeName": "TaskBoardItemDescription"},
  {"id": 40060, "path": "Snakes/Basic", "typeName": "SnakeDescription"},
  {"id": 40070, "path": "Items/Achievements", "typeName": "AchievementItemDescription"})";
    // Tasks 1 to 4 are the ids that Fixture puts into the four board slots, and the match-end
    // benchmark reports on 1 and 3.
    for (int i = 1; i <= 4; ++i)
        links += R"(,{"id": )" + std::to_string(i) + R"(, "path": "Tasks/T)" + std::to_string(i) +
                 R"(", "typeName": "RevengeTaskDescription"})";
    std::string records = R"(
  "Items/PlayerLevel": {"id": 10014, "pelletPerExp": 10, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Coins": {"id": 10031, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Tokens": {"id": 10032, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Profile": {"id": 10100},
  "Match/Equipment": {"id": 40001},
  "Match/Statistics": {"id": 40002},
  "Chests/Queue": {"id": 40003, "slotCount": 4},
  "Chests/Wood": {"id": 40010},
  "Queued/Wood": {"id": 40011, "chestItem": 40010, "unlockDuration": 1800},
  "Rewards/Bucket": {"id": 40021, "resetCount": 3, "rewardsEntries": [
     {"id": 1, "weight": 2, "resourceRewards": [{"resourceItemDescription": 40011, "count": 1}]}]},
  "Modes/DeathMatch": {"id": 40031, "gameMode": 1, "chestBucketRewards": 40021, "snake": 40060,
     "killMinExperience": 5, "killMaxExperience": 20, "killMinTokenCount": 2, "killMaxTokenCount": 6,
     "chestDropChances": {"rankChances": [1.0]}},
  "Tasks/Board": {"id": 40040, "skipCooldownDuration": 3600, "slots": [{"buckets": []}, {"buckets": []}, {"buckets": []}, {"buckets": []}]},
  "Snakes/Basic": {"id": 40060, "maxLengthPelletCount": 100},
  "Items/Achievements": {"id": 40070})";
    for (int i = 1; i <= 4; ++i)
        records += R"(,"Tasks/T)" + std::to_string(i) + R"(": {"id": )" + std::to_string(i) + R"(, "count": 1000000})";
    // Both strings already hold fixed entries here, so each generated entry can start with its
    // comma.
    for (int i = 0; i < 500; ++i) {
        const int id = kFirstId + i;
        const std::string path = "Items/Bench" + std::to_string(id);
        links += R"(,{"id":)" + std::to_string(id) + R"(,"path":")" + path + R"(","typeName":"ItemDescription"})";
        // The conditional also closes the record: i = 149 ends with the component list and its
        // brace, i = 150 with the brace alone.
        records += ",\"" + path + R"(":{"id":)" + std::to_string(id) +
                   (i < kStackables ? R"(,"componentDescriptions":[{"_t":"StackableComponentDescription","id":1}]})"
                                    : "}");
    }
    return R"({"version":1,"links":[)" + links + R"(],"descriptions":{)" + records + "}}";
}

struct Fixture {
    Fixture() {
        // The items below are looked up by id, so the database has to be installed before the
        // first of them is added.
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(DatabaseText()));
        // The process id keeps two benchmark processes running at once out of each other's save
        // folder. Fixtures within one process reuse the name, one after another.
        dir = std::filesystem::temp_directory_path() / ("bench_offline_match_end_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        OfflineUserService::Settings settings;
        settings.storage = std::make_shared<LocalDataStorage>(dir.string());
        settings.hasGameStarted = [] { return false; };
        users = std::make_unique<OfflineUserService>(&messenger, std::move(settings));
        auto tree = std::make_unique<GameSaveNode>();
        tree->user = std::make_unique<LocalUserNode>();
        tree->user->userId = "bench";
        // The service takes ownership of the tree here, so the user node is fetched back from the
        // service and not kept from the local pointer.
        users->gameSaveNode(std::move(tree));
        LocalUserNode& user = *users->localUserNode();
        auto& pool = users->uidPool();
        for (int id : {10014, 10100, 40002}) LocalUserNodeExtensions::AddItem(user, *FindItemDescription(id), pool, 1);
        auto* board = LocalUserNodeExtensions::FindOrCreateItem<TaskBoardItemNode>(user, *FindItemDescription(40040), pool);
        // The slot list is optional and has to be created before anything is pushed through it.
        // The four slots match the four in the "Tasks/Board" record.
        board->slots.emplace();
        for (int i = 1; i <= 4; ++i) {
            auto slot = std::make_unique<TaskSlotNode>();
            slot->task = std::make_unique<TaskNode>();
            slot->task->id = i;
            slot->appointment = std::make_unique<AppointmentNode>();
            board->slots->push_back(std::move(slot));
        }
        auto* achievements =
            LocalUserNodeExtensions::FindOrCreateItem<AchievementItemNode>(user, *FindItemDescription(40070), pool);
        // As with the slots, the list must exist first. It gets ids 900 to 939 with progress 0 to
        // 39.
        achievements->achievements.emplace();
        for (int i = 0; i < 40; ++i) {
            auto a = std::make_unique<AchievementNode>();
            a->id = 900 + i;
            a->progress = i;
            achievements->achievements->push_back(std::move(a));
        }
        // A full queue: the grant checks it and drops nothing, so every pass is alike.
        LocalUserNodeExtensions::AddItem(user, *FindItemDescription(40011), pool, 4);
        // The first 150 rounds add stacks of 10 to 159. Later rounds cycle through the plain ids:
        // i = 349 gives 30499 and i = 350 wraps to 30150. There are only 500 generated ids, so
        // reaching 2,000 entries depends on a repeated plain item getting an entry of its own.
        for (int i = 0; static_cast<int>(user.items->size()) < kItemCount; ++i) {
            const int id = kFirstId + (i < kStackables ? i : kStackables + i % 350);
            LocalUserNodeExtensions::AddItem(user, *FindItemDescription(id), pool, i < kStackables ? 10 + i : 1);
        }
        validation = std::make_unique<OfflineValidationService>(users.get(), nullptr, nullptr);
    }
    ~Fixture() {
        // The validation service holds a plain pointer to the user service, so it goes first. The
        // folder is removed last, once the service that writes to it is gone.
        validation.reset();
        users.reset();
        DescriptionDatabase::SetInstance(nullptr);
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    OfflineFakeMessenger messenger;
    std::unique_ptr<OfflineUserService> users;
    std::unique_ptr<OfflineValidationService> validation;
};

// The engine gets a data path that does not exist and is told not to create it. The saves go to
// the fixture's own temporary folder instead.
engine::EngineSettings Quiet() {
    engine::EngineSettings settings;
    settings.createDataPath = false;
    settings.dataPath = "/nonexistent/brenmoor-bench";
    return settings;
}

void BM_OfflineMatchEnd(benchmark::State& state) {
    engine::Engine engine(Quiet());
    Fixture f;
    const auto& mode = *DescriptionDatabase::instance().FindDescription<GameModeDescription>(40031);
    const std::vector<TaskProgress> tasks = {TaskProgress(1, 2), TaskProgress(3, 1)};
    for (auto _ : state) {
        // One pass is this pair in this order, score first and rewards second. All passes work on
        // the same tree, so progress carries over from one to the next.
        f.validation->RegisterGameScore("bench-match", mode, nullptr, GameScore(3, 40, 120, 300, 200, 5), 1, tasks);
        auto request = f.validation->GrantGameRewards(nullptr);
        // The grant may return no request. When there is one it is cancelled at once, within the
        // timed pass, so requests do not pile up between passes.
        if (request) request->Cancel();
    }
    // Read after the loop, so a figure other than the fixture's own would show that the passes had
    // changed the number of items.
    state.counters["items"] = static_cast<double>(f.users->localUserNode()->items->size());
}
BENCHMARK(BM_OfflineMatchEnd)->Unit(benchmark::kMicrosecond);

void BM_OfflineSaveWrite(benchmark::State& state) {
    engine::Engine engine(Quiet());
    Fixture f;
    // Nothing changes the tree between these writes, so every pass saves the same content.
    for (auto _ : state) f.users->ForceFlush();
}
BENCHMARK(BM_OfflineSaveWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
