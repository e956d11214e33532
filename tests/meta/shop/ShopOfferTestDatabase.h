/*
 * Supplies the offer and pack tests with a full set of descriptions, written as JSON and installed
 * as the global database while a ShopOfferTestDatabase object lives. The enum names the ids that
 * the JSON uses, so a test asks by name and gets the typed description. The numbers are written in
 * both places and have to change together. The windows and the season lie in January and early
 * February 2026, so tests set their clock to match.
 */
#pragma once
// Offers of every kind, their ratio tables, gem-priced products and the shop's packs.
#include <string>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BaseItem.h"
#include "meta/shop/ShopTestSupport.h"

namespace brenmoor::test {

// Both test headers put plain enums in one namespace, so names may not repeat, though numbers may.
// Tests use kShopPaid, kShopPromo and kIap499 from the other header with this database, so 10029,
// 10030 and 40001 must mean the same in both. 40002 and 40003 carry different prices in each.
enum ShopOfferId : int {
    kOfferProductRecord = 10110,
    kOfferMarker = 20002,
    kPackSkin = 20010,
    kOfferIap = 40001,
    kOfferIapUsd = 40002,
    kOfferIapUsd2 = 40003,
    kEvent = 45001,
    kTimed = 45002,
    kUpsell = 45003,
    // Bought through a store product, like kDealUsd2; the gem deals point to shop products instead
    // and stay when the store is down.
    kDealUsd = 45004,
    kDealGem = 45005,
    kDealGem2 = 45006,
    kDealUsd2 = 45007,
    kTimedLate = 45008,
    kProductEvent = 46001,
    kProductUpsell = 46002,
    kProductDealGem = 46003,
    kProductDealGem2 = 46004,
    kProductDealPack = 46005,
    // Shared by the January pack, the pack with only a last season and the chest pack, so a
    // purchase record cannot tell these three apart.
    kProductSeasonPack = 46006,
    kProductSnakePack = 46007,
    kUpsellRatios = 47001,
    kDealRatios = 47002,
    kPackDealAlways = 48001,
    kPackDealJanuary = 48002,
    // Has a last season but no first one. It is there to be left out: no list the tests expect
    // contains it.
    kPackDealLastOnly = 48003,
    kPackChestWindow = 48004,
    kPackSnake = 48005,
    kSeasonJanuary = 49001,
};

// The timed offer's window: 2026-01-01 to 2026-01-09 23:30 (UTC).
inline std::string ShopOfferDatabaseJson() {
    const std::string jan1 = std::to_string(Ticks(2026, 1, 1));
    // Ends 90 minutes into the two-hour step that starts at 22:00, so a run started in that step
    // is cut to 5400 seconds.
    const std::string jan9 = std::to_string(Ticks(2026, 1, 9, 23, 30));
    const std::string jan10 = std::to_string(Ticks(2026, 1, 10));
    // A later window that opens off the two-hour steps: 2026-02-01 10:30 to 2026-02-03.
    const std::string feb1 = std::to_string(Ticks(2026, 2, 1, 10, 30));
    const std::string feb3 = std::to_string(Ticks(2026, 2, 3));
    // Each description appears twice: in links, which ties its id to a path and a type, and in
    // descriptions, under that same path. A new one needs both entries. For offers, shopOfferType
    // 1 is an event, 2 timed, 3 an upsell, 4 a real-money deal and 5 a gem deal; for packs, type 0
    // is a snake pack, 1 a deal and 4 a chest. The text is cut where the tick strings go in, as
    // numbers without quotes.
    return R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 10029, "path": "Items/PaidGems", "typeName": "ItemDescription"},
  {"id": 10030, "path": "Items/PromoGems", "typeName": "ItemDescription"},
  {"id": 10103, "path": "Items/IapTransactions", "typeName": "IapTransactionItemDescription"},
  {"id": 10110, "path": "Items/ShopProducts", "typeName": "ShopProductTransactionItemDescription"},
  {"id": 20002, "path": "Items/Marker", "typeName": "ItemDescription"},
  {"id": 20010, "path": "Items/Skin", "typeName": "ItemDescription"},
  {"id": 40001, "path": "Shop/Gems499", "typeName": "IapDescription"},
  {"id": 40002, "path": "Shop/Deal199", "typeName": "IapDescription"},
  {"id": 40003, "path": "Shop/Deal299", "typeName": "IapDescription"},
  {"id": 45001, "path": "Offers/Event", "typeName": "ShopOfferItemDescription"},
  {"id": 45002, "path": "Offers/Timed", "typeName": "ShopOfferItemDescription"},
  {"id": 45003, "path": "Offers/Upsell", "typeName": "ShopOfferItemDescription"},
  {"id": 45004, "path": "Offers/UsdDeal", "typeName": "ShopOfferItemDescription"},
  {"id": 45005, "path": "Offers/GemDeal", "typeName": "ShopOfferItemDescription"},
  {"id": 45006, "path": "Offers/GemDeal2", "typeName": "ShopOfferItemDescription"},
  {"id": 45007, "path": "Offers/UsdDeal2", "typeName": "ShopOfferItemDescription"},
  {"id": 45008, "path": "Offers/TimedLate", "typeName": "ShopOfferItemDescription"},
  {"id": 46001, "path": "Products/Event", "typeName": "ShopProductDescription"},
  {"id": 46002, "path": "Products/Upsell", "typeName": "ShopProductDescription"},
  {"id": 46003, "path": "Products/GemDeal", "typeName": "ShopProductDescription"},
  {"id": 46004, "path": "Products/GemDeal2", "typeName": "ShopProductDescription"},
  {"id": 46005, "path": "Products/DealPack", "typeName": "ShopProductDescription"},
  {"id": 46006, "path": "Products/SeasonPack", "typeName": "ShopProductDescription"},
  {"id": 46007, "path": "Products/SnakePack", "typeName": "ShopProductDescription"},
  {"id": 47001, "path": "Offers/UpsellRatios", "typeName": "ShopOfferConversionUpsellRatioDescription"},
  {"id": 47002, "path": "Offers/DealRatios", "typeName": "ShopOfferDailyDealsRatioDescription"},
  {"id": 48001, "path": "Packs/DealAlways", "typeName": "ShopPackDescription"},
  {"id": 48002, "path": "Packs/DealJanuary", "typeName": "ShopPackDescription"},
  {"id": 48003, "path": "Packs/DealLastOnly", "typeName": "ShopPackDescription"},
  {"id": 48004, "path": "Packs/ChestWindow", "typeName": "ShopPackDescription"},
  {"id": 48005, "path": "Packs/Snake", "typeName": "ShopPackDescription"},
  {"id": 49001, "path": "Seasons/January", "typeName": "CardSeasonDescription"}
 ],
 "descriptions": {
  "Items/PaidGems": {"id": 10029, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/PromoGems": {"id": 10030, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/IapTransactions": {"id": 10103},
  "Items/ShopProducts": {"id": 10110},
  "Items/Marker": {"id": 20002},
  "Items/Skin": {"id": 20010},
  "Shop/Gems499": {"id": 40001, "skuId": "40001", "defaultUsd": 499},
  "Shop/Deal199": {"id": 40002, "skuId": "40002", "defaultUsd": 199},
  "Shop/Deal299": {"id": 40003, "skuId": "40003", "defaultUsd": 299},
  "Offers/Event": {"id": 45001, "shopOfferType": 1, "duration": 3600, "purchasable": 46001,
     "requirements": {"itemRequirements": [{"description": 20002}]}},
  "Offers/Timed": {"id": 45002, "shopOfferType": 2, "duration": 7200, "purchasable": 40001,
     "timeGroup": {"specificTimes": [{"startDate": )" +
           jan1 + R"(, "endDate": )" + jan9 + R"(}]}},
  "Offers/TimedLate": {"id": 45008, "shopOfferType": 2, "duration": 7200, "purchasable": 40001,
     "timeGroup": {"specificTimes": [{"startDate": )" +
           feb1 + R"(, "endDate": )" + feb3 + R"(}]}},
  "Offers/Upsell": {"id": 45003, "shopOfferType": 3, "duration": 86400, "purchasable": 46002},
  "Offers/UsdDeal": {"id": 45004, "shopOfferType": 4, "duration": 86400, "purchasable": 40002},
  "Offers/GemDeal": {"id": 45005, "shopOfferType": 5, "duration": 86400, "purchasable": 46003,
     "contents": [{"label": "shopOffer_GemDeal_line"}, {}]},
  "Offers/GemDeal2": {"id": 45006, "shopOfferType": 5, "promoted": true, "duration": 86400, "purchasable": 46004},
  "Offers/UsdDeal2": {"id": 45007, "shopOfferType": 4, "duration": 86400, "purchasable": 40003},
  "Products/Event": {"id": 46001},
  "Products/Upsell": {"id": 46002},
  "Products/GemDeal": {"id": 46003},
  "Products/GemDeal2": {"id": 46004},
  "Products/DealPack": {"id": 46005, "rewards": {"resourceRewards": [{"resourceItemDescription": 10030, "count": 50}]}},
  "Products/SeasonPack": {"id": 46006},
  "Products/SnakePack": {"id": 46007, "rewards": {"resourceRewards": [{"resourceItemDescription": 20010, "count": 1}]}},
  "Offers/UpsellRatios": {"id": 47001, "nonSpenderRatio": {"daysSinceLastSpend": 0, "ratio": 0.3},
     "spenderRatios": [{"daysSinceLastSpend": 0, "ratio": 0.1}, {"daysSinceLastSpend": 7, "ratio": 0.5},
                       {"daysSinceLastSpend": 30, "ratio": 0.9}]},
  "Offers/DealRatios": {"id": 47002, "ratios": [{"gems": 0, "ratio": 0.2}, {"gems": 100, "ratio": 0.6}]},
  "Packs/DealAlways": {"id": 48001, "type": 1, "purchasable": 46005},
  "Packs/DealJanuary": {"id": 48002, "type": 1, "purchasable": 46006, "firstSeason": 49001, "lastSeason": 49001},
  "Packs/DealLastOnly": {"id": 48003, "type": 1, "purchasable": 46006, "lastSeason": 49001},
  "Packs/ChestWindow": {"id": 48004, "type": 4, "purchasable": 46006,
     "timeGroup": {"specificTimes": [{"startDate": )" +
           jan1 + R"(, "endDate": )" + jan10 + R"(}]}},
  "Packs/Snake": {"id": 48005, "type": 0, "purchasable": 46007},
  "Seasons/January": {"id": 49001, "seasonId": 1, "startDateValue": "2026-01-01 00:00:00",
     "endDateValue": "2026-02-01 00:00:00"}
 }})";
}

// Installs the database for as long as it lives. The instance is global, so two of these must not
// overlap: the first to be destroyed would take the database away from the other.
class ShopOfferTestDatabase {
public:
    ShopOfferTestDatabase() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(ShopOfferDatabaseJson()));
        // Reset on the way in and out, so the id creator's state does not carry over from one test
        // to the next.
        UniqueIdCreator::Reset();
    }
    ~ShopOfferTestDatabase() {
        DescriptionDatabase::SetInstance(nullptr);
        UniqueIdCreator::Reset();
    }
    // A copy would clear the global instance when destroyed, while the original is still in use.
    ShopOfferTestDatabase(const ShopOfferTestDatabase&) = delete;
    ShopOfferTestDatabase& operator=(const ShopOfferTestDatabase&) = delete;
    // Looks in the installed instance, not in a member. The id has to exist with a fitting type,
    // since the result is dereferenced at once.
    template <typename T>
    T& Get(int id) const {
        return *DescriptionDatabase::instance().FindDescription<T>(id);
    }
};

}  // namespace brenmoor::test
