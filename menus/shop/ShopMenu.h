#pragma once
// The shop: one horizontally scrolling menu of sections (offers, chests, deals, resources,
// snakes) with a navigation bar whose buttons scroll to a section and light up for the section
// at the screen's centre. Only one shop menu exists at a time: opening it again scrolls the one
// that is open. The sections are filled by the template; other screens add their own rows to a
// section by template address.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class Animator;
class Camera;
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine
class MenuBase;
enum class TransactionUISource : int32_t;

enum class PurchaseMenuFocus : int32_t { Offers = 0, Chests = 1, Deals = 2, Resources = 3, Snakes = 4 };
// The member of that name; none for anything else.
std::optional<PurchaseMenuFocus> ParsePurchaseMenuFocus(std::string_view name);
const char* PurchaseMenuFocusName(PurchaseMenuFocus focus);

// A row of the shop that reports store purchases with the place the shop was opened from
// (the offer panels).
class ITransactionUISourceTarget {
public:
    virtual ~ITransactionUISourceTarget() = default;
    virtual void SetTransactionUISource(TransactionUISource uiSource) = 0;
};

class FocusElementButton : public engine::Component {
public:
    engine::Animator* animator = nullptr;
    bool focusOnInternal = false;
    // Shown while the button is lit (the template's look; may be none).
    engine::GameObject* onMark = nullptr;

    bool focusOn() const { return focusOnInternal; }
    void focusOn(bool value);
};

struct FocusElement {
    PurchaseMenuFocus focus = PurchaseMenuFocus::Offers;
    engine::RectTransform* transform = nullptr;
    FocusElementButton* button = nullptr;
};

class PurchaseMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Purchase/ShopMenu";
    // A long build yields to the next frame once the frame has used this much.
    static constexpr int64_t FRAME_BUDGET_MS = 100;

    // The open shop menu, or none.
    static PurchaseMenu* instance;

    engine::ScrollRect* scrollRect = nullptr;
    PurchaseMenuFocus initialFocus = PurchaseMenuFocus::Deals;
    std::vector<FocusElement> focusElements;
    engine::Camera* camera = nullptr;
    // Where each section takes the rows other screens registered for it (ShopMenuSections).
    std::vector<std::pair<PurchaseMenuFocus, engine::GameObject*>> sectionContainers;

    // The one way the shop is opened: a new menu over `prevMenu` (hiding it) on that focus, or
    // the open one scrolled to it; then its store rows report `uiSource`. None without the
    // template.
    static PurchaseMenu* CreateOrFocus(MenuBase* prevMenu, PurchaseMenuFocus initialFocus, TransactionUISource uiSource);

    void Focus(PurchaseMenuFocus focus);
    // A member name of PurchaseMenuFocus; Offers for anything else (the navigation buttons).
    void Focus(std::string_view focusName);
    void SetTransactionUISource(TransactionUISource uiSource);
    // Lights the button of the last section, in list order, at the screen's centre.
    void UpdateNavigation();
    // Whether every registered row has been built (over frames, within the frame budget).
    bool built() const { return built_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Build();
    engine::Subscription scrolled_;
    std::optional<TransactionUISource> uiSource_;
    bool built_ = false;
};

// A button that opens the shop (or scrolls the open one) on its section.
class ShowPurchaseMenuButton : public engine::Component {
public:
    PurchaseMenuFocus focus = PurchaseMenuFocus::Deals;
    TransactionUISource uiSource{};

    void OnClick();
};

// Rows other screens put into the shop's sections: each section instantiates, when the menu is
// built, the registered templates that exist.
class ShopMenuSections {
public:
    static void AddContent(PurchaseMenuFocus section, std::string templateAddress);
    static void RemoveContent(PurchaseMenuFocus section, std::string_view templateAddress);
    static const std::vector<std::string>& Content(PurchaseMenuFocus section);
};

}  // namespace brenmoor
