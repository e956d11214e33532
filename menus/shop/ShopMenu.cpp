/*
 * Runs a single shop menu: opens it or refocuses the open one, fills its sections, over several
 * frames if need be, and keeps the navigation buttons in step with the scroll position. Other
 * screens register template addresses in a shared map; Start launches Build, which reads that map
 * section by section, instantiates the rows and then focuses the wanted section. Focus scrolls to
 * a section, while UpdateNavigation works the other way and derives the lit button from what is at
 * the centre.
 */
#include "menus/shop/ShopMenu.h"

#include <array>
#include <map>
#include <utility>

#include "core/app/FrameTimer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "menus/shop/PurchasableShopEntry.h"
#include "menus/shop/ShopMenuServices.h"
#include "meta/PurchaseManager.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/MenuUtils.h"
#include "ui/menus/UICamera.h"

namespace brenmoor {

namespace shop_menu {

constexpr std::array<std::pair<PurchaseMenuFocus, const char*>, 5> kNames{{
    {PurchaseMenuFocus::Offers, "Offers"},
    {PurchaseMenuFocus::Chests, "Chests"},
    {PurchaseMenuFocus::Deals, "Deals"},
    {PurchaseMenuFocus::Resources, "Resources"},
    {PurchaseMenuFocus::Snakes, "Snakes"},
}};

// Created on first use, so content may be registered even during static initialization. The map
// outlives the menus, and a reopened shop gets the same rows.
std::map<PurchaseMenuFocus, std::vector<std::string>>& SectionContent() {
    static std::map<PurchaseMenuFocus, std::vector<std::string>> content;
    return content;
}

}  // namespace shop_menu

std::optional<PurchaseMenuFocus> ParsePurchaseMenuFocus(std::string_view name) {
    for (const auto& [focus, member] : shop_menu::kNames)
        if (name == member) return focus;
    return std::nullopt;
}

const char* PurchaseMenuFocusName(PurchaseMenuFocus focus) {
    for (const auto& [member, name] : shop_menu::kNames)
        if (member == focus) return name;
    return "";
}

// ---- the navigation buttons ----

void FocusElementButton::focusOn(bool value) {
    focusOnInternal = value;
    if (onMark != nullptr) onMark->SetActive(value);
    if (animator == nullptr) return;
    animator->SetBool("isOn", value);
    animator->SetTrigger("Normal");
}

// ---- the menu ----

PurchaseMenu* PurchaseMenu::instance = nullptr;

PurchaseMenu* PurchaseMenu::CreateOrFocus(MenuBase* prevMenu, PurchaseMenuFocus initialFocus,
                                          TransactionUISource uiSource) {
    PurchaseMenu* menu = instance;
    if (menu == nullptr) {
        if (!engine::Templates::Get().Contains(PREFAB)) {
            engine::Log::Error(std::string("[PurchaseMenu.CreateOrFocus] no template ") + PREFAB);
            return nullptr;
        }
        menu = MenuBase::Create<PurchaseMenu>(PREFAB, prevMenu, true);
        if (menu == nullptr) return nullptr;
        // A new menu has no rows yet, so the focus is just noted here; Build applies it at its
        // end.
        menu->initialFocus = initialFocus;
    } else {
        menu->Focus(initialFocus);
    }
    menu->SetTransactionUISource(uiSource);
    return menu;
}

void PurchaseMenu::Awake() { camera = UICamera::First(); }

void PurchaseMenu::OnEnable() {
    // A second enabled menu removes itself and leaves the first registered. OnDisable and
    // OnDestroy compare with this for the same reason: the duplicate's end must not clear the
    // pointer to the live menu.
    if (instance != nullptr && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    UpdateNavigation();
}

void PurchaseMenu::OnDisable() {
    if (instance == this) instance = nullptr;
}

void PurchaseMenu::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PurchaseMenu::Start() {
    if (scrollRect != nullptr)
        scrolled_ = scrollRect->onValueChanged.Subscribe([this](glm::vec2) { UpdateNavigation(); });
    StartCoroutine(Build());
}

engine::Routine PurchaseMenu::Build() {
    const std::function<const FrameTimer*()>& timerSource = ShopMenuServices::Get().frameTimer;
    const FrameTimer* timer = timerSource ? timerSource() : nullptr;
    for (const auto& [section, container] : sectionContainers) {
        if (container == nullptr) continue;
        // Copied: a row's creation may register further rows.
        const std::vector<std::string> addresses = ShopMenuSections::Content(section);
        for (const std::string& address : addresses) {
            if (engine::Templates::Get().TryInstantiate(address, &container->transform()) == nullptr)
                engine::Log::Warning("[PurchaseMenu] no template " + address);
            // Tested after a row is tried, so each resumed frame makes progress even when the
            // budget is already spent. Without a timer the rows are built in one go.
            if (timer != nullptr && timer->ElapsedMilliseconds() >= FRAME_BUDGET_MS) co_await engine::NextFrame{};
        }
    }
    // Rows built after the source was set report it too.
    if (uiSource_) SetTransactionUISource(*uiSource_);
    built_ = true;
    // Focus measures positions, so the last rows get one frame to be laid out first.
    co_await engine::NextFrame{};
    Focus(initialFocus);
}

void PurchaseMenu::Focus(PurchaseMenuFocus focus) {
    // The loop does not stop at the match, because the other buttons have to be switched off.
    for (FocusElement& element : focusElements) {
        const bool match = element.focus == focus;
        if (element.button != nullptr) element.button->focusOn(match);
        if (!match || scrollRect == nullptr) continue;
        // Offers goes to the left edge and needs no transform; the vertical position is kept.
        if (focus == PurchaseMenuFocus::Offers) {
            glm::vec2 position = scrollRect->normalizedPosition();
            position.x = 0.0f;
            scrollRect->SetNormalizedPosition(position);
        } else if (element.transform != nullptr) {
            MenuUtils::CenterHorizontallyOnScrollRect(*element.transform, *scrollRect);
        }
    }
}

void PurchaseMenu::Focus(std::string_view focusName) {
    Focus(ParsePurchaseMenuFocus(focusName).value_or(PurchaseMenuFocus::Offers));
}

void PurchaseMenu::SetTransactionUISource(TransactionUISource uiSource) {
    uiSource_ = uiSource;
    for (IapShopEntry* entry : gameObject().GetComponentsInChildren<IapShopEntry>(true)) entry->uiSource = uiSource;
    for (engine::Component* component : gameObject().GetComponentsInChildren<engine::Component>(true))
        if (auto* target = dynamic_cast<ITransactionUISourceTarget*>(component))
            target->SetTransactionUISource(uiSource);
}

void PurchaseMenu::UpdateNavigation() {
    const FocusElement* inView = nullptr;
    // With two sections at the centre the later one in focusElements wins; with none, the buttons
    // stay as they are.
    for (const FocusElement& element : focusElements)
        if (element.transform != nullptr && MenuUtils::IsOnScreenCenter(*element.transform, camera)) inView = &element;
    if (inView == nullptr) return;
    for (const FocusElement& element : focusElements) {
        if (element.button == nullptr) continue;
        const bool on = &element == inView;
        // Scrolling calls this often, and focusOn fires the Normal trigger on each call, so
        // unchanged buttons are skipped.
        if (element.button->focusOn() != on) element.button->focusOn(on);
    }
}

// ---- the opening button ----

void ShowPurchaseMenuButton::OnClick() { PurchaseMenu::CreateOrFocus(MenuBase::topMenu(), focus, uiSource); }

// ---- the sections' rows from other screens ----

void ShopMenuSections::AddContent(PurchaseMenuFocus section, std::string templateAddress) {
    std::vector<std::string>& content = shop_menu::SectionContent()[section];
    // A repeated address is dropped, so registering twice gives one row; the order of registration
    // is the order of the rows.
    for (const std::string& address : content)
        if (address == templateAddress) return;
    content.push_back(std::move(templateAddress));
}

void ShopMenuSections::RemoveContent(PurchaseMenuFocus section, std::string_view templateAddress) {
    std::vector<std::string>& content = shop_menu::SectionContent()[section];
    // Affects sections that Build has yet to read; rows already made stay. An unknown address
    // changes nothing.
    std::erase_if(content, [&](const std::string& address) { return address == templateAddress; });
}

const std::vector<std::string>& ShopMenuSections::Content(PurchaseMenuFocus section) {
    // Operator [] adds an empty list for an unregistered section, so there is something to refer
    // to. Later AddContent or RemoveContent calls change that same list.
    return shop_menu::SectionContent()[section];
}


}  // namespace brenmoor
