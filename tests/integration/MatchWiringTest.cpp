// What the running game does with what the player chose and earned, through the program's own
// wiring and the offline backend: the chosen power-up reaches the snake, a revive pays for its
// power-up, the score report carries the wager, the Endless leader wears the crown, obstacles
// fade in front of the snake, skins load on a 10 ms budget once the match plays, quitting the
// tutorial frees the action queue, and a level earned in a match is confirmed and saved.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "menus/match/DeathTipMenu.h"
#include "menus/match/GameOverRewardsMenu.h"
#include "menus/modes/EndlessMenus.h"
#include "menus/rewards/RewardsFlowMenus.h"
#include "core/app/IGameAction.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/descriptions/ServiceSettingsDescriptions.h"
#include "data/descriptions/WagerDescription.h"
#include "data/items/PlayerItems.h"
#include "data/nodes/SocialNode.h"
#include "data/saves/DataStorage.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "data/utils/PlayerSkinUtils.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Toggle.h"
#include "match/CustomPlayerManager.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "match/PlayerManager.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/modes/DeathMatchManager.h"
#include "match/modes/DeathMatchLeaderboardPanel.h"
#include "match/modes/EndlessLeaderboardPanel.h"
#include "match/modes/EndlessManager.h"
#include "meta/matchend/GameEquipmentItem.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "offline/backend/OfflineUserService.h"
#include "offline/server/CollisionManager.h"
#include "offline/server/OfflineFakeServer.h"
#include "offline/spawners/SnakeSpawner.h"
#include "offline/tutorial/TutorialGameAction.h"
#include "presentation/level/EndlessLeaderCrown.h"
#include "presentation/level/LevelRoot.h"
#include "presentation/obstacles/CameraObstacle.h"
#include "presentation/obstacles/CameraObstaclesTransparency.h"
#include "presentation/obstacles/MaterialProperties.h"
#include "presentation/preload/GamePreloader.h"
#include "presentation/snake/SnakeView.h"
#include "root/OfflineMatchRun.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/models/PlayerModel.h"
#include "simulation/snake/SnakeModel.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace match_wiring_test {

namespace {

constexpr int COINS_ID = 10031;
constexpr int MAGNET_ID = 10311;
constexpr int LEVEL_TUTORIAL_ID = 12001;
constexpr int WAGER_ID = 90501;

SnakeManager* Snakes() {
    GameController* controller = GameController::instance;
    return controller != nullptr ? controller->snakeManager() : nullptr;
}

SnakeView* LocalView() {
    SnakeManager* snakes = Snakes();
    return snakes != nullptr ? snakes->localPlayerSnake() : nullptr;
}

SnakeModel* LocalAlive() {
    SnakeView* view = LocalView();
    return view != nullptr && view->model() != nullptr && view->model()->isAlive ? view->model() : nullptr;
}

int HeldPowerUpId(const SnakeModel* snake) {
    return snake != nullptr && snake->powerUpModel != nullptr ? snake->powerUpModel->description().id : 0;
}

// Replaces the first `from` after the start of the record named `record` in the database text.
void PatchRecord(std::string& text, const std::string& record, const std::string& from, const std::string& to) {
    const std::size_t start = text.find("\"" + record + "\": {");
    ASSERT_NE(start, std::string::npos) << record;
    const std::size_t at = text.find(from, start);
    ASSERT_NE(at, std::string::npos) << record << ": " << from;
    text.replace(at, from.size(), to);
}

// An action queued behind the tutorial: it counts its start and ends at once.
class ProbeAction final : public IGameAction {
public:
    void Start() override {
        ++started;
        EndEvent.Invoke(this);
    }
    int started = 0;
};

// The offline record answers the account and the validation calls, as in the game.
struct MatchWiring : Startup {
    MatchWiring() { BackendStandIn::Set(nullptr); }

    // The shipped database with these changes to its text.
    static void InstallPatched(const std::function<void(std::string&)>& patch, const std::string& links = "",
                               const std::string& records = "") {
        std::string text = brenmoor::testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json");
        if (patch) patch(text);
        if (!links.empty()) text.replace(text.find("\"links\": [") + 10, 0, links + ",");
        if (!records.empty()) text.replace(text.find("\"descriptions\": {") + 17, 0, records + ",");
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text));
    }

    void Step() {
        engine.Step(1.0f / 60.0f);
        if (run && !run->failed() && !stopRun) run->Tick();
    }
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // From the main menu through the power-up selection (with `powerUp`'s row turned on, or
    // nothing chosen) until the local snake is in the arena.
    void PlayUntilTheLocalSnakeSpawns(GameMode mode, const PowerUpDescription* powerUp,
                                      const std::function<void()>& atMainMenu = {}) {
        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu));
        if (atMainMenu) atMainMenu();
        run = std::make_unique<OfflineMatchRun>(mode, [this](const std::string& line) { lines.push_back(line); });
        for (int frame = 0; frame < 60 * 60 && run->step() != OfflineMatchRun::Step::Match; ++frame) {
            if (powerUp != nullptr && run->step() == OfflineMatchRun::Step::PowerUpSelection)
                if (auto* menu = engine::FindObjectOfType<PowerupSelectionMenu>())
                    for (PowerupSelectionEntry* entry : menu->powerUpSelectionPanel->entries())
                        if (entry->powerUpDescription == powerUp && entry->toggle != nullptr) entry->toggle->SetIsOn(true);
            ASSERT_FALSE(run->Tick()) << (lines.empty() ? std::string("no output") : lines.back());
            engine.Step(1.0f / 60.0f);
        }
        ASSERT_EQ(run->step(), OfflineMatchRun::Step::Match) << (lines.empty() ? "" : lines.back());
        ASSERT_TRUE(StepUntil([] { return LocalAlive() != nullptr; }, 60 * 60)) << "the local snake never came";
        // Nothing kills while the test watches, unless it says so.
        if (OfflineFakeServer* server = OfflineFakeServer::current())
            if (CollisionManager* collisions = server->collisionManager()) collisions->harmfulCollisionActive = false;
    }

    void KillTheLocalSnake() {
        ASSERT_NE(LocalAlive(), nullptr);
        OfflineFakeServer::current()->snakeSpawner()->OnSnakeObstacleCollision(*LocalAlive());
        ASSERT_TRUE(StepUntil([] { return LocalAlive() == nullptr; }, 120));
    }

    std::vector<std::string> lines;
    std::unique_ptr<OfflineMatchRun> run;
    // The run's own respawns and end screens stay out of the way once set.
    bool stopRun = false;
};

}  // namespace

TEST_F(MatchWiring, APowerUpChosenBeforeTheMatchIsHeldByTheLocalSnakeAtSpawn) {
    InstallPatched(nullptr);
    auto& db = DescriptionDatabase::instance();
    const auto* magnet = db.FindDescription<PowerUpDescription>(MAGNET_ID);
    ASSERT_NE(magnet, nullptr);
    // The player owns one magnet: choosing it uses it up.
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheLocalSnakeSpawns(GameMode::DeathMatch, magnet,
                                                         [magnet] { MainController::instance->localUser->AddItem(*magnet, 1); }));
    MainController* mc = MainController::instance;
    EXPECT_EQ(mc->gameManager->game()->powerUpDescription, magnet);
    EXPECT_EQ(mc->localUser->GetItemCount(*magnet, false), 0) << "the owned magnet was used";
    EXPECT_EQ(HeldPowerUpId(LocalAlive()), MAGNET_ID);
}

TEST_F(MatchWiring, ARevivePaysForItsPowerUpEquipsItAndTheRespawnedSnakeHoldsIt) {
    // The magnet sells for 40 coins.
    InstallPatched([](std::string& text) {
        PatchRecord(text, "Match/PowerUps/Magnet", R"([{"_t": "StackableComponentDescription", "id": 1}])",
                    R"([{"_t": "StackableComponentDescription", "id": 1}, {"_t": "ItemCostComponentDescription", "id": 2,
                        "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 40}], "cashCosts": []}}])");
    });
    auto& db = DescriptionDatabase::instance();
    const auto* magnet = db.FindDescription<PowerUpDescription>(MAGNET_ID);
    const auto* coins = db.FindDescription<ItemDescription>(COINS_ID);
    ASSERT_NE(magnet, nullptr);
    ASSERT_NE(coins, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheLocalSnakeSpawns(GameMode::DeathMatch, nullptr));
    EXPECT_EQ(HeldPowerUpId(LocalAlive()), 0) << "nothing was chosen";
    stopRun = true;
    MainController* mc = MainController::instance;
    BrenmoorLocalUser& user = *mc->localUser;
    const int start = user.GetItemCount(*coins, false);
    user.AddItem(*coins, 100 - start);
    // The offline services answer after at most half a second of game time: answers asked for
    // before this point are all in before the count starts, and the first revive's are all in
    // before the second is tried.
    const auto settle = [this] {
        for (int i = 0; i < 60; ++i) Step();
    };
    settle();
    int equipped = 0;
    auto heard = user.GameItemsEquippedEvent.Subscribe([&] { ++equipped; });
    DeathMatchManager* rules = GameController::instance->deathMatchManager();
    ASSERT_NE(rules, nullptr);

    ASSERT_NO_FATAL_FAILURE(KillTheLocalSnake());
    rules->Revive(magnet);
    EXPECT_EQ(user.GetItemCount(*coins, false), 60) << "the price is paid at once";
    ASSERT_TRUE(StepUntil([] { return LocalAlive() != nullptr; }, 60 * 20)) << "the snake did not come back";
    EXPECT_EQ(HeldPowerUpId(LocalAlive()), MAGNET_ID);
    settle();
    EXPECT_GE(equipped, 1);
    const int equippedBefore = equipped;

    // Unaffordable: nothing is paid, no respawn is asked for.
    user.AddItem(*coins, 10 - user.GetItemCount(*coins, false));
    ASSERT_NO_FATAL_FAILURE(KillTheLocalSnake());
    rules->Revive(magnet);
    for (int i = 0; i < 60 * 8; ++i) Step();
    EXPECT_EQ(LocalAlive(), nullptr);
    EXPECT_EQ(user.GetItemCount(*coins, false), 10);
    EXPECT_EQ(equipped, equippedBefore);
}

TEST_F(MatchWiring, TheScoreReportOfARankMatchCarriesItsWager) {
    InstallPatched(
        [](std::string& text) {
            PatchRecord(text, "Match/Modes/DeathMatch", R"("id": 10341,)", R"("id": 10341, "wagers": [90501],)");
        },
        R"({"id": 90501, "path": "Match/Wagers/Test", "typeName": "WagerDescription"})",
        R"("Match/Wagers/Test": {"id": 90501})");
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheLocalSnakeSpawns(GameMode::DeathMatch, nullptr));
    MainController* mc = MainController::instance;
    ASSERT_NE(mc->gameManager->game()->wagerDescription, nullptr);
    EXPECT_EQ(mc->gameManager->game()->wagerDescription->id, WAGER_ID);
    int registeredWager = -1;
    auto registered = GameController::instance->GameScoreRegisteredEvent.Subscribe([&] {
        if (auto* item = mc->localUser->FindItemByDescriptionType<GameEquipmentItemDescription>())
            if (auto* equipment = dynamic_cast<GameEquipmentItem*>(item)) registeredWager = equipment->wagerId;
    });
    // The match ends as the time runs out.
    GameController::instance->CreateAndGrantGameRewards(1);
    ASSERT_TRUE(StepUntil([&] { return registeredWager != -1; }, 60 * 30));
    EXPECT_EQ(registeredWager, WAGER_ID);
}

TEST_F(MatchWiring, TheEndlessLeaderWearsTheCrownAndItMovesToANewLeader) {
    InstallPatched(nullptr);
    // Any length makes a leader.
    DescriptionDatabase::instance().FindDescription<AppConfigurationDescription>()->becomeLongestSnakeMinPelletCount = 0;
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheLocalSnakeSpawns(GameMode::EndlessMode, nullptr));
    stopRun = true;
    EndlessManager* rules = GameController::instance->endlessManager();
    ASSERT_NE(rules, nullptr);
    ASSERT_NE(rules->leaderboardPanel, nullptr) << "the Endless rules hear the leaderboard";
    auto crownOf = [](SnakeView* view) {
        return view != nullptr ? view->gameObject().GetComponentInChildren<EndlessLeaderCrown>(true) : nullptr;
    };
    // The HUD, the panel with it, shows once the countdown is over.
    ASSERT_TRUE(StepUntil([&] { return rules->currentLeaderId != -1; }, 60 * 20));
    SnakeView* leader = Snakes()->GetSnake(rules->currentLeaderId);
    ASSERT_NE(leader, nullptr);
    ASSERT_NE(crownOf(leader), nullptr) << "the leader wears the crown";
    // Another snake overtakes by far.
    SnakeView* other = nullptr;
    for (SnakeView* view : Snakes()->GetSnakes())
        if (other == nullptr && view != leader && view->model() != nullptr && crownOf(view) == nullptr) other = view;
    ASSERT_NE(other, nullptr);
    other->model()->SetPelletCount(100000.0f);
    Step();
    EXPECT_EQ(rules->currentLeaderId, other->model()->id());
    ASSERT_NE(crownOf(other), nullptr) << "the crown moved to the new leader";
    // Worn, it shows while its snake is on screen; taken off, it no longer does.
    EXPECT_EQ(crownOf(other)->enabled(), other->isVisible());
    EXPECT_FALSE(crownOf(leader)->enabled());
}

// What the in-match board shows now: per row "C" for the crown or the position, "-" hidden.
std::vector<std::string> BoardRows(const BaseLeaderboardPanel& panel) {
    std::vector<std::string> rows;
    for (const BaseLeaderboardEntry* entry : panel.entries())
        rows.push_back(!entry->gameObject().activeInHierarchy() ? "-"
                       : entry->crownIcon->activeSelf()        ? "C"
                                                               : entry->positionText->text);
    return rows;
}

TEST_F(MatchWiring, TheDeathMatchBoardListsTheLeadersAndTheLocalRowAtItsRank) {
    InstallPatched(nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheLocalSnakeSpawns(GameMode::DeathMatch, nullptr));
    stopRun = true;
    DeathMatchManager* rules = GameController::instance->deathMatchManager();
    ASSERT_NE(rules, nullptr);
    DeathMatchLeaderboardPanel* panel = rules->leaderboardPanel();
    ASSERT_NE(panel, nullptr) << "the mode's template carries the board";
    ASSERT_TRUE(StepUntil([&] { return panel->playerEntry() != nullptr && panel->entries().size() == 5u; }, 60 * 20));
    // The local player leads by far: the rows show the next ones from position 2.
    const int localSnake = Snakes()->localPlayerSnakeId();
    std::vector<const DeathMatchScore*> sorted = rules->GetSortedScores();
    ASSERT_GE(sorted.size(), 3u);
    for (DeathMatchScore* score : rules->GetScores())
        if (score->snakeId == localSnake) score->score = 500.0f;
    Step();
    EXPECT_EQ(panel->playerRank(), 1);
    EXPECT_TRUE(panel->playerEntry()->crownIcon->activeSelf());
    EXPECT_EQ(panel->playerEntry()->transform().GetSiblingIndex(), 0u);
    std::vector<std::string> rows = BoardRows(*panel);
    EXPECT_EQ(rows[0], "2");
    EXPECT_EQ(rows[1], "3");
    // Fallen behind everybody: last, under the shown rows, with its true position.
    for (DeathMatchScore* score : rules->GetScores())
        if (score->snakeId == localSnake) score->score = -1.0f;
    Step();
    const int count = static_cast<int>(rules->GetScores().size());
    EXPECT_EQ(panel->playerRank(), count);
    EXPECT_EQ(panel->playerEntry()->positionText->text, std::to_string(count));
    EXPECT_EQ(panel->playerEntry()->transform().GetSiblingIndex(),
              std::min<std::size_t>(static_cast<std::size_t>(count - 1), panel->entries().size()));
    EXPECT_EQ(BoardRows(*panel)[0], "C");
}

TEST_F(MatchWiring, TheEndlessBoardPlacesTheLocalRowAtTheServersRankWithinItsRows) {
    InstallPatched(nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheLocalSnakeSpawns(GameMode::EndlessMode, nullptr));
    stopRun = true;
    auto* panel = dynamic_cast<EndlessLeaderboardPanel*>(GameController::instance->endlessManager()->leaderboardPanel);
    ASSERT_NE(panel, nullptr);
    // The HUD, the panel with it, shows once the countdown is over.
    ASSERT_TRUE(StepUntil(
        [&] {
            return panel->playerEntry() != nullptr && panel->playerEntry()->gameObject().activeSelf() &&
                   panel->lastMessageSequence() >= 0;
        },
        60 * 20));
    EXPECT_EQ(panel->entries().size(), 10u) << "as many rows as a state message carries scores";
    Step();
    ASSERT_TRUE(panel->playerEntry()->gameObject().activeSelf());
    EXPECT_GE(panel->playerRank(), 1);
    EXPECT_EQ(panel->playerEntry()->positionText->gameObject().activeSelf() ? panel->playerEntry()->positionText->text
                                                                            : std::string("1"),
              std::to_string(panel->playerRank()));
    EXPECT_LE(panel->playerEntry()->transform().GetSiblingIndex(), panel->entries().size())
        << "never past the panel's rows";

    // The server's rank as a state message carries it: far below the rows, none (0: last of the
    // snakes), and an older message that changes nothing.
    struct Case {
        const char* name;
        int sequenceBack;
        std::uint8_t serverRank;
        int rank;  // 0: the number of snakes
    };
    const int kept = panel->lastMessageSequence();
    for (const Case& c : {Case{"far below", 0, 200, 200}, Case{"no rank", 0, 0, 0}, Case{"older", 3, 7, 0}}) {
        SCOPED_TRACE(c.name);
        IncomingGameStateMessage message;
        message.rawSequence = static_cast<std::uint16_t>(kept - c.sequenceBack);
        message.playerStateCollection.playerRank = c.serverRank;
        panel->OnMessage(message);
        panel->RefreshEntries();
        const int expected = c.rank != 0 ? c.rank : static_cast<int>(Snakes()->GetSnakes().size());
        EXPECT_EQ(panel->playerRank(), expected);
        EXPECT_EQ(panel->playerEntry()->positionText->text, std::to_string(expected));
        EXPECT_EQ(panel->playerEntry()->transform().GetSiblingIndex(),
                  std::min(static_cast<std::size_t>(expected - 1), panel->entries().size()))
            << "at its rank, at most the last row";
    }
}

TEST_F(MatchWiring, AnObstacleBetweenTheCameraAndTheLocalSnakeFades) {
    InstallPatched(nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheLocalSnakeSpawns(GameMode::DeathMatch, nullptr));
    stopRun = true;
    engine::Camera* camera = GameController::instance->playerCamera();
    ASSERT_NE(camera, nullptr);
    auto* fading = camera->gameObject().GetComponentInParent<CameraObstaclesTransparency>();
    ASSERT_NE(fading, nullptr);
    EXPECT_EQ(fading->snake(), LocalAlive()) << "the camera's fading follows the local snake";
    Step();
    ASSERT_GT(fading->distance(), 1.0f);
    // An obstacle on the camera's line of sight, halfway to the head, on an opaque shader that
    // the camera fades through a transparent one.
    const ShaderRef opaque{"Arena/Obstacle", engine::ShaderKind::Lit, engine::BlendMode::Opaque, true};
    const ShaderRef fade{"Arena/ObstacleFade", engine::ShaderKind::Lit, engine::BlendMode::Alpha, false};
    fading->shaderReplacements.push_back({opaque, fade});
    engine::Transform& eye = fading->transform();
    engine::GameObject* obstacle = engine::GameObject::Create("Obstacle");
    obstacle->SetLayer(CameraObstaclesTransparency::CAMERA_OBSTACLES_LAYER);
    obstacle->transform().SetPosition(eye.position() + eye.rotation() * glm::vec3(0, 0, 1) * (fading->distance() * 0.5f));
    obstacle->AddComponent<engine::BoxCollider>()->size = glm::vec3(4.0f);
    auto material = engine::Material::Make(engine::ShaderKind::Lit, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    opaque.ApplyTo(*material);
    auto* renderer = obstacle->AddComponent<engine::MeshRenderer>();
    renderer->material = material;
    auto* marker = obstacle->AddComponent<CameraObstacle>();
    marker->renderers.push_back({renderer, 2000});
    marker->Awake();
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_FALSE(fading->activeCameraObstacleMaterials().empty());
    ASSERT_FALSE(marker->materials().empty());
    EXPECT_LT(marker->materials().front().material->color.a, 1.0f);
}

TEST_F(MatchWiring, SkinsLoadOnTenMillisecondsAFrameOnceTheMatchIsReady) {
    InstallPatched(nullptr);
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    run = std::make_unique<OfflineMatchRun>(GameMode::DeathMatch,
                                            [this](const std::string& line) { lines.push_back(line); });
    float beforeReady = -1.0f;
    auto preloader = [] {
        MainController* mc = MainController::instance;
        Game* game = mc->gameManager ? mc->gameManager->game() : nullptr;
        return game != nullptr ? game->preloader() : nullptr;
    };
    for (int frame = 0; frame < 60 * 60; ++frame) {
        GameController* controller = GameController::instance;
        if (controller != nullptr && controller->ready()) break;
        if (GamePreloader* p = preloader()) beforeReady = p->skinLoadingQueue.maxLoadingTimePerFrame;
        Step();
    }
    ASSERT_NE(GameController::instance, nullptr);
    ASSERT_TRUE(GameController::instance->ready());
    EXPECT_FLOAT_EQ(beforeReady, 100.0f) << "the match loads on the full budget";
    ASSERT_NE(preloader(), nullptr);
    EXPECT_FLOAT_EQ(preloader()->skinLoadingQueue.maxLoadingTimePerFrame, 10.0f);
}

TEST_F(MatchWiring, BotsWearTheProfilesMadeFromTheMatchsIdAsTheServerNamesThem) {
    InstallPatched(nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheLocalSnakeSpawns(GameMode::DeathMatch, nullptr));
    Game* game = MainController::instance->gameManager->game();
    const std::string matchId = game->matchStartData.matchId;
    ASSERT_FALSE(matchId.empty());
    CustomPlayerManager* profiles = game->playerManager()->customPlayerManager();
    std::vector<PlayerModel*> bots;
    std::set<std::string> seen;  // every bot name the match showed
    ASSERT_TRUE(StepUntil(
        [&] {
            bots.clear();
            for (SnakeView* view : Snakes()->GetSnakes())
                if (view != nullptr && view->model() != nullptr && view->model()->playerModel != nullptr &&
                    view->model()->playerModel->isBot) {
                    bots.push_back(view->model()->playerModel);
                    seen.insert(view->model()->playerModel->name);
                }
            return !bots.empty() && std::all_of(bots.begin(), bots.end(), [](PlayerModel* p) { return !p->name.empty(); });
        },
        60 * 10))
        << "every bot is named once its profile's looks are loaded";
    std::vector<std::string> names;
    for (PlayerModel* bot : bots) {
        // The same profile every client makes for this bot of this match; only a name another
        // bot of the match already held is drawn again.
        const std::unique_ptr<SocialNode> made =
            profiles->GenerateRandomBotUserNode(PlayerSkinUtils::GetBotUserId(matchId, bot->playerId), nullptr);
        EXPECT_EQ(bot->userId, *made->userId);
        if (bot->name != made->GetName()) {
            EXPECT_TRUE(seen.count(made->GetName()) != 0) << bot->name << " for " << made->GetName();
        }
        ASSERT_NE(bot->playerSkin.snakeSkinItemDescription, nullptr);
        EXPECT_EQ(bot->playerSkin.snakeSkinItemDescription->id, made->playerProfile->skinId);
        names.push_back(bot->name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_GT(std::unique(names.begin(), names.end()) - names.begin(), 1) << "not one placeholder name for all";
}

TEST_F(MatchWiring, TheMatchHangsFromItsLevelRoot) {
    InstallPatched(nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheLocalSnakeSpawns(GameMode::DeathMatch, nullptr));
    LevelRoot* root = LevelRoot::instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->gameObject().name(), LevelRoot::OBJECT_NAME);
    EXPECT_EQ(root->gameController, static_cast<ILevelController*>(GameController::instance));
    EXPECT_EQ(GameController::instance->gameObject().GetComponentInParent<LevelRoot>(), root);
    EXPECT_EQ(Snakes()->gameObject().GetComponentInParent<LevelRoot>(), root);
    EXPECT_EQ(GameController::instance->customSnakeController(), nullptr) << "a plain level scripts no snakes";
}

TEST_F(MatchWiring, QuittingAReplayedTutorialLetsTheNextQueuedActionRun) {
    InstallPatched(nullptr);
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    const auto* levelTutorial = DescriptionDatabase::instance().FindDescription<TutorialDescription>(LEVEL_TUTORIAL_ID);
    ASSERT_NE(levelTutorial, nullptr);
    ASSERT_TRUE(mc->tutorialManager->HasCompleted(levelTutorial));
    // Played again, so that it can be quit.
    mc->tutorialManager->ForceStartTutorial(levelTutorial);
    ASSERT_TRUE(StepUntil(
        [] {
            GameController* controller = GameController::instance;
            return controller != nullptr && controller->ready() &&
                   controller->gameModeDescription()->gameMode == GameMode::Tutorial;
        },
        60 * 60));
    ASSERT_NE(dynamic_cast<TutorialGameAction*>(mc->gameActionQueue->currentGameAction()), nullptr);
    auto probe = std::make_shared<ProbeAction>();
    mc->gameActionQueue->EnqueueGameAction(probe);
    GameController::instance->Quit();
    ASSERT_TRUE(StepUntil([&] { return probe->started > 0; }, 60 * 30)) << "the tutorial's action held the queue";
    EXPECT_EQ(probe->started, 1);
}

TEST_F(MatchWiring, ALevelEarnedInAMatchIsConfirmedByTheBackendAndSaved) {
    // A small level table of its own.
    InstallPatched([](std::string& text) {
        ASSERT_TRUE(Startup::ReplacePlayerLevels(text, R"([{"level": 1, "exp": 100}, {"level": 2, "exp": 200},
                       {"level": 3, "exp": 300}])"));
    });
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheLocalSnakeSpawns(GameMode::EndlessMode, nullptr));
    stopRun = true;
    MainController* mc = MainController::instance;
    PlayerLevelItem* level = mc->localUser->playerLevelItem();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->levelDescription, nullptr);
    const int before = level->level;
    // Experience enough for the next level, as the match's rewards would bring.
    mc->localUser->AddItem(*level->itemDescription(), level->levelDescription->exp);
    ASSERT_TRUE(level->CanLevelUp());
    ASSERT_NO_FATAL_FAILURE(KillTheLocalSnake());
    // The level is taken on the rewards flow's level-up screen, reached as a player taps on
    // from the game-over screen: after the match's rewards, or, when the match brought none,
    // back at the main menu, whose pending rewards run the same flow.
    bool levelScreen = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            // The shipped tip a first death by an obstacle brings is closed.
            if (auto* tip = engine::FindObjectOfType<DeathTipMenu>(); tip != nullptr && !tip->gameObject().IsPendingDestroy())
                if (MenuBase* menu = tip->gameObject().GetComponent<MenuBase>()) menu->OnBackClick();
            if (auto* over = engine::FindObjectOfType<EndlessGameOverMenu>()) over->OnContinueClick();
            if (auto* rewards = engine::FindObjectOfType<GameOverRewardsMenu>())
                if (rewards->collectButton != nullptr && rewards->collectButton->activeSelf())
                    rewards->OnNextButtonClicked();
            // The shipped battle pass may take a level of its own first.
            if (auto* pass = engine::FindObjectOfType<BattlePassLevelUpMenu>(); pass != nullptr && pass->answered())
                pass->OnNextButtonClicked();
            if (auto* restart = engine::FindObjectOfType<EndlessGameOverRestartMenu>();
                restart != nullptr && !restart->gameObject().IsPendingDestroy())
                restart->OnMenuButtonClicked();
            // The level is asked for with the screen's next button.
            if (auto* up = engine::FindObjectOfType<LevelUpMenu>(); up != nullptr && !up->gameObject().IsPendingDestroy()) {
                levelScreen = true;
                up->OnNextButtonClicked();
            }
            return level->level > before;
        },
        60 * 40))
        << "no level-up was confirmed";
    EXPECT_TRUE(levelScreen);
    EXPECT_EQ(level->level, before + 1);

    OfflineUserService::Settings settings;
    settings.storage = std::make_shared<LocalDataStorage>(dataDir.string());
    OfflineUserService restarted(nullptr, std::move(settings));
    restarted.GetOrCreateUser("analytics", nullptr);
    ASSERT_NE(restarted.localUserNode(), nullptr);
    auto* saved = LocalUserNodeExtensions::FindItem<PlayerLevelItemNode>(*restarted.localUserNode());
    ASSERT_NE(saved, nullptr);
    EXPECT_GE(saved->level, before + 1);
}

}  // namespace match_wiring_test
}  // namespace brenmoor::testing
