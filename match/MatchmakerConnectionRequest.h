/*
 * Gives the code that starts a match one call for its connect token, whichever way the match was
 * chosen. Each request object holds the one value its way needs, and GetToken passes that value
 * with the callback to the matching call of the service. The service is handed in per call, so a
 * request can be built before a service is at hand.
 */
#pragma once
// How a match gets its connect token: matchmaking by mode, a lobby code, or a friend's match.
#include <memory>
#include <string>

#include "backend/services/IMatchmakerService.h"

namespace brenmoor {

class IMatchmakerConnectionRequest {
public:
    virtual ~IMatchmakerConnectionRequest() = default;
    // Hands back the service's own request object, shared with the caller; the token goes to the
    // callback, which is taken by value and moved on.
    virtual std::shared_ptr<IMatchmakerRequest> GetToken(IMatchmakerService& service,
                                                         IMatchmakerService::TokenCallback callback) = 0;
};

class MatchmakerConnectionRequest final : public IMatchmakerConnectionRequest {
public:
    explicit MatchmakerConnectionRequest(int gameMode) : gameMode(gameMode) {}
    std::shared_ptr<IMatchmakerRequest> GetToken(IMatchmakerService& service,
                                                 IMatchmakerService::TokenCallback callback) override {
        return service.GetToken(gameMode, std::move(callback));
    }
    int gameMode;
};

class LobbyConnectionRequest final : public IMatchmakerConnectionRequest {
public:
    // Taken by value and moved, so a temporary string is not copied.
    explicit LobbyConnectionRequest(std::string code) : code(std::move(code)) {}
    std::shared_ptr<IMatchmakerRequest> GetToken(IMatchmakerService& service,
                                                 IMatchmakerService::TokenCallback callback) override {
        return service.GetTokenByCode(code, std::move(callback));
    }
    std::string code;
};

class JoinFriendConnectionRequest final : public IMatchmakerConnectionRequest {
public:
    explicit JoinFriendConnectionRequest(std::string friendId) : friendId(std::move(friendId)) {}
    std::shared_ptr<IMatchmakerRequest> GetToken(IMatchmakerService& service,
                                                 IMatchmakerService::TokenCallback callback) override {
        return service.JoinFriend(friendId, std::move(callback));
    }
    std::string friendId;
};

}  // namespace brenmoor
