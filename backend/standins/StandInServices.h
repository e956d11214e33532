#pragma once
// The services of a run without a backend: each answers on the device. Calls that need the
// backend answer "NotSupported" at once where there is a callback (the interfaces' own
// behaviour); the user record comes from the backend stand-in one frame later.
#include <memory>
#include <string>
#include <utility>

#include "backend/services/IExchangeService.h"
#include "backend/services/IUserService.h"

namespace brenmoor {

template <class Interface>
class StandInService final : public Interface {
public:
    explicit StandInService(std::string name) : name_(std::move(name)) {}
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }

private:
    std::string name_;
    std::string url_;
};

class IGameDateTime;

class StandInUserService final : public IUserService {
public:
    // The clock takes the answer's server time.
    explicit StandInUserService(IGameDateTime* clock = nullptr) : clock_(clock) {}
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }
    // Answered from BackendStandIn on the next frame (at once without a dispatcher).
    void GetOrCreateUser(const std::string& analyticsId, UserCallback callback) override;

private:
    IGameDateTime* clock_;
    std::string name_ = "User";
    std::string url_;
};

class StandInExchangeService final : public IExchangeService {
public:
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }
    std::shared_ptr<IRequest> GetMessengerToken(std::function<void(ExchangeResultNode*)> callback) override;

private:
    std::string name_ = "Exchange";
    std::string url_;
};

}  // namespace brenmoor
