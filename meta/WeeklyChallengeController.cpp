/*
 * Carries the weekly challenge from the running week to the settled prize. When the week's window
 * has ended, the challenge item yields a pending prize and the group's final board is requested
 * after a wait. The answer removes the prize, asks again later, or stores a snapshot for the end
 * menu; once a prize is settled with no snapshot left, the next week may start. Requests name a
 * week by its start time, as the prize can be gone when the answer comes. A second path polls the
 * running week's board and follows the player's rank.
 */
#include "meta/WeeklyChallengeController.h"

#include <algorithm>
#include <utility>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/services/IChallengeService.h"
#include "backend/services/IValidationService.h"
#include "core/app/CoroutineManager.h"
#include "core/app/IGameActionQueue.h"
#include "core/time/GameDateTime.h"
#include "core/time/IGameDateTime.h"
#include "core/time/TimeUtils.h"
#include "core/utils/RandomUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/WeeklyChallenge.h"
#include "data/saves/prefs/MetaPrefs.h"
#include "data/utils/SocialUtils.h"
#include "engine/Log.h"
#include "meta/progression/WeeklyChallengePrizes.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/analytics/DeltaDnaAnalyticsEvent.h"

namespace brenmoor {

namespace {

ShowWeeklyChallengeEndMenuGameAction::MenuOpener& EndMenuOpener() {
    static ShowWeeklyChallengeEndMenuGameAction::MenuOpener opener;
    return opener;
}

// A copy the controller can keep after the request's answer is gone.
std::shared_ptr<WeeklyChallengeLeaderboardNode> CopyBoard(const WeeklyChallengeLeaderboardNode* board) {
    // A missing answer becomes a board with an error set, so callers get a non-null board and the
    // error tells them it holds no result.
    if (board == nullptr) {
        auto none = std::make_shared<WeeklyChallengeLeaderboardNode>();
        none->error = "NoAnswer";
        return none;
    }
    // The copy goes through the JSON text, so it holds what the node writes out. If the text
    // cannot be read back, an empty board takes its place.
    std::unique_ptr<WeeklyChallengeLeaderboardNode> copy =
        JsonNode::Create<WeeklyChallengeLeaderboardNode>(board->ToJSONString());
    if (copy == nullptr) copy = std::make_unique<WeeklyChallengeLeaderboardNode>();
    return std::shared_ptr<WeeklyChallengeLeaderboardNode>(std::move(copy));
}

// A missing board, a missing list and an empty list count alike. Callers may dereference scores
// once this is true.
bool HasScores(const WeeklyChallengeLeaderboardNode* board) {
    return board != nullptr && board->scores.has_value() && !board->scores->empty();
}

}  // namespace

// ---- the end-of-week menu's action ----

void ShowWeeklyChallengeEndMenuGameAction::SetMenuOpener(MenuOpener opener) { EndMenuOpener() = std::move(opener); }

// The action takes the controller's token beside the plain pointer, because it can wait in the
// queue longer than the controller lives. Start must test the token before it touches the
// controller.
ShowWeeklyChallengeEndMenuGameAction::ShowWeeklyChallengeEndMenuGameAction(WeeklyChallengeController& controller,
                                                                           WeeklyChallengeSnapshot snapshot)
    : controller_(&controller), controllerAlive_(controller.aliveToken()), snapshot_(std::move(snapshot)) {}

void ShowWeeklyChallengeEndMenuGameAction::Start() {
    // The menu may call done after the action is freed, so done tests the action's own token
    // before using this.
    std::weak_ptr<bool> alive = alive_;
    auto done = [this, alive] {
        if (!alive.expired()) EndEvent(this);
    };
    // A controller replaced since (a new account) has nothing left to show.
    if (controllerAlive_.expired() || !EndMenuOpener() || !EndMenuOpener()(*controller_, snapshot_, done))
        EndEvent(this);
}

// ---- the qualify menu's action ----

namespace {
ShowWeeklyChallengeQualifyMenuGameAction::MenuOpener& QualifyMenuOpener() {
    static ShowWeeklyChallengeQualifyMenuGameAction::MenuOpener opener;
    return opener;
}
}  // namespace

void ShowWeeklyChallengeQualifyMenuGameAction::SetMenuOpener(MenuOpener opener) {
    QualifyMenuOpener() = std::move(opener);
}

const char* ShowWeeklyChallengeQualifyMenuGameAction::menuPrefab() const {
    return WeeklyChallengeController::QUALIFY_MENU_PREFAB;
}

void ShowWeeklyChallengeQualifyMenuGameAction::Start() {
    std::weak_ptr<bool> alive = alive_;
    auto closed = [this, alive] {
        if (!alive.expired()) EndEvent(this);
    };
    // An opener that returns false will not call closed, so the action ends itself here.
    if (!QualifyMenuOpener() || !QualifyMenuOpener()(menuPrefab(), closed)) EndEvent(this);
}

// ---- the controller ----

WeeklyChallengeController::WeeklyChallengeController(BrenmoorLocalUser* localUser,
                                                     IValidationService* validationService,
                                                     IChallengeService* challengeService,
                                                     IGameActionQueue* gameActionQueue,
                                                     TutorialManager* tutorialManager, IGameDateTime* gameDateTime)
    : localUser_(localUser),
      validationService_(validationService),
      weeklyChallengeService_(challengeService),
      gameActionQueue_(gameActionQueue),
      tutorialManager_(tutorialManager),
      gameDateTime_(gameDateTime != nullptr ? gameDateTime : GameDateTime::instance) {
    WeeklyChallengeItem* item = weeklyChallengeItem();
    if (item != nullptr) {
        // A new week sets the remembered eligibility to false, not to empty, so that
        // TryShowQualifyMenu notices when the player qualifies in that week. The subscription
        // comes before the start attempt below, so a start made there is heard too.
        started_ = item->StartEvent.Subscribe([this] { isEligibleToLeaderboard = false; });
        // A started week may have ended while the application was closed, so its end is checked
        // first. If no week has started, a new one begins only when no prize is pending; an
        // unsettled prize holds it back.
        if (item->HasStarted())
            TryEndWeeklyChallenge();
        else if (!HasPendingPrize())
            TryStartWeek();
    }
    if (localUser_ != nullptr) {
        SubscribePoints();
        // Tokens added between the two refund events earn no points, because the item subscription
        // is dropped for that time.
        preRefund_ = localUser_->PreRefundEvent.Subscribe([this] { itemAdded_.Unsubscribe(); });
        postRefund_ = localUser_->PostRefundEvent.Subscribe([this] { SubscribePoints(); });
        std::vector<WeeklyChallengePendingPrizeItem*> prizes;
        // Returning false keeps the search going, so the visitor sees each prize. They are
        // collected first because a snapshot answer can remove a prize, which must not happen
        // during the walk over the user's items.
        localUser_->FindItem<WeeklyChallengePendingPrizeItem>([&prizes](WeeklyChallengePendingPrizeItem& prize) {
            prizes.push_back(&prize);
            return false;
        });
        // A prize made by TryEndWeeklyChallenge above turns up here again; snapshotsRequested_
        // keeps it to one request.
        for (WeeklyChallengePendingPrizeItem* prize : prizes) TryGetSnapshot(*prize);
    }
    if (item != nullptr)
        waitForWeeklyChallengeEndCoroutine_ = CoroutineManager::StartCoroutine(WaitForWeeklyChallengeEnd());
}

WeeklyChallengeController::~WeeklyChallengeController() { Destroy(); }

void WeeklyChallengeController::Destroy() {
    // The token doubles as the destroyed mark, so the destructor's call after an explicit Destroy
    // stops here.
    if (alive_ == nullptr) return;
    journal_.Destroyed();
    *alive_ = false;
    // Dropping the token expires the weak pointers held by requests under way, so their late
    // answers are ignored.
    alive_.reset();
    CoroutineManager::StopCoroutineAndSetToNull(waitForWeeklyChallengeEndCoroutine_);
    CoroutineManager::StopCoroutineAndSetToNull(pendingSnapshotCoroutine_);
    for (engine::RoutineHandle& wait : snapshotWaits_) CoroutineManager::StopCoroutineAndSetToNull(wait);
    snapshotWaits_.clear();
    started_.Unsubscribe();
    itemAdded_.Unsubscribe();
    preRefund_.Unsubscribe();
    postRefund_.Unsubscribe();
    // The tear-down frees the user next: a destroyed manager holds nothing of it.
    weeklyChallengeItem_ = nullptr;
    localUser_ = nullptr;
}

DateTime WeeklyChallengeController::NowUtc() const {
    return gameDateTime_ != nullptr ? gameDateTime_->NowUtc() : DateTime::UtcNow();
}

WeeklyChallengeItem* WeeklyChallengeController::weeklyChallengeItem() {
    // Only a found item is remembered. While there is none, each call looks again, so an item the
    // user gets later is still picked up.
    if (weeklyChallengeItem_ == nullptr && localUser_ != nullptr)
        weeklyChallengeItem_ = localUser_->weeklyChallengeItem();
    return weeklyChallengeItem_;
}

const WeeklyChallengePendingPrizeItemDescription* WeeklyChallengeController::pendingPrizeDescription() const {
    if (!DescriptionDatabase::HasInstance()) return nullptr;
    return DescriptionDatabase::instance().FindDescription<WeeklyChallengePendingPrizeItemDescription>();
}

WeeklyChallengePendingPrizeItem* WeeklyChallengeController::FindPendingPrize(int64_t startTimeMs) const {
    if (localUser_ == nullptr) return nullptr;
    return localUser_->FindItem<WeeklyChallengePendingPrizeItem>(
        [startTimeMs](WeeklyChallengePendingPrizeItem& prize) { return prize.startTimeMilliseconds() == startTimeMs; });
}

bool WeeklyChallengeController::HasPendingPrize() const {
    return localUser_ != nullptr && localUser_->FindItem<WeeklyChallengePendingPrizeItem>() != nullptr;
}

void WeeklyChallengeController::TryStartWeek() {
    if (WeeklyChallengeItem* item = weeklyChallengeItem()) item->TryStart(validationService_, NowUtc());
}

// ---- points ----

void WeeklyChallengeController::SubscribePoints() {
    if (localUser_ == nullptr) return;
    itemAdded_ = localUser_->AddItemEvent.Subscribe(
        [this](const ItemDescription* description, int count) { OnItemAdded(description, count); });
}

void WeeklyChallengeController::OnItemAdded(const ItemDescription* description, int count) {
    if (description != nullptr && description->id == TOKENS_ITEM_ID) AddPoints(count);
}

void WeeklyChallengeController::AddPoints(int32_t points) {
    WeeklyChallengeItem* item = weeklyChallengeItem();
    if (item == nullptr) return;
    // Eligibility is read on both sides of the addition, so only the crossing sets the flag. If
    // the item asked for 10 points, going from 8 to 12 would set it and going from 12 to 15 would
    // not. The flag then waits for the next board answer, where OnLeaderboard reports the
    // challenge's start.
    const bool before = item->IsEligibleToLeaderboard();
    item->AddPoints(points);
    if (!before && item->IsEligibleToLeaderboard()) justBecameEligible_ = true;
}

bool WeeklyChallengeController::IsEligibleToLeaderboard() {
    WeeklyChallengeItem* item = weeklyChallengeItem();
    return item != nullptr && item->IsEligibleToLeaderboard();
}

// ---- weeks ----

engine::Routine WeeklyChallengeController::WaitForWeeklyChallengeEnd() {
    // Each turn waits for the end of one window and reads the item and its description anew. The
    // routine finishes for good when there is no time group, or no active or upcoming window.
    while (true) {
        WeeklyChallengeItem* item = weeklyChallengeItem();
        const WeeklyChallengeItemDescription* description =
            item != nullptr ? item->weeklyChallengeItemDescription() : nullptr;
        if (description == nullptr || description->timeGroup == nullptr) co_return;
        const TimeGroupDescription& windows = *description->timeGroup;
        const DateTime now = NowUtc();
        std::optional<DateTime> start = windows.GetActiveStartDateTime(now);
        if (!start) start = windows.GetUpcomingStartDateTime(now);
        if (!start) co_return;
        // Between windows there is no active end, so the end is looked up as of the upcoming
        // start. For a window from Friday to Monday and a now of Wednesday, the upcoming start is
        // Friday, and the window active on Friday ends on Monday.
        std::optional<DateTime> end = windows.GetActiveEndDateTime(now);
        if (!end) end = windows.GetActiveEndDateTime(*start);
        if (!end) co_return;
        if (gameDateTime_ != nullptr) {
            co_await gameDateTime_->WaitUntilDateTimeUtc(*end);
        } else {
            const DateTime until = *end;
            co_await engine::WaitUntil{[until] { return DateTime::UtcNow() >= until; }};
        }
        // A window whose end has passed (or that ends before it starts) must not spin inside
        // one frame.
        co_await engine::NextFrame{};
        TryEndWeeklyChallenge();
    }
}

void WeeklyChallengeController::TryEndWeeklyChallenge() {
    WeeklyChallengeItem* item = weeklyChallengeItem();
    if (item == nullptr || !item->HasStarted() || !item->HasEnded(NowUtc())) return;
    // A prize with this start time shows that the week was ended before; going on would end it a
    // second time.
    if (FindPendingPrize(item->startTime.ToUnixMilliseconds()) != nullptr) return;
    const WeeklyChallengePendingPrizeItemDescription* prizeDescription = pendingPrizeDescription();
    if (prizeDescription == nullptr) {
        engine::Log::Warning("[WeeklyChallengeController.TryEndWeeklyChallenge] No pending prize description");
        return;
    }
    // No new week starts here. That is left to OnPendingPrizeItemClaimed, once the prize is
    // settled.
    WeeklyChallengePendingPrizeItem* prize = item->End(validationService_, *prizeDescription);
    // The board and the stored rank belong to the finished week. TrackRank reads -1 as no earlier
    // rank, so the next week's first board is not reported as a rank change.
    leaderboard_.reset();
    MetaPrefs::SetLastWeeklyChallengeRank(-1);
    if (prize != nullptr) TryGetSnapshot(*prize);
}

// ---- snapshots ----

void WeeklyChallengeController::TryGetSnapshot(WeeklyChallengePendingPrizeItem& pendingPrize) {
    const int64_t startTimeMs = pendingPrize.startTimeMilliseconds();
    // The insert fails when this week was asked for already, so each start time gets one chain of
    // requests per controller. Retries go through RequestSnapshotAfter and do not pass this check.
    if (!snapshotsRequested_.insert(startTimeMs).second) return;
    const auto* description =
        dynamic_cast<const WeeklyChallengePendingPrizeItemDescription*>(pendingPrize.itemDescription());
    const float poll = description != nullptr ? description->pollWeeklyChallengeServiceTime : 360.0f;
    const float jitter = description != nullptr ? description->pollWeeklyChallengeServiceMaxRandomTime : 60.0f;
    // The wait is measured from the challenge's end, plus a random part that spreads the players'
    // requests. With a poll time of 360, 100 seconds since the end and a random 30, it is 360 -
    // 100 + 30 = 290 seconds. At 1000 seconds since the end it is negative and the request goes
    // out at once. The max keeps a negative setting from turning the random range round.
    const double wait = static_cast<double>(poll) - pendingPrize.GetTimeSinceChallengeEnd(NowUtc()) +
                        static_cast<double>(RandomUtils::RangeFloat(0.0f, std::max(0.0f, jitter)));
    if (wait > 0.0) {
        // This handle knows only the latest wait. With two prizes pending it would lose the first,
        // so each wait also goes into snapshotWaits_, where Destroy can stop them all.
        pendingSnapshotCoroutine_ =
            CoroutineManager::StartCoroutine(RequestSnapshotAfter(static_cast<float>(wait), startTimeMs));
        snapshotWaits_.push_back(pendingSnapshotCoroutine_);
    } else {
        RequestSnapshot(startTimeMs);
    }
}

engine::Routine WeeklyChallengeController::RequestSnapshotAfter(float seconds, int64_t startTimeMs) {
    co_await engine::WaitRealSeconds{seconds};
    // Handles of finished waits are dropped here, so repeated retries do not pile up in the list.
    std::erase_if(snapshotWaits_, [](const engine::RoutineHandle& wait) { return !wait.IsRunning(); });
    RequestSnapshot(startTimeMs);
}

void WeeklyChallengeController::RequestSnapshot(int64_t startTimeMs) {
    if (weeklyChallengeService_ == nullptr) return;
    // The service may answer after Destroy, so the callback tests the token before it touches the
    // controller.
    std::weak_ptr<bool> alive = alive_;
    weeklyChallengeService_->GetChallengeGroupSnapshot(
        startTimeMs, [this, alive, startTimeMs](WeeklyChallengeLeaderboardNode* result) {
            if (alive.expired()) return;
            OnSnapshot(startTimeMs, result);
        });
}

void WeeklyChallengeController::OnSnapshot(int64_t startTimeMs, WeeklyChallengeLeaderboardNode* result) {
    WeeklyChallengePendingPrizeItem* prize = FindPendingPrize(startTimeMs);
    if (prize == nullptr) return;  // settled meanwhile
    // Without an answer the prize stays pending, and this controller does not ask again.
    if (result == nullptr) return;
    if (result->HasError()) {
        const std::string error = result->error.value_or("");
        // No group means no board to win on, so the prize is removed, which also lets the next
        // week start.
        if (error == GROUP_NOT_FOUND) {
            RemovePendingPrizeItem(*prize);
        } else if (error == SNAPSHOT_NOT_READY) {
            const auto* description =
                dynamic_cast<const WeeklyChallengePendingPrizeItemDescription*>(prize->itemDescription());
            const float poll = description != nullptr ? description->pollWeeklyChallengeServiceTime : 360.0f;
            // The retry waits the whole poll time. Subtracting the time since the end, as
            // TryGetSnapshot does, would leave little or nothing by now and ask again almost at
            // once.
            pendingSnapshotCoroutine_ = CoroutineManager::StartCoroutine(RequestSnapshotAfter(poll, startTimeMs));
            snapshotWaits_.push_back(pendingSnapshotCoroutine_);
        }
        // Any other error: the prize waits for the next start of the application.
        return;
    }
    // A player who won nothing gets no end menu; the prize is settled quietly.
    if (!WeeklyChallengePrizes::IsPlayerEligibleForPrize(*prize, *result)) {
        RemovePendingPrizeItem(*prize);
        return;
    }
    // Stored before the event is raised, so a listener can call TryShowNextSnapshot straight away.
    snapshots_.push_back(WeeklyChallengeSnapshot{CopyBoard(result), prize});
    SnapshotRetrievedEvent();
}

bool WeeklyChallengeController::TryShowNextSnapshot() {
    if (snapshots_.empty()) return false;
    // Taken out, oldest first, before its menu is shown. When the last prize is claimed from that
    // menu, OnPendingPrizeItemClaimed then finds the list empty and can start a week. Without a
    // queue the snapshot is used up all the same.
    WeeklyChallengeSnapshot snapshot = std::move(snapshots_.front());
    snapshots_.pop_front();
    if (gameActionQueue_ != nullptr)
        gameActionQueue_->EnqueueGameAction(
            std::make_shared<ShowWeeklyChallengeEndMenuGameAction>(*this, std::move(snapshot)));
    return true;
}

// ---- prizes ----

void WeeklyChallengeController::ClaimPendingPrizeItem(WeeklyChallengePendingPrizeItem& pendingPrize,
                                                      const WeeklyChallengeLeaderboardNode& leaderboard,
                                                      std::function<void(const std::vector<BaseItem*>&)> callback) {
    // Without a validation service nothing is claimed and the callback does not run, so a caller
    // must not count on it.
    if (validationService_ == nullptr) return;
    std::weak_ptr<bool> alive = alive_;
    // The caller's callback runs for a failed claim too, and even when the controller is gone by
    // then. Only the start of the next week needs a living controller, and it comes first, so the
    // callback already sees the new state.
    WeeklyChallengePrizes::ClaimRewards(
        pendingPrize, *validationService_, leaderboard,
        WeeklyChallengePrizes::ClaimResultCallback(
            [this, alive, callback = std::move(callback)](bool claimed, const std::vector<BaseItem*>& items) {
                // A failed claim keeps the prize: no new week starts over it.
                if (claimed && !alive.expired()) OnPendingPrizeItemClaimed();
                if (callback) callback(items);
            }));
}

void WeeklyChallengeController::RemovePendingPrizeItem(WeeklyChallengePendingPrizeItem& pendingPrize) {
    pendingPrize.RemoveRewards(validationService_);
    OnPendingPrizeItemClaimed();
}

void WeeklyChallengeController::OnPendingPrizeItemClaimed() {
    WeeklyChallengeItem* item = weeklyChallengeItem();
    // A waiting snapshot holds the new week back. With two snapshots stored, claiming the first
    // prize while the second is still in the list starts nothing; claiming the second, with the
    // list empty, does.
    if (snapshots_.empty() && item != nullptr && !item->HasStarted()) TryStartWeek();
}

// ---- the running week's board ----

bool WeeklyChallengeController::IsMatchedUp() const {
    return leaderboard_ != nullptr && !leaderboard_->HasError() && HasScores(leaderboard_.get());
}

void WeeklyChallengeController::GetWeeklyChallengeLeaderboard(DateTime now) {
    WeeklyChallengeItem* item = weeklyChallengeItem();
    const WeeklyChallengeItemDescription* description =
        item != nullptr ? item->weeklyChallengeItemDescription() : nullptr;
    const double poll = description != nullptr ? description->pollWeeklyChallengeServiceTime : 120.0;
    // A request is due when none is under way and there is no board yet, or the last request went
    // out at least the poll time ago. With 120 seconds, a call after 119 gets the kept board and a
    // call after 120 asks for a new one.
    const bool due =
        !isLoadingLeaderboard_ && (leaderboard_ == nullptr || (now - lastRefreshTime_).TotalSeconds() >= poll);
    if (due && weeklyChallengeService_ != nullptr) {
        // Set before the call, because a service that answers at once clears it in OnLeaderboard;
        // set afterwards, it would stay true and block later requests.
        isLoadingLeaderboard_ = true;
        lastRefreshTime_ = now;
        std::weak_ptr<bool> alive = alive_;
        weeklyChallengeService_->GetChallengeLeaderboard([this, alive](WeeklyChallengeLeaderboardNode* result) {
            if (!alive.expired()) OnLeaderboard(result);
        });
        return;
    }
    // The kept board is served with the player's own points brought up to date. The rank is read
    // before that refresh, so TrackRank can compare old and new.
    if (IsMatchedUp()) {
        const int32_t previous = GetLocalPlayerRank();
        RefreshLocalEntry();
        TrackRank(previous);
    }
    // Listeners must accept null: there is no board while the first request is under way, or
    // without a service.
    LeaderboardRetrievedEvent(leaderboard_.get());
}

void WeeklyChallengeController::OnLeaderboard(WeeklyChallengeLeaderboardNode* result) {
    // Read before the board is replaced, because GetLocalPlayerRank works on the kept board.
    const int32_t previous = GetLocalPlayerRank();
    // A missing answer still leaves a board with an error here, so the next request waits for the
    // poll time instead of going out on the next call.
    leaderboard_ = CopyBoard(result);
    isLoadingLeaderboard_ = false;
    LeaderboardRetrievedEvent(leaderboard_.get());
    // The first answer after the player qualified reports the challenge's start in place of a rank
    // change. The flag is cleared after it, so the start is not repeated on later answers.
    if (justBecameEligible_) {
        SendAnalytics("challengeStart", leaderboard_->groupId, GetLocalPlayerRank(), false);
        justBecameEligible_ = false;
    } else {
        TrackRank(previous);
    }
}

void WeeklyChallengeController::RefreshLocalEntry() {
    WeeklyChallengeItem* item = weeklyChallengeItem();
    if (localUser_ == nullptr || item == nullptr || !HasScores(leaderboard_.get())) return;
    for (auto& entry : *leaderboard_->scores) {
        if (entry == nullptr || entry->userId != localUser_->userId) continue;
        std::unique_ptr<SocialNode> profile = localUser_->GetSocialUserNode();
        // The whole entry is rebuilt from the current profile and points. The list is not sorted
        // again, which GetPlayerRank does not need, as it sorts for itself.
        entry = LeaderboardUtils::CreateSocialLeaderboardNode<SocialLeaderboardNode>(*profile, item->points);
        return;
    }
}

// Equal points share a rank and the next lower score takes the next number: 50, 40, 40, 30 rank as
// 1, 2, 2, 3. A user who is not on the board gets the last rank in use, so 3 here, and a board
// without entries gives 0.
int32_t WeeklyChallengeController::GetPlayerRank(const WeeklyChallengeLeaderboardNode& board,
                                                 const std::string& userId) {
    std::vector<const SocialLeaderboardNode*> sorted;
    if (board.scores)
        for (const auto& entry : *board.scores)
            if (entry != nullptr) sorted.push_back(entry.get());
    // Pointers are sorted, not entries, so the board keeps its own order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const SocialLeaderboardNode* a, const SocialLeaderboardNode* b) {
        return a->points > b->points;
    });
    int32_t rank = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (i == 0 || sorted[i]->points != sorted[i - 1]->points) ++rank;
        if (sorted[i]->userId == userId) return rank;
    }
    return rank;
}

int32_t WeeklyChallengeController::GetLocalPlayerRank() const {
    if (localUser_ != nullptr && HasScores(leaderboard_.get())) return GetPlayerRank(*leaderboard_, localUser_->userId);
    // Without usable scores the rank stored by an earlier board stands in; it is -1 once a week
    // has been ended.
    return MetaPrefs::GetLastWeeklyChallengeRank();
}

void WeeklyChallengeController::TrackRank(int32_t previousRank) {
    // With no earlier rank there is nothing to compare, so nothing is sent or stored.
    if (previousRank == -1) return;
    const int32_t rank = GetLocalPlayerRank();
    if (rank == previousRank) return;
    SendAnalytics("challengeRankChange", leaderboard_ != nullptr ? leaderboard_->groupId : std::nullopt, rank, true);
    // Stored so that the first board after a restart is compared with the last reported rank.
    MetaPrefs::SetLastWeeklyChallengeRank(rank);
}

// ---- menus ----

void WeeklyChallengeController::TryShowQualifyMenu() {
    const bool eligible = IsEligibleToLeaderboard();
    // An empty value means the state has not been looked at yet, so the first call only records it
    // and a player who already qualifies sees no menu. A later change from false to true queues
    // the menu once; true after true does nothing.
    if (isEligibleToLeaderboard.has_value() && !*isEligibleToLeaderboard && eligible) {
        if (gameActionQueue_ != nullptr)
            gameActionQueue_->EnqueueGameAction(std::make_shared<ShowWeeklyChallengeQualifyMenuGameAction>());
        if (triggerQualifyTutorial) triggerQualifyTutorial();
    }
    isEligibleToLeaderboard = eligible;
}

// ---- analytics ----

void WeeklyChallengeController::SendAnalytics(const char* name, const std::optional<std::string>& groupId, int32_t rank,
                                              bool withScore, const std::string& rewardName,
                                              const std::vector<BaseItem*>* earned) {
    // An event without a group is dropped, as is one whose name is not in the enum.
    if (!groupId) return;
    const std::optional<AnalyticsEventName> eventName = engine::EnumFromName<AnalyticsEventName>(name);
    if (!eventName) return;
    WeeklyChallengeItem* item = weeklyChallengeItem();
    const int32_t points = item != nullptr ? item->points : 0;
    DeltaDnaAnalyticsEvent wire(*eventName, rewardName.empty() ? std::nullopt : std::optional<std::string>(rewardName));
    // The event is built twice side by side: wire is sent, and record goes to AnalyticsUtils with
    // its values as text. A parameter added to one must be added to the other to keep them alike.
    SentAnalyticsEvent record{name, {{"challengeGroupID", *groupId}, {"challengeRank", std::to_string(rank)}}};
    wire.AddParam(AnalyticsEventParameter::challengeGroupID, *groupId);
    wire.AddParam(AnalyticsEventParameter::challengeRank, JsonValue(rank));
    if (item != nullptr) {
        const std::string week = TimeUtils::GetIso8601YearWeek(item->startTime);
        wire.AddParam(AnalyticsEventParameter::challengeWeekName, week);
        record.parameters["challengeWeekName"] = week;
    }
    if (withScore) {
        wire.AddParam(AnalyticsEventParameter::challengeWeekScore, JsonValue(points));
        record.parameters["challengeWeekScore"] = std::to_string(points);
    }
    if (!rewardName.empty()) record.parameters["rewardName"] = rewardName;
    if (earned != nullptr) {
        std::string names;
        for (BaseItem* chest : *earned) {
            if (chest == nullptr || chest->itemDescription() == nullptr) continue;
            wire.AddEarnedItem(chest->itemDescription());
            // Each item counts as one, so items named A and B give "A:1,B:1". Null items and items
            // without a description are skipped in both forms.
            names += (names.empty() ? "" : ",") + chest->itemDescription()->name + ":1";
        }
        if (!names.empty()) record.parameters["itemsReceived"] = names;
    }
    wire.Send();
    AnalyticsUtils::Record(std::move(record));
}

void WeeklyChallengeController::SendChallengeExitAnalyticsEvent() {
    if (leaderboard_ == nullptr) return;
    SendAnalytics("challengeExit", leaderboard_->groupId, GetLocalPlayerRank(), true);
}

void WeeklyChallengeController::SendChallengeFinishedAnalyticsEvent(const WeeklyChallengeLeaderboardNode& finishedBoard,
                                                                    const std::vector<BaseItem*>& chestItems) {
    const std::string userId = localUser_ != nullptr ? localUser_->userId : std::string();
    // The rank comes from the finished board passed in, because the controller's own board is
    // dropped when the week ends and may already belong to the next one.
    SendAnalytics("challengeFinished", finishedBoard.groupId, GetPlayerRank(finishedBoard, userId), true,
                  "challengeFinished", &chestItems);
}

}  // namespace brenmoor
