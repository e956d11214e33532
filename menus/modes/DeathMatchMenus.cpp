/*
 * Runs the DeathMatch menus from a death to the exit. The die menu leads to the restart menu,
 * which either revives the player at once or hands the chosen power-up and end time to a countdown
 * that revives later; the time-up menu leads to the leaderboard. Each menu is created from its
 * prefab, filled by Show and given a copy of the context, which it passes on to the next one. The
 * die, restart and countdown menus also close themselves when the round ends. Leaving goes through
 * an interstitial when flows exist and straight to quitting when they don't. The invite button at
 * the end is a widget that decides its own visibility.
 */
#include "menus/modes/DeathMatchMenus.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/localization/ILocalization.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/modes/LeaderboardScores.h"
#include "menus/friends/FriendMenu.h"
#include "menus/friends/FriendsServices.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "simulation/models/PlayerModel.h"
#include "social/FriendsManager.h"
#include "ui/hud/KillerInfoPanel.h"
#include "ui/match/SnakeDeathTypeExplanation.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/MenuUtils.h"

namespace brenmoor {
namespace {

// Opens a menu with no parent menu. The result can be null, which is why each Create here checks
// it before calling Show.
template <typename T>
T* Open(const char* address, engine::Camera* uiCamera) {
    return MenuBase::Create<T>(address, nullptr, false, uiCamera);
}

engine::Camera* CameraOf(const DeathMatchMenuContext& context) {
    return context.match != nullptr ? context.match->uiCamera() : nullptr;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// Destroys the whole game object and not just the component, so the prefab's visuals go with it.
void CloseDeathMatchMenu(engine::Component& menu) { engine::Destroy(&menu.gameObject()); }

}  // namespace

// ---------------------------------------------------------------- die menu

DeathMatchDieMenu* DeathMatchDieMenu::Create(const DeathMatchMenuContext& context, int killer,
                                             SnakeDeathType deathType) {
    auto* menu = Open<DeathMatchDieMenu>(PREFAB_PATH, CameraOf(context));
    if (menu != nullptr) menu->Show(context, killer, deathType);
    return menu;
}

void DeathMatchDieMenu::Show(const DeathMatchMenuContext& context, int killer, SnakeDeathType deathType) {
    // Kept because the continue click needs the same context and killer to open the restart menu.
    context_ = context;
    killerSnakeId = killer;
    IModeMenuMatch* match = context.match;
    if (match != nullptr) {
        match->SetGameUIsVisible(false);
        match->SetIngameUIPanelVisible(false);
        PlayerModel* killerPlayer = match->GetPlayer(killer);
        if (killerInfoPanel != nullptr) killerInfoPanel->Show(killerPlayer, match->localPlayer());
        // The killer goes on unchecked: for a null player, a bot or the local player the button
        // hides itself.
        if (addFriendButton != nullptr) addFriendButton->SetPlayerModel(killerPlayer, match->localPlayer());
    }
    if (deathTypeExplanation != nullptr) deathTypeExplanation->TryShow(deathType);
    // The round can end while this menu is open. The handler captures this, so the subscription
    // must not outlive the component; OnDestroy drops it.
    if (context.deathMatchManager != nullptr)
        gameEnded_ = context.deathMatchManager->GameEnded().Subscribe([this] { CloseDeathMatchMenu(*this); });
}

void DeathMatchDieMenu::OnContinueClick() {
    // Copied to locals before the close, so that opening the next menu doesn't depend on members
    // of a destroyed one.
    const DeathMatchMenuContext context = context_;
    const int killer = killerSnakeId;
    // Dropped before closing, so that a round end arriving now can't close the same menu a second
    // time.
    gameEnded_.Unsubscribe();
    CloseDeathMatchMenu(*this);
    DeathMatchRestartMenu::Create(context, killer);
}

void DeathMatchDieMenu::OnDestroy() { gameEnded_.Unsubscribe(); }

// ---------------------------------------------------------------- respawn menu

DeathMatchRestartMenu* DeathMatchRestartMenu::Create(const DeathMatchMenuContext& context, int killerSnakeId) {
    auto* menu = Open<DeathMatchRestartMenu>(PREFAB_PATH, CameraOf(context));
    if (menu != nullptr) menu->Show(context, killerSnakeId);
    return menu;
}

void DeathMatchRestartMenu::Show(const DeathMatchMenuContext& context, int killerSnakeId) {
    context_ = context;
    const double delay = context.deathMatchManager != nullptr ? context.deathMatchManager->respawnDelay() : 0.0;
    // The respawn moment is an absolute time on the match clock, so time spent choosing a power-up
    // counts towards the delay. Opened at 100 with a delay of 5, the menu gets 105.
    endTime = (context.match != nullptr ? context.match->Now() : 0.0) + delay;
    if (context.match != nullptr) context.match->SetGameUIsVisible(false);
    // A player killed by its own snake sees the suicide panel and anyone else the revenge panel.
    // Without a match the revenge panel is shown.
    const bool suicide = context.match != nullptr && killerSnakeId == context.match->localSnakeId();
    SetActive(suicidePanel, suicide);
    SetActive(revengePanel, !suicide);
    // Without a round the panel is still filled, but with an empty offer.
    if (powerUpSelectionPanel != nullptr)
        powerUpSelectionPanel->SetPowerUps(UIType::Deathmatch_InGame,
                                           context.deathMatchManager != nullptr
                                               ? context.deathMatchManager->offeredPowerUps()
                                               : std::vector<const PowerUpDescription*>{},
                                           nullptr);
}

// Polls the round instead of subscribing, so this menu has nothing to release when it is
// destroyed.
void DeathMatchRestartMenu::Update() {
    if (context_.deathMatchManager != nullptr && context_.deathMatchManager->isGameEnded()) CloseDeathMatchMenu(*this);
}

void DeathMatchRestartMenu::OnRestartButtonClicked() {
    // Ignores a second click that comes after the menu was already told to close, which would
    // otherwise revive or open a countdown twice.
    if (gameObject().IsPendingDestroy()) return;
    const PowerUpDescription* powerUp = powerUpSelectionPanel != nullptr ? powerUpSelectionPanel->GetSelectedPowerUp() : nullptr;
    // Choosing no power-up skips this check. If the chosen one can't be used, the menu returns
    // before closing and the player can pick again.
    if (powerUp != nullptr && context_.flows != nullptr && !context_.flows->CanUsePowerUp(powerUp)) {
        context_.flows->OpenNotEnoughResourceMenu(powerUp);
        return;
    }
    const DeathMatchMenuContext context = context_;
    CloseDeathMatchMenu(*this);
    // Without a match clock the delay counts as over. With an end time of 105, a click at 103
    // opens the countdown with two seconds left, while a click at 105 or later revives at once.
    const double now = context.match != nullptr ? context.match->Now() : endTime;
    if (now >= endTime) {
        if (context.deathMatchManager != nullptr) context.deathMatchManager->Revive(powerUp);
    } else {
        DeathMatchRestartCountDownMenu::Create(context, powerUp, endTime);
    }
}

void DeathMatchRestartMenu::OnMenuButtonClicked() {
    IModeMenuMatch* match = context_.match;
    // Captures only the match pointer and not the menu, so it doesn't depend on the menu still
    // existing when the interstitial calls it. The end event is sent before quitting.
    auto leave = [match](bool) {
        if (match == nullptr) return;
        match->SendEndMatchEvent(true);
        match->Quit(std::nullopt);
    };
    const float duration = context_.deathMatchManager != nullptr ? context_.deathMatchManager->gameDuration() : 0.0f;
    if (context_.flows != nullptr)
        context_.flows->TryShowInterstitial(duration, leave);
    else
        leave(false);
}

// ---------------------------------------------------------------- respawn countdown

DeathMatchRestartCountDownMenu* DeathMatchRestartCountDownMenu::Create(const DeathMatchMenuContext& context,
                                                                       const PowerUpDescription* powerUp,
                                                                       double end) {
    auto* menu = Open<DeathMatchRestartCountDownMenu>(PREFAB_PATH, CameraOf(context));
    if (menu != nullptr) menu->Show(context, powerUp, end);
    return menu;
}

void DeathMatchRestartCountDownMenu::Show(const DeathMatchMenuContext& context, const PowerUpDescription* powerUp,
                                          double end) {
    context_ = context;
    selectedPowerUp = powerUp;
    // Takes over the restart menu's end time instead of starting a new delay, so the wait isn't
    // prolonged by the change of menu.
    endTime = end;
    RefreshText();
}

int DeathMatchRestartCountDownMenu::secondsLeft() const {
    const double now = context_.match != nullptr ? context_.match->Now() : endTime;
    // Rounding up keeps a started second visible: an end of 105 at 102.3 leaves 2.7 and shows 3.
    // The lower bound keeps a late frame from showing a negative number.
    return std::max(0, static_cast<int>(std::ceil(endTime - now)));
}

void DeathMatchRestartCountDownMenu::RefreshText() {
    if (timeLeftText == nullptr) return;
    const std::string seconds = std::to_string(secondsLeft());
    ILocalization* localization = ILocalization::instance();
    // Without localization the bare number is shown.
    if (localization == nullptr) {
        timeLeftText->text = seconds;
        return;
    }
    // The token has to be set before the lookup, which fills it into the text.
    localization->SetReplacementToken("time", seconds);
    timeLeftText->text = localization->GetWithReplacementTokens("DeathMatchRestartMenuRespawnCountdown");
}

void DeathMatchRestartCountDownMenu::Update() {
    // Makes the end of the countdown happen once, even if another update reaches this menu after
    // it was told to close.
    if (revived_) return;
    // Checked before the time, so a round that ends in the same frame as the countdown closes the
    // menu without reviving. The flag then only means that the menu is finished.
    if (context_.deathMatchManager != nullptr && context_.deathMatchManager->isGameEnded()) {
        revived_ = true;
        CloseDeathMatchMenu(*this);
        return;
    }
    const double now = context_.match != nullptr ? context_.match->Now() : endTime;
    if (now >= endTime) {
        revived_ = true;
        CloseDeathMatchMenu(*this);
        if (context_.deathMatchManager != nullptr) context_.deathMatchManager->Revive(selectedPowerUp);
        return;
    }
    RefreshText();
}

// ---------------------------------------------------------------- time-up menu

DeathMatchTimeUpMenu* DeathMatchTimeUpMenu::Create(const DeathMatchMenuContext& context) {
    auto* menu = Open<DeathMatchTimeUpMenu>(PREFAB_PATH, CameraOf(context));
    if (menu != nullptr) menu->Show(context);
    return menu;
}

void DeathMatchTimeUpMenu::Show(const DeathMatchMenuContext& context) {
    context_ = context;
    // Show may run again on the same menu, so an earlier rank must not survive.
    rankIndex_.reset();
    if (context.deathMatchManager != nullptr && context.match != nullptr) {
        const std::vector<const LeaderboardScore*> scores = context.deathMatchManager->GetSortedScores();
        const int local = context.match->localSnakeId();
        for (std::size_t i = 0; i < scores.size(); ++i)
            if (scores[i] != nullptr && scores[i]->snakeId == local) {
                // The index is zero-based and shown plus one. Null entries are skipped but still
                // take up a position: if the second entry is null and the third is the local one,
                // the rank shown is 3.
                rankIndex_ = static_cast<int>(i);
                break;
            }
    }
    // Without a score of its own the local player has no rank to show.
    if (rankText != nullptr) rankText->text = rankIndex_ ? std::to_string(*rankIndex_ + 1) : std::string();
    SetActive(rankPanel, rankIndex_.has_value());
    // Low ranks share the last background: with three of them, index 5 is clamped to 2. Without a
    // rank the value is the size, here 3, which matches no index, so the loop below hides them
    // all.
    const std::size_t chosen =
        rankIndex_ && !rankBgs.empty() ? std::min<std::size_t>(static_cast<std::size_t>(*rankIndex_), rankBgs.size() - 1)
                                       : rankBgs.size();
    for (std::size_t i = 0; i < rankBgs.size(); ++i) SetActive(rankBgs[i], i == chosen);
    if (context.match != nullptr) context.match->SetGameUIsVisible(false);
}

void DeathMatchTimeUpMenu::OnNextClick() {
    const DeathMatchMenuContext context = context_;
    // Prefers the menu's own back handling and destroys the object directly only when there is no
    // MenuBase component.
    if (auto* menu = gameObject().GetComponent<MenuBase>())
        menu->OnBackClick();
    else
        CloseDeathMatchMenu(*this);
    DeathMatchGameOverMenu::Create(context);
}

// ---------------------------------------------------------------- game-over leaderboard

DeathMatchGameOverMenu* DeathMatchGameOverMenu::Create(const DeathMatchMenuContext& context) {
    auto* menu = Open<DeathMatchGameOverMenu>(PREFAB_PATH, CameraOf(context));
    if (menu != nullptr) menu->Show(context);
    return menu;
}

void DeathMatchGameOverMenu::Show(const DeathMatchMenuContext& context) {
    context_ = context;
    IModeMenuMatch* match = context.match;
    if (match != nullptr) match->SetGameUIsVisible(false);
    // The row pointers refer to objects under content that are destroyed below, so both the list
    // and the centred row are cleared first.
    rows_.clear();
    centredRow_ = nullptr;
    if (content != nullptr) {
        // Works on a copy of the child list, because destroying children while walking the live
        // list could disturb the loop. They are destroyed immediately so that old rows don't sit
        // beside the new ones.
        const std::vector<engine::Transform*> children = content->children();
        for (engine::Transform* child : children) engine::DestroyImmediate(&child->gameObject());
    }
    if (context.deathMatchManager != nullptr && content != nullptr && !leaderboardEntryPrefabs.empty()) {
        const std::vector<const LeaderboardScore*> scores = context.deathMatchManager->GetSortedScores();
        const int local = match != nullptr ? match->localSnakeId() : -1;
        for (std::size_t i = 0; i < scores.size(); ++i) {
            if (scores[i] == nullptr) continue;
            // Rows past the last maker reuse it: with four makers, index 6 uses the one at index
            // 3. The list isn't empty here, as checked above, so the subtraction can't wrap
            // around.
            const auto& make = leaderboardEntryPrefabs[std::min(i, leaderboardEntryPrefabs.size() - 1)];
            LeaderboardEntry* row = make ? make(*content) : nullptr;
            if (row == nullptr) continue;
            const bool selected = scores[i]->snakeId == local;
            // An entry without a player model is looked up with an empty user id.
            const std::string userId = scores[i]->playerModel != nullptr ? scores[i]->playerModel->userId : std::string();
            row->SetLeaderboardEntry(static_cast<int>(i) + 1, *scores[i], selected,
                                     match != nullptr && match->IsBot(userId));
            rows_.push_back(row);
            if (selected) centredRow_ = row;
        }
    }
    // Done after the loop, when the rows below the local player's exist too and count towards the
    // content.
    if (centredRow_ != nullptr && scrollRect != nullptr)
        MenuUtils::CenterVerticallyOnScrollRect(engine::RectOf(centredRow_->gameObject()), *scrollRect);
    const bool rewards = match != nullptr && match->HasPlayerEarnedAnyRewards();
    rewardsShown_ = rewards;
    // Exactly one of the two is active: a player with rewards has to go through the rewards
    // button, and others get the exits.
    SetActive(rewardsButton, rewards);
    SetActive(menuButtons, !rewards);
}

void DeathMatchGameOverMenu::Update() {
    // The board opens as the match ends, while the device may still be answering the grant: a
    // player who earned rewards is not left with only the exits.
    if (rewardsShown_ || context_.match == nullptr || !context_.match->HasPlayerEarnedAnyRewards()) return;
    rewardsShown_ = true;
    SetActive(rewardsButton, true);
    SetActive(menuButtons, false);
}

void DeathMatchGameOverMenu::OnRewardsButtonClicked() {
    const DeathMatchMenuContext context = context_;
    CloseDeathMatchMenu(*this);
    const float duration = context.deathMatchManager != nullptr ? context.deathMatchManager->gameDuration() : 0.0f;
    IModeMenuMatch* match = context.match;
    IModeMenuFlows* flows = context.flows;
    // Captures the match pointer by value, since the menu is already closed by the time this runs.
    auto quit = [match] {
        if (match != nullptr) match->Quit(std::nullopt);
    };
    if (flows == nullptr) {
        quit();
        return;
    }
    flows->TryShowInterstitial(duration, [flows, quit](bool) {
        // The rewards flow receives quit as its continuation. If it reports that it didn't start,
        // quit is called here, otherwise the player would stay in the finished match.
        if (!flows->StartGameOverRewards(false, quit)) quit();
    });
}

void DeathMatchGameOverMenu::OnRestartButtonClicked() {
    IModeMenuMatch* match = context_.match;
    auto quit = [match](bool) {
        // Names DeathMatch as the next mode, where the menu button passes none; otherwise both
        // exits work alike.
        if (match != nullptr) match->Quit(GameMode::DeathMatch);
    };
    const float duration = context_.deathMatchManager != nullptr ? context_.deathMatchManager->gameDuration() : 0.0f;
    if (context_.flows != nullptr)
        context_.flows->TryShowInterstitial(duration, quit);
    else
        quit(false);
}

void DeathMatchGameOverMenu::OnMenuButtonClicked() {
    IModeMenuMatch* match = context_.match;
    auto quit = [match](bool) {
        if (match != nullptr) match->Quit(std::nullopt);
    };
    const float duration = context_.deathMatchManager != nullptr ? context_.deathMatchManager->gameDuration() : 0.0f;
    if (context_.flows != nullptr)
        context_.flows->TryShowInterstitial(duration, quit);
    else
        quit(false);
}

// ---------------------------------------------------------------- widgets

namespace death_match_menus {
namespace {
bool IsLocalUser(const std::string& userId) {
    const std::string localUserId = FriendsServices::LocalUserId();
    // An empty local id matches nobody, so a player whose own id is empty isn't mistaken for the
    // local user.
    return !localUserId.empty() && userId == localUserId;
}
}  // namespace
}  // namespace death_match_menus

void InviteFriendButton::SetPlayerModel(const PlayerModel* model, const PlayerModel* localPlayer) {
    playerModel = model;
    localPlayer_ = localPlayer;
    Refresh();
}

void InviteFriendButton::Refresh() {
    const PlayerModel* model = playerModel;
    // Offers an invitation only for another human. The local player is recognised by player id and
    // also by user id, which still works when no local player was passed.
    const bool other = model != nullptr && !model->isBot &&
                       (localPlayer_ == nullptr || model->playerId != localPlayer_->playerId) &&
                       !death_match_menus::IsLocalUser(model->userId);
    gameObject().SetActive(other);
    if (!other) return;
    FriendsManager* friends = FriendsServices::FriendsManagerOrNull();
    // An invitation sent from this button counts like a friendship, so the icon changes at once.
    // Without a friends manager only that flag can make the player known.
    const bool known = isInvited || (friends != nullptr && friends->friends().IsFriend(model->userId));
    if (alreadyFriendIcon != nullptr) alreadyFriendIcon->SetActive(known);
    if (addFriendButton != nullptr) addFriendButton->SetActive(!known);
}

void InviteFriendButton::OnAddFriendButtonClicked() {
    if (playerModel == nullptr) return;
    // The button changes only when the invitation is reported as accepted for sending; after a
    // failure it stays and can be clicked again.
    if (FriendsUtils::TryInviteFriend(FriendsServices::FriendsManagerOrNull(), playerModel->userId, addFriendSource,
                                      FriendsServices::LocalUserId(), false)) {
        isInvited = true;
        Refresh();
    }
}


}  // namespace brenmoor
