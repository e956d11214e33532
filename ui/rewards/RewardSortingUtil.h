#pragma once
// The one order of every list of won rewards: currencies first (coins, gems, experience), then
// each won snake with its parts (the rarest snake first), then the other cosmetics by type and
// rarity; anything that is not a resource reward last. The reward screens merge duplicates and
// drop vouchers before they sort.
#include <cstdint>
#include <memory>
#include <vector>

namespace brenmoor {

class ItemDescription;
class Reward;

struct RewardSortingUtil {
    static constexpr int32_t COINS_ID = 10031;
    static constexpr int32_t PAID_GEMS_ID = 10029;
    static constexpr int32_t PROMO_GEMS_ID = 10030;
    static constexpr int32_t PLAYER_EXPERIENCE_ID = 10014;
    static constexpr int32_t SNAKE_POSITION_WEIGHT = 4096;

    // -1 for a reward that is not a resource reward; else the currency, cosmetic and snake
    // values added up.
    static int32_t GetSortValue(const Reward& reward, const std::vector<int32_t>& snakeOrder);
    // The ids of the won snake skins that are cards, by rarity from the commonest (ties in list
    // order): a snake's position in it weighs its own entry and its parts.
    static std::vector<int32_t> GetSnakeOrder(const std::vector<std::shared_ptr<const Reward>>& rewards);
    static int32_t GetCurrencyValue(int32_t itemId);
    // The weight of the card's cosmetic type plus its rarity; 0 without a card.
    static int32_t GetCosmeticsValue(const ItemDescription& itemDescription);
    // 4096 x (position + 1) of the snake the item is or belongs to; 0 for no won snake.
    static int32_t GetSnakeSortValue(const ItemDescription& itemDescription, const std::vector<int32_t>& snakeOrder);

    // Highest value first; equal values keep their order. The snake order is taken from the list.
    static void Sort(std::vector<std::shared_ptr<const Reward>>& rewards);
    // What a reward list shows: vouchers dropped, rewards of one item merged into the first of
    // them (a merged reward is a copy: the given rewards are not changed), then sorted.
    static std::vector<std::shared_ptr<const Reward>> PrepareForDisplay(
        const std::vector<std::shared_ptr<const Reward>>& rewards);
    // A copy of the same class; none for a class it does not know.
    static std::shared_ptr<Reward> Clone(const Reward& reward);
};

}  // namespace brenmoor
