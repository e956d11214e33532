// The friends list with 500 friends, on the application started to its main menu on the device's
// backend, against 500 bare engine rows (an image and a text each) in a column laid out in the
// same run:
// - building the list (its profiles already cached) over frames within its 100 ms frame
//   budget, against the bare rows made and laid out in one frame; counters "build_ms" for the
//   whole list, "build_frames" the frames it took, "build_frame_ms" its milliseconds per
//   frame, "bare_build_ms";
// - one friend's presence changing, so that the list re-sorts at the end of the frame: that
//   frame's "presence_frame_ms" against "quiet_frame_ms" (the same screen with nothing
//   changing), and "bare_sort_ms" (the bare rows re-ordered by a key and laid out again);
// - the per-frame walk that marks shown rows viewed, over the 500 fresh rows: "viewed_walk_ms"
//   against "bare_walk_ms" (the bare rows' shown flags read in the same order).
// Run with repetitions and read the medians: the machine is shared.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/BackendStandIn.h"
#include "bench/BenchSupport.h"
#include "bench/ReturningPlayer.h"
#include "core/time/DateTime.h"
#include "data/nodes/IPresenceNode.h"
#include "data/saves/Prefs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/friends/FriendEntries.h"
#include "menus/friends/FriendsMenu.h"
#include "menus/friends/FriendsPanels.h"
#include "net/protocol/MessengerPayloads.h"
#include "root/MainController.h"
#include "social/FriendsManager.h"
#include "social/PresenceManager.h"
#include "social/UserPresence.h"
#include "social/friends/Friends.h"
#include "ui/menus/MenuBase.h"

namespace {

using namespace brenmoor;
using Clock = std::chrono::steady_clock;

constexpr int kFriends = 500;
constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::ivec2 kScreen{1080, 1920};
constexpr const char* kOnline = R"({"_t":"PresenceChangeMessagePayload","state":1})";
constexpr const char* kInDeathMatch =
    R"({"_t":"PresenceChangeMessagePayload","state":2,"context":{"gameServer":{"modeType":"DeathMatch"}}})";

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::filesystem::path DataFolder() {
    return std::filesystem::temp_directory_path() / ("brenmoor-bench-friends-list-" + std::to_string(::getpid()));
}

std::string FriendId(int i) { return std::to_string(70000 + i); }

struct FriendsListScene {
    std::optional<engine::Engine> engine;
    FriendsPanel* panel = nullptr;
    engine::GameObject* bareCanvas = nullptr;
    engine::Transform* bareColumn = nullptr;
    std::vector<std::unique_ptr<JsonNode>> presences;
    std::string error;

    FriendsListScene() {
        std::filesystem::remove_all(DataFolder());
        std::filesystem::create_directories(DataFolder());
        engine::EngineSettings settings;
        settings.dataPath = DataFolder();
        engine.emplace(settings);
        if (!StartAtMainMenu()) return;
        MainController* mc = MainController::instance;
        FriendsManager* friends = mc->friendsManager.get();
        for (int i = 0; i < 2000 && (friends == nullptr || !friends->friendsLoaded()); ++i) engine->Step(kFrame);
        if (friends == nullptr || !friends->friendsLoaded()) {
            error = "the friend list did not load";
            return;
        }
        friends->friendsModel().maxFriendCount = kFriends * 2;
        for (int i = 0; i < kFriends; ++i) friends->friendsModel().TryAddFriend(FriendId(i));
        for (const char* payload : {kOnline, kInDeathMatch}) presences.push_back(MessengerPayloads::Create(payload));
        for (int i = 0; i < kFriends; ++i) SetPresence(i, i % 3 == 0 ? 1 : 0, -i);
        FriendsMenu* menu = FriendsMenu::Create();
        if (menu == nullptr || menu->friendsPanel == nullptr) {
            error = "the friends screen did not open";
            return;
        }
        if (auto* canvas = menu->gameObject().GetComponent<engine::Canvas>()) canvas->screenSizeOverride = kScreen;
        panel = menu->friendsPanel;
        // The first opening waits for the made-up profiles; later ones find them cached.
        for (int i = 0; i < 6000 && !Built(); ++i) engine->Step(kFrame);
        if (!Built()) {
            error = "the friends list was not built";
            return;
        }
        BuildBareCanvas();
    }

    ~FriendsListScene() {
        engine.reset();
        BackendStandIn::Set(nullptr);
        engine::Log::SetSink({});
        Prefs::CloseStore();
        std::filesystem::remove_all(DataFolder());
    }

    // As the program starts, for a returning player on the device's own backend, whose
    // made-up friend list loads as it does for any player.
    // On the device's own backend, whose messenger server makes up the friends' profiles.
    bool StartAtMainMenu() { return bench::StartAtMainMenu(*engine, kFrame, error, false); }

    bool Built() const {
        return panel != nullptr && panel->friendEntries.size() == static_cast<std::size_t>(kFriends) &&
               !panel->createFriendsCoroutine.IsRunning() && !panel->sortCoroutine.IsRunning();
    }

    void SetPresence(int friendIndex, int payload, int second) {
        auto* entry = dynamic_cast<IPresenceNode*>(presences[static_cast<std::size_t>(payload)].get());
        MainController::instance->presenceManager->GetPresence(FriendId(friendIndex))
            .TryUpdate(*entry, DateTime::UtcNow().AddSeconds(second));
    }

    void BuildBareCanvas() { bareColumn = bench::MakeBareColumn(kScreen, bareCanvas); }

    void BareRows() { bench::AddBareRows(bareColumn, kFriends, {640.0f, 64.0f}, "Friend ", true); }
    void ClearBare() { bench::DestroyChildren(*bareColumn); }
};

FriendsListScene* Scene(benchmark::State& state) { return bench::SharedSceneOrSkip<FriendsListScene>(state); }

void BM_FriendsListBuild(benchmark::State& state) {
    FriendsListScene* scene = Scene(state);
    if (scene == nullptr) return;
    engine::GameObject& list = scene->panel->gameObject();
    double buildMs = 0.0, bareMs = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        list.SetActive(false);
        scene->engine->Step(kFrame);  // the old rows go, and the frame timer starts the next frame
        auto start = Clock::now();
        list.SetActive(true);
        int built = 0;
        do {
            scene->engine->Step(kFrame);
            ++built;
        } while (!scene->Built() && built < 600);
        buildMs += MsSince(start);
        frames += built;
        start = Clock::now();
        scene->BareRows();
        scene->engine->Step(kFrame);
        bareMs += MsSince(start);
        scene->ClearBare();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["build_ms"] = buildMs / n;
    state.counters["build_frames"] = static_cast<double>(frames) / n;
    state.counters["build_frame_ms"] = buildMs / static_cast<double>(frames);
    state.counters["bare_build_ms"] = bareMs / n;
}

void BM_FriendsListPresenceResort(benchmark::State& state) {
    FriendsListScene* scene = Scene(state);
    if (scene == nullptr) return;
    if (!scene->Built()) scene->engine->Step(kFrame);
    scene->BareRows();
    double presenceMs = 0.0, quietMs = 0.0, bareMs = 0.0;
    std::int64_t changes = 0;
    int second = 0;
    for (auto _ : state) {
        // A friend from the bottom half goes online (or back in a match), which moves its row.
        const int who = kFriends / 2 + static_cast<int>(changes % (kFriends / 2));
        auto start = Clock::now();
        scene->SetPresence(who, changes % 2 == 0 ? 0 : 1, ++second);
        scene->engine->Step(kFrame);
        presenceMs += MsSince(start);
        start = Clock::now();
        scene->engine->Step(kFrame);
        quietMs += MsSince(start);
        start = Clock::now();
        // The bare rows: one moves up, then all are ordered by their text and laid out again.
        std::vector<engine::Transform*> rows = scene->bareColumn->children();
        const auto moved = static_cast<std::size_t>(who);
        rows[moved]->SetSiblingIndex(moved % 7);
        rows = scene->bareColumn->children();
        std::stable_sort(rows.begin(), rows.end(), [](const engine::Transform* a, const engine::Transform* b) {
            return a->children().front()->gameObject().GetComponent<engine::Text>()->text <
                   b->children().front()->gameObject().GetComponent<engine::Text>()->text;
        });
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i]->SetSiblingIndex(i);
        scene->bareCanvas->GetComponent<engine::Canvas>()->Layout();
        bareMs += MsSince(start);
        ++changes;
    }
    scene->ClearBare();
    const auto n = static_cast<double>(changes);
    state.counters["presence_frame_ms"] = presenceMs / n;
    state.counters["quiet_frame_ms"] = quietMs / n;
    state.counters["bare_sort_ms"] = bareMs / n;
    state.counters["budget_share"] = (presenceMs / n) / bench::kFrameMs;
}

void BM_FriendsListViewedWalk(benchmark::State& state) {
    FriendsListScene* scene = Scene(state);
    if (scene == nullptr) return;
    while (!scene->Built()) scene->engine->Step(kFrame);
    scene->BareRows();
    FriendsPanel& panel = *scene->panel;
    std::vector<engine::GameObject*> bareRows;
    for (engine::Transform* row : scene->bareColumn->children()) bareRows.push_back(&row->gameObject());
    double walkMs = 0.0, bareMs = 0.0;
    std::int64_t walks = 0;
    std::size_t viewed = 0;
    for (auto _ : state) {
        // Every row fresh again, as after a build.
        panel.newFriendEntries.clear();
        for (FriendEntry* row : panel.friendEntries) panel.newFriendEntries.emplace_back(row);
        auto start = Clock::now();
        panel.LateUpdate();
        walkMs += MsSince(start);
        viewed += panel.friendUserIdsViewed.size();
        start = Clock::now();
        std::vector<std::string> shown;
        for (std::size_t i = bareRows.size(); i-- > 0;)
            if (bareRows[i]->activeInHierarchy()) shown.push_back(bareRows[i]->name());
        benchmark::DoNotOptimize(shown.data());
        bareMs += MsSince(start);
        ++walks;
    }
    scene->ClearBare();
    const auto n = static_cast<double>(walks);
    state.counters["viewed_walk_ms"] = walkMs / n;
    state.counters["bare_walk_ms"] = bareMs / n;
    state.counters["rows_viewed"] = static_cast<double>(viewed) / n;
}

}  // namespace

BENCHMARK(BM_FriendsListBuild)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FriendsListPresenceResort)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FriendsListViewedWalk)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    bench::SharedScene<FriendsListScene>().reset();
    benchmark::Shutdown();
    return 0;
}
