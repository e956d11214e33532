#pragma once
// Edits of particular nodes of the offline save tree: appointment timers, task and reward
// bucket draws, the friend list and the player's guild.
#include <optional>
#include <string>
#include <vector>

#include "core/time/DateTime.h"
#include "data/costs/Appointment.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/Bucket.h"
#include "data/items/BucketRewards.h"
#include "data/items/RewardNodes.h"
#include "data/saves/GameSaveNode.h"
#include "data/saves/ItemNodeExtensions.h"

namespace brenmoor {

struct AppointmentNodeExtensions {
    static bool HasStarted(const AppointmentNode& appointment) { return appointment.startTime > 0; }
    // Milliseconds with fractions (negative before the start); 0 when not started.
    static double GetElapsedTimeMilliseconds(const AppointmentNode& appointment, DateTime now) {
        if (!HasStarted(appointment)) return 0.0;
        return (now - DateTime::FromUnixMilliseconds(appointment.startTime)).TotalMilliseconds();
    }
    static bool IsCompleted(const AppointmentNode& appointment, DateTime now) {
        if (!HasStarted(appointment)) return false;
        if (appointment.skipped) return true;
        return GetElapsedTimeMilliseconds(appointment, now) >= appointment.duration;
    }
    static bool IsActive(const AppointmentNode& appointment, DateTime now) {
        return HasStarted(appointment) && !IsCompleted(appointment, now);
    }
};

// Task buckets on their node; T is the bucket's entry description kind.
struct BucketItemNodeExtensions {
    static void Reset(BucketItemNode& bucketItemNode) { bucketItemNode.entries.emplace(); }

    template <class T>
    static std::vector<const T*> GetEntriesLeft(const BucketItemNode& bucketItemNode) {
        std::vector<const T*> left;
        for (const auto& e : DescriptionOf<T>(bucketItemNode).entries) {
            if (!e) continue;
            const BucketEntryNode* node = FindEntry(bucketItemNode, e->id());
            if (node == nullptr || node->count() < e->GetCount()) left.push_back(e.get());
        }
        return left;
    }
    template <class T>
    static bool IsEmpty(const BucketItemNode& bucketItemNode) {
        return GetEntriesLeft<T>(bucketItemNode).empty();
    }
    template <class T>
    static bool ShouldReset(const BucketItemNode& bucketItemNode) {
        if (IsEmpty<T>(bucketItemNode)) return true;
        int64_t drawn = 0;
        if (bucketItemNode.entries)
            for (const auto& n : *bucketItemNode.entries)
                if (n) drawn += n->count();
        return drawn >= DescriptionOf<T>(bucketItemNode).resetCount;
    }
    // Records that the entry was drawn (the caller names it), refilling first when due.
    template <class T>
    static void PickEntry(BucketItemNode& bucketItemNode, int32_t entryId) {
        if (ShouldReset<T>(bucketItemNode)) Reset(bucketItemNode);
        BucketEntryNode* node = FindEntry(bucketItemNode, entryId);
        if (node == nullptr) {
            if (!bucketItemNode.entries) bucketItemNode.entries.emplace();
            auto added = std::make_unique<BucketEntryNode>();
            added->id = entryId;
            node = bucketItemNode.entries->emplace_back(std::move(added)).get();
        }
        node->count(node->count() + 1);
    }

private:
    template <class T>
    static const BucketItemDescription<T>& DescriptionOf(const BucketItemNode& node) {
        const auto* d = DescriptionDatabase::instance().FindDescription<BucketItemDescription<T>>(node.id);
        if (d == nullptr) throw SaveDataError("No bucket description with id " + std::to_string(node.id));
        return *d;
    }
    static BucketEntryNode* FindEntry(const BucketItemNode& bucketItemNode, int32_t id) {
        if (!bucketItemNode.entries) return nullptr;
        for (const auto& n : *bucketItemNode.entries)
            if (n && n->id == id) return n.get();
        return nullptr;
    }
};

// Reward buckets: an entry of weight w can be drawn w times per cycle; the bucket starts over
// only when every entry is used up.
struct BucketRewardsItemNodeExtensions {
    static void Reset(BucketRewardsItemNode& bucketRewardsItemNode) { bucketRewardsItemNode.rewardEntries.emplace(); }
    static std::vector<const BucketRewardsEntryDescription*> GetRewardsEntriesLeft(
        const BucketRewardsItemNode& bucketRewardsItemNode);
    static bool IsEmpty(const BucketRewardsItemNode& bucketRewardsItemNode) {
        return GetRewardsEntriesLeft(bucketRewardsItemNode).empty();
    }
    // A weighted draw among the entries left, recorded; null when nothing can be drawn.
    static const BucketRewardsEntryDescription* PickNextRewardsEntry(BucketRewardsItemNode& bucketRewardsItemNode);
    static void LootRewardsEntry(BucketRewardsItemNode& bucketRewardsItemNode, int32_t rewardsEntryId);
};

struct FriendsNodeExtensions {
    // A friend already on the list is not added twice.
    static void AddFriend(FriendsNode& friendsNode, const std::string& userId, bool autoAdded);
    // The automatic list keeps the id, so the social network does not add it again.
    static void RemoveFriend(FriendsNode& friendsNode, const std::string& userId);
    static bool IsFriend(const FriendsNode& friendsNode, const std::string& userId);
    static bool CanAddFriendWithFacebook(const FriendsNode& friendsNode, const std::string& userId);
    static const std::vector<std::string>& GetFriends(const FriendsNode& friendsNode) { return friendsNode.friendIds; }
    static int32_t GetFriendCount(const FriendsNode& friendsNode) {
        return static_cast<int32_t>(friendsNode.friendIds.size());
    }
};

enum class Role : int { Member = 10, Manager = 100, Owner = 1000 };
BRENMOOR_ENUM(Role, Member, Manager, Owner)

struct GuildNodeExtensions {
    static std::optional<Role> GetRole(const DetailGuildNode& guildNode, const std::string& userId);
    static void AddUser(DetailGuildNode& guildNode, Role role, const std::string& userId);
    static bool TryRemoveUser(DetailGuildNode& guildNode, Role role, const std::string& userId);
    static void AddMember(DetailGuildNode& guildNode, const std::string& userId);
    static void AddManager(DetailGuildNode& guildNode, const std::string& userId);
    static void RemoveMember(DetailGuildNode& guildNode, const std::string& userId);
    static void RemoveManager(DetailGuildNode& guildNode, const std::string& userId);
    // The old owner becomes a manager; the new owner leaves the manager and member lists.
    static void ReplaceOwner(DetailGuildNode& guildNode, const std::string& userId);
    // Ownership goes to a random manager, else a random member; false when there is neither.
    static bool TryRemoveOwner(DetailGuildNode& guildNode);
    // The new owner, drawn uniformly from the ids, leaves the manager and member lists.
    static bool TryTransferOwnership(DetailGuildNode& guildNode, const std::vector<std::string>* userIds);
};

}  // namespace brenmoor
