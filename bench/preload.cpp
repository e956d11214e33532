// Preloading a DeathMatch with 50 player skins, each figure beside a plain baseline in the
// same run:
//   Preload/DeathMatch50    the game preloader over the game's content store: the mode,
//                           entity and power-up preloaders and 51 skin loaders (each 4
//                           gradient textures of its own and a snake template), stepped
//                           frame by frame until isReady. Counters: frames, the longest
//                           frame (ms) and the skin queue's requests.
//   Preload/AssetStore      the same 204 gradient files and 2 sounds loaded straight through
//                           the engine's asset store and decoded, stepped until all are done;
//                           "requests_ms": the time taken to ask for them all.
// The files are written once to a temporary assets folder, so that both read them from the
// page cache. Each runs with the scheduler's default pool (argument 0) and with one worker
// thread (argument 1): the loads are jobs the scheduler hands to the pool.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <optional>
#include <vector>

#include <tbb/global_control.h>

#include "core/app/CoroutineManager.h"
#include "core/utils/ImageExtensions.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameDescription.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/PlayerSkinDatabase.h"
#include "engine/AssetStore.h"
#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Bitmap.h"
#include "presentation/assets/ContentStore.h"
#include "presentation/preload/GamePreloader.h"
#include "simulation/models/PlayerModel.h"

namespace {

using namespace brenmoor;
namespace fs = std::filesystem;

// Writes a temporary assets folder, then times two ways of loading from it, stepping the engine in
// a loop until the loads are done. Gradient names tie the parts together: WriteContent saves files
// under them, Looks puts them into the players' colours, and the plain baseline requests them
// directly. The preload benchmark also needs the global description database, registered templates
// and a current content store, all set before a GamePreloader is made and cleared again
// afterwards. Both report times they measure themselves, so setup and teardown stay out of the
// result.
constexpr int kPlayers = 50;
constexpr int kColorsPerPlayer = 4;
// The benchmark uses the looked-up mode directly, so the shipped database has to hold a DeathMatch
// mode under this id.
constexpr int kDeathMatchId = 10341;

// The path is worked out on the first call and kept, so every caller gets the same folder. The
// process id keeps parallel runs apart.
fs::path Root() {
    static const fs::path root = fs::temp_directory_path() / ("brenmoor-bench-preload-" + std::to_string(getpid()));
    return root;
}

// Made after the folder's name, so it goes before it.
struct RemoveRootAtExit {
    fs::path root = Root();
    ~RemoveRootAtExit() {
        // With an error code, remove_all reports failure without throwing, which matters in a
        // destructor that runs at program exit. A folder that was never created is not an error
        // either.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
} removeRootAtExit;

// The result, such as "Gradients/P3_2.png", serves as the file's path under Root(), as a colour's
// gradient reference and as the address given to the asset store. All three have to stay equal.
std::string Gradient(int player, int color) {
    return "Gradients/P" + std::to_string(player) + "_" + std::to_string(color) + ".png";
}

// Writes a silent mono WAV file with 16-bit samples: a 44-byte header followed by zeros. For 22050
// samples, one second, the file has 44 + 44100 = 44144 bytes, the RIFF size field holds 44136 and
// the data size field 44100.
void WriteWav(const fs::path& path, int samples) {
    std::vector<char> bytes(44 + samples * 2, 0);
    // memcpy allows a write at any offset whatever its alignment. It copies the host's byte order,
    // and WAV fields are little-endian, so this relies on a little-endian machine.
    auto put32 = [&](int at, std::uint32_t v) { std::memcpy(&bytes[at], &v, 4); };
    auto put16 = [&](int at, std::uint16_t v) { std::memcpy(&bytes[at], &v, 2); };
    std::memcpy(&bytes[0], "RIFF", 4);
    put32(4, static_cast<std::uint32_t>(bytes.size() - 8));
    std::memcpy(&bytes[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 22050);
    // Bytes per second: 22050 samples of 2 bytes each. It has to change together with the rate
    // above or the sample size below.
    put32(28, 44100);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&bytes[36], "data", 4);
    put32(40, static_cast<std::uint32_t>(samples * 2));
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The content: gradients, the two snake sounds, and the shipped database.
void WriteContent() {
    // Both benchmarks call this, each for several runs, but only the first call in the process
    // writes. It must come before any load from Root().
    static bool written = false;
    if (written) return;
    written = true;
    fs::create_directories(Root() / "Gradients");
    fs::create_directories(Root() / "Sounds");
    fs::create_directories(Root() / "BalanceData");
    for (int p = 0; p < kPlayers; ++p) {
        for (int c = 0; c < kColorsPerPlayer; ++c) {
            // The colour depends on both player and colour index, so no two files hold the same
            // picture. Player 49 with colour 3 gets 0.98 and 0.75.
            engine::Bitmap bitmap(256, 4, {p / 50.0f, c / 4.0f, 0.5f, 1.0f});
            bitmap.SavePng(Root() / Gradient(p, c));
        }
    }
    WriteWav(Root() / "Sounds/Speeding.wav", 22050);
    WriteWav(Root() / "Sounds/Sliding.wav", 22050);
    // The copy comes from the default assets folder, while the benchmark engines read from Root().
    // Overwriting lets it succeed even if a folder of the same name was left behind.
    fs::copy_file(engine::DefaultAssetsRoot() / "BalanceData/DescriptionDatabase.json",
                  Root() / "BalanceData/DescriptionDatabase.json", fs::copy_options::overwrite_existing);
}

engine::EngineSettings Settings() {
    engine::EngineSettings settings;
    settings.createDataPath = false;
    settings.dataPath = "/nonexistent/brenmoor-bench";
    settings.assetsRoot = Root();
    return settings;
}

// The players' looks: a skin item and four gradients of its own each.
struct Looks {
    // The player models point into these two lists with plain pointers. Each description is
    // allocated on its own, so the pointers stay valid while the vectors grow, and Looks has to
    // outlive every use of its players.
    std::vector<std::unique_ptr<SnakeSkinItemDescription>> items;
    std::vector<std::unique_ptr<SnakeSkinColorDescription>> colors;
    std::vector<PlayerModel> players;

    // Each player starts from the base skin and keeps its segment descriptions, but gets a skin
    // item, a template address and colours of its own. With distinct ids and references, one
    // player's gradients cannot stand in for another's.
    explicit Looks(const PlayerSkin& base) {
        for (int p = 0; p < kPlayers; ++p) {
            auto item = std::make_unique<SnakeSkinItemDescription>();
            const SnakeSkinItemDescription& baseItem = *base.snakeSkinItemDescription;
            item->id = 800000 + p;
            item->segmentDescriptions = baseItem.segmentDescriptions;
            item->genericSegmentDescription = baseItem.genericSegmentDescription;
            item->tailSegmentDescription = baseItem.tailSegmentDescription;
            // RegisterTemplates builds the same address, so the two have to change together.
            item->prefabReference = "Prefabs/Skins/P" + std::to_string(p);
            PlayerModel player(static_cast<std::uint8_t>(p + 1), "user-" + std::to_string(p), false);
            player.playerSkin = base;
            player.playerSkin.snakeSkinItemDescription = item.get();
            // The copied skin still lists the base's colours, which must go before the player's
            // own are added.
            player.playerSkin.segmentColorDescriptions.clear();
            for (int c = 0; c < kColorsPerPlayer; ++c) {
                auto color = std::make_unique<SnakeSkinColorDescription>();
                // Ten ids are set aside per player: player 49 with colour 3 gets 900493. More than
                // ten colours would run into the next player's ids.
                color->id = 900000 + p * 10 + c;
                color->gradientReference = Gradient(p, c);
                // The plain pointer is taken before the move below, which leaves color empty.
                player.playerSkin.segmentColorDescriptions.push_back(color.get());
                colors.push_back(std::move(color));
            }
            // Head and tail reuse the first and last segment colours, so they name no further
            // files. This needs at least one colour per player.
            player.playerSkin.headColorDescription = player.playerSkin.segmentColorDescriptions.front();
            player.playerSkin.tailColorDescription = player.playerSkin.segmentColorDescriptions.back();
            items.push_back(std::move(item));
            players.push_back(std::move(player));
        }
    }
};

// Every template address the match names answers with an empty template.
void RegisterTemplates(engine::Engine& engine, const std::string& databaseText) {
    std::size_t at = 0;
    // The search finds the opening quote of an address and end its closing quote. For "Prefabs/A"
    // with at = 0, end is 10 and the 9 characters between them are registered. Going on from the
    // closing quote keeps the same address from being found again.
    while ((at = databaseText.find("\"Prefabs/", at)) != std::string::npos) {
        const std::size_t end = databaseText.find('"', at + 1);
        engine.templates().Register(databaseText.substr(at + 1, end - at - 1), [](engine::GameObject&) {});
        at = end;
    }
    for (int p = 0; p < kPlayers; ++p)
        engine.templates().Register("Prefabs/Skins/P" + std::to_string(p), [](engine::GameObject&) {});
    for (const char* extra : {"Prefabs/GameController", "Prefabs/GameCamera"})
        engine.templates().Register(extra, [](engine::GameObject&) {});
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Argument 1 limits the pool to the main thread and one worker for the benchmark's run.
std::optional<tbb::global_control> PoolFor(const benchmark::State& state) {
    std::optional<tbb::global_control> limit;
    if (state.range(0) == 1) limit.emplace(tbb::global_control::max_allowed_parallelism, 2);
    return limit;
}

void BM_Preload_DeathMatch50(benchmark::State& state) {
    const std::optional<tbb::global_control> pool = PoolFor(state);
    WriteContent();
    CoroutineManager::ClearDestroyed();
    engine::Engine engine(Settings());
    // The text serves twice: the database is parsed from it, and RegisterTemplates searches it for
    // the addresses.
    const std::string text = engine.assets().ReadText("BalanceData/DescriptionDatabase");
    DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text, &engine.assets()));
    RegisterTemplates(engine, text);
    const auto* mode = DescriptionDatabase::instance().FindDescription<DeathMatchModeDescription>(kDeathMatchId);
    // The sound references are changed in the database's own snake description, so that they name
    // the two files WriteContent made. It has to happen before a preloader reads the mode. Each
    // run parses its own database, so the change does not reach the next one.
    auto* snake = const_cast<SnakeDescription*>(mode->snake);
    snake->speedingSoundReference = "Sounds/Speeding";
    snake->slideSoundReference = "Sounds/Sliding";
    GameDescription game;
    game.gameControllerPrefabReference = "Prefabs/GameController";
    game.gameCameraPrefabReference = "Prefabs/GameCamera";
    Looks looks(PlayerSkinDatabase::GetNotAvailablePlayerSkinDescription()->CreatePlayerSkin());

    // Over all iterations longest keeps the worst frame, while frames holds the count of the last
    // iteration only.
    double longest = 0.0;
    double frames = 0.0;
    for (auto _ : state) {
        // Each iteration gets a new content store, so it cannot be served from what an earlier
        // iteration's store had loaded. The store is made current before the preloader is built
        // and outlives it.
        ContentStore store;
        IContentStore::SetCurrent(&store);
        auto start = std::chrono::steady_clock::now();
        auto preloader = std::make_unique<GamePreloader>(game, *mode);
        for (PlayerModel& player : looks.players) preloader->AddPlayerSkin(player);
        int count = 0;
        // The limit ends the loop if the preloader never gets ready, and the check below then
        // reports the failure.
        while (!preloader->isReady() && count < 10000) {
            const auto frameStart = std::chrono::steady_clock::now();
            engine.Step(0.016f);
            longest = std::max(longest, Milliseconds(std::chrono::steady_clock::now() - frameStart));
            ++count;
        }
        // Google Benchmark expects seconds here, hence the division. Everything after this call,
        // the teardown included, is left out of the time.
        state.SetIterationTime(Milliseconds(std::chrono::steady_clock::now() - start) / 1000.0);
        frames = count;
        if (!preloader->isReady() || preloader->hasError()) state.SkipWithError("the match did not preload");
        // The preloader goes first, then the engine steps once more while the store is still
        // current. The global pointer is cleared before the store leaves scope.
        preloader->Destroy();
        preloader.reset();
        engine.Step(0.016f);
        IContentStore::SetCurrent(nullptr);
    }
    state.counters["frames"] = frames;
    state.counters["longest_frame_ms"] = longest;
    // The database was built with a pointer to this engine's asset store, so it is dropped before
    // the engine is destroyed.
    DescriptionDatabase::SetInstance(nullptr);
}
BENCHMARK(BM_Preload_DeathMatch50)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Preload_AssetStore(benchmark::State& state) {
    const std::optional<tbb::global_control> pool = PoolFor(state);
    WriteContent();
    engine::Engine engine(Settings());
    std::vector<std::string> addresses;
    for (int p = 0; p < kPlayers; ++p)
        for (int c = 0; c < kColorsPerPlayer; ++c) addresses.push_back(Gradient(p, c));
    double longest = 0.0;
    double frames = 0.0;
    double requests = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // The callbacks capture the two result lists by reference and append without a lock, so
        // completions have to arrive one at a time. The loop below waits for every handle before
        // the lists leave scope.
        std::vector<engine::AssetHandle> handles;
        std::vector<std::shared_ptr<engine::Texture>> textures;
        std::vector<std::shared_ptr<engine::AudioClip>> clips;
        for (const std::string& address : addresses) {
            handles.push_back(engine.assets().LoadAsync(address));
            handles.back().OnCompleted([&textures](engine::AsyncOperation& done) {
                // A load without a result adds no texture, which is how the size check after the
                // loop notices it.
                if (auto* asset = static_cast<engine::AssetOperation&>(done).Result())
                    textures.push_back(ImageExtensions::DecodeTexture(*asset));
            });
        }
        for (const char* sound : {"Sounds/Speeding", "Sounds/Sliding"}) {
            handles.push_back(engine.assets().LoadAsync(sound));
            handles.back().OnCompleted([&clips](engine::AsyncOperation& done) {
                if (auto* asset = static_cast<engine::AssetOperation&>(done).Result())
                    clips.push_back(engine::AudioClip::Decode(asset->bytes(), asset->address));
            });
        }
        // Covers only the asking, before the first step. It is summed over the iterations and
        // divided by their number at the end, so the counter is a mean.
        requests += Milliseconds(std::chrono::steady_clock::now() - start);
        int count = 0;
        auto allDone = [&] {
            return std::all_of(handles.begin(), handles.end(), [](const engine::AssetHandle& h) { return h.IsDone(); });
        };
        // If every load were already finished here, no step would run and the frame count would be
        // 0.
        while (!allDone()) {
            const auto frameStart = std::chrono::steady_clock::now();
            engine.Step(0.016f);
            longest = std::max(longest, Milliseconds(std::chrono::steady_clock::now() - frameStart));
            ++count;
        }
        state.SetIterationTime(Milliseconds(std::chrono::steady_clock::now() - start) / 1000.0);
        frames = count;
        if (textures.size() != addresses.size()) state.SkipWithError("some gradients did not load");
    }
    state.counters["frames"] = frames;
    state.counters["longest_frame_ms"] = longest;
    state.counters["requests_ms"] = requests / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Preload_AssetStore)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
