#pragma once
// The one screen of a failed store purchase: a fixed menu with the generic title, or the
// restored-purchase text when the store says the purchase was restored; its callback runs when
// it goes away.
#include <functional>
#include <string>

#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class Text;
}

class PurchaseFailMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Error/PurchaseFailMenu";
    static constexpr const char* RESTORED_PURCHASE_ERROR = "RestoredPurchase";
    static constexpr const char* RESTORED_PURCHASE_TEXT = "PurchaseFailMenuRestoredPurchase";
    static constexpr const char* TITLE_TEXT = "PurchaseFailMenuTitle";

    engine::Text* errorLabel = nullptr;
    std::function<void()> callback;

    // The fixed menu; none without the template (the callback then runs at once). `error` may
    // be empty.
    static PurchaseFailMenu* Create(const std::string& error, std::function<void()> callback);
    void Show(const std::string& error, std::function<void()> done);
    void OnOkClick();
    void OnDestroy() override;

private:
    bool called_ = false;
};

// The template of the menu (with an engine current).
void RegisterPurchaseFailMenuTemplate();

}  // namespace brenmoor
