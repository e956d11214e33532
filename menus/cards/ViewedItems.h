#pragma once
// Which owned cosmetics the player has not looked at yet, the badges that mark them, and the
// collector that marks the ones seen while a menu is open: locally at once, and to the backend
// in one request.
#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class BaseItem;
class IValidationService;
class ItemDescription;
class LocalUser;
class SnakeSkinItemDescription;
class ViewedItems;

class NewItemsBadge;

class ViewedItemUtils {
public:
    // An item is new while it has a viewed component whose flag is not set.
    static bool IsNewItem(const BaseItem& item);
    // False when the user owns no item of that description id.
    static bool IsNewItem(const LocalUser& user, int32_t itemId);
    static bool HasAnyNewItems(const LocalUser& user, const std::vector<const ItemDescription*>& itemDescriptions);
    // The skin's new colours plus its new segments.
    static int32_t CountNewCustomizableParts(const LocalUser& user, const SnakeSkinItemDescription& snakeSkinItemDescription);
    // The badge shows how many of the parts are new.
    static void SetCustomizablePartsBadge(const LocalUser& user, const std::vector<const ItemDescription*>& parts,
                                          NewItemsBadge& badge);
    // The object's rectangle lies wholly inside its outermost canvas's screen.
    static bool IsFullyOnScreen(const engine::GameObject& object);
};

class ViewedItems {
public:
    ViewedItems(LocalUser* user, IValidationService* validationService)
        : user_(user), validationService_(validationService) {}

    // A repeated id is kept once.
    void AddViewedItem(int32_t itemId);
    // Sets the viewed flag of the user's items with the collected ids and sends them all; the
    // collection is kept, so a second apply sends the same ids again. Nothing when empty. An id
    // whose item is gone or carries no viewed mark is logged and left out.
    void ApplyViewedItems();

    const std::vector<int32_t>& viewedItemIds() const { return viewedItemIds_; }

private:
    std::vector<int32_t> viewedItemIds_;
    LocalUser* user_;
    IValidationService* validationService_;
};

// The new mark of one item in a list. It hides itself when the item is not new; once fully on
// screen the item counts as seen, but the mark stays until the list is built again.
class NewItemBadge : public engine::Component {
public:
    const ItemDescription* itemDescription = nullptr;
    ViewedItems* viewedItems = nullptr;

    void SetItem(const ItemDescription* description, ViewedItems* collector);
    void LateUpdate() override;
};

// A count of new items (of one category); shown only above 0.
class NewItemsBadge : public engine::Component {
public:
    engine::Text* counter = nullptr;
    void SetCounter(int32_t count);
};

}  // namespace brenmoor
