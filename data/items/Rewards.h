#pragma once
// Rewards as the economy grants them, in the least form the match rewards, the chest and
// match-end messages and the rate-app triggers read: a resource reward (an amount of an item
// description), a mastery reward (experience for a snake skin), the rewards a description
// lists, and the granted rewards of a match. The economy extends them.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/descriptions/Description.h"
#include "data/items/ItemDescription.h"

namespace brenmoor {

class SnakeSkinItemDescription;
class LocalUser;
class LocalUserNode;
class ItemNode;
class IdPoolInt32;

class Reward {
public:
    virtual ~Reward() = default;
};

class ResourceReward : public Reward {
public:
    ResourceReward(const ItemDescription* resourceItemDescription, int32_t count)
        : resourceItemDescription(resourceItemDescription), count(count) {}
    const ItemDescription* resourceItemDescription;
    int32_t count;
};

// A resource reward of a premium track (the same item and count, marked premium).
class PremiumResourceReward : public ResourceReward {
public:
    explicit PremiumResourceReward(const ResourceReward& resourceReward)
        : ResourceReward(resourceReward.resourceItemDescription, resourceReward.count) {}
};

class SnakeMasteryReward : public Reward {
public:
    SnakeMasteryReward(const SnakeSkinItemDescription* snakeSkinItemDescription, int32_t experience)
        : snakeSkinItemDescription(snakeSkinItemDescription), experience(experience) {}
    const SnakeSkinItemDescription* snakeSkinItemDescription;
    int32_t experience;
};

// One resource a rewards description grants.
struct ResourceRewardDescription {
    const ItemDescription* resourceItemDescription = nullptr;
    int32_t count = 0;
    BRENMOOR_STRUCT(ResourceRewardDescription, resourceItemDescription, count)
};

struct RewardsDescription {
    std::vector<ResourceRewardDescription> resourceRewards;

    // The first resource reward of that item id, or none.
    const ResourceRewardDescription* FindResourceReward(int32_t resourceId) const {
        for (const ResourceRewardDescription& r : resourceRewards)
            if (r.resourceItemDescription != nullptr && r.resourceItemDescription->id == resourceId) return &r;
        return nullptr;
    }
    // The rewards granted to that user, in order: one resource reward per entry that names an
    // item description.
    std::vector<std::shared_ptr<const Reward>> CreateRewards(const LocalUser& owner) const;
    std::vector<std::shared_ptr<const Reward>> CreateRewards(const LocalUserNode& ownerNode) const;
    // Adds the resources to the user record; the nodes that received them, in order.
    std::vector<ItemNode*> ApplyRewards(LocalUserNode& userNode, IdPoolInt32& uidPool) const;
    BRENMOOR_STRUCT(RewardsDescription, resourceRewards)
};

// The rewards granted for a finished match.
class GameRewards {
public:
    std::vector<std::shared_ptr<const Reward>> rewards;

    // A resource reward of that item is among them.
    bool HasItemReward(int32_t itemId) const {
        for (const auto& reward : rewards)
            if (auto* resource = dynamic_cast<const ResourceReward*>(reward.get()))
                if (resource->resourceItemDescription != nullptr && resource->resourceItemDescription->id == itemId)
                    return true;
        return false;
    }
};

// The piggy bank's item description, the one of its class; its units are piggy-bank coins.
class PiggyBankItemDescription : public ItemDescription {
public:
    BRENMOOR_REFLECT(PiggyBankItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(PiggyBankItemDescription)

}  // namespace brenmoor
