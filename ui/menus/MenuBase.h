#pragma once
// The menu chain: every menu is a scene object made from a template, linked to the menu it
// covers. Back navigation destroys menus along the chain and shows the one reached; a menu
// opened over another draws after it and closer to the UI camera. Fixed menus live outside
// the chain, survive scene loads and draw above every chained menu.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/FixedMenuHost.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "ui/menus/UILayer.h"

namespace brenmoor::engine {
class Camera;
}

namespace brenmoor {

class AssetReference;

class MenuBase : public engine::Component {
public:
    // Raised with the menu when its scene object is destroyed.
    engine::Event<MenuBase*> DestroyEvent;
    // Room this menu reserves for the menus opened above it.
    int32_t reserveSortingOrderGap = 10;
    float reservePlaneDistanceGap = 5.0f;
    // The previous menu is shown and hidden together with this one.
    bool showAndHidePrevMenu = false;
    // The canvas values of a fixed menu.
    float planeDistance = 10.0f;
    int32_t sortingOrder = 200;

    // The menu on top of the chain, or none (a destroyed menu counts as none).
    static MenuBase* topMenu();

    // Opens the template at the address over `prevMenu` (hiding it when asked). An address
    // without a registered template throws engine::TemplateNotFoundError and changes nothing.
    static MenuBase* Create(std::string_view templateName, MenuBase* prevMenu, bool hidePrevMenu,
                            engine::Camera* uiCamera = nullptr);
    // The same, instantiating the referenced template at once.
    static MenuBase* Create(AssetReference& templateReference, MenuBase* prevMenu, bool hidePrevMenu,
                            engine::Camera* uiCamera = nullptr);
    // The same, copying a loaded template object.
    static MenuBase* Create(const engine::GameObject& templateObject, MenuBase* prevMenu, bool hidePrevMenu,
                            engine::Camera* uiCamera = nullptr);
    template <typename T>
    static T* Create(std::string_view templateName, MenuBase* prevMenu, bool hidePrevMenu,
                     engine::Camera* uiCamera = nullptr) {
        MenuBase* menu = Create(templateName, prevMenu, hidePrevMenu, uiCamera);
        return menu ? menu->gameObject().GetComponent<T>() : nullptr;
    }
    template <typename T>
    static T* Create(AssetReference& templateReference, MenuBase* prevMenu, bool hidePrevMenu,
                     engine::Camera* uiCamera = nullptr) {
        MenuBase* menu = Create(templateReference, prevMenu, hidePrevMenu, uiCamera);
        return menu ? menu->gameObject().GetComponent<T>() : nullptr;
    }
    template <typename T>
    static T* Create(const engine::GameObject& templateObject, MenuBase* prevMenu, bool hidePrevMenu,
                     engine::Camera* uiCamera = nullptr) {
        MenuBase* menu = Create(templateObject, prevMenu, hidePrevMenu, uiCamera);
        return menu ? menu->gameObject().GetComponent<T>() : nullptr;
    }

    // Links the menu and stacks its canvases over the previous menu's.
    void Show(MenuBase* prevMenu, engine::Camera* uiCamera);
    // Activates the menu's object when it is not active in the hierarchy.
    void Show();
    void Hide();

    void OnBackClick() { OnBackClick(1, true); }
    void OnBackClick(bool showPreviousMenu) { OnBackClick(1, showPreviousMenu); }
    // Destroys `count` menus down the chain from this one, then shows the menu reached (when
    // asked) and makes it the top.
    void OnBackClick(int count, bool showPreviousMenu);
    bool IsTopMenu() const { return topMenu() == this; }
    // Destroys every menu above the bottom of this menu's chain and shows the bottom.
    void BackToRootMenu();

    // Enables or disables every UI layer of the menu's tree (optionally by mask).
    void Enable(std::optional<UILayerMask> mask = std::nullopt);
    void Disable(std::optional<UILayerMask> mask = std::nullopt);

    MenuBase* prevMenu() const { return prevMenu_.Get(); }
    void SetPrevMenu(MenuBase* menu) { prevMenu_ = menu; }

    // The template address the menu was made from.
    const std::string& address() const { return address_; }
    MenuBase* previousMenu() const { return prevMenu(); }
    bool hidden() const;
    bool isFixed() const { return fixed_; }
    // Every live menu, chained and fixed, oldest first.
    static std::vector<MenuBase*> OpenMenus();
    static MenuBase* FindOpen(std::string_view address);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class FixedMenu;
    static MenuBase* Adopt(engine::GameObject* object, std::string_view address);

    engine::WeakRef<MenuBase> prevMenu_;
    std::string address_;
    bool fixed_ = false;
};

class FixedMenu final {
public:
    // Instantiates a menu outside the chain that survives scene loads and draws above it.
    static MenuBase* Create(std::string_view templateName, engine::Camera* uiCamera = nullptr);
    template <typename T>
    static T* Create(std::string_view templateName) {
        MenuBase* menu = Create(templateName, nullptr);
        return menu ? menu->gameObject().GetComponent<T>() : nullptr;
    }
    // Sets the menu's first active canvas to the UI camera with the fixed menu's values.
    static void Show(MenuBase& menu, engine::Camera* uiCamera);
};

// Opens fixed menus for the code below the UI.
class FixedMenuHost final : public IFixedMenuHost {
public:
    bool OpenFixedMenu(std::string_view address, std::function<void()> destroyed) override;
    // The host the application installs.
    static FixedMenuHost& Instance();
};

}  // namespace brenmoor
