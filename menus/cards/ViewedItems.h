#pragma once
// Which owned cosmetics the player has not looked at yet, and the collector that marks the ones
// seen while a menu is open: locally at once, and to the backend in one request.
#include <cstdint>
#include <vector>

namespace brenmoor {

class BaseItem;
class IValidationService;
class LocalUser;

class ViewedItemUtils {
public:
    // An item is new while it has a viewed component whose flag is not set.
    static bool IsNewItem(const BaseItem& item);
    // False when the user owns no item of that description id.
    static bool IsNewItem(const LocalUser& user, int32_t itemId);
};

class ViewedItems {
public:
    ViewedItems(LocalUser* user, IValidationService* validationService)
        : user_(user), validationService_(validationService) {}

    // A repeated id is kept once.
    void AddViewedItem(int32_t itemId);
    // Sets the viewed flag of the user's items with the collected ids and sends them all; the
    // collection is kept, so a second apply sends the same ids again. Nothing when empty.
    void ApplyViewedItems();

    const std::vector<int32_t>& viewedItemIds() const { return viewedItemIds_; }

private:
    std::vector<int32_t> viewedItemIds_;
    LocalUser* user_;
    IValidationService* validationService_;
};

}  // namespace brenmoor
