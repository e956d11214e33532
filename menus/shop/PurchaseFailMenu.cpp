/*
 * Shows one message for a failed purchase and hands control back to the waiting code when the menu
 * object is destroyed. Show stores the callback and sets the text; OnOkClick merely asks the
 * MenuBase on the same object to go back. Since the callback hangs on OnDestroy, closing by
 * another route reaches it too.
 */
#include "menus/shop/PurchaseFailMenu.h"

#include <utility>

#include "core/localization/ILocalization.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

PurchaseFailMenu* PurchaseFailMenu::Create(const std::string& error, std::function<void()> callback) {
    auto* menu = engine::Templates::Get().Contains(PREFAB) ? FixedMenu::Create<PurchaseFailMenu>(PREFAB) : nullptr;
    if (menu == nullptr) {
        // Without a menu nothing would later release the waiting code, so the callback runs before
        // Create returns null.
        if (callback) callback();
        return nullptr;
    }
    menu->Show(error, std::move(callback));
    return menu;
}

void PurchaseFailMenu::Show(const std::string& error, std::function<void()> done) {
    callback = std::move(done);
    // The callback is already stored, so a menu without a label still reports its end.
    if (errorLabel == nullptr) return;
    const char* key = error == RESTORED_PURCHASE_ERROR ? RESTORED_PURCHASE_TEXT : TITLE_TEXT;
    ILocalization* localization = ILocalization::instance();
    errorLabel->text = localization != nullptr ? localization->Get(key) : std::string(key);
}

void PurchaseFailMenu::OnOkClick() {
    if (MenuBase* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick();
}

void PurchaseFailMenu::OnDestroy() {
    if (called_) return;
    called_ = true;
    // Torn down with the application: whoever waited is going too.
    if (engine::Application::isQuitting()) return;
    // Taken first: the callback may open the next menu.
    std::function<void()> done = std::move(callback);
    // A moved-from std::function has an unspecified value, hence the explicit null.
    callback = nullptr;
    if (done) done();
}

void RegisterPurchaseFailMenuTemplate() {
    namespace look = dialog_look;
    engine::Templates::Get().Register(PurchaseFailMenu::PREFAB, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        look::ScaledCanvas(root);
        auto* menu = root.AddComponent<PurchaseFailMenu>();
        look::Card(root);
        menu->errorLabel = look::Message(root, "ErrorLabel", "");
        engine::GameObject* ok = look::Button(root, "OkButton", "PurchaseFailMenuOk", [menu] { menu->OnOkClick(); });
        look::ButtonRow({ok});
    });
}

}  // namespace brenmoor
