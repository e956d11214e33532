// The guild info menu of the player's own guild of 500 members, on the application started to
// its main menu on the device's backend, against 500 bare engine rows (an image and a text
// each) in a column laid out in the same run:
// - opening the menu (its members' profiles already cached): every member row made, with its
//   presence and join-game button, until each shows its profile; counters "open_ms" for the
//   whole opening, "open_frames" the frames it took, "open_frame_ms" its milliseconds per frame,
//   against "bare_build_ms" (the bare rows made and laid out in one frame);
// - the open menu refreshed on member events: the frame of a member's kick, which rebuilds
//   every row ("kick_frame_ms"), the frame of a member's join, which adds one row
//   ("join_frame_ms"), and a frame with nothing changing ("quiet_frame_ms"), against
//   "bare_rebuild_ms" (the bare rows destroyed, made again and laid out).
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
#include "menus/guilds/GuildInfoMenu.h"
#include "net/protocol/MessengerPayloads.h"
#include "root/MainController.h"
#include "social/GuildManager.h"
#include "ui/menus/MenuBase.h"

namespace {

using namespace brenmoor;
using Clock = std::chrono::steady_clock;

constexpr int kMembers = 500;
constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::ivec2 kScreen{1920, 1080};

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::filesystem::path DataFolder() {
    return std::filesystem::temp_directory_path() / ("brenmoor-bench-guild-info-" + std::to_string(::getpid()));
}

std::string MemberId(int i) { return std::to_string(80000 + i); }

struct GuildInfoScene {
    std::optional<engine::Engine> engine;
    GuildManager* guilds = nullptr;
    engine::GameObject* bareCanvas = nullptr;
    engine::Transform* bareColumn = nullptr;
    std::string error;
    int joins = 0;

    GuildInfoScene() {
        std::filesystem::remove_all(DataFolder());
        std::filesystem::create_directories(DataFolder());
        engine::EngineSettings settings;
        settings.dataPath = DataFolder();
        engine.emplace(settings);
        if (!StartAtMainMenu()) return;
        guilds = MainController::instance->guildManager.get();
        guilds::Guild record;
        record.name("Bench Owls");
        record.joinPolicy(JoinPolicy::Private);
        bool created = false;
        guilds->CreateGuild(record, [&](const IOwnDetailGuildResultNode* result) { created = IsGuildSuccess(result); });
        for (int i = 0; i < 600 && !created; ++i) engine->Step(kFrame);
        if (!created || guilds->guild() == nullptr) {
            error = "the guild was not created";
            return;
        }
        // The members join as the guild's channel tells them.
        for (int i = 1; i < kMembers; ++i) Join(MemberId(i));
        // The first opening waits for the made-up profiles; later ones find them cached.
        GuildInfoMenu* menu = Open();
        for (int i = 0; i < 6000 && menu != nullptr && !Shown(*menu); ++i) engine->Step(kFrame);
        if (menu == nullptr || !Shown(*menu)) {
            error = "the guild info menu did not show its members";
            return;
        }
        Close(menu);
        BuildBareCanvas();
    }

    ~GuildInfoScene() {
        engine.reset();
        BackendStandIn::Set(nullptr);
        engine::Log::SetSink({});
        Prefs::CloseStore();
        std::filesystem::remove_all(DataFolder());
    }

    bool StartAtMainMenu() { return bench::StartAtMainMenu(*engine, kFrame, error, false); }

    void Join(const std::string& userId) {
        guilds->TryHandleJoinGuildMessage(userId, "bench-join-" + std::to_string(++joins), JoinGuildMessagePayload());
    }
    void Kick(const std::string& userId) {
        RemoveGuildUserMessagePayload payload;
        payload.userId = userId;
        guilds->TryHandleRemoveGuildUserMessage(MainController::instance->localUser->userId,
                                                "bench-kick-" + std::to_string(++joins), payload);
    }

    GuildInfoMenu* Open() {
        GuildInfoMenu* menu = GuildInfoMenu::Create(*guilds->guild());
        if (menu != nullptr)
            if (auto* canvas = menu->gameObject().GetComponent<engine::Canvas>()) canvas->screenSizeOverride = kScreen;
        return menu;
    }
    void Close(GuildInfoMenu* menu) {
        menu->gameObject().GetComponent<MenuBase>()->OnBackClick();
        engine->Step(kFrame);
    }
    // Every member's row shows its profile.
    static bool Shown(const GuildInfoMenu& menu) {
        return menu.entries().size() >= static_cast<std::size_t>(kMembers) - 1 &&
               std::all_of(menu.entries().begin(), menu.entries().end(), [](const UserGuildEntry* row) {
                   return row->contentPanel != nullptr && row->contentPanel->activeInHierarchy();
               });
    }

    void BuildBareCanvas() { bareColumn = bench::MakeBareColumn(kScreen, bareCanvas); }
    void BareRows() { bench::AddBareRows(bareColumn, kMembers, {540.0f, 64.0f}, "Member ", true); }
    void ClearBare() { bench::DestroyChildren(*bareColumn); }
};

GuildInfoScene* Scene(benchmark::State& state) { return bench::SharedSceneOrSkip<GuildInfoScene>(state); }

void BM_GuildInfoMenuOpen(benchmark::State& state) {
    GuildInfoScene* scene = Scene(state);
    if (scene == nullptr) return;
    double openMs = 0.0, bareMs = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        GuildInfoMenu* menu = scene->Open();
        int stepped = 0;
        do {
            scene->engine->Step(kFrame);
            ++stepped;
        } while (!GuildInfoScene::Shown(*menu) && stepped < 600);
        openMs += MsSince(start);
        frames += stepped;
        state.PauseTiming();
        scene->Close(menu);
        state.ResumeTiming();
        start = Clock::now();
        scene->BareRows();
        scene->engine->Step(kFrame);
        bareMs += MsSince(start);
        state.PauseTiming();
        scene->ClearBare();
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["open_ms"] = openMs / n;
    state.counters["open_frames"] = static_cast<double>(frames) / n;
    state.counters["open_frame_ms"] = openMs / static_cast<double>(frames);
    state.counters["bare_build_ms"] = bareMs / n;
}

void BM_GuildInfoMenuMemberEvents(benchmark::State& state) {
    GuildInfoScene* scene = Scene(state);
    if (scene == nullptr) return;
    GuildInfoMenu* menu = scene->Open();
    for (int i = 0; i < 600 && !GuildInfoScene::Shown(*menu); ++i) scene->engine->Step(kFrame);
    scene->BareRows();
    double kickMs = 0.0, joinMs = 0.0, quietMs = 0.0, bareMs = 0.0;
    std::int64_t events = 0;
    for (auto _ : state) {
        // A member is kicked (every row rebuilt), then comes back (one row added).
        const std::string who = MemberId(1 + static_cast<int>(events % (kMembers - 1)));
        auto start = Clock::now();
        scene->Kick(who);
        scene->engine->Step(kFrame);
        kickMs += MsSince(start);
        start = Clock::now();
        scene->Join(who);
        scene->engine->Step(kFrame);
        joinMs += MsSince(start);
        start = Clock::now();
        scene->engine->Step(kFrame);
        quietMs += MsSince(start);
        start = Clock::now();
        scene->ClearBare();
        scene->BareRows();
        scene->engine->Step(kFrame);
        bareMs += MsSince(start);
        ++events;
    }
    scene->ClearBare();
    scene->Close(menu);
    const auto n = static_cast<double>(events);
    state.counters["kick_frame_ms"] = kickMs / n;
    state.counters["join_frame_ms"] = joinMs / n;
    state.counters["quiet_frame_ms"] = quietMs / n;
    state.counters["bare_rebuild_ms"] = bareMs / n;
    state.counters["budget_share"] = (kickMs / n) / bench::kFrameMs;
}

}  // namespace

BENCHMARK(BM_GuildInfoMenuOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GuildInfoMenuMemberEvents)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    bench::SharedScene<GuildInfoScene>().reset();
    benchmark::Shutdown();
    return 0;
}
