#pragma once
// Wagers placed on a ranked match, with their rewards by final rank, and the vouchers that
// pay for a power-up.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/items/ItemDescription.h"
#include "data/items/RequirementGroup.h"
#include "data/items/Rewards.h"
#include "data/utils/RewardsUtils.h"

namespace brenmoor {

class LocalUser;
class LocalUserNode;

struct WagerRankLootsDescription : public RankLootsDescription {
    // Mastery experience for the equipped snake skin; none below 1.
    int32_t snakeMasteryExp = 0;
    BRENMOOR_STRUCT(WagerRankLootsDescription, rank, rewards, snakeMasteryExp)
};

class WagerDescription : public ItemDescription {
public:
    // When the wager may be used.
    BrenmoorRequirementGroup requirementGroup;
    // Not read by the client.
    std::string iconReference;
    std::vector<WagerRankLootsDescription> rankLoots;

    // The wager's price: the item's costs.
    const CostsDescription* costs() const { return GetCosts(); }
    // The rank's entry's rewards for the user, then mastery experience for the equipped skin
    // when the entry grants at least 1 (and the user has a skin equipped).
    std::vector<std::shared_ptr<const Reward>> CreateRewards(const LocalUser& localUser, int32_t rank) const;
    std::vector<std::shared_ptr<const Reward>> CreateRewards(const LocalUserNode& localUserNode, int32_t rank) const;

    BRENMOOR_REFLECT(WagerDescription, ItemDescription, requirementGroup, iconReference, rankLoots)
};
BRENMOOR_REGISTER(WagerDescription)

class VoucherItemDescription : public ItemDescription {
public:
    // The power-ups the voucher pays for.
    std::vector<const ItemDescription*> validDescriptions;

    bool IsValidFor(const ItemDescription* powerUpDescription) const;

    BRENMOOR_REFLECT(VoucherItemDescription, ItemDescription, validDescriptions)
};
BRENMOOR_REGISTER(VoucherItemDescription)

}  // namespace brenmoor
