/*
 * Lets a test play the backend and the message server by hand, so nothing here answers or connects
 * on its own. A service call leaves a record, and the test later builds a result node, often with
 * OwnGuildNode or ErrorResult, and passes its address to the stored callback. Cancellable requests
 * also leave a handle that shows whether the code under test gave them up. On the messenger side
 * Connect and Drop change the state and tell the listeners, Deliver raises an incoming payload,
 * and SentAs reads back what was sent. Nothing here removes entries from the lists, so an index
 * keeps meaning the same call or record.
 */
#pragma once
// The guild tests' stand-ins: guild services that keep each call's callback for the test to
// answer, and a messenger whose connection the test switches and whose sent records it reads.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/nodes/GuildResultNodes.h"
#include "backend/services/IGuildService.h"
#include "backend/services/IGuildValidationService.h"
#include "net/protocol/IReliableMessage.h"
#include "net/realtime/IMessenger.h"

namespace brenmoor::test {

// Cancelling only sets the flag. The callback of a cancelled call stays in its list, so a test can
// still invoke it and see what a late answer does.
class FakeGuildRequest final : public IGuildRequest {
public:
    // The assignment is also the return value, so a cancel reports success, a repeated one too.
    bool Cancel() override { return cancelled = true; }
    bool cancelled = false;
};

// Each call is logged by name; its callback waits in the member of its result type.
class FakeGuildServices final : public IGuildService, public IGuildValidationService {
public:
    // There is one list for each result type, not for each call: JoinGuild and CreateGuild both
    // fill joins, and five different calls fill bases. So back() is the latest call of that whole
    // group, and calls tells which one it was.
    template <class Face>
    using Pending = std::vector<Callback<Face>>;

    // Both getters hand out a reference to the same member, so a test that changes name changes
    // the base URL with it.
    const std::string& registeredName() const override { return name; }
    const std::string& baseUrl() const override { return name; }

    std::shared_ptr<IGuildRequest> FindRecommendedGuilds(const std::optional<std::string>& language, float ratio,
                                                         Callback<ISearchGuildsResultNode> callback) override {
        // to_string writes six decimals, so language "en" with ratio 0.5 is logged as
        // "FindRecommendedGuilds en 0.500000". Without a language two spaces stand before the
        // ratio.
        calls.push_back("FindRecommendedGuilds " + language.value_or("") + " " + std::to_string(ratio));
        searches.push_back(std::move(callback));
        return Handle();
    }
    void FindGuilds(const std::optional<std::string>& language, std::optional<JoinPolicy> joinPolicy,
                    std::optional<PlayStyle> playStyle, const std::optional<std::string>& searchText,
                    Callback<ISearchGuildsResultNode> callback) override {
        // The log holds only the name; the filters go to findGuildsArguments. The callback shares
        // searches with FindRecommendedGuilds, so the index there counts both kinds of search.
        calls.push_back("FindGuilds");
        // "language|policy|style|text", a dash for a filter not sent.
        auto value = [](const auto& option) { return option ? std::to_string(static_cast<int>(*option)) : std::string("-"); };
        // Enum filters are written as their numbers. An empty string that was sent leaves its
        // place empty and so differs from a filter not sent: language "en" and text "" with no
        // policy or style give "en|-|-|".
        findGuildsArguments.push_back(language.value_or("-") + "|" + value(joinPolicy) + "|" + value(playStyle) + "|" +
                                      searchText.value_or("-"));
        searches.push_back(std::move(callback));
    }
    void GetGuild(const std::string& id, Callback<IDetailGuildResultNode> callback) override {
        calls.push_back("GetGuild " + id);
        details.push_back(std::move(callback));
    }
    std::shared_ptr<IGuildRequest> GetGuilds(const std::vector<std::string>& ids,
                                             Callback<IGuildsResultNode> callback) override {
        calls.push_back("GetGuilds");
        // The ids are copied, so the caller's vector may go away before the test answers. Handle()
        // also adds the request to handles, so the entry here, the list and the caller share one
        // object.
        guildLists.push_back({ids, std::move(callback), Handle()});
        return guildLists.back().handle;
    }
    std::shared_ptr<IGuildRequest> GetUserGuild(const std::string& userId,
                                                Callback<IBasicGuildResultNode> callback) override {
        calls.push_back("GetUserGuild " + userId);
        userGuilds.push_back(std::move(callback));
        return Handle();
    }
    void GetOwnGuildInfo(Callback<IOwnGuildSummaryResultNode> callback) override {
        calls.push_back("GetOwnGuildInfo");
        ownGuilds.push_back(std::move(callback));
    }
    std::shared_ptr<IGuildRequest> JoinGuild(const std::string& id,
                                             Callback<IOwnDetailGuildResultNode> callback) override {
        calls.push_back("JoinGuild " + id);
        joins.push_back(std::move(callback));
        return Handle();
    }
    void GetGuildApplications(Callback<IGuildApplicationsResultNode> callback) override {
        calls.push_back("GetGuildApplications");
        applications.push_back(std::move(callback));
    }
    std::shared_ptr<IGuildRequest> SendGuildApplication(const std::string& id,
                                                        Callback<IGuildApplicationResultNode>) override {
        // The callback is not kept, so a test can check that the application was sent, through the
        // log line and the handle, but has nothing to answer.
        calls.push_back("SendGuildApplication " + id);
        return Handle();
    }
    void AcceptGuildApplication(const std::string& id, Callback<IBaseGuildResultNode> callback) override {
        calls.push_back("AcceptGuildApplication " + id);
        bases.push_back(std::move(callback));
    }
    void RejectGuildApplication(const std::string& id, Callback<IBaseGuildResultNode> callback) override {
        calls.push_back("RejectGuildApplication " + id);
        bases.push_back(std::move(callback));
    }
    void GetGuildInvites(Callback<IGuildInvitesResultNode> callback) override {
        calls.push_back("GetGuildInvites");
        invites.push_back(std::move(callback));
    }
    void SendGuildInvite(const std::string& id, Callback<IGuildInviteResultNode> callback) override {
        calls.push_back("SendGuildInvite " + id);
        sentInvites.push_back(std::move(callback));
    }
    void RejectGuildInvite(const std::string& id, Callback<IBaseGuildResultNode> callback) override {
        calls.push_back("RejectGuildInvite " + id);
        bases.push_back(std::move(callback));
    }
    std::shared_ptr<IGuildRequest> LeaveGuild(Callback<IBaseGuildResultNode> callback) override {
        calls.push_back("LeaveGuild");
        bases.push_back(std::move(callback));
        return Handle();
    }
    // There is neither a callback nor a handle here, so the log line is the only trace of the
    // call.
    void UpdateGuild(const IGuild&) override { calls.push_back("UpdateGuild"); }
    std::shared_ptr<IGuildRequest> RemoveGuildUser(const std::string& id,
                                                   Callback<IBaseGuildResultNode> callback) override {
        calls.push_back("RemoveGuildUser " + id);
        bases.push_back(std::move(callback));
        return Handle();
    }
    // The requested role is not recorded. The answer waits in details, together with those of
    // GetGuild.
    std::shared_ptr<IGuildRequest> UpdateGuildUserRole(const std::string& id, Role,
                                                       Callback<IDetailGuildResultNode> callback) override {
        calls.push_back("UpdateGuildUserRole " + id);
        details.push_back(std::move(callback));
        return Handle();
    }
    // Adds no line to calls, so a comparison of the whole log does not show it; the new handle is
    // its only mark.
    std::shared_ptr<IGuildRequest> HideChat(const std::string&) override { return Handle(); }
    std::shared_ptr<IGuildRequest> CreateGuild(const IGuild& guild,
                                               std::function<void(const IOwnDetailGuildResultNode*)> callback) override {
        // The answer waits in joins, as JoinGuild's does, since both end with the user's own
        // guild. A guild without a name is logged with nothing after the space.
        calls.push_back("CreateGuild " + guild.GetName().value_or(""));
        joins.push_back(std::move(callback));
        return Handle();
    }
    void SetDisableGuildInvites(bool) override { calls.push_back("SetDisableGuildInvites"); }

    // Makes a new request for each call. The list shares ownership with the caller, so a test can
    // read cancelled even after the code under test has dropped its pointer.
    std::shared_ptr<FakeGuildRequest> Handle() {
        handles.push_back(std::make_shared<FakeGuildRequest>());
        return handles.back();
    }

    std::string name = "Guild";
    std::vector<std::string> calls;
    Pending<ISearchGuildsResultNode> searches;
    Pending<IDetailGuildResultNode> details;
    Pending<IBasicGuildResultNode> userGuilds;
    Pending<IOwnGuildSummaryResultNode> ownGuilds;
    Pending<IOwnDetailGuildResultNode> joins;
    Pending<IGuildApplicationsResultNode> applications;
    Pending<IBaseGuildResultNode> bases;
    Pending<IGuildInvitesResultNode> invites;
    Pending<IGuildInviteResultNode> sentInvites;
    // Holds cancellable calls only, in the order they were made, so an index here does not match
    // the index of the same call in calls.
    std::vector<std::shared_ptr<FakeGuildRequest>> handles;
    // Each GetGuilds call: the ids asked, the answer waiting and the call's handle.
    struct GuildsCall {
        std::vector<std::string> ids;
        Callback<IGuildsResultNode> callback;
        std::shared_ptr<FakeGuildRequest> handle;
    };
    std::vector<GuildsCall> guildLists;
    std::vector<std::string> findGuildsArguments;
};

// A guild node with an owner, managers and members.
inline std::unique_ptr<OwnDetailGuildNode> OwnGuildNode(const std::string& id, const std::string& owner,
                                                        std::vector<std::string> managers = {},
                                                        std::vector<std::string> members = {},
                                                        JoinPolicy policy = JoinPolicy::Public) {
    auto node = std::make_unique<OwnDetailGuildNode>();
    node->id = id;
    node->name = "Guild " + id;
    node->ownerUserId = owner;
    node->managerUserIds = std::move(managers);
    node->memberUserIds = std::move(members);
    node->joinPolicy = policy;
    // The name and channel follow from the id: "g" gives "Guild g" and "channel-g". Tests compare
    // the subscribed topic with that channel text, so a change here must be made there too.
    node->channel = "channel-" + id;
    return node;
}

// An empty text leaves the error field untouched, which makes the node a success. ErrorResult("")
// is how tests confirm a leave.
inline BaseGuildResultNode ErrorResult(const std::string& error) {
    BaseGuildResultNode result;
    if (!error.empty()) result.error = error;
    return result;
}

class FakeMessenger final : public IMessenger {
public:
    MessengerTypedEvent<AddMessengerMessageReliableMessage>& GetPayloadReceivedEvent() override { return payloads; }
    engine::HandlerId AddRemoveMessageReceivedListener(RemoveListener listener) override {
        return removed.Add(std::move(listener));
    }
    void RemoveRemoveMessageReceivedListener(engine::HandlerId id) override { removed.Remove(id); }
    engine::HandlerId AddReconnectingListener(std::function<void()> listener) override {
        return reconnecting.Add(std::move(listener));
    }
    void RemoveReconnectingListener(engine::HandlerId id) override { reconnecting.Remove(id); }
    bool IsMessengerConnected() const override { return isConnected; }
    // Server time is passed through unchanged, so no clock offset enters a test's expected times.
    float GetMessengerClientTime(float serverTime) const override { return serverTime; }
    // Records are kept whether or not the messenger is connected. An empty list before Connect
    // therefore shows that the sender held back, not that the fake refused the record.
    void Send(std::shared_ptr<IOutgoingReliableMessage> message) override { sent.push_back(std::move(message)); }
    void SetMessengerTickrate(int) override {}
    engine::HandlerId AddConnectedListener(std::function<void()> listener) override {
        return connected.Add(std::move(listener));
    }
    void RemoveConnectedListener(engine::HandlerId id) override { connected.Remove(id); }
    engine::HandlerId AddDisconnectedListener(std::function<void()> listener) override {
        return disconnected.Add(std::move(listener));
    }
    void RemoveDisconnectedListener(engine::HandlerId id) override { disconnected.Remove(id); }
    // The listener is not stored, and Destroy raises nothing, so code under test is not told of a
    // destroyed service here.
    engine::HandlerId AddDestroyedListener(std::function<void(IRealTimeService*)>) override { return 0; }
    void RemoveDestroyedListener(engine::HandlerId) override {}
    bool keepAliveExtended() const override { return false; }
    void keepAliveExtended(bool) override {}
    std::optional<float> rtt() const override { return std::nullopt; }
    void StartSendKeepAliveMessages() override {}
    void StopSendKeepAliveMessages() override {}
    // Leaves isConnected and the events alone; a test that wants the connection to end calls Drop.
    void Disconnect() override {}
    void Destroy() override {}
    void Suspend() override {}
    void Resume() override {}

    void Connect() {
        // The flag changes before the event is raised, so a listener that asks
        // IsMessengerConnected while it handles the event already gets the new answer. Drop keeps
        // the same order.
        isConnected = true;
        connected.Invoke();
    }
    // Listeners and sent records stay. After Connect, Drop and Connect again, a second
    // subscription is found at index 1, not 0.
    void Drop() {
        isConnected = false;
        disconnected.Invoke();
    }
    // Hands a payload over as the messenger does: message id, sender and sequence.
    template <class Payload>
    void Deliver(const std::string& messageId, const std::string& sender, int sequence, const Payload& payload) {
        // Only the id and the sender are filled in; the other fields keep their defaults. The
        // listeners have run when Raise returns, so tests check the effect on the next line.
        AddMessengerMessageReliableMessage message;
        message.messageId = messageId;
        message.senderUserId = sender;
        payloads.Raise(message, sequence, payload);
    }
    template <class Record>
    const Record* SentAs(std::size_t index) const {
        // An index past the end gives null instead of reading outside the list, so tests assert on
        // the pointer before they read its fields.
        return index < sent.size() ? sent[index]->As<Record>() : nullptr;
    }

    // Starts disconnected, so a test can load a guild first and then watch what connecting sets
    // off.
    bool isConnected = false;
    MessengerTypedEvent<AddMessengerMessageReliableMessage> payloads;
    engine::Event<const RemoveMessengerMessageReliableMessage&, std::int32_t> removed;
    engine::Event<> reconnecting, connected, disconnected;
    std::vector<std::shared_ptr<IOutgoingReliableMessage>> sent;
};

}  // namespace brenmoor::test
