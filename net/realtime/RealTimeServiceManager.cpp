/*
 * Holds a list of raw service pointers, which it never deletes, and passes keep-alive switches,
 * the extension flag and destruction on to them. A background notification from the main
 * controller runs through OnBackgrounded to TryKeepAlive, which starts or stops the listed
 * services. Destroy ends that subscription first, then the services, and leaves the list empty.
 */
#include "net/realtime/RealTimeServiceManager.h"

#include <algorithm>
#include <string>

#include "core/diagnostics/CrashlyticsLogger.h"
#include "net/realtime/IRealTimeService.h"
#include "net/realtime/NetcodeIOTick.h"

namespace brenmoor {

namespace {
std::string CountBreadcrumb(const char* what, std::size_t count) {
    return "[RealTimeServiceManager.TryKeepAlive]: KeepAlive " + std::string(what) + " for " + std::to_string(count) +
           " services";
}
}  // namespace

RealTimeServiceManager::RealTimeServiceManager(IMainController* mainController, NetcodeIOTick* netcodeIOTick)
    : mainController_(mainController), netcodeIOTick_(netcodeIOTick) {
    // The handler captures this, so it must be removed before the object goes. An id of 0 means
    // there is nothing to remove.
    if (mainController_)
        backgroundedId_ =
            mainController_->BackgroundedEvent.Add([this](bool background) { OnBackgrounded(background); });
}

RealTimeServiceManager::~RealTimeServiceManager() {
    // Destroy sets the id to 0, so the handler is not removed twice. The listed services are left
    // alone here.
    if (mainController_ && backgroundedId_ != 0) mainController_->BackgroundedEvent.Remove(backgroundedId_);
}

void RealTimeServiceManager::TryKeepAlive(bool keepAlive) {
    CrashlyticsLogger::Log(std::string("[RealTimeServiceManager.TryKeepAlive]: Method entry on ") +
                           (keepAlive ? "background" : "foreground"));
    // A copy: a stop that finds its client disconnected takes its service off the list.
    const std::vector<IRealTimeService*> services = activeServices_;
    if (keepAlive) {
        if (netcodeIOTick_) netcodeIOTick_->CompleteJobs();
        for (IRealTimeService* service : services) service->StartSendKeepAliveMessages();
        CrashlyticsLogger::Log(CountBreadcrumb("started", services.size()));
    } else {
        for (IRealTimeService* service : services) service->StopSendKeepAliveMessages();
        CrashlyticsLogger::Log(CountBreadcrumb("stopped", services.size()));
    }
}

void RealTimeServiceManager::Activate(IRealTimeService* service) {
    // A service listed twice would be started, stopped and destroyed twice.
    if (service == nullptr || IsActive(service)) return;
    activeServices_.push_back(service);
}

void RealTimeServiceManager::Deactivate(IRealTimeService* service) { std::erase(activeServices_, service); }

bool RealTimeServiceManager::IsActive(const IRealTimeService* service) const {
    return std::find(activeServices_.begin(), activeServices_.end(), service) != activeServices_.end();
}

void RealTimeServiceManager::TrySetKeepAliveExtended(bool keepAliveExtended) {
    // Walks the list itself, not a copy, so keepAliveExtended must not activate or deactivate a
    // service.
    for (IRealTimeService* service : activeServices_) service->keepAliveExtended(keepAliveExtended);
}

void RealTimeServiceManager::Destroy() {
    journal_.Destroyed();
    // Comes before the loop so that no background notification reaches services that are being
    // destroyed.
    if (mainController_ && backgroundedId_ != 0) mainController_->BackgroundedEvent.Remove(backgroundedId_);
    backgroundedId_ = 0;
    // Copied because a service may deactivate itself while it is destroyed, which would shift the
    // list under the loop.
    const std::vector<IRealTimeService*> services = activeServices_;
    for (IRealTimeService* service : services) service->Destroy();
    activeServices_.clear();
}

}  // namespace brenmoor
