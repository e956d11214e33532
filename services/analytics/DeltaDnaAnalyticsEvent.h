#pragma once
// An analytics event with its economy: what the player spent and what they received, written
// in the nested product form.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/utils/Decimal.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsProduct.h"

namespace brenmoor {

class BaseItem;
class ItemDescription;
class Reward;
class ResourceCostDescription;
class ResourceReward;

enum class DeltaDnaVirtualResourceName : int {
    Coin, Gem, Token, Bundle, HelpPoint, ChallengePoint, RelationshipPoint, XP, SnakeMasteryXP, VoucherGold,
    VoucherSilver, VoucherBronze, VoucherRainbow, Chest, PowerUp, Card_SnakeSkin, Card_KillEmote, Card_SpeedTrail,
    Card_DeathPellet, Card_DeathEffect, Card_AvatarPortrait, None, Card_SnakeEgg, Card_SnakeSegment, Card_SnakeColor,
    BattlePassXP
};
BRENMOOR_ENUM(DeltaDnaVirtualResourceName, Coin, Gem, Token, Bundle, HelpPoint, ChallengePoint, RelationshipPoint, XP,
              SnakeMasteryXP, VoucherGold, VoucherSilver, VoucherBronze, VoucherRainbow, Chest, PowerUp,
              Card_SnakeSkin, Card_KillEmote, Card_SpeedTrail, Card_DeathPellet, Card_DeathEffect,
              Card_AvatarPortrait, None, Card_SnakeEgg, Card_SnakeSegment, Card_SnakeColor, BattlePassXP)

enum class DeltaDnaVirtualCurrencyType : int { GRIND, PREMIUM, PREMIUM_GRIND, PURCHASED, EARNED };
BRENMOOR_ENUM(DeltaDnaVirtualCurrencyType, GRIND, PREMIUM, PREMIUM_GRIND, PURCHASED, EARNED)

class DeltaDnaAnalyticsEvent : public AnalyticsEvent {
public:
    explicit DeltaDnaAnalyticsEvent(AnalyticsEventName eventName) : AnalyticsEvent(eventName) {}
    DeltaDnaAnalyticsEvent(AnalyticsEventName eventName, std::optional<std::string> rewardName)
        : AnalyticsEvent(eventName), rewardName(std::move(rewardName)) {}

    // Created on the first spend recorded.
    std::unique_ptr<AnalyticsProduct> productsSpent;
    std::optional<std::string> rewardName;
    // In the order first received.
    std::vector<std::pair<const ItemDescription*, int32_t>> itemsReceived;
    std::vector<std::pair<DeltaDnaVirtualResourceName, std::vector<std::pair<DeltaDnaVirtualCurrencyType, int32_t>>>>
        currencyReceived;

    void AddResourceCosts(const std::vector<ResourceCostDescription>& costs);
    void AddSpentCoins(int32_t amount);
    // A real-money price in major units of the ISO 4217 code.
    void AddSpentRealCurrency(const std::string& currencyCode, const Decimal& amount);
    void AddEarnedVirtualCurrency(DeltaDnaVirtualResourceName resourceName, DeltaDnaVirtualCurrencyType currencyType,
                                  int32_t amount);
    void AddEarnedItem(const ItemDescription* itemDescription, int32_t amount = 1);
    void AddEarnedItems(const std::vector<BaseItem*>& items);
    void AddResourceReward(const ResourceReward& reward);
    // Resource rewards only; other kinds are skipped.
    void AddRewards(const std::vector<std::shared_ptr<Reward>>& rewards);

    // The resource name of a description: by its exact class, else by its currency id, else None.
    static DeltaDnaVirtualResourceName GetResourceName(const ItemDescription& itemDescription);
    static std::optional<DeltaDnaVirtualResourceName> CurrencyResourceName(int32_t descriptionId);
    static std::optional<AnalyticsEventParameter> CurrencySpentParameter(int32_t descriptionId);
    // PURCHASED for the purchased gems (10029), EARNED for every other id.
    static DeltaDnaVirtualCurrencyType CurrencyType(int32_t descriptionId);

protected:
    JsonValue::Object ConvertParams() const override;

private:
    AnalyticsProduct& Spent();
};

}  // namespace brenmoor
