/*
 * Plugs two screen openers into the queued chest and snake actions, and takes them out again on
 * removal. Each opener returns whether a screen came up and hands the `closed` callback over to
 * that screen, so an action can wait until its screen is gone.
 */
#include "root/PurchaseRewardsWiring.h"

#include <memory>
#include <utility>

#include "data/items/Chests.h"
#include "engine/Engine.h"
#include "menus/rewards/ChestRevealMenu.h"
#include "menus/rewards/ItemContainerReveal.h"
#include "meta/flows/MetaGameActions.h"
#include "root/MainController.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace {

bool OpenChestReveal(ChestItem& chest, ChestOpenMethod method, std::function<void()> closed) {
    // Menus need a running engine; without one the opener reports false and leaves `closed`
    // uncalled.
    if (!engine::Engine::HasCurrent()) return false;
    return ChestRevealMenu::Create(chest, MenuBase::topMenu(), method, nullptr, true, std::move(closed)) != nullptr;
}

bool OpenSnakeUnlocked(const SnakeSkinItemDescription& snake, std::function<void()> closed) {
    if (!engine::Engine::HasCurrent()) return false;
    ChestSnakeUnlockedMenu* screen = ChestSnakeUnlockedMenu::Create(snake, MenuBase::topMenu());
    MenuBase* menu = screen != nullptr ? screen->gameObject().GetComponent<MenuBase>() : nullptr;
    if (menu == nullptr) return false;
    // The handler's id is known only once Add returns, so the lambda shares a heap cell that is
    // filled afterwards. On destruction it reads the cell, unsubscribes itself and then runs
    // `closed`.
    auto id = std::make_shared<engine::HandlerId>(0);
    *id = menu->DestroyEvent.Add([id, closed = std::move(closed)](MenuBase* gone) {
        gone->DestroyEvent.Remove(*id);
        if (closed) closed();
    });
    return true;
}

}  // namespace

void InstallPurchaseRewardScreens(MainController&) {
    OpenChestGameAction::SetMenuOpener(OpenChestReveal);
    SnakeUnlockedGameAction::SetMenuOpener(OpenSnakeUnlocked);
}

void RemovePurchaseRewardScreens() {
    OpenChestGameAction::SetMenuOpener(nullptr);
    SnakeUnlockedGameAction::SetMenuOpener(nullptr);
}

}  // namespace brenmoor
