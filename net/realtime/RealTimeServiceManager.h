#pragma once
// The one registry of active real-time services. A service enters it when it starts
// connecting (the messenger at construction) and leaves it when its disconnection has been
// handled or it is destroyed. The manager follows the application's background
// notification and switches every listed service's keep-alive on and off, lets the ad
// manager extend the keep-alive limit, and destroys the listed services when it is
// destroyed itself. Main thread only.
#include <vector>

#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class IRealTimeService;
class NetcodeIOTick;

class RealTimeServiceManager {
public:
    // Either may be null (tests without a main controller or a tick component).
    RealTimeServiceManager(IMainController* mainController, NetcodeIOTick* netcodeIOTick);
    RealTimeServiceManager(IMainController& mainController, NetcodeIOTick* netcodeIOTick)
        : RealTimeServiceManager(&mainController, netcodeIOTick) {}
    ~RealTimeServiceManager();
    RealTimeServiceManager(const RealTimeServiceManager&) = delete;
    RealTimeServiceManager& operator=(const RealTimeServiceManager&) = delete;

    void OnBackgrounded(bool backgrounded) { TryKeepAlive(backgrounded); }
    // True: complete the frame's tick jobs, then start every listed service's keep-alive;
    // false: stop them all (each stop waits for its worker).
    void TryKeepAlive(bool keepAlive);
    // Appends the service unless it is listed already.
    void Activate(IRealTimeService* service);
    // Removes the service; nothing when it is not listed.
    void Deactivate(IRealTimeService* service);
    void TrySetKeepAliveExtended(bool keepAliveExtended);
    // Unsubscribes and destroys every listed service once, in registration order.
    void Destroy();

    const std::vector<IRealTimeService*>& activeServices() const { return activeServices_; }
    bool IsActive(const IRealTimeService* service) const;

private:
    IMainController* mainController_;
    NetcodeIOTick* netcodeIOTick_;
    std::vector<IRealTimeService*> activeServices_;
    engine::HandlerId backgroundedId_ = 0;

    ManagerJournal::Entry journal_{"RealTimeServiceManager"};
};

}  // namespace brenmoor
