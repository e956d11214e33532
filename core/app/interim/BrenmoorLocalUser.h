#pragma once
// Stand-in for the game's local user until the items layer builds the real one.
#include <memory>
#include <string>

#include "core/app/interim/LocalUserNode.h"

namespace brenmoor {
// Kept apart from the real types of the same names until the switch.
namespace interim {

class BrenmoorLocalUser {
public:
    explicit BrenmoorLocalUser(const LocalUserNode& node) : userId(node.userId), timeOffset(node.timeOffset) {}
    virtual ~BrenmoorLocalUser() = default;

    std::string userId;
    // The per-user clock offset in seconds.
    float timeOffset = 0.0f;
};

// The friend list as the user reads it (IFriendsData of the items layer).
class IFriendsData {
public:
    virtual ~IFriendsData() = default;
    virtual int friendCount() const = 0;
    virtual bool IsFriend(const std::string& userId) const = 0;
};

// Builds the local user from its record (LocalUserFactory of the items layer).
class LocalUserFactory {
public:
    LocalUserFactory(std::string initialCustomLevelDescription, IFriendsData* friends)
        : initialCustomLevelDescription_(std::move(initialCustomLevelDescription)), friends_(friends) {}
    virtual ~LocalUserFactory() = default;
    virtual std::unique_ptr<BrenmoorLocalUser> CreateLocalUser(const LocalUserNode& node) {
        return std::make_unique<BrenmoorLocalUser>(node);
    }

private:
    std::string initialCustomLevelDescription_;
    IFriendsData* friends_;
};

// The questions requirements ask about the player (BrenmoorRequirementContext).
class BrenmoorRequirementContext {
public:
    explicit BrenmoorRequirementContext(BrenmoorLocalUser* user) : localUser(user) {}
    BrenmoorLocalUser* localUser;
};

}  // namespace interim

using interim::BrenmoorLocalUser;
using interim::BrenmoorRequirementContext;
using interim::IFriendsData;
using interim::ItemNode;
using interim::LocalUserFactory;
using interim::LocalUserNode;

}  // namespace brenmoor
