#pragma once
// What the reward screens and their widgets (reward lists, timers, resource counters, cost
// fields) reach of the application around them; the composition root fills it and tests set
// what they watch. Unset hooks are skipped: no user, no ads, no backend.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/events/GameMode.h"

namespace brenmoor {

class BrenmoorLocalUser;
class IGameDateTime;
class ILoadingScreen;
class IMainController;
class IRequest;
class SnakeMasteryComponent;
class IVideoAdDescription;
class Reward;

struct RewardScreenServices {
    // Sends the ad-view event of the video just answered, with the rewards it granted (none
    // when it was not watched to the end).
    using AdViewReport = std::function<void(const std::vector<std::shared_ptr<Reward>>* rewards)>;
    // Whether the video was watched to the end, and its report.
    using RewardedVideoAnswer = std::function<void(bool completed, AdViewReport report)>;

    std::function<BrenmoorLocalUser*()> localUser;
    // Raises the user-ready event the widgets wait for when enabled before the user exists.
    std::function<IMainController*()> mainController;
    std::function<IGameDateTime*()> gameDateTime;
    ILoadingScreen* loadingScreen = nullptr;
    // The ad manager: whether the spend cap removed the video, and showing it.
    std::function<bool(const IVideoAdDescription&)> isCapReached;
    std::function<void(const IVideoAdDescription&, RewardedVideoAnswer)> showRewardedVideo;
    // The validation call that grants the boost of the last match on the backend.
    std::function<void()> claimBoostGameRewards;
    // One mastery level-up: the next level becomes current at once and the backend is asked;
    // `answered` runs with its answer. False, nothing sent, when the skin cannot level up.
    std::function<bool(SnakeMasteryComponent&, std::function<void()> answered, std::shared_ptr<IRequest>& request)>
        tryLevelUpMastery;
    // The mode of the match being played or just finished; none outside a match.
    std::function<std::optional<GameMode>()> currentGameMode;

    static RewardScreenServices& Get();
    BrenmoorLocalUser* user() const { return localUser ? localUser() : nullptr; }
    IGameDateTime* clock() const { return gameDateTime ? gameDateTime() : nullptr; }
    IMainController* controller() const { return mainController ? mainController() : nullptr; }
};

}  // namespace brenmoor
