#include "core/utils/ClickDebug.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"

namespace brenmoor {

void ClickDebug::Awake() {
    image = gameObject().AddComponent<engine::Image>();
    image->color = {1.0f, 1.0f, 1.0f, 0.0f};  // white with alpha 0: invisible, still hit
}

void ClickDebug::OnPointerClick(engine::PointerEventData& eventData) {
    engine::EventSystem* events =
        eventData.eventSystem != nullptr ? eventData.eventSystem : engine::EventSystem::current();
    if (events == nullptr || image == nullptr) return;
    image->raycastTarget = false;
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(eventData, hits);
    for (const engine::RaycastResult& hit : hits) {
        engine::GameObject* handler =
            engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(hit.gameObject);
        if (handler == nullptr) continue;
        auto* target = engine::ExecuteEvents::GetHandler<engine::IPointerClickHandler>(handler);
        if (target == nullptr || target == this) continue;
        target->OnPointerClick(eventData);
        break;
    }
    image->raycastTarget = true;
}

}  // namespace brenmoor
