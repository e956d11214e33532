/*
 * Turns a class name into a new, default-constructed request through one fixed table of names and
 * factories. A key is compared as plain text with the requested name, so it has to stay equal to
 * what the class's className() returns; the compiler does not check this. The object is made
 * without a service name, endpoint, time or completion, so the caller has to fill in what it
 * needs. A request type that is stored under its name needs an entry here, otherwise that name
 * yields null.
 */
#include "backend/requests/WebServiceRequestRegistry.h"

#include <functional>
#include <map>
#include <string>

#include "backend/requests/ProcessBatchRequest.h"
#include "backend/requests/WebServiceRequests.h"

namespace brenmoor {

// Matches the name exactly and with case: "UserRequest" gives a UserRequest, while "userRequest",
// a name with a namespace in front or an empty name gives null. Each successful call makes a
// separate object.
std::shared_ptr<WebServiceRequest> WebServiceRequestRegistry::Create(std::string_view className) {
    using Factory = std::function<std::shared_ptr<WebServiceRequest>()>;
    // Built once, on the first call, and constant afterwards; if threads meet here, C++ lets one
    // build the map while the others wait. std::less<> lets find() compare a string_view with the
    // string keys directly, without a temporary string. DebugRequest is a template, so its entry
    // has to fix a result class: whatever type the stored call used, it comes back as
    // DebugRequest<DebugResultNode>.
    static const std::map<std::string, Factory, std::less<>> factories = {
        {"AccountRequest", [] { return std::make_shared<AccountRequest>(); }},
        {"BasicGuildRequest", [] { return std::make_shared<BasicGuildRequest>(); }},
        {"BuyRerollPendingChestRewardsRequest", [] { return std::make_shared<BuyRerollPendingChestRewardsRequest>(); }},
        {"ClaimChallengePendingPrizeRequest", [] { return std::make_shared<ClaimChallengePendingPrizeRequest>(); }},
        {"CollectPendingChestRewardsRequest", [] { return std::make_shared<CollectPendingChestRewardsRequest>(); }},
        {"CompleteVideoAdRequest", [] { return std::make_shared<CompleteVideoAdRequest>(); }},
        {"CreateGuildRequest", [] { return std::make_shared<CreateGuildRequest>(); }},
        {"DetailGuildRequest", [] { return std::make_shared<DetailGuildRequest>(); }},
        {"EmptyGuildRequest", [] { return std::make_shared<EmptyGuildRequest>(); }},
        {"ExchangeRequest", [] { return std::make_shared<ExchangeRequest>(); }},
        {"FacebookRequest", [] { return std::make_shared<FacebookRequest>(); }},
        {"FriendTokenRequest", [] { return std::make_shared<FriendTokenRequest>(); }},
        {"FriendsRequest", [] { return std::make_shared<FriendsRequest>(); }},
        {"GameRewardsRequest", [] { return std::make_shared<GameRewardsRequest>(); }},
        {"GetOwnGuildRequest", [] { return std::make_shared<GetOwnGuildRequest>(); }},
        {"GuildApplicationRequest", [] { return std::make_shared<GuildApplicationRequest>(); }},
        {"GuildApplicationsRequest", [] { return std::make_shared<GuildApplicationsRequest>(); }},
        {"GuildInviteRequest", [] { return std::make_shared<GuildInviteRequest>(); }},
        {"GuildInvitesRequest", [] { return std::make_shared<GuildInvitesRequest>(); }},
        {"GuildsRequest", [] { return std::make_shared<GuildsRequest>(); }},
        {"HallOfFameLeaderboardRequest", [] { return std::make_shared<HallOfFameLeaderboardRequest>(); }},
        {"JoinGuildRequest", [] { return std::make_shared<JoinGuildRequest>(); }},
        {"LeaderboardRequest", [] { return std::make_shared<LeaderboardRequest>(); }},
        {"LevelUpRequest", [] { return std::make_shared<LevelUpRequest>(); }},
        {"LobbyTokenRequest", [] { return std::make_shared<LobbyTokenRequest>(); }},
        {"MatchmakerRequest", [] { return std::make_shared<MatchmakerRequest>(); }},
        {"OpenChestRequest", [] { return std::make_shared<OpenChestRequest>(); }},
        {"OpenRerollableChestRequest", [] { return std::make_shared<OpenRerollableChestRequest>(); }},
        {"OtherAccountRequest", [] { return std::make_shared<OtherAccountRequest>(); }},
        {"PresenceRequest", [] { return std::make_shared<PresenceRequest>(); }},
        {"PurchaseShopProductRequest", [] { return std::make_shared<PurchaseShopProductRequest>(); }},
        {"RerollPendingChestRewardsRequest", [] { return std::make_shared<RerollPendingChestRewardsRequest>(); }},
        {"SearchGuildsRequest", [] { return std::make_shared<SearchGuildsRequest>(); }},
        {"SetDisableGuildInvitesRequest", [] { return std::make_shared<SetDisableGuildInvitesRequest>(); }},
        {"SocialProfilesRequest", [] { return std::make_shared<SocialProfilesRequest>(); }},
        {"SwitchAccountRequest", [] { return std::make_shared<SwitchAccountRequest>(); }},
        {"UserRequest", [] { return std::make_shared<UserRequest>(); }},
        {"ValidationRequest", [] { return std::make_shared<ValidationRequest>(); }},
        {"VoidServerRequest", [] { return std::make_shared<VoidServerRequest>(); }},
        {"WeeklyChallengeLeaderboardRequest", [] { return std::make_shared<WeeklyChallengeLeaderboardRequest>(); }},
        {"ProcessBatchRequest", [] { return std::make_shared<ProcessBatchRequest>(); }},
        {"SocialsRequest", [] { return std::make_shared<SocialsRequest>(); }},
        {"DebugRequest", [] { return std::make_shared<DebugRequest<DebugResultNode>>(); }},
    };
    auto found = factories.find(className);
    // An unknown name is an ordinary outcome here: nothing is logged or thrown, so the caller has
    // to test for null before using the result.
    if (found == factories.end()) return nullptr;
    // Only the chosen factory runs, so a lookup constructs just the one request asked for.
    return found->second();
}

}  // namespace brenmoor
