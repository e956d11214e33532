// The own guild's chat panel on the application started to its main menu on the device's
// backend, the player owning a new guild, against bare engine text rows in the same run:
// - opening the panel with 100 lines and 20 of the guild's gifts, until every row shows and is
//   sorted: counters "open_ms", "open_frames" and "open_frame_ms", "first_open_frames" (the frames
//   the very first build takes, the senders' profiles not yet cached), against "bare_open_ms" (120 bare rows made and laid out in one frame);
// - 1,000 more lines arriving over 100 frames (10 a frame; the chat keeps 100, so the oldest
//   rows go as new ones come): "arrival_frame_ms" per frame, against "bare_arrival_frame_ms"
//   (10 bare rows added, the oldest beyond 120 destroyed and the column laid out, each frame).
// Run with repetitions and read the medians: the machine is shared.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/BackendStandIn.h"
#include "bench/BenchSupport.h"
#include "bench/ReturningPlayer.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GuildDescription.h"
#include "data/saves/Prefs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/guilds/GuildChatEntries.h"
#include "menus/guilds/GuildChatPanel.h"
#include "net/realtime/Messenger.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "root/MainController.h"
#include "social/ChatManager.h"
#include "social/GuildGiftManager.h"
#include "social/GuildManager.h"

namespace {

using namespace brenmoor;
using Clock = std::chrono::steady_clock;

// Runs the application once, fills a new guild's chat with lines and gifts, and measures the chat
// panel against plain rows in a column of its own. The scene is shared by both benchmarks: they
// open a panel under its host canvas, step the engine until the panel is complete, and close it
// again before the next opening. Each half is timed with its own clock and reported through
// counters. The line serial and the made-up time keep advancing across iterations and benchmarks,
// so new lines continue from earlier ones. The scene is released in main after the last run.
constexpr int kLines = 100;
constexpr int kGifts = 20;
constexpr int kArrivalFrames = 100;
constexpr int kPerFrame = 10;
constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::ivec2 kScreen{1920, 1080};

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The process id keeps simultaneous runs apart, while the constructor and destructor still get the
// same path within one run.
std::filesystem::path DataFolder() {
    return std::filesystem::temp_directory_path() / ("brenmoor-bench-guild-chat-" + std::to_string(::getpid()));
}

// A message id created at the given Unix second.
std::string IdAt(std::uint32_t second, int serial) {
    char text[40];
    // The second becomes eight hex digits followed by three decimal ones: 1,700,000,000 with
    // serial 7 gives "6553F100007". The serial part wraps at 1000, but AddLines gives at most
    // three lines the same second, so its ids stay distinct.
    std::snprintf(text, sizeof text, "%08X%03d", second, serial % 1000);
    return text;
}

struct GuildChatScene {
    // Optional so that the engine can start after its data folder exists, and be torn down
    // explicitly at the start of the destructor.
    std::optional<engine::Engine> engine;
    MainController* mc = nullptr;
    engine::GameObject* host = nullptr;
    // Null whenever no panel is open; Built and Close both rely on this.
    UserGuildPanel* panel = nullptr;
    engine::GameObject* bareCanvas = nullptr;
    engine::Transform* bareColumn = nullptr;
    std::uint32_t second = 1'700'000'000;
    int serial = 0;
    // The frames of the very first opening, which also waits for the senders' profiles.
    int firstOpenFrames = 0;
    std::string error;

    // The steps depend on each other: the application must be running before the messenger can
    // connect, and the guild must exist before its chat is filled. A failed step stores a message
    // in error and returns, leaving the later pointers null.
    GuildChatScene() {
        std::filesystem::remove_all(DataFolder());
        std::filesystem::create_directories(DataFolder());
        engine::EngineSettings settings;
        settings.dataPath = DataFolder();
        engine.emplace(settings);
        if (!StartAtMainMenu()) return;
        mc = MainController::instance;
        if (!Until([&] { return mc->messenger && mc->messenger->IsConnected(); }, 600)) {
            error = "the messenger did not connect";
            return;
        }
        guilds::Guild settingsOfGuild;
        settingsOfGuild.name("Bench Owls");
        settingsOfGuild.joinPolicy(JoinPolicy::Public);
        // The callback sets this flag and Until steps the engine until it is seen. An unsuccessful
        // result leaves it false, so the wait then runs to its limit.
        bool created = false;
        mc->guildManager->CreateGuild(settingsOfGuild,
                                      [&](const IOwnDetailGuildResultNode* result) { created = IsGuildSuccess(result); });
        if (!Until([&] { return created; }, 600)) {
            error = "the guild was not created";
            return;
        }
        AddLines(kLines);
        const auto* gift = DescriptionDatabase::instance().FindDescription<GuildGiftDescription>(
            [](const GuildGiftDescription& candidate) {
                // Accepts the first gift description that is not of the purchasable kind.
                return dynamic_cast<const GuildPurchasableGiftDescription*>(&candidate) == nullptr;
            });
        if (gift == nullptr) {
            error = "no shipped gift";
            return;
        }
        // The five senders, member-0 to member-4, are also among the seven who write the chat
        // lines.
        for (int i = 0; i < kGifts; ++i)
            mc->offlineFakeMessenger->CreateGuildGiftMessage("member-" + std::to_string(i % 5), *gift, "for all");
        if (!Until([&] { return mc->guildGiftManager->receivedGifts().size() >= kGifts; }, 600)) {
            error = "the gifts did not arrive";
            return;
        }
        host = engine::GameObject::Create("GuildChatHost");
        host->AddComponent<engine::Canvas>()->screenSizeOverride = kScreen;
        engine::RectOf(*host);
        BuildBareCanvas();
    }

    // The engine goes first, while the backend, log sink and preferences it may use are still in
    // place. The store is closed before the folder is deleted.
    ~GuildChatScene() {
        engine.reset();
        BackendStandIn::Set(nullptr);
        engine::Log::SetSink({});
        Prefs::CloseStore();
        std::filesystem::remove_all(DataFolder());
    }

    // As the program starts, for a returning player on the device's own backend.
    bool StartAtMainMenu() { return bench::StartAtMainMenu(*engine, kFrame, error, false); }

    // Tests the condition before each step, so one that already holds costs no frame, and once
    // more at the end to see the effect of the last step. A limit of 600 frames is ten seconds of
    // game time.
    bool Until(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) engine->Step(kFrame);
        return done();
    }

    // Lines from a handful of members, newest last.
    void AddLines(int count) {
        for (int i = 0; i < count; ++i) {
            ++serial;
            // Every third line moves the time on by a second: serials 1 and 2 share the starting
            // second, and 3, 4 and 5 the next.
            if (serial % 3 == 0) ++second;
            mc->chatManager->AddMessage(std::make_shared<TextChatMessage>(
                IdAt(second, serial), DateTime::FromUnixSeconds(second), "member-" + std::to_string(serial % 7),
                "line " + std::to_string(serial)));
        }
    }

    // Returns before the rows are complete; callers must step the engine until Built is true. It
    // overwrites panel, so an earlier one has to be closed first.
    void Open() {
        engine::GameObject* object = engine::Templates::Get().Instantiate(UserGuildPanel::PREFAB, &host->transform());
        panel = object->GetComponent<UserGuildPanel>();
    }
    void Close() {
        if (panel != nullptr) engine::DestroyImmediate(&panel->gameObject());
        panel = nullptr;
    }

    // Finished coroutines alone do not prove completion, so the panel must also hold exactly 100 +
    // 20 = 120 entries, each with a living, active object.
    bool Built() const {
        if (panel == nullptr || panel->createMessagesCoroutine.IsRunning() || panel->sortCoroutine.IsRunning())
            return false;
        if (panel->entries.size() != static_cast<std::size_t>(kLines + kGifts)) return false;
        for (const auto& entry : panel->entries)
            if (entry.Get() == nullptr || !entry->gameObject().activeSelf()) return false;
        return true;
    }

    void BuildBareCanvas() { bareColumn = bench::MakeBareColumn(kScreen, bareCanvas); }

    void BareRows(int count) { bench::AddBareRows(bareColumn, count, {720.0f, 68.0f}, "line ", false); }
    void TrimBare(std::size_t keep) {
        // Removal must be immediate: the loop rereads the child count, which a deferred
        // destruction would leave unchanged.
        while (bareColumn->children().size() > keep)
            engine::DestroyImmediate(&bareColumn->children().front()->gameObject());
    }
    void ClearBare() { TrimBare(0); }
};

GuildChatScene* Scene(benchmark::State& state) { return bench::SharedSceneOrSkip<GuildChatScene>(state); }

void BM_GuildChatPanelOpen(benchmark::State& state) {
    GuildChatScene* scene = Scene(state);
    if (scene == nullptr) return;
    double openMs = 0.0, bareMs = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        scene->engine->Step(kFrame);  // the frame timer starts the frame the panel opens in
        auto start = Clock::now();
        scene->Open();
        int built = 0;
        // At least one frame is stepped before the first test, and the limit of 600 ends the wait
        // if the panel never completes.
        do {
            scene->engine->Step(kFrame);
            ++built;
        } while (!scene->Built() && built < 600);
        openMs += MsSince(start);
        frames += built;
        // Zero means not yet recorded. The value stays in the scene, so later iterations and
        // repetitions report the same first opening.
        if (scene->firstOpenFrames == 0) scene->firstOpenFrames = built;
        scene->Close();
        // The clock restarts after Close, so destroying the panel enters neither counter. The
        // framework's own time covers both halves.
        start = Clock::now();
        scene->BareRows(kLines + kGifts);
        scene->engine->Step(kFrame);
        bareMs += MsSince(start);
        scene->ClearBare();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["open_ms"] = openMs / n;
    state.counters["open_frames"] = static_cast<double>(frames) / n;
    // Divides by all frames stepped, not by openings: 300 ms over 10 frames would be 30 ms a
    // frame.
    state.counters["open_frame_ms"] = openMs / static_cast<double>(frames);
    state.counters["bare_open_ms"] = bareMs / n;
    state.counters["first_open_frames"] = scene->firstOpenFrames;
}

void BM_GuildChatPanelArrivals(benchmark::State& state) {
    GuildChatScene* scene = Scene(state);
    if (scene == nullptr) return;
    double arrivalMs = 0.0, bareMs = 0.0;
    std::int64_t arrivalFrames = 0;
    for (auto _ : state) {
        // Pausing keeps setup and cleanup out of the framework's time; the counters have their own
        // clocks.
        state.PauseTiming();
        scene->Open();
        for (int i = 0; i < 600 && !scene->Built(); ++i) scene->engine->Step(kFrame);
        // Starting at 120 rows means every measured frame adds ten and removes ten, from the first
        // frame on.
        scene->BareRows(kLines + kGifts);
        state.ResumeTiming();
        auto start = Clock::now();
        for (int frame = 0; frame < kArrivalFrames; ++frame) {
            scene->AddLines(kPerFrame);
            scene->engine->Step(kFrame);
        }
        arrivalMs += MsSince(start);
        arrivalFrames += kArrivalFrames;
        start = Clock::now();
        for (int frame = 0; frame < kArrivalFrames; ++frame) {
            scene->BareRows(kPerFrame);
            scene->TrimBare(kLines + kGifts);
            scene->engine->Step(kFrame);
        }
        // Both loops run the same number of frames, so arrivalFrames serves as the divisor for
        // both averages.
        bareMs += MsSince(start);
        state.PauseTiming();
        scene->Close();
        scene->ClearBare();
        state.ResumeTiming();
    }
    state.counters["arrival_frame_ms"] = arrivalMs / static_cast<double>(arrivalFrames);
    state.counters["bare_arrival_frame_ms"] = bareMs / static_cast<double>(arrivalFrames);
    state.counters["budget_share"] = (arrivalMs / static_cast<double>(arrivalFrames)) / bench::kFrameMs;
}

BENCHMARK(BM_GuildChatPanelOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)->Repetitions(3);
// Two iterations in each of three repetitions, at 1,000 lines apiece, add 6,000 lines in a full
// run.
BENCHMARK(BM_GuildChatPanelArrivals)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    // Destroys the scene while main is still running, rather than leaving the engine and its
    // folder to static destruction.
    bench::SharedScene<GuildChatScene>().reset();
    benchmark::Shutdown();
    return 0;
}
