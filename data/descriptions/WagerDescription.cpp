/*
 * Creates the rewards of a wager for a final rank and checks which power-ups a voucher covers.
 * Both public CreateRewards overloads look up the equipped skin in their own form of user data,
 * then share one template that finds the rank's entry, creates its rewards and appends the mastery
 * reward.
 */
#include "data/descriptions/WagerDescription.h"

#include <algorithm>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/LocalUser.h"
#include "data/items/PlayerItems.h"
#include "data/saves/LocalUserNodeExtensions.h"

namespace brenmoor {

namespace {

const SnakeSkinItemDescription* SkinOf(int32_t skinId) {
    Description* d =
        DescriptionDatabase::instance().FindDescription(skinId, engine::ClassOf<SnakeSkinItemDescription>());
    // A null or differently typed description becomes null here, and the caller then leaves the
    // mastery reward out.
    return dynamic_cast<const SnakeSkinItemDescription*>(d);
}

template <typename Owner>
std::vector<std::shared_ptr<const Reward>> Create(const WagerDescription& wager, const Owner& owner, int32_t rank,
                                                  int32_t equippedSkinId) {
    std::vector<std::shared_ptr<const Reward>> out;
    const WagerRankLootsDescription* entry = RewardsUtils::GetRankLootsDescription(wager.rankLoots, rank);
    // A rank without an entry gives an empty list, mastery experience included.
    if (entry == nullptr) return out;
    out = entry->rewards.CreateRewards(owner);
    if (entry->snakeMasteryExp >= 1)
        if (const SnakeSkinItemDescription* skin = SkinOf(equippedSkinId))
            out.push_back(std::make_shared<SnakeMasteryReward>(skin, entry->snakeMasteryExp));
    return out;
}

}  // namespace

std::vector<std::shared_ptr<const Reward>> WagerDescription::CreateRewards(const LocalUser& localUser,
                                                                           int32_t rank) const {
    const PlayerProfileItem* profile = localUser.FindItem<PlayerProfileItem>();
    // Without a profile item the skin id is 0; the entry's ordinary rewards are still created.
    return Create(*this, localUser, rank, profile != nullptr ? profile->skinId : 0);
}

std::vector<std::shared_ptr<const Reward>> WagerDescription::CreateRewards(const LocalUserNode& localUserNode,
                                                                           int32_t rank) const {
    const PlayerProfileItemNode* profile = LocalUserNodeExtensions::FindItem<PlayerProfileItemNode>(localUserNode);
    return Create(*this, localUserNode, rank, profile != nullptr ? profile->skinId : 0);
}

bool VoucherItemDescription::IsValidFor(const ItemDescription* powerUpDescription) const {
    if (powerUpDescription == nullptr) return false;
    // Compared by id, not by address, so two description objects with the same id count as the
    // same power-up. Null entries are skipped, and an empty list accepts nothing.
    return std::any_of(
        validDescriptions.begin(), validDescriptions.end(),
        [powerUpDescription](const ItemDescription* d) { return d != nullptr && d->id == powerUpDescription->id; });
}

}  // namespace brenmoor
