/*
 * Reports through the click event of a sibling button when there is one, and from its own pointer
 * handler otherwise. The button is looked up at Start and again at a tap until one is found.
 */
#include "services/analytics/SendUIInteractionAnalyticsEventButton.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "services/analytics/AnalyticsUtils.h"

namespace brenmoor {

void SendUIInteractionAnalyticsEventButton::Start() { HookButton(); }

bool SendUIInteractionAnalyticsEventButton::HookButton() {
    // A second subscription would report every click twice.
    if (hooked_) return true;
    engine::Button* button = gameObject().GetComponent<engine::Button>();
    if (button == nullptr) return false;
    click_ = button->onClick.Subscribe([this] { Send(); });
    hooked_ = true;
    return true;
}

void SendUIInteractionAnalyticsEventButton::OnPointerClick(engine::PointerEventData& e) {
    if (HookButton()) {
        gameObject().GetComponent<engine::Button>()->OnPointerClick(e);
        return;
    }
    Send();
}

void SendUIInteractionAnalyticsEventButton::Send() {
    AnalyticsUtils::SendUIInteractionAnalyticsEvent(uiName, uiAction, uiType);
}

}  // namespace brenmoor
