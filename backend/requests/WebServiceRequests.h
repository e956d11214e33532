/*
 * Generates most request classes from one macro row each, and writes out by hand two that do not
 * fit the rows: DebugRequest, a template over its result class, and SocialsRequest, which decodes
 * its answer. Objects are made in three ways: Create() with a typed callback, the constructor with
 * a raw completion predicate, and the default constructor, which WebServiceRequestRegistry uses.
 * Only Create() installs the typed completion, and the default constructor applies none of the
 * flags given in the rows. When a completion runs, it reads request.result and answers with a
 * bool.
 */
#pragma once
// The typed requests: each fixes its result node class, whether it survives a restart, and
// which failures it sees itself instead of the error dialog or the automatic resend.
// Create() wraps a typed callback that receives the result when it is of the class's result
// node class and null otherwise; the completion always answers true.
#include <functional>
#include <memory>
#include <string>

#include "backend/nodes/GuildResultNodes.h"
#include "backend/nodes/ServerResultNode.h"
#include "backend/nodes/SocialResultNodes.h"
#include "backend/nodes/UserResultNode.h"
#include "backend/nodes/ValidationResultNodes.h"
#include "backend/requests/WebServiceRequest.h"
#include "data/nodes/GuildLibrary.h"

namespace brenmoor {

// A matchmaker call's handle.
class IMatchmakerRequest : public virtual IRequest {};

// The completion predicate of Create(): the typed callback with the result (null when it is
// not a T), then true.
template <class T>
WebServiceRequest::Callback MakeTypedCompletion(std::function<void(T*)> callback) {
    // The callback is moved into the lambda, so it lives as long as the completion does and
    // nothing refers back to the caller's copy.
    return [callback = std::move(callback)](WebServiceRequest& request) {
        // dynamic_cast accepts T and its subclasses and gives null both for another class and for
        // a missing result, so a typed callback has to test its argument before using it. The
        // pointer gives no ownership; the node still belongs to request.result.
        if (callback) callback(dynamic_cast<T*>(request.result.get()));
        // The answer does not depend on the cast: with T = ExchangeResultNode, a result of another
        // class leads to callback(nullptr) and still to true. A request that must turn such an
        // answer into a failure needs its own completion, as SocialsRequest::Create() has.
        return true;
    };
}

namespace detail {
// The guild library's handle of a guild request.
template <class Face>
class RequestFace : public Face {};
// For rows whose Face is plain IRequest this is an empty class, so the generated class gets no
// further IRequest base through it. Rows with IGuildRequest or IMatchmakerRequest use the primary
// template and do inherit that handle interface.
template <>
class RequestFace<IRequest> {};
}  // namespace detail

// The four flag parameters differ in reach. The InCtor pair works for direct construction and for
// Create(), which calls the same constructor; the InCreate pair works only for objects made by
// Create(). A flag is only ever switched on: false leaves the value the base class gave. For
// example, ExchangeRequest has false, false, true, true, so Create() sets ignoreError and
// ignoreConnectionError, while its constructor sets neither. className() is the first argument
// turned into text, so renaming a class also changes the name the registry has to know.
#define BRENMOOR_TYPED_REQUEST_(Name, Node, Storable, ErrorInCtor, ConnectionInCtor, ErrorInCreate,         \
                                ConnectionInCreate, Face)                                                   \
    class Name final : public TypedWebServiceRequest<Node>, public detail::RequestFace<Face> {              \
    public:                                                                                                 \
        Name() = default;                                                                                   \
        Name(std::string webServiceName, std::string endpointName, DateTime now, Callback callback)         \
            : TypedWebServiceRequest<Node>(std::move(webServiceName), std::move(endpointName), now,         \
                                           std::move(callback)) {                                           \
            if (ErrorInCtor) ignoreError = true;                                                            \
            if (ConnectionInCtor) ignoreConnectionError = true;                                             \
        }                                                                                                   \
        static std::shared_ptr<Name> Create(std::string webServiceName, std::string endpoint, DateTime now, \
                                            std::function<void(Node*)> callback) {                          \
            auto request = std::make_shared<Name>(std::move(webServiceName), std::move(endpoint), now,      \
                                                  MakeTypedCompletion<Node>(std::move(callback)));          \
            if (ErrorInCreate) request->ignoreError = true;                                                 \
            if (ConnectionInCreate) request->ignoreConnectionError = true;                                  \
            return request;                                                                                 \
        }                                                                                                   \
        bool isStorable() const override { return Storable; }                                               \
        const char* className() const override { return #Name; }                                            \
        bool Cancel() override { return WebServiceRequest::Cancel(); }                                      \
    };

// In each row the values after the result node are Storable, ErrorInCtor, ConnectionInCtor,
// ErrorInCreate, ConnectionInCreate and Face. JoinGuildRequest, with false, true, false, false,
// false, is thus not storable and sets ignoreError however it is built with arguments. The rows
// with Storable true have all four flags false, so rebuilding such a request with the default
// constructor loses no flag. A new storable row also needs an entry in WebServiceRequestRegistry.
BRENMOOR_TYPED_REQUEST_(AccountRequest, ServerResultNode, false, false, false, false, false, IRequest)
BRENMOOR_TYPED_REQUEST_(BasicGuildRequest, BasicGuildResultNode, false, false, false, false, false, IGuildRequest)
BRENMOOR_TYPED_REQUEST_(BuyRerollPendingChestRewardsRequest, BuyRerollPendingChestRewardsValidationResultNode, true,
                        false, false, false, false, IRequest)
BRENMOOR_TYPED_REQUEST_(ClaimChallengePendingPrizeRequest, ClaimChallengePendingPrizeValidationResultNode, true, false,
                        false, false, false, IRequest)
BRENMOOR_TYPED_REQUEST_(CollectPendingChestRewardsRequest, CollectPendingChestRewardsValidationResultNode, true, false,
                        false, false, false, IRequest)
BRENMOOR_TYPED_REQUEST_(CompleteVideoAdRequest, CompleteVideoAdValidationResultNode, true, false, false, false, false,
                        IRequest)
BRENMOOR_TYPED_REQUEST_(CreateGuildRequest, OwnDetailGuildResultNode, true, false, false, false, false, IGuildRequest)
BRENMOOR_TYPED_REQUEST_(DetailGuildRequest, DetailGuildResultNode, false, false, false, false, false, IGuildRequest)
BRENMOOR_TYPED_REQUEST_(EmptyGuildRequest, BaseGuildResultNode, false, false, false, false, false, IGuildRequest)
BRENMOOR_TYPED_REQUEST_(ExchangeRequest, ExchangeResultNode, false, false, false, true, true, IRequest)
BRENMOOR_TYPED_REQUEST_(FacebookRequest, FacebookFriendsResultNode, false, false, false, true, true, IRequest)
BRENMOOR_TYPED_REQUEST_(FriendTokenRequest, FriendTokenResponse, false, false, false, true, false, IMatchmakerRequest)
BRENMOOR_TYPED_REQUEST_(FriendsRequest, FriendsResultNode, false, true, true, false, false, IRequest)
BRENMOOR_TYPED_REQUEST_(GameRewardsRequest, GrantGameRewardsValidationResultNode, true, false, false, false, false,
                        IRequest)
BRENMOOR_TYPED_REQUEST_(GetOwnGuildRequest, OwnGuildSummaryResultNode, false, true, false, false, false, IGuildRequest)
BRENMOOR_TYPED_REQUEST_(GuildApplicationRequest, GuildApplicationResultNode, false, false, false, false, false,
                        IGuildRequest)
BRENMOOR_TYPED_REQUEST_(GuildApplicationsRequest, GuildApplicationsResultNode, false, false, false, false, false,
                        IGuildRequest)
BRENMOOR_TYPED_REQUEST_(GuildInviteRequest, GuildInviteResultNode, false, false, false, false, false, IGuildRequest)
BRENMOOR_TYPED_REQUEST_(GuildInvitesRequest, GuildInvitesResultNode, false, false, false, false, false, IGuildRequest)
BRENMOOR_TYPED_REQUEST_(GuildsRequest, GuildsResultNode, false, false, false, false, false, IGuildRequest)
BRENMOOR_TYPED_REQUEST_(HallOfFameLeaderboardRequest, HallOfFameLeaderboardResultNode, false, false, false, false,
                        false, IRequest)
BRENMOOR_TYPED_REQUEST_(JoinGuildRequest, OwnDetailGuildResultNode, false, true, false, false, false, IGuildRequest)
BRENMOOR_TYPED_REQUEST_(LeaderboardRequest, SocialLeaderboardResultNode, false, false, false, false, false, IRequest)
BRENMOOR_TYPED_REQUEST_(LevelUpRequest, LevelUpValidationResultNode, true, false, false, false, false, IRequest)
BRENMOOR_TYPED_REQUEST_(LobbyTokenRequest, LobbyTokenResponse, false, false, false, true, false, IRequest)
BRENMOOR_TYPED_REQUEST_(MatchmakerRequest, MatchmakerResultNode, false, false, false, true, false, IMatchmakerRequest)
BRENMOOR_TYPED_REQUEST_(OpenChestRequest, OpenChestValidationResultNode, true, false, false, false, false, IRequest)
BRENMOOR_TYPED_REQUEST_(OpenRerollableChestRequest, OpenRerollableChestValidationResultNode, true, false, false, false,
                        false, IRequest)
BRENMOOR_TYPED_REQUEST_(OtherAccountRequest, OtherAccountResultNode, false, false, false, false, false, IRequest)
BRENMOOR_TYPED_REQUEST_(PresenceRequest, PresencesResultNode, false, true, true, false, false, IRequest)
// Not kept across restarts: the store delivers a purchase again until it is granted, and its
// errors reach the purchase flow, which shows its own failure menu.
BRENMOOR_TYPED_REQUEST_(PurchaseIapRequest, PurchaseIapValidationResultNode, false, true, false, false, false, IRequest)
BRENMOOR_TYPED_REQUEST_(PurchaseShopProductRequest, PurchaseShopProductValidationResultNode, true, false, false, false,
                        false, IRequest)
BRENMOOR_TYPED_REQUEST_(RerollPendingChestRewardsRequest, RerollPendingChestRewardsValidationResultNode, true, false,
                        false, false, false, IRequest)
BRENMOOR_TYPED_REQUEST_(SearchGuildsRequest, SearchGuildsResultNode, false, true, false, false, false, IGuildRequest)
BRENMOOR_TYPED_REQUEST_(SetDisableGuildInvitesRequest, BaseGuildResultNode, true, false, false, false, false,
                        IGuildRequest)
BRENMOOR_TYPED_REQUEST_(SocialProfilesRequest, SocialProfilesResultNode, false, false, false, false, false, IRequest)
BRENMOOR_TYPED_REQUEST_(SwitchAccountRequest, SwitchAccountResultNode, false, false, false, false, false, IRequest)
BRENMOOR_TYPED_REQUEST_(UserRequest, UserResultNode, false, false, false, false, false, IRequest)
BRENMOOR_TYPED_REQUEST_(ValidationRequest, ServerResultNode, true, false, false, false, false, IRequest)
BRENMOOR_TYPED_REQUEST_(VoidServerRequest, ServerResultNode, false, false, false, false, false, IRequest)
BRENMOOR_TYPED_REQUEST_(WeeklyChallengeLeaderboardRequest, WeeklyChallengeLeaderboardNode, false, false, false, false,
                        false, IRequest)

#undef BRENMOOR_TYPED_REQUEST_

// Debug functions, typed by the caller's result class (DebugResultNode or a subclass).
template <class T>
class DebugRequest final : public TypedWebServiceRequest<T> {
public:
    // The registry uses this constructor for its DebugRequest<DebugResultNode> entry; storable is
    // then false until someone sets it.
    DebugRequest() = default;
    // Callback is written with its class here because the base depends on T, and C++ does not
    // search such a base for unqualified names. The callback is the raw completion predicate and
    // is passed on unchanged.
    DebugRequest(std::string webServiceName, std::string endpointName, DateTime now,
                 WebServiceRequest::Callback callback)
        : TypedWebServiceRequest<T>(std::move(webServiceName), std::move(endpointName), now, std::move(callback)) {}
    // The request comes back with storable still false, so a caller that wants it kept has to set
    // the field on the returned object.
    static std::shared_ptr<DebugRequest> Create(std::string webServiceName, std::string endpoint, DateTime now,
                                                std::function<void(T*)> callback) {
        return std::make_shared<DebugRequest>(std::move(webServiceName), std::move(endpoint), now,
                                              MakeTypedCompletion<T>(std::move(callback)));
    }
    // The name is the same for every T, so it does not record the result class. A request made
    // with a subclass of DebugResultNode and looked up again by this name gets the plain
    // DebugResultNode version.
    const char* className() const override { return "DebugRequest"; }
    // Decided for each object, unlike the generated classes, where the answer is fixed for the
    // whole class.
    bool isStorable() const override { return storable; }
    // Set for the one debug call that survives a restart.
    bool storable = false;
};

// Public profiles: the answer's binary profiles are decoded before the callback sees them.
class SocialsRequest final : public TypedWebServiceRequest<SocialsResultNode> {
public:
    // Create() puts this in front of the logged result, or in front of "null" when there is no
    // result.
    static constexpr const char* InvalidResponseMessage = "Invalid SocialsRequest response: ";

    // Used by the registry; an object made this way has no decoding completion, since only
    // Create() installs one.
    SocialsRequest() = default;
    // Takes a finished predicate and adds nothing to it, so a caller that constructs directly has
    // to call DeserializeBinary() on the node itself.
    SocialsRequest(std::string webServiceName, std::string endpointName, DateTime now, Callback callback)
        : TypedWebServiceRequest<SocialsResultNode>(std::move(webServiceName), std::move(endpointName), now,
                                                    std::move(callback)) {}
    // The completion decodes the profiles and calls back with the decoded node; an answer
    // that cannot be decoded is logged and answers false (a failed request), without callback.
    static std::shared_ptr<SocialsRequest> Create(std::string webServiceName, std::string endpoint, DateTime now,
                                                  std::function<void(SocialsResultNode*)> callback);
    // Has to stay equal to the key in the registry's table, where nothing but the text links the
    // two.
    const char* className() const override { return "SocialsRequest"; }
};

}  // namespace brenmoor
