/*
 * Stores score registrations, counts the calls made before rewards, and holds each grant request
 * until Grant is called. The public lists let a caller inspect what happened in call order.
 */
#pragma once
// A recording double of the match end's reward calls: it keeps what was registered and answers
// a grant only when told.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta/matchend/IGameRewardsService.h"

namespace brenmoor {

class RecordingGameRewardsService final : public IGameRewardsService {
public:
    struct Registered {
        std::string matchId;
        GameScore score;
        std::int32_t rank = 0;
    };
    class Request final : public IGameRewardsRequest {
    public:
        // Drops the callback but leaves the request in the list. If it is the newest, Grant then
        // does nothing rather than falling back to an older one.
        void Cancel() override { granted = nullptr; }
        std::function<void(std::shared_ptr<const GameRewards>)> granted;
    };

    // The mode and wager are not recorded.
    void RegisterGameScore(const std::string& matchId, const GameModeDescription*, const WagerDescription*,
                           const GameScore& score, std::int32_t rank) override {
        registered.push_back({matchId, score, rank});
    }
    void SetAmountBeforeGameRewards() override { ++amountBeforeRewardsCount; }
    std::shared_ptr<IGameRewardsRequest> TryGrantGameRewards(
        std::function<void(std::shared_ptr<const GameRewards>)> granted) override {
        auto request = std::make_shared<Request>();
        request->granted = std::move(granted);
        requests.push_back(request);
        return request;
    }
    // Answers the newest request.
    void Grant(std::shared_ptr<const GameRewards> rewards) {
        if (requests.empty()) return;
        // The copied pointer keeps the request alive even if its callback changes the list. The
        // request is not removed, so another Grant answers it again.
        auto request = requests.back();
        if (request->granted) request->granted(std::move(rewards));
    }

    std::vector<Registered> registered;
    std::vector<std::shared_ptr<Request>> requests;
    int amountBeforeRewardsCount = 0;
};

}  // namespace brenmoor
