#pragma once
// One guest of a party lobby as the lobby menus show it: ids, leader and fake flags, and the
// public profile fields.
#include <cstdint>
#include <string>

#include "data/nodes/ISocialEntry.h"

namespace brenmoor {

class BrenmoorLocalUser;
class SocialNode;

class GuestModel final : public ISocialEntry {
public:
    explicit GuestModel(bool isFake);
    // A real guest known by id only: not fake, not leader, the profile still to come.
    explicit GuestModel(std::string userId);
    // A literal id would otherwise choose the bool constructor.
    explicit GuestModel(const char* userId) : GuestModel(std::string(userId)) {}
    // The local player: not fake, not leader, with the local user's own public profile.
    explicit GuestModel(BrenmoorLocalUser& localUser);

    void Update(const std::string& userId, bool isLeader);
    // Copies the analytics id, the profile's name, flag and avatar, and the Facebook fields.
    void Update(const SocialNode& socialNode);

    std::string userId;
    std::string name;
    bool isLeader = false;
    bool isFake = false;
    std::string analyticsId;
    std::int32_t flagId = 0;
    std::int32_t avatarId = 0;
    bool useFacebookAvatar = false;
    bool useFacebookName = false;
    std::string facebookId;

    const AvatarDescription* avatar() const override;
    const FlagDescription* flag() const override;
    std::string GetUserId() const override { return userId; }
    std::string GetName() const override { return name; }
    bool GetUseFacebookAvatar() const override { return useFacebookAvatar; }
    bool GetUseFacebookName() const override { return useFacebookName; }
    std::string GetFacebookId() const override { return facebookId; }
};

}  // namespace brenmoor
