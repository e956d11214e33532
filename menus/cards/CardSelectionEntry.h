#pragma once
// One card of a selection grid, and the filter button that narrows the grid. The screens built
// on the grid give the entry its look and its tap behaviour; this is what the grid relies on.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class GameObject;
}
struct DescriptionLink;
class LocalUser;
class ViewedItems;

class CardSelectionEntry : public engine::Component {
public:
    // The badge shown while the card is new; optional.
    engine::GameObject* newBadge = nullptr;
    // Set by the menu.
    ViewedItems* viewedItems = nullptr;
    const LocalUser* localUser = nullptr;

    const DescriptionLink* descriptionLink() const { return descriptionLink_; }
    virtual void SetDescriptionLink(const DescriptionLink* link);
    bool selected() const { return selected_; }
    // Also turns the entry's toggle on or off, without its change event.
    virtual void selected(bool value);
    // Shows the new badge while the card is new; a new card counts as seen once it has been
    // fully on screen.
    virtual void RefreshNewBadge();

    void LateUpdate() override;

private:
    bool IsFullyOnScreen() const;
    const DescriptionLink* descriptionLink_ = nullptr;
    bool selected_ = false;
    bool waitingToBeSeen_ = false;
};

// The grid's filter. The base lets every card through; a screen's filter narrows the list and
// raises the event when the choice changes.
class CustomizationFilter : public engine::Component {
public:
    engine::Event<int32_t> FilterChangedEvent;
    virtual bool IsVisible(const DescriptionLink& link) const {
        (void)link;
        return true;
    }
};

}  // namespace brenmoor
