#pragma once
// The base of every backend answer, and the answers that carry a real-time connect token.
#include <optional>
#include <string>

#include "data/saves/JsonNode.h"

namespace brenmoor {

class ServerResultNode : public JsonNode {
public:
    // The text the transport puts in `error` when no answer came.
    static constexpr const char* CannotConnectError = "Cannot connect to destination host";

    // The backend's balance data version; 0 when not given.
    int32_t balanceVersion = 0;
    // None or empty on success; otherwise an error name, another backend text, or
    // CannotConnectError.
    std::optional<std::string> error;
    std::optional<std::string> errorDetail;
    // The client version the backend recommends.
    std::optional<std::string> clientVersion;

    bool HasError() const { return error && !error->empty(); }
    BRENMOOR_REFLECT(ServerResultNode, JsonNode, balanceVersion, error, errorDetail, clientVersion)
};
BRENMOOR_REGISTER(ServerResultNode)

class TokenResultNode : public ServerResultNode {
public:
    // The region of the game servers.
    std::optional<std::string> clusterName;
    // A base64 connect token.
    std::optional<std::string> token;
    BRENMOOR_REFLECT(TokenResultNode, ServerResultNode, clusterName, token)
};
BRENMOOR_REGISTER(TokenResultNode)

class MatchmakerResultNode : public TokenResultNode {
public:
    BRENMOOR_REFLECT(MatchmakerResultNode, TokenResultNode)
};
BRENMOOR_REGISTER(MatchmakerResultNode)

class ExchangeResultNode : public TokenResultNode {
public:
    BRENMOOR_REFLECT(ExchangeResultNode, TokenResultNode)
};
BRENMOOR_REGISTER(ExchangeResultNode)

class LobbyTokenResponse : public MatchmakerResultNode {
public:
    int32_t gameMode = 0;
    // The user id of the lobby's leader.
    std::optional<std::string> leader;
    BRENMOOR_REFLECT(LobbyTokenResponse, MatchmakerResultNode, gameMode, leader)
};
BRENMOOR_REGISTER(LobbyTokenResponse)

class FriendTokenResponse : public MatchmakerResultNode {
public:
    std::optional<std::string> gameClusterName;
    int32_t gameMode = 0;
    // Whether the friend's game runs in the cluster of the returned token.
    bool isSameCluster() const { return gameClusterName == clusterName; }
    BRENMOOR_REFLECT(FriendTokenResponse, MatchmakerResultNode, gameClusterName, gameMode)
};
BRENMOOR_REGISTER(FriendTokenResponse)

}  // namespace brenmoor
