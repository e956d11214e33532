#include "backend/nodes/SocialResultNodes.h"

#include <algorithm>

namespace brenmoor {

const AvatarDescription* BasicSocialNode::avatar() const {
    PlayerProfileItemNode profile;
    profile.avatarId = avatarId;
    return profile.avatar();
}

const FlagDescription* BasicSocialNode::flag() const {
    PlayerProfileItemNode profile;
    profile.flagId = flagId;
    return profile.flag();
}

bool SocialsResultNode::DeserializeBinary(std::string* failure) {
    if (!socials) return true;
    std::erase_if(*socials, [](const std::unique_ptr<SocialNode>& entry) { return entry == nullptr; });
    for (auto& entry : *socials) {
        std::string reason;
        if (!entry->DeserializeBinary(&reason)) {
            if (failure != nullptr) *failure = reason;
            return false;
        }
    }
    return true;
}

}  // namespace brenmoor
