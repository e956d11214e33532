#pragma once
// The challenge service of a run without a backend. The weekly group and the token, friends and
// hall-of-fame boards are filled with generated players whose ids and points follow from seeds
// (the same seed gives the same board on every machine); the player's weekly points are counted
// here from the tokens the local user receives. A player who has just reached the points
// threshold sees an empty group for MATCHUP_TIME seconds, as while the backend forms groups.
// Every answer comes after 0.5 to 3 s of game time.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "backend/offline/OfflineRequest.h"
#include "backend/services/IChallengeService.h"
#include "core/time/DateTime.h"
#include "engine/Event.h"

namespace brenmoor {

class BrenmoorLocalUser;
class IGameDateTime;
class IMainController;
class ItemDescription;
class OfflineUserService;
class SocialNode;
class WeeklyChallengeItemDescription;
class WeeklyChallengeItemNode;

class OfflineChallengeService final : public IChallengeService {
public:
    static constexpr double MATCHUP_TIME = 120.0;
    static constexpr const char* GROUP_ID = "OfflineGroup";
    static constexpr const char* GROUP_NOT_FOUND = "GroupNotFound";

    struct Settings {
        // The ids of the card seasons already over, in order (the hall of fame's seasons).
        std::function<std::vector<int32_t>()> previousSeasonIds;
        IGameDateTime* gameDateTime = nullptr;
    };

    // Listens for the user-ready event of the main controller when one is given.
    OfflineChallengeService(IMainController* mainController, OfflineUserService* offlineUserService,
                            Settings settings);
    ~OfflineChallengeService() override;
    OfflineChallengeService(const OfflineChallengeService&) = delete;
    OfflineChallengeService& operator=(const OfflineChallengeService&) = delete;

    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }

    // Without a group for the current time (no active week) the answer is an empty
    // "GroupNotFound" node.
    void GetChallengeLeaderboard(Callback<WeeklyChallengeLeaderboardNode> callback) override;
    // A start time without a stored snapshot answers an empty "GroupNotFound" node.
    void GetChallengeGroupSnapshot(int64_t startTime, Callback<WeeklyChallengeLeaderboardNode> callback) override;
    std::shared_ptr<IRequest> GetFriendsLeaderboard(const Description* season,
                                                    Callback<SocialLeaderboardResultNode> callback) override;
    std::shared_ptr<IRequest> GetGlobalLeaderboard(const Description* season,
                                                   Callback<SocialLeaderboardResultNode> callback) override;
    std::shared_ptr<IRequest> GetRegionalLeaderboard(const Description* season,
                                                     Callback<SocialLeaderboardResultNode> callback) override;
    std::shared_ptr<IRequest> GetGlobalHallOfFame(Callback<HallOfFameLeaderboardResultNode> callback) override;

    // ---- called by the offline validation service ----
    void GenerateSeed();
    // Stores the group of that week with the current seed; a start time already stored is kept.
    void AddSnapshot(int64_t startTime);
    void RemoveSnapshot(int64_t startTime);
    void Destroy();

    // ---- the generated boards ----
    std::unique_ptr<WeeklyChallengeLeaderboardNode> CreateWeeklyChallengeLeaderboardNode(int64_t startTime,
                                                                                         int32_t groupSeed) const;
    std::unique_ptr<SocialLeaderboardResultNode> GetTokenLeaderboard(int32_t boardSeed, int32_t entryCount) const;
    std::unique_ptr<SocialLeaderboardResultNode> CreateFriendsLeaderboard() const;
    // Weekly points from a token addition of the local user.
    void OnItemAdded(const ItemDescription* itemDescription, int count);
    void OnUserReady(BrenmoorLocalUser* user);

    int32_t seed = 0;
    int32_t globalLeaderboardSeed = 0;
    int32_t regionalLeaderboardSeed = 0;
    DateTime timeSinceThresholdReached;
    std::map<int64_t, std::unique_ptr<WeeklyChallengeLeaderboardNode>> snapshots;

private:
    static constexpr float kMinDelay = 0.5f;
    static constexpr float kMaxDelay = 3.0f;

    static int32_t RandomSeed();
    DateTime NowUtc() const;
    WeeklyChallengeItemNode* WeeklyNode() const;
    std::unique_ptr<SocialNode> LocalSocialNode() const;
    int32_t LeaderboardCount(bool global) const;

    IMainController* mainController_;
    OfflineUserService* offlineUserService_;
    // Waits that end after this service is gone answer nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Settings settings_;
    const WeeklyChallengeItemDescription* weeklyChallengeItemDescription_ = nullptr;
    BrenmoorLocalUser* localUser_ = nullptr;
    engine::Subscription userReady_;
    engine::Subscription itemAdded_;
    std::string name_ = "WeeklyChallenge";
    std::string url_;
};

}  // namespace brenmoor
