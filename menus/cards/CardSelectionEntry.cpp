#include "menus/cards/CardSelectionEntry.h"

#include "data/descriptions/DescriptionLink.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "menus/cards/ViewedItems.h"

namespace brenmoor {

void CardSelectionEntry::SetDescriptionLink(const DescriptionLink* link) {
    descriptionLink_ = link;
    RefreshNewBadge();
}

void CardSelectionEntry::selected(bool value) {
    selected_ = value;
    if (auto* toggle = gameObject().GetComponent<engine::Toggle>()) toggle->SetIsOnWithoutNotify(value);
}

void CardSelectionEntry::RefreshNewBadge() {
    const bool isNew = descriptionLink_ != nullptr && localUser != nullptr &&
                       ViewedItemUtils::IsNewItem(*localUser, descriptionLink_->id);
    waitingToBeSeen_ = isNew;
    if (newBadge != nullptr) newBadge->SetActive(isNew);
}

void CardSelectionEntry::LateUpdate() {
    if (!waitingToBeSeen_ || viewedItems == nullptr || descriptionLink_ == nullptr) return;
    if (!IsFullyOnScreen()) return;
    // The badge stays until the grid is built again after the marks were applied.
    viewedItems->AddViewedItem(descriptionLink_->id);
    waitingToBeSeen_ = false;
}

bool CardSelectionEntry::IsFullyOnScreen() const {
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) return false;
    const engine::Canvas* canvas = nullptr;
    for (engine::Transform* t = &transform(); t != nullptr; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<engine::Canvas>()) canvas = c;
    if (canvas == nullptr) return false;
    const engine::Rect& r = rect->screenRect();
    const glm::vec2 screen = canvas->screenSize();
    return r.size.x > 0.0f && r.size.y > 0.0f && r.min.x >= 0.0f && r.min.y >= 0.0f && r.max().x <= screen.x &&
           r.max().y <= screen.y;
}

}  // namespace brenmoor
