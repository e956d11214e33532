/*
 * Fills a lobby guest from an id, from the local user or from a SocialNode. The Update overload
 * with a node supplies the profile fields, and avatar() and flag() look up their descriptions from
 * the stored ids on each call.
 */
#include "social/GuestModel.h"

#include <memory>
#include <utility>

#include "data/items/BrenmoorLocalUser.h"
#include "data/nodes/SocialNode.h"
#include "data/utils/SocialUtils.h"

namespace brenmoor {

GuestModel::GuestModel(bool isFake_) : isFake(isFake_) {}

GuestModel::GuestModel(std::string userId_) : userId(std::move(userId_)) {}

GuestModel::GuestModel(BrenmoorLocalUser& localUser) : userId(localUser.userId) {
    // A null node leaves the guest with its id alone.
    if (std::unique_ptr<SocialNode> node = localUser.GetSocialUserNode()) Update(*node);
}

const AvatarDescription* GuestModel::avatar() const { return SocialUtils::GetAvatarDescription(avatarId); }

const FlagDescription* GuestModel::flag() const { return SocialUtils::GetFlagDescription(flagId); }

void GuestModel::Update(const std::string& userId_, bool isLeader_) {
    userId = userId_;
    isLeader = isLeader_;
}

void GuestModel::Update(const SocialNode& socialNode) {
    analyticsId = socialNode.analyticsId.value_or(std::string());
    facebookId = socialNode.facebookId.value_or(std::string());
    // Without a profile the earlier name, flag, avatar and Facebook choices stay, while the two
    // ids above are already overwritten, with empty text if absent.
    if (socialNode.playerProfile) {
        name = socialNode.playerProfile->name.value_or(std::string());
        flagId = socialNode.playerProfile->flagId;
        avatarId = socialNode.playerProfile->avatarId;
        useFacebookAvatar = socialNode.playerProfile->useFacebookAvatar;
        useFacebookName = socialNode.playerProfile->useFacebookName;
    }
}

}  // namespace brenmoor
