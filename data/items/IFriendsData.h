#pragma once
// The player's friend list as the user and the requirement context read it.
#include <string>

namespace brenmoor {

class IFriendsData {
public:
    virtual ~IFriendsData() = default;
    virtual int friendCount() const = 0;
    virtual bool IsFriend(const std::string& userId) const = 0;
};

}  // namespace brenmoor
