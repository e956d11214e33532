#pragma once
// The achievements screen: one entry per achievement group, in the order of the groups' shown
// achievements (claimable first, then the most advanced, then the collected ones). A group
// whose shown achievement was collected is a plain entry; any other shows its progress, the
// reward and, once the target is reached, a claim button. The list is rebuilt on every
// showing and after every claim.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Event.h"
#include "engine/Object.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace brenmoor::engine

namespace brenmoor {

class Achievement;
class AchievementGroup;
class AchievementManager;

class AchievementEntry : public engine::Component {
public:
    engine::Text* achievementTitle = nullptr;
    engine::Text* achievementDescription = nullptr;
    AchievementGroup* achievementGroup = nullptr;

    void Initialize(AchievementGroup& group);
};

class AchievementProgressBar : public engine::Component {
public:
    // The fill, set against its parent's right edge so it grows from a fixed left end.
    engine::RectTransform* visual = nullptr;
    engine::Text* text = nullptr;
    int32_t minWidth = 0;
    // The fill's width at full progress; taken from the visual when the bar wakes.
    float maxWidth = 0.0f;

    void Awake() override;
    void SetProgress(float fraction, const std::string& value);
    // The fill's width now.
    float width() const { return width_; }

private:
    void Place(float width);
    bool measured_ = false;
    float width_ = 0.0f;
};

class AchievementProgressEntry : public AchievementEntry {
public:
    AchievementProgressBar* progressBar = nullptr;
    engine::Transform* rewardsContainer = nullptr;
    engine::Text* rewardsQuantity = nullptr;
    engine::GameObject* notificationIndicator = nullptr;
    engine::Button* claimRewardButton = nullptr;
    AchievementManager* achievementManager = nullptr;

    void Initialize(AchievementGroup& group, AchievementManager* manager);
    // The claim button: once per entry, and only while the reward can be collected.
    void ClaimReward();

private:
    std::uint64_t claimListener_ = 0;
    bool listening_ = false;
};

class AchievementStarLayout : public engine::Component {
public:
    engine::Image* starImage = nullptr;
    std::vector<engine::Image*> stars;

    // Only the first call makes the stars: the first is starImage, the others copies of it.
    void SetStarAmount(int amount);
    // Stars up to the index white, the others black.
    void SetActiveStarIndex(int index);
};

class AchievementPanel : public engine::Component {
public:
    engine::Transform* container = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    std::string achievementEntryReference;
    std::string achievementInProgressEntryReference;
    AchievementManager* achievementManager = nullptr;

    // The main controller's manager; set by the root.
    static std::function<AchievementManager*()>& managerSource();

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();
    // The entries of the last rebuild, in order.
    const std::vector<engine::WeakRef<AchievementEntry>>& entries() const { return entries_; }

private:
    void CreateEntry(AchievementGroup& group);
    template <class T>
    T* CreateEntry(const std::string& reference);

    engine::Subscription claimed_;
    std::vector<engine::WeakRef<AchievementEntry>> entries_;
};

// The screen around the panel, over the current top menu.
class AchievementsMenu : public MenuBase {
public:
    static constexpr const char* PREFAB = "Prefabs/Achievements/AchievementsMenu";
    static constexpr const char* ENTRY_PREFAB = "Prefabs/Achievements/AchievementEntry";
    static constexpr const char* IN_PROGRESS_ENTRY_PREFAB = "Prefabs/Achievements/AchievementInProgressEntry";

    AchievementPanel* panel = nullptr;

    static AchievementsMenu* Create();
};

// The menu's and the entries' templates, laid out in code.
void RegisterAchievementTemplates();

// The count of achievement rewards ready to collect, shown only above 0, centred at `position`
// from the parent's top-right corner: the badge of the buttons that lead to the screen.
engine::GameObject* AddAchievementsCountPanel(engine::GameObject& parent, glm::vec2 position);

// The button that opens the achievements screen, with that badge.
engine::GameObject* AddAchievementsButton(engine::GameObject& parent, const char* name, const char* label,
                                          glm::vec2 position, glm::vec2 size);

}  // namespace brenmoor
