#pragma once
// The menus a match opens: the level-loading screen that loads the level scene, the question
// whether to join a friend in another region, and the connection error (which returns to the
// main menu first). The UI provides them; RecordingMatchMenus records what was asked.
#include <functional>
#include <string>
#include <vector>

#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

// Reasons of the connection-error analytics event.
enum class AnalyticsErrorMessage : int {
    DisconnectedInactivity = 0,
    DisconnectedGameServer = 1,
    FailedJoinLobby = 2,
    MaintenanceMode = 3,
    NoNetworkConnection = 4,
    DisconnectedGameLobbyServer = 5,
    MatchmakerGetTokenError = 6,
    ServerUnavailable = 7,
    QuitGameConnectionLost = 8,
};
BRENMOOR_ENUM(AnalyticsErrorMessage, DisconnectedInactivity, DisconnectedGameServer, FailedJoinLobby, MaintenanceMode,
              NoNetworkConnection, DisconnectedGameLobbyServer, MatchmakerGetTokenError, ServerUnavailable,
              QuitGameConnectionLost)

class IMatchMenus {
public:
    virtual ~IMatchMenus() = default;
    // Opens the loading screen and starts loading the scene in single mode.
    virtual void LoadLevelScene(const std::string& sceneName) = 0;
    // Exactly one of join and cancel is called, at most once.
    virtual void OpenGameJoinDifferentRegionMenu(std::function<void()> join, std::function<void()> cancel) = 0;
    virtual void ShowConnectionErrorMenu(const std::string& messageIdentifier, AnalyticsErrorMessage reason) = 0;
    // The lobby menu of a match joining a friend.
    virtual void OpenJoinFriendLobbyMenu() {}
};

class RecordingMatchMenus final : public IMatchMenus {
public:
    struct RegionQuestion {
        std::function<void()> join;
        std::function<void()> cancel;
    };
    void LoadLevelScene(const std::string& sceneName) override { loadedScenes.push_back(sceneName); }
    void OpenGameJoinDifferentRegionMenu(std::function<void()> join, std::function<void()> cancel) override {
        regionQuestions.push_back({std::move(join), std::move(cancel)});
    }
    void ShowConnectionErrorMenu(const std::string& messageIdentifier, AnalyticsErrorMessage reason) override {
        errors.push_back({messageIdentifier, reason});
    }
    void OpenJoinFriendLobbyMenu() override { ++joinFriendLobbyMenus; }
    int joinFriendLobbyMenus = 0;
    std::vector<std::string> loadedScenes;
    std::vector<RegionQuestion> regionQuestions;
    std::vector<std::pair<std::string, AnalyticsErrorMessage>> errors;
};

}  // namespace brenmoor
