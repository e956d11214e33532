#include "ui/menus/MenuBase.h"

#include <algorithm>

#include "core/utils/AssetReference.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "ui/menus/UICamera.h"

namespace brenmoor {
namespace {

engine::WeakRef<MenuBase>& Top() {
    static engine::WeakRef<MenuBase> top;
    return top;
}

std::vector<MenuBase*>& Open() {
    static std::vector<MenuBase*> open;
    return open;
}

// Set while a fixed menu is instantiated, so that its enable step leaves the chain alone.
bool& CreatingFixed() {
    static bool creating = false;
    return creating;
}

// An address without a template fails with engine::TemplateNotFoundError, before anything is
// hidden or created.
engine::GameObject* InstantiateTemplate(std::string_view address) {
    if (!engine::Templates::Get().Contains(address)) throw engine::TemplateNotFoundError(std::string(address));
    return engine::Templates::Get().Instantiate(address);
}

void SetCamera(engine::Canvas& canvas, engine::Camera* camera) {
    canvas.renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
    canvas.worldCamera = camera;
}

}  // namespace

MenuBase* MenuBase::topMenu() { return Top().Get(); }

MenuBase* MenuBase::Adopt(engine::GameObject* object, std::string_view address) {
    MenuBase* menu = object->GetComponent<MenuBase>();
    if (menu == nullptr) menu = object->AddComponent<MenuBase>();
    menu->address_ = std::string(address);
    return menu;
}

MenuBase* MenuBase::Create(std::string_view templateName, MenuBase* prevMenu, bool hidePrevMenu,
                           engine::Camera* uiCamera) {
    if (!engine::Templates::Get().Contains(templateName))
        throw engine::TemplateNotFoundError(std::string(templateName));
    if (hidePrevMenu && prevMenu != nullptr) prevMenu->Hide();
    MenuBase* menu = Adopt(InstantiateTemplate(templateName), templateName);
    menu->Show(prevMenu, uiCamera);
    return menu;
}

MenuBase* MenuBase::Create(AssetReference& templateReference, MenuBase* prevMenu, bool hidePrevMenu,
                           engine::Camera* uiCamera) {
    const std::string& address = templateReference.RuntimeKey();
    if (!templateReference.RuntimeKeyIsValid() || !engine::Templates::Get().Contains(address))
        throw engine::TemplateNotFoundError(address);
    if (hidePrevMenu && prevMenu != nullptr) prevMenu->Hide();
    engine::GameObject* object = AssetReferenceExtensions::InstantiateSync(templateReference, nullptr, false);
    if (object == nullptr) throw engine::TemplateNotFoundError(address);
    MenuBase* menu = Adopt(object, address);
    menu->Show(prevMenu, uiCamera);
    return menu;
}

MenuBase* MenuBase::Create(const engine::GameObject& templateObject, MenuBase* prevMenu, bool hidePrevMenu,
                           engine::Camera* uiCamera) {
    if (hidePrevMenu && prevMenu != nullptr) prevMenu->Hide();
    MenuBase* menu = Adopt(engine::Instantiate(templateObject), templateObject.name());
    menu->Show(prevMenu, uiCamera);
    return menu;
}

void MenuBase::Show(MenuBase* prevMenu, engine::Camera* uiCamera) {
    if (prevMenu != this) prevMenu_ = prevMenu;
    if (prevMenu != nullptr && prevMenu != this) {
        // A hidden previous menu has no active canvas: this one keeps its template values.
        if (auto* prevCanvas = prevMenu->gameObject().GetComponentInChildren<engine::Canvas>()) {
            for (engine::Canvas* canvas : gameObject().GetComponentsInChildren<engine::Canvas>()) {
                canvas->sortingOrder =
                    prevCanvas->sortingOrder + prevMenu->reserveSortingOrderGap + canvas->sortingOrder;
                canvas->planeDistance = prevCanvas->planeDistance - prevMenu->reservePlaneDistanceGap;
            }
        }
    }
    engine::Camera* camera = uiCamera != nullptr ? uiCamera : UICamera::First();
    if (camera == nullptr) return;
    if (auto* canvas = gameObject().GetComponentInChildren<engine::Canvas>()) SetCamera(*canvas, camera);
}

void MenuBase::Show() {
    if (!gameObject().activeInHierarchy()) gameObject().SetActive(true);
}

void MenuBase::Hide() { gameObject().SetActive(false); }

bool MenuBase::hidden() const { return !gameObject().activeInHierarchy(); }

void MenuBase::OnBackClick(int count, bool showPreviousMenu) {
    MenuBase* current = this;
    for (int i = 0; i < count; ++i) {
        if (current == nullptr) break;
        // A menu already on its way out this frame is not destroyed again.
        engine::Destroy(&current->gameObject());
        current = current->prevMenu();
    }
    if (current == nullptr) return;
    if (showPreviousMenu) current->Show();
    Top() = current;
}

void MenuBase::BackToRootMenu() {
    MenuBase* current = this;
    while (MenuBase* previous = current->prevMenu()) {
        engine::Destroy(&current->gameObject());
        current = previous;
    }
    current->gameObject().SetActive(true);
    Top() = current;
}

void MenuBase::Enable(std::optional<UILayerMask> mask) {
    for (UILayer* layer : gameObject().GetComponentsInChildren<UILayer>(true)) layer->Enable(mask);
}

void MenuBase::Disable(std::optional<UILayerMask> mask) {
    for (UILayer* layer : gameObject().GetComponentsInChildren<UILayer>(true)) layer->Disable(mask);
}

std::vector<MenuBase*> MenuBase::OpenMenus() { return Open(); }

MenuBase* MenuBase::FindOpen(std::string_view address) {
    for (MenuBase* menu : Open())
        if (menu->address_ == address && !menu->IsPendingDestroy() && !menu->gameObject().IsPendingDestroy())
            return menu;
    return nullptr;
}

void MenuBase::Awake() {
    fixed_ = fixed_ || CreatingFixed();
    Open().push_back(this);
}

void MenuBase::OnEnable() {
    if (fixed_ || CreatingFixed()) return;
    MenuBase* top = topMenu();
    if (prevMenu() == nullptr && top != nullptr && top != this) prevMenu_ = top;
    if (showAndHidePrevMenu)
        if (MenuBase* previous = prevMenu()) previous->Show();
    Top() = this;
}

void MenuBase::OnDisable() {
    if (fixed_) return;
    if (topMenu() == this) Top() = prevMenu_;
    if (showAndHidePrevMenu)
        if (MenuBase* previous = prevMenu()) previous->Hide();
}

void MenuBase::OnDestroy() {
    std::erase(Open(), this);
    DestroyEvent.Invoke(this);
}

MenuBase* FixedMenu::Create(std::string_view templateName, engine::Camera* uiCamera) {
    CreatingFixed() = true;
    engine::GameObject* object = nullptr;
    try {
        object = InstantiateTemplate(templateName);
    } catch (...) {
        CreatingFixed() = false;
        throw;
    }
    engine::DontDestroyOnLoad(object);
    MenuBase* menu = MenuBase::Adopt(object, templateName);
    CreatingFixed() = false;
    menu->fixed_ = true;
    Show(*menu, uiCamera);
    return menu;
}

void FixedMenu::Show(MenuBase& menu, engine::Camera* uiCamera) {
    engine::Camera* camera = uiCamera != nullptr ? uiCamera : UICamera::First();
    if (camera == nullptr) return;
    auto* canvas = menu.gameObject().GetComponentInChildren<engine::Canvas>();
    if (canvas == nullptr) return;
    SetCamera(*canvas, camera);
    canvas->planeDistance = menu.planeDistance;
    canvas->sortingOrder = menu.sortingOrder;
}

bool FixedMenuHost::OpenFixedMenu(std::string_view address, std::function<void()> destroyed) {
    if (!engine::Engine::HasCurrent()) return false;
    MenuBase* menu = nullptr;
    try {
        menu = FixedMenu::Create(address);
    } catch (const engine::TemplateNotFoundError& e) {
        engine::Log::Error(engine::Log::Format("[FixedMenuHost] {0}", e.what()));
        return false;
    }
    if (destroyed) menu->DestroyEvent.Add([callback = std::move(destroyed)](MenuBase*) { callback(); });
    return true;
}

FixedMenuHost& FixedMenuHost::Instance() {
    static FixedMenuHost host;
    return host;
}

}  // namespace brenmoor
