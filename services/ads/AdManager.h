#pragma once
// Placeholder of the ad manager. On InitializationEvent it creates the providers of the
// active ad-provider descriptions of the database that this platform supports.
// InitializedEvent is raised once: when the first provider reports, or at once when no
// provider was created, so that the start-up never waits on providers that cannot run.
#include <functional>
#include <memory>
#include <vector>
#include "core/app/ManagerJournal.h"

#include "core/app/IMainController.h"
#include "engine/Event.h"
#include "services/ads/IAdProvider.h"

namespace brenmoor {

class IAdPrivacyManager;
class IAccountManager;
class RealTimeServiceManager;
class PurchaseManager;
class GameActionQueue;
class ILoadingScreen;
class IGameDateTime;

class AdManager {
public:
    AdManager(IMainController& mainController, IAdPrivacyManager* adPrivacyManager, IAccountManager* accountManager,
              RealTimeServiceManager* realTimeServiceManager, PurchaseManager* purchaseManager,
              GameActionQueue* gameActionQueue, ILoadingScreen* loadingScreen, IGameDateTime* gameDateTime);
    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // Raised once; a listener added after that is called at once.
    void AddInitializedListener(std::function<void()> listener);
    bool RemoveInitializedListener(engine::HandlerId id) { return InitializedEvent.Remove(id); }
    // The id of the last listener added while not yet initialised (0 when called at once).
    engine::HandlerId lastListenerId() const { return lastListenerId_; }
    bool isInitialized() const { return initialized_; }
    size_t providerCount() const { return providerCount_; }

    void OnApplicationBackground() {}
    void OnApplicationForeground() {}
    void Destroy();

private:
    void OnInitialization(IMainController* mainController);
    void RaiseInitialized();

    engine::Event<> InitializedEvent;
    engine::Subscription initialization_;
    engine::Subscription userReady_;
    engine::HandlerId lastListenerId_ = 0;
    bool initialized_ = false;
    size_t providerCount_ = 0;
    IAdPrivacyManager* adPrivacyManager_;
    IAccountManager* accountManager_;
    std::vector<std::unique_ptr<IAdProvider>> adProviders_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    ManagerJournal::Entry journal_{"AdManager"};
};

}  // namespace brenmoor
