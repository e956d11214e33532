#include "services/ads/AdManager.h"

#include "core/app/ThreadDispatcher.h"
#include "engine/Log.h"

namespace brenmoor {

AdManager::AdManager(IMainController& mainController, IAdPrivacyManager*, IAccountManager*, RealTimeServiceManager*,
                     PurchaseManager*, GameActionQueue*, ILoadingScreen*, IGameDateTime*) {
    initialization_ = mainController.InitializationEvent.Subscribe([this](IMainController* mc) { OnInitialization(mc); });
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
    providerCount_ = 0;
    for (const AdProviderDescription& description : StartupDescriptions::Current().adProviders) {
        if (description.active && description.supported) ++providerCount_;
    }
    // No provider will ever report: go on as if ready instead of holding the start-up.
    if (providerCount_ == 0) {
        if (!StartupDescriptions::Current().adProviders.empty())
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
