#pragma once
// What a player receives. Reward descriptions are configuration (a resource and an amount, a
// range of amounts, a weighted choice of resources, each granted with a chance); rewards are
// the concrete grants drawn from them or read from a backend node, applied to the local user
// or to a saved user record.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/descriptions/Description.h"
#include "data/items/ItemDescription.h"

namespace brenmoor {

class BaseItem;
class IdPoolInt32;
class ItemNode;
class JsonNode;
class LocalUser;
class LocalUserNode;
class RewardNode;
class SnakeSkinItemDescription;

class Reward : public JsonSavable {
public:
    Reward(const ItemDescription* itemDescription, int32_t count) : count(count), itemDescription_(itemDescription) {}
    ~Reward() override = default;

    int32_t count;

    const ItemDescription* itemDescription() const { return itemDescription_; }
    // The item description's asset name.
    virtual std::string name() const;
    virtual bool CreateIcon(engine::Transform& parent) const;
    virtual bool CreateSpriteIcon(engine::Transform& parent) const;
    bool CreateIcon(engine::Transform& iconParent, engine::Transform& spriteIconParent) const;
    // Grants the reward to the local user; the items touched.
    virtual std::vector<BaseItem*> Apply(LocalUser& user) const = 0;
    // Grants the reward to a saved user record, new item uids from the pool; the nodes touched.
    virtual std::vector<ItemNode*> Apply(LocalUserNode& userNode, IdPoolInt32& uidPool) const = 0;

    // Merges `reward` into this one when this is of the other's class (or a subclass of it) and
    // both grant the same item id: the counts add up (saturating).
    bool TryAdd(const Reward& reward);
    // A mastery reward for a mastery node, a resource reward for any other node, read from it.
    static std::shared_ptr<Reward> Create(const RewardNode& rewardNode);

protected:
    const ItemDescription* itemDescription_;
};

class ResourceReward : public Reward {
public:
    ResourceReward() : Reward(nullptr, 0) {}
    ResourceReward(const ItemDescription* resourceItemDescription, int32_t count)
        : Reward(resourceItemDescription, count) {}

    const ItemDescription* resourceItemDescription() const { return itemDescription_; }

    // A ResourceRewardNode of count and item id.
    std::unique_ptr<JsonNode> WriteSaveData() override;
    // Takes the count and looks the item up by id (none for an unknown id).
    void ReadSaveData(const JsonNode& node) override;
    std::vector<BaseItem*> Apply(LocalUser& user) const override;
    std::vector<ItemNode*> Apply(LocalUserNode& userNode, IdPoolInt32& uidPool) const override;
    // New items that no user owns: one stack of `count` for a stackable item, else `count`
    // separate items.
    std::vector<std::shared_ptr<BaseItem>> CreateItems() const;
};

// A resource reward of the premium battle-pass track.
class PremiumResourceReward : public ResourceReward {
public:
    explicit PremiumResourceReward(const ResourceReward& resourceReward)
        : ResourceReward(resourceReward.resourceItemDescription(), resourceReward.count) {}
    PremiumResourceReward(const ItemDescription* resourceItemDescription, int32_t count)
        : ResourceReward(resourceItemDescription, count) {}
};

// Shown locked while the premium track is not owned.
class PremiumLockedResourceReward : public PremiumResourceReward {
public:
    using PremiumResourceReward::PremiumResourceReward;
};

// Mastery experience (`count`) for one snake skin.
class SnakeMasteryReward : public Reward {
public:
    static constexpr const char* NAME = "MasteryPoints";

    SnakeMasteryReward() : Reward(nullptr, 0) {}
    SnakeMasteryReward(const SnakeSkinItemDescription* snakeSkinItemDescription, int32_t exp);

    const SnakeSkinItemDescription* snakeSkinItemDescription() const;
    int32_t exp() const { return count; }

    std::string name() const override { return NAME; }
    std::unique_ptr<JsonNode> WriteSaveData() override;
    void ReadSaveData(const JsonNode& node) override;
    // Adds the experience to the owned skin's mastery, capped at its maximum; a skin the user
    // does not own (or one without mastery) is logged and left alone. Touches no item list.
    std::vector<BaseItem*> Apply(LocalUser& user) const override;
    std::vector<ItemNode*> Apply(LocalUserNode& userNode, IdPoolInt32& uidPool) const override;
};

// ---- descriptions ----

class RewardDescription {
public:
    virtual ~RewardDescription() = default;

    // The probability that the reward is granted.
    float chance = 1.0f;

    virtual bool CreateIcon(engine::Transform&) const { return false; }
    virtual int32_t GetCount() const { return 1; }
    virtual std::string GetName() const = 0;
    // When the chance test passes, the drawn reward; otherwise none.
    std::shared_ptr<Reward> CreateReward(const LocalUser& user) const;
    std::shared_ptr<Reward> CreateReward(const LocalUserNode& userNode) const;

    // Passes when the chance is above 0 and at least a uniform value in [0, 1].
    static bool PassesChance(float chance);
    // An integer from min to max inclusive (max below min gives min).
    static int32_t DrawCount(int32_t min, int32_t max);
    // The index of the first weight above a uniform draw below the total, subtracting each
    // weight passed; -1 with no weights, a total of 0 or a negative weight.
    static int32_t DrawWeightedIndex(const std::vector<int32_t>& weights);

protected:
    // Every kind draws the same for a user and for a user record.
    virtual std::shared_ptr<Reward> CreateRewardImpl(const LocalUser&) const { return Draw(); }
    virtual std::shared_ptr<Reward> CreateRewardImpl(const LocalUserNode&) const { return Draw(); }
    // The reward, its random parts drawn; none when the configuration names no item.
    virtual std::shared_ptr<Reward> Draw() const = 0;
};

class BaseResourceRewardDescription : public RewardDescription {
public:
    const ItemDescription* resourceItemDescription = nullptr;

    std::string GetName() const override;
    bool CreateIcon(engine::Transform& parent) const override;
};

struct ResourceRewardDescription : public BaseResourceRewardDescription {
    ResourceRewardDescription() = default;
    ResourceRewardDescription(const ItemDescription* resource, int32_t count) : count(count) {
        resourceItemDescription = resource;
    }

    int32_t count = 1;

    int32_t GetCount() const override { return count; }

    BRENMOOR_STRUCT(ResourceRewardDescription, chance, resourceItemDescription, count)

protected:
    std::shared_ptr<Reward> Draw() const override;
};

struct ResourceRangeRewardDescription : public BaseResourceRewardDescription {
    int32_t min = 0;
    int32_t max = 0;

    int32_t GetCount() const override { return min; }

    BRENMOOR_STRUCT(ResourceRangeRewardDescription, chance, resourceItemDescription, min, max)

protected:
    std::shared_ptr<Reward> Draw() const override;
};

struct WeightedResourceRangeRewardDescription : public RewardDescription {
    int32_t min = 0;
    int32_t max = 0;
    std::vector<const ItemDescription*> resourceItemDescriptions;
    // One per item.
    std::vector<int32_t> weights;

    int32_t GetCount() const override { return min; }
    std::string GetName() const override { return std::string(); }

    BRENMOOR_STRUCT(WeightedResourceRangeRewardDescription, chance, min, max, resourceItemDescriptions, weights)

protected:
    // Draws the count, then the item by weight. Weights that sum to 0, do not match the item
    // list or pick a missing item give no reward.
    std::shared_ptr<Reward> Draw() const override;
};

// A display-only entry: it names a reward and a count but grants nothing.
class DummyRewardDescription : public RewardDescription {
public:
    DummyRewardDescription(std::string name, int32_t count) : name_(std::move(name)), count_(count) {}
    std::string GetName() const override { return name_; }
    int32_t GetCount() const override { return count_; }

protected:
    // Not a grant: logs an error and gives none.
    std::shared_ptr<Reward> Draw() const override;

private:
    std::string name_;
    int32_t count_;
};

struct RewardsDescription {
    std::vector<ResourceRewardDescription> resourceRewards;
    std::vector<ResourceRangeRewardDescription> resourceRangeRewards;
    std::vector<WeightedResourceRangeRewardDescription> weightedResourceRangeRewards;

    // Fixed rewards, then range rewards, then weighted rewards, each in list order. The list
    // points into this description.
    std::vector<const RewardDescription*> rewards() const;
    int count() const;
    const RewardDescription* first() const;
    // No range and no weighted rewards (the chances of fixed rewards are not considered).
    bool IsDeterministic() const { return resourceRangeRewards.empty() && weightedResourceRangeRewards.empty(); }
    // One draw over every description in order: each passing its chance test gives a reward.
    std::vector<std::shared_ptr<const Reward>> CreateRewards(const LocalUser& user) const;
    std::vector<std::shared_ptr<const Reward>> CreateRewards(const LocalUserNode& userNode) const;
    const ResourceRewardDescription* FindResourceReward(int32_t resourceId) const;
    const ResourceRangeRewardDescription* FindResourceRangeReward(int32_t resourceId) const;
    // Draws the rewards once and applies each to the user record; the nodes touched, in order.
    std::vector<ItemNode*> ApplyRewards(LocalUserNode& userNode, IdPoolInt32& uidPool) const;

    BRENMOOR_STRUCT(RewardsDescription, resourceRewards, resourceRangeRewards, weightedResourceRangeRewards)
};

// Items the backend granted: each node made into an item of its description, read from the
// node and added to the owner (merged into a stack of that description, or stored). The items
// the user holds them in, in order; a node of an unknown description is logged and skipped.
std::vector<BaseItem*> AddRewardItems(LocalUser& owner, const std::vector<std::unique_ptr<ItemNode>>* rewardItems);

}  // namespace brenmoor

// The match summary is built over rewards; its users reach it through here as well.
#include "data/items/GameRewards.h"
