#pragma once
// Connect tokens for matches: by game mode, by lobby code, or to join a friend's match.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/nodes/ServerResultNode.h"
#include "backend/services/IWebService.h"

namespace brenmoor {

// An outstanding token request (backend/requests/WebServiceRequests.h).
class IMatchmakerRequest;
class IRequest;

class IMatchmakerService : public virtual IWebService {
public:
    using TokenCallback = std::function<void(const TokenResultNode&)>;
    // A service without the calls answers at once with an error, so a caller never waits.
    virtual std::shared_ptr<IMatchmakerRequest> GetToken(int gameMode, TokenCallback callback) {
        (void)gameMode;
        return Unsupported(callback);
    }
    virtual std::shared_ptr<IMatchmakerRequest> GetTokenByCode(const std::string& code, TokenCallback callback) {
        (void)code;
        return Unsupported(callback);
    }
    virtual std::shared_ptr<IMatchmakerRequest> JoinFriend(const std::string& friendId, TokenCallback callback) {
        (void)friendId;
        return Unsupported(callback);
    }

    using LobbyCallback = std::function<void(LobbyTokenResponse*)>;
    // A token for a new lobby of the code and mode / for joining the lobby of the code.
    virtual std::shared_ptr<IRequest> CreateLobby(const std::string& code, int32_t gameMode, LobbyCallback callback) {
        (void)code, (void)gameMode;
        return UnsupportedLobby(callback);
    }
    virtual std::shared_ptr<IRequest> JoinLobby(const std::string& code, LobbyCallback callback) {
        (void)code;
        return UnsupportedLobby(callback);
    }

private:
    static std::shared_ptr<IRequest> UnsupportedLobby(const LobbyCallback& callback) {
        LobbyTokenResponse result;
        result.error = "NotSupported";
        if (callback) callback(&result);
        return nullptr;
    }
    static std::shared_ptr<IMatchmakerRequest> Unsupported(const TokenCallback& callback) {
        TokenResultNode result;
        result.error = "NotSupported";
        if (callback) callback(result);
        return nullptr;
    }
};

}  // namespace brenmoor
