#pragma once
// The end-of-week screen: the finished week's group board with its prize brackets and a next
// button that claims the prize and queues the won chests to open first.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/menus/MenuBase.h"

namespace brenmoor {

class BaseItem;
class BrenmoorLocalUser;
class ChestItem;
class IGameActionQueue;
class IGameDateTime;
class ILoadingScreen;
class WeeklyChallengeController;
class WeeklyChallengeLeaderboardNode;
class WeeklyChallengeLeaderboardPanel;
class WeeklyChallengePendingPrizeItem;

// What the weekly-challenge screens reach of the game; the composition root fills it.
struct WeeklyChallengeServices {
    std::function<WeeklyChallengeController*()> controller;
    std::function<ILoadingScreen*()> loadingScreen;
    std::function<IGameActionQueue*()> gameActionQueue;
    std::function<IGameDateTime*()> clock;
    std::function<BrenmoorLocalUser*()> localUser;

    static WeeklyChallengeServices& Get() {
        static WeeklyChallengeServices services;
        return services;
    }
};

class WeeklyChallengeEndLeaderboardMenu final : public MenuBase {
public:
    static constexpr const char* PREFAB = "Prefabs/WeeklyChallengeEndLeaderboardMenu";

    WeeklyChallengeLeaderboardPanel* leaderboardPanel = nullptr;
    std::shared_ptr<WeeklyChallengeLeaderboardNode> leaderboardNode;
    WeeklyChallengePendingPrizeItem* pendingPrizeItem = nullptr;
    // The prize chests once claimed.
    std::optional<std::vector<ChestItem*>> chestItems;
    std::function<void()> callback;

    static WeeklyChallengeEndLeaderboardMenu* Create(std::shared_ptr<WeeklyChallengeLeaderboardNode> leaderboard,
                                                     WeeklyChallengePendingPrizeItem* pendingPrize,
                                                     std::function<void()> callback);
    void Show(std::shared_ptr<WeeklyChallengeLeaderboardNode> leaderboard,
              WeeklyChallengePendingPrizeItem* pendingPrize, std::function<void()> menuCallback);
    void OnNextButtonClicked();

    void OnEnable() override;

private:
    void OnPendingPrizeItemClaimed(const std::vector<BaseItem*>& items);
    void ClaimRewards();
    bool claiming_ = false;
};

void RegisterWeeklyChallengeTemplates();

}  // namespace brenmoor
