#pragma once
// A button that reports each tap as a "uiInteraction" event with the three values its scene
// object sets.
#include "engine/Component.h"
#include "engine/ui/EventHandlers.h"
#include "services/analytics/UIInteraction.h"

namespace brenmoor {

class SendUIInteractionAnalyticsEventButton : public engine::Component, public engine::IPointerClickHandler {
public:
    UIName uiName = UIName::Settings;
    UIAction uiAction = UIAction::AccessPrivacyPolicy;
    UIType uiType = UIType::Settings;

    void OnPointerClick(engine::PointerEventData& e) override;
};

}  // namespace brenmoor
