#pragma once
// What lists of players show of one: avatar, flag, ids, name and the Facebook choices.
#include <optional>
#include <string>

namespace brenmoor {

class AvatarDescription;
class FlagDescription;

class ISocialEntry {
public:
    virtual ~ISocialEntry() = default;
    virtual const AvatarDescription* avatar() const = 0;
    virtual const FlagDescription* flag() const = 0;
    virtual std::string GetUserId() const = 0;
    virtual std::string GetName() const = 0;
    virtual bool GetUseFacebookAvatar() const = 0;
    virtual bool GetUseFacebookName() const = 0;
    virtual std::string GetFacebookId() const = 0;
};

class ISocialLeaderboardEntry : public virtual ISocialEntry {
public:
    virtual int32_t GetPoints() const = 0;
};

}  // namespace brenmoor
