#pragma once
// Friends, public profiles, leaderboards and presences as the backend answers them.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/nodes/ServerResultNode.h"
#include "data/nodes/IPresenceNode.h"
#include "data/nodes/ISocialEntry.h"
#include "data/nodes/SocialNode.h"

namespace brenmoor {

class BasicSocialNode : public JsonNode, public virtual ISocialEntry {
public:
    int32_t avatarId = 0;
    int32_t flagId = 0;
    std::optional<std::string> name;
    std::optional<std::string> facebookId;
    bool useFacebookAvatar = false;
    bool useFacebookName = false;
    std::optional<std::string> userId;
    bool disableGuildInvites = false;

    const AvatarDescription* avatar() const override;
    const FlagDescription* flag() const override;
    std::string GetUserId() const override { return userId.value_or(std::string()); }
    std::string GetName() const override { return name.value_or(std::string()); }
    bool GetUseFacebookAvatar() const override { return useFacebookAvatar; }
    bool GetUseFacebookName() const override { return useFacebookName; }
    std::string GetFacebookId() const override { return facebookId.value_or(std::string()); }
    BRENMOOR_REFLECT(BasicSocialNode, JsonNode, avatarId, flagId, name, facebookId, useFacebookAvatar, useFacebookName,
                     userId, disableGuildInvites)
};
BRENMOOR_REGISTER(BasicSocialNode)

class SocialLeaderboardNode : public BasicSocialNode, public virtual ISocialLeaderboardEntry {
public:
    int32_t points = 0;
    int32_t GetPoints() const override { return points; }
    BRENMOOR_REFLECT(SocialLeaderboardNode, BasicSocialNode, points)
};
BRENMOOR_REGISTER(SocialLeaderboardNode)

class HallOfFameLeaderboardSeasonScoreNode : public BasicSocialNode, public virtual ISocialLeaderboardEntry {
public:
    int32_t points = 0;
    int32_t GetPoints() const override { return points; }
    BRENMOOR_REFLECT(HallOfFameLeaderboardSeasonScoreNode, BasicSocialNode, points)
};
BRENMOOR_REGISTER(HallOfFameLeaderboardSeasonScoreNode)

class HallOfFameLeaderboardSeasonNode : public JsonNode {
public:
    int32_t seasonId = 0;
    std::optional<std::vector<std::unique_ptr<HallOfFameLeaderboardSeasonScoreNode>>> scores;
    BRENMOOR_REFLECT(HallOfFameLeaderboardSeasonNode, JsonNode, seasonId, scores)
};
BRENMOOR_REGISTER(HallOfFameLeaderboardSeasonNode)

class FriendsResultNode : public ServerResultNode {
public:
    std::optional<std::vector<std::string>> friendIds;
    int32_t friendsMax = 0;
    BRENMOOR_REFLECT(FriendsResultNode, ServerResultNode, friendIds, friendsMax)
};
BRENMOOR_REGISTER(FriendsResultNode)

class FacebookFriendsResultNode : public ServerResultNode {
public:
    std::optional<std::vector<std::string>> addedFriendIds;
    std::optional<std::vector<std::string>> processedFacebookIds;
    std::optional<std::vector<std::string>> retryFacebookIds;
    BRENMOOR_REFLECT(FacebookFriendsResultNode, ServerResultNode, addedFriendIds, processedFacebookIds,
                     retryFacebookIds)
};
BRENMOOR_REGISTER(FacebookFriendsResultNode)

class SocialsResultNode : public ServerResultNode {
public:
    std::optional<std::vector<std::unique_ptr<SocialNode>>> socials;

    // Drops absent entries, then decodes every entry's binary profile in order. False (with
    // the reason in `failure` when given) at the first profile that cannot be decoded.
    bool DeserializeBinary(std::string* failure = nullptr);
    BRENMOOR_REFLECT(SocialsResultNode, ServerResultNode, socials)
};
BRENMOOR_REGISTER(SocialsResultNode)

class SocialProfilesResultNode : public ServerResultNode {
public:
    std::optional<std::vector<std::unique_ptr<BasicSocialNode>>> basicSocials;
    BRENMOOR_REFLECT(SocialProfilesResultNode, ServerResultNode, basicSocials)
};
BRENMOOR_REGISTER(SocialProfilesResultNode)

class SocialLeaderboardResultNode : public ServerResultNode {
public:
    std::optional<std::vector<std::unique_ptr<SocialLeaderboardNode>>> scores;
    BRENMOOR_REFLECT(SocialLeaderboardResultNode, ServerResultNode, scores)
};
BRENMOOR_REGISTER(SocialLeaderboardResultNode)

class WeeklyChallengeLeaderboardNode : public ServerResultNode {
public:
    std::optional<std::vector<std::unique_ptr<SocialLeaderboardNode>>> scores;
    // The challenge's start, milliseconds since the Unix epoch.
    int64_t startTime = 0;
    std::optional<std::string> groupId;
    BRENMOOR_REFLECT(WeeklyChallengeLeaderboardNode, ServerResultNode, scores, startTime, groupId)
};
BRENMOOR_REGISTER(WeeklyChallengeLeaderboardNode)

class HallOfFameLeaderboardResultNode : public ServerResultNode {
public:
    std::optional<std::vector<std::unique_ptr<HallOfFameLeaderboardSeasonNode>>> seasons;
    BRENMOOR_REFLECT(HallOfFameLeaderboardResultNode, ServerResultNode, seasons)
};
BRENMOOR_REGISTER(HallOfFameLeaderboardResultNode)

class PresenceNode : public JsonNode, public IPresenceNode {
public:
    std::optional<std::string> userId;
    PresenceState state = PresenceState::Offline;
    std::optional<std::map<std::string, JsonValue>> context;
    std::optional<std::string> onlineAt;

    PresenceState GetState() const override { return state; }
    const std::optional<std::map<std::string, JsonValue>>& GetContext() const override { return context; }
    BRENMOOR_REFLECT(PresenceNode, JsonNode, userId, state, context, onlineAt)
};
BRENMOOR_REGISTER(PresenceNode)

class PresencesResultNode : public ServerResultNode {
public:
    std::optional<std::vector<std::unique_ptr<PresenceNode>>> presences;
    BRENMOOR_REFLECT(PresencesResultNode, ServerResultNode, presences)
};
BRENMOOR_REGISTER(PresencesResultNode)

class LeaderboardScoreNode : public JsonNode {
public:
    std::optional<std::string> userId;
    int32_t points = 0;
    BRENMOOR_REFLECT(LeaderboardScoreNode, JsonNode, userId, points)
};
BRENMOOR_REGISTER(LeaderboardScoreNode)

// The game server a presence points at.
struct PresenceContext {
    std::optional<std::map<std::string, JsonValue>> gameServer;
    BRENMOOR_STRUCT(PresenceContext, gameServer)
};

}  // namespace brenmoor
