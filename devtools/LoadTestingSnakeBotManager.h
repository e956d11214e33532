#pragma once
// Puts 49 load-testing bots into the match the player is about to play and runs them frame by
// frame: their clients, their brains within a per-frame budget and their snakes as worker
// jobs completed within the frame, their moves; in Endless a bot now and then leaves and comes
// back as the same user. Nothing in the game creates it: a load test does, calling Initialize
// before the match loads and InitializeForGame once the level is up.
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "devtools/LoadTestingBot.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "match/controller/SnakeTasks.h"

namespace brenmoor {

class DaruzIdezazManager;
class FrameTimer;
class Game;
class GameController;
class IGameClient;
class LocalUserNode;
class RealTimeServiceManager;
class SnakeBotDescription;

class LoadTestingSnakeBotManager final : public engine::Component {
public:
    static constexpr int BOT_COUNT = 49;
    static constexpr float BOT_LEAVING_CHANCE = 0.01f;
    static constexpr int TARGET_FPS = 30;
    static constexpr float REJOIN_MIN_SECONDS = 3.0f;
    static constexpr float REJOIN_MAX_SECONDS = 10.0f;

    // The bots' backend; the game's own service settings unless a load test points elsewhere
    // (before Initialize).
    LoadTestingBackendSettings backend = LoadTestingBackendSettings::FromGame();
    // The main controller's, which its creator hands over (before Initialize).
    RealTimeServiceManager* realTimeServiceManager = nullptr;
    const FrameTimer* frameTimer = nullptr;
    // The bots' game clients; the network client unless set (before Initialize).
    std::function<std::unique_ptr<IGameClient>(int botIndex)> clientFactory;

    // The bot tuning: the one given, else the database's first.
    const SnakeBotDescription* snakeBotDescription();
    void snakeBotDescription(const SnakeBotDescription* description) { snakeBotDescription_ = description; }

    // Before the match is loaded: the bots sign in and connect; only their clients are updated.
    void Initialize(Game* game);
    // Once the level is up: the full per-frame work.
    void InitializeForGame(GameController& gameController);
    void InitializeForGame(const LoadTestingMatchContext& context);
    LoadTestingBot* CreateBot(int botIndex, std::shared_ptr<const LocalUserNode> userNode);

    // How many brains decide in a frame of `deltaTime`: the share of the bots that keeps each
    // deciding about every `decisionUpdateTime` seconds, the frame counted as at most 1/30 s,
    // never more than the bots (no brain runs twice in a batch), all of them for an interval of
    // 0 or less.
    static int GetBrainBudget(float deltaTime, int botCount, float decisionUpdateTime);

    // One frame's work (the per-frame update with the engine's frame delta).
    void Tick(float deltaTime);
    // The chance, Endless only.
    void TryMakeBotLeaveAndRejoin();
    // A hatched bot leaves at once and comes back 3 to 10 s later; false when none can.
    bool MakeBotLeaveAndRejoin();

    const std::vector<std::unique_ptr<LoadTestingBot>>& bots() const { return bots_; }
    const std::vector<LoadTestingBot*>& frameBots() const { return frameBots_; }
    int botUpdateIndex() const { return botUpdateIndex_; }
    const TimeInfo& timeInfo() const { return timeInfo_; }
    float maxDeltaTime() const { return maxDeltaTime_; }
    bool isClientUpdateRoutineRunning() const {
        return static_cast<bool>(clientUpdateRoutine_) && clientUpdateRoutine_.IsRunning();
    }
    LoadTestingBot* FindBot(int botIndex) const;

    // Kept across scene loads from its creation.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine UpdateClients();
    engine::Routine RejoinLater(int botIndex, std::shared_ptr<const LocalUserNode> userNode, float wait);
    void UpdateEveryClient();
    void OnBotDestroyed(LoadTestingSnakeBot* bot);
    std::unique_ptr<IGameClient> MakeClient(int botIndex);

    const SnakeBotDescription* snakeBotDescription_ = nullptr;
    std::vector<std::unique_ptr<LoadTestingBot>> bots_;
    // Bots that left during a frame, freed at the start of the next one (they may still be on
    // the stack that destroyed them).
    std::vector<std::unique_ptr<LoadTestingBot>> leftBots_;
    std::vector<LoadTestingBot*> frameBots_;
    std::vector<LoadTestingBot*> tempBots_;
    int botUpdateIndex_ = 0;
    Game* game_ = nullptr;
    DaruzIdezazManager* daruzIdezazManager_ = nullptr;
    LoadTestingMatchContext context_;
    bool initializedForGame_ = false;
    TimeInfo timeInfo_;
    float maxDeltaTime_ = 1.0f / TARGET_FPS;
    engine::RoutineHandle clientUpdateRoutine_;
};

}  // namespace brenmoor
