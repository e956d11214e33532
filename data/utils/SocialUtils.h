#pragma once
// A player's avatar and flag, with the not-available look (player skin 10012) as fallback,
// and a leaderboard row made from a player's public record.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/items/PlayerItems.h"
#include "data/nodes/SocialNode.h"

namespace brenmoor {

class AvatarDescription;
class FlagDescription;
class SocialLeaderboardNode;

struct SocialUtils {
    // The avatar of an id of at least 1 the database knows, else the placeholder profile's.
    static const AvatarDescription* GetAvatarDescription(int32_t avatarId);
    static const FlagDescription* GetFlagDescription(int32_t flagId);
};

struct LeaderboardUtils {
    // A row with the profile's avatar, flag and name, the record's ids and social-network
    // choices, and the points. (The row is the backend's node; any type with those fields works.)
    template <typename Node = SocialLeaderboardNode>
    static std::unique_ptr<Node> CreateSocialLeaderboardNode(const SocialNode& socialNode, int32_t challengePoints) {
        auto row = std::make_unique<Node>();
        if (const PlayerProfileItemNode* profile = socialNode.playerProfile.get()) {
            row->avatarId = profile->avatarId;
            row->flagId = profile->flagId;
            row->name = profile->name;
            row->useFacebookAvatar = profile->useFacebookAvatar;
            row->useFacebookName = profile->useFacebookName;
        }
        row->userId = socialNode.userId;
        row->facebookId = socialNode.facebookId;
        row->points = challengePoints;
        return row;
    }
};

}  // namespace brenmoor
