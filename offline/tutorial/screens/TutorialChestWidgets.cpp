/*
 * Connects the tutorial's chest lesson to the player's queued chests and to the menus that show a
 * chest being opened. Services that can be absent are checked first, and menus are held by weak
 * references, so their closing is noticed without any event from them.
 */
#include "offline/tutorial/screens/TutorialChestWidgets.h"

#include "core/app/CoroutineManager.h"
#include "core/app/IGameActionQueue.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemDescription.h"
#include "data/items/MetaItems.h"
#include "engine/GameObject.h"
#include "offline/tutorial/script/ScriptStep.h"
#include "offline/tutorial/script/TutorialScriptServices.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace {
// Null when there is no user, no description or no such chest in the inventory.
QueuedChestItem* FindChest(const ItemDescription* description) {
    BrenmoorLocalUser* user = TutorialScriptServices::current().localUser;
    if (user == nullptr || description == nullptr) return nullptr;
    return user->FindItem<QueuedChestItem>(description->id);
}

// An empty lookup function or no open menu gives an empty reference, which the waits below treat
// as already closed.
engine::WeakRef<engine::Component> MenuPart(const std::function<engine::Component*(MenuBase*)>& find) {
    MenuBase* top = MenuBase::topMenu();
    return top != nullptr && find ? find(top) : nullptr;
}
}  // namespace

void WaitForChestRevealMenuClosingGameAction::Start() {
    // With nothing to wait for, or nothing to run the wait, the action ends at once and does not
    // hold up the queue.
    if (MenuBase::topMenu() == nullptr || CoroutineManager::instance() == nullptr) {
        EndEvent.Invoke(this);
        return;
    }
    CoroutineManager::StartCoroutine(WaitForMenus());
}

engine::Routine WaitForChestRevealMenuClosingGameAction::WaitForMenus() {
    TutorialScriptServices& services = TutorialScriptServices::current();
    engine::WeakRef<engine::Component> reveal = MenuPart(services.chestRevealMenuOf);
    // The reference reads null once the menu part is destroyed. If there was no reveal, the first
    // check already passes.
    co_await engine::WaitUntil{[reveal] { return reveal.Get() == nullptr; }};
    // The top menu is asked for again here, because it can have changed while the reveal was open.
    if (MenuBase::topMenu() != nullptr) {
        engine::WeakRef<engine::Component> summary = MenuPart(services.chestSummaryMenuOf);
        co_await engine::WaitUntil{[summary] { return summary.Get() == nullptr; }};
    }
    EndEvent.Invoke(this);
}

void TutorialChestOpeningCheck::Start() {
    TutorialScriptServices& services = TutorialScriptServices::current();
    // Queued before the chest is checked, so the wait takes place even when the step finishes
    // right below.
    if (services.gameActionQueue != nullptr)
        services.gameActionQueue->EnqueueGameActionAtFront(std::make_shared<WaitForChestRevealMenuClosingGameAction>());
    QueuedChestItem* chest = FindChest(expectedChestDescription);
    // The step stays only for a chest in the expected state. A missing chest counts as a mismatch
    // and finishes it, so the lesson cannot wait for a chest that is not there.
    if (chest != nullptr && chest->state() == expectedState) return;
    if (auto* step = gameObject().GetComponentInParent<ScriptStep>()) step->Finish();
}

void FreeChestTimer::Start() {
    QueuedChestItem* chest = FindChest(chestDescription);
    TutorialScriptServices& services = TutorialScriptServices::current();
    if (chest != nullptr && services.showUnlockCountdown) services.showUnlockCountdown(&gameObject(), chest);
}

}  // namespace brenmoor
