#pragma once
// Placeholder of the registry of active real-time services: it keeps them, follows
// BackgroundedEvent and destroys them all on Destroy.
#include <algorithm>
#include <vector>
#include "core/app/ManagerJournal.h"

#include "core/app/IMainController.h"

namespace brenmoor {

class NetcodeTickComponent;

class IActiveRealTimeService {
public:
    virtual ~IActiveRealTimeService() = default;
    virtual void DestroyService() = 0;
};

class RealTimeServiceManager {
public:
    RealTimeServiceManager(IMainController& mainController, NetcodeTickComponent* tick) : tick_(tick) {
        backgrounded_ =
            mainController.BackgroundedEvent.Subscribe([this](bool background) { inBackground_ = background; });
    }
    RealTimeServiceManager(const RealTimeServiceManager&) = delete;
    RealTimeServiceManager& operator=(const RealTimeServiceManager&) = delete;

    void Register(IActiveRealTimeService* service) { activeServices_.push_back(service); }
    void Unregister(IActiveRealTimeService* service) { std::erase(activeServices_, service); }
    size_t activeCount() const { return activeServices_.size(); }
    bool inBackground() const { return inBackground_; }

    void Destroy() {
        journal_.Destroyed();
        backgrounded_.Unsubscribe();
        std::vector<IActiveRealTimeService*> services = std::move(activeServices_);
        activeServices_.clear();
        for (IActiveRealTimeService* service : services) service->DestroyService();
    }

private:
    NetcodeTickComponent* tick_;
    engine::Subscription backgrounded_;
    std::vector<IActiveRealTimeService*> activeServices_;
    bool inBackground_ = false;

    ManagerJournal::Entry journal_{"RealTimeServiceManager"};
};

}  // namespace brenmoor
