#pragma once
// What the ad tests share: an ad network whose start and shows the test answers, and
// recording stand-ins for the ad manager's collaborators.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/app/IGameActionQueue.h"
#include "core/app/IMainController.h"
#include "core/time/IGameDateTime.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdPrivacyManager.h"
#include "services/ads/IAdProvider.h"

namespace brenmoor {

class ScriptedAdProvider;

// A network whose provider starts at once when `startAtOnce` is set and otherwise when the
// test reports it.
class ScriptedAdProviderDescription : public AdProviderDescription {
public:
    bool startAtOnce = false;
    std::unique_ptr<IAdProvider> CreateAdProvider(IAdPrivacyManager* adPrivacyManager,
                                                  IAccountManager* accountManager) const override;
    BRENMOOR_REFLECT(ScriptedAdProviderDescription, AdProviderDescription, startAtOnce)
};
// Its description is made by AdManagerTest.cpp.
BRENMOOR_REGISTER(ScriptedAdProviderDescription)

class ScriptedAdProvider final : public AdProvider<ScriptedAdProviderDescription> {
public:
    ScriptedAdProvider(const ScriptedAdProviderDescription* description, IAdPrivacyManager* privacy,
                       IAccountManager* accounts)
        : AdProvider(description, privacy, accounts) {
        // Listed before the possible start below, so code that runs because of OnInitialized
        // already finds this provider in made().
        made().push_back(this);
        // This happens inside the constructor, before CreateAdProvider has returned. Its caller
        // cannot have subscribed to this provider yet and has to look at its state instead.
        if (description->startAtOnce) OnInitialized();
    }
    // The list holds plain pointers that it does not own; without the erase, a destroyed provider
    // would stay in it for later tests in the same process.
    ~ScriptedAdProvider() override { std::erase(made(), this); }
    // Every provider alive, in the order made.
    static std::vector<ScriptedAdProvider*>& made() {
        static std::vector<ScriptedAdProvider*> providers;
        return providers;
    }

    void Report(bool success) {
        if (success) OnInitialized();
        else
            OnFailedInitialization();
    }
    void TryShowRewardedAd(AdViewCallback view, AdErrorCallback error) override {
        // Only records the show and keeps both callbacks. A second show before the answer replaces
        // the callbacks of the first, which then go unanswered.
        calls.push_back("rewarded");
        viewCallback = std::move(view);
        errorCallback = std::move(error);
    }
    void TryShowInterstitialAd(AdViewCallback view, AdErrorCallback error) override {
        calls.push_back("interstitial");
        viewCallback = std::move(view);
        errorCallback = std::move(error);
    }
    void TryCancelRewardedAd() override { calls.push_back("cancel"); }
    void Preload() override { calls.push_back("preload"); }
    void OnApplicationBackground() override { calls.push_back("background"); }
    void OnApplicationForeground() override { calls.push_back("foreground"); }
    void SetUserId(const std::string& id) override { calls.push_back("user " + id); }
    // Only notes the call. The provider stays in made() until its destructor runs, so a test can
    // still read the entry.
    void Destroy() override { calls.push_back("destroy"); }
    void Click() { FireAdClickedEvent(); }
    // The show's one answer.
    void Finish(bool completed) { std::exchange(viewCallback, nullptr)(completed, nullptr); }
    // The slot is emptied before the callback runs, so a callback that starts another show does
    // not have its new callbacks wiped. Each answer clears only its own slot: after Fail,
    // viewCallback is still set.
    void Fail(const std::string& error) { std::exchange(errorCallback, nullptr)(error); }

    std::vector<std::string> calls;
    AdViewCallback viewCallback;
    AdErrorCallback errorCallback;
};

// Defined down here because make_unique needs the complete ScriptedAdProvider.
inline std::unique_ptr<IAdProvider> ScriptedAdProviderDescription::CreateAdProvider(IAdPrivacyManager* privacy,
                                                                                   IAccountManager* accounts) const {
    return std::make_unique<ScriptedAdProvider>(this, privacy, accounts);
}

namespace ad_testing {

class Controller final : public IMainController {};

class Clock final : public IGameDateTime {
public:
    // Time stands still until a test assigns a new value. Now and NowUtc return the same moment,
    // so local time has no offset from UTC.
    DateTime now = DateTime(2026, 6, 1, 9, 0, 0, DateTimeKind::Utc);
    DateTime Now() override { return now; }
    DateTime NowUtc() override { return now; }
    void timeOffset(float) override {}
    void Invalidate() override {}
    void SetServerDateTime(DateTime) override {}
    // Finishes at once whatever date is asked for; a test that needs time to pass has to move now
    // itself.
    engine::Routine WaitUntilDateTimeUtc(DateTime) override { co_return; }
};

class KeepAlive final : public IAdKeepAlive {
public:
    void TrySetKeepAliveExtended(bool extended) override { calls.push_back(extended); }
    std::vector<bool> calls;
};

// The initialized flag is only reported and does not gate the other methods: prices and the
// lifetime value are returned even while it is false.
class Purchases final : public IAdPurchases {
public:
    bool initialized = true;
    std::map<int32_t, Decimal> prices;
    // Zero means known to have spent nothing, while an empty optional means the value is not
    // known. A tier missing from prices is likewise empty and not a price of zero.
    std::optional<Decimal> lifetimeValue = Decimal(0);
    bool isInitialized() const override { return initialized; }
    std::optional<Decimal> GetLocalCurrencyPrice(int32_t tier) override {
        auto found = prices.find(tier);
        return found != prices.end() ? std::optional<Decimal>(found->second) : std::nullopt;
    }
    std::optional<Decimal> GetLocalCurrencyLifeTimeValue(const BrenmoorLocalUser&) override { return lifetimeValue; }
};

class LoadingScreen final : public ILoadingScreen {
public:
    void ShowLoadingScreen() override { calls.push_back("show"); }
    void HideLoadingScreen() override { calls.push_back("hide"); }
    std::vector<std::string> calls;
};

// A game action that only says which confirmation it is.
class RemoveAdsAction final : public IGameAction {
public:
    explicit RemoveAdsAction(AdTypeCategory category) : category(category) {}
    void Start() override {}
    AdTypeCategory category;
};

class Menus final : public IAdMenus {
public:
    std::function<void()> OpenCancelAdMenu(std::function<void()> cancelAction) override {
        ++cancelMenusOpened;
        cancelAction_ = std::move(cancelAction);
        // The returned closer captures this, so the Menus object must outlive it. Opened and
        // closed are counted separately, which lets a test spot a menu left open or closed twice.
        return [this] { ++cancelMenusClosed; };
    }
    void OpenAdErrorMenu(const std::string& error, std::function<void()> confirmed) override {
        errors.push_back(error);
        confirm = std::move(confirmed);
    }
    std::shared_ptr<IGameAction> CreateRemoveAdsGameAction(AdTypeCategory category) override {
        return std::make_shared<RemoveAdsAction>(category);
    }
    // Needs an earlier OpenCancelAdMenu, since the action is empty until then. It does not close
    // the menu; cancelMenusClosed grows only when the returned closer is run.
    void PressCancel() { cancelAction_(); }

    int cancelMenusOpened = 0;
    int cancelMenusClosed = 0;
    std::vector<std::string> errors;
    std::function<void()> confirm;

private:
    std::function<void()> cancelAction_;
};

class Queue final : public IGameActionQueue {
public:
    // Nothing queued here is ever started, so there is no current action. The lookups below also
    // answer that nothing is there, even with actions waiting; tests read queued directly.
    IGameAction* currentGameAction() const override { return nullptr; }
    void EnqueueGameAction(std::shared_ptr<IGameAction> action) override { queued.push_back(std::move(action)); }
    void EnqueueGameActionAtFront(std::shared_ptr<IGameAction> action) override {
        // Of two actions put at the front, the later one ends up first.
        queued.insert(queued.begin(), std::move(action));
    }
    void EnqueueGameActionAtFrontAndForce(std::shared_ptr<IGameAction> action) override {
        // With no running action to interrupt, forcing comes down to plain insertion at the front.
        EnqueueGameActionAtFront(std::move(action));
    }
    bool HasGameAction(const Predicate&) const override { return false; }
    std::shared_ptr<IGameAction> FindQueuedGameAction(const Predicate&) const override { return nullptr; }
    void MoveQueuedGameActionAtFront(const Predicate&) override {}
    bool HasQueuedGameAction(const Predicate&) const override { return false; }
    void Reset() override { queued.clear(); }
    std::vector<std::shared_ptr<IGameAction>> queued;
};

// Consent that the test may hold back; counts every question.
class Privacy final : public IAdPrivacyManager {
public:
    // Hands out the event itself, so a test can raise it; no method of this class does so, not
    // even TrySetConsent.
    engine::Event<bool>& ConsentChangedEvent() override { return changed_; }
    bool enabled() const override { return true; }
    bool consented() const override { return true; }
    bool isInGdprRegion() const override { return gdpr; }
    void GetDeviceId(std::function<void(const std::string&)> callback) override { callback(""); }
    bool ShouldRequestConsent() const override { return hold; }
    void TryRequestConsent(std::function<void()> callback) override {
        ++requests;
        // The same flag answers ShouldRequestConsent, so the two agree. While it is set, the
        // callback waits in held for the test to run it, and a second request replaces the first.
        if (hold) held = std::move(callback);
        else
            callback();
    }
    void SetIsInGdprRegion(bool value) override { gdpr = value; }
    void TrySetConsent(bool consented, std::function<void()> callback) override {
        consentAnswers.push_back(consented);
        // An empty callback is accepted here, unlike in TryRequestConsent, which calls what it is
        // given. The answer is only recorded: consented() stays true.
        if (callback) callback();
    }
    void EnableTracking(std::function<void()> callback) override { callback(); }
    void Never() override {}
    void Destroy() override {}

    bool hold = false;
    bool gdpr = false;
    int requests = 0;
    std::vector<bool> consentAnswers;
    std::function<void()> held;

private:
    engine::Event<bool> changed_;
};

}  // namespace ad_testing
}  // namespace brenmoor
