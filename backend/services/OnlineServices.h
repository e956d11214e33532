#pragma once
// Placeholders of the online backend services: each keeps its address, key and
// collaborators and sends nothing at construction; their calls come with the backend client.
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

class OnlineAccountService final : public OnlineWebService, public IAccountService {
public:
    OnlineAccountService(std::string url, std::string apiKey, std::string installationId, WebServiceRequestManager* requests,
                         IGameDateTime* clock)
        : OnlineWebService("Account", std::move(url), std::move(apiKey)), installationId_(std::move(installationId)),
          requests_(requests), clock_(clock) {}

private:
    std::string installationId_;
    WebServiceRequestManager* requests_;
    IGameDateTime* clock_;
};

class OnlineValidationService final : public OnlineWebService, public IValidationService {
public:
    OnlineValidationService(std::string url, std::string apiKey, WebServiceRequestManager* requests)
        : OnlineWebService("Validation", std::move(url), std::move(apiKey)), requests_(requests) {}

private:
    WebServiceRequestManager* requests_;
};

class OnlineChestService final : public OnlineWebService, public IChestService {
public:
    OnlineChestService(std::string url, std::string apiKey, IValidationService* validation, IGameDateTime* clock)
        : OnlineWebService("Chest", std::move(url), std::move(apiKey)), validation_(validation), clock_(clock) {}

private:
    IValidationService* validation_;
    IGameDateTime* clock_;
};

// The services of (address, key, clock, request manager).
template <typename Interface>
class OnlineClockedService final : public OnlineWebService, public Interface {
public:
    OnlineClockedService(std::string name, std::string url, std::string apiKey, IGameDateTime* clock,
                         WebServiceRequestManager* requests)
        : OnlineWebService(std::move(name), std::move(url), std::move(apiKey)), clock_(clock), requests_(requests) {}

private:
    IGameDateTime* clock_;
    WebServiceRequestManager* requests_;
};

using OnlineGuildService = OnlineClockedService<IGuildService>;
using OnlineGuildValidationService = OnlineClockedService<IGuildValidationService>;
using OnlineMatchmakerService = OnlineClockedService<IMatchmakerService>;
using OnlinePresenceService = OnlineClockedService<IPresenceService>;
using OnlineGuildGiftService = OnlineClockedService<IGuildGiftService>;
using OnlineGuildPresenceService = OnlineClockedService<IGuildPresenceService>;

class OnlineExchangeService final : public OnlineWebService, public IExchangeService {
public:
    OnlineExchangeService(std::string url, std::string apiKey)
        : OnlineWebService("Exchange", std::move(url), std::move(apiKey)) {}
};

class OnlineChallengeService final : public OnlineWebService, public IChallengeService {
public:
    OnlineChallengeService(std::string url, std::string apiKey)
        : OnlineWebService("WeeklyChallenge", std::move(url), std::move(apiKey)) {}
};

}  // namespace brenmoor
