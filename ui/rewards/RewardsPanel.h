#pragma once
// The list of won rewards every reward screen shows: vouchers dropped, duplicates merged, the
// rest in the one reward order, one entry each appearing after the other. After a match it
// also offers the rewarded-video boost that multiplies the eligible rewards, or applies the
// boost at once when the spend cap removed that video.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class RectTransform;
}
class BoostVideoAdItemDescription;
class Reward;
class RewardEntry;

class RewardsPanel : public engine::Component {
public:
    // Raised once the last entry has appeared (at once for an empty list).
    engine::Event<> RewardsDisplayedEvent;
    // Entry template addresses; an empty one takes the default entry.
    std::string killCoinRewardEntryTemplate;
    std::string rewardEntryTemplate;
    std::string premiumRewardEntryTemplate;
    std::string snakeMasteryRewardEntryTemplate;
    std::string battlePassExperienceEntryTemplate;
    std::string piggyBankRewardEntryTemplate;
    engine::RectTransform* rewardsContainer = nullptr;
    std::vector<engine::WeakRef<RewardEntry>> rewardEntries;
    // The boost description's id; 0: the panel offers no boost.
    int32_t boostVideoAdItemReference = 0;
    // The match the rewards came from; empty outside the end of a match.
    std::string matchId;
    std::optional<bool> _canBoostWithAds;

    static constexpr int32_t TOKENS_ID = 10032;
    // From this entry on the row grows towards the left.
    static constexpr size_t REANCHOR_INDEX = 5;

    void SetRewards(const std::vector<std::shared_ptr<const Reward>>& rewards);
    // The boost without an ad, where the spend cap removed the video; none otherwise.
    std::vector<std::shared_ptr<Reward>> TryAutoBoost();

    const BoostVideoAdItemDescription* boostVideoAdItemDescription();
    bool canBoostWithAds();
    bool rewardedAdsRemoved();
    // Whether the display routine runs.
    bool displaying() const { return display_.IsRunning(); }
    // The rewards shown, in display order.
    const std::vector<std::shared_ptr<const Reward>>& shownRewards() const { return shown_; }

    void OnDestroy() override;

private:
    void CreateEntry(const std::shared_ptr<const Reward>& reward);
    const std::string& TemplateFor(const Reward& reward) const;
    bool IsBoostable(const Reward& reward);
    engine::Routine Display();
    void OnBoost();
    std::vector<std::shared_ptr<Reward>> ApplyBoostRewards();

    const BoostVideoAdItemDescription* boostDescription_ = nullptr;
    bool boostDescriptionLoaded_ = false;
    bool awaitingVideo_ = false;
    std::vector<std::shared_ptr<const Reward>> shown_;
    engine::RoutineHandle display_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
