/*
 * Turns each leaderboard or challenge call into one typed request, built from the service name,
 * the backend function name and the current Now(), and hands it to Queue. The two weekly-challenge
 * calls return nothing, so the callback is how their result comes back; the others also return the
 * request they queued. The season leaderboards run through one helper and differ only in the
 * function name.
 */
#include "backend/services/OnlineChallengeService.h"

#include "backend/requests/WebServiceRequests.h"
#include "data/descriptions/Description.h"

namespace brenmoor {

void OnlineChallengeService::GetChallengeLeaderboard(Callback<WeeklyChallengeLeaderboardNode> callback) {
    auto request =
        WeeklyChallengeLeaderboardRequest::Create(name_, "GetChallengeLeaderboard", Now(), std::move(callback));
    request->ignoreError = true;
    Queue(request);
}

void OnlineChallengeService::GetChallengeGroupSnapshot(int64_t startTime,
                                                       Callback<WeeklyChallengeLeaderboardNode> callback) {
    auto request =
        WeeklyChallengeLeaderboardRequest::Create(name_, "GetChallengeGroupSnapshot", Now(), std::move(callback));
    request->ignoreError = true;
    // The value goes out exactly as the caller gave it; no unit conversion or range check happens
    // here.
    request->SetParameter("startTime", JsonValue(startTime));
    Queue(request);
}

std::shared_ptr<IRequest> OnlineChallengeService::Leaderboard(const char* function, const Description* season,
                                                              Callback<SocialLeaderboardResultNode> callback) {
    auto request = LeaderboardRequest::Create(name_, function, Now(), std::move(callback));
    // A null season leaves the parameter out instead of sending a zero, so callers may pass null;
    // a season with id 12 sends seasonId 12.
    if (season != nullptr) request->SetParameter("seasonId", JsonValue(season->id));
    // The pointer is not moved into Queue, because the same request is returned below.
    Queue(request);
    return request;
}

std::shared_ptr<IRequest> OnlineChallengeService::GetFriendsLeaderboard(
    const Description* season, Callback<SocialLeaderboardResultNode> callback) {
    return Leaderboard("GetFriendsLeaderboard", season, std::move(callback));
}

std::shared_ptr<IRequest> OnlineChallengeService::GetGlobalLeaderboard(const Description* season,
                                                                       Callback<SocialLeaderboardResultNode> callback) {
    return Leaderboard("GetGlobalLeaderboard", season, std::move(callback));
}

std::shared_ptr<IRequest> OnlineChallengeService::GetRegionalLeaderboard(
    const Description* season, Callback<SocialLeaderboardResultNode> callback) {
    return Leaderboard("GetRegionalLeaderboard", season, std::move(callback));
}

std::shared_ptr<IRequest> OnlineChallengeService::GetGlobalHallOfFame(
    Callback<HallOfFameLeaderboardResultNode> callback) {
    auto request = HallOfFameLeaderboardRequest::Create(name_, "GetGlobalHallOfFame", Now(), std::move(callback));
    request->ignoreError = true;
    Queue(request);
    return request;
}

}  // namespace brenmoor
