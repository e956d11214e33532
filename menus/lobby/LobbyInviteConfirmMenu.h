#pragma once
// The question "join your friend's lobby?" that an invitation link or notification opens.
// While it is open the game-action queue is paused, so no queued popup or scene change
// starts under it; accepting returns to the main menu and then joins the lobby through a
// game action at the front of the queue, declining lets the queue run on.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/app/DeeplinkManager.h"
#include "core/app/IGameAction.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class Text;
}
class GameActionQueue;
class IGameActionQueue;
class MenuBase;
class TutorialManager;

// The tutorials' part of the rule: no tutorial action may wait in the queue, and a running
// tutorial must be the last one.
bool TutorialsAllowLobbyInvite(bool tutorialActionQueued, std::optional<int32_t> runningTutorialId);

// What the confirmation asks of the application; the root fills it and tests replace it.
struct LobbyInviteConfirmServices {
    std::function<GameActionQueue*()> gameActionQueue;
    // False while a tutorial keeps invitations away (one waits in the queue, or one other
    // than the last runs). Unset: no tutorial is in the way.
    std::function<bool(IGameActionQueue*, TutorialManager*)> tutorialsAllow;
    // Returns to the main menu and then runs the callback.
    std::function<void(std::function<void()>)> goToMainMenu;

    static LobbyInviteConfirmServices& Get();
};

class LobbyInviteConfirmMenu final : public engine::Component {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/LobbyInviteConfirmMenu";
    static constexpr const char* TitleIdentifier = "JoinLobbyFromInviteConfirm";

    engine::Text* title = nullptr;
    std::string gameCode;

    // Whether an invitation may be offered now.
    static bool CanCreate(IGameActionQueue* gameActionQueue, TutorialManager* tutorialManager);
    // Opens the question; null without a template, while one is already open, or when the
    // code, reduced to the code's alphabet and longest length, is not a code at all.
    static LobbyInviteConfirmMenu* Create(const std::string& gameCode, const std::string& friendName,
                                          const std::string& gameMode);
    void Show(const std::string& gameCode, const std::string& friendName, const std::string& gameMode);

    void Accept();
    void Decline();
    void OnDestroy() override;

private:
    void Close();
    bool paused_ = false;
    bool accepted_ = false;
};

// Opens the invite's join menu and ends when that menu goes away, or, when it led into a
// lobby, once that lobby menu and the match started from it are gone.
class LobbyInviteGameAction final : public IGameAction {
public:
    explicit LobbyInviteGameAction(std::string gameCode) : gameCode_(std::move(gameCode)) {}
    const std::string& gameCode() const { return gameCode_; }
    void Start() override;

private:
    void OnJoinMenuDestroyed();
    void OnLobbyMenuDestroyed();
    void End();
    std::string gameCode_;
    // The one wait under way: the join menu's, the lobby menu's or the match's end.
    engine::Subscription destroyed_;
    bool ended_ = false;
};

// The confirmation as the link handling sees it.
class LobbyInviteConfirmPrompt final : public ILobbyInvitePrompt {
public:
    bool CanShow(GameActionQueue* gameActionQueue, TutorialManager* tutorialManager) override;
    void Show(const std::string& gameCode, const std::string& friendName, const std::string& gameMode) override;
};

void RegisterLobbyInviteConfirmMenu();

}  // namespace brenmoor
