#pragma once
// The participants of one match: a model per user id and the table from the server's player
// id to whoever holds it now. Applies the server's add and remove messages, asks the backend
// for the human players' public profiles in batches, starts each player's skin, and tells the
// rest of the match when a player is added, updated (profile and skin ready) or removed.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "match/IMatchPlayers.h"
#include "net/protocol/Callback.h"
#include "net/protocol/EntitiesGameplayEventCollection.h"
#include "net/protocol/GameReliableMessages.h"
#include "net/protocol/IncomingGameStateMessage.h"

namespace brenmoor {

class BrenmoorLocalUser;
class CustomPlayerManager;
class CustomLevelDescription;
class DescriptionLoader;
class Game;
class IGameClient;
class IPlayerSkins;
class IUserService;
class PlayerModel;
class SocialNode;

// What the player manager needs of the level's controller: its ready notice.
class IGameControllerReady {
public:
    virtual ~IGameControllerReady() = default;
    virtual engine::Event<>& ReadyEvent() = 0;
};

class PlayerManager : public IMatchPlayers {
public:
    static constexpr float BATCH_TIME = 3.0f;
    // Player ids the server hands out: 0 to 99.
    static constexpr int MAX_PLAYER_ID_COUNT = 100;
    static constexpr int PRIORITY = 2;

    PlayerManager(Game* game, IGameClient& client, BrenmoorLocalUser* localUser, IUserService* userService,
                  DescriptionLoader* descriptionLoader, const CustomLevelDescription* customLevelDescription,
                  IPlayerSkins* gamePreloader);
    ~PlayerManager();
    PlayerManager(const PlayerManager&) = delete;
    PlayerManager& operator=(const PlayerManager&) = delete;

    engine::Event<PlayerModel*> PlayerAddedEvent;
    engine::Event<PlayerModel*> PlayerRemovedEvent;
    engine::Event<PlayerModel*> PlayerUpdatedEvent;

    bool batchUserIds = true;

    void SetGameController(IGameControllerReady* controller);
    bool IsLoadingDescriptions() const;
    // None when empty or for an id outside the table.
    PlayerModel* GetPlayerByPlayerId(int playerId) const override;
    PlayerModel* GetPlayerByUserId(const std::string& userId) const;
    std::vector<PlayerModel*> GetActivePlayers() const;
    int GetActivePlayerCount() const;
    int GetHumanPlayerCount() const { return activeHumanPlayers_; }
    bool IsBot(const std::string& userId) const;
    void FreeResources();
    void Destroy();

    PlayerModel* localPlayer() const { return localPlayer_; }
    CustomPlayerManager* customPlayerManager() const { return customPlayerManager_.get(); }
    Game* game() const { return game_; }
    DescriptionLoader* descriptionLoader() const { return descriptionLoader_; }
    const std::set<std::string>& userIdsToRequest() const { return userIdsToRequest_; }
    bool isBatchRunning() const { return static_cast<bool>(batchCoroutine_) && batchCoroutine_.IsRunning(); }

    // Priority 2 listener of the client's state messages.
    void OnMessage(IncomingGameStateMessage& message);

private:
    void AddPlayer(const AddPlayerReliableMessage& message);
    void RemovePlayer(const RemovePlayerReliableMessage& message);
    bool RegisterLifecycle(const engine::FixedString64Bytes& userId, std::uint16_t rawSequence,
                           LifecycleEventType type);
    engine::Routine BatchRoutine();
    void RequestSocials();
    void OnDescriptionsLoaded(SocialNode* node);
    PlayerModel* Own(std::unique_ptr<PlayerModel> player);

    Game* game_;
    IGameClient& client_;
    IUserService* userService_;
    DescriptionLoader* descriptionLoader_;
    IPlayerSkins* gamePreloader_;
    IGameControllerReady* gameController_ = nullptr;
    std::unique_ptr<CustomPlayerManager> customPlayerManager_;

    std::vector<std::unique_ptr<PlayerModel>> models_;
    std::array<PlayerModel*, MAX_PLAYER_ID_COUNT> latestPlayers_{};
    std::unordered_map<std::string, PlayerModel*> players_;
    PlayerModel* localPlayer_ = nullptr;
    std::set<std::string> userIdsToRequest_;
    // Keyed by the whole user id: two users must never share a history.
    EntitiesGameplayEventCollection<std::string, LifecycleEvent> playerLifecycleEventCollection_;
    engine::RoutineHandle batchCoroutine_;
    int activeHumanPlayers_ = 0;

    // Profiles received; the loader announces them by pointer.
    std::vector<std::unique_ptr<SocialNode>> socialNodes_;
    std::unique_ptr<SocialNode> localNode_;
    std::unordered_map<PlayerModel*, engine::Subscription> skinReady_;
    // The player whose skin AddPlayerSkin is starting, and whether it was ready at once.
    PlayerModel* addingSkin_ = nullptr;
    bool readyWhileAdding_ = false;
    engine::Subscription descriptionsLoaded_;
    engine::Subscription controllerReady_;
    Callback<IncomingGameStateMessage&> listener_;
    bool destroyed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
