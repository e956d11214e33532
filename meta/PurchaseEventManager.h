#pragma once
// Turns the purchase manager's results into per-product success and failure events for the
// menus and managers, and queues the game action of each purchase the player asks for.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/IGameAction.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"
#include "meta/PurchaseManager.h"

namespace brenmoor {

class BaseItem;
class IGameActionQueue;
class IapDescription;
class PurchasableDescription;

// One purchase the player asked for: it waits for the store when the store is not yet open.
class PurchaseProductGameAction final : public IGameAction {
public:
    // Opens the purchase-failure menu with a text key (the root installs the menu); calls back
    // when it closes.
    using FailMenuOpener = std::function<void(const std::string& error, std::function<void()> closed)>;
    static void SetFailMenuOpener(FailMenuOpener opener);
    static void OpenFailMenu(const std::string& error, std::function<void()> closed);

    PurchaseProductGameAction(PurchaseManager* purchaseManager, const IapDescription* iapDescription,
                              TransactionUISource uiSource)
        : purchaseManager(purchaseManager), iapDescription(iapDescription), uiSource(uiSource) {}

    // The action ends once its purchase has a result (or the store could not start), so the
    // queue never waits on a menu that is not shown; Finish is for the menus that show it.
    void Start() override;
    // Raises EndEvent once.
    void Finish();

    PurchaseManager* purchaseManager;
    const IapDescription* iapDescription;
    TransactionUISource uiSource;

private:
    void BeginPurchase();

    bool finished_ = false;
    engine::Subscription initialized_;
    engine::Subscription completed_;
};

class PurchaseEventManager {
public:
    PurchaseEventManager(PurchaseManager* purchaseManager, IGameActionQueue* gameActionQueue);
    PurchaseEventManager(const PurchaseEventManager&) = delete;
    PurchaseEventManager& operator=(const PurchaseEventManager&) = delete;

    engine::Event<> PurchaseFailedEvent;
    engine::Event<const PurchasableDescription*, const StoreProduct&, const std::vector<BaseItem*>&>
        PurchaseSuccessEvent;

    // The product's SKU read as a decimal integer; -1 when it is not one.
    static int GetProductId(const StoreProduct& product);
    // A new purchase action at the front of the queue, forced.
    std::shared_ptr<PurchaseProductGameAction> EnqueuePurchaseProductGameAction(const IapDescription& iapDescription,
                                                                                TransactionUISource uiSource);
    PurchaseManager* purchaseManager() const { return purchaseManager_; }
    void Destroy();

private:
    void OnPurchaseCompleted(const std::optional<std::string>& error, const StoreProduct& product,
                             const std::vector<BaseItem*>& items);

    PurchaseManager* purchaseManager_;
    IGameActionQueue* gameActionQueue_;
    engine::Subscription completed_;

    ManagerJournal::Entry journal_{"PurchaseEventManager"};
};

}  // namespace brenmoor
