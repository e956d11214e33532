#pragma once
// The weekly challenge's group board: at least `ENTRY_COUNT` rows (empty rows continue the
// rank count), laid over one background per prize bracket showing the bracket's prize.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine
struct RewardsDescription;
class WeeklyChallengeItem;
class WeeklyChallengeLeaderboardNode;

// The background of one prize bracket among the rows. Its icon block (anchored and pivoted at
// the bracket's top) stays at the top of the bracket's visible part while the board scrolls.
class WeeklyChallengeRewardPanel final : public engine::Component {
public:
    engine::RectTransform* viewport = nullptr;
    engine::RectTransform* rewardPanel = nullptr;
    engine::Transform* iconContainer = nullptr;
    // The enclosing layout's spacing between rows.
    float spacing = 0.0f;

    void Initialize();
    void SetReward(const RewardsDescription& reward);
    void AddEntry(const engine::RectTransform& entry);
    void SetBgHeight(float height);
    float height() const;
    // Places the icon block from the last layout's screen rectangles: the viewport is read each
    // frame, so a resized screen moves it too.
    void LateUpdate() override;

};

class WeeklyChallengeLeaderboardPanel final : public engine::Component {
public:
    static constexpr int ENTRY_COUNT = 50;

    std::string emptyEntryTemplate;
    std::vector<std::string> entryTemplates;
    std::vector<WeeklyChallengeRewardPanel*> rewardPanels;
    engine::ScrollRect* scrollRect = nullptr;

    void SetLeaderboard(const WeeklyChallengeLeaderboardNode& leaderboard, const WeeklyChallengeItem& item);
    // The rank of each row, empty rows included, of the last board set.
    const std::vector<int>& rowRanks() const { return rowRanks_; }

private:
    std::vector<int> rowRanks_;
    engine::RoutineHandle centre_;
};

}  // namespace brenmoor
