#pragma once
// The DeathMatch rules on the client: every snake's score from its kills and the kill coins
// it takes, the kill coins a death leaves (shown one by one over a short time, per killer)
// and their pick-up with the timing the player sees, the time left, and the end of the
// match (final scores, rank, rewards, time-up menu) and the die-and-revive flow. The
// authority decides; this mirrors it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/Event.h"
#include "match/modes/GameModeManager.h"
#include "match/modes/LeaderboardScores.h"
#include "net/protocol/Callback.h"
#include "net/protocol/EntitiesGameplayEventCollection.h"
#include "net/protocol/GameReliableMessages.h"
#include "net/protocol/GameplayEvents.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "presentation/views/VisibilityChecker.h"
#include "simulation/level/GroundMaps.h"
#include "ui/standins/DeathMatchHud.h"

namespace brenmoor {

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
class DeathMatchLeaderboardPanel;
class DeathMatchModeDescription;
class DeathMatchModePreloader;
class Grid2DMaxRadiusReference;
class GroundMapBuffers;
class IGameItemsReviver;
class INetworkTime;
class IReviveRequest;
class KillCoinModel;
class KillCoinPool;
class KillCoinView;
class LevelModel;
class PowerUpDescription;
class SnakeModel;
class SnakeView;

class DeathMatchManager : public GameModeManager, public IDeathMatchClock {
public:
    static constexpr float VIEWPORT_OFFSET_FOR_GRAPHICS = 0.3f;

    DeathMatchManager();
    ~DeathMatchManager() override;

    // (collector snake id, coin)
    engine::Event<int, KillCoinModel&> KillCoinCollectedEvent;
    // (snake id, added score)
    engine::Event<int, float> OnScoreChange;
    engine::Event<> GameEnded;

    // Pays for the revive's power-up and equips the game items; none: revive at once.
    IGameItemsReviver* reviver = nullptr;

    void Initialize(const DeathMatchModeDescription* deathMatchDescription, IModeController* controller,
                    ISnakeViews* controllerSnakeManager, IGameClient* gameClient,
                    SnakeDeathTypeExplanation* deathTypeExplanation, DeathMatchModePreloader* deathMatchPreloader,
                    engine::Transform* parentContainer, const LevelModel* levelModel,
                    Grid2DMaxRadiusReference* matchGridReference, const GroundMapBuffers* groundMapBuffers,
                    engine::Camera* playerCamera, const INetworkTime* matchNetworkTime,
                    DeathMatchLeaderboardPanel* panel, engine::Transform* playerCanvas,
                    std::optional<float> matchServerStartTime);

    // ---- scores and time
    float GetScore(int snakeId) const;
    std::vector<const DeathMatchScore*> GetScores() const;
    // The same records, for the leaderboard that keeps their player models current.
    std::vector<DeathMatchScore*> GetScores();
    // Calls visit(const DeathMatchScore&) for each record in the order GetScores lists them,
    // with no list made (for readers that look every frame).
    template <typename Visit>
    void VisitScores(Visit&& visit) const {
        for (const auto& [id, score] : scores_) visit(static_cast<const DeathMatchScore&>(*score));
    }
    std::vector<const DeathMatchScore*> GetSortedScores() const;
    float GetTimeLeft() const override;
    // Seconds since the local snake first hatched; 0 before.
    float gameDuration() const;
    // 1 for the top score; 0 when the local snake has no record.
    int GetPlayerRank() const;
    // The coin must be shown.
    KillCoinModel& GetKillCoinModel(std::uint16_t id) const;
    KillCoinModel* FindKillCoinModel(std::uint16_t id) const;
    bool isGameEnded() const { return isGameEnded_; }
    DeathMatchLeaderboardPanel* leaderboardPanel() const { return leaderboardPanel_; }
    DeathMatchTime* deathMatchTime() const { return deathMatchTime_; }
    engine::GameObject* killCoinContainer() const { return killCoinContainer_; }
    std::size_t shownKillCoinCount() const { return killCoins_.size(); }
    std::size_t freeKillCoinsBufferCount() const { return killCoinsBuffers_.size(); }
    bool hasPendingRevive() const { return equipGameItemRequest_ != nullptr; }
    float serverStartTime() const { return serverStartTime_; }

    // ---- flows
    // From the restart menu after the die menu: the chosen power-up or none.
    void Revive(const PowerUpDescription* powerUp);
    void EndGame();

    // ---- the message steps, also run by tests
    void OnMessage(IncomingGameStateMessage& message);
    void AddScore(int snakeId, float amount);

    void OnDestroy() override;

private:
    using KillCoinsBuffer = std::vector<AddKillCoinReliableMessage>;

    void SubscribeDisconnected();
    void UnsubscribeDisconnected();
    void OnDisconnected();
    void OnSnakeCreated(SnakeView* view);
    void OnSnakeKilled(int deadId, int killerId, std::uint32_t pelletCount, SnakeDeathType reason);
    void OnLocalSnakeHatched();
    void OnPlayerSnakeDead(SnakeModel* model, std::uint32_t pelletCount, std::uint8_t killerId, SnakeDeathType reason);
    engine::Routine DeathSequence(SnakeDeathType reason, SnakeModel* killerModel, std::uint8_t killerId);
    engine::Routine AppearKillCoins(std::shared_ptr<KillCoinsBuffer> buffer);
    KillCoinView* CreateKillCoin(const AddKillCoinReliableMessage& message);
    void RemoveKillCoin(const RemoveKillCoinReliableMessage& message);
    engine::Routine PickUpAfter(float seconds, std::uint16_t coinId, std::uint8_t collectorId, std::int32_t sequence);
    void PickUpKillCoin(std::uint16_t coinId, std::uint8_t collectorId, std::int32_t sequence);
    void DestroyKillCoin(KillCoinView* view);
    void EndMatch(const EndDeathmatchGameReliableMessage& message);
    void StopListening();
    float killCoinScore() const;

    const DeathMatchModeDescription* deathMatchDescription_ = nullptr;
    DeathMatchModePreloader* deathMatchPreloader_ = nullptr;
    const LevelModel* level_ = nullptr;
    Grid2DMaxRadiusReference* gridReference_ = nullptr;
    GroundMaps groundMaps_;
    bool hasGroundMaps_ = false;
    const INetworkTime* networkTime_ = nullptr;
    float serverStartTime_ = 0.0f;
    std::optional<VisibilityChecker> visibilityChecker_;
    DeathMatchLeaderboardPanel* leaderboardPanel_ = nullptr;
    DeathMatchTime* deathMatchTime_ = nullptr;
    engine::GameObject* killCoinContainer_ = nullptr;
    std::unique_ptr<KillCoinPool> killCoinPool_;
    std::unordered_map<std::uint16_t, KillCoinView*> killCoins_;
    EntitiesGameplayEventCollection<std::uint16_t, LifecycleEvent> lifecycleEventCollection_;
    std::map<int, std::unique_ptr<DeathMatchScore>> scores_;
    std::vector<std::shared_ptr<KillCoinsBuffer>> killCoinsBuffers_;
    std::shared_ptr<IReviveRequest> equipGameItemRequest_;
    std::optional<float> stopwatchStart_;
    std::optional<float> stopwatchEnd_;
    bool isGameEnded_ = false;

    Callback<IncomingGameStateMessage&> messageListener_;
    bool listening_ = false;
    std::uint64_t disconnectedId_ = 0;
    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription localHatched_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
