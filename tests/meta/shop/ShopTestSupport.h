/*
 * Lets shop code run with no server, real clock or app around it. A ShopTestDatabase installs the
 * JSON descriptions globally and must exist before they are looked up. The code under test works
 * through the interfaces of the clock, controller and service, while the test sets the time,
 * raises events and reads the recorded calls. Purchase grants stay open until the test answers
 * them, so it decides when, and with which items or error, a purchase finishes.
 */
#pragma once
// A small shop database, a clock the tests move, a main controller that only raises its events
// and a validation service that records what it is told.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/nodes/ValidationResultNodes.h"
#include "backend/services/IValidationService.h"
#include "core/app/IMainController.h"
#include "core/time/DateTime.h"
#include "core/time/IGameDateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemNodes.h"
#include "engine/Routine.h"

namespace brenmoor::test {

// These ids are written again in the JSON and have to change with it. They refer to each other
// there too: the piggy bank and its purchase name one another by number.
enum ShopId : int {
    kShopPaid = 10029,
    kShopPromo = 10030,
    kShopCoins = 10031,
    kShopHistory = 10103,
    kMarker = 20002,
    kIap499 = 40001,
    kIap099 = 40002,
    kIap1999 = 40003,
    // Its sku is a word, while the other products repeat their id as the sku, so here the id
    // cannot be read from the sku.
    kIapNamed = 40004,
    kPromoHistory = 41000,
    kGiftJanuary = 41001,
    kGiftAlways = 41002,
    // Needs the marker item, as the VIP item does, so giving a user kMarker meets both
    // requirements at once.
    kGiftForMarked = 41003,
    kVip = 42000,
    kPiggy = 43000,
    kPiggyIap = 43001,
    kPiggyClaim = 43002,
    kBattlePass = 44000,
    kOffer = 45000,
};

// Turns a UTC date into the tick count that the JSON time windows hold; the seconds are fixed at
// 0.
inline int64_t Ticks(int y, int mo, int d, int h = 0, int mi = 0) {
    return DateTime(y, mo, d, h, mi, 0, DateTimeKind::Utc).Ticks();
}

// Piggy-bank windows: every 7 days from 2026-01-01 for 3 days. Battle pass and offer: always.
inline std::string ShopDatabaseJson() {
    const std::string jan1 = std::to_string(Ticks(2026, 1, 1));
    const std::string jan10 = std::to_string(Ticks(2026, 1, 10));
    const std::string farEnd = std::to_string(Ticks(2030, 1, 1));
    // The text is closed and reopened around each tick string, which goes in as a bare number. The
    // stackable components have id 1, the same id that AnswerGrant puts on the stacks it builds;
    // the two have to agree.
    return R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 10029, "path": "Items/PaidGems", "typeName": "ItemDescription"},
  {"id": 10030, "path": "Items/PromoGems", "typeName": "ItemDescription"},
  {"id": 10031, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 10103, "path": "Items/IapTransactions", "typeName": "IapTransactionItemDescription"},
  {"id": 20002, "path": "Items/Marker", "typeName": "ItemDescription"},
  {"id": 40001, "path": "Shop/Gems499", "typeName": "IapDescription"},
  {"id": 40002, "path": "Shop/Gems099", "typeName": "IapDescription"},
  {"id": 40003, "path": "Shop/Gems1999", "typeName": "IapDescription"},
  {"id": 40004, "path": "Shop/Named", "typeName": "IapDescription"},
  {"id": 41000, "path": "Promo/History", "typeName": "PromoGiftHistoryItemDescription"},
  {"id": 41001, "path": "Promo/January", "typeName": "PromoGiftDescription"},
  {"id": 41002, "path": "Promo/Always", "typeName": "PromoGiftDescription"},
  {"id": 41003, "path": "Promo/ForMarked", "typeName": "PromoGiftDescription"},
  {"id": 42000, "path": "Vip/Vip", "typeName": "VipItemDescription"},
  {"id": 43000, "path": "Piggy/Bank", "typeName": "PiggyBankItemDescription"},
  {"id": 43001, "path": "Piggy/Iap", "typeName": "PiggyBankIapDescription"},
  {"id": 43002, "path": "Piggy/Claim", "typeName": "PiggyBankClaimItemDescription"},
  {"id": 44000, "path": "BattlePass/Season", "typeName": "BattlePassItemDescription"},
  {"id": 45000, "path": "Offers/Promoted", "typeName": "ShopOfferItemDescription"}
 ],
 "descriptions": {
  "Items/PaidGems": {"id": 10029, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/PromoGems": {"id": 10030, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Coins": {"id": 10031, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/IapTransactions": {"id": 10103},
  "Items/Marker": {"id": 20002},
  "Shop/Gems499": {"id": 40001, "skuId": "40001", "defaultUsd": 499, "originalUsd": 999,
     "rewards": {"resourceRewards": [{"resourceItemDescription": 10029, "count": 50}]}},
  "Shop/Gems099": {"id": 40002, "skuId": "40002", "defaultUsd": 99},
  "Shop/Gems1999": {"id": 40003, "skuId": "40003", "defaultUsd": 1999},
  "Shop/Named": {"id": 40004, "skuId": "gems_named", "defaultUsd": 99},
  "Promo/History": {"id": 41000},
  "Promo/January": {"id": 41001, "timeGroup": {"specificTimes": [{"startDate": )" +
           jan1 + R"(, "endDate": )" + jan10 + R"(}]},
     "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 100}]}},
  "Promo/Always": {"id": 41002, "rewards": {"resourceRewards": [{"resourceItemDescription": 10030, "count": 5}]}},
  "Promo/ForMarked": {"id": 41003, "requirementGroup": {"itemRequirements": [{"description": 20002}]}},
  "Vip/Vip": {"id": 42000, "requirements": {"itemRequirements": [{"description": 20002}]},
     "rewards": {"resourceRewards": [{"resourceItemDescription": 10030, "count": 25}]}},
  "Piggy/Bank": {"id": 43000, "minClaimable": 100, "piggyBankIapDescription": 43001, "piggyBankClaimItemDescription": 43002,
     "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1, "maxCount": 1000, "permanent": true}],
     "timeGroup": {"everyDaysTimes": [{"daysInterval": 7, "duration": 259200, "startDate": )" +
           jan1 + R"(, "endDate": )" + farEnd + R"(}]}},
  "Piggy/Iap": {"id": 43001, "skuId": "43001", "defaultUsd": 299, "piggyBankItemDescription": 43000,
     "rewards": {"resourceRewards": [{"resourceItemDescription": 10029, "count": 10}]}},
  "Piggy/Claim": {"id": 43002},
  "BattlePass/Season": {"id": 44000, "showPopupEveryXDays": 3, "levels": [{"level": 1, "exp": 10}],
     "timeGroup": {"specificTimes": [{"startDate": )" +
           jan1 + R"(, "endDate": )" + farEnd + R"(}]}},
  "Offers/Promoted": {"id": 45000, "shopOfferType": 1, "promoted": true, "duration": 3600, "purchasable": 40001}
 }})";
}

// Replaces the global database while it lives and leaves none behind, so it must not overlap with
// another object that installs one, such as the offer tests' database.
class ShopTestDatabase {
public:
    ShopTestDatabase() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(ShopDatabaseJson()));
        UniqueIdCreator::Reset();
    }
    ~ShopTestDatabase() {
        DescriptionDatabase::SetInstance(nullptr);
        UniqueIdCreator::Reset();
    }
    // Copying is ruled out because each destructor clears the global instance.
    ShopTestDatabase(const ShopTestDatabase&) = delete;
    ShopTestDatabase& operator=(const ShopTestDatabase&) = delete;
    template <typename T>
    T& Get(int id) const {
        return *DescriptionDatabase::instance().FindDescription<T>(id);
    }
};

// A clock the test sets; waits end on the first frame at or after their time.
class ShopClock final : public IGameDateTime {
public:
    // Noon on 2 January lies inside the January gift, piggy-bank and battle-pass windows, so all
    // three are open until a test moves the clock.
    DateTime now = DateTime(2026, 1, 2, 12, 0, 0, DateTimeKind::Utc);
    DateTime Now() override { return now; }
    DateTime NowUtc() override { return now; }
    // Offsets and server time are ignored, so setting now is what moves this clock.
    void timeOffset(float) override {}
    void Invalidate() override {}
    void SetServerDateTime(DateTime) override {}
    // Finishes without waiting a frame for a time already reached. Otherwise it checks the clock
    // again each frame, so the test must both move now and run the frames. The coroutine keeps its
    // own copy of the time, but the clock must outlive the wait.
    engine::Routine WaitUntilDateTimeUtc(DateTime completeTime) override {
        ++waits;
        lastWait = completeTime;
        while (now < completeTime) co_await engine::NextFrame{};
    }
    int waits = 0;
    DateTime lastWait;
};

// The events come with the interface, which leaves nothing to implement, so a test raises them on
// this object directly.
class ShopMainController final : public IMainController {};

// Records the shop's calls; purchase grants are answered by the test (or at once when an answer
// is set).
class ShopValidationService final : public IValidationService {
public:
    // Kept in the order of the calls, with the argument after a colon where one is recorded.
    // Comparing the whole list therefore also catches a call too many.
    std::vector<std::string> calls;
    // Holds an unanswered purchase with its own copies of the strings, so it can be answered after
    // the caller has returned.
    struct PendingGrant {
        int32_t iapId;
        std::string skuId;
        std::string transactionId;
        std::function<void(PurchaseIapValidationResultNode*)> callback;
    };
    std::vector<PendingGrant> grants;

    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }

    void ClaimPromoGift(const Description& gift) override {
        calls.push_back("ClaimPromoGift:" + std::to_string(gift.id));
    }
    void QualifyVip() override { calls.push_back("QualifyVip"); }
    void AcceptVip() override { calls.push_back("AcceptVip"); }
    void ConfirmVip() override { calls.push_back("ConfirmVip"); }
    void DismissRateApp(bool forever) override {
        calls.push_back(forever ? "DismissRateApp:true" : "DismissRateApp:false");
    }
    void StartShopOffer(const BaseItem& offer) override {
        calls.push_back("StartShopOffer:" + std::to_string(offer.itemDescription()->id));
    }
    // The callback is stored and does not run here, so the purchase stays pending until
    // AnswerGrant.
    void PurchaseIap(int32_t iapId, const std::string& skuId, const std::string& transactionId,
                     std::function<void(PurchaseIapValidationResultNode*)> callback) override {
        calls.push_back("PurchaseIap:" + transactionId);
        grants.push_back({iapId, skuId, transactionId, std::move(callback)});
    }
    size_t Count(const std::string& call) const {
        size_t n = 0;
        for (const std::string& c : calls) n += c == call ? 1 : 0;
        return n;
    }
    // Answers the oldest grant: the given reward items, or the error.
    void AnswerGrant(std::vector<std::pair<int32_t, int32_t>> items, std::string error = {}) {
        // There has to be a grant waiting. It leaves the list before its callback runs, so a
        // callback that starts another purchase adds to the list without disturbing this one.
        PendingGrant grant = std::move(grants.front());
        grants.erase(grants.begin());
        PurchaseIapValidationResultNode answer;
        if (!error.empty()) answer.error = error;
        std::vector<std::unique_ptr<ItemNode>> nodes;
        for (auto [id, count] : items) {
            auto node = std::make_unique<ItemNode>();
            node->id = id;
            // The count travels in a stack component: the pair {10030, 5} becomes one item node
            // with a stack of 5.
            auto stack = std::make_unique<StackableComponentNode>();
            stack->id = 1;
            stack->count = count;
            std::vector<std::unique_ptr<ItemComponentNode>> components;
            components.push_back(std::move(stack));
            node->components = std::move(components);
            nodes.push_back(std::move(node));
        }
        // Set with or without an error; when no items are given it is an empty list.
        answer.rewardItems = std::move(nodes);
        // The answer is a local of this call, so the callback must not keep the pointer.
        grant.callback(&answer);
    }

private:
    std::string name_ = "Validation";
};

}  // namespace brenmoor::test
