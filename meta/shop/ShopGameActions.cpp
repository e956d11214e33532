/*
 * Opens the confirmation menus and ties each action's end to its menu through EndWhenDestroyed.
 * The purchase-complete action can be redirected by an opener and finds its default queue through
 * a source; both are shared by the whole process and empty until set.
 */
#include "meta/shop/ShopGameActions.h"

#include <memory>

#include "core/app/IGameActionQueue.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace {

// A function-local static is built on first use, so setting the opener does not depend on the
// initialisation order of other source files.
ShowPurchaseCompleteGameAction::MenuOpener& Opener() {
    static ShowPurchaseCompleteGameAction::MenuOpener opener;
    return opener;
}

std::function<IGameActionQueue*()>& QueueSource() {
    static std::function<IGameActionQueue*()> source;
    return source;
}

// A menu that cannot be made ends its step at once, so the queue goes on.
MenuBase* OpenOverTop(const char* address) {
    try {
        return MenuBase::Create(address, MenuBase::topMenu(), false);
    } catch (const engine::TemplateNotFoundError& e) {
        engine::Log::Error(engine::Log::Format("[ShopGameActions] {0}", e.what()));
        return nullptr;
    }
}

}  // namespace

void ShowPurchaseCompleteGameAction::SetMenuOpener(MenuOpener opener) { Opener() = std::move(opener); }

void ShowPurchaseCompleteGameAction::SetQueueSource(std::function<IGameActionQueue*()> source) {
    QueueSource() = std::move(source);
}

void ShowPurchaseCompleteGameAction::Start() {
    // An installed opener receives the purchasable; the fallback opens the prefab without passing
    // it on.
    EndWhenDestroyed(Opener() ? Opener()(purchasable) : OpenOverTop(PREFAB_NAME));
}

void ShowPurchaseCompleteGameAction::TryEnqueue(const PurchasableDescription* purchasable) {
    // With no source, or a source that returns null, the request is dropped silently.
    IGameActionQueue* queue = QueueSource() ? QueueSource()() : nullptr;
    if (queue != nullptr) TryEnqueue(*queue, purchasable);
}

void ShowPurchaseCompleteGameAction::TryEnqueue(IGameActionQueue& queue, const PurchasableDescription* purchasable) {
    queue.EnqueueGameActionAtFront(std::make_shared<ShowPurchaseCompleteGameAction>(purchasable));
}

void RemoveInterstitialAdsGameAction::Start() { EndWhenDestroyed(OpenOverTop(PREFAB_NAME)); }

void RemoveRewardedAdsGameAction::Start() { EndWhenDestroyed(OpenOverTop(PREFAB_NAME)); }

}  // namespace brenmoor
