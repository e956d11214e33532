#pragma once
// One simulated player of the load tests: a match-channel service at 30 ticks a second with
// its own backend account, session and request queue. It signs in, sets a random profile and
// skin, equips its items, asks for a connect token (again every 5 s until connected) and plays:
// it keeps only the model of its own snake, fed from the server's state and written into its
// own empty grids, steered by the game's bot brain, and sends its moves at most 60 times a
// second. It draws nothing. The bot manager drives the client itself (the service's update
// routine is stopped at once), and the bot connects outside the service manager, so
// backgrounding the application does not touch it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "devtools/LoadTestingWebServices.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "net/protocol/EntitiesGameplayEventCollection.h"
#include "net/protocol/GameReliableMessages.h"
#include "net/protocol/GameplayEvents.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "net/protocol/OutgoingGameStateMessage.h"
#include "net/protocol/PlayerMove.h"
#include "net/realtime/IGameClient.h"
#include "net/realtime/RealTimeService.h"
#include "simulation/level/GroundMaps.h"

namespace brenmoor {

namespace engine {
class Component;
}
class DaruzIdezazManager;
class FrameTimer;
class Game;
class GameController;
class GameDateTime;
class GameModeDescription;
class Grid2DLines;
class Grid2DMaxRadiusReference;
class IPelletManager;
class ISnakeManager;
class LevelModel;
class LocalUserNode;
class PlayerModel;
class PowerUpDescription;
class PowerUpManager;
class SnakeBotDescription;
class SnakeBotModel;
class SnakeModel;

// What a bot reads of the running match. Everything must outlive the bot's use of it (the
// manager hands it over once the level is up).
struct LoadTestingMatchContext {
    LevelModel* level = nullptr;
    Grid2DMaxRadiusReference* gridReference = nullptr;
    Grid2DLines* obstaclesGrid = nullptr;
    PowerUpManager* powerUpManager = nullptr;
    const ISnakeManager* snakeManager = nullptr;
    DaruzIdezazManager* daruzIdezazManager = nullptr;
    GroundMaps groundMaps;
    const IPelletManager* pelletManager = nullptr;
    const GameModeDescription* gameModeDescription = nullptr;

    static LoadTestingMatchContext FromController(GameController& controller);
};

class LoadTestingSnakeBot final
    : public RealTimeService<IGameClient, IncomingGameStateMessage, OutgoingGameStateMessage> {
public:
    using Base = RealTimeService<IGameClient, IncomingGameStateMessage, OutgoingGameStateMessage>;
    static constexpr int kTickrate = 30;
    static constexpr int UPDATE_MESSAGE_PLAYER_MOVE_MAX_COUNT = 3;
    static constexpr int NETWORK_MAX_SEND_RATE = 60;
    static constexpr float NETWORK_SEND_TIME = 1.0f / NETWORK_MAX_SEND_RATE;
    static constexpr float TOKEN_RETRY_SECONDS = 5.0f;
    static constexpr const char* NAME_PREFIX = "Bot_";

    // The network game client at 30 ticks a second. `routineHost` runs the bot's waits and must
    // outlive it or be destroyed first; `game` and the description must outlive the bot. A
    // user node (a bot that comes back) skips the account request.
    LoadTestingSnakeBot(RealTimeServiceManager* realTimeServiceManager, const FrameTimer* frameTimer,
                        engine::Component* routineHost, int botIndex, Game* game,
                        const SnakeBotDescription* snakeBotDescription, std::shared_ptr<const LocalUserNode> userNode,
                        const LoadTestingBackendSettings& backend);
    // The same over a given client.
    LoadTestingSnakeBot(std::unique_ptr<IGameClient> client, RealTimeServiceManager* realTimeServiceManager,
                        engine::Component* routineHost, int botIndex, Game* game,
                        const SnakeBotDescription* snakeBotDescription, std::shared_ptr<const LocalUserNode> userNode,
                        const LoadTestingBackendSettings& backend);
    ~LoadTestingSnakeBot() override;

    // Raised once, with the bot, when it has been destroyed.
    engine::Event<LoadTestingSnakeBot*> DestroyEvent;
    // Raised with every start-countdown message.
    engine::Event<const StartCountdownReliableMessage&> CountdownEvent;

    void InitializeForGame(const LoadTestingMatchContext& context);
    // The client's update and the request queue's turn.
    void UpdateClient();
    // The brain's decision; a worker job's body.
    void UpdateBot(const glm::vec2& safeAreaCenter, float safeAreaRadiusSqr);
    // The brain's power-up decision and scratch clean-up, after the decisions' batch.
    void UpdateBotMainThread();
    // The snake's step; a worker job's body.
    void Update(float time, float deltaTime);
    // Applies the snake's queued grid changes (to the bot's own grids), on the main thread.
    void ProcessGridModifications();
    void TrySendUpdatePlayerMessage(float time);
    // The service's own Destroy() stays callable beside this one.
    using Base::Destroy;
    void Destroy(bool disconnectGracefully);

    // The incoming state, as the client's message event delivers it.
    void OnMessageReceived(IncomingGameStateMessage& message);

    int botIndex() const { return botIndex_; }
    const std::shared_ptr<const LocalUserNode>& userNode() const { return userNode_; }
    PlayerModel* player() const { return player_.get(); }
    SnakeModel* snake() const { return snake_.get(); }
    SnakeBotModel* snakeBot() const { return snakeBot_.get(); }
    const PowerUpDescription* selectedPowerUpDescription() const { return selectedPowerUpDescription_; }
    const std::vector<PlayerMove>& playerMoves() const { return playerMoves_; }
    float lastMessageSentTime() const { return lastMessageSentTime_; }
    std::size_t heldAddSegmentsCount() const { return addSegmentsMessages_.size(); }
    LoadTestingWebServiceRequestManager& requestManager() { return *requestManager_; }
    LoadTestingUserService& userService() { return *userService_; }
    IGameDateTime& gameDateTime();
    bool isBotDestroyed() const { return botDestroyed_; }
    // Whether the snake exists and has hatched at the time.
    bool IsSnakeHatched(float time) const;

    using Base::OnGetToken;
    void OnGetToken(const TokenResult& result) override;

protected:
    bool TryStartServiceImpl(IncomingGameStateMessage& record) override;
    void TryUpdateClientImpl(IGameClient& client, float time) override;

private:
    void Setup(engine::Component* routineHost, int botIndex, Game* game, const SnakeBotDescription* description,
               std::shared_ptr<const LocalUserNode> userNode, const LoadTestingBackendSettings& backend);
    // Every wait of the bot goes through here, so that Destroy can stop them all.
    void StartRoutine(engine::Routine routine);
    void OnGetOrCreateAccount(UserResultNode& result);
    engine::Routine SetupProfile();
    void EquipGameItems(std::function<void()> callback);
    void OnGameItemsEquipped();
    engine::Routine TryConnect();
    void GetToken(int32_t gameMode);
    engine::Routine WaitForReady();
    void TryCreateSnake(const AddSnakeReliableMessage& message);
    void TryAddSegments(const AddSegmentsReliableMessage& message);
    void TryRemoveCritter(const RemoveCritterReliableMessage& message);
    void TryRemoveSnake(const RemoveSnakeReliableMessage& message);
    engine::Routine RemoveSnakeLater(float wait);
    engine::Routine RespawnWhenConnected();
    void OnDisconnected();
    int32_t GameModeNumber() const;
    const GameModeDescription* gameModeDescription() const;

    int botIndex_ = 0;
    Game* game_ = nullptr;
    engine::WeakRef<engine::Component> routineHost_;
    std::vector<engine::RoutineHandle> routines_;
    const SnakeBotDescription* snakeBotDescription_ = nullptr;
    std::shared_ptr<const LocalUserNode> userNode_;
    const PowerUpDescription* selectedPowerUpDescription_ = nullptr;
    LoadTestingMatchContext context_;
    bool initializedForGame_ = false;

    std::unique_ptr<PlayerModel> player_;
    std::unique_ptr<SnakeModel> snake_;
    std::unique_ptr<SnakeBotModel> snakeBot_;
    std::unique_ptr<Grid2DMaxRadiusReference> fakeGrid_;
    std::unique_ptr<Grid2DLines> fakeObstaclesGrid_;

    std::unique_ptr<GameDateTime> gameDateTime_;
    std::unique_ptr<LoadTestingWebServiceRequestManager> requestManager_;
    std::unique_ptr<LoadTestingUserService> userService_;
    std::unique_ptr<LoadTestingValidationService> validationService_;
    std::unique_ptr<LoadTestingMatchmakerService> matchmakerService_;
    std::shared_ptr<IMatchmakerRequest> matchmakerRequest_;
    std::shared_ptr<ValidationRequest> equipRequest_;

    std::vector<PlayerMove> playerMoves_;
    float lastMessageSentTime_ = -1.0f;
    EntitiesGameplayEventCollection<std::uint8_t, SnakeSegmentsEvent> snakeSegmentsEventCollection_;
    std::vector<AddSegmentsReliableMessage> addSegmentsMessages_;
    engine::HandlerId disconnectedId_ = 0;
    engine::HandlerId messageId_ = 0;
    bool started_ = false;
    bool botDestroyed_ = false;
};

}  // namespace brenmoor
