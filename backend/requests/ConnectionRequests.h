#pragma once
// What a real-time connection asks the matchmaker for: a match of a mode, a lobby by code, a
// friend's match, or the inbox. They carry no HTTP of their own: a match connection asks its
// matchmaker for the token through GetToken.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "backend/services/IMatchmakerService.h"

namespace brenmoor {

class GameModeDescription;

class SessionRequest {
public:
    virtual ~SessionRequest() = default;
};

class IMatchmakerConnectionRequest {
public:
    virtual ~IMatchmakerConnectionRequest() = default;
    // Asks the matchmaker for this connection's token; the callback gets the result.
    virtual std::shared_ptr<IMatchmakerRequest> GetToken(IMatchmakerService& service,
                                                         IMatchmakerService::TokenCallback callback) = 0;
};

class MatchmakerConnectionRequest : public SessionRequest, public IMatchmakerConnectionRequest {
public:
    int32_t gameMode = 0;
    MatchmakerConnectionRequest() = default;
    explicit MatchmakerConnectionRequest(int32_t mode) : gameMode(mode) {}
    explicit MatchmakerConnectionRequest(const GameModeDescription& description);
    std::shared_ptr<IMatchmakerRequest> GetToken(IMatchmakerService& service,
                                                 IMatchmakerService::TokenCallback callback) override {
        return service.GetToken(gameMode, std::move(callback));
    }
};

class LobbyConnectionRequest : public SessionRequest, public IMatchmakerConnectionRequest {
public:
    std::string code;
    int32_t gameMode = 0;
    explicit LobbyConnectionRequest(std::string lobbyCode) : code(std::move(lobbyCode)) {}
    LobbyConnectionRequest(std::string lobbyCode, int32_t mode) : code(std::move(lobbyCode)), gameMode(mode) {}
    std::shared_ptr<IMatchmakerRequest> GetToken(IMatchmakerService& service,
                                                 IMatchmakerService::TokenCallback callback) override {
        return service.GetTokenByCode(code, std::move(callback));
    }
};

class JoinFriendConnectionRequest : public SessionRequest, public IMatchmakerConnectionRequest {
public:
    std::string friendId;
    explicit JoinFriendConnectionRequest(std::string id) : friendId(std::move(id)) {}
    std::shared_ptr<IMatchmakerRequest> GetToken(IMatchmakerService& service,
                                                 IMatchmakerService::TokenCallback callback) override {
        return service.JoinFriend(friendId, std::move(callback));
    }
};

class InboxConnectionRequest : public SessionRequest {};

}  // namespace brenmoor
