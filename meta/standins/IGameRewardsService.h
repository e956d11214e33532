#pragma once
// What the match asks of the economy when it ends: the score report, the piggy bank's
// amount before the rewards and the reward grant. The economy's own managers provide it;
// until they do, the recording form stands in.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brenmoor {

class GameModeDescription;
class GameRewards;
class WagerDescription;

struct GameScore {
    std::int32_t killCount = 0;
    std::uint32_t killPelletCount = 0;
    std::uint32_t pelletNumCount = 0;
    std::uint32_t pelletCountCumulative = 0;
    std::uint32_t pelletCountMax = 0;
    std::uint32_t tokenPelletCount = 0;
    bool operator==(const GameScore&) const = default;
};

// An outstanding reward grant; Cancel drops its callback.
class IGameRewardsRequest {
public:
    virtual ~IGameRewardsRequest() = default;
    virtual void Cancel() = 0;
};

class IGameRewardsService {
public:
    virtual ~IGameRewardsService() = default;
    // Records the score on the match equipment item and sends it to the validation service.
    virtual void RegisterGameScore(const std::string& matchId, const GameModeDescription* gameModeDescription,
                                   const WagerDescription* wagerDescription, const GameScore& score,
                                   std::int32_t rank) = 0;
    virtual void SetAmountBeforeGameRewards() = 0;
    // None when nothing can be granted (the callback has then run at once with no rewards).
    virtual std::shared_ptr<IGameRewardsRequest> TryGrantGameRewards(
        std::function<void(std::shared_ptr<const GameRewards>)> granted) = 0;
};

class RecordingGameRewardsService final : public IGameRewardsService {
public:
    struct Registered {
        std::string matchId;
        GameScore score;
        std::int32_t rank = 0;
    };
    class Request final : public IGameRewardsRequest {
    public:
        void Cancel() override { granted = nullptr; }
        std::function<void(std::shared_ptr<const GameRewards>)> granted;
    };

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
        auto request = requests.back();
        if (request->granted) request->granted(std::move(rewards));
    }

    std::vector<Registered> registered;
    std::vector<std::shared_ptr<Request>> requests;
    int amountBeforeRewardsCount = 0;
};

}  // namespace brenmoor
