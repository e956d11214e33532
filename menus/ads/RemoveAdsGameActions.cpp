/*
 * Opens a confirmation menu and ends the game action when that menu is destroyed. The OK button
 * only closes the menu; the action learns of it through DestroyEvent.
 * RegisterRemoveAdsMenuTemplates must run first, as Start creates the menus from those templates.
 */
#include "menus/ads/RemoveAdsGameActions.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

void RemoveAdsCompleteGameAction::Start() {
    MenuBase* menu = MenuBase::Create(menuTemplate_, MenuBase::topMenu(), false);
    // The flag lets EndEvent go out once, whichever path gets here first.
    auto end = [this] {
        if (ended_) return;
        ended_ = true;
        EndEvent.Invoke(this);
    };
    // With no menu there is no DestroyEvent to wait for, so the action ends at once.
    if (menu == nullptr) {
        end();
        return;
    }
    destroyed_ = menu->DestroyEvent.Subscribe([end](MenuBase*) { end(); });
}

namespace {
void RegisterConfirmation(const char* address, const char* titleKey, const char* messageKey) {
    // The lambda keeps the bare pointers, so the keys must outlive the registration, as string
    // literals do.
    engine::Templates::Get().Register(address, [titleKey, messageKey](engine::GameObject& root) {
        using namespace dialog_look;
        auto* menu = root.AddComponent<MenuBase>();
        ScaledCanvas(root);
        Card(root);
        Title(root, "TitleText", titleKey);
        Message(root, "MessageText", messageKey);
        ButtonRow({Button(root, "OkButton", "RemoveAdsCompleteMenuOkButton", [menu] { menu->OnBackClick(); })});
    });
}
}  // namespace

void RegisterRemoveAdsMenuTemplates() {
    RegisterConfirmation(RemoveInterstitialAdsGameAction::MENU_TEMPLATE, "RemoveInterstitialAdCompleteMenuTitle",
                         "RemoveInterstitialAdCompleteMenuText");
    RegisterConfirmation(RemoveRewardedAdsGameAction::MENU_TEMPLATE, "RemoveRewardedAdCompleteMenuTitle",
                         "RemoveRewardedAdCompleteMenuText");
}

}  // namespace brenmoor
