#pragma once
// The weekly challenge's group and the leaderboards. Services without the calls (the
// stand-ins) send nothing and answer at once with a NotSupported error.
#include <cstdint>
#include <functional>
#include <memory>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/services/IWebService.h"

namespace brenmoor {

class Description;
class IRequest;

class IChallengeService : public virtual IWebService {
public:
    static constexpr const char* NotSupportedError = "NotSupported";

    template <class T>
    using Callback = std::function<void(T*)>;

    // The group and snapshot answers carry errors to the callback (for example when the
    // player is in no group): callers test "error".
    virtual void GetChallengeLeaderboard(Callback<WeeklyChallengeLeaderboardNode> callback) {
        Unsupported(std::move(callback));
    }
    virtual void GetChallengeGroupSnapshot(int64_t startTime, Callback<WeeklyChallengeLeaderboardNode> callback) {
        (void)startTime;
        Unsupported(std::move(callback));
    }
    // "seasonId" is sent only when a season is given.
    virtual std::shared_ptr<IRequest> GetFriendsLeaderboard(const Description* season,
                                                            Callback<SocialLeaderboardResultNode> callback) {
        (void)season;
        return Unsupported(std::move(callback));
    }
    virtual std::shared_ptr<IRequest> GetGlobalLeaderboard(const Description* season,
                                                           Callback<SocialLeaderboardResultNode> callback) {
        (void)season;
        return Unsupported(std::move(callback));
    }
    virtual std::shared_ptr<IRequest> GetRegionalLeaderboard(const Description* season,
                                                             Callback<SocialLeaderboardResultNode> callback) {
        (void)season;
        return Unsupported(std::move(callback));
    }
    virtual std::shared_ptr<IRequest> GetGlobalHallOfFame(Callback<HallOfFameLeaderboardResultNode> callback) {
        return Unsupported(std::move(callback));
    }

protected:
    template <class T>
    static std::shared_ptr<IRequest> Unsupported(Callback<T> callback) {
        if (callback) {
            T result;
            result.error = NotSupportedError;
            callback(&result);
        }
        return nullptr;
    }
};

}  // namespace brenmoor
