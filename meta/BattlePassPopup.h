#pragma once
// Placeholder of the battle-pass popup: it takes what the main controller hands it; its own behaviour comes with its
// subsystem.

#include "meta/PopupManager.h"

namespace brenmoor {

class BattlePassManager;

class BattlePassPopup final : public IPopup {
public:
    explicit BattlePassPopup(BattlePassManager* battlePassManager) : battlePassManager_(battlePassManager) {}
    BattlePassPopup(const BattlePassPopup&) = delete;
    BattlePassPopup& operator=(const BattlePassPopup&) = delete;

    void Destroy() override {}

private:
    BattlePassManager* battlePassManager_;
};

}  // namespace brenmoor
