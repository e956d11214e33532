#include "backend/services/OnlineMatchmakerService.h"

#include "backend/requests/WebServiceRequests.h"

namespace brenmoor {
namespace {
// The caller's callback sees every answer; one that is not a token node is an empty one.
template <class Node>
std::function<void(Node*)> TokenCompletion(IMatchmakerService::TokenCallback callback) {
    return [callback = std::move(callback)](Node* node) {
        if (!callback) return;
        if (node != nullptr) {
            callback(*node);
        } else {
            Node empty;
            empty.error = "Invalid response";
            callback(empty);
        }
    };
}
}  // namespace

std::shared_ptr<IRequest> OnlineMatchmakerService::CreateLobby(const std::string& code, int32_t gameMode,
                                                               LobbyCallback callback) {
    auto request = LobbyTokenRequest::Create(name_, "CreateLobby", Now(), std::move(callback));
    request->SetParameter("code", JsonValue(code));
    request->SetParameter("gameMode", JsonValue(gameMode));
    Queue(request);
    return request;
}

std::shared_ptr<IMatchmakerRequest> OnlineMatchmakerService::GetToken(int gameMode, TokenCallback callback) {
    auto request =
        MatchmakerRequest::Create(name_, "GetToken", Now(), TokenCompletion<MatchmakerResultNode>(std::move(callback)));
    request->SetParameter("gameMode", JsonValue(static_cast<int32_t>(gameMode)));
    Queue(request);
    return request;
}

std::shared_ptr<IRequest> OnlineMatchmakerService::JoinLobby(const std::string& code, LobbyCallback callback) {
    auto request = LobbyTokenRequest::Create(name_, "JoinLobby", Now(), std::move(callback));
    request->SetParameter("code", JsonValue(code));
    Queue(request);
    return request;
}

std::shared_ptr<IMatchmakerRequest> OnlineMatchmakerService::GetTokenByCode(const std::string& code,
                                                                            TokenCallback callback) {
    auto request = MatchmakerRequest::Create(name_, "GetTokenByCode", Now(),
                                             TokenCompletion<MatchmakerResultNode>(std::move(callback)));
    request->SetParameter("code", JsonValue(code));
    Queue(request);
    return request;
}

std::shared_ptr<IMatchmakerRequest> OnlineMatchmakerService::JoinFriend(const std::string& friendId,
                                                                        TokenCallback callback) {
    auto request = FriendTokenRequest::Create(name_, "JoinFriend", Now(),
                                              TokenCompletion<FriendTokenResponse>(std::move(callback)));
    request->SetParameter("friendId", JsonValue(friendId));
    Queue(request);
    return request;
}

}  // namespace brenmoor
