#pragma once
// The main menu's gift button, which plays the gift video while the gift's item has views left
// (or its period is over) and counts down to the next period otherwise, and the menu that shows
// what a gift video gave.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/time/DateTime.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class AppointmentTimeLeftText;
class ButtonLayoutElement;
class GiftVideoAdItem;
class GiftVideoAdItemDescription;
class Reward;
class RewardsPanel;

class GiftButton : public engine::Component {
public:
    static constexpr const char* CLICK_BREADCRUMB = "[GiftButton.OnClick] Main menu ad button";
    engine::GameObject* container = nullptr;
    // The gift video's description id; 0: the database's first gift video.
    int32_t giftVideoAdReference = 0;
    AppointmentTimeLeftText* cooldown = nullptr;
    ButtonLayoutElement* buttonLayoutElement = nullptr;
    engine::Button* button = nullptr;
    engine::GameObject* callToActionContainer = nullptr;
    engine::GameObject* cooldownContainer = nullptr;
    const GiftVideoAdItemDescription* giftVideoAdDescription = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Refresh();
    void OnClick();
    void OnViewedAd(bool completed, const std::vector<std::shared_ptr<const Reward>>* rewards);

    // Whether the button offers its gift now.
    bool offered() const { return offered_; }
    bool canClaim() const { return canClaim_; }

private:
    engine::Routine WaitForReset(DateTime completeTime);
    engine::RoutineHandle refreshRoutine_;
    engine::Subscription userReady_;
    bool offered_ = false;
    bool canClaim_ = false;
    bool viewing_ = false;
};

class GiftRewardsMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/GiftRewardsMenu";
    RewardsPanel* rewardsPanel = nullptr;
    engine::GameObject* collectButton = nullptr;
    std::function<void()> callback;
    bool destroyMenuOnCallback = false;

    // Over the top menu without hiding it; with no rewards (or none given) the callback runs
    // at once and no menu opens.
    static GiftRewardsMenu* Create(const std::vector<std::shared_ptr<const Reward>>* rewards,
                                   bool destroyMenuOnCallback, std::function<void()> callback);
    void Show(const std::vector<std::shared_ptr<const Reward>>& rewards, bool destroyOnCallback,
              std::function<void()> done);
    void OnNextButtonClicked();
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRewardsDisplayed();
    engine::Subscription displayed_;
};

}  // namespace brenmoor
