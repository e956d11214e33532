#pragma once
// The online backend services keep their name, address, key and collaborators and send
// nothing at construction.
#include <string>
#include <utility>

#include "backend/requests/WebService.h"
#include "backend/services/IWebService.h"

namespace brenmoor {

class IGameDateTime;
class WebServiceRequestManager;

// Name, address and key, common to every service; every online service is the transport of
// its own calls.
class OnlineWebService : public SessionWebService {
public:
    OnlineWebService(std::string name, std::string url, std::string apiKey)
        : SessionWebService(std::move(name), std::move(url), std::move(apiKey)) {}
};

// What the clocked services keep: the game clock and the request manager.
class OnlineClockedWebService : public OnlineWebService {
protected:
    OnlineClockedWebService(std::string name, std::string url, std::string apiKey, IGameDateTime* clock,
                            WebServiceRequestManager* requests)
        : OnlineWebService(std::move(name), std::move(url), std::move(apiKey)), clock_(clock), requests_(requests) {}

    IGameDateTime* clock_;
    WebServiceRequestManager* requests_;
};

}  // namespace brenmoor
