/*
 * Implements the challenge interface on top of the web-service base class. The public overrides
 * build and queue requests, and the private helper serves the three season leaderboards. The class
 * adds no fields, so its state is whatever the base constructor receives.
 */
#pragma once
// The online challenge service: the weekly-challenge group, its snapshots and the
// leaderboards, queued on the request manager. None of its requests survives a restart.
#include <string>
#include <utility>

#include "backend/services/IChallengeService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class OnlineChallengeService final : public OnlineWebService, public IChallengeService {
public:
    static constexpr const char* WEB_SERVICE_NAME = "WeeklyChallenge";

    // The base takes the clock before the request manager, while this constructor takes them the
    // other way round, so the initializer swaps them. Both may be left out and are then passed on
    // as null.
    OnlineChallengeService(std::string url, std::string apiKey, WebServiceRequestManager* requests = nullptr,
                           IGameDateTime* clock = nullptr)
        : OnlineWebService(WEB_SERVICE_NAME, std::move(url), std::move(apiKey), clock, requests) {}

    void GetChallengeLeaderboard(Callback<WeeklyChallengeLeaderboardNode> callback) override;
    void GetChallengeGroupSnapshot(int64_t startTime, Callback<WeeklyChallengeLeaderboardNode> callback) override;
    std::shared_ptr<IRequest> GetFriendsLeaderboard(const Description* season,
                                                    Callback<SocialLeaderboardResultNode> callback) override;
    std::shared_ptr<IRequest> GetGlobalLeaderboard(const Description* season,
                                                   Callback<SocialLeaderboardResultNode> callback) override;
    std::shared_ptr<IRequest> GetRegionalLeaderboard(const Description* season,
                                                     Callback<SocialLeaderboardResultNode> callback) override;
    std::shared_ptr<IRequest> GetGlobalHallOfFame(Callback<HallOfFameLeaderboardResultNode> callback) override;

private:
    // The function text becomes the backend function name, and season may be null.
    std::shared_ptr<IRequest> Leaderboard(const char* function, const Description* season,
                                          Callback<SocialLeaderboardResultNode> callback);
};

}  // namespace brenmoor
