#pragma once
// What the game does with the launch data of a notification that opened it: the news menu
// ("OpenNewsMenuNotification", on the main menu) or a friend's lobby invite
// ("FriendLobbyInviteNotification", when the confirmation may be shown).
#include <memory>
#include <string>

#include "core/app/DeeplinkManager.h"
#include "services/notifications/NotificationManager.h"

namespace brenmoor {

class GameActionQueue;
class TutorialManager;

class NotificationNewsDeepLinkHandler final : public IDeeplinkHandler {
public:
    static constexpr const char* NOTIFICATION_NAME = "OpenNewsMenuNotification";
    explicit NotificationNewsDeepLinkHandler(GameActionQueue* gameActionQueue) : gameActionQueue_(gameActionQueue) {}
    bool TryHandle(const PlatformNotification& notification) override;

private:
    GameActionQueue* gameActionQueue_;
};

class NotificatioLobbyInviteDeepLinkHandler final : public IDeeplinkHandler {
public:
    static constexpr const char* NOTIFICATION_NAME = "FriendLobbyInviteNotification";
    static constexpr const char* PARAM_LOBBY_CODE = "lobbyCode";
    static constexpr const char* PARAM_FRIEND_NAME = "friendName";
    static constexpr const char* PARAM_MATCH_TYPE = "matchType";

    NotificatioLobbyInviteDeepLinkHandler(GameActionQueue* gameActionQueue, TutorialManager* tutorialManager,
                                          std::unique_ptr<ILobbyInvitePrompt> prompt = nullptr)
        : gameActionQueue_(gameActionQueue), tutorialManager_(tutorialManager), prompt_(std::move(prompt)) {}
    // Takes every invite it may show now, even one missing a parameter (which then does nothing).
    bool TryHandle(const PlatformNotification& notification) override;

private:
    GameActionQueue* gameActionQueue_;
    TutorialManager* tutorialManager_;
    std::unique_ptr<ILobbyInvitePrompt> prompt_;
};

}  // namespace brenmoor
