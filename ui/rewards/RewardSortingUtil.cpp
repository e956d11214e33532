/*
 * Reduces each reward to one integer key and orders the list by it, highest first. The key is a
 * sum of bands that must not run into each other: currency bits on top, multiples of 4096 for the
 * owning snake, then cosmetic type plus rarity below 4096. Snake positions come from the list
 * being sorted, so keys from two different lists cannot be compared. PrepareForDisplay filters and
 * merges before it hands the list to Sort.
 */
#include "ui/rewards/RewardSortingUtil.h"

#include <algorithm>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/WagerDescription.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemComponents.h"
#include "data/items/Rewards.h"

namespace brenmoor {

namespace {

// Null both for a reward of another class and for a resource reward without an item; GetSortValue
// tells the two apart with a cast of its own.
const ItemDescription* SortedResourceItem(const Reward& reward) {
    const auto* resource = dynamic_cast<const ResourceReward*>(&reward);
    return resource != nullptr ? resource->resourceItemDescription() : nullptr;
}

// The weights double from 8 to 2048, and the rarity is added on top. The order by type therefore
// holds while rarity values stay below 8: at 8, a SpeedTrail (8 + 8) would tie with a DeathEffect
// of rarity 0.
int32_t RewardCosmeticTypeWeight(CardCosmeticType type) {
    switch (type) {
        case CardCosmeticType::Snake: return 2048;
        case CardCosmeticType::SnakeSegment: return 512;
        case CardCosmeticType::SnakeColor: return 256;
        case CardCosmeticType::DeathEffect: return 16;
        case CardCosmeticType::DeathPellet: return 32;
        case CardCosmeticType::KillEmote: return 64;
        case CardCosmeticType::SpeedTrail: return 8;
        case CardCosmeticType::Avatar: return 128;
        case CardCosmeticType::Egg: return 1024;
    }
    return 0;
}

// An unlisted snake gets position -1 and so weighs 0. With the order {7, 9}, id 7 gives 4096 and
// id 9 gives 8192. The band would reach the lowest currency, 0x10000000, at 65536 snakes.
int32_t SnakePositionValue(int32_t snakeId, const std::vector<int32_t>& snakeOrder) {
    const auto at = std::find(snakeOrder.begin(), snakeOrder.end(), snakeId);
    const int32_t position = at == snakeOrder.end() ? -1 : static_cast<int32_t>(at - snakeOrder.begin());
    return RewardSortingUtil::SNAKE_POSITION_WEIGHT * (position + 1);
}

}  // namespace

int32_t RewardSortingUtil::GetCurrencyValue(int32_t itemId) {
    switch (itemId) {
        case COINS_ID: return 0x40000000;
        case PAID_GEMS_ID:
        case PROMO_GEMS_ID: return 0x20000000;
        case PLAYER_EXPERIENCE_ID: return 0x10000000;
        default: return 0;
    }
}

int32_t RewardSortingUtil::GetCosmeticsValue(const ItemDescription& itemDescription) {
    const auto* card = itemDescription.FindComponentDescription<CardComponentDescription>();
    if (card == nullptr) return 0;
    return RewardCosmeticTypeWeight(card->cosmeticType) + static_cast<int32_t>(card->rarityType);
}

// A part takes the position of its owning skin, which keeps it beside that snake. For the first
// snake in the order, a skin of rarity 2 totals 4096 + 2048 + 2 = 6150 and its segment of the same
// rarity 4096 + 512 + 2 = 4610. Without a database, parts rank as loose cosmetics.
int32_t RewardSortingUtil::GetSnakeSortValue(const ItemDescription& itemDescription,
                                             const std::vector<int32_t>& snakeOrder) {
    if (dynamic_cast<const SnakeSkinItemDescription*>(&itemDescription) != nullptr)
        return SnakePositionValue(itemDescription.id, snakeOrder);
    if (!DescriptionDatabase::HasInstance()) return 0;
    const SnakeSkinItemDescriptionLink* owner =
        DescriptionDatabase::instance().FindSnakeSkinItemDescriptionLinkByPartId(itemDescription.id);
    return owner != nullptr ? SnakePositionValue(owner->id, snakeOrder) : 0;
}

int32_t RewardSortingUtil::GetSortValue(const Reward& reward, const std::vector<int32_t>& snakeOrder) {
    if (dynamic_cast<const ResourceReward*>(&reward) == nullptr) return -1;
    const ItemDescription* item = SortedResourceItem(reward);
    if (item == nullptr) return 0;
    return GetCurrencyValue(item->id) + GetCosmeticsValue(*item) + GetSnakeSortValue(*item, snakeOrder);
}

std::vector<int32_t> RewardSortingUtil::GetSnakeOrder(const std::vector<std::shared_ptr<const Reward>>& rewards) {
    std::vector<const ItemDescription*> snakes;
    for (const auto& reward : rewards) {
        if (reward == nullptr) continue;
        const ItemDescription* item = SortedResourceItem(*reward);
        if (dynamic_cast<const SnakeSkinItemDescription*>(item) != nullptr &&
            item->HasComponentDescription<CardComponentDescription>())
            snakes.push_back(item);
    }
    // The comparator dereferences the card component unchecked, which relies on the filter above
    // having admitted only skins that have one.
    std::stable_sort(snakes.begin(), snakes.end(), [](const ItemDescription* a, const ItemDescription* b) {
        return a->FindComponentDescription<CardComponentDescription>()->rarityType <
               b->FindComponentDescription<CardComponentDescription>()->rarityType;
    });
    std::vector<int32_t> ids;
    ids.reserve(snakes.size());
    for (const ItemDescription* snake : snakes) ids.push_back(snake->id);
    return ids;
}

void RewardSortingUtil::Sort(std::vector<std::shared_ptr<const Reward>>& rewards) {
    const std::vector<int32_t> snakeOrder = GetSnakeOrder(rewards);
    std::vector<std::pair<int32_t, std::shared_ptr<const Reward>>> keyed;
    keyed.reserve(rewards.size());
    // The key is read before the pointer moves: std::move is just a cast here, and the pair is
    // built after both arguments are evaluated. Null rewards share the last place, -1.
    for (auto& reward : rewards)
        keyed.emplace_back(reward != nullptr ? GetSortValue(*reward, snakeOrder) : -1, std::move(reward));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    rewards.clear();
    for (auto& [value, reward] : keyed) rewards.push_back(std::move(reward));
}

// A cast also succeeds for classes derived from its target, so the narrower kinds are tried before
// ResourceReward; in the reverse order a derived reward would be copied as a plain one.
std::shared_ptr<Reward> RewardSortingUtil::Clone(const Reward& reward) {
    if (const auto* locked = dynamic_cast<const PremiumLockedResourceReward*>(&reward))
        return std::make_shared<PremiumLockedResourceReward>(*locked);
    if (const auto* premium = dynamic_cast<const PremiumResourceReward*>(&reward))
        return std::make_shared<PremiumResourceReward>(*premium);
    if (const auto* resource = dynamic_cast<const ResourceReward*>(&reward))
        return std::make_shared<ResourceReward>(*resource);
    if (const auto* mastery = dynamic_cast<const SnakeMasteryReward*>(&reward))
        return std::make_shared<SnakeMasteryReward>(*mastery);
    return nullptr;
}

std::vector<std::shared_ptr<const Reward>> RewardSortingUtil::PrepareForDisplay(
    const std::vector<std::shared_ptr<const Reward>>& rewards) {
    std::vector<std::shared_ptr<const Reward>> list;
    for (const auto& reward : rewards) {
        if (reward == nullptr) continue;
        if (dynamic_cast<const VoucherItemDescription*>(SortedResourceItem(*reward)) != nullptr) continue;
        list.push_back(reward);
    }
    // The first of a kind keeps its place and takes the counts of the later ones.
    for (size_t i = 0; i < list.size(); ++i) {
        std::shared_ptr<Reward> copy = Clone(*list[i]);
        if (copy == nullptr) continue;
        bool merged = false;
        // Walking from the back means an erase shifts only elements already visited. For coins,
        // gems, coins, the pass at i = 0 absorbs index 2 and leaves two elements.
        for (size_t j = list.size() - 1; j > i; --j) {
            if (!copy->TryAdd(*list[j])) continue;
            merged = true;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
        }
        if (merged) list[i] = std::move(copy);
    }
    Sort(list);
    return list;
}

}  // namespace brenmoor
