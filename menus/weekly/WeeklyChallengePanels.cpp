/*
 * Drives the main menu's weekly challenge widgets from the controller, clock and local user that
 * WeeklyChallengeServices supplies. These are looked up again on use instead of being stored, and
 * the code copes with each of them being null. The widgets refresh when enabled; the panels and
 * the activator also react to events, while the time label polls the clock. Event handlers that
 * capture a component are dropped in its OnDisable, so none of them runs on a hidden widget.
 */
#include "menus/weekly/WeeklyChallengePanels.h"

#include <cmath>

#include "core/localization/ILocalization.h"
#include "core/time/IGameDateTime.h"
#include "core/time/TimeUtils.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/WeeklyChallenge.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "menus/weekly/WeeklyChallengeEndLeaderboardMenu.h"
#include "menus/weekly/WeeklyChallengeLeaderboardPanel.h"
#include "meta/WeeklyChallengeController.h"

namespace brenmoor {

namespace {

// The source itself may be unset, so it is tested before the call; callers still have to expect
// null.
WeeklyChallengeController* Controller() {
    const auto& source = WeeklyChallengeServices::Get().controller;
    return source ? source() : nullptr;
}

// Callers test one pointer for both a missing controller and a missing item.
WeeklyChallengeItem* ChallengeItem() {
    WeeklyChallengeController* controller = Controller();
    return controller != nullptr ? controller->weeklyChallengeItem() : nullptr;
}

IGameDateTime* Clock() {
    const auto& source = WeeklyChallengeServices::Get().clock;
    return source ? source() : nullptr;
}

// The token is set before the text is fetched, since the fetch fills it in. Without a localization
// the bare value comes back: 70 missing points would show as just 70.
std::string WithToken(const char* token, const std::string& value, const char* key) {
    ILocalization* localization = ILocalization::instance();
    if (localization == nullptr) return value;
    localization->SetReplacementToken(token, value);
    return localization->GetWithReplacementTokens(key);
}

void Show(engine::GameObject* object, bool visible) {
    if (object != nullptr) object->SetActive(visible);
}

}  // namespace

// ---------------------------------------------------------------- three states

void WeeklyChallengePanel::OnEnable() {
    // Without an item there is nothing to subscribe to; the refresh below still picks a panel.
    if (WeeklyChallengeItem* item = ChallengeItem()) {
        started_ = item->StartEvent.Subscribe([this] { Refresh(); });
        ended_ = item->EndEvent.Subscribe([this] { Refresh(); });
    }
    Refresh();
}

void WeeklyChallengePanel::OnDisable() {
    started_.Unsubscribe();
    ended_.Unsubscribe();
}

// Exactly one of three states is chosen. A pending prize wins over eligibility, so a player who
// has both sees the waiting panel. No user counts as not waiting and no controller as not active,
// which leaves the not-started panel.
void WeeklyChallengePanel::Refresh() {
    WeeklyChallengeController* controller = Controller();
    const auto& userSource = WeeklyChallengeServices::Get().localUser;
    BrenmoorLocalUser* user = userSource ? userSource() : nullptr;
    const bool waiting = user != nullptr && user->FindItem<WeeklyChallengePendingPrizeItem>() != nullptr;
    const bool active = !waiting && controller != nullptr && controller->IsEligibleToLeaderboard();
    // Switched off before the one shown is switched on, so that it enables last.
    if (waiting || active) Show(weeklyChallengeNotStartedPanel, false);
    // The chosen panel is not switched off on the way. Otherwise a refresh that keeps the state
    // would run its OnDisable and OnEnable again, and the active panel would send its exit event
    // and request the board anew.
    if (!waiting) Show(weeklyChallengeWaitingForSnapshotPanel, false);
    if (!active) Show(weeklyChallengeActivePanel, false);
    Show(waiting  ? weeklyChallengeWaitingForSnapshotPanel
         : active ? weeklyChallengeActivePanel
                  : weeklyChallengeNotStartedPanel,
         true);
}

void WeeklyChallengeNotStartedLeaderboardPanel::Localize() {
    const WeeklyChallengeItem* item = ChallengeItem();
    const WeeklyChallengeItemDescription* challenge =
        item != nullptr ? item->weeklyChallengeItemDescription() : nullptr;
    // A threshold of 100 with 30 points gives 70. A non-null description implies a non-null item,
    // so reading the points needs no test of its own.
    const int amount = challenge != nullptr ? challenge->leaderboardCoinThreshold - item->points : 0;
    if (description != nullptr)
        description->text = WithToken("amount", std::to_string(amount), "WeeklyChallengeNotStartedDescription");
}

// ---------------------------------------------------------------- board

void WeeklyChallengeActivePanel::Start() {
    // OnEnable does nothing until this is set: the first activation comes from here, later ones
    // from OnEnable.
    started = true;
    Activate();
}

void WeeklyChallengeActivePanel::OnEnable() {
    if (started) Activate();
}

// Subscribes before requesting the board, so an answer raised during the request still reaches
// Refresh. If the controller is loading afterwards, the refresh here shows the loading step
// meanwhile.
void WeeklyChallengeActivePanel::Activate() {
    WeeklyChallengeController* controller = Controller();
    if (controller == nullptr) return;
    retrieved_ =
        controller->LeaderboardRetrievedEvent.Subscribe([this](const WeeklyChallengeLeaderboardNode*) { Refresh(); });
    IGameDateTime* clock = Clock();
    controller->GetWeeklyChallengeLeaderboard(clock != nullptr ? clock->Now() : DateTime::Now());
    if (controller->isLoadingLeaderboard()) Refresh();
}

void WeeklyChallengeActivePanel::OnDisable() {
    retrieved_.Unsubscribe();
    if (WeeklyChallengeController* controller = Controller()) controller->SendChallengeExitAnalyticsEvent();
}

// The three steps exclude each other: loading first, then matching up while there is no group,
// then the board.
void WeeklyChallengeActivePanel::Refresh() {
    WeeklyChallengeController* controller = Controller();
    if (controller == nullptr) return;
    const bool loading = controller->isLoadingLeaderboard();
    const bool matchedUp = !loading && controller->IsMatchedUp();
    Show(loadingPanel, loading);
    Show(weeklyChallengeMatchingUpPanel, !loading && !matchedUp);
    if (weeklyChallengeLeaderboardPanel == nullptr) return;
    weeklyChallengeLeaderboardPanel->gameObject().SetActive(matchedUp);
    WeeklyChallengeItem* item = controller->weeklyChallengeItem();
    // Both are passed on by reference, so neither may be null.
    if (matchedUp && item != nullptr && controller->leaderboard() != nullptr)
        weeklyChallengeLeaderboardPanel->SetLeaderboard(*controller->leaderboard(), *item);
}

// ---------------------------------------------------------------- time and points

void WeeklyChallengeTimeLabel::OnEnable() { RefreshTimeLabel(); }

// Rebuilds the text once a second instead of every frame: 0.4 seconds after the last refresh
// nothing happens, at 1.0 it refreshes and the count starts again from there.
void WeeklyChallengeTimeLabel::Update() {
    IGameDateTime* clock = Clock();
    if (clock == nullptr) return;
    // Either way: a clock set back refreshes too.
    if (std::abs((clock->NowUtc() - previousDateTime).TotalSeconds()) >= 1.0) RefreshTimeLabel();
}

// Rounding up turns 59.2 seconds into 60 and 0.3 into 1. A missing item or a challenge that has
// not started gives 0.
void WeeklyChallengeTimeLabel::RefreshTimeLabel() {
    IGameDateTime* clock = Clock();
    const DateTime now = clock != nullptr ? clock->NowUtc() : DateTime::UtcNow();
    previousDateTime = now;
    const WeeklyChallengeItem* item = ChallengeItem();
    // Whole seconds, rounded up.
    const double left = item != nullptr && item->HasStarted() ? std::ceil(item->GetTimeLeft(now)) : 0.0;
    const std::string time = TimeUtils::FormatTime(left, 3, true, true, TimeUnitStringFormat::OneLetterAbbreviation);
    if (weeklyChallengeTimeLabel != nullptr)
        weeklyChallengeTimeLabel->text = WithToken("time", time, "WeeklyChallengeLeaderboardPanelTime");
}

void TrophyChallengePoints::OnEnable() {
    const WeeklyChallengeItem* item = ChallengeItem();
    const int value = item != nullptr ? item->points : 0;
    if (value != 0 && points != nullptr) points->text = std::to_string(value);
    if (content != nullptr) content->SetActive(value != 0);
}

// ---------------------------------------------------------------- activator

void WeeklyChallengeMainMenuActivator::Start() {
    isStarted = true;
    Activate();
}

void WeeklyChallengeMainMenuActivator::OnEnable() {
    if (isStarted) Activate();
}

void WeeklyChallengeMainMenuActivator::OnDisable() {
    // Cancels a qualify check that is still waiting for its frame.
    StopCoroutine(wait_);
    snapshotRetrieved_.Unsubscribe();
}

// Stopping the earlier wait first leaves at most one qualify check pending. The direct attempt
// covers a snapshot that arrived while nothing was subscribed; the subscription covers later ones.
void WeeklyChallengeMainMenuActivator::Activate() {
    StopCoroutine(wait_);
    wait_ = StartCoroutine(WaitThenShowQualifyMenu());
    WeeklyChallengeController* controller = Controller();
    if (controller == nullptr) return;
    controller->TryShowNextSnapshot();
    // A finished week that arrives while the main menu is shown is shown at once.
    snapshotRetrieved_ = controller->SnapshotRetrievedEvent.Subscribe([] {
        if (WeeklyChallengeController* current = Controller()) current->TryShowNextSnapshot();
    });
}

// The frame's delay puts the qualify check after Activate's attempt to show a snapshot. The
// controller is looked up again because it may be gone by then.
engine::Routine WeeklyChallengeMainMenuActivator::WaitThenShowQualifyMenu() {
    co_await engine::NextFrame{};
    if (WeeklyChallengeController* controller = Controller()) controller->TryShowQualifyMenu();
}

}  // namespace brenmoor
