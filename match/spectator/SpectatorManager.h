#pragma once
// Lets a user connected to a match without a snake of their own watch it: after the mode's
// spectate delay the camera follows one snake after the other (the joined friend first,
// then friends, then the others), the server is told whom it follows so that it sends that
// snake's surroundings, and the camera moves on when the followed snake dies (to its killer
// when there is one) or its player leaves. The local player's arrival ends it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GameEventEnums.h"
#include "data/utils/SnakesBucket.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace brenmoor {

class GameModeDescription;
class ICameraFollow;
class IFriendsData;
class IGameClient;
class IMatchmakerConnectionRequest;
class PlayerManager;
class PlayerModel;
class SnakeManager;
class SnakeView;

// The snake manager as spectating reads it.
class ISpectatedSnakes {
public:
    virtual ~ISpectatedSnakes() = default;
    virtual std::vector<SnakeView*> GetSnakes() const = 0;
    virtual SnakeView* GetSnake(int playerId) const = 0;
    virtual engine::Event<SnakeView*>& SnakeCreatedEvent() = 0;
    virtual engine::Event<SnakeView*>& SnakeDestroyedEvent() = 0;
    // (dead player id, killer id, pellet count, reason)
    virtual engine::Event<int, int, std::uint32_t, SnakeDeathType>& SnakeKilledEvent() = 0;
    // False once the level's snake manager is gone.
    virtual bool exists() const { return true; }
    // What the camera follows the snake with; none in tests.
    virtual SnakeManager* snakeManager() const { return nullptr; }
};

// The player manager as spectating reads it.
class ISpectatedPlayers {
public:
    virtual ~ISpectatedPlayers() = default;
    virtual PlayerModel* localPlayer() const = 0;
    virtual int GetActivePlayerCount() const = 0;
    virtual engine::Event<PlayerModel*>& PlayerAddedEvent() = 0;
    virtual engine::Event<PlayerModel*>& PlayerRemovedEvent() = 0;
};

// The match's own managers behind those faces.
class SnakeManagerSpectated final : public ISpectatedSnakes {
public:
    explicit SnakeManagerSpectated(SnakeManager& snakeManager);
    std::vector<SnakeView*> GetSnakes() const override;
    SnakeView* GetSnake(int playerId) const override;
    engine::Event<SnakeView*>& SnakeCreatedEvent() override;
    engine::Event<SnakeView*>& SnakeDestroyedEvent() override;
    engine::Event<int, int, std::uint32_t, SnakeDeathType>& SnakeKilledEvent() override;
    bool exists() const override;
    SnakeManager* snakeManager() const override;

private:
    engine::WeakRef<SnakeManager> snakeManager_;
    // Stand-ins for the events once the manager is gone.
    engine::Event<SnakeView*> noSnakes_;
    engine::Event<int, int, std::uint32_t, SnakeDeathType> noKills_;
};

class PlayerManagerSpectated final : public ISpectatedPlayers {
public:
    explicit PlayerManagerSpectated(PlayerManager& playerManager) : playerManager_(playerManager) {}
    PlayerModel* localPlayer() const override;
    int GetActivePlayerCount() const override;
    engine::Event<PlayerModel*>& PlayerAddedEvent() override;
    engine::Event<PlayerModel*>& PlayerRemovedEvent() override;

private:
    PlayerManager& playerManager_;
};

class SpectatorManager {
public:
    // The face SnakesBucket walks: the snakes now present and their created and destroyed events.
    struct BucketSource {
        ISpectatedSnakes* snakes;
        engine::Event<SnakeView*>& SnakeCreatedEvent;
        engine::Event<SnakeView*>& SnakeDestroyedEvent;
        std::vector<SnakeView*> GetSnakes() const { return snakes->GetSnakes(); }
    };
    using Bucket = SnakesBucket<BucketSource, SnakeView>;

    // The friend joined is the connection request's friend when the match was joined through
    // a friend; `localUserFriends` may be none.
    SpectatorManager(ISpectatedPlayers* playerManager, ISpectatedSnakes* snakeManager,
                     const GameModeDescription* gameModeDescription, IGameClient* gameClient,
                     ICameraFollow* cameraFollowTarget, const IMatchmakerConnectionRequest* connectionRequest,
                     const IFriendsData* localUserFriends);
    ~SpectatorManager();
    SpectatorManager(const SpectatorManager&) = delete;
    SpectatorManager& operator=(const SpectatorManager&) = delete;

    engine::Event<> SpectatingStarted;
    // true when the user quit spectating
    engine::Event<bool> SpectatingEnded;
    engine::Event<PlayerModel*> TargetChanged;

    // A snake to follow next ahead of the order (the killer of the followed snake).
    engine::WeakRef<SnakeView> overwriteSnake;

    void TryInitialize();
    void SpectateNextSnake();
    void StopSpectateMode(bool forced);
    bool IsSpectatingSnake(const PlayerModel* player) const;
    void TryStopCoroutine();
    void Destroy();

    const std::string& friendJoinedId() const { return friendJoinedId_; }
    int spectatingSnake() const { return spectatingSnake_; }
    bool isRunning() const { return spectateModeCoroutine_.IsRunning(); }
    Bucket* snakesBucket() const { return snakesBucket_.get(); }

private:
    void Initialize(PlayerModel* player);
    void OnPlayerAddedWhileSpectating(PlayerModel* player);
    engine::Routine OpeningRoutine();
    engine::Routine FollowRoutine();
    void RunFollowRoutine();
    SnakeView* NextSnake();
    bool NextSnakeExists() const;
    void FollowPlayerId(int playerId);
    void OnSnakeKilled(int deadId, int killerId, std::uint32_t pelletCount, SnakeDeathType reason);
    void OnPlayerRemoved(PlayerModel* player);
    void StartRoutine(engine::Routine routine);

    ISpectatedPlayers* playerManager_;
    ISpectatedSnakes* snakeManager_;
    const GameModeDescription* gameModeDescription_;
    IGameClient* gameClient_;
    ICameraFollow* cameraFollowTarget_;
    std::string friendJoinedId_;
    const IFriendsData* localUserFriends_;
    engine::RoutineHandle spectateModeCoroutine_;
    int spectatingSnake_ = -1;
    std::unique_ptr<BucketSource> bucketSource_;
    std::unique_ptr<Bucket> snakesBucket_;

    engine::Subscription initializeOnPlayerAdded_;
    engine::Subscription stopOnPlayerAdded_;
    engine::Subscription playerRemoved_;
    engine::Subscription snakeKilled_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
