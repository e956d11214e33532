/*
 * Keeps a guild's membership in three places, the owner id, the manager list and the member list,
 * and copies guilds, applications and invites out of service nodes. Adding checks all three places
 * so that a user gets one role at a time, and changing a role is a removal followed by an
 * addition. The list helpers build new lists instead of editing in place.
 */
#include "social/guilds/library/Guild.h"

#include <algorithm>

namespace brenmoor::guilds {

namespace {

bool ListContains(const UserIds& list, const std::string& userId) {
    return list && std::find(list->begin(), list->end(), userId) != list->end();
}

// A new list of the entries other than the user, in order.
UserIds Without(const UserIds& list, const std::string& userId) {
    // The list is dereferenced unchecked, so callers must first find the user with ListContains,
    // which is false for an absent list.
    std::vector<std::string> out;
    for (const std::string& entry : *list)
        if (entry != userId) out.push_back(entry);
    return out;
}

// An absent list becomes a list of one. Duplicates are not looked for here; TryAddUser has done
// that.
UserIds With(const UserIds& list, const std::string& userId) {
    std::vector<std::string> out = list ? *list : std::vector<std::string>();
    out.push_back(userId);
    return out;
}

}  // namespace

Guild::Guild(const IDetailGuildNode& node)
    : id_(node.GetId()),
      avatarId_(node.GetAvatarId()),
      name_(node.GetName()),
      description_(node.GetDescription()),
      language_(node.GetLanguage()),
      joinPolicy_(node.GetJoinPolicy()),
      playStyle_(node.GetPlayStyle()),
      ownerUserId_(node.GetOwnerUserId()),
      managerUserIds_(node.GetManagerUserIds()),
      memberUserIds_(node.GetMemberUserIds()) {}

// The cast picks the other constructor; without it this one would match again and delegate to
// itself.
Guild::Guild(const IOwnDetailGuildNode& node) : Guild(static_cast<const IDetailGuildNode&>(node)) {
    channel_ = node.GetChannel();
}

std::optional<Role> Guild::GetRole(const std::string& userId) const {
    if (ownerUserId_ && *ownerUserId_ == userId) return Role::Owner;
    if (ListContains(managerUserIds_, userId)) return Role::Manager;
    if (ListContains(memberUserIds_, userId)) return Role::Member;
    return std::nullopt;
}

// Looks in the same order as GetRole and stops at the first place that holds the user.
bool Guild::TryRemoveUser(const std::string& userId) {
    if (ownerUserId_ && *ownerUserId_ == userId) {
        // Empty, not absent: the guild had an owner who was removed.
        ownerUserId_ = std::string();
        return true;
    }
    if (ListContains(managerUserIds_, userId)) {
        managerUserIds_ = Without(managerUserIds_, userId);
        return true;
    }
    if (ListContains(memberUserIds_, userId)) {
        memberUserIds_ = Without(memberUserIds_, userId);
        return true;
    }
    return false;
}

bool Guild::TryAddUser(const std::string& userId, Role role) {
    // An emptied owner is left out of this list, so it blocks nobody from being added.
    const std::vector<std::string> all = allUserIds();
    if (std::find(all.begin(), all.end(), userId) != all.end()) return false;
    switch (role) {
        case Role::Member:
            memberUserIds_ = With(memberUserIds_, userId);
            break;
        case Role::Manager:
            managerUserIds_ = With(managerUserIds_, userId);
            break;
        case Role::Owner:
            // The previous owner, if any, is thereby out of the guild.
            ownerUserId_ = userId;
            break;
        default:
            break;
    }
    return true;
}

// The removal must come first, since TryAddUser refuses a user still present. Its result is not
// used, so a user who was in no list is simply added. The user goes to the end of the new list:
// with managers {m} and members {a, b, c}, making b a manager gives {m, b} and {a, c}.
bool Guild::TryUpdateUser(const std::string& userId, Role newRole) {
    TryRemoveUser(userId);
    return TryAddUser(userId, newRole);
}

std::vector<std::string> Guild::allUserIds() const {
    std::vector<std::string> out;
    // TryRemoveUser leaves an empty owner id, which must not count as a user: with two managers
    // and three members, usersCount is then 5.
    if (ownerUserId_ && !ownerUserId_->empty()) out.push_back(*ownerUserId_);
    if (managerUserIds_) out.insert(out.end(), managerUserIds_->begin(), managerUserIds_->end());
    if (memberUserIds_) out.insert(out.end(), memberUserIds_->begin(), memberUserIds_->end());
    return out;
}

// An id missing from the node becomes an empty string, and Contains compares against that.
GuildApplication::GuildApplication(const IGuildApplicationNode& node)
    : guildId_(node.GetGuildId().value_or(std::string())),
      userId_(node.GetUserId().value_or(std::string())),
      createdAt_(node.GetCreatedAt()) {}

GuildInvite::GuildInvite(const IGuildInviteNode& node)
    : guildId_(node.GetGuildId().value_or(std::string())),
      senderId_(node.GetSenderId().value_or(std::string())),
      createdAt_(node.GetCreatedAt()) {}

}  // namespace brenmoor::guilds
