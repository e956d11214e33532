#pragma once
// The token and presence services of a run without a backend. The offline real-time clients
// never read a connect token, so the exchange and the matchmaker hand out fixed placeholder
// tokens on the "OfflineServer" cluster (callers only test that a token is there); lobby
// answers fail about half the time, as a busy backend would. Presences are always empty.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/services/IExchangeService.h"
#include "backend/services/IMatchmakerService.h"
#include "backend/services/IPresenceService.h"
#include "engine/Random.h"

namespace brenmoor {

class OfflineUserService;

struct OfflineTokens {
    static constexpr const char* CLUSTER_NAME = "OfflineServer";
    // For matches, lobby joins and the messenger.
    static constexpr const char* TOKEN = "OfflineToken";
    // For a created lobby.
    static constexpr const char* CREATE_LOBBY_TOKEN = "OfflineCreateLobbyToken";
};

class OfflineExchangeService final : public IExchangeService {
public:
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }
    // Answers before it returns; no request.
    std::shared_ptr<IRequest> GetMessengerToken(std::function<void(ExchangeResultNode*)> callback) override;

private:
    std::string name_ = "Exchange";
    std::string url_;
};

// Every answer comes before the call returns; no request is returned. Joining a friend's
// match has no offline form and answers the interface's "NotSupported".
class OfflineMatchmakerService final : public IMatchmakerService {
public:
    static constexpr const char* LOBBY_CANNOT_CREATE = "LobbyCannotCreate";
    static constexpr const char* LOBBY_NOT_FOUND = "LobbyNotFound";
    static constexpr const char* LOBBY_NOT_OPEN = "LobbyNotOpen";

    // The local user's id is the leader of a created lobby.
    explicit OfflineMatchmakerService(std::function<std::string()> localUserId = nullptr)
        : localUserId_(std::move(localUserId)) {}

    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }

    std::shared_ptr<IMatchmakerRequest> GetToken(int gameMode, TokenCallback callback) override;
    std::shared_ptr<IMatchmakerRequest> GetTokenByCode(const std::string& code, TokenCallback callback) override;
    std::shared_ptr<IRequest> CreateLobby(const std::string& code, int32_t gameMode, LobbyCallback callback) override;
    std::shared_ptr<IRequest> JoinLobby(const std::string& code, LobbyCallback callback) override;

private:
    std::function<std::string()> localUserId_;
    std::string name_ = "Matchmaker";
    std::string url_;
};

// The class name is spelled as the backend's offline set names it.
class OfflinePresenseService final : public IPresenceService {
public:
    // With a seed, the answer delays draw from a generator of their own rather than from the
    // shared random source (the presence queries come on a timer once the messenger is up, and
    // seeded runs replay the shared stream).
    explicit OfflinePresenseService(std::optional<std::uint32_t> seed = std::nullopt) {
        if (seed) random_.emplace(*seed);
    }
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }
    // An empty list after 1 to 2 s.
    std::shared_ptr<IRequest> GetFriendPresences(std::function<void(PresencesResultNode*)> callback) override;

private:
    std::string name_ = "UserService";
    std::string url_;
    std::optional<engine::SeededRandom> random_;
};

}  // namespace brenmoor
