#pragma once
// The online backend services: each is the transport of its own calls and turns an operation
// into a typed request that it hands to the request manager. They send nothing at
// construction.
#include <memory>
#include <string>
#include <utility>

#include "backend/requests/WebService.h"
#include "backend/services/IWebService.h"
#include "core/time/DateTime.h"

namespace brenmoor {

class IGameDateTime;
class WebServiceRequest;
class WebServiceRequestManager;

class OnlineWebService : public SessionWebService {
public:
    OnlineWebService(std::string name, std::string url, std::string apiKey, IGameDateTime* clock = nullptr,
                     WebServiceRequestManager* requests = nullptr)
        : SessionWebService(std::move(name), std::move(url), std::move(apiKey)), clock_(clock), requests_(requests) {}

    // Services that get the manager after construction.
    void SetRequestManager(WebServiceRequestManager* requests) { requests_ = requests; }

protected:
    // The game clock's UTC time (the system's without a clock).
    DateTime Now() const;
    // Queues the request on the manager (which answers it with an error when it refuses it).
    void Queue(std::shared_ptr<WebServiceRequest> request);

    IGameDateTime* clock_;
    WebServiceRequestManager* requests_;
};

// The services that keep the game clock and the request manager.
class OnlineClockedWebService : public OnlineWebService {
protected:
    OnlineClockedWebService(std::string name, std::string url, std::string apiKey, IGameDateTime* clock,
                            WebServiceRequestManager* requests)
        : OnlineWebService(std::move(name), std::move(url), std::move(apiKey), clock, requests) {}
};

}  // namespace brenmoor
