#include "menus/rateapp/RateAppMenus.h"

#include "core/time/GameDateTime.h"
#include "core/utils/AndroidUtils.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/RateAppItem.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "menus/ErrorMenus.h"

namespace brenmoor {

namespace {

MenuBase* RateAppMenuOf(const engine::Component& component) { return component.gameObject().GetComponentInParent<MenuBase>(); }

DateTime NowUtc() { return GameDateTime::instance != nullptr ? GameDateTime::instance->NowUtc() : DateTime::UtcNow(); }

}  // namespace

RateAppMenu* RateAppMenu::Create(RateAppItem* rateAppItem, bool allowDismissForever, std::function<void()> callback) {
    auto* menu = MenuBase::Create<RateAppMenu>(PREFAB_PATH, MenuBase::topMenu(), true);
    if (menu != nullptr) menu->Show(rateAppItem, allowDismissForever, std::move(callback));
    return menu;
}

void RateAppMenu::Show(RateAppItem* rateAppItem, bool allowDismissForever, std::function<void()> callback) {
    rateAppItem_ = rateAppItem;
    allowDismissForever_ = allowDismissForever;
    callback_ = std::move(callback);
}

void RateAppMenu::OnYesClick() { OpenFollowUp(RateAppPositiveMenu::PREFAB_PATH); }

void RateAppMenu::OnNoClick() { OpenFollowUp(RateAppNegativeMenu::PREFAB_PATH); }

void RateAppMenu::OpenFollowUp(std::string_view templateName) {
    MenuBase* menu = RateAppMenuOf(*this);
    // The follow-up takes this menu's place over the menu it covered.
    MenuBase* prevMenu = menu != nullptr ? menu->prevMenu() : nullptr;
    engine::Destroy(menu != nullptr ? &menu->gameObject() : &gameObject());
    RateAppSubsequentMenu::Create(templateName, rateAppItem_, allowDismissForever_, std::move(callback_), prevMenu);
}

RateAppSubsequentMenu* RateAppSubsequentMenu::Create(std::string_view templateName, RateAppItem* rateAppItem,
                                                     bool allowDismissForever, std::function<void()> callback,
                                                     MenuBase* prevMenu) {
    auto* menu = MenuBase::Create<RateAppSubsequentMenu>(templateName, prevMenu, true);
    if (menu != nullptr) menu->Show(rateAppItem, allowDismissForever, std::move(callback));
    return menu;
}

void RateAppSubsequentMenu::Show(RateAppItem* rateAppItem, bool allowDismissForever, std::function<void()> callback) {
    rateAppItem_ = rateAppItem;
    callback_ = std::move(callback);
    if (engine::GameObject* button = dismissForeverButton.Get()) button->SetActive(allowDismissForever);
}

void RateAppSubsequentMenu::Dismiss(bool dismissForever) {
    if (rateAppItem_ != nullptr) rateAppItem_->DismissRateApp(NowUtc(), dismissForever, nullptr);
    // A second press in the same frame finds the answer already taken.
    rateAppItem_ = nullptr;
    std::function<void()> callback = std::move(callback_);
    callback_ = nullptr;
    if (MenuBase* menu = RateAppMenuOf(*this)) menu->OnBackClick();
    if (callback) callback();
}

void RateAppPositiveMenu::OnYesClick() {
    PlatformUtils::OpenAppPage();
    Dismiss(true);
}

void RateAppNegativeMenu::OnYesClick() {
    if (const auto& openSupportMail = ErrorMenuServices::Get().openSupportMail) openSupportMail(FEEDBACK_SUBJECT, "");
    Dismiss(false);
}

void RegisterRateAppMenuTemplates() {
    engine::Templates::Get().Register(RateAppMenu::PREFAB_PATH, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        root.AddComponent<engine::Canvas>();
        root.AddComponent<RateAppMenu>();
    });
    auto followUp = [](auto* menu, engine::GameObject& root) {
        menu->dismissForeverButton = engine::GameObject::Create("DismissForeverButton", &root.transform());
    };
    engine::Templates::Get().Register(RateAppPositiveMenu::PREFAB_PATH, [followUp](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        root.AddComponent<engine::Canvas>();
        followUp(root.AddComponent<RateAppPositiveMenu>(), root);
    });
    engine::Templates::Get().Register(RateAppNegativeMenu::PREFAB_PATH, [followUp](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        root.AddComponent<engine::Canvas>();
        followUp(root.AddComponent<RateAppNegativeMenu>(), root);
    });
}

}  // namespace brenmoor
