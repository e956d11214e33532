#pragma once
// Levels the player and the snake skins' mastery up with the validation service. The player
// level changes only when the backend confirms; a mastery level changes on the device at once
// and is confirmed afterwards. Both add the reward items the backend returns.
#include <functional>
#include <memory>
#include <vector>

namespace brenmoor {

class BaseItem;
class IRequest;
class IValidationService;
class PlayerLevelItem;
class SnakeMasteryComponent;

class LevelUpController {
public:
    // Receives the reward items added, or none when nothing levelled up.
    using PlayerLevelUpCallback = std::function<void(const std::vector<BaseItem*>*)>;

    explicit LevelUpController(IValidationService* validation);
    ~LevelUpController();
    LevelUpController(const LevelUpController&) = delete;
    LevelUpController& operator=(const LevelUpController&) = delete;

    // When the item can level up, asks the backend and returns the request; the level
    // changes and `callback` runs when the answer arrives. While one level-up is pending a
    // second call sends nothing and returns the pending request; its callback runs with the
    // first answer. Otherwise `callback` runs with none at once and no request is returned.
    std::shared_ptr<IRequest> TryLevelUp(PlayerLevelItem& item, PlayerLevelUpCallback callback);
    bool isPlayerLevelUpPending() const;

    // When the skin's mastery can level up: the next level becomes current at once (the
    // surplus experience carries over), the backend is asked, `request` is its handle and the
    // answer's reward items are added before `callback` runs. Otherwise false, nothing sent.
    bool TryLevelUp(SnakeMasteryComponent& component, std::function<void()> callback,
                    std::shared_ptr<IRequest>& request);

private:
    struct PendingPlayerLevelUp;

    IValidationService* validation_;
    std::shared_ptr<PendingPlayerLevelUp> pending_;
    // Answers arriving after this controller is gone find it expired.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
