/*
 * Answers token, lobby and presence calls locally. The token and lobby methods build a result on
 * the stack and hand it to the callback before they return, so a callback must copy what it wants
 * to keep and must be ready to run inside the call. The presence query instead goes through an
 * OfflineRequest, which the caller gets back.
 */
#include "offline/backend/OfflineConnectionServices.h"

#include "backend/offline/OfflineRequest.h"
#include "core/utils/RandomUtils.h"
#include "engine/Random.h"

namespace brenmoor {

std::shared_ptr<IRequest> OfflineExchangeService::GetMessengerToken(
    std::function<void(ExchangeResultNode*)> callback) {
    if (!callback) return nullptr;
    ExchangeResultNode result;
    result.token = OfflineTokens::TOKEN;
    result.clusterName = OfflineTokens::CLUSTER_NAME;
    callback(&result);
    return nullptr;
}

std::shared_ptr<IMatchmakerRequest> OfflineMatchmakerService::GetToken(int, TokenCallback callback) {
    if (!callback) return nullptr;
    MatchmakerResultNode result;
    result.token = OfflineTokens::TOKEN;
    result.clusterName = OfflineTokens::CLUSTER_NAME;
    callback(result);
    return nullptr;
}

std::shared_ptr<IMatchmakerRequest> OfflineMatchmakerService::GetTokenByCode(const std::string&,
                                                                            TokenCallback callback) {
    return GetToken(0, std::move(callback));
}

std::shared_ptr<IRequest> OfflineMatchmakerService::CreateLobby(const std::string&, int32_t gameMode,
                                                                LobbyCallback callback) {
    // The result is built and the random draw made even without a callback, unlike in GetToken,
    // which returns early.
    LobbyTokenResponse result;
    result.token = OfflineTokens::CREATE_LOBBY_TOKEN;
    result.clusterName = OfflineTokens::CLUSTER_NAME;
    result.gameMode = gameMode;
    if (localUserId_) result.leader = localUserId_();
    // A failed answer still carries the token, cluster and mode, so only the error tells it from a
    // success.
    if (engine::Random::Value() <= 0.5f) result.error = LOBBY_CANNOT_CREATE;
    if (callback) callback(&result);
    return nullptr;
}

std::shared_ptr<IRequest> OfflineMatchmakerService::JoinLobby(const std::string&, LobbyCallback callback) {
    LobbyTokenResponse result;
    result.token = OfflineTokens::TOKEN;
    result.clusterName = OfflineTokens::CLUSTER_NAME;
    result.gameMode = RandomUtils::RangeInt(0, 2);
    // The second draw, which picks the error, happens only on failure, so the number of random
    // draws varies from call to call.
    if (engine::Random::Value() <= 0.5f) result.error = RandomUtils::RandomBool() ? LOBBY_NOT_FOUND : LOBBY_NOT_OPEN;
    if (callback) callback(&result);
    return nullptr;
}

std::shared_ptr<IRequest> OfflinePresenseService::GetFriendPresences(
    std::function<void(PresencesResultNode*)> callback) {
    // The scope lasts until this method returns, so it covers the Create call but not the later
    // answer. Without a seed it stays empty and the current source is used.
    std::optional<engine::ScopedRandomSource> scope;
    if (random_) scope.emplace(*random_);
    return OfflineRequest::Create(1.0f, 2.0f, [callback = std::move(callback)] {
        PresencesResultNode result;
        // Gives the callback an empty list rather than an absent one.
        result.presences.emplace();
        if (callback) callback(&result);
    });
}

}  // namespace brenmoor
