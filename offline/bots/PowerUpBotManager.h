#pragma once
// Gives every live critter of an offline match a steering bot and runs the bots in turn, so
// that each decides on average once per its description's decision interval.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace brenmoor {

class GameController;
class Grid2DLines;
class Grid2DMaxRadiusReference;
class PowerUpBotDescription;
class PowerUpBotModel;
class PowerUpCritterView;
class PowerUpManager;
class SnakeManager;

class PowerUpBotManager final : public engine::Component {
public:
    PowerUpBotManager();
    ~PowerUpBotManager() override;

    void Initialize(GameController* gameController);

    // How many bot decisions a frame of that duration takes (ceiling). The frame is not
    // clamped: a long frame runs some bots more than once, all on the main thread.
    static int StepsForFrame(float deltaTime, int botCount, float decisionUpdateTime);

    std::size_t botCount() const { return bots_.size(); }
    PowerUpBotModel* bot(std::size_t index) const { return bots_[index].get(); }
    int botUpdateIndex() const { return botUpdateIndex_; }
    const std::vector<int>& lastUpdatedBots() const { return lastUpdatedBots_; }

    // One frame with the given duration (Update passes the frame's).
    void Tick(float deltaTime);

    void Update() override;
    void OnDestroy() override;

private:
    void OnCritterViewCreated(PowerUpCritterView* view);
    void OnCritterViewDestroyed(PowerUpCritterView* view);

    const PowerUpBotDescription* botDescription_ = nullptr;
    engine::WeakRef<PowerUpManager> powerUpManager_;
    engine::WeakRef<SnakeManager> snakeManager_;
    Grid2DMaxRadiusReference* gridReference_ = nullptr;
    Grid2DLines* gridObstacles_ = nullptr;
    int botUpdateIndex_ = 0;
    std::vector<std::unique_ptr<PowerUpBotModel>> bots_;
    std::vector<int> lastUpdatedBots_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace brenmoor
