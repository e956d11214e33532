#pragma once
// The friend rules: friend-code bounds and the retry and poll intervals, in seconds.
#include <cstdint>

#include "data/descriptions/Description.h"

namespace brenmoor {

class FriendsDescription : public Description {
public:
    // Time after the last attempt before already processed Facebook friends are sent again.
    int32_t addFacebookFriendsRetryTime = 604800;
    // A typed friend code is accepted when its length lies between the two, both included.
    int32_t minFriendCodeCharacterCount = 5;
    int32_t maxFriendCodeCharacterCount = 16;
    // Time-to-live of a cached public profile of another user.
    int32_t pollFriendSocialsTime = 300;

    BRENMOOR_REFLECT(FriendsDescription, Description, addFacebookFriendsRetryTime, minFriendCodeCharacterCount,
                     maxFriendCodeCharacterCount, pollFriendSocialsTime)
};
BRENMOOR_REGISTER(FriendsDescription)

}  // namespace brenmoor
