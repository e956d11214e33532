/*
 * Turns outgoing calls of the code under test into plain data and parked callbacks. Nothing is
 * answered, run or moved on by itself: the test reads the public vectors, invokes a stored
 * callback or changes the clock when it wants the next step to happen. Replies can therefore be
 * delayed or given in a chosen order. Two helpers build the leaderboard nodes that serve as good
 * and failed answers.
 */
#pragma once
// Recording collaborators of the achievement and weekly-challenge managers: a validation
// service that keeps every report and holds prize claims until the test answers them, a
// challenge service whose answers the test gives, a game clock the test moves, and a
// game-action queue that only collects what is queued.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/nodes/ValidationResultNodes.h"
#include "backend/services/IChallengeService.h"
#include "backend/services/IValidationService.h"
#include "core/app/IGameActionQueue.h"
#include "core/time/IGameDateTime.h"
#include "data/items/TypedMessageBases.h"

namespace brenmoor::test {

// Calls the tests have no interest in are overridden with empty bodies and leave no trace in the
// lists.
class RecordingProgressValidation final : public IValidationService {
public:
    // Kept in call order as the name and its arguments. Progress reports do not appear here.
    std::vector<std::string> calls;
    // One entry per progress report: "id:progress" joined with ",".
    std::vector<std::string> reports;
    // Callbacks are added at the end and stay after use, so index 0 remains the first claim of the
    // test.
    std::vector<std::function<void(ClaimChallengePendingPrizeValidationResultNode*)>> claims;

    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }
    void EquipSkin(int) override {}
    void EquipDeathPellet(int) override {}
    void EquipDeathEffect(int) override {}
    void EquipKillEmote(int) override {}
    void EquipSpeedUpEffect(int) override {}
    void EquipEgg(int) override {}
    void EquipFlag(int) override {}
    void EquipAvatar(int) override {}
    void UpdateFacebookProfile(bool, bool) override {}
    void ChangeName(const std::string&) override {}
    void SaveSnakeSkin(const SnakeSkinItem&) override {}
    void DismissRateApp(bool) override {}
    void StartTask(int32_t slotId, const Description& bucket, int32_t taskId) override {
        // Slot 0, bucket 20110 and task 20201 give "StartTask 0,20110,20201".
        calls.push_back("StartTask " + std::to_string(slotId) + "," + std::to_string(bucket.id) + "," +
                        std::to_string(taskId));
    }
    void StartChallenge(int64_t startTime) override { calls.push_back("StartChallenge " + std::to_string(startTime)); }
    void EndChallenge(int64_t startTime) override { calls.push_back("EndChallenge " + std::to_string(startTime)); }
    void RemoveChallengePendingPrize(int64_t startTime) override {
        calls.push_back("RemoveChallengePendingPrize " + std::to_string(startTime));
    }
    void ClaimChallengePendingPrize(
        int64_t startTime, const WeeklyChallengeLeaderboardNode&,
        std::function<void(ClaimChallengePendingPrizeValidationResultNode*)> callback) override {
        // The leaderboard passed in is not recorded, just the start time. The claim stays open
        // until the test calls the stored callback.
        calls.push_back("ClaimChallengePendingPrize " + std::to_string(startTime));
        claims.push_back(std::move(callback));
    }
    void ReportAchievementsProgress(const std::vector<const Achievement*>& achievements) override {
        // Achievement 7 at 4 and achievement 8 at 3 give "7:4,8:3". The progress is written out at
        // once, so later changes do not alter a stored report. An empty list still adds an entry,
        // the empty string.
        std::string text;
        for (const Achievement* a : achievements)
            text += (text.empty() ? "" : ",") + std::to_string(a->id()) + ":" + std::to_string(a->progressValue());
        reports.push_back(text);
    }
    void CollectAchievementReward(int32_t achievementId) override {
        calls.push_back("CollectAchievementReward " + std::to_string(achievementId));
    }

private:
    std::string name_ = "Validation";
};

class ScriptedChallengeService final : public IChallengeService {
public:
    // Keeps the start time of every snapshot request, even after Answer has taken its callback out
    // of snapshotAnswers.
    std::vector<int64_t> snapshotRequests;
    std::vector<Callback<WeeklyChallengeLeaderboardNode>> snapshotAnswers;
    std::vector<Callback<WeeklyChallengeLeaderboardNode>> boardAnswers;

    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }
    void GetChallengeLeaderboard(Callback<WeeklyChallengeLeaderboardNode> callback) override {
        boardAnswers.push_back(std::move(callback));
    }
    void GetChallengeGroupSnapshot(int64_t startTime, Callback<WeeklyChallengeLeaderboardNode> callback) override {
        snapshotRequests.push_back(startTime);
        snapshotAnswers.push_back(std::move(callback));
    }
    // Answers the oldest waiting request of the list with the node.
    static void Answer(std::vector<Callback<WeeklyChallengeLeaderboardNode>>& answers,
                       WeeklyChallengeLeaderboardNode node) {
        // Needs at least one waiting request, since front() on an empty vector is undefined. The
        // callback is moved out and its slot erased before it runs, so it may send a new request
        // that appends to the same list.
        auto callback = std::move(answers.front());
        answers.erase(answers.begin());
        // The node is a local copy, so the pointer is valid only during the callback.
        callback(&node);
    }

private:
    std::string name_ = "WeeklyChallenge";
};

// A board of (user id, points) rows.
inline WeeklyChallengeLeaderboardNode Board(const std::vector<std::pair<std::string, int>>& rows,
                                            std::string groupId = "G1") {
    WeeklyChallengeLeaderboardNode node;
    node.groupId = std::move(groupId);
    // Creates the list even when there are no rows, so an empty board differs from an ErrorBoard,
    // whose scores are not set.
    node.scores.emplace();
    for (const auto& [id, points] : rows) {
        auto entry = std::make_unique<SocialLeaderboardNode>();
        entry->userId = id;
        entry->points = points;
        // Rows keep the order given. Nothing is sorted by points here.
        node.scores->push_back(std::move(entry));
    }
    return node;
}

// A failed answer: it carries the error text but sets no group and no scores.
inline WeeklyChallengeLeaderboardNode ErrorBoard(const std::string& error) {
    WeeklyChallengeLeaderboardNode node;
    node.error = error;
    return node;
}

// Local and UTC time are the same value, and it changes only when a test assigns now. Offsets and
// server times are ignored.
class MovableClock final : public IGameDateTime {
public:
    explicit MovableClock(DateTime start) : now(start) {}
    DateTime now;
    DateTime Now() override { return now; }
    DateTime NowUtc() override { return now; }
    void timeOffset(float) override {}
    void Invalidate() override {}
    void SetServerDateTime(DateTime) override {}
    // Checks now again on every frame, so passing frames alone do not end the wait; the test has
    // to move now to completeTime or beyond. A time already reached finishes without waiting a
    // frame.
    engine::Routine WaitUntilDateTimeUtc(DateTime completeTime) override {
        while (now < completeTime) co_await engine::NextFrame{};
    }
};

// Actions are held but not run, so there is no current action and asking for any action equals
// asking for a queued one.
class CollectingQueue final : public IGameActionQueue {
public:
    std::vector<std::shared_ptr<IGameAction>> queued;
    IGameAction* currentGameAction() const override { return nullptr; }
    void EnqueueGameAction(std::shared_ptr<IGameAction> action) override { queued.push_back(std::move(action)); }
    void EnqueueGameActionAtFront(std::shared_ptr<IGameAction> action) override {
        queued.insert(queued.begin(), std::move(action));
    }
    void EnqueueGameActionAtFrontAndForce(std::shared_ptr<IGameAction> action) override {
        // With nothing running there is nothing to interrupt, so forcing amounts to placing the
        // action in front.
        EnqueueGameActionAtFront(std::move(action));
    }
    bool HasGameAction(const Predicate& predicate) const override { return HasQueuedGameAction(predicate); }
    // Searches from the front and returns the first match, which stays in the queue, or null when
    // none matches.
    std::shared_ptr<IGameAction> FindQueuedGameAction(const Predicate& predicate) const override {
        for (const auto& action : queued)
            if (predicate(action.get())) return action;
        return nullptr;
    }
    // Leaves the order as it is, so a test cannot observe such a move in queued.
    void MoveQueuedGameActionAtFront(const Predicate&) override {}
    bool HasQueuedGameAction(const Predicate& predicate) const override {
        return FindQueuedGameAction(predicate) != nullptr;
    }
    void Reset() override { queued.clear(); }
};

}  // namespace brenmoor::test
