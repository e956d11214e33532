// The offline save after a match, damaged in the data folder as a hostile or broken device
// would leave it: every start-up still reaches the main menu within a few seconds, the backup
// keeps the last good save, and the next match is added to it. When neither copy can be read,
// the damaged files are kept aside and a new save is started.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "data/items/PlayerItems.h"
#include "data/saves/GameSaveNode.h"
#include "data/saves/ItemNodeExtensions.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/Time.h"
#include "match/GameManager.h"
#include "match/controller/SnakeManager.h"
#include "offline/backend/OfflineUserService.h"
#include "offline/server/OfflineFakeServer.h"
#include "offline/spawners/SnakeSpawner.h"
#include "presentation/snake/SnakeView.h"
#include "root/OfflineMatchRun.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor::testing {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const fs::path& path) {
    if (!fs::is_regular_file(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// What a save holds of the player's progress: the experience (player-level item) and the
// matches played.
struct Progress {
    int32_t experience = -1;
    int32_t matches = -1;
    bool operator==(const Progress&) const = default;
};

std::optional<Progress> ProgressOf(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::unique_ptr<GameSaveNode> save;
    if (!JsonGameSerializer<GameSaveNode>::ReadGameSaveJson(text->substr(0, text->find('\n')), save))
        return std::nullopt;
    Progress progress;
    const ItemNode* level = LocalUserNodeExtensions::FindItem(*save->user, GameConstants::PLAYER_LEVEL_ITEM_ID);
    progress.experience = level != nullptr ? ItemNodeExtensions::GetCount(*level) : 0;
    const auto* statistics = LocalUserNodeExtensions::FindItem<GameStatisticsItemNode>(*save->user);
    progress.matches = statistics != nullptr ? statistics->classicPlayCount : 0;
    return progress;
}

struct DamagedSaveStartup : Startup {
    DamagedSaveStartup() { BackendStandIn::Set(nullptr); }

    SnakeModel* Snake(bool local) const {
        SnakeManager* snakes = SnakeManager::instance;
        if (snakes == nullptr) return nullptr;
        for (SnakeView* view : snakes->GetSnakes()) {
            if (view == nullptr || view->model() == nullptr || !view->model()->isAlive) continue;
            if ((view == snakes->localPlayerSnake()) == local) return view->model();
        }
        return nullptr;
    }

    // An Endless match played the cheapest way to a result: once it runs, the player's snake is
    // given one kill (a bot dies against it) and then dies itself, which ends the match.
    void PlayMatch() {
        MainController* mc = MainController::instance;
        auto run = std::make_unique<OfflineMatchRun>(GameMode::EndlessMode, [](const std::string&) {});
        bool ended = false;
        bool killed = false;
        bool died = false;
        for (int frame = 0; frame < 3000 && !ended; ++frame) {
            ended = run->Tick();
            OfflineFakeServer* server = OfflineFakeServer::current();
            SnakeModel* local = Snake(true);
            if (server != nullptr && mc->gameManager->hasGameStarted() && local != nullptr &&
                local->IsHatched(engine::Time::time())) {
                if (!killed) {
                    if (SnakeModel* bot = Snake(false)) {
                        server->snakeSpawner()->OnSnakeSnakeCollision(*bot, *local, false);
                        killed = true;
                    }
                } else if (!died) {
                    server->snakeSpawner()->OnSnakeObstacleCollision(*local);
                    died = true;
                }
            }
            // The lobby and countdown only wait: long frames pass them quickly.
            engine.Step(mc->gameManager->hasGameStarted() ? 1.0f / 30.0f : 0.25f);
        }
        ASSERT_TRUE(ended);
        ASSERT_FALSE(run->failed());
        ASSERT_TRUE(killed && died);
        run.reset();
        ASSERT_TRUE(RunUntil(AtMainMenu));
        ASSERT_FALSE(mc->offlineUserService->isDirty()) << "the match is saved when it ends";
    }

    // The program started again, through the launcher as a restart does.
    void StartAgain() {
        const size_t started = Initializations();
        AppLauncher::instance()->RestartApp();
        // A few seconds at 30 frames a second.
        ASSERT_TRUE(RunUntil([&] { return Initializations() > started && AtMainMenu(); }, 150));
    }

    size_t Initializations() const {
        const std::vector<std::string> stages = Stages();
        return static_cast<size_t>(std::count(stages.begin(), stages.end(), "[MainController] Initialize"));
    }

    std::optional<std::string> File(const char* name) const { return ReadFile(dataDir / name); }
    std::vector<std::string> KeptAside() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dataDir))
            if (entry.path().filename().string().find(".unreadable-") != std::string::npos)
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(DamagedSaveStartup, EveryDamagedSaveStartsAndTheBackupKeepsTheLastGoodSave) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    ASSERT_NO_FATAL_FAILURE(PlayMatch());
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    // The data folder after one match: the save, backed up by the last start.
    const std::string good = File("json_save").value_or("");
    ASSERT_EQ(File("json_save_backup"), good);
    const std::optional<Progress> afterOneMatch = ProgressOf(good);
    ASSERT_TRUE(afterOneMatch);
    ASSERT_GT(afterOneMatch->experience, 0) << "the match earned experience";

    struct Row {
        const char* name;
        std::function<void(const fs::path&)> damage;
        bool bothLost = false;
    };
    const std::string object50MB = "{\"user\":\"" + std::string(50u << 20, 'x') + "\"}\n";
    std::string bytes50MB(50u << 20, '\0');
    for (size_t i = 0; i < bytes50MB.size(); ++i) bytes50MB[i] = static_cast<char>((i * 2654435761u) >> 13);
    const auto main = [](std::string text) {
        return [text](const fs::path& dir) { WriteFile(dir / "json_save", text); };
    };
    const std::vector<Row> rows = {
        {"{}", main("{}")},
        {"{} and a line end", main("{}\n")},
        {"[]", main("[]\n")},
        {"null", main("null\n")},
        {"a save record without its user",
         main("{\"_t\":\"GameSaveNode\",\"friends\":{\"_t\":\"FriendsNode\",\"friendIds\":[]}}\n")},
        {"a user without its items", main("{\"_t\":\"GameSaveNode\",\"user\":{\"userId\":\"OfflineUserId\"}}\n")},
        {"a 50 MB JSON object", main(object50MB)},
        {"a 50 MB file of bytes", main(bytes50MB)},
        {"a truncated file", main(good.substr(0, good.size() / 2))},
        {"an empty file", main("")},
        {"both files damaged",
         [&](const fs::path& dir) {
             WriteFile(dir / "json_save", good.substr(0, good.size() / 2));
             WriteFile(dir / "json_save_backup", good.substr(0, good.size() / 3));
         },
         true},
        {"the backup missing", [](const fs::path& dir) { fs::remove(dir / "json_save_backup"); }},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Back to the folder after one match, then damaged, then the program starts.
        for (const auto& entry : fs::directory_iterator(dataDir)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("json_save", 0) == 0) fs::remove_all(entry.path());
        }
        WriteFile(dataDir / "json_save", good);
        WriteFile(dataDir / "json_save_backup", good);
        row.damage(dataDir);
        const std::optional<std::string> damagedMain = File("json_save");
        const std::optional<std::string> damagedBackup = File("json_save_backup");
        log.Clear();
        ASSERT_NO_FATAL_FAILURE(StartAgain());
        MainController* mc = MainController::instance;
        ASSERT_NE(mc->localUser, nullptr);
        EXPECT_EQ(mc->localUser->userId, "OfflineUserId");
        const std::optional<Progress> started = ProgressOf(mc->offlineUserService->gameSaveNode()->ToJSONString());
        ASSERT_TRUE(started);
        if (row.bothLost) {
            // A new save, and the damaged files kept as they were, with a plain line in the log.
            EXPECT_EQ(started->experience, 0);
            const std::vector<std::string> aside = KeptAside();
            ASSERT_EQ(aside.size(), 2u);
            EXPECT_EQ(File(aside[0].c_str()), damagedMain);
            EXPECT_EQ(File(aside[1].c_str()), damagedBackup);
            bool told = false;
            for (const std::string& message : log.Messages())
                told = told || message.find("The offline save could not be read; a new save is started") == 0;
            EXPECT_TRUE(told);
        } else {
            EXPECT_EQ(started, afterOneMatch) << "the game goes on from the last good save";
            EXPECT_EQ(File("json_save_backup"), good) << "the backup still holds the last good save";
            EXPECT_TRUE(KeptAside().empty());
        }
        const Progress before = *started;

        ASSERT_NO_FATAL_FAILURE(PlayMatch());
        ASSERT_NO_FATAL_FAILURE(StartAgain());
        const std::optional<Progress> backedUp = ProgressOf(File("json_save_backup"));
        ASSERT_TRUE(backedUp);
        EXPECT_EQ(File("json_save_backup"), File("json_save"));
        EXPECT_GT(backedUp->experience, before.experience) << "the match's experience is added to it";
        EXPECT_EQ(backedUp->matches, before.matches + 1);
    }
}

}  // namespace
}  // namespace brenmoor::testing
