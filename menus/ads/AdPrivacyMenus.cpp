#include "menus/ads/AdPrivacyMenus.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "services/ads/AdPrivacyManager.h"

namespace brenmoor {

// ---------------------------------------------------------------- consent menu

AdPrivacyConsentMenu* AdPrivacyConsentMenu::Create(AdPrivacyManager* manager, bool allowNeverAskAgain,
                                                   std::function<void()> callback) {
    auto* menu = MenuBase::Create<AdPrivacyConsentMenu>(PREFAB, MenuBase::topMenu(), true);
    if (menu != nullptr) menu->Show(manager, allowNeverAskAgain, std::move(callback));
    return menu;
}

void AdPrivacyConsentMenu::Show(AdPrivacyManager* manager, bool allowNeverAskAgain, std::function<void()> callback) {
    adPrivacyManager_ = manager;
    callback_ = std::move(callback);
    if (engine::Toggle* toggle = neverAskAgainToggle.Get()) toggle->gameObject().SetActive(allowNeverAskAgain);
}

void AdPrivacyConsentMenu::Complete(bool consented) {
    // Both buttons may be pressed in one frame: the first answer counts.
    if (completed_) return;
    completed_ = true;
    engine::Toggle* toggle = neverAskAgainToggle.Get();
    const bool neverAgain = toggle != nullptr && toggle->gameObject().activeSelf() && toggle->isOn();
    engine::WeakRef<AdPrivacyConsentMenu> self(this);
    auto onSetConsented = [self, callback = std::move(callback_)] {
        if (callback) callback();
        if (AdPrivacyConsentMenu* menu = self.Get()) menu->MenuBase::OnBackClick();
    };
    callback_ = nullptr;
    if (adPrivacyManager_ == nullptr) {
        onSetConsented();
        return;
    }
    if (neverAgain) adPrivacyManager_->Never();
    adPrivacyManager_->TrySetConsent(consented, std::move(onSetConsented));
}

// ---------------------------------------------------------------- consent button

std::function<IAdPrivacyManager*()>& AdPrivacyConsentButton::managerSource() {
    static std::function<IAdPrivacyManager*()> source;
    return source;
}

void AdPrivacyConsentButton::Awake() {
    if (adPrivacyManager == nullptr && managerSource()) adPrivacyManager = managerSource()();
}

void AdPrivacyConsentButton::Refresh() {
    engine::Transform* parent = transform().parent();
    engine::GameObject& shown = parent != nullptr ? parent->gameObject() : gameObject();
    shown.SetActive(adPrivacyManager == nullptr || !adPrivacyManager->consented());
}

void AdPrivacyConsentButton::OnPointerClick() {
    if (!PointerClickFrame::RegisterPointerClick()) return;
    if (adPrivacyManager != nullptr) {
        // The platform may answer later, when the button may be gone.
        engine::WeakRef<AdPrivacyConsentButton> self(this);
        adPrivacyManager->EnableTracking([self] {
            if (AdPrivacyConsentButton* button = self.Get()) button->Refresh();
        });
    }
    onClick.Invoke();
}

// ---------------------------------------------------------------- fake advert

void FakeAdView::Initialize(bool skipable) {
    if (skipable) return;
    if (engine::GameObject* button = skipButton.Get()) engine::Destroy(button);
    skipButton = nullptr;
}

void FakeAdView::Finish(bool completed) {
    if (finished_) return;
    finished_ = true;
    FinishedEvent.Invoke(completed, nullptr);
    engine::Destroy(&gameObject());
}

void RegisterAdPrivacyMenuTemplates() {
    engine::Templates::Get().Register(AdPrivacyConsentMenu::PREFAB, [](engine::GameObject& root) {
        auto* menu = root.AddComponent<AdPrivacyConsentMenu>();
        root.AddComponent<engine::Canvas>();
        menu->neverAskAgainToggle =
            engine::GameObject::Create("NeverAskAgainToggle", &root.transform())->AddComponent<engine::Toggle>();
    });
    engine::Templates::Get().Register(FakeAdView::PREFAB, [](engine::GameObject& root) {
        root.AddComponent<engine::Canvas>();
        auto* view = root.AddComponent<FakeAdView>();
        view->skipButton = engine::GameObject::Create("SkipButton", &root.transform());
    });
}

}  // namespace brenmoor
