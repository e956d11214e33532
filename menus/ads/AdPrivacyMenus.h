#pragma once
// What the player sees of the ad services: the consent menu the ad-privacy manager opens, the
// button that lets a player who has not consented give consent later, and the simulated
// advert the fake ad network shows in place of a real one.
#include <functional>

#include "core/utils/PointerClickFrame.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "services/ads/IFakeAdView.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::engine {
class GameObject;
class Toggle;
}  // namespace brenmoor::engine

namespace brenmoor {

class AdPrivacyManager;
class IAdPrivacyManager;

class AdPrivacyConsentMenu : public MenuBase {
public:
    static constexpr const char* PREFAB = "Prefabs/AdPrivacy/AdPrivacyConsentMenu";

    engine::WeakRef<engine::Toggle> neverAskAgainToggle;

    // Opens the menu over the top menu, hiding it.
    static AdPrivacyConsentMenu* Create(AdPrivacyManager* manager, bool allowNeverAskAgain,
                                        std::function<void()> callback);
    void Show(AdPrivacyManager* manager, bool allowNeverAskAgain, std::function<void()> callback);
    // The accept and decline buttons. The callback runs once the manager has settled the
    // answer, even if this menu is gone by then; the menu then closes.
    void Complete(bool consented);

private:
    AdPrivacyManager* adPrivacyManager_ = nullptr;
    std::function<void()> callback_;
    bool completed_ = false;
};

// Shown while the player has not consented; a tap enables tracking.
class AdPrivacyConsentButton : public MonoTouchButton {
public:
    // Where a new button finds the manager; the root installs the main controller's.
    static std::function<IAdPrivacyManager*()>& managerSource();

    IAdPrivacyManager* adPrivacyManager = nullptr;

    void Awake() override;
    void OnEnable() override { Refresh(); }
    // Shows the button's parent object exactly while there is no consent.
    void Refresh();
    void OnPointerClick() override;
};

// The ad network's impression record; the simulated advert has none.
using AdImpressionData = IImpressionData;

class FakeAdView : public engine::Component, public IFakeAdView {
public:
    static constexpr const char* PREFAB = "Prefabs/FakeAd";

    // Raised once, with whether the advert was watched to its end.
    engine::Event<bool, const AdImpressionData*> FinishedEvent;
    engine::WeakRef<engine::GameObject> skipButton;

    // An advert that may not be skipped loses its skip button.
    void Initialize(bool skipable) override;
    engine::Event<bool, const IImpressionData*>& Finished() override { return FinishedEvent; }
    // The close and skip buttons: reports, then removes the advert.
    void Finish(bool completed);
    void Close() override;

private:
    bool finished_ = false;
};

// The consent menu's and the fake advert's templates.
void RegisterAdPrivacyMenuTemplates();

}  // namespace brenmoor
