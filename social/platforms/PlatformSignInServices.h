#pragma once
// Our layers over the sign-in services of Google Play Games, Game Center and Sign in with
// Apple. None of their SDKs is part of this build: each layer answers from a store that whoever
// stands for the platform sets, and records what it was asked. Answers come inside the call
// unless held; held answers wait for AnswerPending, in the order asked.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflection/Reflection.h"
#include "social/ISocialPlatformManager.h"

namespace brenmoor {

class ScriptedPlatformAnswers {
public:
    bool holdAnswers = false;
    std::vector<std::string> calls;
    void AnswerPending();
    size_t pendingCount() const { return pending_.size(); }

protected:
    void Answer(std::function<void()> answer);

private:
    std::deque<std::function<void()>> pending_;
};

// Google Play Games as the engine's social-platform interface serves it.
class GooglePlayGamesPlatform final : public ScriptedPlatformAnswers {
public:
    static GooglePlayGamesPlatform& Shared();

    struct LocalPlayer {
        bool authenticated = false;
        std::string id;
        std::string userName;
        std::shared_ptr<engine::Texture> image;
    };
    // Whether the player's device is signed in: what the next authenticate answers.
    bool signInSucceeds = false;
    // The server authorisation code the next server-side access request answers.
    std::string serverAuthCode;
    std::vector<GameUser> users;
    LocalPlayer localPlayer;
    bool debugLogging = false;
    bool activated = false;

    void Reset();
    void Activate();
    void Authenticate(std::function<void(bool success)> callback);
    void RequestServerSideAccess(bool forceRefresh, std::function<void(const std::string& code)> callback);
    void LoadUsers(const std::vector<std::string>& userIds, std::function<void(const std::vector<GameUser>&)> callback);

    // The player the platform signs in when it succeeds.
    std::string signedInId = "";
    std::string signedInName = "";
};

class GameCenterPlatform final : public ScriptedPlatformAnswers {
public:
    static GameCenterPlatform& Shared();

    struct LocalPlayer {
        bool authenticated = false;
        std::string id;
    };
    // The runtime platform: this phone platform is not iOS.
    bool isIOS = false;
    bool signInSucceeds = false;
    std::string signedInId;
    LocalPlayer localPlayer;
    std::vector<GameUser> users;

    void Reset();
    void Authenticate(std::function<void(bool success)> callback);
    void LoadUsers(const std::vector<std::string>& userIds, std::function<void(const std::vector<GameUser>&)> callback);
};

enum class AppleCredentialState : int { Revoked = 0, Authorized = 1, NotFound = 2 };

// The platform user record Sign in with Apple hands out at login.
struct AppleSignInUserInfo {
    std::string userId;
    std::string email;
    std::string displayName;
    std::string idToken;
    std::string error;
    int32_t userDetectionStatus = 0;
    BRENMOOR_STRUCT(AppleSignInUserInfo, userId, email, displayName, idToken, error, userDetectionStatus)
};

class AppleSignInPlugin final : public ScriptedPlatformAnswers {
public:
    static AppleSignInPlugin& Shared();

    struct Response {
        AppleCredentialState credentialState = AppleCredentialState::NotFound;
        std::optional<AppleSignInUserInfo> userInfo;
        std::string error;
    };
    // The credential state of each user id; unknown ids are NotFound.
    std::map<std::string, AppleCredentialState> credentialStates;
    // What the next interactive login answers.
    Response loginAnswer;

    void Reset();
    void GetCredentialState(const std::string& userId, std::function<void(const Response&)> callback);
    void Login(std::function<void(const Response&)> callback);
};

}  // namespace brenmoor
