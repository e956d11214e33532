#pragma once
// What a real-time connection asks the matchmaker for: a match of a mode, a lobby by code, a
// friend's match, or the inbox. They carry no HTTP of their own.
#include <cstdint>
#include <string>
#include <utility>

namespace brenmoor {

class GameModeDescription;

class SessionRequest {
public:
    virtual ~SessionRequest() = default;
};

class IMatchmakerConnectionRequest {
public:
    virtual ~IMatchmakerConnectionRequest() = default;
};

class MatchmakerConnectionRequest : public SessionRequest, public IMatchmakerConnectionRequest {
public:
    int32_t gameMode = 0;
    MatchmakerConnectionRequest() = default;
    explicit MatchmakerConnectionRequest(const GameModeDescription& description);
};

class LobbyConnectionRequest : public SessionRequest, public IMatchmakerConnectionRequest {
public:
    std::string code;
    int32_t gameMode = 0;
    explicit LobbyConnectionRequest(std::string lobbyCode) : code(std::move(lobbyCode)) {}
    LobbyConnectionRequest(std::string lobbyCode, int32_t mode) : code(std::move(lobbyCode)), gameMode(mode) {}
};

class JoinFriendConnectionRequest : public SessionRequest, public IMatchmakerConnectionRequest {
public:
    std::string friendId;
    explicit JoinFriendConnectionRequest(std::string id) : friendId(std::move(id)) {}
};

class InboxConnectionRequest : public SessionRequest {};

}  // namespace brenmoor
