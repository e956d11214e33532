#pragma once
// The season leaderboards by tokens: each controller fetches a board from the challenge
// service at most once per poll interval, keeps one board per card season (and the all-time
// board), and between fetches keeps the player's own entry current with the tokens earned
// since. Boards live in memory only. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/nodes/SocialResultNodes.h"
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "core/time/DateTime.h"
#include "engine/Event.h"

namespace brenmoor {

class BrenmoorLocalUser;
class CardSeasonDescription;
class CardSeasonManager;
class IChallengeService;
class IRequest;
class ItemDescription;
class LeaderboardsDescription;

class ILeaderboardState {
public:
    virtual ~ILeaderboardState() = default;
    virtual bool isLoading() const = 0;
    virtual bool isDirty() const = 0;
    virtual DateTime lastRefreshTime() const = 0;
    virtual const std::shared_ptr<IRequest>& request() const = 0;
    // Also stamps the refresh time.
    virtual void request(std::shared_ptr<IRequest> request, DateTime now) = 0;
    // None for the all-time board.
    virtual const CardSeasonDescription* season() const = 0;
};

// One board: a season's or the all-time one.
class LeaderboardState final : public ILeaderboardState {
public:
    explicit LeaderboardState(const CardSeasonDescription* season) : season_(season) {}

    bool isLoading() const override { return request_ != nullptr; }
    bool isDirty() const override { return isDirty_; }
    void isDirty(bool value) { isDirty_ = value; }
    DateTime lastRefreshTime() const override { return lastRefreshTime_; }
    const std::shared_ptr<IRequest>& request() const override { return request_; }
    void request(std::shared_ptr<IRequest> request, DateTime now) override;
    const CardSeasonDescription* season() const override { return season_; }

    const std::shared_ptr<SocialLeaderboardResultNode>& leaderboard() const { return leaderboard_; }
    // Clears the request and the tokens counted since the last board.
    void leaderboard(std::shared_ptr<SocialLeaderboardResultNode> board);
    // Removes the first entry of the user from the held board.
    void RemoveUser(const std::string& userId);

    // Tokens earned since the board was received.
    std::int32_t pointsAccumulated = 0;

private:
    const CardSeasonDescription* season_;
    bool isDirty_ = false;
    std::shared_ptr<IRequest> request_;
    std::shared_ptr<SocialLeaderboardResultNode> leaderboard_;
    DateTime lastRefreshTime_;
};

// The winners of past seasons.
class LeaderboardHallOfFameState final : public ILeaderboardState {
public:
    bool isLoading() const override { return request_ != nullptr; }
    bool isDirty() const override { return false; }
    DateTime lastRefreshTime() const override { return lastRefreshTime_; }
    const std::shared_ptr<IRequest>& request() const override { return request_; }
    void request(std::shared_ptr<IRequest> request, DateTime now) override;
    const CardSeasonDescription* season() const override { return nullptr; }

    const std::shared_ptr<HallOfFameLeaderboardResultNode>& leaderboard() const { return leaderboard_; }
    void leaderboard(std::shared_ptr<HallOfFameLeaderboardResultNode> board);

private:
    std::shared_ptr<IRequest> request_;
    std::shared_ptr<HallOfFameLeaderboardResultNode> leaderboard_;
    DateTime lastRefreshTime_;
};

class BaseLeaderboardController {
public:
    // The tokens a board ranks by.
    static constexpr int TOKEN_ITEM_ID = 10032;
    using Callback = std::function<void(const SocialLeaderboardResultNode*)>;
    using ServiceCallback = std::function<void(SocialLeaderboardResultNode*)>;

    BaseLeaderboardController(IMainController& mainController, CardSeasonManager* cardSeasonManager,
                              IChallengeService* challengeService, const char* journalName);
    virtual ~BaseLeaderboardController();
    BaseLeaderboardController(const BaseLeaderboardController&) = delete;
    BaseLeaderboardController& operator=(const BaseLeaderboardController&) = delete;

    // The all-time board; the callback gets the board (none while the first fetch runs).
    LeaderboardState& GetAllTimeLeaderboard(Callback callback);
    // The current card season's board.
    LeaderboardState& GetSeasonLeaderboard(Callback callback);
    // Puts the tokens earned since the board came into the player's own entry.
    void TryRefreshLocalUser(LeaderboardState& state);
    virtual void Destroy();

    BrenmoorLocalUser* localUser() const { return localUser_; }
    const std::vector<std::unique_ptr<LeaderboardState>>& leaderboards() const { return leaderboards_; }
    // The current UTC time; the device's unless a test or the root gives the game clock's.
    std::function<DateTime()> utcNow = [] { return DateTime::UtcNow(); };

protected:
    virtual std::int32_t servicePollTime() const = 0;
    virtual void OnUserReady(BrenmoorLocalUser* user);
    virtual std::shared_ptr<IRequest> GetLeaderboardService(const CardSeasonDescription* season,
                                                            ServiceCallback callback) = 0;
    virtual bool ShouldRefreshLeaderboard(const ILeaderboardState& state, DateTime now, std::int32_t pollTime) const;
    bool BaseShouldRefresh(const ILeaderboardState& state, DateTime now, std::int32_t pollTime) const;
    // The held board, for the rules that look at its entries.
    static const SocialLeaderboardResultNode* BoardOf(const ILeaderboardState& state);

    // The configured one, or the defaults.
    const LeaderboardsDescription& leaderboardsDescription() const;

    IMainController* mainController_;
    IChallengeService* challengeService_;
    CardSeasonManager* cardSeasonManager_;
    BrenmoorLocalUser* localUser_ = nullptr;
    std::vector<std::unique_ptr<LeaderboardState>> leaderboards_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

private:
    LeaderboardState& GetLeaderboard(const CardSeasonDescription* season, Callback callback);
    void OnAddItem(const ItemDescription* description, int count);

    engine::Subscription userReady_;
    engine::Subscription addItem_;
    bool destroyed_ = false;
    ManagerJournal::Entry journal_;
};

}  // namespace brenmoor
