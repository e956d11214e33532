/*
 * Collects what an event spent and received, and writes both as nested products when the event is
 * converted to JSON. Costs go straight into a spent product, and some also raise flat
 * spent-currency parameters on the event. Earnings are first merged in two lists, one by item
 * description and one by resource and currency type, and become a product only in ConvertParams.
 * The description's class and id decide the resource name, and the id decides whether an entry is
 * written as a currency or as an item.
 */
#include "services/analytics/DeltaDnaAnalyticsEvent.h"

#include <string_view>

#include "data/items/BaseItem.h"
#include "data/items/Costs.h"
#include "data/items/ItemDescription.h"
#include "data/items/Rewards.h"

namespace brenmoor {
namespace {

using Resource = DeltaDnaVirtualResourceName;

struct NamedResource {
    std::string_view typeName;
    Resource resource;
};

// By the description's exact class.
constexpr NamedResource kResourceNames[] = {
    {"QueuedChestItemDescription", Resource::Chest},
    {"ChestItemDescription", Resource::Chest},
    {"MagnetBombPowerUpDescription", Resource::PowerUp},
    {"MagnetPowerUpDescription", Resource::PowerUp},
    {"FireBallPowerUpDescription", Resource::PowerUp},
    {"GhostPowerUpDescription", Resource::PowerUp},
    {"SnakeSkinItemDescription", Resource::Card_SnakeSkin},
    {"KillEmoteBubbleDescription", Resource::Card_KillEmote},
    {"SnakeSpeedUpEffectDescription", Resource::Card_SpeedTrail},
    {"SnakeDeathEffectDescription", Resource::Card_DeathEffect},
    {"DeathPelletSkinDescription", Resource::Card_DeathPellet},
    {"AvatarDescription", Resource::Card_AvatarPortrait},
    {"SnakeEggSkinDescription", Resource::Card_SnakeEgg},
    {"SnakeSkinColorDescription", Resource::Card_SnakeColor},
    {"SnakeSegmentDescription", Resource::Card_SnakeSegment},
    {"BattlePassItemDescription", Resource::BattlePassXP},
};

// Shares the resource name Gem with id 10030; only the currency type tells the two apart in a
// product.
constexpr int32_t kPurchasedGems = 10029;

std::string Name(Resource resource) { return std::string(engine::EnumName(resource)); }
std::string Name(DeltaDnaVirtualCurrencyType type) { return std::string(engine::EnumName(type)); }

// Adds through unsigned values because signed overflow is undefined in C++. The total wraps
// instead: 2147483647 plus 1 gives -2147483648.
int32_t AddWrapping(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

// Doubles as the test for being a currency: callers write an id with a value here as virtual
// currency and any other id as an item.
std::optional<Resource> DeltaDnaAnalyticsEvent::CurrencyResourceName(int32_t descriptionId) {
    switch (descriptionId) {
        case 10031: return Resource::Coin;
        case 10029:
        case 10030: return Resource::Gem;
        case 10032: return Resource::Token;
        case 10014: return Resource::XP;
        default: return std::nullopt;
    }
}

// Tokens (10032) and XP (10014) are currencies without a flat parameter, so spending them shows
// only in the spent product.
std::optional<AnalyticsEventParameter> DeltaDnaAnalyticsEvent::CurrencySpentParameter(int32_t descriptionId) {
    switch (descriptionId) {
        case 10031: return AnalyticsEventParameter::spentCoins;
        case 10029: return AnalyticsEventParameter::spentPurchasedGems;
        case 10030: return AnalyticsEventParameter::spentEarnedGems;
        default: return std::nullopt;
    }
}

DeltaDnaVirtualCurrencyType DeltaDnaAnalyticsEvent::CurrencyType(int32_t descriptionId) {
    return descriptionId == kPurchasedGems ? DeltaDnaVirtualCurrencyType::PURCHASED
                                           : DeltaDnaVirtualCurrencyType::EARNED;
}

Resource DeltaDnaAnalyticsEvent::GetResourceName(const ItemDescription& itemDescription) {
    // The comparison is on the exact class name, so a subclass of a listed description does not
    // match its parent's row. It falls through to the currency id and then to None unless it has a
    // row of its own.
    const std::string_view typeName = itemDescription.GetClassInfo().ShortName();
    for (const NamedResource& entry : kResourceNames)
        if (entry.typeName == typeName) return entry.resource;
    return CurrencyResourceName(itemDescription.id).value_or(Resource::None);
}

AnalyticsProduct& DeltaDnaAnalyticsEvent::Spent() {
    if (!productsSpent) productsSpent = std::make_unique<AnalyticsProduct>();
    return *productsSpent;
}

void DeltaDnaAnalyticsEvent::AddResourceCosts(const std::vector<ResourceCostDescription>& costs) {
    // Created before the loop, so even an empty cost list leaves a spent product, which
    // ConvertParams then writes.
    AnalyticsProduct& spent = Spent();
    for (const ResourceCostDescription& cost : costs) {
        const ItemDescription* description = cost.resourceItemDescription;
        if (description == nullptr) continue;
        const Resource resource = GetResourceName(*description);
        // A cost of 50 with id 10030 adds 50 to spentEarnedGems and a currency entry Gem, EARNED,
        // 50. With id 10029 the parameter is spentPurchasedGems and the type PURCHASED. A cost
        // whose id is no currency is written under the description's name instead.
        if (CurrencyResourceName(description->id)) {
            if (auto parameter = CurrencySpentParameter(description->id)) IncrementParam(*parameter, cost.count);
            spent.AddVirtualCurrency(Name(resource), Name(CurrencyType(description->id)), cost.count);
        } else {
            spent.AddItem(description->name, Name(resource), cost.count);
        }
    }
}

// Records the amount twice, as the flat parameter and in the product, matching what
// AddResourceCosts does for id 10031.
void DeltaDnaAnalyticsEvent::AddSpentCoins(int32_t amount) {
    IncrementParam(AnalyticsEventParameter::spentCoins, amount);
    Spent().AddVirtualCurrency("Coin", "EARNED", amount);
}

void DeltaDnaAnalyticsEvent::AddSpentRealCurrency(const std::string& currencyCode, const Decimal& amount) {
    Spent().SetRealCurrency(currencyCode, AnalyticsProduct::ConvertCurrency(currencyCode, amount));
}

// Merges by resource, then by currency type. Coin EARNED 5 followed by Coin EARNED 7 gives one
// entry of 12, while Gem PURCHASED and Gem EARNED share one Gem entry with two amounts.
void DeltaDnaAnalyticsEvent::AddEarnedVirtualCurrency(Resource resourceName, DeltaDnaVirtualCurrencyType currencyType,
                                                      int32_t amount) {
    for (auto& [resource, amounts] : currencyReceived) {
        if (resource != resourceName) continue;
        for (auto& [type, present] : amounts) {
            if (type == currencyType) {
                present = AddWrapping(present, amount);
                return;
            }
        }
        amounts.emplace_back(currencyType, amount);
        return;
    }
    currencyReceived.push_back({resourceName, {{currencyType, amount}}});
}

void DeltaDnaAnalyticsEvent::AddEarnedItem(const ItemDescription* itemDescription, int32_t amount) {
    if (itemDescription == nullptr) return;
    // Matches by address, so two description objects stay separate entries even if their ids are
    // equal. The pointer is kept without ownership and read again in ConvertParams, so the
    // description must outlive the event's conversion.
    for (auto& [description, count] : itemsReceived) {
        if (description == itemDescription) {
            count = AddWrapping(count, amount);
            return;
        }
    }
    itemsReceived.emplace_back(itemDescription, amount);
}

void DeltaDnaAnalyticsEvent::AddEarnedItems(const std::vector<BaseItem*>& items) {
    for (BaseItem* item : items)
        if (item != nullptr) AddEarnedItem(item->itemDescription(), item->GetCount());
}

void DeltaDnaAnalyticsEvent::AddResourceReward(const ResourceReward& reward) {
    AddEarnedItem(reward.resourceItemDescription(), reward.count);
}

void DeltaDnaAnalyticsEvent::AddRewards(const std::vector<std::shared_ptr<Reward>>& rewards) {
    // The cast gives null for a null reward as well as for another kind, so both are skipped.
    for (const auto& reward : rewards)
        if (const auto* resource = dynamic_cast<const ResourceReward*>(reward.get())) AddResourceReward(*resource);
}

JsonValue::Object DeltaDnaAnalyticsEvent::ConvertParams() const {
    JsonValue::Object converted = AnalyticsEvent::ConvertParams();
    if (productsSpent) converted.emplace_back("productsSpent", JsonValue(productsSpent->parameters));
    // With nothing received, neither productsReceived nor reward is written, even when a reward
    // name is set.
    if (itemsReceived.empty() && currencyReceived.empty()) return converted;
    AnalyticsProduct received;
    // Currency that arrived as an item is recognized by its id only here, so it is added
    // separately from the amounts in currencyReceived.
    for (const auto& [description, count] : itemsReceived) {
        const Resource resource = GetResourceName(*description);
        if (CurrencyResourceName(description->id))
            received.AddVirtualCurrency(Name(resource), Name(CurrencyType(description->id)), count);
        else
            received.AddItem(description->name, Name(resource), count);
    }
    for (const auto& [resource, amounts] : currencyReceived)
        for (const auto& [type, amount] : amounts) received.AddVirtualCurrency(Name(resource), Name(type), amount);
    // The received products appear in one place only: at the top level as productsReceived, or,
    // with a non-empty reward name, inside reward as rewardProducts beside that name.
    if (!rewardName || rewardName->empty()) {
        converted.emplace_back("productsReceived", JsonValue(std::move(received.parameters)));
    } else {
        JsonValue::Object reward;
        reward.emplace_back("rewardName", JsonValue(*rewardName));
        reward.emplace_back("rewardProducts", JsonValue(std::move(received.parameters)));
        converted.emplace_back("reward", JsonValue(std::move(reward)));
    }
    return converted;
}

}  // namespace brenmoor
