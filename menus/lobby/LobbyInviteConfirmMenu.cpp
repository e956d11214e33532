/*
 * Asks the player whether to follow a lobby invitation from a link, and carries an accepted one
 * through to the match. Create cleans the code, and Show writes the question and pauses the game
 * action queue. Declining lets the queue run again; accepting puts a LobbyInviteGameAction at its
 * front before resuming it. That action then follows the join menu, the lobby and the match by
 * their destroy events, and ends when the chain stops. LobbyInviteConfirmPrompt passes calls on to
 * the menu.
 */
#include "menus/lobby/LobbyInviteConfirmMenu.h"

#include <cctype>
#include <utility>

#include "core/app/GameActionQueue.h"
#include "core/app/GameConstants.h"
#include "core/localization/ILocalization.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/LobbyDescription.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "menus/lobby/LobbyMenu.h"
#include "menus/lobby/StartLobbyMenu.h"
#include "menus/match/MatchMenuServices.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

// Hooks that are left unset have a fallback: no queue is paused, tutorials don't block the
// question, and joining starts without going to the main menu first.
LobbyInviteConfirmServices& LobbyInviteConfirmServices::Get() {
    static LobbyInviteConfirmServices services;
    return services;
}

namespace {

// Asked anew at each use instead of being stored, since the queue may differ or be absent by the
// time the menu closes. Callers must handle null.
GameActionQueue* Queue() {
    auto& source = LobbyInviteConfirmServices::Get().gameActionQueue;
    return source ? source() : nullptr;
}

// Returns a copy, so that a default description can stand in when the database or its entry is
// absent.
LobbyDescription FindLobbyDescription() {
    if (DescriptionDatabase::HasInstance()) {
        if (const auto* description = DescriptionDatabase::instance().FindDescription<LobbyDescription>())
            return *description;
    }
    return {};
}

}  // namespace

namespace {

// A link's code reduced to the code's alphabet (A-Z, 0-9; letters upper-cased) and cut to the
// longest code: the link is outside text, unlike a code the player types.
std::string SanitiseLinkCode(std::string_view received, const LobbyDescription& description) {
    std::string code;
    // A maximum of zero or less means no cut.
    const std::size_t limit = description.gameCodeMaxLength > 0
                                  ? static_cast<std::size_t>(description.gameCodeMaxLength)
                                  : received.size();
    for (char c : received) {
        // The limit counts kept characters, not received ones: with a maximum of 6, "ab-12 cdE"
        // becomes "AB12CD".
        if (code.size() >= limit) break;
        // The character functions are undefined for negative values, which a plain char can hold
        // for bytes above 127. The 0x80 test then drops letters that a locale might accept beyond
        // ASCII.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u) && u < 0x80) {
            code.push_back(static_cast<char>(std::toupper(u)));
        } else if (std::isdigit(u)) {
            code.push_back(c);
        }
    }
    return code;
}

}  // namespace

// A queued tutorial blocks the invitation, and so does a running one unless it is the final
// tutorial. With neither, the invitation may show.
bool TutorialsAllowLobbyInvite(bool tutorialActionQueued, std::optional<int32_t> runningTutorialId) {
    if (tutorialActionQueued) return false;
    return !runningTutorialId || *runningTutorialId == GameConstants::FINAL_TUTORIAL_ID;
}

// Create does not ask this itself, so callers must check it first.
bool LobbyInviteConfirmMenu::CanCreate(IGameActionQueue* gameActionQueue, TutorialManager* tutorialManager) {
    if (engine::SceneManager::Get().ActiveSceneName() == GameConstants::APPLICATION_LOADING_SCENE) return false;
    const auto& allow = LobbyInviteConfirmServices::Get().tutorialsAllow;
    return !allow || allow(gameActionQueue, tutorialManager);
}

LobbyInviteConfirmMenu* LobbyInviteConfirmMenu::Create(const std::string& code, const std::string& friendName,
                                                       const std::string& gameMode) {
    // The code comes from outside the game: only a code of the lobby's alphabet and length
    // ever reaches a request.
    const LobbyDescription description = FindLobbyDescription();
    const std::string filtered = SanitiseLinkCode(code, description);
    const auto length = static_cast<std::int64_t>(filtered.size());
    // Checked after filtering, so a link made up only of other characters counts as empty and no
    // menu opens.
    if (filtered.empty() || length < description.gameCodeMinLength) {
        engine::Log::Warning("[LobbyInviteConfirmMenu.Create] the invitation carries no lobby code", "lobby");
        return nullptr;
    }
    if (!engine::Templates::Get().Contains(PREFAB_NAME)) return nullptr;
    // One question at a time: a second would leave the queue's pause to whichever closes last.
    if (MenuBase::FindOpen(PREFAB_NAME) != nullptr) return nullptr;
    auto* menu = FixedMenu::Create<LobbyInviteConfirmMenu>(PREFAB_NAME);
    if (menu != nullptr) menu->Show(filtered, friendName, gameMode);
    return menu;
}

void LobbyInviteConfirmMenu::Show(const std::string& code, const std::string& friendName, const std::string& gameMode) {
    gameCode = code;
    std::string text = TitleIdentifier;
    if (ILocalization* localization = ILocalization::instance()) {
        localization->SetReplacementToken("friendName", friendName);
        // The mode arrives as an identifier and is translated before it goes into the sentence.
        // Both tokens must be set before the title is fetched, as that call fills them in.
        localization->SetReplacementToken("gameMode", localization->Get(gameMode));
        text = localization->GetWithReplacementTokens(TitleIdentifier);
    }
    if (title != nullptr) title->text = text;
    // paused_ records that this menu holds the pause, which is what OnDestroy goes by when it
    // decides whether to release it.
    if (GameActionQueue* queue = Queue(); queue != nullptr && !paused_) {
        queue->paused = true;
        paused_ = true;
    }
}

void LobbyInviteConfirmMenu::Accept() {
    // A second press while the menu is closing must not queue the invitation twice.
    if (accepted_) return;
    accepted_ = true;
    // The join step may run after this menu is destroyed, so it captures a copy of the code and
    // not the menu.
    const std::string code = gameCode;
    // The queue stays paused until the main menu is back, so nothing starts in between.
    paused_ = false;
    Close();
    auto join = [code] {
        GameActionQueue* queue = Queue();
        if (queue == nullptr) {
            AutoJoinLobbyMenu::Create(code);
            return;
        }
        // The order matters: the running action is stopped and the invitation put in front while
        // the queue is still paused, so the invitation is first in line when it resumes.
        queue->TryForceStopCurrentGameAction();
        queue->EnqueueGameActionAtFront(std::make_shared<LobbyInviteGameAction>(code));
        queue->paused = false;
    };
    if (auto& goToMainMenu = LobbyInviteConfirmServices::Get().goToMainMenu) {
        goToMainMenu(join);
    } else {
        join();
    }
}

// paused_ is still set here, so OnDestroy resumes the queue.
void LobbyInviteConfirmMenu::Decline() { Close(); }

// Goes through the menu's own back handling where there is one, and destroys the object directly
// otherwise.
void LobbyInviteConfirmMenu::Close() {
    if (auto* menu = gameObject().GetComponent<MenuBase>()) {
        menu->OnBackClick(false);
    } else {
        engine::Destroy(&gameObject());
    }
}

void LobbyInviteConfirmMenu::OnDestroy() {
    // However the question went away, a queue it paused runs again.
    if (!paused_) return;
    paused_ = false;
    if (GameActionQueue* queue = Queue()) queue->paused = false;
}

// If no join menu opens, the action ends at once; otherwise the queue would wait on an event that
// never comes.
void LobbyInviteGameAction::Start() {
    AutoJoinLobbyMenu* join = AutoJoinLobbyMenu::Create(gameCode_);
    MenuBase* menu = join != nullptr ? join->gameObject().GetComponent<MenuBase>() : nullptr;
    if (menu == nullptr) {
        End();
        return;
    }
    destroyed_ = menu->DestroyEvent.Subscribe([this](MenuBase*) { OnJoinMenuDestroyed(); });
}

// The invite holds the queue through the lobby and the match it leads to, so that nothing
// queued meanwhile opens over them.
void LobbyInviteGameAction::OnJoinMenuDestroyed() {
    destroyed_.Unsubscribe();
    MenuBase* top = MenuBase::topMenu();
    // The lobby has to be the top menu by the time the join menu is destroyed. Anything else on
    // top, or nothing, is taken as a join that led nowhere, and the action ends.
    if (top == nullptr || top->gameObject().GetComponent<LobbyMenu>() == nullptr) {
        End();
        return;
    }
    destroyed_ = top->DestroyEvent.Subscribe([this](MenuBase*) { OnLobbyMenuDestroyed(); });
}

void LobbyInviteGameAction::OnLobbyMenuDestroyed() {
    destroyed_.Unsubscribe();
    GameManager* manager = MatchMenuServices::Get().gameManager;
    Game* game = nullptr;
    // Leaving the lobby with no match running ends the action; the game itself is not used
    // further.
    if (manager == nullptr || !manager->TryGetGame(game)) {
        End();
        return;
    }
    // One match at a time: the next match destroyed is this one.
    destroyed_ = manager->GameDestroyedEvent.Subscribe([this](Game*) { End(); });
}

// Several paths lead here, and ended_ makes EndEvent fire only once. It is invoked last, so
// listeners find the action already ended and unsubscribed.
void LobbyInviteGameAction::End() {
    if (ended_) return;
    ended_ = true;
    destroyed_.Unsubscribe();
    EndEvent.Invoke(this);
}

bool LobbyInviteConfirmPrompt::CanShow(GameActionQueue* gameActionQueue, TutorialManager* tutorialManager) {
    return LobbyInviteConfirmMenu::CanCreate(gameActionQueue, tutorialManager);
}

void LobbyInviteConfirmPrompt::Show(const std::string& gameCode, const std::string& friendName,
                                    const std::string& gameMode) {
    // The result is dropped, so a refused code or an already open question goes unreported to the
    // caller.
    LobbyInviteConfirmMenu::Create(gameCode, friendName, gameMode);
}

void RegisterLobbyInviteConfirmMenu() {
    engine::Templates::Get().Register(LobbyInviteConfirmMenu::PREFAB_NAME, [](engine::GameObject& root) {
        // Close looks for this component on the same object.
        root.AddComponent<MenuBase>();
        dialog_look::ScaledCanvas(root);
        dialog_look::Card(root);
        auto* menu = root.AddComponent<LobbyInviteConfirmMenu>();
        // The question names the friend and the mode: the code writes it.
        menu->title = dialog_look::Message(root, "Title", "");
        menu->title->fontSize = 30.0f;
        dialog_look::ButtonRow(
            {dialog_look::Button(root, "DeclineButton", "LobbyInviteConfirmMenuDecline", [menu] { menu->Decline(); },
                                 false),
             dialog_look::Button(root, "AcceptButton", "LobbyInviteConfirmMenuAccept", [menu] { menu->Accept(); })});
    });
}

}  // namespace brenmoor
