/*
 * Sends guild calls as typed requests and shows their results to callers through the guild
 * library's read-only interfaces. Calls with at most one text parameter mostly go through Send;
 * those with several, optional or non-text parameters build their request by hand. In both cases
 * ThroughFace sits between the concrete result node and the caller's callback. UpdateGuild and
 * CreateGuild belong to different services but share SetGuildParameters, so they describe a guild
 * in the same way.
 */
#include "backend/services/OnlineGuildService.h"

#include "backend/requests/WebServiceRequests.h"
#include "backend/services/OnlineGuildValidationService.h"
#include "data/saves/JsonValue.h"

namespace brenmoor {

namespace {

// A text that is neither null nor empty.
bool IsSet(const std::optional<std::string>& text) { return text && !text->empty(); }

// The typed request's callback seen through the guild library's face of its result.
template <class Node, class Face>
std::function<void(Node*)> ThroughFace(std::function<void(const Face*)> callback) {
    // An empty callback must stay empty: wrapped, it would look callable and throw
    // std::bad_function_call when run.
    if (!callback) return {};
    // The node pointer converts to its base face, so this compiles only if Node derives from Face.
    // A null node arrives as null, and the caller gets read access only.
    return [callback = std::move(callback)](Node* node) { callback(node); };
}

}  // namespace

// The name is sent even when missing, as a default JsonValue, while an absent or empty description
// or language is left out. A guild with a name, an empty description and no language therefore
// sends four parameters: avatarId, name, joinPolicy and playStyle.
void BaseOnlineGuildService::SetGuildParameters(WebServiceRequest& request, const IGuild& guild) {
    request.SetParameter("avatarId", JsonValue(guild.GetAvatarId()));
    request.SetParameter("name", guild.GetName() ? JsonValue(*guild.GetName()) : JsonValue());
    if (IsSet(guild.GetDescription())) request.SetParameter("description", JsonValue(*guild.GetDescription()));
    if (IsSet(guild.GetLanguage())) request.SetParameter("language", JsonValue(*guild.GetLanguage()));
    request.SetParameter("joinPolicy", JsonValue(static_cast<int32_t>(guild.GetJoinPolicy())));
    request.SetParameter("playStyle", JsonValue(static_cast<int32_t>(guild.GetPlayStyle())));
}

// Covers calls with at most one text parameter. The caller names Request, and Face follows from
// the callback's type; the concrete node type comes from the request's ResultType.
template <class Request, class Face>
std::shared_ptr<Request> OnlineGuildService::Send(const char* function, Callback<Face> callback, bool ignoreError,
                                                  const char* key, const std::string& value) {
    using Node = typename Request::ResultType;
    auto request = Request::Create(name_, function, Now(), ThroughFace<Node, Face>(std::move(callback)));
    // False leaves the flag as the request type set it; it does not clear it.
    if (ignoreError) request->ignoreError = true;
    // A null key means no parameter, and value is then not read. With a key, an empty value is
    // still sent.
    if (key != nullptr) request->SetParameter(key, JsonValue(value));
    Queue(request);
    return request;
}

std::shared_ptr<IGuildRequest> OnlineGuildService::FindRecommendedGuilds(const std::optional<std::string>& language,
                                                                         float casualRatio,
                                                                         Callback<ISearchGuildsResultNode> callback) {
    auto request = SearchGuildsRequest::Create(name_, "FindRecommendedGuilds", Now(),
                                               ThroughFace<SearchGuildsResultNode>(std::move(callback)));
    if (IsSet(language)) request->SetParameter("language", JsonValue(*language));
    // The ratio is sent as given, without a range check, and also when no language is set.
    request->SetParameter("casualRatio", JsonValue(casualRatio));
    Queue(request);
    return request;
}

void OnlineGuildService::FindGuilds(const std::optional<std::string>& language, std::optional<JoinPolicy> joinPolicy,
                                    std::optional<PlayStyle> playStyle, const std::optional<std::string>& searchText,
                                    Callback<ISearchGuildsResultNode> callback) {
    auto request = SearchGuildsRequest::Create(name_, "FindGuilds", Now(),
                                               ThroughFace<SearchGuildsResultNode>(std::move(callback)));
    if (IsSet(language)) request->SetParameter("language", JsonValue(*language));
    // The two enum filters are tested for presence, not for value, so one whose number is 0 is
    // still sent. The texts must also be non-empty: with only a joinPolicy of 0 and an empty
    // searchText, joinPolicy is the single parameter.
    if (joinPolicy) request->SetParameter("joinPolicy", JsonValue(static_cast<int32_t>(*joinPolicy)));
    if (playStyle) request->SetParameter("playStyle", JsonValue(static_cast<int32_t>(*playStyle)));
    if (IsSet(searchText)) request->SetParameter("searchText", JsonValue(*searchText));
    Queue(request);
}

void OnlineGuildService::GetGuild(const std::string& guildId, Callback<IDetailGuildResultNode> callback) {
    // The request that Send returns is dropped here, so the caller can follow it only through the
    // callback.
    Send<DetailGuildRequest>("GetGuild", std::move(callback), true, "guildId", guildId);
}

std::shared_ptr<IGuildRequest> OnlineGuildService::GetGuilds(const std::vector<std::string>& guildIds,
                                                             Callback<IGuildsResultNode> callback) {
    auto request =
        GuildsRequest::Create(name_, "GetGuilds", Now(), ThroughFace<GuildsResultNode>(std::move(callback)));
    request->ignoreError = true;
    JsonValue::Array ids;
    // Order and duplicates are kept, and an empty input still sends guildIds as an empty array.
    for (const std::string& id : guildIds) ids.push_back(JsonValue(id));
    request->SetParameter("guildIds", JsonValue(std::move(ids)));
    Queue(request);
    return request;
}

std::shared_ptr<IGuildRequest> OnlineGuildService::GetUserGuild(const std::string& userId,
                                                                Callback<IBasicGuildResultNode> callback) {
    return Send<BasicGuildRequest>("GetUserGuild", std::move(callback), true, "userId", userId);
}

void OnlineGuildService::GetOwnGuildInfo(Callback<IOwnGuildSummaryResultNode> callback) {
    // Passes false, so ignoreError keeps the request's default, unlike in GetUserGuild.
    Send<GetOwnGuildRequest>("GetOwnGuildInfo", std::move(callback), false);
}

std::shared_ptr<IGuildRequest> OnlineGuildService::JoinGuild(const std::string& guildId,
                                                             Callback<IOwnDetailGuildResultNode> callback) {
    return Send<JoinGuildRequest>("JoinGuild", std::move(callback), false, "guildId", guildId);
}

void OnlineGuildService::GetGuildApplications(Callback<IGuildApplicationsResultNode> callback) {
    Send<GuildApplicationsRequest>("GetGuildApplications", std::move(callback), false);
}

std::shared_ptr<IGuildRequest> OnlineGuildService::SendGuildApplication(
    const std::string& guildId, Callback<IGuildApplicationResultNode> callback) {
    return Send<GuildApplicationRequest>("SendGuildApplication", std::move(callback), true, "guildId", guildId);
}

void OnlineGuildService::AcceptGuildApplication(const std::string& otherUserId,
                                                Callback<IBaseGuildResultNode> callback) {
    Send<EmptyGuildRequest>("AcceptGuildApplication", std::move(callback), true, "otherUserId", otherUserId);
}

void OnlineGuildService::RejectGuildApplication(const std::string& otherUserId,
                                                Callback<IBaseGuildResultNode> callback) {
    Send<EmptyGuildRequest>("RejectGuildApplication", std::move(callback), true, "otherUserId", otherUserId);
}

void OnlineGuildService::GetGuildInvites(Callback<IGuildInvitesResultNode> callback) {
    Send<GuildInvitesRequest>("GetGuildInvites", std::move(callback), true);
}

void OnlineGuildService::SendGuildInvite(const std::string& otherUserId, Callback<IGuildInviteResultNode> callback) {
    Send<GuildInviteRequest>("SendGuildInvite", std::move(callback), true, "otherUserId", otherUserId);
}

void OnlineGuildService::RejectGuildInvite(const std::string& guildId, Callback<IBaseGuildResultNode> callback) {
    Send<EmptyGuildRequest>("RejectGuildInvite", std::move(callback), true, "guildId", guildId);
}

std::shared_ptr<IGuildRequest> OnlineGuildService::LeaveGuild(Callback<IBaseGuildResultNode> callback) {
    // No guild id goes along; the call has no parameters.
    return Send<EmptyGuildRequest>("LeaveGuild", std::move(callback), true);
}

// There is no callback and no returned request, so the caller does not learn the outcome. The
// guild's own id is not among the parameters.
void OnlineGuildService::UpdateGuild(const IGuild& guild) {
    auto request = EmptyGuildRequest::Create(name_, "UpdateGuild", Now(), nullptr);
    SetGuildParameters(*request, guild);
    Queue(request);
}

std::shared_ptr<IGuildRequest> OnlineGuildService::RemoveGuildUser(const std::string& otherUserId,
                                                                   Callback<IBaseGuildResultNode> callback) {
    return Send<EmptyGuildRequest>("RemoveGuildUser", std::move(callback), true, "otherUserId", otherUserId);
}

// Sends two parameters, one of them a number, so it is built by hand instead of through Send.
std::shared_ptr<IGuildRequest> OnlineGuildService::UpdateGuildUserRole(const std::string& otherUserId, Role role,
                                                                       Callback<IDetailGuildResultNode> callback) {
    auto request = DetailGuildRequest::Create(name_, "UpdateGuildUserRole", Now(),
                                              ThroughFace<DetailGuildResultNode>(std::move(callback)));
    request->ignoreError = true;
    request->SetParameter("otherUserId", JsonValue(otherUserId));
    request->SetParameter("role", JsonValue(static_cast<int32_t>(role)));
    Queue(request);
    return request;
}

std::shared_ptr<IGuildRequest> OnlineGuildService::HideChat(const std::string& messageId) {
    // The empty callback is spelled with its type because Send deduces Face from it; a plain
    // nullptr would not compile.
    return Send<EmptyGuildRequest>("HideChat", Callback<IBaseGuildResultNode>(), true, "messageId", messageId);
}

std::shared_ptr<IGuildRequest> OnlineGuildValidationService::CreateGuild(
    const IGuild& guild, std::function<void(const IOwnDetailGuildResultNode*)> callback) {
    auto request = CreateGuildRequest::Create(name_, "CreateGuild", Now(),
                                              ThroughFace<OwnDetailGuildResultNode>(std::move(callback)));
    // Same field rules as UpdateGuild, so a field added to the helper reaches both calls.
    SetGuildParameters(*request, guild);
    Queue(request);
    return request;
}

void OnlineGuildValidationService::SetDisableGuildInvites(bool value) {
    // The null callback and void return mean the caller is not told how the change went.
    auto request = SetDisableGuildInvitesRequest::Create(name_, "SetDisableGuildInvites", Now(), nullptr);
    request->SetParameter("value", JsonValue(value));
    Queue(request);
}

}  // namespace brenmoor
