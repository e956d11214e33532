/*
 * Decides which items still count as new and carries a sighting from badge to backend. SetItem
 * shows a badge for a new item; once its rectangle is fully on screen, LateUpdate hands the id to
 * the collector. Nothing changes on the item until ApplyViewedItems runs, which sets the flags
 * locally and passes the ids to the validation service in one call. The counts here read the same
 * flags, so a count taken before that call still includes the items just seen.
 */
#include "menus/cards/ViewedItems.h"

#include <algorithm>
#include <string>

#include "backend/services/IValidationService.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/BaseItem.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemComponents.h"
#include "data/items/LocalUser.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/cards/CardSelectionMenu.h"
#include "engine/ui/Canvas.h"

namespace brenmoor {

// An item without the component is not new, so item kinds that carry no viewed mark raise no
// badge.
bool ViewedItemUtils::IsNewItem(const BaseItem& item) {
    const auto* viewed = item.FindComponent<ItemViewedComponent>();
    return viewed != nullptr && !viewed->viewed;
}

bool ViewedItemUtils::IsNewItem(const LocalUser& user, int32_t itemId) {
    const BaseItem* item = user.FindItem(itemId);
    return item != nullptr && IsNewItem(*item);
}

bool ViewedItemUtils::HasAnyNewItems(const LocalUser& user, const std::vector<const ItemDescription*>& itemDescriptions) {
    return std::any_of(itemDescriptions.begin(), itemDescriptions.end(),
                       [&](const ItemDescription* d) { return d != nullptr && IsNewItem(user, d->id); });
}

int32_t ViewedItemUtils::CountNewCustomizableParts(const LocalUser& user, const SnakeSkinItemDescription& skin) {
    int32_t count = 0;
    for (const SnakeSkinColorDescription* color : skin.colors)
        if (color != nullptr && IsNewItem(user, color->id)) ++count;
    for (const SnakeSegmentDescription* segment : skin.segmentDescriptions)
        if (segment != nullptr && IsNewItem(user, segment->id)) ++count;
    return count;
}

void ViewedItemUtils::SetCustomizablePartsBadge(const LocalUser& user, const std::vector<const ItemDescription*>& parts,
                                                NewItemsBadge& badge) {
    int32_t count = 0;
    for (const ItemDescription* part : parts)
        if (part != nullptr && IsNewItem(user, part->id)) ++count;
    badge.SetCounter(count);
}

bool ViewedItemUtils::IsFullyOnScreen(const engine::GameObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (rect == nullptr) return false;
    // Walks from the object up to the root and overwrites the result at each canvas found, so the
    // one kept is the outermost.
    const engine::Canvas* canvas = nullptr;
    for (const engine::Transform* t = &object.transform(); t != nullptr; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<engine::Canvas>()) canvas = c;
    if (canvas == nullptr) return false;
    const engine::Rect& r = rect->screenRect();
    const glm::vec2 screen = canvas->screenSize();
    // Touching an edge still counts as inside: on a screen 1080 wide, a right edge at 1080 passes
    // and one at 1081 fails. A rectangle without area fails, so an object not yet sized is not
    // taken for seen.
    return r.size.x > 0.0f && r.size.y > 0.0f && r.min.x >= 0.0f && r.min.y >= 0.0f && r.max().x <= screen.x &&
           r.max().y <= screen.y;
}

void ViewedItems::AddViewedItem(int32_t itemId) {
    if (std::find(viewedItemIds_.begin(), viewedItemIds_.end(), itemId) == viewedItemIds_.end())
        viewedItemIds_.push_back(itemId);
}

void ViewedItems::ApplyViewedItems() {
    if (viewedItemIds_.empty()) return;
    std::vector<int32_t> marked;
    for (int32_t id : viewedItemIds_) {
        bool found = false;
        if (user_ != nullptr) {
            // Every item of the id: a cosmetic that does not stack may be held more than once.
            for (BaseItem* item : user_->FindItems(id)) {
                if (auto* viewed = item->FindComponent<ItemViewedComponent>()) {
                    viewed->viewed = true;
                    found = true;
                }
            }
        }
        if (found) {
            marked.push_back(id);
        } else {
            engine::Log::Warning("[ViewedItems.ApplyViewedItems] no item with a viewed mark for id " + std::to_string(id));
        }
    }
    // Only ids that were flagged locally are sent; without a service the local flags still stand.
    if (!marked.empty() && validationService_ != nullptr) validationService_->SetViewedItems(marked);
}

void NewItemBadge::SetItem(const ItemDescription* description, ViewedItems* collector) {
    itemDescription = description;
    viewedItems = collector;
    const auto& find = CardSelectionServices::Get().localUser;
    const LocalUser* user = find ? find() : nullptr;
    const bool isNew = user != nullptr && description != nullptr && ViewedItemUtils::IsNewItem(*user, description->id);
    gameObject().SetActive(isNew);
}

void NewItemBadge::LateUpdate() {
    if (itemDescription == nullptr) return;
    if (!ViewedItemUtils::IsFullyOnScreen(gameObject())) return;
    if (viewedItems != nullptr) viewedItems->AddViewedItem(itemDescription->id);
    // Turns off this component, not its object, so the check stops while the mark stays visible.
    SetEnabled(false);
}

void NewItemsBadge::SetCounter(int32_t count) {
    gameObject().SetActive(count > 0);
    // At 0 the object is hidden and the text left alone; at 3 it is shown with the text 3.
    if (counter != nullptr && count != 0) counter->text = std::to_string(count);
}

}  // namespace brenmoor
