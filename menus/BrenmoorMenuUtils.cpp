#include "menus/BrenmoorMenuUtils.h"

#include "backend/requests/ConnectionRequests.h"
#include "core/app/IGameActionQueue.h"
#include "core/collections/EnumUtils.h"
#include "engine/Event.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "data/descriptions/GameModeDescription.h"
#include "engine/reflection/EnumInfo.h"
#include "match/Game.h"
#include "menus/ErrorMenus.h"
#include "net/realtime/IGameClient.h"
#include "services/analytics/AnalyticsUtils.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace {
constexpr const char* MAIN_MENU_SCENE = "MainMenu";
// The netcode.io state of a denied connection, and the status of a failed token request.
constexpr int CONNECTION_DENIED_STATUS = -1;
constexpr int TOKEN_ERROR_STATUS = -99;
}  // namespace

void ShowConnectionErrorMenuGameAction::Start() {
    MenuBase* menu = nullptr;
    try {
        menu = ConnectionErrorMenu::Create(message, MenuBase::topMenu(), customTitle);
    } catch (const engine::TemplateNotFoundError&) {
        menu = nullptr;  // the queue goes on
    }
    EndWhenDestroyed(menu);
}

BrenmoorMenuServices& BrenmoorMenuServices::Get() {
    static BrenmoorMenuServices services;
    return services;
}

void BrenmoorMenuUtils::ReturnToMainMenu(std::shared_ptr<IGameAction> action) {
    auto subscription = std::make_shared<engine::Subscription>();
    *subscription = engine::SceneManager::Get().SceneLoadedEvent.Subscribe(
        [subscription, action](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.name() != MAIN_MENU_SCENE) return;
            // Copied first: unsubscribing releases this handler and what it holds.
            std::shared_ptr<IGameAction> next = action;
            std::shared_ptr<engine::Subscription> keep = subscription;
            keep->Unsubscribe();
            if (next == nullptr) return;
            if (IGameActionQueue* queue = BrenmoorMenuServices::Get().gameActionQueue)
                queue->EnqueueGameActionAtFront(std::move(next));
        });
    BrenmoorMenuServices& services = BrenmoorMenuServices::Get();
    if (services.loadMainMenu) {
        services.loadMainMenu();
    } else {
        engine::SceneManager::Get().LoadScene(MAIN_MENU_SCENE, engine::LoadSceneMode::Single);
    }
}

void BrenmoorMenuUtils::ShowConnectionErrorMenu(const std::string& message, Game* game, IGameClient* gameClient,
                                                AnalyticsErrorMessage analyticsErrorMessage,
                                                const std::string& customTitle) {
    // Read before the return to the main menu, which may end the match.
    std::optional<std::string> matchType;
    if (game != nullptr && game->gameModeDescription != nullptr)
        matchType = std::string(engine::EnumName(game->gameModeDescription->gameMode));
    std::optional<std::string> clientStatus;
    if (gameClient != nullptr) clientStatus = gameClient->lastNotDisconnectedStatus();
    ReturnToMainMenu(std::make_shared<ShowConnectionErrorMenuGameAction>(message, customTitle));
    AnalyticsUtils::SendConnectionErrorAnalyticsEvent(std::string(engine::EnumName(analyticsErrorMessage)),
                                                      matchType ? &*matchType : nullptr,
                                                      clientStatus ? &*clientStatus : nullptr);
}

bool BrenmoorMenuUtils::TryShowFailedToJoinFriend(int status, const std::string& errorMessage,
                                                  const IMatchmakerConnectionRequest* connectionRequest) {
    const auto* joinFriend = dynamic_cast<const JoinFriendConnectionRequest*>(connectionRequest);
    if (joinFriend == nullptr) return false;
    const std::optional<JoinFriendError> parsed = EnumUtils::Parse<JoinFriendError>(std::string_view(errorMessage));
    if (status == TOKEN_ERROR_STATUS && !parsed) return false;
    const JoinFriendError error =
        status == CONNECTION_DENIED_STATUS ? JoinFriendError::ServerFull : parsed.value_or(JoinFriendError::FriendNotFound);
    ReturnToMainMenu(std::make_shared<ShowJoinFriendConnectionErrorMenuGameAction>(error, joinFriend->friendId));
    return true;
}

}  // namespace brenmoor
