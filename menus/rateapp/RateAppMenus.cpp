/*
 * Asks the player in two steps, each a menu of its own, and records the answer on one item. The
 * first question holds the item, the dismiss-forever permission and the callback; either answer
 * destroys it and passes them on to a follow-up built from the matching template. Each button of a
 * follow-up ends in Dismiss, which records the answer, closes the menu and then runs the callback.
 * The templates registered at the end create the components and wire their buttons to these
 * methods.
 */
#include "menus/rateapp/RateAppMenus.h"

#include <string>

#include "core/time/GameDateTime.h"
#include "core/utils/AndroidUtils.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/RateAppItem.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "menus/ErrorMenus.h"
#include "ui/menus/DialogLook.h"

namespace brenmoor {

namespace {

// The templates put the MenuBase and the dialog's component on the same root, so this yields the
// dialog's own menu. The callers cope with null.
MenuBase* RateAppMenuOf(const engine::Component& component) { return component.gameObject().GetComponentInParent<MenuBase>(); }

// Without a GameDateTime instance the plain UTC clock stands in, so a dismissal can always be
// given a time.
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
    // The covered menu has to be read before this, while the closing menu is still known. The
    // members below are read afterwards, so the code relies on Destroy leaving this component in
    // place until the method returns.
    engine::Destroy(menu != nullptr ? &menu->gameObject() : &gameObject());
    // Moving the callback leaves a single holder, so only the follow-up can run it.
    RateAppSubsequentMenu::Create(templateName, rateAppItem_, allowDismissForever_, std::move(callback_), prevMenu);
}

RateAppSubsequentMenu* RateAppSubsequentMenu::Create(std::string_view templateName, RateAppItem* rateAppItem,
                                                     bool allowDismissForever, std::function<void()> callback,
                                                     MenuBase* prevMenu) {
    auto* menu = MenuBase::Create<RateAppSubsequentMenu>(templateName, prevMenu, true);
    // If the template gives no menu, the callback is dropped without being run and the caller gets
    // null.
    if (menu != nullptr) menu->Show(rateAppItem, allowDismissForever, std::move(callback));
    return menu;
}

void RateAppSubsequentMenu::Show(RateAppItem* rateAppItem, bool allowDismissForever, std::function<void()> callback) {
    rateAppItem_ = rateAppItem;
    callback_ = std::move(callback);
    // The reference is weak and may be empty, in which case the permission has no button to act
    // on.
    if (engine::GameObject* button = dismissForeverButton.Get()) button->SetActive(allowDismissForever);
}

void RateAppSubsequentMenu::Dismiss(bool dismissForever) {
    if (rateAppItem_ != nullptr) rateAppItem_->DismissRateApp(NowUtc(), dismissForever, nullptr);
    // A second press in the same frame finds the answer already taken.
    rateAppItem_ = nullptr;
    // The callback moves to a local because closing the menu may destroy this component, and it
    // runs last so that it finds the dialog already closed.
    std::function<void()> callback = std::move(callback_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; a second
    // press then has nothing to run.
    callback_ = nullptr;
    if (MenuBase* menu = RateAppMenuOf(*this)) menu->OnBackClick();
    if (callback) callback();
}

void RateAppPositiveMenu::OnYesClick() {
    PlatformUtils::OpenAppPage();
    // Opening the page counts as having rated: nothing here learns whether a rating was given.
    Dismiss(true);
}

void RateAppNegativeMenu::OnYesClick() {
    // The hook is optional. Without it no mail opens, but the answer is still recorded below.
    if (const auto& openSupportMail = ErrorMenuServices::Get().openSupportMail) openSupportMail(FEEDBACK_SUBJECT, "");
    Dismiss(false);
}

void RegisterRateAppMenuTemplates() {
    engine::Templates::Get().Register(RateAppMenu::PREFAB_PATH, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        dialog_look::ScaledCanvas(root);
        dialog_look::Card(root);
        // The click handlers below capture this raw pointer; the component and the buttons belong
        // to the same root.
        auto* menu = root.AddComponent<RateAppMenu>();
        dialog_look::Title(root, "TitleText", "RateAppMenuTitle");
        dialog_look::Message(root, "MessageText", "RateAppMenuText");
        dialog_look::ButtonRow(
            {dialog_look::Button(root, "NoButton", "RateAppMenuNoButton", [menu] { menu->OnNoClick(); }, false),
             dialog_look::Button(root, "YesButton", "RateAppMenuYesButton", [menu] { menu->OnYesClick(); })});
    });
    // The follow-ups: the question, "don't ask again" (shown only when allowed), later and yes.
    const auto followUp = [](auto* menu, engine::GameObject& root, const char* prefix) {
        // The prefix selects the texts: "RateAppPositiveMenu" gives the keys
        // "RateAppPositiveMenuTitle", "RateAppPositiveMenuText" and
        // "RateAppPositiveMenuYesButton". The dismiss and later buttons use the same keys in both
        // follow-ups.
        const std::string keys(prefix);
        dialog_look::Title(root, "TitleText", keys + "Title");
        dialog_look::Message(root, "MessageText", keys + "Text");
        engine::GameObject* dismiss = dialog_look::Button(root, "DismissForeverButton", "RateAppMenuDismissForeverButton",
                                                          [menu] { menu->OnDismissClick(); }, false);
        menu->dismissForeverButton = dismiss;
        dialog_look::ButtonRow(
            {dismiss,
             dialog_look::Button(root, "NoButton", "RateAppMenuLaterButton", [menu] { menu->OnNoClick(); }, false),
             dialog_look::Button(root, "YesButton", keys + "YesButton", [menu] { menu->OnYesClick(); })},
            {760.0f, 420.0f});
    };
    const auto base = [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        dialog_look::ScaledCanvas(root);
        dialog_look::Card(root);
    };
    // Both helpers are captured by value because the builder can run after this function has
    // returned and its locals are gone.
    engine::Templates::Get().Register(RateAppPositiveMenu::PREFAB_PATH, [base, followUp](engine::GameObject& root) {
        base(root);
        followUp(root.AddComponent<RateAppPositiveMenu>(), root, "RateAppPositiveMenu");
    });
    engine::Templates::Get().Register(RateAppNegativeMenu::PREFAB_PATH, [base, followUp](engine::GameObject& root) {
        base(root);
        followUp(root.AddComponent<RateAppNegativeMenu>(), root, "RateAppNegativeMenu");
    });
}

}  // namespace brenmoor
