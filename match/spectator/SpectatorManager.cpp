/*
 * Follows snakes on behalf of a user who has none, using a single coroutine handle at a time.
 * TryInitialize waits for a first player, Initialize starts the opening routine, and that builds
 * the bucket of candidates, follows a first snake and only then listens for deaths and leaving
 * players. Those events restart the follow routine, which ends in FollowPlayerId, where the
 * server, the camera and the listeners learn of the new target. The adapters at the top let this
 * logic run against interfaces instead of the match's managers.
 */
#include "match/spectator/SpectatorManager.h"

#include "backend/requests/ConnectionRequests.h"
#include "core/app/CoroutineManager.h"
#include "data/descriptions/GameModeDescription.h"
#include "match/PlayerManager.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "net/protocol/GameOutgoingReliableMessages.h"
#include "net/realtime/IGameClient.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/models/PlayerModel.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

// ---------------------------------------------------------------- the match's faces

SnakeManagerSpectated::SnakeManagerSpectated(SnakeManager& snakeManager) : snakeManager_(&snakeManager) {}

// The weak reference is resolved on each call, so a destroyed manager gives an empty list instead
// of a dangling pointer.
std::vector<SnakeView*> SnakeManagerSpectated::GetSnakes() const {
    SnakeManager* manager = snakeManager_.Get();
    return manager != nullptr ? manager->GetSnakes() : std::vector<SnakeView*>{};
}
SnakeView* SnakeManagerSpectated::GetSnake(int playerId) const {
    SnakeManager* manager = snakeManager_.Get();
    return manager != nullptr ? manager->GetSnake(playerId) : nullptr;
}
// The function must return a reference, so without a manager it hands out an event of its own that
// nothing in this class raises. Subscribing to it is valid and simply stays silent; created and
// destroyed share the same one.
engine::Event<SnakeView*>& SnakeManagerSpectated::SnakeCreatedEvent() {
    SnakeManager* manager = snakeManager_.Get();
    return manager != nullptr ? manager->SnakeCreatedEvent : noSnakes_;
}
engine::Event<SnakeView*>& SnakeManagerSpectated::SnakeDestroyedEvent() {
    SnakeManager* manager = snakeManager_.Get();
    return manager != nullptr ? manager->SnakeDestroyedEvent : noSnakes_;
}
engine::Event<int, int, std::uint32_t, SnakeDeathType>& SnakeManagerSpectated::SnakeKilledEvent() {
    SnakeManager* manager = snakeManager_.Get();
    return manager != nullptr ? manager->SnakeKilledEvent : noKills_;
}
bool SnakeManagerSpectated::exists() const { return snakeManager_.Get() != nullptr; }
SnakeManager* SnakeManagerSpectated::snakeManager() const { return snakeManager_.Get(); }

// The player manager is held by plain reference, unlike the snake manager above, so it must
// outlive this adapter.
PlayerModel* PlayerManagerSpectated::localPlayer() const { return playerManager_.localPlayer(); }
int PlayerManagerSpectated::GetActivePlayerCount() const { return playerManager_.GetActivePlayerCount(); }
engine::Event<PlayerModel*>& PlayerManagerSpectated::PlayerAddedEvent() { return playerManager_.PlayerAddedEvent; }
engine::Event<PlayerModel*>& PlayerManagerSpectated::PlayerRemovedEvent() { return playerManager_.PlayerRemovedEvent; }

// ---------------------------------------------------------------- spectating

SpectatorManager::SpectatorManager(ISpectatedPlayers* playerManager, ISpectatedSnakes* snakeManager,
                                   const GameModeDescription* gameModeDescription, IGameClient* gameClient,
                                   ICameraFollow* cameraFollowTarget,
                                   const IMatchmakerConnectionRequest* connectionRequest,
                                   const IFriendsData* localUserFriends)
    : playerManager_(playerManager),
      snakeManager_(snakeManager),
      gameModeDescription_(gameModeDescription),
      gameClient_(gameClient),
      cameraFollowTarget_(cameraFollowTarget),
      localUserFriends_(localUserFriends) {
    // dynamic_cast gives null both for a null request and for a request of another kind; in either
    // case friendJoinedId_ keeps its default.
    if (const auto* joinFriend = dynamic_cast<const JoinFriendConnectionRequest*>(connectionRequest))
        friendJoinedId_ = joinFriend->friendId;
}

// The flag is cleared before the coroutine is stopped, so an opening routine that is still on the
// stack can see that its manager is gone.
SpectatorManager::~SpectatorManager() {
    *alive_ = false;
    spectateModeCoroutine_.Stop();
}

void SpectatorManager::TryInitialize() {
    if (playerManager_ == nullptr) return;
    // With players already present there is no arrival to wait for. The null player passed here
    // skips the local-player test in Initialize, so spectating starts at once.
    if (playerManager_->GetActivePlayerCount() > 0) {
        Initialize(nullptr);
        return;
    }
    initializeOnPlayerAdded_ =
        playerManager_->PlayerAddedEvent().Subscribe([this](PlayerModel* player) { Initialize(player); });
}

void SpectatorManager::Initialize(PlayerModel* player) {
    // Dropped first, so that only the first player added decides whether to play or to spectate.
    initializeOnPlayerAdded_.Unsubscribe();
    PlayerModel* local = playerManager_ != nullptr ? playerManager_->localPlayer() : nullptr;
    // The user plays.
    if (player != nullptr && local != nullptr && player->playerId == local->playerId) return;
    // The local player may still arrive after spectating began; this subscription notices it and
    // ends the mode.
    if (playerManager_ != nullptr)
        stopOnPlayerAdded_ = playerManager_->PlayerAddedEvent().Subscribe(
            [this](PlayerModel* added) { OnPlayerAddedWhileSpectating(added); });
    StartRoutine(OpeningRoutine());
}

void SpectatorManager::OnPlayerAddedWhileSpectating(PlayerModel* player) {
    PlayerModel* local = playerManager_ != nullptr ? playerManager_->localPlayer() : nullptr;
    // False, because the mode ends by the player's arrival and not by the user quitting.
    if (player != nullptr && local != nullptr && player->playerId == local->playerId) StopSpectateMode(false);
}

// The running routine is stopped before the new one starts, so two routines never compete for the
// target.
void SpectatorManager::StartRoutine(engine::Routine routine) {
    TryStopCoroutine();
    spectateModeCoroutine_ = CoroutineManager::StartCoroutine(std::move(routine));
}

engine::Routine SpectatorManager::OpeningRoutine() {
    const float delay = gameModeDescription_ != nullptr ? gameModeDescription_->spectateModeDelay : 0.0f;
    co_await engine::WaitRealSeconds{delay};
    // A handler of SpectatingStarted may destroy this manager, and its members with it. The weak
    // copy lives in the coroutine and can still be read then: it is expired once the flag is
    // freed, and false if something else still holds the flag.
    std::weak_ptr<bool> alive = alive_;
    SpectatingStarted();
    if (alive.expired() || !*alive.lock()) co_return;
    co_await engine::WaitUntil{[this] { return snakeManager_ != nullptr && !snakeManager_->GetSnakes().empty(); }};
    // The bucket receives a raw pointer to the source, so the source lives on the heap as a
    // member. It is declared before the bucket and therefore destroyed after it.
    bucketSource_ = std::make_unique<BucketSource>(
        BucketSource{snakeManager_, snakeManager_->SnakeCreatedEvent(), snakeManager_->SnakeDestroyedEvent()});
    snakesBucket_ = std::make_unique<Bucket>(bucketSource_.get(), friendJoinedId_, localUserFriends_);
    co_await FollowRoutine();
    // The subscriptions start only after the first follow. Both handlers compare with
    // spectatingSnake_, which is -1 until a snake has been followed.
    snakeKilled_ = snakeManager_->SnakeKilledEvent().Subscribe(
        [this](int dead, int killer, std::uint32_t pellets, SnakeDeathType reason) {
            OnSnakeKilled(dead, killer, pellets, reason);
        });
    if (playerManager_ != nullptr)
        playerRemoved_ =
            playerManager_->PlayerRemovedEvent().Subscribe([this](PlayerModel* player) { OnPlayerRemoved(player); });
}

// The wait for the next frame lets the event that asked for a new target finish before the bucket
// is read. The routine then waits as long as needed for a candidate, so an empty match leaves it
// pending rather than failed.
engine::Routine SpectatorManager::FollowRoutine() {
    co_await engine::NextFrame{};
    co_await engine::WaitUntil{[this] { return NextSnakeExists(); }};
    SnakeView* next = NextSnake();
    if (next != nullptr && next->model() != nullptr) FollowPlayerId(next->model()->id());
}

// Mirrors what NextSnake can return: a snake in either bucket list, or an overwrite that is still
// alive. Keep the two in step, or the routine waits for a snake it could have, or wakes up without
// one.
bool SpectatorManager::NextSnakeExists() const {
    if (!snakesBucket_) return false;
    if (!snakesBucket_->friends.empty() || !snakesBucket_->nonFriends.empty()) return true;
    SnakeView* overwrite = overwriteSnake.Get();
    return overwrite != nullptr && overwrite->model() != nullptr && overwrite->model()->isAlive;
}

void SpectatorManager::RunFollowRoutine() { StartRoutine(FollowRoutine()); }

SnakeView* SpectatorManager::NextSnake() {
    if (!snakesBucket_) return nullptr;
    SnakeView* overwrite = overwriteSnake.Get();
    // A living overwrite is put at the front of the bucket and then cleared, so it jumps the order
    // once and the next call goes on in the usual order. A dead one is ignored.
    if (overwrite != nullptr && overwrite->model() != nullptr && overwrite->model()->isAlive) {
        snakesBucket_->SetNextSnake(overwrite);
        overwriteSnake = nullptr;
    }
    return snakesBucket_->GetNextSnake();
}

void SpectatorManager::SpectateNextSnake() {
    SnakeView* next = NextSnake();
    if (next != nullptr && next->model() != nullptr) FollowPlayerId(next->model()->id());
}

void SpectatorManager::FollowPlayerId(int playerId) {
    SnakeView* snake = snakeManager_ != nullptr ? snakeManager_->GetSnake(playerId) : nullptr;
    // An unknown id returns before anything is changed, so the previous target stays in place for
    // server, camera and listeners alike.
    if (snake == nullptr || snake->model() == nullptr) return;
    spectatingSnake_ = playerId;
    if (gameClient_ != nullptr) {
        FollowSnakeReliableMessage message;
        // The message carries the player id in a single byte, so ids must lie between 0 and 255.
        message.playerId = static_cast<std::uint8_t>(playerId);
        gameClient_->QueueReliableMessage(
            std::make_shared<OutgoingReliableMessage<FollowSnakeReliableMessage>>(message));
    }
    if (cameraFollowTarget_ != nullptr) cameraFollowTarget_->SetTarget(snake, snakeManager_->snakeManager());
    TargetChanged(snake->model()->playerModel);
}

void SpectatorManager::OnSnakeKilled(int deadId, int killerId, std::uint32_t, SnakeDeathType) {
    if (deadId != spectatingSnake_) return;
    // If snake 7 is watched and snake 3 kills it, 3 becomes the overwrite and is followed next if
    // it is still alive when the routine gets there. When the killer is the dead snake itself or
    // cannot be found, no overwrite is set.
    if (killerId != deadId && snakeManager_ != nullptr) {
        if (SnakeView* killer = snakeManager_->GetSnake(killerId)) overwriteSnake = killer;
    }
    RunFollowRoutine();
}

void SpectatorManager::OnPlayerRemoved(PlayerModel* player) {
    // A leaving player has no killer to move on to, so no overwrite is set here.
    if (player != nullptr && static_cast<int>(player->playerId) == spectatingSnake_) RunFollowRoutine();
}

bool SpectatorManager::IsSpectatingSnake(const PlayerModel* player) const {
    return player != nullptr && static_cast<int>(player->playerId) == spectatingSnake_;
}

void SpectatorManager::TryStopCoroutine() {
    // The handle is tested first and reset afterwards, so calling this with nothing running does
    // no harm.
    if (spectateModeCoroutine_) CoroutineManager::StopCoroutine(spectateModeCoroutine_);
    spectateModeCoroutine_.Reset();
}

void SpectatorManager::StopSpectateMode(bool forced) {
    TryStopCoroutine();
    initializeOnPlayerAdded_.Unsubscribe();
    stopOnPlayerAdded_.Unsubscribe();
    playerRemoved_.Unsubscribe();
    // This drops the kill subscription only while the snake manager exists; Destroy drops it in
    // any case. The bucket and the last target are kept.
    if (snakeManager_ != nullptr && snakeManager_->exists()) snakeKilled_.Unsubscribe();
    // Raised last, so listeners find the routine already stopped and the player subscriptions
    // gone.
    SpectatingEnded(forced);
}

void SpectatorManager::Destroy() {
    // The bucket is shut down before the mode is stopped. Stopping also raises SpectatingEnded
    // with false, so listeners hear of a teardown as well.
    if (snakesBucket_) snakesBucket_->Destroy();
    StopSpectateMode(false);
    snakeKilled_.Unsubscribe();
}

}  // namespace brenmoor
