#pragma once
// The sign-in records of the platforms. Each is what the platform handed out at sign-in (every
// value a per-user credential: never logged, none built into the game) and is a JSON node, so
// the account calls carry it to the backend as it is.
#include <cstdint>
#include <string>

#include "data/saves/JsonNode.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

enum class SocialPlatform : int { Null = 0, Fake = 1, GooglePlay = 2, GameCenter = 3, Facebook = 4, AppleSignIn = 5 };
BRENMOOR_ENUM(SocialPlatform, Null, Fake, GooglePlay, GameCenter, Facebook, AppleSignIn)

class ILoginNode {
public:
    virtual ~ILoginNode() = default;
    virtual SocialPlatform socialPlatform() const = 0;
    // The platform's id of the signed-in user.
    virtual const std::string& platformId() const = 0;
};

class GooglePlayLoginNode final : public JsonNode, public ILoginNode {
public:
    // The server authorisation code.
    std::string authCode;
    std::string googleId;
    SocialPlatform socialPlatform() const override { return SocialPlatform::GooglePlay; }
    const std::string& platformId() const override { return googleId; }
    BRENMOOR_REFLECT(GooglePlayLoginNode, JsonNode, authCode, googleId)
};
BRENMOOR_REGISTER(GooglePlayLoginNode)

class GameCenterLoginNode final : public JsonNode, public ILoginNode {
public:
    std::string gameCenterId;
    std::string publicKeyUrl;
    std::string salt;
    std::string signature;
    int64_t timestamp = 0;
    SocialPlatform socialPlatform() const override { return SocialPlatform::GameCenter; }
    const std::string& platformId() const override { return gameCenterId; }
    BRENMOOR_REFLECT(GameCenterLoginNode, JsonNode, gameCenterId, publicKeyUrl, salt, signature, timestamp)
};
BRENMOOR_REGISTER(GameCenterLoginNode)

// The field names are the platform's own.
class FacebookLoginNode final : public JsonNode, public ILoginNode {
public:
    std::string user_id;
    std::string access_token;
    std::string expiration_timestamp;
    std::string permissions;
    SocialPlatform socialPlatform() const override { return SocialPlatform::Facebook; }
    const std::string& platformId() const override { return user_id; }
    BRENMOOR_REFLECT(FacebookLoginNode, JsonNode, user_id, access_token, expiration_timestamp, permissions)
};
BRENMOOR_REGISTER(FacebookLoginNode)

class AppleSignInLoginNode final : public JsonNode, public ILoginNode {
public:
    std::string appleSignInId;
    std::string idToken;
    SocialPlatform socialPlatform() const override { return SocialPlatform::AppleSignIn; }
    const std::string& platformId() const override { return appleSignInId; }
    BRENMOOR_REFLECT(AppleSignInLoginNode, JsonNode, appleSignInId, idToken)
};
BRENMOOR_REGISTER(AppleSignInLoginNode)

}  // namespace brenmoor
