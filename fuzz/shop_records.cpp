// The shop's stored records: any text read as the popup history, as the map of purchase
// sources, and as a user record holding the transaction history, promo-gift history, VIP item,
// piggy bank, shop-product record, shop offers, rate-app item and advert records, which are
// then measured and written back; damaged records are errors, never crashes.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/time/DateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemNodes.h"
#include "data/items/MetaItems.h"
#include "data/items/PiggyBankItems.h"
#include "data/items/RateAppItem.h"
#include "data/items/ShopProducts.h"
#include "data/items/VideoAdItems.h"
#include "data/saves/JsonNode.h"
#include "engine/Log.h"
#include "meta/PopupManager.h"
#include "meta/PurchaseManager.h"
#include "meta/shop/PromoGifts.h"
#include "meta/shop/ShopOffers.h"
#include "meta/shop/VipItem.h"

using namespace brenmoor;

namespace {

// Reads one text three ways: as popup history, as purchase sources and as a user record whose shop
// items are then queried, changed and serialized. The descriptions are parsed once and shared by
// every input, while the maps, node and user are built afresh. Ids tie the parts together: product
// 2 is the one fulfilled and registered below and also what offer 13 sells, and bank 5 names claim
// item 6. Within most blocks the queries come before the change, so they see the record as it was
// saved.
const char* const Database = R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 10031, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 10103, "path": "Items/IapTransactions", "typeName": "IapTransactionItemDescription"},
  {"id": 2, "path": "Shop/Gems", "typeName": "IapDescription"},
  {"id": 3, "path": "Promo/History", "typeName": "PromoGiftHistoryItemDescription"},
  {"id": 4, "path": "Vip/Vip", "typeName": "VipItemDescription"},
  {"id": 5, "path": "Piggy/Bank", "typeName": "PiggyBankItemDescription"},
  {"id": 6, "path": "Piggy/Claim", "typeName": "PiggyBankClaimItemDescription"},
  {"id": 7, "path": "Shop/Record", "typeName": "ShopProductTransactionItemDescription"},
  {"id": 8, "path": "Ads/Boost", "typeName": "BoostVideoAdItemDescription"},
  {"id": 9, "path": "Ads/Gift", "typeName": "GiftVideoAdItemDescription"},
  {"id": 11, "path": "Ads/Offerwall", "typeName": "TapJoyTransactionItemDescription"},
  {"id": 12, "path": "Offers/Timed", "typeName": "ShopOfferItemDescription"},
  {"id": 13, "path": "Offers/Deal", "typeName": "ShopOfferItemDescription"},
  {"id": 14, "path": "Items/RateApp", "typeName": "RateAppItemDescription"}],
 "descriptions": {
  "Items/Coins": {"id": 10031, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/IapTransactions": {"id": 10103},
  "Shop/Gems": {"id": 2, "skuId": "2", "defaultUsd": 2147483647},
  "Promo/History": {"id": 3},
  "Vip/Vip": {"id": 4},
  "Piggy/Bank": {"id": 5, "minClaimable": 10, "piggyBankClaimItemDescription": 6,
     "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1, "maxCount": 100}],
     "timeGroup": {"everyDaysTimes": [{"daysInterval": 1, "duration": 3600, "startDate": 638712864000000000,
        "endDate": 640000000000000000}]}},
  "Piggy/Claim": {"id": 6},
  "Shop/Record": {"id": 7},
  "Ads/Boost": {"id": 8, "eligibleItems": [10031], "boostFactor": 2.0},
  "Ads/Gift": {"id": 9, "resetDuration": 3600, "viewsPerReset": 3},
  "Ads/Offerwall": {"id": 11},
  "Offers/Timed": {"id": 12, "shopOfferType": 2, "duration": 7200, "purchasable": 7,
     "timeGroup": {"everyDaysTimes": [{"daysInterval": 1, "duration": 3600, "startDate": 638712864000000000,
        "endDate": 640000000000000000}]}},
  "Offers/Deal": {"id": 13, "shopOfferType": 5, "duration": 86400, "purchasable": 2},
  "Items/RateApp": {"id": 14, "states": [{"minTriggerCount": 0, "cooldown": 86400}]}}})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Set up on the first call only, with the log silenced before the database is parsed.
    static const bool ready = [] {
        engine::Log::SetSink([](const engine::LogRecord&) {});
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(Database));
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The time is fixed so that expiry and cooldown checks do not depend on when an input is
    // replayed.
    const DateTime now = DateTime::FromUnixSeconds(1'767'000'000);

    // These two readers come before the user record because a text that is no valid record returns
    // early below. They stand outside any try block, so an exception from either one ends the run
    // as a crash.
    std::map<int32_t, std::optional<DateTime>> history;
    std::optional<DateTime> lastPopup;
    PopupManager::ReadHistory(text, now, history, lastPopup);
    std::map<std::string, std::string> sources;
    PurchaseManager::ReadTransactionSources(text, sources);

    std::unique_ptr<LocalUserNode> node;
    // Only a conversion error is an expected refusal of the text; other exception types are left
    // to escape and show up as crashes.
    try {
        node = JsonNode::CreateStored<LocalUserNode>(text);
    } catch (const JsonConversionError&) {
        return 0;
    }
    BrenmoorLocalUser user;
    // Text that converts to a node can still be refused while the user is filled from it, and that
    // is reported by a different exception type.
    try {
        user.ReadSaveData(*node);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    // The pointer is null when the user has no such item, and the block is skipped; the lookups
    // below work the same way.
    if (IapTransactionItem* record = user.FindIapTransactionItem()) {
        (void)record->GetLifeTimeValue();
        (void)record->GetMedianSpendLast3Days();
        (void)record->GetTimeSinceFirstTransaction(now);
        (void)record->GetTimeSinceLastTransaction(now);
        (void)record->GetLatestTransactions(3);
        // Product 2 has a defaultUsd of 2147483647. Two such prices add up to 4294967294, which no
        // longer fits in a signed 32-bit integer.
        record->TryFulfillTransaction(2, "fuzz", now);
    }
    if (auto* gifts = user.FindItem<PromoGiftHistoryItem>()) (void)gifts->claimedIds.size();
    if (auto* vip = user.FindItem<VipItem>()) (void)vip->status();
    if (auto* bank = user.FindItem<PiggyBankItem>()) {
        (void)bank->CanBeClaimed(now);
        (void)bank->IsFull();
        // Reset runs only when CanReset agrees for the same moment, so the bank is not reset
        // outside its own rule.
        if (bank->CanReset(now)) bank->Reset(now);
    }
    if (auto* record = user.FindItem<ShopProductTransactionItem>()) {
        (void)record->GetPurchaseCount(2);
        (void)record->HasShopProductSince(2, now);
        // Registered after the two queries, so the count they work from does not include this
        // purchase.
        record->RegisterPurchasedShopProduct(2, now);
    }
    // The database describes two offers, 12 with a time group and 13 without, so the items are
    // walked and filtered by type; FindItem would hand back a single one.
    for (const auto& item : user.items())
        if (auto* offer = dynamic_cast<ShopOfferItem*>(item.get())) {
            (void)offer->IsExpired(now);
            (void)offer->CanPurchase(now);
            // Start is called whatever the two checks returned, so expired or already started
            // offers from the save go through it too.
            offer->Start(now);
        }
    if (auto* rateApp = user.FindItem<RateAppItem>()) {
        (void)rateApp->CanShowRateApp(now);
        (void)rateApp->GetCurrentState();
    }
    if (auto* gift = user.FindItem<GiftVideoAdItem>()) (void)gift->viewsRemaining();
    if (auto* boost = user.FindItem<BoostVideoAdItem>()) (void)boost->rewards.size();
    (void)user.WriteSaveData()->ToJSONString();
    return 0;
}
