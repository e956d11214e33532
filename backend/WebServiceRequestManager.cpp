#include "backend/WebServiceRequestManager.h"

#include "backend/services/IWebService.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "engine/Log.h"

namespace brenmoor {

bool WebServiceRequestManager::RegisterWebService(IWebService* service) {
    if (service == nullptr) return false;
    auto [it, added] = services_.emplace(service->registeredName(), service);
    if (!added) {
        engine::Log::Error("[WebServiceRequestManager.RegisterWebService] A service named " +
                           service->registeredName() + " is already registered");
    }
    return added;
}

IWebService* WebServiceRequestManager::FindWebService(const std::string& name) const {
    auto it = services_.find(name);
    return it == services_.end() ? nullptr : it->second;
}

void WebServiceRequestManager::DeleteStoredPendingRequests() {
    CrashlyticsLogger::Log("WebServiceRequestManager.DeleteStoredPendingRequests");
}

void WebServiceRequestManager::Resume() {
    CrashlyticsLogger::Log("WebServiceRequestManager.Resume");
    SetEnabled(true);
    ResumeEvent.Invoke();
}

void WebServiceRequestManager::Send(std::shared_ptr<WebServiceRequest> request, std::function<void()> deliver) {
    pending_.push_back(Pending{std::move(request), std::move(deliver)});
}

void WebServiceRequestManager::Update() {
    // Only what was queued before this step: an answer that sends again waits a frame.
    size_t count = pending_.size();
    for (size_t i = 0; i < count && !pending_.empty(); ++i) {
        Pending next = std::move(pending_.front());
        pending_.pop_front();
        if (next.deliver) next.deliver();
    }
}

}  // namespace brenmoor
