#pragma once
// The friend records kept in the preferences: the viewed marks and the Facebook ids the user
// service has dealt with.
#include <optional>
#include <string>
#include <vector>

#include "engine/reflection/Reflection.h"

namespace brenmoor {

// Ids already seen in a friends screen.
struct IdsViewed {
    std::vector<std::string> ids;
    BRENMOOR_STRUCT(IdsViewed, ids)
};

// The Facebook ids the user service reported as processed and those it asked to see again.
// Both are sets; a null array counts as empty.
struct FacebookAddFriendsCacheIds {
    std::optional<std::vector<std::string>> processedFacebookIds;
    std::optional<std::vector<std::string>> retryFacebookIds;

    // The given ids, in order, that are in neither set.
    std::vector<std::string> GetNewIds(const std::vector<std::string>& facebookIds) const;
    void AddProcessedFacebookIds(const std::vector<std::string>& ids);
    void AddRetryFacebookIds(const std::vector<std::string>& ids);

    BRENMOOR_STRUCT(FacebookAddFriendsCacheIds, processedFacebookIds, retryFacebookIds)
};

}  // namespace brenmoor
