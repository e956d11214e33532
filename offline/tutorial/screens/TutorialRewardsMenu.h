#pragma once
// The menu that shows what a tutorial granted; its collect button leads on to the tutorial's
// tear-down (or to the chest-slots-full menu when a chest found no slot).
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "offline/tutorial/script/TutorialAnalyticsStepName.h"
#include "offline/tutorial/script/TutorialScriptServices.h"

namespace brenmoor {

class GameController;
class RewardsPanel;

struct TutorialRewardAnalytics {
    int32_t tutorialId = 0;
    TutorialAnalyticsStepName stepName = TutorialAnalyticsStepName::Undefined;
};

class TutorialRewardsMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Tutorial/TutorialRewardsMenu";

    RewardsPanel* rewardsPanel = nullptr;
    engine::GameObject* collectButton = nullptr;
    const TutorialDescription* tutorial = nullptr;
    GameController* gameController = nullptr;
    bool destroyMenuOnCallback = false;
    std::function<void()> callback;
    std::vector<TutorialRewardAnalytics> analyticsEvents;

    // With at least one reward opens the menu; otherwise runs the callback at once.
    static void TryCreate(GameController* gameController, const TutorialDescription* tutorial,
                          const TutorialRewards* rewards, bool destroyMenuOnCallback, std::function<void()> callback);

    void Show(GameController* controller, const TutorialDescription* shownTutorial, const TutorialRewards& rewards,
              bool destroyOnCallback, std::function<void()> done);
    void OnEnable() override;
    void OnDisable() override;
    void OnNextButtonClicked();

private:
    void OnRewardsDisplayed();
    engine::Subscription displayed_;
};

}  // namespace brenmoor
