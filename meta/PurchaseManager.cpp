/*
 * Carries a purchase from PurchaseProduct to the store and from the store's answer to the granted
 * items. A completed purchase is queued, validated through the backend, written to the user's
 * history, confirmed to the store and reported to analytics, in that order; FinishGrant then
 * raises PurchaseCompletedEvent and starts the next one. Store failures skip the queue and raise
 * the same event with an error text. purchaseInProgress_ keeps grants from overlapping, and
 * nothing is granted before OnUserReady has supplied the user. The price methods work apart from
 * this flow and need only the catalogue and the store's products.
 */
#include "meta/PurchaseManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <regex>

#include "backend/nodes/ValidationResultNodes.h"
#include "backend/services/IValidationService.h"
#include "core/time/GameDateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/Rewards.h"
#include "data/saves/Json.h"
#include "data/saves/Prefs.h"
#include "engine/Log.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/analytics/DeltaDnaAnalyticsEvent.h"

namespace brenmoor {

// These texts are written to the preferences and sent as the transactionUISource analytics
// parameter, so changing one alters both the stored data and the reports.
const char* TransactionUISourceName(TransactionUISource source) {
    switch (source) {
        case TransactionUISource::Unknown: return "Unknown";
        case TransactionUISource::Shop: return "Shop";
        case TransactionUISource::OfferPopup: return "OfferPopup";
        case TransactionUISource::OpenFreeChest: return "OpenFreeChest";
        case TransactionUISource::NotEnoughPopup: return "NotEnoughPopup";
        case TransactionUISource::BattlePass: return "BattlePass";
        case TransactionUISource::Snakes: return "Snakes";
        case TransactionUISource::MainMenu: return "MainMenu";
        case TransactionUISource::PiggyBank: return "PiggyBank";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

namespace {

// Digits grouped by three with ",", and `decimals` digits after ".".
std::string GroupedNumber(int64_t valueCents, int decimals) {
    // The sign is set aside and put back at the end, so grouping and rounding work on the
    // magnitude: -123456 with two decimals gives "-1,234.56", and 1250 with none gives "13".
    const bool negative = valueCents < 0;
    // Negating in unsigned arithmetic keeps the smallest int64_t value valid, where a signed
    // negation would overflow.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(valueCents) : static_cast<uint64_t>(valueCents);
    uint64_t whole = magnitude / 100;
    const uint64_t cents = magnitude % 100;
    // Whole units round half away from zero when no decimals are shown.
    if (decimals == 0 && cents >= 50) ++whole;
    std::string digits = std::to_string(whole);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the count of digits still to write, this one included,
        // is a multiple of three. For "1234567" that is at i = 1 (six left) and i = 4 (three
        // left), giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    if (decimals > 0) {
        grouped += '.';
        // Both digits are written separately so that 5 cents gives ".05" and not ".5".
        grouped += static_cast<char>('0' + cents / 10);
        grouped += static_cast<char>('0' + cents % 10);
    }
    return negative ? "-" + grouped : grouped;
}

}  // namespace

// The store must be chosen before the subscriptions below, which attach to its events. The stored
// UI sources are read first too, so a purchase the store delivers later finds the source saved by
// an earlier session.
PurchaseManager::PurchaseManager(IMainController& mainController, IValidationService* validationService,
                                 IGameActionQueue* gameActionQueue, IStore* store, ILoadingScreen* loadingScreen,
                                 IGameDateTime* gameDateTime)
    : mainController_(&mainController),
      validationService_(validationService),
      gameActionQueue_(gameActionQueue),
      loadingScreen_(loadingScreen),
      gameDateTime_(gameDateTime) {
    if (store == nullptr) {
        ownStore_ = std::make_unique<FakeStore>(true);
        store = ownStore_.get();
    }
    store_ = store;
    ReadTransactionSources();
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    storeInitialized_ = store_->InitializedEvent.Subscribe([this](bool success) { OnStoreInitialized(success); });
    storeCompleted_ =
        store_->PurchaseCompletedEvent.Subscribe([this](const StoreProduct& product) { OnPurchaseCompleted(product); });
    storeFailed_ = store_->PurchaseFailedEvent.Subscribe(
        [this](const StoreProduct& product, PurchaseFailureReason reason) { OnPurchaseFailed(product, reason); });
}

// Callbacks hold a weak pointer to this flag and check it before they touch the manager, so a
// backend answer that comes after the manager is gone is dropped.
PurchaseManager::~PurchaseManager() { *alive_ = false; }

// Clearing alive_ turns away backend answers still under way, and the unsubscribing stops new
// calls from the store and the controller. Purchases left in the queue stay there, since
// ProcessNextPurchaseInQueue returns while user_ is null.
void PurchaseManager::Destroy() {
    journal_.Destroyed();
    *alive_ = false;
    userReady_.Unsubscribe();
    storeInitialized_.Unsubscribe();
    storeCompleted_.Unsubscribe();
    storeFailed_.Unsubscribe();
    // The tear-down frees the user next: a destroyed manager holds nothing of it.
    user_ = nullptr;
}

// The injected clock comes first, then the global game clock, and the system's UTC time only when
// neither exists.
DateTime PurchaseManager::Now() const {
    if (gameDateTime_ != nullptr) return gameDateTime_->NowUtc();
    return GameDateTime::instance != nullptr ? GameDateTime::instance->NowUtc() : DateTime::UtcNow();
}

// The store is started here and not in the constructor because the SKU list comes from the
// description database. Purchases queued before this point are not started here; they wait for the
// next call of ProcessNextPurchaseInQueue.
void PurchaseManager::OnUserReady(BrenmoorLocalUser* user) {
    user_ = user;
    std::vector<std::string> skus;
    for (const IapDescription* iap : iaps()) {
        skus.push_back(iap->skuId);
        // The device's own store sells in US dollars at each product's price tier, as a
        // platform store set to that region lists them.
        if (ownStore_ != nullptr && iap->defaultUsd > 0)
            ownStore_->SetProduct(iap->skuId, iap->defaultUsd, "$" + GroupedNumber(iap->defaultUsd, 2), "USD");
    }
    // Own-store prices are set before this call so that they are in place when the store reports
    // that it is ready. A product with defaultUsd 499 is listed as "$4.99".
    store_->Initialize(skus);
}

void PurchaseManager::OnStoreInitialized(bool success) {
    if (!success) engine::Log::Warning("[PurchaseManager.OnStoreInitialized] the store could not start");
    InitializedEvent.Invoke(success);
}

// The list is stored before it is filled, so the first call settles it for the manager's lifetime:
// a call made before the database exists keeps an empty catalogue. The entries point into the
// database, which must outlive their use here.
const std::vector<const IapDescription*>& PurchaseManager::iaps() {
    if (iaps_) return *iaps_;
    iaps_.emplace();
    if (!DescriptionDatabase::HasInstance()) return *iaps_;
    try {
        for (IapDescription& iap : DescriptionDatabase::instance().FindDescriptions<IapDescription>())
            iaps_->push_back(&iap);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[PurchaseManager.iaps] the catalogue could not be read: ") + e.what());
    }
    return *iaps_;
}

// All bookkeeping comes before the store call, because a store may answer inside Purchase: the
// loading-screen handler, the UI source and the pending description must already be in place. The
// description is kept by pointer and must stay valid until the purchase ends.
void PurchaseManager::PurchaseProduct(const IapDescription& iapDescription, TransactionUISource uiSource) {
    if (loadingScreen_ != nullptr) {
        loadingScreen_->ShowLoadingScreen();
        // Add returns the handler's id only after the lambda has been built, so the id lives in a
        // shared cell that the lambda reads when it runs and removes itself.
        auto once = std::make_shared<engine::HandlerId>(0);
        std::weak_ptr<bool> alive = alive_;
        *once = PurchaseCompletedEvent.Add(
            [this, once, alive](const std::optional<std::string>&, const StoreProduct&, const std::vector<BaseItem*>&) {
                if (alive.expired() || !*alive.lock()) return;
                PurchaseCompletedEvent.Remove(*once);
                if (loadingScreen_ != nullptr) loadingScreen_->HideLoadingScreen();
            });
    }
    purchasingUISource_ = uiSource;
    pendingIapDescriptions_.push_back(&iapDescription);
    store_->Purchase(iapDescription.skuId);
}

// Sorts a store delivery into three cases: one without a transaction id fails at once, one already
// in the user's history is only confirmed, and the others are queued for granting.
void PurchaseManager::OnPurchaseCompleted(const StoreProduct& product) {
    if (product.transactionId.empty()) {
        // Without an id the purchase could never be recorded, and every delivery would grant it
        // again.
        engine::Log::Error("[PurchaseManager.OnPurchaseCompleted] refused a purchase of " + product.skuId +
                           " without a transaction id");
        purchasingUISource_.reset();
        const IapDescription* description = GetAndRemovePendingIapDescription(product.skuId);
        const std::optional<std::string> error = std::string("MissingTransactionId");
        SendTransactionFailEvent(description, error);
        PurchaseCompletedEvent.Invoke(error, product, {});
        return;
    }
    // With no user yet, or no history item, the purchase cannot be recognised as a repeat here and
    // goes on to the queue.
    IapTransactionItem* history = user_ != nullptr ? user_->FindIapTransactionItem() : nullptr;
    // The store can deliver a purchase again when an earlier confirmation did not reach it. The
    // items were granted then, so only the confirmation is repeated.
    if (history != nullptr && history->IsTransactionFulfilled(product.transactionId)) {
        store_->ConfirmPendingPurchase(product);
        return;
    }
    if (purchasingUISource_) {
        // The source is saved under the transaction id because the grant may wait for the user,
        // the gate or a later session. The first source stored for an id stays, and Unknown is not
        // stored because the lookup gives that name anyway.
        if (*purchasingUISource_ != TransactionUISource::Unknown &&
            transactionUISources_.count(product.transactionId) == 0) {
            transactionUISources_[product.transactionId] = TransactionUISourceName(*purchasingUISource_);
            WriteTransactionSources();
        }
        // Cleared once used, so that a later delivery the player did not just ask for does not
        // take over this source.
        purchasingUISource_.reset();
    }
    queuedPurchases_.push_back(product);
    ProcessNextPurchaseInQueue();
}

// Starts at most one grant. It returns quietly when the gate is closed, a grant is running, the
// queue is empty or no user is set, so whoever opens the gate has to call it again. FinishGrant
// calls it after each grant, which empties the queue in arrival order.
void PurchaseManager::ProcessNextPurchaseInQueue() {
    if (canProcessPurchases && !canProcessPurchases()) return;
    if (purchaseInProgress_ || queuedPurchases_.empty()) return;
    // Granting needs the user's history; purchases wait for the user.
    if (user_ == nullptr) return;
    StoreProduct product = queuedPurchases_.front();
    queuedPurchases_.pop_front();
    Grant(product);
}

// The description is only looked up here; OnGranted removes it from the pending list once the
// answer is known. A SKU found in neither the pending list nor the catalogue is sent with id -1.
void PurchaseManager::Grant(const StoreProduct& product) {
    purchaseInProgress_ = product;
    const IapDescription* description = GetPendingIapDescription(product.skuId);
    // Without a backend the purchase takes the ordinary failure path, so listeners still get their
    // completion event and the queue moves on.
    if (validationService_ == nullptr) {
        PurchaseIapValidationResultNode answer;
        answer.error = "NotSupported";
        OnGranted(product, &answer);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    // The product is captured by value because the answer may come after the caller's copy is
    // gone.
    validationService_->PurchaseIap(description != nullptr ? description->id : -1, product.skuId, product.transactionId,
                                    [this, alive, product](PurchaseIapValidationResultNode* result) {
                                        if (alive.expired() || !*alive.lock()) return;
                                        OnGranted(product, result);
                                    });
}

// Ends a grant either way. On an error nothing is recorded or added, and the purchase is left
// unconfirmed at the store. On success the pending description is removed, the history and items
// are updated, and the store is told last.
void PurchaseManager::OnGranted(const StoreProduct& product, PurchaseIapValidationResultNode* result) {
    if (result == nullptr || result->HasError()) {
        // An answer that has failed but carries no error text is reported as "NoAnswer", like a
        // missing answer.
        const std::optional<std::string> error =
            result != nullptr && result->error ? *result->error : std::string("NoAnswer");
        const IapDescription* description = GetAndRemovePendingIapDescription(product.skuId);
        SendTransactionFailEvent(description, error);
        FinishGrant(error, product, {});
        return;
    }
    const IapDescription* description = GetAndRemovePendingIapDescription(product.skuId);
    std::vector<BaseItem*> items;
    if (user_ != nullptr) {
        if (IapTransactionItem* history = user_->iapTransactionItem())
            history->TryFulfillTransaction(description != nullptr ? description->id : 0, product.transactionId, Now());
        items = AddRewardItems(*user_, result->rewardItems ? &*result->rewardItems : nullptr);
    }
    // Confirmed only after the transaction is in the history. If the store delivers the same id
    // again, OnPurchaseCompleted finds it there and does not grant it twice.
    store_->ConfirmPendingPurchase(product);
    // Sent after the history update, so that the count and lifetime value are read from the
    // updated history, and before the erase below, because the event looks up the stored UI
    // source.
    SendTransactionEvent(description, product, items);
    if (transactionUISources_.erase(product.transactionId) > 0) WriteTransactionSources();
    FinishGrant(std::nullopt, product, items);
}

void PurchaseManager::FinishGrant(const std::optional<std::string>& error, const StoreProduct& product,
                                  const std::vector<BaseItem*>& items) {
    // A listener may destroy the manager during the event, so the flag is held outside the object
    // and checked before any member is used again.
    std::weak_ptr<bool> alive = alive_;
    PurchaseCompletedEvent.Invoke(error, product, items);
    if (alive.expired() || !*alive.lock()) return;
    // Cleared only after the event, so a listener that calls ProcessNextPurchaseInQueue cannot
    // start the next grant while this one is still being reported.
    purchaseInProgress_.reset();
    ProcessNextPurchaseInQueue();
}

// A purchase that failed in the store was never queued, so this leaves purchaseInProgress_ and the
// queue alone and raises the completion event directly.
void PurchaseManager::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
    purchasingUISource_.reset();
    const IapDescription* description = GetAndRemovePendingIapDescription(product.skuId);
    const std::optional<std::string> error = std::string(PurchaseFailureReasonName(reason));
    SendTransactionFailEvent(description, error);
    PurchaseCompletedEvent.Invoke(error, product, {});
}

void PurchaseManager::SendTransactionEvent(const IapDescription* description, const StoreProduct& product,
                                           const std::vector<BaseItem*>& items) {
    // The data is built twice: `event` holds texts and goes to AnalyticsUtils::Record, while
    // `wire` holds typed values and is sent. `event` is moved from at the end, so the loop that
    // copies its parameters has to run before that.
    SentAnalyticsEvent event;
    event.name = "transaction";
    if (description != nullptr) {
        event.parameters["transactionName"] = description->name;
        event.parameters["iapOfferID"] = std::to_string(description->id);
    }
    event.parameters["transactionType"] = "PURCHASE";
    event.parameters["transactionID"] = product.transactionId;
    event.parameters["transactionUISource"] = GetTransactionUISource(product.transactionId);
    IapTransactionItem* history = user_ != nullptr ? user_->FindIapTransactionItem() : nullptr;
    event.parameters["transactionCount"] = std::to_string(history != nullptr ? history->GetFulfilledCount() : 0);
    const int64_t ltvCents = history != nullptr ? history->GetLifeTimeValueCents() : 0;
    event.parameters["transactionLTV"] = GroupedNumber(ltvCents, 2);
    std::string received;
    for (BaseItem* item : items) {
        if (item == nullptr || item->itemDescription() == nullptr) continue;
        if (!received.empty()) received += ';';
        // Items are written as id:count pairs joined by semicolons, so 3 of item 12 and 1 of item
        // 15 give "12:3;15:1". Entries without a description are left out.
        received += std::to_string(item->itemDescription()->id) + ':' + std::to_string(item->GetCount());
    }
    event.parameters["itemsReceived"] = received;
    event.parameters["realCurrencyType"] = product.isoCurrencyCode;
    event.parameters["realCurrencyAmount"] = std::to_string(product.localPriceCents.value_or(0));

    // On the wire: the event with its products, the price as an exact decimal in the
    // currency's major units (the store gives hundredths).
    DeltaDnaAnalyticsEvent wire(AnalyticsEventName::transaction);
    for (const auto& [key, value] : event.parameters) {
        // Keys that name no AnalyticsEventParameter are skipped and stay only in the recorded
        // event.
        if (auto parameter = engine::EnumFromName<AnalyticsEventParameter>(key)) wire.AddParam(*parameter, value);
    }
    wire.AddParam(AnalyticsEventParameter::transactionCount,
                  static_cast<int32_t>(history != nullptr ? history->GetFulfilledCount() : 0));
    // The spent amount is added only when both currency and price are known. A price of 499
    // hundredths goes out as 4.99, while the recorded event above keeps the text "499".
    if (!product.isoCurrencyCode.empty() && product.localPriceCents)
        wire.AddSpentRealCurrency(product.isoCurrencyCode, Decimal::FromUnits(*product.localPriceCents, 2));
    wire.AddEarnedItems(items);
    wire.Send();
    AnalyticsUtils::Record(std::move(event));
}

// Unknown values are left out instead of being sent empty: no name without a description, no code
// without an error text.
void PurchaseManager::SendTransactionFailEvent(const IapDescription* description,
                                               const std::optional<std::string>& error) {
    NamedAnalyticsEvent event;
    event.name = "transactionFail";
    if (description != nullptr) event.Add("transactionName", description->name);
    if (error && !error->empty()) event.Add("errorCode", *error);
    AnalyticsUtils::SendEvent(std::move(event));
}

void PurchaseManager::SendTransactionCancelEvent(const IapDescription* description) {
    NamedAnalyticsEvent event;
    event.name = "transactionCancel";
    if (description != nullptr) event.Add("transactionName", description->name);
    AnalyticsUtils::SendEvent(std::move(event));
}

const StoreProduct* PurchaseManager::GetProduct(const std::string& skuId) const { return store_->GetProduct(skuId); }

std::optional<int64_t> PurchaseManager::GetLocalPriceCents(const std::string& skuId) const {
    const StoreProduct* product = GetProduct(skuId);
    if (product == nullptr) return std::nullopt;
    return product->localPriceCents;
}

// Several products can share a tier, so a match the store has no price for does not end the
// search; the next product of the same tier is tried.
std::optional<int64_t> PurchaseManager::GetLocalCurrencyPrice(int32_t priceUsd) {
    if (priceUsd == 0) return std::nullopt;
    for (const IapDescription* iap : iaps()) {
        if (iap->defaultUsd != priceUsd) continue;
        const StoreProduct* product = GetProduct(iap->skuId);
        if (product != nullptr && product->hasPriceData()) return product->localPriceCents;
    }
    return std::nullopt;
}

// Only a successful result is cached. Calls made before the store is ready return none and try
// again later, and the catalogue is not read until then. The first catalogue product stands for
// the currency of all of them.
std::optional<std::string> PurchaseManager::currencyFormat() {
    if (currencyFormat_) return currencyFormat_;
    if (!isInitialized()) return std::nullopt;
    const std::vector<const IapDescription*>& catalogue = iaps();
    if (catalogue.empty()) return std::nullopt;
    const StoreProduct* product = GetProduct(catalogue.front()->skuId);
    if (product == nullptr || !product->hasPriceData()) return std::nullopt;
    // A match starts and ends with a digit and is at least three characters long, so a space
    // between number and currency sign stays in the pattern: "4,99 €" becomes "{0} €".
    static const std::regex number("([0-9][\\s0-9\\.,]+[0-9])");
    // A price text without a number the pattern can find gives no pattern: a pattern without a
    // place for the number would show the same price for every product.
    if (!std::regex_search(product->localizedPriceString, number)) return std::nullopt;
    currencyFormat_ = std::regex_replace(product->localizedPriceString, number, "{0}");
    return currencyFormat_;
}

// With the pattern "${0}", 123456 gives "$1,234.56". Digits are grouped with commas and a dot
// whatever separators the store's own text uses.
std::string PurchaseManager::Format(int64_t valueCents) {
    const std::optional<std::string> pattern = currencyFormat();
    if (!pattern) {
        // The device culture's currency format.
        const std::string number = GroupedNumber(valueCents < 0 ? -valueCents : valueCents, 2);
        return valueCents < 0 ? "-$" + number : "$" + number;
    }
    // These two bytes are the yen sign in UTF-8. Yen amounts are shown in whole units, so 120000
    // hundredths become "1,200".
    const int decimals = pattern->find("\xC2\xA5") != std::string::npos ? 0 : 2;
    std::string text = *pattern;
    const std::string number = GroupedNumber(valueCents, decimals);
    // Replaces each placeholder, since the price text may have held more than one number. The
    // search resumes after the inserted text, so that text is not scanned again.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + number.size()))
        text.replace(at, 3, number);
    return text;
}

// Pending requests come first, then the catalogue, so a purchase delivered without a request in
// this session still finds its description.
const IapDescription* PurchaseManager::GetPendingIapDescription(const std::string& skuId) {
    for (const IapDescription* pending : pendingIapDescriptions_)
        if (pending->skuId == skuId) return pending;
    for (const IapDescription* iap : iaps())
        if (iap->skuId == skuId) return iap;
    return nullptr;
}

// Removes one entry per call, so two open requests for the same SKU are each settled by their own
// result. The catalogue fallback removes nothing.
const IapDescription* PurchaseManager::GetAndRemovePendingIapDescription(const std::string& skuId) {
    for (auto it = pendingIapDescriptions_.begin(); it != pendingIapDescriptions_.end(); ++it) {
        if ((*it)->skuId != skuId) continue;
        const IapDescription* found = *it;
        pendingIapDescriptions_.erase(it);
        return found;
    }
    for (const IapDescription* iap : iaps())
        if (iap->skuId == skuId) return iap;
    return nullptr;
}

std::string PurchaseManager::GetTransactionUISource(const std::string& transactionId) const {
    auto it = transactionUISources_.find(transactionId);
    return it != transactionUISources_.end() ? it->second : "Unknown";
}

// Without a preferences store the map starts empty, and sources are then kept in memory only.
void PurchaseManager::ReadTransactionSources() {
    transactionUISources_.clear();
    if (Prefs::Store() == nullptr) return;
    const std::optional<std::string> text = Prefs::GetString(PrefName::TransactionUISources);
    if (text && !text->empty()) ReadTransactionSources(*text, transactionUISources_);
}

bool PurchaseManager::ReadTransactionSources(std::string_view text, std::map<std::string, std::string>& sources) {
    sources.clear();
    const JsonValue parsed = Json::Deserialize(text);
    if (!parsed.IsObject()) return false;
    // Filled separately and moved over at the end, so one bad entry leaves `sources` empty and not
    // half read: {"a":"Shop","b":5} returns false with no entries.
    std::map<std::string, std::string> read;
    for (const auto& [id, source] : parsed.AsObject()) {
        // Anything but an object of texts is unreadable as a whole.
        if (!source.IsString()) return false;
        read[id] = source.AsString();
    }
    sources = std::move(read);
    return true;
}

// Rewrites the whole map each time, so it has to be called after every insertion or erasure for
// the stored text to match memory.
void PurchaseManager::WriteTransactionSources() {
    if (Prefs::Store() == nullptr) return;
    JsonValue::Object map;
    for (const auto& [id, source] : transactionUISources_) map.emplace_back(id, JsonValue(source));
    Prefs::SetString(PrefName::TransactionUISources, Json::Serialize(JsonValue(std::move(map))));
}

}  // namespace brenmoor
