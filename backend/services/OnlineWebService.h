#pragma once
// The placeholders of the online backend services keep their name, address, key and
// collaborators and send nothing at construction; their calls come with the backend client.
#include <string>
#include <utility>

#include "backend/services/IWebService.h"

namespace brenmoor {

class IGameDateTime;
class WebServiceRequestManager;

// Name, address and key, common to every service.
class OnlineWebService : public virtual IWebService {
public:
    OnlineWebService(std::string name, std::string url, std::string apiKey)
        : name_(std::move(name)), url_(std::move(url)), apiKey_(std::move(apiKey)) {}
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }

protected:
    std::string name_;
    std::string url_;
    std::string apiKey_;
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
