#pragma once
// Connect tokens for matches and lobbies. Every request shows its errors to the caller
// (the fatal ones still open their dialogs).
#include <string>
#include <utility>

#include "backend/services/IMatchmakerService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class OnlineMatchmakerService final : public OnlineClockedWebService, public IMatchmakerService {
public:
    static constexpr const char* WEB_SERVICE_NAME = "Matchmaker";
    OnlineMatchmakerService(std::string url, std::string apiKey, IGameDateTime* clock,
                            WebServiceRequestManager* requests)
        : OnlineClockedWebService(WEB_SERVICE_NAME, std::move(url), std::move(apiKey), clock, requests) {}

    std::shared_ptr<IRequest> CreateLobby(const std::string& code, int32_t gameMode, LobbyCallback callback) override;
    std::shared_ptr<IMatchmakerRequest> GetToken(int gameMode, TokenCallback callback) override;
    std::shared_ptr<IRequest> JoinLobby(const std::string& code, LobbyCallback callback) override;
    std::shared_ptr<IMatchmakerRequest> GetTokenByCode(const std::string& code, TokenCallback callback) override;
    std::shared_ptr<IMatchmakerRequest> JoinFriend(const std::string& friendId, TokenCallback callback) override;
};

}  // namespace brenmoor
