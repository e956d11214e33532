#include "services/ads/AdManager.h"

#include "core/app/ThreadDispatcher.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "engine/Log.h"
#include "services/ads/AdProviderDescription.h"

namespace brenmoor {

AdManager::AdManager(IMainController& mainController, IAdPrivacyManager* adPrivacyManager,
                     IAccountManager* accountManager, RealTimeServiceManager*, PurchaseManager*, GameActionQueue*,
                     ILoadingScreen*, IGameDateTime*)
    : adPrivacyManager_(adPrivacyManager), accountManager_(accountManager) {
    initialization_ =
        mainController.InitializationEvent.Subscribe([this](IMainController* mc) { OnInitialization(mc); });
    userReady_ = mainController.UserReadyEvent.Subscribe([](BrenmoorLocalUser*) {});
}

void AdManager::AddInitializedListener(std::function<void()> listener) {
    if (initialized_) {
        lastListenerId_ = 0;
        listener();
        return;
    }
    lastListenerId_ = InitializedEvent.Add(std::move(listener));
}

void AdManager::OnInitialization(IMainController*) {
    adProviders_.clear();
    bool anyDescription = false;
    try {
        for (AdProviderDescription& description :
             DescriptionDatabase::instance().FindDescriptions<AdProviderDescription>()) {
            anyDescription = true;
            if (!description.active() || !description.Supports(CurrentRuntimePlatform)) continue;
            if (auto provider = description.CreateAdProvider(adPrivacyManager_, accountManager_))
                adProviders_.push_back(std::move(provider));
        }
    } catch (const std::exception& e) {
        // Without a readable database there are no providers; the start-up must still go on.
        engine::Log::Error(std::string("[AdManager.OnInitialization] Ad providers could not be read: ") + e.what());
    }
    providerCount_ = adProviders_.size();
    // No provider will ever report: go on as if ready instead of holding the start-up.
    if (providerCount_ == 0) {
        if (anyDescription)
            engine::Log::Warning("[AdManager.OnInitialization] No supported ad provider; continuing without ads");
        RaiseInitialized();
        return;
    }
    // The stand-in providers report initialised on the main thread's next drain.
    ThreadDispatcher::DispatchOnMainThread([this, alive = alive_] {
        if (*alive) RaiseInitialized();
    });
}

void AdManager::RaiseInitialized() {
    if (initialized_) return;
    initialized_ = true;
    InitializedEvent.Invoke();
    InitializedEvent.Clear();
}

AdManager::~AdManager() { *alive_ = false; }

void AdManager::Destroy() {
    journal_.Destroyed();
    initialization_.Unsubscribe();
    userReady_.Unsubscribe();
}

}  // namespace brenmoor
