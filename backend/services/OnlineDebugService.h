#pragma once
// The online debug service: each cheat as a debug request on the request manager (sent only
// while it accepts requests). Nothing builds it in a normal start.
#include <functional>
#include <string>
#include <utility>

#include "backend/services/IDebugService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class OnlineDebugService final : public OnlineWebService, public IDebugService {
public:
    static constexpr const char* WEB_SERVICE_NAME = "Debug";

    OnlineDebugService(std::string url, std::string apiKey, WebServiceRequestManager* requests,
                       IGameDateTime* clock = nullptr)
        : OnlineWebService(WEB_SERVICE_NAME, std::move(url), std::move(apiKey), clock, requests) {}

    // Continues the analytics under a new account id; the composition root connects it to the
    // analytics suite (this layer cannot reach it).
    std::function<void()> switchToNewAnalyticsAccount;

    void UnlockItems(bool includeInvalidSeason) override;
    void AddChestFromBucket(const Description& gameModeDescription,
                            Callback<AddChestFromBucketDebugResultNode> callback) override;
    void AddItem(BaseItem& item, Callback<DebugResultNode> callback) override;
    void AddChallengePoints(int32_t points) override;
    void AddSnakeMasteryExp(int32_t exp) override;
    void SetItemCount(const ItemDescription& itemDescription, int32_t count) override;
    void SkipToLevel(int32_t level, Callback<SkipToLevelDebugResultNode> callback) override;
    void AddGamesPlayed(GameMode gameMode, int32_t count) override;
    void EmptyPredefinedRewardsBucket(const Description& gameModeDescription, int32_t entriesLeft) override;
    void AddTaskProgress(int32_t progress, int32_t slotId) override;
    void SendGuildGift(const std::string& giftId, const std::string& senderUserId, const std::string& message) override;
    void DebugGrantTapJoyReward(const std::string& userId, int32_t count) override;
    void ResetGame(std::function<void()> callback) override;

private:
    template <class T = DebugResultNode>
    void Post(const char* function, JsonValue::Object parameters, Callback<T> callback = nullptr,
              bool storable = false);
};

}  // namespace brenmoor
