#pragma once
// A button that reports each tap as a "uiInteraction" event with the three values its scene
// object sets. Beside a button of the scene object it reports that button's clicks: a tap goes to
// one handler of an object only, so a tap that reaches this one first is handed on to the button.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/EventHandlers.h"
#include "services/analytics/UIInteraction.h"

namespace brenmoor {

class SendUIInteractionAnalyticsEventButton : public engine::Component, public engine::IPointerClickHandler {
public:
    UIName uiName = UIName::Settings;
    UIAction uiAction = UIAction::AccessPrivacyPolicy;
    UIType uiType = UIType::Settings;

    void Start() override;
    void OnPointerClick(engine::PointerEventData& e) override;

private:
    // True when a button of the object reports to this one.
    bool HookButton();
    void Send();
    engine::Subscription click_;
    bool hooked_ = false;
};

}  // namespace brenmoor
