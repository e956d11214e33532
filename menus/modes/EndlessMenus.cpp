/*
 * Takes a dead player of the endless mode from the result to the next life. The game-over menu
 * shows score, kills and killer; its continue click goes through an interstitial and a possible
 * rewards flow before the restart menu opens. There the player picks a power-up, and the restart
 * either completes at once or waits on a request, after which the match revives the player. A lost
 * connection replaces the respawn choice with an error panel and blocks further restarts.
 */
#include "menus/modes/EndlessMenus.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "ui/hud/KillerInfoPanel.h"
#include "ui/match/SnakeDeathTypeExplanation.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace {

void SetEndlessActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace

EndlessGameOverMenu* EndlessGameOverMenu::Create(const EndlessMenuContext& context, std::uint32_t score,
                                                 int killCount, int killer, SnakeDeathType deathType) {
    auto* menu = MenuBase::Create<EndlessGameOverMenu>(PREFAB_PATH, nullptr, false,
                                                       context.match != nullptr ? context.match->uiCamera() : nullptr);
    if (menu != nullptr) menu->Show(context, score, killCount, killer, deathType);
    return menu;
}

void EndlessGameOverMenu::Show(const EndlessMenuContext& context, std::uint32_t score, int killCount, int killer,
                               SnakeDeathType deathType) {
    context_ = context;
    killerSnakeId = killer;
    if (context.match != nullptr) context.match->SetGameUIsVisible(false);
    if (scoreText != nullptr) scoreText->text = std::to_string(score);
    if (killCountText != nullptr) killCountText->text = std::to_string(killCount);
    if (deathTypeExplanation != nullptr) deathTypeExplanation->TryShow(deathType);
    if (context.match != nullptr) {
        PlayerModel* killerPlayer = context.match->GetPlayer(killer);
        if (killerInfoPanel != nullptr) killerInfoPanel->Show(killerPlayer, context.match->localPlayer());
        if (addFriendButton != nullptr) addFriendButton->SetPlayerModel(killerPlayer, context.match->localPlayer());
    }
}

void EndlessGameOverMenu::OnContinueClick() {
    // A second click during closing would start the interstitial and the restart menu twice.
    if (gameObject().IsPendingDestroy()) return;
    // The steps below run after this menu is told to close, so they work on copies of the context
    // and killer and don't capture the menu.
    const EndlessMenuContext context = context_;
    const int killer = killerSnakeId;
    engine::Destroy(&gameObject());
    // The player camera is enabled just before the restart menu opens, so it happens on both
    // paths, with and without rewards.
    auto openRestart = [context, killer] {
        if (context.match != nullptr) context.match->EnablePlayerCamera();
        EndlessGameOverRestartMenu::Create(context, killer);
    };
    const float duration = context.endlessManager != nullptr ? context.endlessManager->lastGameDuration() : 0.0f;
    auto afterAd = [context, openRestart](bool) {
        if (context.match != nullptr) context.match->SetIngameUIPanelVisible(false);
        // The restart menu opens through the rewards flow when that starts, and directly when
        // there are no flows or the flow returns false, so the player isn't left without a menu.
        if (context.flows == nullptr || !context.flows->StartGameOverRewards(true, openRestart)) openRestart();
    };
    if (context.flows != nullptr)
        context.flows->TryShowInterstitial(duration, afterAd);
    else
        afterAd(false);
}

EndlessGameOverRestartMenu* EndlessGameOverRestartMenu::Create(const EndlessMenuContext& context, int killerSnakeId) {
    auto* menu = MenuBase::Create<EndlessGameOverRestartMenu>(
        PREFAB_PATH, nullptr, false, context.match != nullptr ? context.match->uiCamera() : nullptr);
    if (menu != nullptr) menu->Show(context, killerSnakeId);
    return menu;
}

void EndlessGameOverRestartMenu::Show(const EndlessMenuContext& context, int killerSnakeId) {
    context_ = context;
    // Without a connection there is nothing to restart: the error panel is shown and neither the
    // offer nor the disconnect subscription is set up.
    if (context.match == nullptr || !context.match->IsClientConnected()) {
        ShowDisconnected();
        return;
    }
    const bool suicide = killerSnakeId == context.match->localSnakeId();
    SetEndlessActive(suicidePanel, suicide);
    SetEndlessActive(revengePanel, !suicide);
    SetEndlessActive(restartButton, true);
    SetEndlessActive(loadingPanel, false);
    if (powerUpSelectionPanel != nullptr)
        powerUpSelectionPanel->SetPowerUps(UIType::Endless_InGame,
                                           context.endlessManager != nullptr
                                               ? context.endlessManager->offeredPowerUps()
                                               : std::vector<const PowerUpDescription*>{},
                                           nullptr);
    // The connection can also drop while the player is choosing. The handler captures this, so
    // OnDestroy has to unsubscribe it.
    disconnected_ = context.match->ClientDisconnectedEvent().Subscribe([this] { ShowDisconnected(); });
}

void EndlessGameOverRestartMenu::ShowDisconnected() {
    // Leaving the Choosing state makes OnRestartButtonClicked ignore later clicks.
    state_ = State::Disconnected;
    SetEndlessActive(respawnPanel, false);
    SetEndlessActive(connectionErrorPanel, true);
}

void EndlessGameOverRestartMenu::OnRestartButtonClicked() {
    // Only one request may run at a time, and only from the choosing state.
    if (state_ != State::Choosing || equipGameItemRequest != nullptr || context_.endlessManager == nullptr) return;
    const PowerUpDescription* powerUp = powerUpSelectionPanel != nullptr ? powerUpSelectionPanel->GetSelectedPowerUp() : nullptr;
    // The callback may arrive after the menu is gone. OnDestroy resets alive_, which expires this
    // pointer, and the callback then returns before touching the menu.
    std::weak_ptr<bool> alive = alive_;
    // Shared with the callback because TryRevive may call it before returning. It is then the only
    // sign, safe to read here, that the revive is already done and the menu closing.
    auto equippedAtOnce = std::make_shared<bool>(false);
    auto request = context_.endlessManager->TryRevive(powerUp, [this, alive, equippedAtOnce, powerUp] {
        *equippedAtOnce = true;
        if (alive.expired()) return;
        OnItemsEquipped(powerUp);
    });
    // A null request has two meanings: either the items were equipped during the call, or the
    // revive was refused. Only the refusal opens the resource menu, and the state stays Choosing
    // so the player can try again.
    if (request == nullptr) {
        if (*equippedAtOnce) return;
        if (context_.flows != nullptr) context_.flows->OpenNotEnoughResourceMenu(powerUp);
        return;
    }
    // The request is already finished, so storing it and showing the loading panel would put a
    // closing menu into a waiting state.
    if (*equippedAtOnce) return;
    equipGameItemRequest = std::move(request);
    state_ = State::Loading;
    SetEndlessActive(restartButton, false);
    SetEndlessActive(loadingPanel, true);
}

void EndlessGameOverRestartMenu::OnItemsEquipped(const PowerUpDescription* powerUp) {
    equipGameItemRequest.reset();
    // Read before the menu is destroyed, so the revive below uses a local pointer.
    IModeMenuMatch* match = context_.match;
    engine::Destroy(&gameObject());
    if (match == nullptr) return;
    match->Revive(powerUp);
    // Brings back the in-game panel that the continue click's path had hidden.
    match->SetIngameUIPanelVisible(true);
}

void EndlessGameOverRestartMenu::OnMenuButtonClicked() {
    if (context_.match == nullptr) return;
    // The end event goes out before quitting, and no interstitial is shown on this exit.
    context_.match->SendEndMatchEvent(false);
    context_.match->Quit(std::nullopt);
}

void EndlessGameOverRestartMenu::OnDestroy() {
    *alive_ = false;
    alive_.reset();
    // A pending request is told to drop its callback before it is released, so it can't report
    // back to a destroyed menu.
    if (equipGameItemRequest != nullptr) equipGameItemRequest->RemoveCallback();
    equipGameItemRequest.reset();
    disconnected_.Unsubscribe();
}

}  // namespace brenmoor
