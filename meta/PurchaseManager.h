#pragma once
// The shop's side of real-money purchases: the catalogue of in-app products, their local prices
// and number format, the purchases the player asks for, and the queue of completed store
// purchases, granted one at a time through the backend in arrival order and recorded once each
// in the user's transaction history.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "data/items/MetaItems.h"
#include "engine/Event.h"
#include "services/store/Store.h"

namespace brenmoor {

class BaseItem;
class IapDescription;
class IGameActionQueue;
class IGameDateTime;
class IValidationService;
class PurchaseIapValidationResultNode;

enum class TransactionUISource : int32_t {
    Unknown = 0,
    Shop = 1,
    OfferPopup = 2,
    OpenFreeChest = 3,
    NotEnoughPopup = 4,
    BattlePass = 5,
    Snakes = 6,
    MainMenu = 7,
    PiggyBank = 8,
};
const char* TransactionUISourceName(TransactionUISource source);

class PurchaseManager : public ILocalPriceSource {
public:
    // The error text (none on success), the store product, the granted items.
    using CompletedEvent =
        engine::Event<const std::optional<std::string>&, const StoreProduct&, const std::vector<BaseItem*>&>;

    // Without a store the manager uses the device's own store, which answers at once.
    PurchaseManager(IMainController& mainController, IValidationService* validationService,
                    IGameActionQueue* gameActionQueue, IStore* store = nullptr, ILoadingScreen* loadingScreen = nullptr,
                    IGameDateTime* gameDateTime = nullptr);
    ~PurchaseManager() override;
    PurchaseManager(const PurchaseManager&) = delete;
    PurchaseManager& operator=(const PurchaseManager&) = delete;

    engine::Event<bool> InitializedEvent;
    CompletedEvent PurchaseCompletedEvent;
    // Whether queued purchases may be granted now (the main controller: the final tutorial is
    // done). Unset allows them.
    std::function<bool()> canProcessPurchases;

    bool isInitialized() const { return store_ != nullptr && store_->isInitialized(); }
    IStore* store() const { return store_; }
    ILoadingScreen* loadingScreen() const { return loadingScreen_; }
    BrenmoorLocalUser* localUser() const { return user_; }

    void PurchaseProduct(const IapDescription& iapDescription, TransactionUISource uiSource);
    void ProcessNextPurchaseInQueue();
    const StoreProduct* GetProduct(const std::string& skuId) const;
    // The local price (hundredths) of the first catalogue product of that tier (US cents) whose
    // store product has price data; none for 0 or when there is none.
    std::optional<int64_t> GetLocalCurrencyPrice(int32_t priceUsd);
    // A local price text for an amount in hundredths of the local currency.
    std::string Format(int64_t valueCents);
    // The local price pattern with "{0}" for the number; none while it cannot be made.
    std::optional<std::string> currencyFormat();
    const IapDescription* GetPendingIapDescription(const std::string& skuId);
    const IapDescription* GetAndRemovePendingIapDescription(const std::string& skuId);
    // The stored source name, or "Unknown".
    std::string GetTransactionUISource(const std::string& transactionId) const;
    // Every in-app product of the database, read on first use.
    const std::vector<const IapDescription*>& iaps();
    std::optional<int64_t> GetLocalPriceCents(const std::string& skuId) const override;

    const std::deque<StoreProduct>& queuedPurchases() const { return queuedPurchases_; }
    const std::vector<const IapDescription*>& pendingIapDescriptions() const { return pendingIapDescriptions_; }
    const std::optional<StoreProduct>& purchaseInProgress() const { return purchaseInProgress_; }
    const std::map<std::string, std::string>& transactionUISources() const { return transactionUISources_; }
    std::optional<TransactionUISource> purchasingUISource() const { return purchasingUISource_; }

    void Destroy();

    // Reads a stored map from transaction id to source name; false (and an empty map) for a
    // text that is not a JSON object of texts.
    static bool ReadTransactionSources(std::string_view text, std::map<std::string, std::string>& sources);
    // The cancelled-purchase analytics event; the flow itself never sends it.
    static void SendTransactionCancelEvent(const IapDescription* description);

private:
    void OnUserReady(BrenmoorLocalUser* user);
    void OnStoreInitialized(bool success);
    void OnPurchaseCompleted(const StoreProduct& product);
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason);
    void Grant(const StoreProduct& product);
    void OnGranted(const StoreProduct& product, PurchaseIapValidationResultNode* result);
    void FinishGrant(const std::optional<std::string>& error, const StoreProduct& product,
                     const std::vector<BaseItem*>& items);
    void SendTransactionEvent(const IapDescription* description, const StoreProduct& product,
                              const std::vector<BaseItem*>& items);
    static void SendTransactionFailEvent(const IapDescription* description, const std::optional<std::string>& error);
    void ReadTransactionSources();
    void WriteTransactionSources();
    DateTime Now() const;

    IMainController* mainController_;
    IValidationService* validationService_;
    IGameActionQueue* gameActionQueue_;
    ILoadingScreen* loadingScreen_;
    IGameDateTime* gameDateTime_;
    // The device's own store, when no platform store was given.
    std::unique_ptr<FakeStore> ownStore_;
    IStore* store_;
    BrenmoorLocalUser* user_ = nullptr;

    std::deque<StoreProduct> queuedPurchases_;
    std::vector<const IapDescription*> pendingIapDescriptions_;
    std::optional<StoreProduct> purchaseInProgress_;
    std::optional<TransactionUISource> purchasingUISource_;
    std::map<std::string, std::string> transactionUISources_;
    std::optional<std::vector<const IapDescription*>> iaps_;
    std::optional<std::string> currencyFormat_;

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    engine::Subscription userReady_;
    engine::Subscription storeInitialized_;
    engine::Subscription storeCompleted_;
    engine::Subscription storeFailed_;

    ManagerJournal::Entry journal_{"PurchaseManager"};
};

}  // namespace brenmoor
