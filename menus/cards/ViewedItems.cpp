#include "menus/cards/ViewedItems.h"

#include <algorithm>

#include "backend/services/IValidationService.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemComponents.h"
#include "data/items/LocalUser.h"

namespace brenmoor {

bool ViewedItemUtils::IsNewItem(const BaseItem& item) {
    const auto* viewed = item.FindComponent<ItemViewedComponent>();
    return viewed != nullptr && !viewed->viewed;
}

bool ViewedItemUtils::IsNewItem(const LocalUser& user, int32_t itemId) {
    const BaseItem* item = user.FindItem(itemId);
    return item != nullptr && IsNewItem(*item);
}

void ViewedItems::AddViewedItem(int32_t itemId) {
    if (std::find(viewedItemIds_.begin(), viewedItemIds_.end(), itemId) == viewedItemIds_.end())
        viewedItemIds_.push_back(itemId);
}

void ViewedItems::ApplyViewedItems() {
    if (viewedItemIds_.empty()) return;
    if (user_ != nullptr) {
        for (int32_t id : viewedItemIds_) {
            // Every item of the id: a cosmetic that does not stack may be held more than once.
            for (BaseItem* item : user_->FindItems(id))
                if (auto* viewed = item->FindComponent<ItemViewedComponent>()) viewed->viewed = true;
        }
    }
    if (validationService_ != nullptr) validationService_->SetViewedItems(viewedItemIds_);
}

}  // namespace brenmoor
