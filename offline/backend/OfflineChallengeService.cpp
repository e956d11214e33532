/*
 * Builds leaderboards from seeds and the local user record, and hands them to callbacks after a
 * delay. Token additions arrive through the local user's event and raise the weekly points on the
 * record; those points decide whether the weekly group exists at all. The live weekly board and a
 * new snapshot share one seed, so a snapshot shows the players of the live board only if it is
 * stored before the next GenerateSeed. Snapshots live in memory alone and are rebuilt by the
 * constructor for prizes still pending. Delayed work that uses the service first checks that it
 * still exists.
 */
#include "offline/backend/OfflineChallengeService.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/app/GameConstants.h"
#include "core/app/IMainController.h"
#include "core/time/IGameDateTime.h"
#include "core/utils/RandomUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/LobbyDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/PlayerItems.h"
#include "data/items/WeeklyChallenge.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "data/utils/PlayerSkinUtils.h"
#include "data/utils/SocialUtils.h"
#include "engine/Random.h"
#include "offline/backend/OfflineUserService.h"

namespace brenmoor {

namespace {

// A deep copy by way of JSON, so only what the node writes to its JSON text reaches the copy.
template <class T>
std::unique_ptr<T> Copy(const T& node) {
    return JsonNode::Create<T>(node.ToJSONString());
}

// The caller passes an id and points that it derived from a seed or from a friend's id; nothing is
// drawn here, which keeps the boards repeatable.
std::unique_ptr<SocialLeaderboardNode> GeneratedEntry(const std::string& userId, int32_t points) {
    std::unique_ptr<SocialNode> player = PlayerSkinUtils::GenerateRandomSocialUserNode(userId);
    return LeaderboardUtils::CreateSocialLeaderboardNode(*player, points);
}

}  // namespace

// Reads the user record at once, so the snapshots below are built only when the record is already
// loaded at construction. The local user object comes later, through the ready event.
OfflineChallengeService::OfflineChallengeService(IMainController* mainController,
                                                 OfflineUserService* offlineUserService, Settings settings)
    : mainController_(mainController), offlineUserService_(offlineUserService), settings_(std::move(settings)) {
    if (DescriptionDatabase::HasInstance())
        weeklyChallengeItemDescription_ =
            DescriptionDatabase::instance().FindDescription<WeeklyChallengeItemDescription>();
    if (mainController_ != nullptr)
        userReady_ = mainController_->UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    if (offlineUserService_ != nullptr && offlineUserService_->localUserNode() != nullptr) {
        // Each pending weekly prize needs a group to show its result. The group is made anew with
        // a fresh random seed, and the player's entry takes the weekly points now on the record.
        for (auto* prize :
             LocalUserNodeExtensions::FindItems<WeeklyChallengePendingPrizeItemNode>(*offlineUserService_->localUserNode())) {
            // Two pending prizes with one start time share a single group; without this check the
            // second would replace the first with other players.
            if (snapshots.count(prize->startTime) != 0) continue;
            snapshots[prize->startTime] = CreateWeeklyChallengeLeaderboardNode(prize->startTime, RandomSeed());
        }
        // Drawn once, so the global and regional boards keep their generated players from one
        // request to the next. Without a user record both seeds stay 0.
        globalLeaderboardSeed = RandomSeed();
        regionalLeaderboardSeed = RandomSeed();
    }
}

OfflineChallengeService::~OfflineChallengeService() { Destroy(); }

// May run ahead of the destructor, which calls it again. A board answered after this call but
// before destruction still goes out, with 0 tokens for the player because localUser_ is null.
void OfflineChallengeService::Destroy() {
    userReady_.Unsubscribe();
    itemAdded_.Unsubscribe();
    // The tear-down frees the user next: a destroyed manager holds nothing of it.
    localUser_ = nullptr;
}

int32_t OfflineChallengeService::RandomSeed() { return RandomUtils::RangeInt(INT32_MIN, INT32_MAX); }

// The game clock, when given, decides both the active week and the matchup wait, so the two agree;
// the system clock only stands in for it.
DateTime OfflineChallengeService::NowUtc() const {
    return settings_.gameDateTime != nullptr ? settings_.gameDateTime->NowUtc() : DateTime::UtcNow();
}

// Takes one ready event and then stops listening, so a later one does not replace the user. A null
// user leaves the service without a new token subscription.
void OfflineChallengeService::OnUserReady(BrenmoorLocalUser* user) {
    userReady_.Unsubscribe();
    localUser_ = user;
    if (localUser_ != nullptr)
        itemAdded_ = localUser_->AddItemEvent.Subscribe(
            [this](const ItemDescription* description, int count) { OnItemAdded(description, count); });
}

// The node belongs to the user record. It is looked up again for each use instead of being stored,
// since the record's items can be replaced in the meantime.
WeeklyChallengeItemNode* OfflineChallengeService::WeeklyNode() const {
    LocalUserNode* user = offlineUserService_ != nullptr ? offlineUserService_->localUserNode() : nullptr;
    return user != nullptr ? LocalUserNodeExtensions::FindItem<WeeklyChallengeItemNode>(*user) : nullptr;
}

void OfflineChallengeService::OnItemAdded(const ItemDescription* itemDescription, int count) {
    // The week's points are the tokens earned in it, as the game counts them on the device.
    if (itemDescription == nullptr || itemDescription->id != GameConstants::TOKEN_CURRENCY_ID) return;
    // Without a weekly item on the record there is no week to count for, and the tokens are not
    // kept for a later one.
    WeeklyChallengeItemNode* weekly = WeeklyNode();
    if (weekly == nullptr) return;
    const int32_t threshold =
        weeklyChallengeItemDescription_ != nullptr ? weeklyChallengeItemDescription_->leaderboardCoinThreshold : 0;
    const int32_t before = weekly->points;
    // The sum is taken in 64 bits because a 32-bit overflow would be undefined: 2147483000 + 1000
    // is stored as 2147483647.
    const int64_t sum = static_cast<int64_t>(before) + count;
    weekly->points = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    // Stamps only the step across the threshold. With a threshold of 100, going from 95 to 105
    // starts the matchup wait, and going from 105 to 120 does not restart it. With no description
    // the threshold is 0, so points that are not negative never stamp it.
    if (before < threshold && weekly->points >= threshold) timeSinceThresholdReached = NowUtc();
    // The service pointer needs no check here: WeeklyNode returns a node only when it is set.
    offlineUserService_->Flush();
}

// Changes the generated players of the live weekly board. Snapshots already stored keep theirs, as
// they hold finished nodes and not the seed.
void OfflineChallengeService::GenerateSeed() { seed = RandomSeed(); }

// The player's entry comes first and the generated ones follow in drawing order; the list is not
// sorted here. Only the generated entries depend on groupSeed, while the player's points are read
// at the time of the call.
std::unique_ptr<WeeklyChallengeLeaderboardNode> OfflineChallengeService::CreateWeeklyChallengeLeaderboardNode(
    int64_t startTime, int32_t groupSeed) const {
    auto node = std::make_unique<WeeklyChallengeLeaderboardNode>();
    const WeeklyChallengeItemNode* weekly = WeeklyNode();
    const int32_t points = weekly != nullptr ? weekly->points : 0;
    const int32_t threshold =
        weeklyChallengeItemDescription_ != nullptr ? weeklyChallengeItemDescription_->leaderboardCoinThreshold : 0;
    // Below the threshold the player belongs to no group, so the node carries the error alone,
    // with neither start time nor scores.
    if (points < threshold) {
        node->error = GROUP_NOT_FOUND;
        return node;
    }
    node->startTime = startTime;
    node->groupId = GROUP_ID;
    // Creates the optional list even if it stays empty, so a group without entries differs from a
    // node without scores.
    node->scores.emplace();
    const int32_t groupSize = weeklyChallengeItemDescription_ != nullptr ? weeklyChallengeItemDescription_->groupSize : 0;
    if (groupSize <= 0) return node;
    auto self = std::make_unique<SocialLeaderboardNode>();
    if (const LocalUserNode* user = offlineUserService_ != nullptr ? offlineUserService_->localUserNode() : nullptr) {
        self->userId = user->userId;
        self->facebookId = user->facebookId;
        if (const auto* profile = LocalUserNodeExtensions::FindItem<PlayerProfileItemNode>(*user)) {
            self->name = profile->name;
            self->avatarId = profile->avatarId;
            self->flagId = profile->flagId;
            self->useFacebookAvatar = profile->useFacebookAvatar;
            self->useFacebookName = profile->useFacebookName;
        }
    }
    self->points = points;
    node->scores->push_back(std::move(self));
    // One generator gives each player a number r, which serves both as the id and as the seed of
    // that player's points. The order of the draws is therefore part of the result: an extra draw
    // from this generator would change the players after it.
    engine::SeededRandom random(groupSeed);
    // Starts at 1 because the player already fills one place: a group size of 30 gives 29
    // generated entries.
    for (int32_t i = 1; i < groupSize; ++i) {
        const int32_t r = random.Next(0, 65535);
        engine::SeededRandom pointsRandom(r);
        node->scores->push_back(GeneratedEntry(std::to_string(r), pointsRandom.Next(0, 10000)));
    }
    return node;
}

void OfflineChallengeService::AddSnapshot(int64_t startTime) {
    // A week already stored keeps its group.
    if (snapshots.count(startTime) != 0) return;
    // Fixes the player's points as they stand now, so this has to run before the weekly item is
    // reset or removed. A player below the threshold gets a GroupNotFound node stored, and that
    // node is kept like a real group.
    snapshots[startTime] = CreateWeeklyChallengeLeaderboardNode(startTime, seed);
}

void OfflineChallengeService::RemoveSnapshot(int64_t startTime) { snapshots.erase(startTime); }

void OfflineChallengeService::GetChallengeLeaderboard(Callback<WeeklyChallengeLeaderboardNode> callback) {
    // The raw this is only used after the weak pointer shows that the service still exists;
    // otherwise the callback is not called. The board is built after the wait, so points earned
    // during it count.
    OfflineRequest::Create(kMinDelay, kMaxDelay, [this, alive = std::weak_ptr<bool>(alive_), callback = std::move(callback)] {
        if (alive.expired()) return;
        const DateTime now = NowUtc();
        // Stays empty when the description or its time group is missing, which is then answered
        // like a time between two weeks.
        std::optional<DateTime> start;
        if (weeklyChallengeItemDescription_ != nullptr && weeklyChallengeItemDescription_->timeGroup)
            start = weeklyChallengeItemDescription_->timeGroup->GetActiveStartDateTime(now);
        std::unique_ptr<WeeklyChallengeLeaderboardNode> node;
        if (!start) {
            // No week is running: no group, rather than no answer.
            node = std::make_unique<WeeklyChallengeLeaderboardNode>();
            node->error = GROUP_NOT_FOUND;
        } else {
            // The start time in Unix milliseconds identifies the week.
            const int64_t startTime = start->ToUnixMilliseconds();
            // Reached at 12:00:00, the threshold gives an empty score list without an error up to
            // 12:01:59 (119 s); from 12:02:00 (120 s) the group is shown.
            if ((now - timeSinceThresholdReached).TotalSeconds() < MATCHUP_TIME) {
                node = std::make_unique<WeeklyChallengeLeaderboardNode>();
                node->startTime = startTime;
                node->scores.emplace();
            } else {
                node = CreateWeeklyChallengeLeaderboardNode(startTime, seed);
            }
        }
        // The node dies when this function returns, so a callback that needs it longer has to copy
        // it.
        if (callback) callback(node.get());
    });
}

void OfflineChallengeService::GetChallengeGroupSnapshot(int64_t startTime,
                                                        Callback<WeeklyChallengeLeaderboardNode> callback) {
    OfflineRequest::Create(kMinDelay, kMaxDelay, [this, alive = std::weak_ptr<bool>(alive_), startTime, callback = std::move(callback)] {
        if (alive.expired()) return;
        auto found = snapshots.find(startTime);
        std::unique_ptr<WeeklyChallengeLeaderboardNode> node;
        if (found != snapshots.end() && found->second) {
            // The receiver gets a copy, so whatever it does to the node leaves the stored group as
            // it was.
            node = Copy(*found->second);
        } else {
            node = std::make_unique<WeeklyChallengeLeaderboardNode>();
            node->error = GROUP_NOT_FOUND;
        }
        if (callback) callback(node.get());
    });
}

// Falls back to an empty node instead of null, because the boards dereference the result directly.
std::unique_ptr<SocialNode> OfflineChallengeService::LocalSocialNode() const {
    auto social = std::make_unique<SocialNode>();
    const LocalUserNode* user = offlineUserService_ != nullptr ? offlineUserService_->localUserNode() : nullptr;
    if (user == nullptr) return social;
    social->userId = user->userId;
    social->analyticsId = user->analyticsId;
    social->facebookId = user->facebookId;
    if (const auto* profile = LocalUserNodeExtensions::FindItem<PlayerProfileItemNode>(*user))
        social->playerProfile = Copy(*profile);
    return social;
}

// Without a description the counts come from a default-constructed one, so the default values are
// stated in one place only.
int32_t OfflineChallengeService::LeaderboardCount(bool global) const {
    const LeaderboardsDescription* description =
        DescriptionDatabase::HasInstance() ? DescriptionDatabase::instance().FindDescription<LeaderboardsDescription>()
                                           : nullptr;
    if (description == nullptr) return global ? LeaderboardsDescription().globalLeaderboardEntryCount
                                              : LeaderboardsDescription().regionalLeaderboardEntryCount;
    return global ? description->globalLeaderboardEntryCount : description->regionalLeaderboardEntryCount;
}

// entryCount includes the player, who comes first: 100 means the player and 99 generated entries.
// A count of 0 or less gives an empty list that still exists, which GetRegionalLeaderboard relies
// on.
std::unique_ptr<SocialLeaderboardResultNode> OfflineChallengeService::GetTokenLeaderboard(int32_t boardSeed,
                                                                                         int32_t entryCount) const {
    auto result = std::make_unique<SocialLeaderboardResultNode>();
    result->scores.emplace();
    if (entryCount <= 0) return result;
    const int32_t tokens = localUser_ != nullptr ? localUser_->GetChallengeCumulativePoints() : 0;
    result->scores->push_back(LeaderboardUtils::CreateSocialLeaderboardNode(*LocalSocialNode(), tokens));
    engine::SeededRandom random(boardSeed);
    for (int32_t i = 1; i < entryCount; ++i) {
        const int32_t r = random.Next();
        engine::SeededRandom pointsRandom(r);
        result->scores->push_back(GeneratedEntry(std::to_string(r), pointsRandom.Next(0, 100000)));
    }
    return result;
}

// Here the player's points are the tokens now held on the record, not the cumulative points that
// GetTokenLeaderboard uses.
std::unique_ptr<SocialLeaderboardResultNode> OfflineChallengeService::CreateFriendsLeaderboard() const {
    auto result = std::make_unique<SocialLeaderboardResultNode>();
    result->scores.emplace();
    int32_t tokens = 0;
    if (const LocalUserNode* user = offlineUserService_ != nullptr ? offlineUserService_->localUserNode() : nullptr)
        if (const ItemNode* token = LocalUserNodeExtensions::FindItem(*user, GameConstants::TOKEN_CURRENCY_ID))
            tokens = GetItemNodeCount(*token);
    result->scores->push_back(LeaderboardUtils::CreateSocialLeaderboardNode(*LocalSocialNode(), tokens));
    if (const FriendsNode* friends = offlineUserService_ != nullptr ? offlineUserService_->friendsNode() : nullptr) {
        for (const std::string& id : friends->friendIds) {
            // The points follow from the friend's id alone, so a friend keeps the same score on
            // each request and in each run.
            engine::SeededRandom pointsRandom(engine::StableHash32(id));
            result->scores->push_back(GeneratedEntry(id, pointsRandom.Next(0, 1000000)));
        }
    }
    return result;
}

std::shared_ptr<IRequest> OfflineChallengeService::GetFriendsLeaderboard(
    const Description*, Callback<SocialLeaderboardResultNode> callback) {
    // Built before the wait, unlike the other boards. The closure owns the board and does not
    // touch the service, so it needs no check that the service still exists.
    std::shared_ptr<SocialLeaderboardResultNode> board = CreateFriendsLeaderboard();
    return OfflineRequest::Create(kMinDelay, kMaxDelay, [board, callback = std::move(callback)] {
        if (callback) callback(board.get());
    });
}

std::shared_ptr<IRequest> OfflineChallengeService::GetGlobalLeaderboard(
    const Description*, Callback<SocialLeaderboardResultNode> callback) {
    return OfflineRequest::Create(kMinDelay, kMaxDelay, [this, alive = std::weak_ptr<bool>(alive_), callback = std::move(callback)] {
        if (alive.expired()) return;
        auto board = GetTokenLeaderboard(globalLeaderboardSeed, LeaderboardCount(true));
        if (callback) callback(board.get());
    });
}

std::shared_ptr<IRequest> OfflineChallengeService::GetRegionalLeaderboard(
    const Description*, Callback<SocialLeaderboardResultNode> callback) {
    return OfflineRequest::Create(kMinDelay, kMaxDelay, [this, alive = std::weak_ptr<bool>(alive_), callback = std::move(callback)] {
        if (alive.expired()) return;
        auto board = GetTokenLeaderboard(regionalLeaderboardSeed, LeaderboardCount(false));
        // The regional board is a token board on which each entry carries the player's own flag,
        // or 0 when the record has no profile.
        int32_t flag = 0;
        if (const LocalUserNode* user = offlineUserService_ != nullptr ? offlineUserService_->localUserNode() : nullptr)
            if (const auto* profile = LocalUserNodeExtensions::FindItem<PlayerProfileItemNode>(*user))
                flag = profile->flagId;
        for (auto& entry : *board->scores)
            if (entry) entry->flagId = flag;
        if (callback) callback(board.get());
    });
}

// The seed comes from the clock, so past seasons show other winners on each request; nothing here
// is stored.
std::shared_ptr<IRequest> OfflineChallengeService::GetGlobalHallOfFame(
    Callback<HallOfFameLeaderboardResultNode> callback) {
    return OfflineRequest::Create(kMinDelay, kMaxDelay, [this, alive = std::weak_ptr<bool>(alive_), callback = std::move(callback)] {
        if (alive.expired()) return;
        auto result = std::make_unique<HallOfFameLeaderboardResultNode>();
        result->seasons.emplace();
        // One time-seeded generator serves every season.
        engine::SeededRandom shared(static_cast<uint32_t>(DateTime::UtcNow().Ticks()));
        // Without a season source the answer is an empty list of seasons.
        const std::vector<int32_t> seasons =
            settings_.previousSeasonIds ? settings_.previousSeasonIds() : std::vector<int32_t>();
        for (int32_t seasonId : seasons) {
            auto season = std::make_unique<HallOfFameLeaderboardSeasonNode>();
            season->seasonId = seasonId;
            season->scores.emplace();
            // Each season gets its own generator, so the draws made inside one season do not shift
            // those of the next.
            engine::SeededRandom random(shared.Next());
            for (int i = 0; i < 3; ++i) {
                const int32_t r = random.Next();
                std::unique_ptr<SocialNode> player = PlayerSkinUtils::GenerateRandomSocialUserNode(std::to_string(r));
                auto entry = LeaderboardUtils::CreateSocialLeaderboardNode<HallOfFameLeaderboardSeasonScoreNode>(
                    *player, random.Next(0, 10000000));
                season->scores->push_back(std::move(entry));
            }
            // The points are drawn in no order, so the three entries are sorted highest first;
            // equal points keep their drawing order.
            std::stable_sort(season->scores->begin(), season->scores->end(),
                             [](const auto& a, const auto& b) { return a->points > b->points; });
            result->seasons->push_back(std::move(season));
        }
        if (callback) callback(result.get());
    });
}

}  // namespace brenmoor
