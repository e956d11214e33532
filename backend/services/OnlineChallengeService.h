#pragma once
// The placeholder of the online challenge service; its calls come with the backend client.
#include <string>
#include <utility>

#include "backend/services/IChallengeService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class OnlineChallengeService final : public OnlineWebService, public IChallengeService {
public:
    OnlineChallengeService(std::string url, std::string apiKey)
        : OnlineWebService("WeeklyChallenge", std::move(url), std::move(apiKey)) {}
};

}  // namespace brenmoor
