#pragma once
// The player's friend list as menus, counters, presence and the friends leaderboard read it:
// the friends, the invitations received and not yet answered, and the "new" counts.
#include <string>
#include <vector>

#include "engine/Event.h"

namespace brenmoor {

// An invitation received through the messenger: the message that carried it (what the server
// needs to accept or reject it) and its sender. Invites are looked up by sender.
struct FriendInvite {
    std::string messageId;
    std::string userId;
    friend bool operator==(const FriendInvite&, const FriendInvite&) = default;
};

class IFriendsData {
public:
    virtual ~IFriendsData() = default;
    engine::Event<const std::string&> FriendAddedEvent;
    engine::Event<const std::string&> FriendRemovedEvent;
    engine::Event<const FriendInvite&> FriendInviteReceivedEvent;
    // "The new counts may have changed."
    engine::Event<> NewFriendsViewedEvent;
    engine::Event<> NewFriendInvitesViewedEvent;

    virtual int friendCount() const = 0;
    // In list order.
    virtual const std::vector<std::string>& GetFriends() const = 0;
    // In arrival order.
    virtual const std::vector<FriendInvite>& GetFriendInvites() const = 0;
    // Friends not yet seen in the friends list.
    virtual int GetNewFriendCount() const = 0;
    // Every pending invite, seen or not.
    virtual int GetNewFriendInviteCount() const = 0;
    virtual bool HasMaxFriendCount() const = 0;
    virtual bool IsFriend(const std::string& userId) const = 0;
};

}  // namespace brenmoor
