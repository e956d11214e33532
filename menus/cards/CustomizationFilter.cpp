/*
 * Decides which cards a chosen filter lets through and runs the chooser that changes it. The
 * filter hides its own object and opens the menu with a callback; a button stores its value in the
 * menu and closes it, and the menu's OnDisable reports the value back. The filter then stores it,
 * notifies its listeners and shows itself again.
 */
#include "menus/cards/CustomizationFilter.h"

#include <utility>

#include "data/descriptions/DescriptionLink.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/PlayerItems.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "menus/cards/CardEntry.h"
#include "meta/CardSeasonManager.h"
#include "core/localization/ILocalization.h"

namespace brenmoor {

// These names go into localization keys and button object names, so changing one changes both. A
// value that matches no enumerator falls through to "ALL".
const char* CustomizationFilter::MemberName(CustomizationFilterValue value) {
    switch (value) {
        case CustomizationFilterValue::ALL: return "ALL";
        case CustomizationFilterValue::OWNED: return "OWNED";
        case CustomizationFilterValue::TIMED: return "TIMED";
        case CustomizationFilterValue::RARITY: return "RARITY";
        case CustomizationFilterValue::COMMON: return "COMMON";
        case CustomizationFilterValue::RARE: return "RARE";
        case CustomizationFilterValue::EPIC: return "EPIC";
        case CustomizationFilterValue::LEGENDARY: return "LEGENDARY";
    }
    return "ALL";
}

std::string CustomizationFilter::Label(CustomizationFilterValue value) {
    std::string key = CUSTOMIZATION_FILTER_FORMAT;
    // The format must contain "{0}", since replace throws when find returns npos. For OWNED, those
    // 3 characters become "OWNED".
    key.replace(key.find("{0}"), 3, MemberName(value));
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->Get(key) : key;
}

// Equipped items pass under every filter, so the current choice stays listed.
bool CustomizationFilter::IsVisible(const DescriptionLink& link) const {
    BrenmoorLocalUser* user = CardEntryServices::localUser();
    if (user != nullptr)
        if (const PlayerProfileItem* profile = user->playerProfileItem(); profile != nullptr && profile->IsEquipped(link))
            return true;
    const int32_t bits = static_cast<int32_t>(value);
    const bool owned = link.isFree || (user != nullptr && user->HasItem(link.id));
    switch (value) {
        case CustomizationFilterValue::ALL: return true;
        case CustomizationFilterValue::OWNED: return owned;
        case CustomizationFilterValue::TIMED: {
            if (owned) return false;
            const CardSeasonManager* seasons = CardEntryServices::cardSeasonManager();
            const CardSeasonDescription* season = seasons != nullptr ? seasons->season() : nullptr;
            // Timed cards are unowned ones that leave with the current season: it must have an end
            // date, and the next season must not contain the card.
            return season != nullptr && season->endDate().has_value() && !seasons->IsInNextSeason(link);
        }
        default: break;
    }
    if ((bits & static_cast<int32_t>(CustomizationFilterValue::RARITY)) == 0) return false;
    const int32_t bit = link.rarity + RARITY_FILTER_OFFSET;
    // The bounds keep the shift valid and off the sign bit: the highest bit tested is 30.
    return bit >= 0 && bit < 31 && (bits & (1 << bit)) != 0;
}

void CustomizationFilter::OnEnable() {
    if (buttonText != nullptr) buttonText->text = Label(value);
}

void CustomizationFilter::ChangeValue() {
    gameObject().SetActive(false);
    // The filter may be destroyed while the chooser is open, so the callback holds a weak
    // reference and does nothing once it is gone.
    engine::WeakRef<CustomizationFilter> self(this);
    CustomizationFilterMenu::Create(value, [self](CustomizationFilterValue chosen) {
        if (CustomizationFilter* filter = self.Get()) filter->OnValueChanged(chosen);
    });
}

void CustomizationFilter::ChangeFilter(CustomizationFilterValue newValue) {
    value = newValue;
    FilterChangedEvent.Invoke(static_cast<int32_t>(value));
}

void CustomizationFilter::OnValueChanged(CustomizationFilterValue newValue) {
    if (gameObject().IsPendingDestroy()) return;
    value = newValue;
    FilterChangedEvent.Invoke(static_cast<int32_t>(value));
    // Comes after the value is set, because OnEnable makes the label from it.
    gameObject().SetActive(true);
}

CustomizationFilterMenu* CustomizationFilterMenu::Create(CustomizationFilterValue value,
                                                         std::function<void(CustomizationFilterValue)> callback) {
    auto* menu = MenuBase::Create<CustomizationFilterMenu>(PREFAB, MenuBase::topMenu(), false);
    if (menu != nullptr) menu->Show(value, std::move(callback));
    return menu;
}

void CustomizationFilterMenu::Show(CustomizationFilterValue current,
                                   std::function<void(CustomizationFilterValue)> onClosed) {
    value = current;
    callback = std::move(onClosed);
}

// The value must be stored before closing, since OnDisable reports whatever it holds.
void CustomizationFilterMenu::SetValue(CustomizationFilterValue chosen) {
    value = chosen;
    OnBackClick();
}

// Closing without a choice reports the value passed to Show. The callback is emptied before it
// runs, so a repeated disable cannot report again.
void CustomizationFilterMenu::OnDisable() {
    MenuBase::OnDisable();
    // Once: a chooser is closed only one time.
    if (auto report = std::exchange(callback, nullptr)) report(value);
}

void CustomizationFilterButton::OnClick() {
    if (menu != nullptr) menu->SetValue(value);
}

void CustomizationFilterButton::Start() {
    if (text != nullptr) text->text = CustomizationFilter::Label(value);
}

}  // namespace brenmoor
