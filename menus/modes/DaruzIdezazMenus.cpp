/*
 * Runs the menus that end a player's round in this mode, along with the spectating view and the
 * player count. After a death, OK leads through the interstitial and the rewards to the end screen
 * if the round is over by then, or else to spectating. The winner's menu takes the same rewards
 * path but then quits the match. The context passed from menu to menu carries the match, the
 * round, the flows and the spectator manager; its pointers may be null, and a step whose pointer
 * is missing is skipped. Menus and the count label subscribe to events with handlers that capture
 * this, so they unsubscribe when destroyed.
 */
#include "menus/modes/DaruzIdezazMenus.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "simulation/models/PlayerModel.h"
#include "ui/hud/KillerInfoPanel.h"
#include "ui/match/SnakeDeathTypeExplanation.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace {

// Templates may leave out any text, so a null target is simply skipped.
void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

engine::Camera* DaruzIdezazCameraOf(const DaruzIdezazMenuContext& context) {
    return context.match != nullptr ? context.match->uiCamera() : nullptr;
}

// Without a round the interstitial is told a duration of 0.
float DurationOf(const DaruzIdezazMenuContext& context) {
    return context.daruzIdezazManager != nullptr ? context.daruzIdezazManager->gameDuration() : 0.0f;
}

// The interstitial, then the rewards flow, then `ended` (at once when the flow does not start).
void RewardsThen(const DaruzIdezazMenuContext& context, bool destroyMenuOnCallback, std::function<void()> ended) {
    IModeMenuFlows* flows = context.flows;
    // With no flows there is nothing to show, but ended must still run, or the player would be
    // left with no menu.
    if (flows == nullptr) {
        ended();
        return;
    }
    // Whether an interstitial was shown makes no difference to what follows. ended is passed on as
    // a copy because it is needed again when the rewards flow returns false; a flow that returns
    // false must not have called it, or the next step would run twice. The flows object is held by
    // plain pointer and has to outlive the interstitial.
    flows->TryShowInterstitial(DurationOf(context), [flows, destroyMenuOnCallback, ended](bool) {
        if (!flows->StartGameOverRewards(destroyMenuOnCallback, ended)) ended();
    });
}

}  // namespace

// ---------------------------------------------------------------- game over

DaruzIdezazGameOverMenu* DaruzIdezazGameOverMenu::Create(const DaruzIdezazMenuContext& context, int rank,
                                                         std::uint32_t playerScore, int kills, int killerId,
                                                         SnakeDeathType deathType) {
    auto* menu = MenuBase::Create<DaruzIdezazGameOverMenu>(PREFAB_PATH, nullptr, false, DaruzIdezazCameraOf(context));
    if (menu != nullptr) menu->Show(context, rank, playerScore, kills, killerId, deathType);
    return menu;
}

void DaruzIdezazGameOverMenu::Show(const DaruzIdezazMenuContext& context, int rank, std::uint32_t playerScore,
                                   int kills, int killerId, SnakeDeathType deathType) {
    // Kept as a copy, since OK needs it long after the caller's context may be gone.
    context_ = context;
    score = playerScore;
    killCount = kills;
    if (context.match != nullptr) context.match->SetGameUIsVisible(false);
    SetText(rankText, std::to_string(rank));
    SetText(killCountText, std::to_string(kills));
    SetText(scoreText, std::to_string(playerScore));
    // The killer is looked up through the match, so without one the killer panel and the friend
    // button stay as the template made them.
    if (context.match != nullptr) {
        PlayerModel* killer = context.match->GetPlayer(killerId);
        if (killerInfoPanel != nullptr) killerInfoPanel->Show(killer, context.match->localPlayer());
        if (addFriendButton != nullptr) addFriendButton->SetPlayerModel(killer, context.match->localPlayer());
    }
    if (deathTypeExplanation != nullptr) deathTypeExplanation->TryShow(deathType);
}

void DaruzIdezazGameOverMenu::OnOKClick() {
    // A destroyed object can still receive a click before it is really removed; a second OK would
    // otherwise start the rewards twice.
    if (gameObject().IsPendingDestroy()) return;
    // A local copy, because the menu is destroyed before the flow ends. The callback below
    // captures this copy and not the menu.
    const DaruzIdezazMenuContext context = context_;
    engine::Destroy(&gameObject());
    // Whether the round is finished is asked when the rewards end, not when OK is clicked, so a
    // round won in the meantime leads to the end screen. The player camera is switched back on
    // first in both cases.
    RewardsThen(context, true, [context] {
        if (context.match != nullptr) context.match->EnablePlayerCamera();
        // A winner found while the player was in the rewards screens: straight to the end.
        if (context.daruzIdezazManager != nullptr && context.daruzIdezazManager->isGameFinished())
            DaruzIdezazEndLoseMenu::Create(context);
        else
            DaruzIdezazSpectateMenu::Create(context);
    });
}

// ---------------------------------------------------------------- end (lost)

DaruzIdezazEndLoseMenu* DaruzIdezazEndLoseMenu::Create(const DaruzIdezazMenuContext& context) {
    auto* menu = MenuBase::Create<DaruzIdezazEndLoseMenu>(PREFAB_PATH, nullptr, false, DaruzIdezazCameraOf(context));
    if (menu != nullptr) menu->Show(context);
    return menu;
}

void DaruzIdezazEndLoseMenu::Show(const DaruzIdezazMenuContext& context) {
    context_ = context;
    if (context.match != nullptr) context.match->SetGameUIsVisible(false);
    IDaruzIdezazRound* round = context.daruzIdezazManager;
    // Without a round there is no winner to describe, so the texts keep their template values.
    if (round == nullptr) return;
    SetText(killCountText, std::to_string(round->winnerKillCount()));
    SetText(scoreText, std::to_string(round->winnerScore()));
    const PlayerModel* winner = round->winnerPlayer();
    // Filled before the badge is set up, as the badge receives a pointer to it. The entry is a
    // member so that it lives as long as the menu does.
    winnerEntry_.Set(winner);
    // The badge is given the name text to work with; the name is written directly only when there
    // is no badge or no winner, and is blank in the latter case.
    if (playerBadge != nullptr && winner != nullptr)
        playerBadge->Initialize(winnerNameText, &winnerEntry_, winner->isBot);
    else
        SetText(winnerNameText, winner != nullptr ? winner->name : std::string());
}

void DaruzIdezazEndLoseMenu::OnMenuButtonClick() {
    if (context_.match != nullptr) context_.match->Quit(std::nullopt);
}

// Differs from the menu button only in passing this mode to Quit, where the other passes none.
void DaruzIdezazEndLoseMenu::OnRestartButtonClick() {
    if (context_.match != nullptr) context_.match->Quit(GameMode::DaruzIdezaz);
}

// ---------------------------------------------------------------- victory

DaruzIdezazVictoryMenu* DaruzIdezazVictoryMenu::Create(const DaruzIdezazMenuContext& context, std::uint32_t score,
                                                       int kills) {
    auto* menu = MenuBase::Create<DaruzIdezazVictoryMenu>(PREFAB_PATH, nullptr, false, DaruzIdezazCameraOf(context));
    if (menu != nullptr) menu->Show(context, score, kills);
    return menu;
}

void DaruzIdezazVictoryMenu::Show(const DaruzIdezazMenuContext& context, std::uint32_t score, int kills) {
    context_ = context;
    killCount = kills;
    if (context.match != nullptr) context.match->SetGameUIsVisible(false);
    SetText(killCountText, std::to_string(killCount));
    SetText(scoreText, std::to_string(score));
    if (context.match == nullptr) return;
    IModeMenuMatch* match = context.match;
    // The kill count can still grow while this menu is open: opened with 4 kills, it shows 5 once
    // an event names the local snake as the killer. Kills by other snakes are ignored, and the
    // score stays as it was given. The match is captured as a plain pointer, so the subscription
    // must end before the match does.
    snakeKilled_ = match->SnakeKilledEvent().Subscribe([this, match](int /*deadId*/, int killerId) {
        if (killerId != match->localSnakeId()) return;
        ++killCount;
        SetText(killCountText, std::to_string(killCount));
    });
}

void DaruzIdezazVictoryMenu::OnRewardsButtonClicked() {
    if (gameObject().IsPendingDestroy()) return;
    const DaruzIdezazMenuContext context = context_;
    // Unsubscribed at once rather than left to OnDestroy, so no kill is counted on a menu that is
    // on its way out. OnDestroy repeats the call for menus removed in another way.
    snakeKilled_.Unsubscribe();
    engine::Destroy(&gameObject());
    RewardsThen(context, false, [context] {
        if (context.match != nullptr) context.match->Quit(std::nullopt);
    });
}

void DaruzIdezazVictoryMenu::OnDestroy() { snakeKilled_.Unsubscribe(); }

// ---------------------------------------------------------------- spectating

void SpectateMenuBase::Bind(ISpectating* spectating) {
    // Stored even when null, in which case the menu gets no events and the base class's buttons do
    // nothing.
    spectatorManager = spectating;
    if (spectating == nullptr) return;
    // Initialized before the handlers are attached, so this menu hears only of changes raised
    // after that.
    spectating->TryInitialize();
    targetChanged_ = spectating->TargetChanged().Subscribe([this](PlayerModel* player) { OnTargetChanged(player); });
    spectatingEnded_ = spectating->SpectatingEnded().Subscribe([this](bool forced) { OnSpectatingEnded(forced); });
}

void SpectateMenuBase::OnTargetChanged(PlayerModel* player) {
    // A null player clears the name, so the previous target's name does not linger.
    SetText(playerNameText, player != nullptr ? player->name : std::string());
}

// Closes the same way whether or not the end was forced. An object with a MenuBase closes through
// its back handling; one without is destroyed directly.
void SpectateMenuBase::OnSpectatingEnded(bool /*forced*/) {
    if (auto* menu = gameObject().GetComponent<MenuBase>())
        menu->OnBackClick();
    else
        engine::Destroy(&gameObject());
}

void SpectateMenuBase::OnQuitSpectatingButtonClick() {
    if (spectatorManager != nullptr) spectatorManager->StopSpectateMode(true);
}

void SpectateMenuBase::OnNextSnakeButtonClick() {
    if (spectatorManager != nullptr) spectatorManager->SpectateNextSnake();
}

void SpectateMenuBase::OnDestroy() {
    targetChanged_.Unsubscribe();
    spectatingEnded_.Unsubscribe();
}

DaruzIdezazSpectateMenu* DaruzIdezazSpectateMenu::Create(const DaruzIdezazMenuContext& context) {
    auto* menu = SpectateMenuBase::Create<DaruzIdezazSpectateMenu>(context.spectatorManager, PREFAB_PATH,
                                                                   DaruzIdezazCameraOf(context));
    if (menu != nullptr) menu->Initialize(context);
    return menu;
}

void DaruzIdezazSpectateMenu::Initialize(const DaruzIdezazMenuContext& context) {
    context_ = context;
    if (context.daruzIdezazManager != nullptr) context.daruzIdezazManager->RegisterSpectateMenu(this);
    if (context.match != nullptr) {
        // Undoes the hiding done by the game-over menu, as a spectator watches the running match
        // with its HUD.
        context.match->SetGameUIsVisible(true);
        context.match->SetIngameUIPanelVisible(true);
    }
    // Cleared until a target change names a player to befriend.
    if (addFriendButton != nullptr) addFriendButton->SetPlayerModel(nullptr, nullptr);
    if (auto* count = gameObject().GetComponentInChildren<DaruzIdezazPlayerCount>(true))
        count->Initialize(context.daruzIdezazManager);
    // A client already disconnected will not raise the event again for this menu, so the panel is
    // shown directly. A missing match is treated the same way.
    if (context.match == nullptr || !context.match->IsClientConnected()) {
        if (disconnectedPanel != nullptr) disconnectedPanel->SetActive(true);
        return;
    }
    disconnected_ = context.match->ClientDisconnectedEvent().Subscribe([this] {
        if (disconnectedPanel != nullptr) disconnectedPanel->SetActive(true);
    });
}

void DaruzIdezazSpectateMenu::OnTargetChanged(PlayerModel* player) {
    SpectateMenuBase::OnTargetChanged(player);
    followed_ = player;
    if (addFriendButton != nullptr)
        addFriendButton->SetPlayerModel(player, context_.match != nullptr ? context_.match->localPlayer() : nullptr);
}

void DaruzIdezazSpectateMenu::OnQuitSpectatingButtonClick() {
    // Leaves the match with this mode as the argument, rather than stopping spectating as the base
    // class does; the menu button below leaves with none.
    if (context_.daruzIdezazManager != nullptr) context_.daruzIdezazManager->LeaveMatch(GameMode::DaruzIdezaz);
}

void DaruzIdezazSpectateMenu::OnMenuButtonClick() {
    if (context_.daruzIdezazManager != nullptr) context_.daruzIdezazManager->LeaveMatch(std::nullopt);
}

void DaruzIdezazSpectateMenu::OnDestroy() {
    // The base drops the target and end subscriptions, and this class then drops its own; leaving
    // out either would keep a handler pointing at a destroyed menu.
    SpectateMenuBase::OnDestroy();
    disconnected_.Unsubscribe();
}

// Opens over the current top menu, while the other menus here are created without a parent. It
// needs only the spectating interface, so it can serve without this mode's context.
SpectatingModeOverlay* SpectatingModeOverlay::Create(ISpectating* spectating, engine::Camera* uiCamera) {
    MenuBase* top = MenuBase::topMenu();
    auto* menu = MenuBase::Create<SpectatingModeOverlay>(PREFAB_PATH, top, true, uiCamera);
    if (menu != nullptr) menu->Bind(spectating);
    return menu;
}

// ---------------------------------------------------------------- HUD and level pieces

void DaruzIdezazPlayerCount::Initialize(IDaruzIdezazRound* round) {
    // The earlier subscription goes first, so that a second call with another round does not leave
    // the label following both.
    changed_.Unsubscribe();
    round_ = round;
    if (round != nullptr) changed_ = round->SnakeCountChangedEvent().Subscribe([this] { Refresh(); });
    // Shows the present count right away instead of waiting for the next change; with no round the
    // label reads 0.
    Refresh();
}

void DaruzIdezazPlayerCount::Refresh() {
    shown_ = round_ != nullptr ? round_->snakeCount() : 0;
    SetText(countLabel, std::to_string(shown_));
}

void DaruzIdezazPlayerCount::OnDestroy() { changed_.Unsubscribe(); }

void DaruzIdezazEnvironmentGameObject::SetSafeAreaGameObjectActive(bool active) {
    // Both objects receive the same state, and one already in that state is left alone, so
    // repeated calls cause no needless activation.
    for (engine::GameObject* object : {safeAreaGameObject, unsafeAreaGameObject})
        if (object != nullptr && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace brenmoor
