#include "social/platforms/PlatformSignInServices.h"

namespace brenmoor {

void ScriptedPlatformAnswers::Answer(std::function<void()> answer) {
    if (holdAnswers)
        pending_.push_back(std::move(answer));
    else
        answer();
}

void ScriptedPlatformAnswers::AnswerPending() {
    std::deque<std::function<void()>> answers;
    answers.swap(pending_);
    for (auto& answer : answers) answer();
}

GooglePlayGamesPlatform& GooglePlayGamesPlatform::Shared() {
    static GooglePlayGamesPlatform platform;
    return platform;
}

void GooglePlayGamesPlatform::Reset() { *this = GooglePlayGamesPlatform(); }

void GooglePlayGamesPlatform::Activate() {
    calls.push_back("Activate");
    activated = true;
}

void GooglePlayGamesPlatform::Authenticate(std::function<void(bool)> callback) {
    calls.push_back("Authenticate");
    Answer([this, callback = std::move(callback)] {
        if (signInSucceeds) {
            localPlayer.authenticated = true;
            localPlayer.id = signedInId;
            localPlayer.userName = signedInName;
        }
        if (callback) callback(signInSucceeds);
    });
}

void GooglePlayGamesPlatform::RequestServerSideAccess(bool forceRefresh,
                                                      std::function<void(const std::string&)> callback) {
    calls.push_back(std::string("RequestServerSideAccess ") + (forceRefresh ? "true" : "false"));
    Answer([this, callback = std::move(callback)] {
        if (callback) callback(serverAuthCode);
    });
}

void GooglePlayGamesPlatform::LoadUsers(const std::vector<std::string>& userIds,
                                        std::function<void(const std::vector<GameUser>&)> callback) {
    calls.push_back("LoadUsers " + std::to_string(userIds.size()));
    Answer([this, userIds, callback = std::move(callback)] {
        std::vector<GameUser> found;
        for (const std::string& id : userIds)
            for (const GameUser& user : users)
                if (user.uid == id) found.push_back(user);
        if (callback) callback(found);
    });
}

GameCenterPlatform& GameCenterPlatform::Shared() {
    static GameCenterPlatform platform;
    return platform;
}

void GameCenterPlatform::Reset() { *this = GameCenterPlatform(); }

void GameCenterPlatform::Authenticate(std::function<void(bool)> callback) {
    calls.push_back("Authenticate");
    Answer([this, callback = std::move(callback)] {
        if (signInSucceeds) {
            localPlayer.authenticated = true;
            localPlayer.id = signedInId;
        }
        if (callback) callback(signInSucceeds);
    });
}

void GameCenterPlatform::LoadUsers(const std::vector<std::string>& userIds,
                                   std::function<void(const std::vector<GameUser>&)> callback) {
    calls.push_back("LoadUsers " + std::to_string(userIds.size()));
    Answer([this, userIds, callback = std::move(callback)] {
        std::vector<GameUser> found;
        for (const std::string& id : userIds)
            for (const GameUser& user : users)
                if (user.uid == id) found.push_back(user);
        if (callback) callback(found);
    });
}

AppleSignInPlugin& AppleSignInPlugin::Shared() {
    static AppleSignInPlugin plugin;
    return plugin;
}

void AppleSignInPlugin::Reset() { *this = AppleSignInPlugin(); }

void AppleSignInPlugin::GetCredentialState(const std::string& userId, std::function<void(const Response&)> callback) {
    calls.push_back("GetCredentialState");
    Answer([this, userId, callback = std::move(callback)] {
        Response response;
        auto found = credentialStates.find(userId);
        response.credentialState = found != credentialStates.end() ? found->second : AppleCredentialState::NotFound;
        if (callback) callback(response);
    });
}

void AppleSignInPlugin::Login(std::function<void(const Response&)> callback) {
    calls.push_back("Login");
    Answer([this, callback = std::move(callback)] {
        if (callback) callback(loginAnswer);
    });
}

}  // namespace brenmoor
