#include "data/items/WeeklyChallenge.h"

#include <algorithm>
#include <climits>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/IItemValidationService.h"
#include "data/items/LocalUser.h"
#include "engine/Log.h"

namespace brenmoor {

namespace {

// Saved dates outside 1970..9999 would overflow the tick count; they read as not set.
DateTime FromSavedMilliseconds(int64_t ms) {
    constexpr int64_t kLastMs = 253'402'300'799'999;
    if (ms <= 0 || ms > kLastMs) return DateTime::UnixEpoch();
    return DateTime::FromUnixMilliseconds(ms);
}

IItemValidationService* OrCurrent(IItemValidationService* service) {
    return service != nullptr ? service : IItemValidationService::current();
}

}  // namespace

// ---- descriptions ----

const RewardsDescription* WeeklyChallengeItemDescription::GetRewardsDescription(int32_t rank) const {
    return RewardsUtils::GetRewardDescriptions(prizeLoots, rank);
}

std::shared_ptr<BaseItem> WeeklyChallengeItemDescription::CreateItem() const {
    return std::make_shared<WeeklyChallengeItem>(this);
}

std::shared_ptr<BaseItem> WeeklyChallengePendingPrizeItemDescription::CreateItem() const {
    return std::make_shared<WeeklyChallengePendingPrizeItem>(this);
}

std::optional<DateTime> WeeklyChallengeWindowEnd(const WeeklyChallengeItemDescription* description, DateTime start) {
    if (description == nullptr || description->timeGroup == nullptr) return std::nullopt;
    return description->timeGroup->GetActiveEndDateTime(start);
}

// ---- the running challenge ----

bool WeeklyChallengeItem::TryStart(IItemValidationService* service, DateTime now) {
    const WeeklyChallengeItemDescription* description = weeklyChallengeItemDescription();
    if (description == nullptr || description->timeGroup == nullptr) return false;
    const std::optional<DateTime> windowStart = description->timeGroup->GetActiveStartDateTime(now);
    if (!windowStart) return false;
    points = 0;
    startTime = *windowStart;
    if (IItemValidationService* validation = OrCurrent(service))
        validation->StartChallenge(startTime.ToUnixMilliseconds());
    StartEvent.Invoke();
    return true;
}

WeeklyChallengePendingPrizeItem* WeeklyChallengeItem::End(
    IItemValidationService* service, const WeeklyChallengePendingPrizeItemDescription& pendingPrizeDescription) {
    if (IItemValidationService* validation = OrCurrent(service))
        validation->EndChallenge(startTime.ToUnixMilliseconds());
    WeeklyChallengePendingPrizeItem* prize = nullptr;
    if (owner != nullptr) {
        auto created = std::dynamic_pointer_cast<WeeklyChallengePendingPrizeItem>(pendingPrizeDescription.CreateItem());
        if (created != nullptr) {
            created->startTime = startTime;
            owner->AddItem(created);
            prize = created.get();
        }
    }
    startTime = DateTime::UnixEpoch();
    EndEvent.Invoke();
    return prize;
}

void WeeklyChallengeItem::AddPoints(int32_t n) {
    points = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(points) + n, INT32_MIN, INT32_MAX));
}

std::optional<DateTime> WeeklyChallengeItem::GetEndDateTime() const {
    if (!HasStarted()) return std::nullopt;
    return WeeklyChallengeWindowEnd(weeklyChallengeItemDescription(), startTime);
}

double WeeklyChallengeItem::GetTimeLeft(DateTime now) const {
    const std::optional<DateTime> end = GetEndDateTime();
    if (!end) return 0.0;
    return std::max(0.0, (*end - now).TotalSeconds());
}

bool WeeklyChallengeItem::HasEnded(DateTime now) const {
    const std::optional<DateTime> end = GetEndDateTime();
    return end.has_value() && now >= *end;
}

bool WeeklyChallengeItem::IsEligibleToLeaderboard() const {
    const WeeklyChallengeItemDescription* description = weeklyChallengeItemDescription();
    return description != nullptr && points >= description->leaderboardCoinThreshold;
}

std::unique_ptr<ItemNode> WeeklyChallengeItem::WriteSaveDataImpl() {
    auto node = std::make_unique<WeeklyChallengeItemNode>();
    node->startTime = HasStarted() ? startTime.ToUnixMilliseconds() : 0;
    node->points = points;
    return node;
}

void WeeklyChallengeItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* challengeNode = dynamic_cast<const WeeklyChallengeItemNode*>(&node);
    if (challengeNode == nullptr) return;
    startTime = FromSavedMilliseconds(challengeNode->startTime);
    points = challengeNode->points;
}

// ---- the pending prize ----

const WeeklyChallengeItemDescription* WeeklyChallengePendingPrizeItem::weeklyChallengeItemDescription() const {
    if (challengeDescription_ == nullptr && DescriptionDatabase::HasInstance())
        challengeDescription_ = DescriptionDatabase::instance().FindDescription<WeeklyChallengeItemDescription>();
    return challengeDescription_;
}

std::optional<DateTime> WeeklyChallengePendingPrizeItem::GetWeeklyChallengeEndTime() const {
    return WeeklyChallengeWindowEnd(weeklyChallengeItemDescription(), startTime);
}

double WeeklyChallengePendingPrizeItem::GetTimeSinceChallengeEnd(DateTime now) const {
    const std::optional<DateTime> end = GetWeeklyChallengeEndTime();
    return end ? (now - *end).TotalSeconds() : 0.0;
}

bool WeeklyChallengePendingPrizeItem::IsPlayerEligibleForPrize(
    const std::vector<std::string>& leaderboardUserIds) const {
    if (owner == nullptr) return false;
    return std::find(leaderboardUserIds.begin(), leaderboardUserIds.end(), owner->userId) != leaderboardUserIds.end();
}

std::vector<BaseItem*> WeeklyChallengePendingPrizeItem::ApplyClaimedRewards(
    const std::vector<std::unique_ptr<ItemNode>>* rewardItems) {
    if (owner == nullptr) return {};
    LocalUser* user = owner;
    std::vector<BaseItem*> added = AddRewardItems(*user, rewardItems);
    user->TryRemoveItem(this);  // this item may be gone from here on
    return added;
}

void WeeklyChallengePendingPrizeItem::RemoveRewards(IItemValidationService* service) {
    if (IItemValidationService* validation = OrCurrent(service))
        validation->RemoveChallengePendingPrize(startTimeMilliseconds());
    if (owner != nullptr) owner->TryRemoveItem(this);
}

int64_t WeeklyChallengePendingPrizeItem::startTimeMilliseconds() const {
    return startTime != DateTime::UnixEpoch() ? startTime.ToUnixMilliseconds() : 0;
}

std::unique_ptr<ItemNode> WeeklyChallengePendingPrizeItem::WriteSaveDataImpl() {
    auto node = std::make_unique<WeeklyChallengePendingPrizeItemNode>();
    node->startTime = startTimeMilliseconds();
    return node;
}

void WeeklyChallengePendingPrizeItem::ReadSaveDataImpl(const ItemNode& node) {
    if (const auto* prizeNode = dynamic_cast<const WeeklyChallengePendingPrizeItemNode*>(&node))
        startTime = FromSavedMilliseconds(prizeNode->startTime);
}

}  // namespace brenmoor
