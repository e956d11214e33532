/*
 * Both lookups set one id in a temporary profile and return that profile's own answer, so the
 * fallback rules stay in PlayerProfileItemNode.
 */
#include "data/utils/SocialUtils.h"

#include "data/items/CosmeticDescriptions.h"
#include "data/items/PlayerSkinDatabase.h"

namespace brenmoor {

const AvatarDescription* SocialUtils::GetAvatarDescription(int32_t avatarId) {
    PlayerProfileItemNode profile;
    profile.avatarId = avatarId;
    return profile.avatar();
}

const FlagDescription* SocialUtils::GetFlagDescription(int32_t flagId) {
    PlayerProfileItemNode profile;
    profile.flagId = flagId;
    return profile.flag();
}

}  // namespace brenmoor
