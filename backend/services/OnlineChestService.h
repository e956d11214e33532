#pragma once
// The placeholder of the online chest service; its calls come with the backend client.
#include <string>
#include <utility>

#include "backend/services/IChestService.h"
#include "backend/services/IValidationService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class IGameDateTime;

class OnlineChestService final : public OnlineWebService, public IChestService {
public:
    OnlineChestService(std::string url, std::string apiKey, IValidationService* validation, IGameDateTime* clock)
        : OnlineWebService("Chest", std::move(url), std::move(apiKey)), validation_(validation), clock_(clock) {}

private:
    IValidationService* validation_;
    IGameDateTime* clock_;
};

}  // namespace brenmoor
