#pragma once
// The weekly challenge's life cycle on the client: weeks start and end on the game clock,
// tokens earned during a week are its points, the running week's board is polled, each
// finished week's group snapshot is asked for after a delay, the end-of-week and qualify menus
// are queued as game actions, prizes are claimed or dropped, and rank changes go to analytics.
//
// A new week starts only once every finished week's prize has been settled.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/app/IGameAction.h"
#include "core/app/ManagerJournal.h"
#include "core/time/DateTime.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace brenmoor {

class BaseItem;
class BrenmoorLocalUser;
class IChallengeService;
class IGameActionQueue;
class IGameDateTime;
class IValidationService;
class TutorialManager;
class WeeklyChallengeItem;
class WeeklyChallengeLeaderboardNode;
class WeeklyChallengePendingPrizeItem;
class WeeklyChallengePendingPrizeItemDescription;

// A finished week ready to be shown: its final board and the prize it stands for.
struct WeeklyChallengeSnapshot {
    std::shared_ptr<WeeklyChallengeLeaderboardNode> leaderboardNode;
    WeeklyChallengePendingPrizeItem* pendingPrizeItem = nullptr;
};

class WeeklyChallengeController;

// Shows the end-of-week leaderboard menu of one finished week and ends when the menu is done.
// The menu comes from an opener the root installs; without one the action ends at once.
class ShowWeeklyChallengeEndMenuGameAction final : public IGameAction {
public:
    using MenuOpener = std::function<bool(WeeklyChallengeController& controller,
                                          const WeeklyChallengeSnapshot& snapshot, std::function<void()> done)>;
    static void SetMenuOpener(MenuOpener opener);

    ShowWeeklyChallengeEndMenuGameAction(WeeklyChallengeController& controller, WeeklyChallengeSnapshot snapshot);
    void Start() override;
    const WeeklyChallengeSnapshot& snapshot() const { return snapshot_; }

private:
    WeeklyChallengeController* controller_;
    std::weak_ptr<bool> controllerAlive_;
    WeeklyChallengeSnapshot snapshot_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Shows the qualify menu ("Prefabs/WeeklyChallengeQualifyMenu") once the player has the points
// for the board; ends when it closes. Opened through an installed opener; without one the
// action ends at once.
class ShowWeeklyChallengeQualifyMenuGameAction final : public IGameAction {
public:
    using MenuOpener = std::function<bool(const std::string& menuPrefab, std::function<void()> closed)>;
    static void SetMenuOpener(MenuOpener opener);

    void Start() override;
    const char* menuPrefab() const;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class WeeklyChallengeController {
public:
    static constexpr const char* QUALIFY_MENU_PREFAB = "Prefabs/WeeklyChallengeQualifyMenu";
    // The tokens whose additions are the week's points.
    static constexpr int32_t TOKENS_ITEM_ID = 10032;
    static constexpr const char* GROUP_NOT_FOUND = "GroupNotFound";
    static constexpr const char* SNAPSHOT_NOT_READY = "SnapshotNotReady";

    // `gameDateTime`: the game clock; the shared one when absent.
    WeeklyChallengeController(BrenmoorLocalUser* localUser, IValidationService* validationService,
                              IChallengeService* challengeService, IGameActionQueue* gameActionQueue,
                              TutorialManager* tutorialManager, IGameDateTime* gameDateTime = nullptr);
    ~WeeklyChallengeController();
    WeeklyChallengeController(const WeeklyChallengeController&) = delete;
    WeeklyChallengeController& operator=(const WeeklyChallengeController&) = delete;

    engine::Event<const WeeklyChallengeLeaderboardNode*> LeaderboardRetrievedEvent;
    engine::Event<> SnapshotRetrievedEvent;

    // Asks the tutorial manager for the tutorial of the challenge's menu; the root sets it
    // (the tutorial lives above this layer).
    std::function<void()> triggerQualifyTutorial;

    // As last seen by the qualify-menu check; unknown at creation.
    std::optional<bool> isEligibleToLeaderboard;

    WeeklyChallengeItem* weeklyChallengeItem();
    const WeeklyChallengeLeaderboardNode* leaderboard() const { return leaderboard_.get(); }
    bool isLoadingLeaderboard() const { return isLoadingLeaderboard_; }
    IChallengeService* weeklyChallengeService() const { return weeklyChallengeService_; }
    const std::deque<WeeklyChallengeSnapshot>& snapshots() const { return snapshots_; }
    bool justBecameEligible() const { return justBecameEligible_; }

    // `now`: the game clock's local time.
    void GetWeeklyChallengeLeaderboard(DateTime now);
    bool IsMatchedUp() const;
    bool IsEligibleToLeaderboard();
    bool TryShowNextSnapshot();
    void TryShowQualifyMenu();
    void ClaimPendingPrizeItem(WeeklyChallengePendingPrizeItem& pendingPrize,
                               const WeeklyChallengeLeaderboardNode& leaderboard,
                               std::function<void(const std::vector<BaseItem*>&)> callback);
    void RemovePendingPrizeItem(WeeklyChallengePendingPrizeItem& pendingPrize);
    void AddPoints(int32_t points);
    void TryEndWeeklyChallenge();
    void TryGetSnapshot(WeeklyChallengePendingPrizeItem& pendingPrize);
    int32_t GetLocalPlayerRank() const;
    void TrackRank(int32_t previousRank);
    void SendChallengeExitAnalyticsEvent();
    void SendChallengeFinishedAnalyticsEvent(const WeeklyChallengeLeaderboardNode& finishedBoard,
                                             const std::vector<BaseItem*>& chestItems);
    void Destroy();

    // Equal points share a rank and the next lower score takes the next number; a user not on
    // the board gets the number of distinct point values.
    static int32_t GetPlayerRank(const WeeklyChallengeLeaderboardNode& board, const std::string& userId);
    // Expires when the controller is destroyed.
    std::weak_ptr<bool> aliveToken() const { return alive_; }

private:
    DateTime NowUtc() const;
    const WeeklyChallengePendingPrizeItemDescription* pendingPrizeDescription() const;
    WeeklyChallengePendingPrizeItem* FindPendingPrize(int64_t startTimeMs) const;
    bool HasPendingPrize() const;
    void TryStartWeek();
    void OnItemAdded(const class ItemDescription* description, int count);
    void SubscribePoints();
    void RequestSnapshot(int64_t startTimeMs);
    void OnSnapshot(int64_t startTimeMs, WeeklyChallengeLeaderboardNode* result);
    void OnLeaderboard(WeeklyChallengeLeaderboardNode* result);
    void OnPendingPrizeItemClaimed();
    void RefreshLocalEntry();
    void SendAnalytics(const char* name, const std::optional<std::string>& groupId, int32_t rank, bool withScore,
                       const std::string& rewardName = {}, const std::vector<BaseItem*>* earned = nullptr);
    engine::Routine WaitForWeeklyChallengeEnd();
    engine::Routine RequestSnapshotAfter(float seconds, int64_t startTimeMs);

    BrenmoorLocalUser* localUser_;
    IValidationService* validationService_;
    IChallengeService* weeklyChallengeService_;
    IGameActionQueue* gameActionQueue_;
    TutorialManager* tutorialManager_;
    IGameDateTime* gameDateTime_;
    WeeklyChallengeItem* weeklyChallengeItem_ = nullptr;
    std::shared_ptr<WeeklyChallengeLeaderboardNode> leaderboard_;
    bool isLoadingLeaderboard_ = false;
    DateTime lastRefreshTime_ = DateTime::UnixEpoch();
    std::deque<WeeklyChallengeSnapshot> snapshots_;
    std::set<int64_t> snapshotsRequested_;
    bool justBecameEligible_ = false;
    engine::RoutineHandle pendingSnapshotCoroutine_;
    std::vector<engine::RoutineHandle> snapshotWaits_;
    engine::RoutineHandle waitForWeeklyChallengeEndCoroutine_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    engine::Subscription started_;
    engine::Subscription itemAdded_;
    engine::Subscription preRefund_;
    engine::Subscription postRefund_;

    ManagerJournal::Entry journal_{"WeeklyChallengeController"};
};

}  // namespace brenmoor
