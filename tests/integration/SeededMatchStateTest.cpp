// The main job's offline DeathMatch against its bots on a fixed seed, played a fixed number of
// frames from the local snake's hatching, and the state it ends in compared with a stored one:
// every snake (head, length, pellets, scale, kills, score, the body on the match grid), every
// bot's last decision, the match grid's pellets, critters and coins, and the run's progress
// lines. Nothing in the match may depend on the luck of a run, the build or the memory layout,
// and a change meant to leave the game's behaviour alone (a faster walk, a new container) must
// leave this state as it is, bit for bit: floats are written with every digit.
//
// After a change meant to alter what a match does, rewrite the stored state with
//   BRENMOOR_UPDATE_REFERENCE=1 build/rel/tests/integration_tests
//       --gtest_filter='SeededMatchState.*'   (one command line)
// and read its difference before committing it.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "StartupFixture.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/modes/DeathMatchManager.h"
#include "match/modes/LeaderboardScores.h"
#include "offline/bots/SnakeBotManager.h"
#include "offline/server/OfflineFakeServer.h"
#include "presentation/snake/SnakeView.h"
#include "root/OfflineMatchRun.h"
#include "simulation/bots/SnakeBotModel.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor::testing {
namespace seeded_match_state_test {
namespace {

constexpr std::uint32_t kSeed = 20261230u;
// Match frames after the local snake hatched: long enough for bots to eat, boost, kill and
// come back, short enough for the sanitizers.
constexpr int kMatchFrames = 60 * 60;
constexpr const char* kStoredState = "tests/integration/reference/seeded_deathmatch_state.txt";

// Every digit a float has, so that equal text means equal bits.
std::string Digits(float value) { return fmt::format("{:.9g}", value); }
std::string Digits(const glm::vec3& v) { return Digits(v.x) + " " + Digits(v.y) + " " + Digits(v.z); }

// FNV-1a over the objects' kinds, ids and position bits.
struct StateHash {
    std::uint64_t value = 1469598103934665603ull;
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    void Add(const Grid2DMaxRadiusObject& object) {
        Add(&object.typeId, sizeof object.typeId);
        Add(&object.id, sizeof object.id);
        Add(&object.position.x, sizeof object.position.x);
        Add(&object.position.y, sizeof object.position.y);
    }
};

struct SeededMatchState : Startup {
    SeededMatchState() { BackendStandIn::Set(nullptr); }

    // Plays the match kMatchFrames past the local snake's hatching and writes down its state.
    void PlayAndRecord(std::string& state) {
        engine::SeededRandom seeded(kSeed);
        engine::ScopedRandomSource random(seeded);
        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu));
        std::vector<std::string> progress;
        OfflineMatchRun run(GameMode::DeathMatch, [&](const std::string& line) {
            if (line.find("snakes alive") != std::string::npos) progress.push_back(line);
        });
        int matchFrames = 0;
        for (int frame = 0; frame < 60 * 120 + kMatchFrames && matchFrames < kMatchFrames; ++frame) {
            ASSERT_FALSE(run.Tick()) << "the walk ended before the match had run its frames";
            engine.Step(1.0f / 60.0f);
            GameController* controller = GameController::instance;
            SnakeView* local = controller != nullptr && controller->snakeManager() != nullptr
                                   ? controller->snakeManager()->localPlayerSnake()
                                   : nullptr;
            if (matchFrames > 0 || (local != nullptr && local->model() != nullptr &&
                                    local->model()->IsHatched(engine::Time::time())))
                ++matchFrames;
        }
        ASSERT_EQ(matchFrames, kMatchFrames);
        ASSERT_EQ(run.step(), OfflineMatchRun::Step::Match);
        ASSERT_FALSE(run.failed());
        GameController* controller = GameController::instance;
        OfflineFakeServer* server = OfflineFakeServer::current();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(server, nullptr);
        ASSERT_NE(controller->gridReference(), nullptr);

        std::ostringstream out;
        out << "sequence " << server->sequence() << "\n";
        for (const std::string& line : progress) out << line << "\n";

        // The match grid, sorted so that the file says what is where, whatever the cells' layout.
        engine::NativeList<Grid2DMaxRadiusObject> objects(engine::Allocator::Persistent);
        controller->gridReference()->GetGrid().GetAllObjects(objects);
        std::vector<Grid2DMaxRadiusObject> sorted(objects.begin(), objects.end());
        objects.Dispose();
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            return a.typeId != b.typeId ? a.typeId < b.typeId : a.id < b.id;
        });

        DeathMatchManager* rules = controller->deathMatchManager();
        std::vector<SnakeView*> snakes = controller->snakeManager()->GetSnakes();
        std::vector<SnakeModel*> models;
        for (SnakeView* view : snakes)
            if (view != nullptr && view->model() != nullptr) models.push_back(view->model());
        std::sort(models.begin(), models.end(), [](const SnakeModel* a, const SnakeModel* b) { return a->id() < b->id(); });
        ASSERT_GT(models.size(), 1u);
        for (const SnakeModel* snake : models) {
            StateHash body;
            int bodyCount = 0;
            for (const Grid2DMaxRadiusObject& object : sorted) {
                if (object.typeId != Grid2DMaxRadiusObjectType::GetTypeId(snake->id())) continue;
                body.Add(object);
                ++bodyCount;
            }
            out << fmt::format("snake {} {} {} head {} length {} target {} pellets {} scale {} kills {} score {} "
                               "angle {} body {} {:016x}\n",
                               snake->id(), snake->isAlive ? "alive" : "dead", snake->isBot() ? "bot" : "player",
                               Digits(snake->headPosition()), Digits(snake->currentLength()),
                               Digits(snake->targetLength), Digits(snake->pelletCount()), Digits(snake->scale),
                               snake->killCount, rules != nullptr ? Digits(rules->GetScore(snake->id())) : "-",
                               Digits(snake->headRotationAngle), bodyCount, body.value);
        }

        SnakeBotManager* bots = server->gameObject().GetComponent<SnakeBotManager>();
        ASSERT_NE(bots, nullptr);
        std::vector<std::string> botLines;
        for (std::size_t i = 0; i < bots->botCount(); ++i) {
            const SnakeBotModel* bot = bots->bot(i);
            if (bot == nullptr || bot->snakeModel() == nullptr) continue;
            botLines.push_back(fmt::format("bot {} direction {} heading {} boost {} power-up {}",
                                           bot->snakeModel()->id(), Digits(bot->direction()), bot->chosenHeading(),
                                           bot->isSpeedingUp() ? 1 : 0, Digits(bot->lastPowerUpUseTime())));
        }
        std::sort(botLines.begin(), botLines.end());
        for (const std::string& line : botLines) out << line << "\n";

        // What is not a snake's body: each pellet, critter, coin and fire ball.
        for (const Grid2DMaxRadiusObject& object : sorted) {
            if (Grid2DMaxRadiusObjectType::IsSnakePosition(object.typeId)) continue;
            out << fmt::format("object {} {} at {} {}\n", object.typeId, object.id, Digits(object.position.x),
                               Digits(object.position.y));
        }
        state = out.str();
    }
};

// The first line where two states part, with its neighbours' numbers.
std::string FirstDifference(const std::string& played, const std::string& stored) {
    std::istringstream a(played);
    std::istringstream b(stored);
    std::string lineA;
    std::string lineB;
    for (int number = 1;; ++number) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return "none";
        if (!moreA || !moreB || lineA != lineB)
            return fmt::format("line {}: played \"{}\", stored \"{}\"", number, moreA ? lineA : "(end)",
                               moreB ? lineB : "(end)");
    }
}

TEST_F(SeededMatchState, ASeededDeathMatchEndsInTheStoredState) {
    std::string state;
    ASSERT_NO_FATAL_FAILURE(PlayAndRecord(state));
    const std::filesystem::path stored = SourceDir() / kStoredState;
    if (std::getenv("BRENMOOR_UPDATE_REFERENCE") != nullptr) {
        std::filesystem::create_directories(stored.parent_path());
        std::ofstream(stored, std::ios::binary) << state;
        GTEST_SKIP() << "state written to " << stored;
    }
    const std::string expected = ReadSourceFile(kStoredState);
    ASSERT_FALSE(expected.empty()) << "no stored state at " << stored;
    if (state == expected) return;
    const std::filesystem::path played = std::filesystem::temp_directory_path() / "brenmoor_seeded_deathmatch_state.txt";
    std::ofstream(played, std::ios::binary) << state;
    ADD_FAILURE() << "the match ended elsewhere than stored; first difference at " << FirstDifference(state, expected)
                  << "; the state played is " << played;
}

}  // namespace
}  // namespace seeded_match_state_test
}  // namespace brenmoor::testing
