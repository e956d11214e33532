#pragma once
// The user service's answer to "get or create the user" (placeholder of the result node).
#include <memory>
#include <string>

#include "core/time/DateTime.h"
#include "data/items/ItemNodes.h"

namespace brenmoor {

struct ServerResultNode {
    std::string error;
    std::string errorDetail;
    int32_t balanceVersion = 0;
    std::string clientVersion;
};

struct UserResultNode : ServerResultNode {
    bool isSandbox = false;
    DateTime serverTime;
    std::string sessionToken;
    std::string countryCode;
    // Absent when the backend sent none.
    std::shared_ptr<LocalUserNode> userNode;
};

}  // namespace brenmoor
