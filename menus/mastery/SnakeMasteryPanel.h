#pragma once
// A skin's mastery on the snake screens: a bar over the levels of the current mastery level,
// one milestone per level (earned, or the reward still to earn), and a tooltip with the
// experience towards the next level.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace brenmoor::engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
// The panel's and the milestone's templates, laid out in code.
void RegisterSnakeMasteryTemplates();

}  // namespace brenmoor::engine

namespace brenmoor {

class SnakeMasteryComponent;
struct SnakeMasteryLevelDescription;
class Tooltip;

class SnakeMasteryMilestoneEntry : public engine::Component {
public:
    engine::GameObject* rewardPanel = nullptr;
    engine::GameObject* earnedRewardPanel = nullptr;
    engine::Transform* iconContainer = nullptr;
    engine::Transform* spriteIconContainer = nullptr;

    // A level below the component's current one is earned; any other shows its reward.
    void SetLevelDescription(const SnakeMasteryComponent& component, const SnakeMasteryLevelDescription& level);
};

// The bar's fill, grown from the left up to `fullWidth`.
class SnakeMasteryProgressBar : public engine::Component {
public:
    engine::RectTransform* fill = nullptr;
    float fullWidth = 0.0f;

    void SetProgress(float value);
    float progress() const { return progress_; }

private:
    float progress_ = 0.0f;
};

class SnakeMasteryPanel : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Mastery/SnakeMasteryPanel";
    static constexpr const char* MILESTONE_PREFAB = "Prefabs/Mastery/SnakeMasteryMilestoneEntry";

    std::string milestoneEntryTemplate;
    engine::RectTransform* milestonesContainer = nullptr;
    SnakeMasteryMilestoneEntry* lastMilestone = nullptr;
    SnakeMasteryProgressBar* progressBar = nullptr;
    Tooltip* tooltip = nullptr;
    engine::Text* tooltipProgress = nullptr;
    engine::Button* tooltipButton = nullptr;
    engine::Text* title = nullptr;

    // None hides the panel; otherwise it is rebuilt for the component.
    void SetSnakeMasteryComponent(const SnakeMasteryComponent* component);
    // The share of the mastery level's levels passed, the current one counted by its experience.
    static float GetMasteryLevelProgress(const SnakeMasteryComponent& component,
                                         const std::vector<const SnakeMasteryLevelDescription*>& levels);
    // The milestones made by the last rebuild, in level order (the last milestone excluded).
    const std::vector<engine::WeakRef<SnakeMasteryMilestoneEntry>>& milestones() const { return milestones_; }

private:
    std::vector<engine::WeakRef<SnakeMasteryMilestoneEntry>> milestones_;
    bool tooltipListening_ = false;
};

// The panel's and the milestone's templates, laid out in code.
void RegisterSnakeMasteryTemplates();

}  // namespace brenmoor
