/*
 * Two handlers that NotificationDeeplinkManager asks in turn about a launch notification. Each
 * first compares the notification's name and answers false for another's, so the next handler gets
 * its chance. True claims the notification and ends the search, even when nothing could be shown
 * or queued.
 */
#include "services/notifications/NotificationDeepLinkHandlers.h"

#include "core/app/GameActionQueue.h"
#include "core/app/GameConstants.h"
#include "engine/SceneManager.h"
#include "services/news/NewsManager.h"

namespace brenmoor {

bool NotificationNewsDeepLinkHandler::TryHandle(const PlatformNotification& notification) {
    if (notification.name() != std::optional<std::string>(NOTIFICATION_NAME)) return false;
    // Outside the main menu the news is not queued for later; the notification is left to the
    // remaining handlers.
    if (engine::SceneManager::Get().ActiveSceneName() != GameConstants::MAIN_MENU_SCENE) return false;
    if (gameActionQueue_ != nullptr) gameActionQueue_->EnqueueGameActionAtFront(std::make_shared<ShowNewsGameAction>());
    return true;
}

bool NotificatioLobbyInviteDeepLinkHandler::TryHandle(const PlatformNotification& notification) {
    if (notification.name() != std::optional<std::string>(NOTIFICATION_NAME)) return false;
    // The prompt is asked before the parameters are read, so an invite that may not be shown now
    // stays unclaimed.
    if (prompt_ == nullptr || !prompt_->CanShow(gameActionQueue_, tutorialManager_)) return false;
    const std::optional<std::string> code = notification.ParameterText(PARAM_LOBBY_CODE);
    const std::optional<std::string> friendName = notification.ParameterText(PARAM_FRIEND_NAME);
    const std::optional<std::string> matchType = notification.ParameterText(PARAM_MATCH_TYPE);
    if (code && friendName && matchType) prompt_->Show(*code, *friendName, *matchType);
    return true;
}

}  // namespace brenmoor
