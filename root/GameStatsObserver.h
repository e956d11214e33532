#pragma once
// Turns what the player does into Play Games statistics: the level when the user is ready and
// at each level-up, trophies added (not those a refund puts back), snakes defeated, chests
// opened, and a match's pellets and power-ups, reported at its end and whenever the application
// goes to the background or quits during it, each pellet and power-up once.
#include <memory>
#include <optional>
#include <vector>

#include "core/events/IGameEventMessage.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "services/playgames/GameStats.h"

namespace brenmoor {

class BrenmoorLocalUser;
class MainController;
class MatchStatsTracker;

class GameStatsObserver final : public engine::Component {
public:
    static constexpr int32_t TROPHY_ID = 10032;

    // Takes the main controller, listens to the bus and to the user (at once when there is one).
    void Attach(MainController& mainController);
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    GameStatsService* gameStatsService() const { return gameStatsService_.get(); }
    // Reports what is new in the match of that tracker.
    void TrySendMatchStatsEvents(const std::shared_ptr<const MatchStatsTracker>& tracker);

private:
    void OnUserReady(BrenmoorLocalUser* user);
    void OnGameEvent(const GameEventMessagePtr& message);
    void ReportCurrentMatch();
    void Unsubscribe();

    MainController* mainController_ = nullptr;
    std::unique_ptr<GameStatsService> gameStatsService_;
    BrenmoorLocalUser* currentLocalUser_ = nullptr;
    std::optional<SentMatchStats> sentMatchStats_;
    bool onBus_ = false;
    engine::Subscription userReady_, itemAdded_, preRefund_, postRefund_, levelUp_;
};

}  // namespace brenmoor
