#include "data/saves/SaveNodeExtensions.h"

#include <algorithm>

#include "core/utils/RandomUtils.h"

namespace brenmoor {

namespace {

const BucketRewardsItemDescription& RewardBucketOf(const BucketRewardsItemNode& node) {
    const auto* d = DescriptionDatabase::instance().FindDescription<BucketRewardsItemDescription>(node.id);
    if (d == nullptr) throw SaveDataError("No reward bucket description with id " + std::to_string(node.id));
    return *d;
}

BucketRewardEntryNode* FindRewardEntry(const BucketRewardsItemNode& node, int32_t id) {
    if (!node.rewardEntries) return nullptr;
    for (const auto& n : *node.rewardEntries)
        if (n && n->id == id) return n.get();
    return nullptr;
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool Contains(const std::optional<std::vector<std::string>>& ids, const std::string& id) {
    return ids && Contains(*ids, id);
}

void Append(std::optional<std::vector<std::string>>& ids, const std::string& id) {
    if (!ids) ids.emplace();
    ids->push_back(id);
}

void RemoveFirst(std::vector<std::string>& ids, const std::string& id) {
    const auto it = std::find(ids.begin(), ids.end(), id);
    if (it != ids.end()) ids.erase(it);
}

void RemoveAll(std::optional<std::vector<std::string>>& ids, const std::string& id) {
    if (ids) std::erase(*ids, id);
}

}  // namespace

// ---- reward buckets ----

std::vector<const BucketRewardsEntryDescription*> BucketRewardsItemNodeExtensions::GetRewardsEntriesLeft(
    const BucketRewardsItemNode& bucketRewardsItemNode) {
    std::vector<const BucketRewardsEntryDescription*> left;
    for (const auto& e : RewardBucketOf(bucketRewardsItemNode).rewardsEntries) {
        if (!e) continue;
        const BucketRewardEntryNode* node = FindRewardEntry(bucketRewardsItemNode, e->id);
        if (node == nullptr ? e->weight() > 0 : node->count < e->weight()) left.push_back(e.get());
    }
    return left;
}

void BucketRewardsItemNodeExtensions::LootRewardsEntry(BucketRewardsItemNode& bucketRewardsItemNode,
                                                       int32_t rewardsEntryId) {
    if (IsEmpty(bucketRewardsItemNode)) Reset(bucketRewardsItemNode);
    BucketRewardEntryNode* node = FindRewardEntry(bucketRewardsItemNode, rewardsEntryId);
    if (node == nullptr) {
        if (!bucketRewardsItemNode.rewardEntries) bucketRewardsItemNode.rewardEntries.emplace();
        auto added = std::make_unique<BucketRewardEntryNode>();
        added->id = rewardsEntryId;
        node = bucketRewardsItemNode.rewardEntries->emplace_back(std::move(added)).get();
    }
    ++node->count;
}

const BucketRewardsEntryDescription* BucketRewardsItemNodeExtensions::PickNextRewardsEntry(
    BucketRewardsItemNode& bucketRewardsItemNode) {
    if (IsEmpty(bucketRewardsItemNode)) Reset(bucketRewardsItemNode);
    const BucketRewardsEntryDescription* picked =
        RandomUtils::PickRandomWeightable(GetRewardsEntriesLeft(bucketRewardsItemNode));
    if (picked == nullptr) return nullptr;
    LootRewardsEntry(bucketRewardsItemNode, picked->id);
    return picked;
}

// ---- friends ----

void FriendsNodeExtensions::AddFriend(FriendsNode& friendsNode, const std::string& userId, bool autoAdded) {
    if (!Contains(friendsNode.friendIds, userId)) friendsNode.friendIds.push_back(userId);
    if (autoAdded && !Contains(friendsNode.autoAddedFriendIds, userId))
        friendsNode.autoAddedFriendIds.push_back(userId);
}

void FriendsNodeExtensions::RemoveFriend(FriendsNode& friendsNode, const std::string& userId) {
    RemoveFirst(friendsNode.friendIds, userId);
}

bool FriendsNodeExtensions::IsFriend(const FriendsNode& friendsNode, const std::string& userId) {
    return Contains(friendsNode.friendIds, userId);
}

bool FriendsNodeExtensions::CanAddFriendWithFacebook(const FriendsNode& friendsNode, const std::string& userId) {
    if (IsFriend(friendsNode, userId)) return false;
    return !Contains(friendsNode.autoAddedFriendIds, userId);
}

// ---- guilds ----

std::optional<Role> GuildNodeExtensions::GetRole(const DetailGuildNode& guildNode, const std::string& userId) {
    if (guildNode.ownerUserId && *guildNode.ownerUserId == userId) return Role::Owner;
    if (Contains(guildNode.managerUserIds, userId)) return Role::Manager;
    if (Contains(guildNode.memberUserIds, userId)) return Role::Member;
    return std::nullopt;
}

void GuildNodeExtensions::AddUser(DetailGuildNode& guildNode, Role role, const std::string& userId) {
    switch (role) {
        case Role::Member: AddMember(guildNode, userId); return;
        case Role::Manager: AddManager(guildNode, userId); return;
        case Role::Owner: ReplaceOwner(guildNode, userId); return;
    }
}

bool GuildNodeExtensions::TryRemoveUser(DetailGuildNode& guildNode, Role role, const std::string& userId) {
    switch (role) {
        case Role::Owner: return TryRemoveOwner(guildNode);
        case Role::Manager: RemoveManager(guildNode, userId); return true;
        case Role::Member: RemoveMember(guildNode, userId); return true;
    }
    return true;
}

void GuildNodeExtensions::AddMember(DetailGuildNode& guildNode, const std::string& userId) {
    Append(guildNode.memberUserIds, userId);
}

void GuildNodeExtensions::AddManager(DetailGuildNode& guildNode, const std::string& userId) {
    Append(guildNode.managerUserIds, userId);
}

void GuildNodeExtensions::RemoveMember(DetailGuildNode& guildNode, const std::string& userId) {
    if (guildNode.memberUserIds) RemoveFirst(*guildNode.memberUserIds, userId);
}

void GuildNodeExtensions::RemoveManager(DetailGuildNode& guildNode, const std::string& userId) {
    if (guildNode.managerUserIds) RemoveFirst(*guildNode.managerUserIds, userId);
}

void GuildNodeExtensions::ReplaceOwner(DetailGuildNode& guildNode, const std::string& userId) {
    if (guildNode.ownerUserId && *guildNode.ownerUserId == userId) return;
    if (guildNode.ownerUserId) AddManager(guildNode, *guildNode.ownerUserId);
    // One role per user: the new owner is no longer a manager or a member.
    RemoveAll(guildNode.managerUserIds, userId);
    RemoveAll(guildNode.memberUserIds, userId);
    guildNode.ownerUserId = userId;
}

bool GuildNodeExtensions::TryRemoveOwner(DetailGuildNode& guildNode) {
    if (guildNode.managerUserIds && TryTransferOwnership(guildNode, &*guildNode.managerUserIds)) return true;
    if (guildNode.memberUserIds && TryTransferOwnership(guildNode, &*guildNode.memberUserIds)) return true;
    return false;
}

bool GuildNodeExtensions::TryTransferOwnership(DetailGuildNode& guildNode, const std::vector<std::string>* userIds) {
    if (userIds == nullptr || userIds->empty()) return false;
    const std::string newOwner =
        (*userIds)[static_cast<size_t>(RandomUtils::RangeInt(0, static_cast<int32_t>(userIds->size())))];
    RemoveAll(guildNode.managerUserIds, newOwner);
    RemoveAll(guildNode.memberUserIds, newOwner);
    guildNode.ownerUserId = newOwner;
    return true;
}

}  // namespace brenmoor
