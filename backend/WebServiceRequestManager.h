#pragma once
// Placeholder of the request queue: services hand it their calls, it delivers the answers
// in its next per-frame step (as a response would arrive), and it keeps the registered
// services by name.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "backend/requests/WebServiceBalanceVersionHandler.h"
#include "backend/requests/WebServiceRequest.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

class IWebService;
class IBuildInfoProvider;

class WebServiceRequestManager final : public engine::Component {
public:
    // Raised with a request that failed for lack of connectivity.
    engine::Event<const WebServiceRequest&> ConnectivityErrorEvent;
    engine::Event<> ResumeEvent;

    void Inject(WebServiceBalanceVersionHandler* handler, IBuildInfoProvider* provider) {
        balanceVersionHandler_ = handler;
        buildInfoProvider_ = provider;
    }
    // Adds the service under its registered name; a second one of the same name is refused.
    bool RegisterWebService(IWebService* service);
    IWebService* FindWebService(const std::string& name) const;
    void TryRestorePendingRequests() {}
    void DeleteStoredPendingRequests();
    void Resume();

    // Queues a call whose answer is delivered at the next per-frame step.
    void Send(std::shared_ptr<WebServiceRequest> request, std::function<void()> deliver);
    size_t PendingCount() const { return pending_.size(); }

    void Update() override;

private:
    struct Pending {
        std::shared_ptr<WebServiceRequest> request;
        std::function<void()> deliver;
    };
    std::map<std::string, IWebService*> services_;
    std::deque<Pending> pending_;
    WebServiceBalanceVersionHandler* balanceVersionHandler_ = nullptr;
    IBuildInfoProvider* buildInfoProvider_ = nullptr;
};

}  // namespace brenmoor
