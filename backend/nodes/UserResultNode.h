#pragma once
// The account answers: the user record with its session, a switched account, and the
// account another sign-in identity belongs to.
#include <memory>
#include <optional>
#include <string>

#include "backend/nodes/ServerResultNode.h"
#include "core/time/DateTime.h"
#include "data/items/ItemNodes.h"

namespace brenmoor {

class UserResultNode : public ServerResultNode {
public:
    // A test user (analytics stops for it).
    bool isSandbox = false;
    // Milliseconds since the Unix epoch.
    int64_t serverTime = 0;
    // The session credential; never logged.
    std::optional<std::string> sessionToken;
    std::optional<std::string> countryCode;
    // Absent when the backend sent none.
    std::unique_ptr<LocalUserNode> userNode;
    BRENMOOR_REFLECT(UserResultNode, ServerResultNode, isSandbox, serverTime, sessionToken, countryCode, userNode)
};
BRENMOOR_REGISTER(UserResultNode)

class SwitchAccountResultNode : public ServerResultNode {
public:
    std::optional<std::string> analyticsId;
    std::optional<std::string> sessionToken;
    BRENMOOR_REFLECT(SwitchAccountResultNode, ServerResultNode, analyticsId, sessionToken)
};
BRENMOOR_REGISTER(SwitchAccountResultNode)

class OtherAccountResultNode : public ServerResultNode {
public:
    // The sign-in identity belongs to another account than the current user's.
    bool other = false;
    std::optional<std::string> userId;
    std::optional<std::string> name;
    int32_t coins = 0;
    int32_t cash = 0;
    DateTime updateTime;
    BRENMOOR_REFLECT(OtherAccountResultNode, ServerResultNode, other, userId, name, coins, cash, updateTime)
};
BRENMOOR_REGISTER(OtherAccountResultNode)

}  // namespace brenmoor
