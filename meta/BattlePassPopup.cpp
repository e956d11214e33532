/*
 * Offers the current battle pass as a popup while it is still locked. The popup reads the pass
 * from the manager each time, and CreateGameAction hands it to an action that opens the screen
 * through one opener shared by the whole process. SetScreenOpener must have run before such an
 * action starts, or no screen opens.
 */
#include "meta/BattlePassPopup.h"

#include "data/descriptions/BattlePassDescriptions.h"
#include "data/items/MetaDescriptions.h"
#include "meta/BattlePassManager.h"

namespace brenmoor {

namespace {
ShowBattlePassGameAction::ScreenOpener& Screen() {
    // Built on first use, so it is ready whatever the order of static initialisation.
    static ShowBattlePassGameAction::ScreenOpener opener;
    return opener;
}
}  // namespace

void ShowBattlePassGameAction::SetScreenOpener(ScreenOpener opener) { Screen() = std::move(opener); }

ShowBattlePassGameAction::ShowBattlePassGameAction(BattlePassItem* battlePassItem)
    : ShowScreenGameAction([battlePassItem](std::function<void()> closed) {
          // Without a pass or an opener this gives false and `closed` is not called.
          return battlePassItem != nullptr && Screen() && Screen()(*battlePassItem, std::move(closed));
      }),
      battlePassItem(battlePassItem) {}

BattlePassItem* BattlePassPopup::battlePassItem() const {
    return battlePassManager_ != nullptr ? battlePassManager_->battlePass() : nullptr;
}

int32_t BattlePassPopup::id() {
    const BattlePassItem* pass = battlePassItem();
    return pass != nullptr ? pass->id() : -1;
}

bool BattlePassPopup::isActive() {
    const BattlePassItem* pass = battlePassItem();
    return pass != nullptr && !pass->isUnlocked();
}

std::optional<DateTime> BattlePassPopup::GetPopupExpireTime(DateTime nowUtc) {
    const BattlePassItem* pass = battlePassItem();
    const BattlePassItemDescription* description = pass != nullptr ? pass->battlePassItemDescription() : nullptr;
    const int32_t days =
        description != nullptr ? description->showPopupEveryXDays : BattlePassItemDescription{}.showPopupEveryXDays;
    // Cut to midnight: with 2 days, a call on the 5th at 18:00 gives the 7th at 00:00.
    return nowUtc.AddDays(days).Date();
}

std::shared_ptr<IGameAction> BattlePassPopup::CreateGameAction() {
    return std::make_shared<ShowBattlePassGameAction>(battlePassItem());
}

}  // namespace brenmoor
