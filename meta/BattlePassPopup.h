#pragma once
// Advertises the premium battle pass while the player has not bought it; it comes back every
// showPopupEveryXDays days at the earliest, at a day boundary (UTC).
#include "meta/PopupManager.h"

namespace brenmoor {

class BattlePassItem;
class BattlePassManager;

// Shows the battle-pass purchase screen for the pass.
class ShowBattlePassGameAction final : public ShowScreenGameAction {
public:
    using ScreenOpener = std::function<bool(BattlePassItem&, std::function<void()> closed)>;
    static void SetScreenOpener(ScreenOpener opener);
    explicit ShowBattlePassGameAction(BattlePassItem* battlePassItem);
    BattlePassItem* battlePassItem;
};

class BattlePassPopup final : public IPopup {
public:
    explicit BattlePassPopup(BattlePassManager* battlePassManager) : battlePassManager_(battlePassManager) {}
    BattlePassPopup(const BattlePassPopup&) = delete;
    BattlePassPopup& operator=(const BattlePassPopup&) = delete;

    BattlePassItem* battlePassItem() const;
    int32_t id() override;
    bool isActive() override;
    std::optional<DateTime> GetPopupExpireTime(DateTime nowUtc) override;
    std::shared_ptr<IGameAction> CreateGameAction() override;
    void Destroy() override {}

private:
    BattlePassManager* battlePassManager_;
};

}  // namespace brenmoor
