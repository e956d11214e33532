#include "services/analytics/SendUIInteractionAnalyticsEventButton.h"

#include "services/analytics/AnalyticsUtils.h"

namespace brenmoor {

void SendUIInteractionAnalyticsEventButton::OnPointerClick(engine::PointerEventData&) {
    AnalyticsUtils::SendUIInteractionAnalyticsEvent(uiName, uiAction, uiType);
}

}  // namespace brenmoor
