/*
 * Runs the VIP invitation as a chain of menus that pass one completion callback along. Each Create
 * opens a template and calls Show, which stores the callback; the qualify menu hands it to the
 * accept menu, and the gift menu hands it to the gift reveal. The callback is moved out of its
 * field before it is run or handed on, so it cannot run twice from the same menu. The state itself
 * lives in VipManager, which may be absent, so each use checks for null.
 */
#include "menus/vip/VipMenus.h"

#include <string>
#include <utility>

#include "core/utils/GameObjectUtils.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/LayoutElement.h"
#include "menus/gifts/GiftMenus.h"
#include "menus/gifts/GiftScreenServices.h"
#include "meta/VipManager.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace vip_menus {
namespace {

VipManager* Vip() { return GiftScreenServices::Reach(GiftScreenServices::Get().vipManager); }

template <class Menu>
Menu* Open(MenuBase* prevMenu) {
    // Looking the template up first turns a missing one into a null result, which callers use to
    // carry on without the menu.
    return engine::Templates::Get().Contains(Menu::PREFAB_PATH) ? MenuBase::Create<Menu>(Menu::PREFAB_PATH, prevMenu, true)
                                                                : nullptr;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace
}  // namespace vip_menus

std::string VipGiftTemplate(const VipManager& vipManager) {
    const VipItemDescription* description = vipManager.vipItemDescription();
    return GiftContainerTemplate(description != nullptr ? description->giftPrefab : std::string());
}

// ---------------------------------------------------------------- qualify

QualifyVipMenu* QualifyVipMenu::Create(std::function<void()> callback) {
    auto* menu = vip_menus::Open<QualifyVipMenu>(MenuBase::topMenu());
    if (menu != nullptr) menu->Show(std::move(callback));
    return menu;
}

void QualifyVipMenu::Show(std::function<void()> done) {
    callback = std::move(done);
    // Showing the menu is what qualifies the player; it does not wait for the continue button.
    if (VipManager* vip = vip_menus::Vip()) vip->QualifyVip();
}

void QualifyVipMenu::OnContinueClick() {
    MenuBase* menu = gameObject().GetComponent<MenuBase>();
    // The previous menu and the callback are taken before Destroy, because the accept menu is to
    // sit over what lay beneath this one, not over this menu.
    MenuBase* previous = menu != nullptr ? menu->prevMenu() : nullptr;
    std::function<void()> done = std::exchange(callback, nullptr);
    engine::Destroy(&gameObject());
    // done is passed as a copy, so it is still here to run if the accept menu cannot open;
    // otherwise the caller would wait for ever.
    if (AcceptVipMenu::Create(done, previous) == nullptr && done) done();
}

// ---------------------------------------------------------------- accept

AcceptVipMenu* AcceptVipMenu::Create(std::function<void()> callback, MenuBase* prevMenu) {
    auto* menu = vip_menus::Open<AcceptVipMenu>(prevMenu);
    if (menu != nullptr) menu->Show(std::move(callback));
    return menu;
}

void AcceptVipMenu::Show(std::function<void()> done) {
    callback = std::move(done);
    VipManager* vip = vip_menus::Vip();
    // Without a manager the player counts as not accepted, so just the plain accept button shows.
    const bool accepted = vip != nullptr && vip->IsAccepted();
    vip_menus::SetActive(acceptedButton, accepted);
    vip_menus::SetActive(acceptAgainButton, accepted);
    vip_menus::SetActive(acceptButton, !accepted);
}

void AcceptVipMenu::OnAcceptClick() {
    // A second click while the menu is closing must not accept twice.
    if (accepting_) return;
    accepting_ = true;
    if (MenuBase* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick();
    if (VipManager* vip = vip_menus::Vip()) vip->AcceptVip();
}

void AcceptVipMenu::OnDestroy() {
    // The one place this menu runs its callback, so accepting and backing out both continue the
    // caller's flow.
    if (auto done = std::exchange(callback, nullptr)) done();
}

// ---------------------------------------------------------------- gift

VipGiftMenu* VipGiftMenu::Create(std::function<void()> callback) {
    auto* menu = vip_menus::Open<VipGiftMenu>(MenuBase::topMenu());
    if (menu != nullptr) menu->Show(std::move(callback));
    return menu;
}

void VipGiftMenu::Show(std::function<void()> done) {
    callback = std::move(done);
    VipManager* vip = vip_menus::Vip();
    if (iconContainer == nullptr || vip == nullptr) return;
    // Old visuals go first, so calling Show again replaces the icon instead of stacking a second
    // one.
    GameObjectUtils::DestroyAllChildrenImmediate(iconContainer);
    if (engine::GameObject* visual = engine::Templates::Get().TryInstantiate(VipGiftTemplate(*vip), iconContainer))
        GameObjectUtils::SetLayerRecursively(*visual, *iconContainer);
}

void VipGiftMenu::OnOpenClick() {
    if (opened_) return;
    opened_ = true;
    if (MenuBase* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick();
    std::function<void()> done = std::exchange(callback, nullptr);
    VipManager* vip = vip_menus::Vip();
    if (vip == nullptr) {
        // Nothing can be confirmed or revealed, but the caller's flow still continues.
        if (done) done();
        return;
    }
    // The visual is resolved in its own statement, so it is read before ConfirmVip runs; as
    // arguments of one call their order would be unspecified.
    const std::string visual = VipGiftTemplate(*vip);
    PromoGiftRevealMenu::Create(visual, vip->ConfirmVip(), MenuBase::topMenu(), true, std::move(done));
}

// ---------------------------------------------------------------- main-menu button

void VipButton::OnEnable() {
    // Checked at each enabling. Confirmed: the button removes itself for good. Qualified but
    // unconfirmed: the content shows and takes layout space. Neither, or no manager: the content
    // is hidden and ignoreLayout closes the gap.
    VipManager* vip = vip_menus::Vip();
    if (vip != nullptr && vip->IsConfirmed()) {
        engine::Destroy(&gameObject());
        return;
    }
    const bool qualified = vip != nullptr && vip->IsQualified();
    vip_menus::SetActive(content, qualified);
    if (layoutElement != nullptr) layoutElement->ignoreLayout = !qualified;
}

void VipButton::OnClick() { AcceptVipMenu::Create(nullptr, MenuBase::topMenu()); }

}  // namespace brenmoor
