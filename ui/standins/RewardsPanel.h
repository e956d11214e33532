#pragma once
// The least rewards panel: it keeps the rewards it is handed and reports them displayed on
// its next update. The meta-game menus replace it with the revealing list.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

class Reward;

class RewardsPanel : public engine::Component {
public:
    engine::Event<> RewardsDisplayedEvent;
    // The match the rewards came from.
    std::string matchId;
    std::vector<std::shared_ptr<const Reward>> rewards;

    void SetRewards(std::vector<std::shared_ptr<const Reward>> value) {
        rewards = std::move(value);
        pending_ = true;
    }
    void Update() override {
        if (!pending_) return;
        pending_ = false;
        RewardsDisplayedEvent.Invoke();
    }

private:
    bool pending_ = false;
};

}  // namespace brenmoor
