#include "data/items/Rewards.h"

#include <algorithm>
#include <limits>

#include "core/utils/RandomUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemComponents.h"
#include "data/items/LocalUser.h"
#include "data/items/RewardNodes.h"
#include "data/items/SnakeMastery.h"
#include "data/saves/ItemNodeExtensions.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/Log.h"

namespace brenmoor {

namespace {
int32_t AddSaturating(int32_t a, int32_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
}  // namespace

// ---- rewards ----

std::string Reward::name() const { return itemDescription_ != nullptr ? itemDescription_->name : std::string(); }

bool Reward::CreateIcon(engine::Transform& parent) const {
    return itemDescription_ != nullptr && itemDescription_->CreateIcon(parent);
}

bool Reward::CreateSpriteIcon(engine::Transform& parent) const {
    return itemDescription_ != nullptr && itemDescription_->CreateSpriteIcon(parent);
}

bool Reward::CreateIcon(engine::Transform& iconParent, engine::Transform& spriteIconParent) const {
    return itemDescription_ != nullptr && itemDescription_->CreateIcon(iconParent, spriteIconParent);
}

namespace {
// Whether `reward` is of class T or a subclass of it.
template <class T>
bool Is(const Reward& reward) {
    return dynamic_cast<const T*>(&reward) != nullptr;
}
// Whether `self` is an instance of the other reward's class.
bool IsInstanceOfClassOf(const Reward& self, const Reward& other) {
    const std::type_info& type = typeid(other);
    if (type == typeid(PremiumLockedResourceReward)) return Is<PremiumLockedResourceReward>(self);
    if (type == typeid(PremiumResourceReward)) return Is<PremiumResourceReward>(self);
    if (type == typeid(ResourceReward)) return Is<ResourceReward>(self);
    if (type == typeid(SnakeMasteryReward)) return Is<SnakeMasteryReward>(self);
    return typeid(self) == type;
}
}  // namespace

bool Reward::TryAdd(const Reward& reward) {
    if (!IsInstanceOfClassOf(*this, reward) || itemDescription_ == nullptr || reward.itemDescription_ == nullptr ||
        itemDescription_->id != reward.itemDescription_->id)
        return false;
    count = AddSaturating(count, reward.count);
    return true;
}

std::shared_ptr<Reward> Reward::Create(const RewardNode& rewardNode) {
    std::shared_ptr<Reward> reward;
    if (dynamic_cast<const SnakeMasteryRewardNode*>(&rewardNode) != nullptr)
        reward = std::make_shared<SnakeMasteryReward>();
    else
        reward = std::make_shared<ResourceReward>();
    reward->ReadSaveData(rewardNode);
    return reward;
}

std::unique_ptr<JsonNode> ResourceReward::WriteSaveData() {
    auto node = std::make_unique<ResourceRewardNode>();
    node->count = count;
    node->id = itemDescription_ != nullptr ? itemDescription_->id : 0;
    return node;
}

void ResourceReward::ReadSaveData(const JsonNode& node) {
    if (auto* n = dynamic_cast<const ResourceRewardNode*>(&node)) {
        count = n->count;
        itemDescription_ = FindItemDescription(n->id);
    }
}

std::vector<BaseItem*> ResourceReward::Apply(LocalUser& user) const {
    if (itemDescription_ == nullptr || count <= 0) return {};
    return user.AddItem(*itemDescription_, count);
}

std::vector<ItemNode*> ResourceReward::Apply(LocalUserNode& userNode, IdPoolInt32& uidPool) const {
    if (itemDescription_ == nullptr || count <= 0) return {};
    return LocalUserNodeExtensions::AddItem(userNode, *itemDescription_, uidPool, count);
}

std::vector<std::shared_ptr<BaseItem>> ResourceReward::CreateItems() const {
    std::vector<std::shared_ptr<BaseItem>> out;
    if (itemDescription_ == nullptr || count <= 0) return out;
    if (itemDescription_->HasComponentDescription<StackableComponentDescription>()) {
        std::shared_ptr<BaseItem> item = itemDescription_->CreateItem();
        if (StackableComponent* stack = item->stackableComponent()) stack->count(count);
        out.push_back(std::move(item));
        return out;
    }
    for (int32_t i = 0; i < count; ++i) out.push_back(itemDescription_->CreateItem());
    return out;
}

SnakeMasteryReward::SnakeMasteryReward(const SnakeSkinItemDescription* snakeSkinItemDescription, int32_t exp)
    : Reward(snakeSkinItemDescription, exp) {}

const SnakeSkinItemDescription* SnakeMasteryReward::snakeSkinItemDescription() const {
    return dynamic_cast<const SnakeSkinItemDescription*>(itemDescription_);
}

std::unique_ptr<JsonNode> SnakeMasteryReward::WriteSaveData() {
    auto node = std::make_unique<SnakeMasteryRewardNode>();
    node->count = count;
    node->id = itemDescription_ != nullptr ? itemDescription_->id : 0;
    return node;
}

void SnakeMasteryReward::ReadSaveData(const JsonNode& node) {
    if (auto* n = dynamic_cast<const SnakeMasteryRewardNode*>(&node)) {
        count = n->count;
        itemDescription_ = FindItemDescription(n->id);
    }
}

std::vector<BaseItem*> SnakeMasteryReward::Apply(LocalUser& user) const {
    const int32_t skinId = itemDescription_ != nullptr ? itemDescription_->id : 0;
    BaseItem* skin = itemDescription_ != nullptr ? user.FindItem(skinId) : nullptr;
    SnakeMasteryComponent* mastery = skin != nullptr ? skin->FindComponent<SnakeMasteryComponent>() : nullptr;
    if (mastery == nullptr) {
        engine::Log::Warning(engine::Log::Format(
            "[SnakeMasteryReward.Apply] Skin {0} is not owned or has no mastery; {1} experience ignored", skinId,
            count));
        return {};
    }
    mastery->AddExp(count);
    return {};
}

std::vector<ItemNode*> SnakeMasteryReward::Apply(LocalUserNode& userNode, IdPoolInt32&) const {
    const int32_t skinId = itemDescription_ != nullptr ? itemDescription_->id : 0;
    ItemNode* skin = itemDescription_ != nullptr ? LocalUserNodeExtensions::FindItem(userNode, skinId) : nullptr;
    if (skin == nullptr || !SnakeSkinItemNodeExtensions::AddSnakeMasteryExp(*skin, count))
        engine::Log::Warning(engine::Log::Format(
            "[SnakeMasteryReward.Apply] Skin {0} is not owned or has no mastery; {1} experience ignored", skinId,
            count));
    return {};
}

std::vector<BaseItem*> AddRewardItems(LocalUser& owner, const std::vector<std::unique_ptr<ItemNode>>* rewardItems) {
    std::vector<BaseItem*> added;
    if (rewardItems == nullptr) return added;
    for (const auto& node : *rewardItems) {
        if (!node) continue;
        std::shared_ptr<BaseItem> item;
        try {
            item = ItemNodeExtensions::CreateItem(*node);
        } catch (const SaveDataError& error) {
            engine::Log::Error(std::string("[AddRewardItems] ") + error.what());
            continue;
        }
        owner.AddItem(item);
        // Merged into an existing stack: that stack is what the user holds.
        BaseItem* held = owner.SharedItem(item.get()) != nullptr ? item.get() : owner.FindItem(node->id);
        if (held != nullptr) added.push_back(held);
    }
    return added;
}

// ---- descriptions ----

bool RewardDescription::PassesChance(float chance) { return RandomUtils::RandomChance(chance); }

int32_t RewardDescription::DrawCount(int32_t min, int32_t max) {
    if (max <= min) return min;
    // max + 1 would overflow at the top of the range.
    if (max == std::numeric_limits<int32_t>::max()) return RandomUtils::RangeInt(min, max);
    return RandomUtils::RangeInt(min, max + 1);
}

int32_t RewardDescription::DrawWeightedIndex(const std::vector<int32_t>& weights) {
    if (std::any_of(weights.begin(), weights.end(), [](int32_t w) { return w < 0; })) return -1;
    return RandomUtils::PickRandomWeightEntry(weights);
}

std::shared_ptr<Reward> RewardDescription::CreateReward(const LocalUser& user) const {
    return PassesChance(chance) ? CreateRewardImpl(user) : nullptr;
}

std::shared_ptr<Reward> RewardDescription::CreateReward(const LocalUserNode& userNode) const {
    return PassesChance(chance) ? CreateRewardImpl(userNode) : nullptr;
}

std::string BaseResourceRewardDescription::GetName() const {
    return resourceItemDescription != nullptr ? resourceItemDescription->name : std::string();
}

bool BaseResourceRewardDescription::CreateIcon(engine::Transform& parent) const {
    return resourceItemDescription != nullptr && resourceItemDescription->CreateIcon(parent);
}

std::shared_ptr<Reward> ResourceRewardDescription::Draw() const {
    if (resourceItemDescription == nullptr) return nullptr;
    return std::make_shared<ResourceReward>(resourceItemDescription, count);
}

std::shared_ptr<Reward> ResourceRangeRewardDescription::Draw() const {
    if (resourceItemDescription == nullptr) return nullptr;
    return std::make_shared<ResourceReward>(resourceItemDescription, DrawCount(min, max));
}

std::shared_ptr<Reward> WeightedResourceRangeRewardDescription::Draw() const {
    const int32_t drawn = DrawCount(min, max);
    if (weights.size() != resourceItemDescriptions.size()) {
        engine::Log::Warning("[WeightedResourceRangeRewardDescription] Weights do not match the items; no reward");
        return nullptr;
    }
    const int32_t index = DrawWeightedIndex(weights);
    if (index < 0 || static_cast<size_t>(index) >= resourceItemDescriptions.size()) return nullptr;
    const ItemDescription* item = resourceItemDescriptions[static_cast<size_t>(index)];
    if (item == nullptr) return nullptr;
    return std::make_shared<ResourceReward>(item, drawn);
}

std::shared_ptr<Reward> DummyRewardDescription::Draw() const {
    engine::Log::Error("[DummyRewardDescription.CreateReward] A display-only reward cannot be granted");
    return nullptr;
}

std::vector<const RewardDescription*> RewardsDescription::rewards() const {
    std::vector<const RewardDescription*> out;
    out.reserve(resourceRewards.size() + resourceRangeRewards.size() + weightedResourceRangeRewards.size());
    for (const auto& r : resourceRewards) out.push_back(&r);
    for (const auto& r : resourceRangeRewards) out.push_back(&r);
    for (const auto& r : weightedResourceRangeRewards) out.push_back(&r);
    return out;
}

int RewardsDescription::count() const {
    return static_cast<int>(resourceRewards.size() + resourceRangeRewards.size() + weightedResourceRangeRewards.size());
}

const RewardDescription* RewardsDescription::first() const {
    if (!resourceRewards.empty()) return &resourceRewards.front();
    if (!resourceRangeRewards.empty()) return &resourceRangeRewards.front();
    if (!weightedResourceRangeRewards.empty()) return &weightedResourceRangeRewards.front();
    return nullptr;
}

std::vector<std::shared_ptr<const Reward>> RewardsDescription::CreateRewards(const LocalUser& user) const {
    std::vector<std::shared_ptr<const Reward>> out;
    for (const RewardDescription* description : rewards())
        if (std::shared_ptr<Reward> reward = description->CreateReward(user)) out.push_back(std::move(reward));
    return out;
}

std::vector<std::shared_ptr<const Reward>> RewardsDescription::CreateRewards(const LocalUserNode& userNode) const {
    std::vector<std::shared_ptr<const Reward>> out;
    for (const RewardDescription* description : rewards())
        if (std::shared_ptr<Reward> reward = description->CreateReward(userNode)) out.push_back(std::move(reward));
    return out;
}

const ResourceRewardDescription* RewardsDescription::FindResourceReward(int32_t resourceId) const {
    for (const ResourceRewardDescription& r : resourceRewards)
        if (r.resourceItemDescription != nullptr && r.resourceItemDescription->id == resourceId) return &r;
    return nullptr;
}

const ResourceRangeRewardDescription* RewardsDescription::FindResourceRangeReward(int32_t resourceId) const {
    for (const ResourceRangeRewardDescription& r : resourceRangeRewards)
        if (r.resourceItemDescription != nullptr && r.resourceItemDescription->id == resourceId) return &r;
    return nullptr;
}

std::vector<ItemNode*> RewardsDescription::ApplyRewards(LocalUserNode& userNode, IdPoolInt32& uidPool) const {
    std::vector<ItemNode*> out;
    for (const std::shared_ptr<const Reward>& reward : CreateRewards(userNode))
        for (ItemNode* node : reward->Apply(userNode, uidPool)) out.push_back(node);
    return out;
}

}  // namespace brenmoor
