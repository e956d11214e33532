#pragma once
// Connects game moments (a purchase, an ad watched, a level reached, a chest opened ...) to an
// install-attribution service: each moment is looked up as an event token and handed to the
// subclass to report, and attribution data the subclass receives becomes the analytics event
// "adjustAttribution". Completed ad views are counted in the preferences whatever the subclass
// does, and every 10th, 25th, 50th and 100th view of a kind is a moment of its own. One instance
// at most; callers check `instance()` first.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/app/ComponentSingleton.h"
#include "data/items/VideoAdDescriptions.h"
#include "engine/Event.h"
#include "services/analytics/DeltaDnaAnalyticsEvent.h"

namespace brenmoor {

class BaseItem;
class ResourceCostDescription;
class TutorialDescription;
struct StoreProduct;

struct AnalyticsAttribution {
    std::optional<std::string> adid;
    std::optional<std::string> network;
    std::optional<std::string> adgroup;
    std::optional<std::string> campaign;
    std::optional<std::string> creative;
    std::optional<std::string> clickLabel;
    std::optional<std::string> trackerName;
    std::optional<std::string> trackerToken;
};

class AttributionBehaviour : public ComponentSingleton<AttributionBehaviour> {
public:
    engine::Event<const std::string&> DeferredDeeplinkReceived;
    engine::Event<const AnalyticsAttribution&> AttributionChanged;

    bool isAttributionStarted = false;
    // The last attribution received and not yet sent.
    std::optional<AnalyticsAttribution> newAttribution;
    // True while the account is one whose analytics are switched off (a sandbox account).
    std::function<bool()> analyticsDisabled;
    // Where a deferred deep link goes (the deep-link manager).
    std::function<void(const std::string&)> deeplinkHandler;

    // The currencies whose spending is a moment: coins (10031) and both kinds of gems.
    static const std::map<int32_t, DeltaDnaVirtualResourceName>& currencyMap();

    virtual void CreateConfig(bool consented) = 0;
    virtual void TrySendPurchaseCompletedEvent(const StoreProduct& product, const std::vector<BaseItem*>& items) = 0;
    virtual void StartAttribution() { isAttributionStarted = true; }
    virtual void SendAttributionEvent(const std::string& eventToken) = 0;

    // Reports the moment unless analytics are switched off for the account.
    void TrySendAttributionEvent(const std::string& eventToken);
    // Counts a completed view of the kind and reports a milestone the new count reaches.
    void TrySendAdViewMilestone(AdTypeCategory category);

    // Called by the menus concerned.
    void OnCustomiseSnakeExit();
    void OnCustomiseAccessoriesExit();
    void OnEnterShop();
    void OnStartPartyGame();
    void OnSpendCurrency(const std::vector<ResourceCostDescription>& costs);

    // The moments that arrive as events of other subsystems.
    void OnPurchaseCompletedEvent(const std::optional<std::string>& error, const StoreProduct& product,
                                  const std::vector<BaseItem*>& items);
    void OnAdView(AdTypeCategory category, bool completed);
    void OnAdClicked();
    void OnTutorialCompleted(const TutorialDescription* tutorial);
    void OnBattlePassLevelUp(int32_t level);
    void OnReachPlayerLevel(int32_t level);
    void OnAchievementUnlock();
    void OnJoinClub();
    void OnOpenChest(const std::string& chestType);
    void OnQuestComplete();
    void OnUnlockGameMode(const std::string& gameMode);
    void OnConsentChanged(bool consented);

    // Sends a waiting attribution as "adjustAttribution".
    void Update() override;
    // The event a received attribution becomes.
    static AnalyticsEvent CreateAttributionEvent(const AnalyticsAttribution& attribution);

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

private:
    engine::Subscription deeplinkReceived_;
    engine::Subscription attributionChanged_;
};

// The only attribution in this build: it reports nothing and never receives data.
class NullAttributionBehaviour final : public AttributionBehaviour {
public:
    void CreateConfig(bool) override {}
    void TrySendPurchaseCompletedEvent(const StoreProduct&, const std::vector<BaseItem*>&) override {}
    void SendAttributionEvent(const std::string&) override {}
};

}  // namespace brenmoor
