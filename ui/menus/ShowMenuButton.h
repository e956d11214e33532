#pragma once
// A button that opens a menu from its template reference over the menu it sits in.
#include <functional>

#include "core/utils/AssetReference.h"
#include "engine/ui/Button.h"

namespace brenmoor {

class ShowMenuButton : public engine::Button {
public:
    AssetReference menuPrefabReference;
    // The menu the button sits in is hidden while the new one is open.
    bool hideCurrentMenu = false;

    // Only the frame's first click of an interactable button counts: it runs the click
    // listeners, then opens the menu over the nearest menu among the button's parents (else
    // the top menu). A reference without a template is logged and opens nothing.
    void OnPointerClick(engine::PointerEventData& e) override;

    // Told that the shop was entered, when the attribution service is installed.
    static std::function<void()>& EnterShopHook();
};

}  // namespace brenmoor
