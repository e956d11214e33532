#pragma once
// The Endless rules: the crown on the leader once it has enough pellets, the local snake's
// life stopwatch, and, when the local snake dies, the reward request, the death sequence, the
// death tip and the game-over menu; a disconnection while alive returns to the main menu.

#include <cstdint>
#include <optional>

#include "engine/Event.h"
#include "match/modes/GameModeManager.h"

namespace brenmoor {

class AppConfigurationDescription;
class EndlessModeDescription;
class EndlessModePreloader;
class ObjectTemplate;
class SnakeModel;
class SnakeView;

// The in-match leaderboard's notice that its top entry changed: (previous leader's snake id,
// new leader's snake id), the previous id −1 before the first leader.
class ILeaderboardPanel {
public:
    virtual ~ILeaderboardPanel() = default;
    virtual engine::Event<int, int>& LeaderChangedEvent() = 0;
};

class EndlessManager : public GameModeManager {
public:
    static constexpr int REWARDS_RANK = 2147483647;

    const AppConfigurationDescription* appConfigurationDescription = nullptr;
    ILeaderboardPanel* leaderboardPanel = nullptr;
    int currentLeaderId = -1;
    // The crown template; the Endless preloader's when none is set.
    const ObjectTemplate* crownTemplate = nullptr;

    void Initialize(const EndlessModeDescription* endlessDescription, IModeController* controller,
                    ISnakeViews* controllerSnakeManager, IGameClient* gameClient,
                    SnakeDeathTypeExplanation* deathTypeExplanation, EndlessModePreloader* endlessPreloader,
                    ILeaderboardPanel* panel);
    void EndGame();

    const EndlessModeDescription* endlessDescription() const;
    // The crowns need more pellets than this (the configuration's, else 50).
    std::uint32_t becomeLongestSnakeMinPelletCount() const;
    // Seconds from the local snake's hatching to its death (0 without a stopwatch).
    float lastGameDuration() const;
    bool isDisconnectionGuarded() const { return disconnectedId_ != 0; }

    void OnDestroy() override;

private:
    void SubscribeDisconnected();
    void UnsubscribeDisconnected();
    void OnDisconnected();
    void OnLocalSnakeHatched();
    void OnPlayerSnakeDead(SnakeModel* model, std::uint32_t pelletCount, std::uint8_t killerId, SnakeDeathType reason);
    engine::Routine DeathSequence(SnakeDeathType reason, std::uint32_t score, int killCount, SnakeModel* killerModel,
                                  std::uint8_t killerId);
    void OnRevive();
    void OnLeaderChanged(int previousId, int newId);
    void OnSnakeViewCreated(SnakeView* view);
    void OnSnakeViewDestroyed(SnakeView* view);
    void AddCrown(SnakeView& view);
    static void RemoveCrown(SnakeView& view);

    std::optional<float> lifeStart_;
    std::optional<float> lifeEnd_;
    std::uint64_t disconnectedId_ = 0;
    std::vector<engine::Subscription> subscriptions_;
    engine::RoutineHandle deathRoutine_;
};

}  // namespace brenmoor
