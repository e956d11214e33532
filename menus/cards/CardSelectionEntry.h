#pragma once
// One card of a selection grid: it draws its card once it is fully on screen (loading the
// card's description first when needed), marks it new, and turns a tap into equipping, buying
// or explaining how to unlock it. One small subclass per cosmetic kind equips the card.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "menus/cards/CustomizationFilter.h"

namespace brenmoor {

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
struct DescriptionLink;
class CardEntry;
class ItemDescription;
class LocalUser;
class ViewedItems;

class CardSelectionEntry : public engine::Component {
public:
    // The badge shown while the card is new; optional.
    engine::GameObject* newBadge = nullptr;
    engine::GameObject* selectedBackground = nullptr;
    // Set by the menu.
    ViewedItems* viewedItems = nullptr;
    const LocalUser* localUser = nullptr;

    const DescriptionLink* descriptionLink() const { return descriptionLink_; }
    virtual void SetDescriptionLink(const DescriptionLink* link);
    // The link's loaded description when it is an item's; none before it is loaded.
    const ItemDescription* itemDescription() const;
    CardEntry* cardEntry() const { return cardEntry_; }
    bool selected() const { return selected_; }
    // Also shows the selected background and turns the entry's toggle, without its change event.
    virtual void selected(bool value);
    // Free or owned (a description without a card is always unlocked).
    bool IsUnlocked() const;
    // Shows the new badge while the card is new.
    virtual void RefreshNewBadge();
    // The tap: nothing before the card is loaded; then use, buy or explain.
    void OnPointerClick();

    void OnEnable() override;
    void LateUpdate() override;

protected:
    virtual void OnUnlockedClick();
    virtual void ShowUnlockCardConditionsMenu();
    virtual void ShowBuyCards();
    virtual void OnSelected();

private:
    void FirstActivation();
    // Draws the card once, when fully on screen and loaded.
    void TrySetCardEntry();

    const DescriptionLink* descriptionLink_ = nullptr;
    CardEntry* cardEntry_ = nullptr;
    engine::Button* button_ = nullptr;
    bool activated_ = false;
    bool filled_ = false;
    bool selected_ = false;
    bool isLoadingDescriptionLink_ = false;
};

class DeathEffectEntry : public CardSelectionEntry {
protected:
    void OnSelected() override;
};
class EggSkinEntry : public CardSelectionEntry {
protected:
    void OnSelected() override;
};
class KillEmoteEntry : public CardSelectionEntry {
protected:
    void OnSelected() override;
};
class PelletSkinEntry : public CardSelectionEntry {
protected:
    void OnSelected() override;
};
class SpeedUpEffectEntry : public CardSelectionEntry {
protected:
    void OnSelected() override;
};
class SelectAvatarEntry : public CardSelectionEntry {
protected:
    void OnSelected() override;
};
class SelectFlagEntry : public CardSelectionEntry {
protected:
    void OnSelected() override;
};

// A snake skin: opens its overview or unlock screen, and counts its new parts (and, once
// unlocked, the new accessories it can wear).
class CharacterEntry : public CardSelectionEntry {
public:
    engine::Text* badgeCountText = nullptr;
    void RefreshNewBadge() override;
    void OnToggleValueChanged(bool isOn);

protected:
    void OnUnlockedClick() override;
    void ShowBuyCards() override;
    void ShowUnlockCardConditionsMenu() override;
};

}  // namespace brenmoor
