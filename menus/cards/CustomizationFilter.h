#pragma once
// The filter of the card selection grids: all cards, owned ones, ones that leave with the
// current season, or one rarity. A button shows the current choice and opens a small chooser;
// when the chooser closes the filter announces the value and the grid builds its list again.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace engine {
class Text;
}
struct DescriptionLink;

// The rarity choices carry the marker bit and the bit of their rarity (rarity + 3).
enum class CustomizationFilterValue : int32_t {
    ALL = 0,
    OWNED = 1,
    TIMED = 2,
    RARITY = 4,
    COMMON = 12,
    RARE = 20,
    EPIC = 36,
    LEGENDARY = 68,
};

class CustomizationFilter : public engine::Component {
public:
    static constexpr int32_t RARITY_FILTER_OFFSET = 3;
    static constexpr const char* CUSTOMIZATION_FILTER_FORMAT = "customizationFilter_{0}";

    CustomizationFilterValue value = CustomizationFilterValue::ALL;
    // Raised with the value (as its number) each time the chooser closes.
    engine::Event<int32_t> FilterChangedEvent;
    engine::Text* buttonText = nullptr;

    // Equipped cards always pass; then the choice decides.
    virtual bool IsVisible(const DescriptionLink& link) const;
    // The filter button: hides the filter and opens the chooser over the top menu.
    void ChangeValue();
    void ChangeFilter(CustomizationFilterValue newValue);
    // The chooser's answer; nothing once the filter's object is gone.
    void OnValueChanged(CustomizationFilterValue newValue);

    // "customizationFilter_" and the member's name, localised.
    static std::string Label(CustomizationFilterValue value);
    static const char* MemberName(CustomizationFilterValue value);

    void OnEnable() override;
};

class CustomizationFilterMenu : public MenuBase {
public:
    static constexpr const char* PREFAB = "Prefabs/Customization/CustomizationFilterMenu";

    CustomizationFilterValue value = CustomizationFilterValue::ALL;
    std::function<void(CustomizationFilterValue)> callback;

    // Over the top menu, without hiding it.
    static CustomizationFilterMenu* Create(CustomizationFilterValue value,
                                           std::function<void(CustomizationFilterValue)> callback);
    void Show(CustomizationFilterValue current, std::function<void(CustomizationFilterValue)> onClosed);
    // Takes the value and closes.
    void SetValue(CustomizationFilterValue chosen);

    // Closing (by a choice or the back action) reports the value.
    void OnDisable() override;
};

class CustomizationFilterButton : public engine::Component {
public:
    CustomizationFilterMenu* menu = nullptr;
    CustomizationFilterValue value = CustomizationFilterValue::ALL;
    engine::Text* text = nullptr;

    void OnClick();
    void Start() override;
};

}  // namespace brenmoor
