/*
 * Applies the configured position once, in Start; an object without a scroll view is left alone.
 */
#include "ui/widgets/ScrollRectInitialPosition.h"

#include "engine/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace brenmoor {

void ScrollRectInitialPosition::Start() {
    if (auto* scrollRect = gameObject().GetComponent<engine::ScrollRect>())
        scrollRect->SetNormalizedPosition(initialNormalizedPosition);
}

}  // namespace brenmoor
