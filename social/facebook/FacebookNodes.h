#pragma once
// The Facebook records the game reads: the login record, the Graph API's answers and the
// result kinds of every Facebook call. Field names are the Graph API's own JSON keys; a field
// missing from an answer stays absent.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/nodes/LoginNodes.h"
#include "data/saves/JsonNode.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

// Sent to and compared with Facebook by the member name exactly as written.
enum class FacebookPermissionType : int32_t {
    email = 0,
    public_profile = 1,
    publish_actions = 2,
    user_friends = 3,
    user_likes = 4,
    user_birthday = 5,
    user_gender = 6,
};
BRENMOOR_ENUM(FacebookPermissionType, email, public_profile, publish_actions, user_friends, user_likes, user_birthday,
              user_gender)

// DIDNT_SEND is declared for callers and never produced.
enum class FacebookResponseType : int32_t { SUCCESS = 0, OAUTH_ERROR = 1, ERROR = 2, DIDNT_SEND = 3 };
BRENMOOR_ENUM(FacebookResponseType, SUCCESS, OAUTH_ERROR, ERROR, DIDNT_SEND)

enum class HttpMethod : int32_t { GET = 0, POST = 1, DELETE = 2 };
BRENMOOR_ENUM(HttpMethod, GET, POST, DELETE)

enum class FacebookOGActionType : int32_t { SEND = 0, ASKFOR = 1, TURN = 2 };
BRENMOOR_ENUM(FacebookOGActionType, SEND, ASKFOR, TURN)

std::string_view PermissionName(FacebookPermissionType permission);

// The wrapper's answer to every login and Graph call.
struct SocialResult {
    // Declared; this layer never sets it.
    bool cancelled = false;
    // The answer body on success: the Graph API's JSON, or for a login the token as JSON.
    std::optional<std::string> Text;
    // Absent or empty means success.
    std::optional<std::string> Error;
};

class FacebookPermissionsDataNode final : public JsonNode {
public:
    std::optional<std::string> permission;
    // "granted" counts as held.
    std::optional<std::string> status;
    BRENMOOR_REFLECT(FacebookPermissionsDataNode, JsonNode, permission, status)
};
BRENMOOR_REGISTER(FacebookPermissionsDataNode)

class FacebookPermissionsNode final : public JsonNode {
public:
    std::optional<std::vector<std::unique_ptr<FacebookPermissionsDataNode>>> data;
    BRENMOOR_REFLECT(FacebookPermissionsNode, JsonNode, data)
};
BRENMOOR_REGISTER(FacebookPermissionsNode)

class FacebookAgeRangeNode final : public JsonNode {
public:
    int32_t min = 0;
    int32_t max = 0;
    BRENMOOR_REFLECT(FacebookAgeRangeNode, JsonNode, min, max)
};
BRENMOOR_REGISTER(FacebookAgeRangeNode)

class FacebookPictureDataNode final : public JsonNode {
public:
    std::optional<std::string> url;
    bool is_silhouette = false;
    BRENMOOR_REFLECT(FacebookPictureDataNode, JsonNode, url, is_silhouette)
};
BRENMOOR_REGISTER(FacebookPictureDataNode)

class FacebookPictureNode final : public JsonNode {
public:
    std::unique_ptr<FacebookPictureDataNode> data;
    BRENMOOR_REFLECT(FacebookPictureNode, JsonNode, data)
};
BRENMOOR_REGISTER(FacebookPictureNode)

class FacebookUserNode final : public JsonNode {
public:
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::optional<std::string> first_name;
    std::optional<std::string> last_name;
    std::optional<std::string> gender;
    std::optional<std::string> birthday;
    std::unique_ptr<FacebookAgeRangeNode> age_range;
    std::unique_ptr<FacebookPictureNode> picture;
    // The picture's address, when the answer carried one.
    std::optional<std::string> PictureUrl() const;
    BRENMOOR_REFLECT(FacebookUserNode, JsonNode, id, name, first_name, last_name, gender, birthday, age_range, picture)
};
BRENMOOR_REGISTER(FacebookUserNode)

class FacebookFriendsNode final : public JsonNode {
public:
    std::optional<std::vector<std::unique_ptr<FacebookUserNode>>> data;
    BRENMOOR_REFLECT(FacebookFriendsNode, JsonNode, data)
};
BRENMOOR_REGISTER(FacebookFriendsNode)

class FacebookRequestNode final : public JsonNode {
public:
    std::optional<std::string> id;
    std::unique_ptr<FacebookUserNode> from;
    std::optional<std::string> data;
    std::optional<std::string> message;
    BRENMOOR_REFLECT(FacebookRequestNode, JsonNode, id, from, data, message)
};
BRENMOOR_REGISTER(FacebookRequestNode)

class FacebookRequestsNode final : public JsonNode {
public:
    std::optional<std::vector<std::unique_ptr<FacebookRequestNode>>> data;
    BRENMOOR_REFLECT(FacebookRequestsNode, JsonNode, data)
};
BRENMOOR_REGISTER(FacebookRequestsNode)

class FacebookRequestDialogResponseNode final : public JsonNode {
public:
    bool cancelled = false;
    // The new request's id.
    std::optional<std::string> request;
    // The recipients' ids.
    std::optional<std::vector<std::string>> to;
    BRENMOOR_REFLECT(FacebookRequestDialogResponseNode, JsonNode, cancelled, request, to)
};
BRENMOOR_REGISTER(FacebookRequestDialogResponseNode)

class FacebookInviteDialogResponseNode final : public JsonNode {
public:
    bool cancelled = false;
    BRENMOOR_REFLECT(FacebookInviteDialogResponseNode, JsonNode, cancelled)
};
BRENMOOR_REGISTER(FacebookInviteDialogResponseNode)

class FacebookIDResponseNode final : public JsonNode {
public:
    std::optional<std::string> id;
    BRENMOOR_REFLECT(FacebookIDResponseNode, JsonNode, id)
};
BRENMOOR_REGISTER(FacebookIDResponseNode)

class FacebookPageNode final : public JsonNode {
public:
    std::optional<std::string> id;
    BRENMOOR_REFLECT(FacebookPageNode, JsonNode, id)
};
BRENMOOR_REGISTER(FacebookPageNode)

class FacebookLikesNode final : public JsonNode {
public:
    std::optional<std::vector<std::unique_ptr<FacebookPageNode>>> data;
    BRENMOOR_REFLECT(FacebookLikesNode, JsonNode, data)
};
BRENMOOR_REGISTER(FacebookLikesNode)

class FacebookAchievementDataAchievementNode final : public JsonNode {
public:
    std::optional<std::string> url;
    BRENMOOR_REFLECT(FacebookAchievementDataAchievementNode, JsonNode, url)
};
BRENMOOR_REGISTER(FacebookAchievementDataAchievementNode)

class FacebookAchievementDataNode final : public JsonNode {
public:
    std::unique_ptr<FacebookAchievementDataAchievementNode> achievement;
    BRENMOOR_REFLECT(FacebookAchievementDataNode, JsonNode, achievement)
};
BRENMOOR_REGISTER(FacebookAchievementDataNode)

class FacebookAchievementNode final : public JsonNode {
public:
    std::unique_ptr<FacebookAchievementDataNode> data;
    BRENMOOR_REFLECT(FacebookAchievementNode, JsonNode, data)
};
BRENMOOR_REGISTER(FacebookAchievementNode)

class FacebookAchievementsNode final : public JsonNode {
public:
    std::optional<std::vector<std::unique_ptr<FacebookAchievementNode>>> data;
    BRENMOOR_REFLECT(FacebookAchievementsNode, JsonNode, data)
};
BRENMOOR_REGISTER(FacebookAchievementsNode)

class FacebookScoreNode final : public JsonNode {
public:
    std::unique_ptr<FacebookUserNode> user;
    int32_t score = 0;
    BRENMOOR_REFLECT(FacebookScoreNode, JsonNode, user, score)
};
BRENMOOR_REGISTER(FacebookScoreNode)

class FacebookScoresNode final : public JsonNode {
public:
    std::optional<std::vector<std::unique_ptr<FacebookScoreNode>>> data;
    BRENMOOR_REFLECT(FacebookScoresNode, JsonNode, data)
};
BRENMOOR_REGISTER(FacebookScoresNode)

class FacebookErrorDetailsNode final : public JsonNode {
public:
    std::optional<std::string> message;
    std::optional<std::string> type;
    int32_t code = 0;
    int32_t error_subcode = 0;
    BRENMOOR_REFLECT(FacebookErrorDetailsNode, JsonNode, message, type, code, error_subcode)
};
BRENMOOR_REGISTER(FacebookErrorDetailsNode)

class FacebookErrorNode final : public JsonNode {
public:
    std::unique_ptr<FacebookErrorDetailsNode> error;
    BRENMOOR_REFLECT(FacebookErrorNode, JsonNode, error)
};
BRENMOOR_REGISTER(FacebookErrorNode)

// A record of class T read from outside text: empty or non-object text gives an empty record,
// and so does an answer whose values do not fit the record's fields (never a throw). Only a
// class T that cannot be made gives none.
template <class T>
std::unique_ptr<T> ParseFacebookNode(std::string_view text) {
    try {
        if (auto node = JsonNode::Create<T>(text)) return node;
    } catch (const std::exception&) {
    }
    return std::make_unique<T>();
}

// Ids that come from outside go into Graph paths and preference keys: a user or page id is
// only digits, a request id digits and "_"; anything else (empty, too long) is refused.
bool IsFacebookUserId(std::string_view id);
bool IsFacebookRequestId(std::string_view id);
// Percent-encodes every byte but unreserved ones (RFC 3986).
std::string UrlEncode(std::string_view text);

}  // namespace brenmoor
