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

// What the clocked services keep: the game clock and the request manager.
class OnlineClockedWebService : public OnlineWebService {
protected:
    OnlineClockedWebService(std::string name, std::string url, std::string apiKey, IGameDateTime* clock,
                            WebServiceRequestManager* requests)
        : OnlineWebService(std::move(name), std::move(url), std::move(apiKey)), clock_(clock), requests_(requests) {}

    IGameDateTime* clock_;
    WebServiceRequestManager* requests_;
};

class OnlineGuildService final : public OnlineClockedWebService, public IGuildService {
public:
    OnlineGuildService(std::string url, std::string apiKey, IGameDateTime* clock, WebServiceRequestManager* requests)
        : OnlineClockedWebService("Guild", std::move(url), std::move(apiKey), clock, requests) {}
};

class OnlineGuildValidationService final : public OnlineClockedWebService, public IGuildValidationService {
public:
    OnlineGuildValidationService(std::string url, std::string apiKey, IGameDateTime* clock,
                                 WebServiceRequestManager* requests)
        : OnlineClockedWebService("GuildValidation", std::move(url), std::move(apiKey), clock, requests) {}
};

class OnlineMatchmakerService final : public OnlineClockedWebService, public IMatchmakerService {
public:
    OnlineMatchmakerService(std::string url, std::string apiKey, IGameDateTime* clock, WebServiceRequestManager* requests)
        : OnlineClockedWebService("Matchmaker", std::move(url), std::move(apiKey), clock, requests) {}
};

class OnlinePresenceService final : public OnlineClockedWebService, public IPresenceService {
public:
    OnlinePresenceService(std::string url, std::string apiKey, WebServiceRequestManager* requests, IGameDateTime* clock)
        : OnlineClockedWebService("UserService", std::move(url), std::move(apiKey), clock, requests) {}
};

// Sends the session token.
class OnlineGuildGiftService final : public OnlineClockedWebService, public IGuildGiftService {
public:
    OnlineGuildGiftService(std::string url, std::string apiKey, WebServiceRequestManager* requests, IGameDateTime* clock)
        : OnlineClockedWebService("GuildGift", std::move(url), std::move(apiKey), clock, requests) {}
};

// Sends the session token.
class OnlineGuildPresenceService final : public OnlineClockedWebService, public IGuildPresenceService {
public:
    OnlineGuildPresenceService(std::string url, std::string apiKey, WebServiceRequestManager* requests,
                               IGameDateTime* clock)
        : OnlineClockedWebService("GuildPresence", std::move(url), std::move(apiKey), clock, requests) {}
};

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
