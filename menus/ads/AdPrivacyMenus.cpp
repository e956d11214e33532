/*
 * Asks for ad consent, offers a button to give it later, and shows a simulated advert. An answer
 * in the consent menu goes through Complete, which hands the manager a continuation that runs the
 * caller's callback and then closes the menu. A button without an assigned manager gets one from
 * managerSource as it awakes, so the source has to be installed by then.
 * RegisterAdPrivacyMenuTemplates builds the consent menu and the advert in code and must run
 * before either is created from its template.
 */
#include "menus/ads/AdPrivacyMenus.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/ads/AdPrivacyManager.h"
#include "ui/menus/DialogLook.h"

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
    // A toggle hidden here also stops counting in Complete, which reads it only while its object
    // is active.
    if (engine::Toggle* toggle = neverAskAgainToggle.Get()) toggle->gameObject().SetActive(allowNeverAskAgain);
}

void AdPrivacyConsentMenu::Complete(bool consented) {
    // Both buttons may be pressed in one frame: the first answer counts.
    if (completed_) return;
    // Set before the manager is called, so a press during that call returns at the check above.
    completed_ = true;
    engine::Toggle* toggle = neverAskAgainToggle.Get();
    const bool neverAgain = toggle != nullptr && toggle->gameObject().activeSelf() && toggle->isOn();
    // The manager may settle the answer after this menu is destroyed, so the continuation owns the
    // callback and holds the menu weakly. The callback runs in either case; only the closing
    // depends on the menu.
    engine::WeakRef<AdPrivacyConsentMenu> self(this);
    auto onSetConsented = [self, callback = std::move(callback_)] {
        if (callback) callback();
        if (AdPrivacyConsentMenu* menu = self.Get()) menu->MenuBase::OnBackClick();
    };
    callback_ = nullptr;
    // Without a manager there is no answer to wait for, so the callback runs and the menu closes
    // at once.
    if (adPrivacyManager_ == nullptr) {
        onSetConsented();
        return;
    }
    // Comes first because the continuation given to TrySetConsent closes this menu, after which
    // its members must not be read.
    if (neverAgain) adPrivacyManager_->Never();
    adPrivacyManager_->TrySetConsent(consented, std::move(onSetConsented));
}

// ---------------------------------------------------------------- consent button

std::function<IAdPrivacyManager*()>& AdPrivacyConsentButton::managerSource() {
    // A function-local static is built on first use, so the source can be installed whatever the
    // order of static initialization.
    static std::function<IAdPrivacyManager*()> source;
    return source;
}

void AdPrivacyConsentButton::Awake() {
    // A manager assigned beforehand is kept. With no source installed the pointer stays null, and
    // Refresh then leaves the button shown.
    if (adPrivacyManager == nullptr && managerSource()) adPrivacyManager = managerSource()();
}

void AdPrivacyConsentButton::Refresh() {
    engine::Transform* parent = transform().parent();
    // The parent is switched, so whatever surrounds the button disappears with it; a button
    // without a parent switches itself.
    engine::GameObject& shown = parent != nullptr ? parent->gameObject() : gameObject();
    shown.SetActive(adPrivacyManager == nullptr || !adPrivacyManager->consented());
}

void AdPrivacyConsentButton::OnPointerClick() {
    // A false result drops the tap entirely: neither the tracking request nor onClick follows.
    if (!PointerClickFrame::RegisterPointerClick()) return;
    if (adPrivacyManager != nullptr) {
        // The platform may answer later, when the button may be gone.
        engine::WeakRef<AdPrivacyConsentButton> self(this);
        adPrivacyManager->EnableTracking([self] {
            if (AdPrivacyConsentButton* button = self.Get()) button->Refresh();
        });
    }
    // Runs straight after the request and does not wait for the platform's answer.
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
    // finished_ is already set, so a listener that calls Finish again cannot raise the event
    // twice.
    FinishedEvent.Invoke(completed, nullptr);
    engine::Destroy(&gameObject());
}

void FakeAdView::Close() {
    // Closing from outside raises no event, and the flag stops a later button press from reporting
    // one.
    finished_ = true;
    engine::Destroy(&gameObject());
}

void RegisterAdPrivacyMenuTemplates() {
    engine::Templates::Get().Register(AdPrivacyConsentMenu::PREFAB, [](engine::GameObject& root) {
        using namespace dialog_look;
        auto* menu = root.AddComponent<AdPrivacyConsentMenu>();
        ScaledCanvas(root);
        constexpr glm::vec2 kCard{820.0f, 460.0f};
        Card(root, kCard);
        Title(root, "TitleText", "AdPrivacyConsentMenuTitle", kCard);
        Message(root, "MessageText", "AdPrivacyConsentMenuText", kCard, 40.0f);
        // A check box with its label to the right.
        engine::GameObject* never = Place(Child(root, "NeverAskAgainToggle"), {-150.0f, -70.0f}, {40.0f, 40.0f});
        auto* toggle = never->AddComponent<engine::Toggle>();
        toggle->targetGraphic = Fill(*never, kSecondaryColor);
        engine::GameObject* mark = Place(Child(*never, "Checkmark"), {0.0f, 0.0f}, {26.0f, 26.0f});
        toggle->graphic = Fill(*mark, {0.3f, 0.75f, 0.4f, 1.0f});
        toggle->graphic->raycastTarget = false;
        engine::Text* label =
            Label(*never, "Label", "AdPrivacyConsentMenuNeverAskAgain", {190.0f, 0.0f}, {320.0f, 40.0f}, 22.0f);
        label->alignment = engine::TextAnchor::MiddleLeft;
        toggle->SetIsOnWithoutNotify(false);
        menu->neverAskAgainToggle = toggle;
        ButtonRow({Button(root, "DeclineButton", "AdPrivacyConsentMenuDeclineButton", [menu] { menu->Complete(false); },
                          false),
                   Button(root, "AcceptButton", "AdPrivacyConsentMenuAcceptButton", [menu] { menu->Complete(true); })},
                  kCard);
    });
    engine::Templates::Get().Register(FakeAdView::PREFAB, [](engine::GameObject& root) {
        dialog_look::ScaledCanvas(root);
        auto* view = root.AddComponent<FakeAdView>();
        // A stand-in advert over the whole screen.
        engine::GameObject* backdrop = dialog_look::Child(root, "Backdrop");
        engine::RectOf(*backdrop).StretchToParent();
        dialog_look::Fill(*backdrop, {0.05f, 0.05f, 0.08f, 1.0f});
        dialog_look::Label(root, "Text", "FakeAdText", {0.0f, 0.0f}, {800.0f, 60.0f}, 34.0f, dialog_look::kTitleColor);
        engine::GameObject* skip = dialog_look::Button(root, "SkipButton", "FakeAdSkipButton",
                                                       [view] { view->Finish(false); }, false);
        engine::RectOf(*skip).Place({1.0f, 1.0f}, {-120.0f, -50.0f}, {200.0f, 56.0f});
        view->skipButton = skip;
        // Played to its end, the ad is closed as completed.
        engine::GameObject* close = dialog_look::Button(root, "CloseButton", "FakeAdCloseButton",
                                                        [view] { view->Finish(true); });
        engine::RectOf(*close).Place({0.5f, 0.0f}, {0.0f, 80.0f}, {240.0f, 64.0f});
    });
}

}  // namespace brenmoor
