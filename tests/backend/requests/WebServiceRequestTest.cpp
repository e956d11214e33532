// Requests without the network: parameters, common keys, the persisted form, flags, batches.
#include "backend/requests/WebServiceRequest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "backend/requests/ProcessBatchRequest.h"
#include "backend/requests/WebServiceRequests.h"
#include "data/saves/Json.h"
#include "engine/Log.h"
#include "engine/platform/PlatformRuntime.h"

namespace brenmoor {
namespace {

// The application version for one test.
class VersionScope {
public:
    // The old version is copied in the initializer, before the body overwrites it. The destructor
    // puts it back even when a failed ASSERT leaves the test early, so the process-wide value does
    // not leak into other tests.
    explicit VersionScope(std::string version) : saved_(engine::PlatformRuntime::Get().device.applicationVersion) {
        engine::PlatformRuntime::Get().device.applicationVersion = std::move(version);
    }
    ~VersionScope() { engine::PlatformRuntime::Get().device.applicationVersion = saved_; }

private:
    std::string saved_;
};

// Serializes the parameters in the order they are held, so comparing two texts checks order as
// well as values.
std::string Text(const JsonValue::Object& params) { return Json::Serialize(JsonValue(params)); }

TEST(WebServiceRequest, BalanceVersionFullJoinsTheMajorVersionAndTheDataVersion) {
    struct Case {
        const char* application;
        int32_t balance;
        const char* expected;
    };
    // The first two parts of the version are kept and missing ones become 0: "2.15.3" gives
    // "2.15", "3" gives "3.0" and an empty version "0.0". The balance version follows the colon
    // unchanged, even when it is -1.
    for (const Case& c : {Case{"2.15.3", 412, "2.15:412"}, Case{"2.15", 7, "2.15:7"}, Case{"10.0.1-rc", 0, "10.0:0"},
                          Case{"3", 5, "3.0:5"}, Case{"", -1, "0.0:-1"}}) {
        // Must come before AddCommonParameters, which is where the version ends up in the
        // parameter.
        VersionScope version(c.application);
        VoidServerRequest request("User", "F", DateTime::FromUnixMilliseconds(5), nullptr);
        request.AddCommonParameters(c.balance);
        const JsonValue* full = request.GetParameter("balanceVersionFull");
        ASSERT_NE(full, nullptr);
        EXPECT_EQ(full->AsString(), c.expected) << c.application;
        // Never replaced once there (a restored request keeps its first value).
        request.AddCommonParameters(999);
        EXPECT_EQ(request.GetParameter("balanceVersionFull")->AsString(), c.expected);
    }
}

TEST(WebServiceRequest, ParametersKeepTheirFirstPlaceAndNowIsWholeMilliseconds) {
    // A tick is 100 nanoseconds, so 9999 ticks are 0.9999 ms, just short of the next millisecond.
    // The time must be cut to ...123; rounding would give ...124.
    const DateTime now = DateTime::FromUnixMilliseconds(1700000000123) + TimeSpan::FromTicks(9999);
    VoidServerRequest request("User", "F", now, nullptr);
    EXPECT_EQ(request.now(), 1700000000123);
    request.SetParameter("b", JsonValue(1));
    request.SetParameter("a", JsonValue(2));
    // Setting an existing key replaces its value, here a number by a string, and leaves it in its
    // old place ahead of "a". Moving it to the end would change the serialized text.
    request.SetParameter("b", JsonValue(std::string("x")));
    EXPECT_EQ(Text(request.parameters), R"({"now":1700000000123,"b":"x","a":2})");
    EXPECT_TRUE(request.HasParameter("a"));
    EXPECT_EQ(request.GetParameter("missing"), nullptr);
    EXPECT_FALSE(request.isPendingRequest());
    // The flag is kept as a parameter, not as a separate member, so it is sent and persisted with
    // the others. The same holds for the retry mark, stored under "retry", and for the reason.
    request.isPendingRequest(true);
    EXPECT_TRUE(request.isPendingRequest());
    request.isRetry(true);
    request.reason("connectivity");
    EXPECT_EQ(Text(request.parameters),
              R"({"now":1700000000123,"b":"x","a":2,"isPendingRequest":true,"retry":true,"reason":"connectivity"})");
    EXPECT_FALSE(request.method());
}

// Cancelling releases the callback without running it, and a second call is harmless and still
// answers true. RemoveCallback also releases the callback but leaves the request uncancelled, so
// the two cannot stand in for each other.
TEST(WebServiceRequest, CancelDropsTheCallbackOnceAndRemoveCallbackKeepsTheCall) {
    int called = 0;
    ValidationRequest request("Validation", "F", DateTime(), [&](WebServiceRequest&) { return ++called > 0; });
    EXPECT_TRUE(request.Cancel());
    EXPECT_TRUE(request.isCanceled);
    EXPECT_FALSE(request.callback);
    EXPECT_TRUE(request.Cancel());
    EXPECT_TRUE(request.isCanceled);

    ValidationRequest other("Validation", "F", DateTime(), [&](WebServiceRequest&) { return true; });
    other.RemoveCallback();
    EXPECT_FALSE(other.callback);
    EXPECT_FALSE(other.isCanceled);
    EXPECT_EQ(called, 0);
}

// Every typed class: its result class, storable mark and flags, and its persisted form.
struct ClassCase {
    const char* name;
    std::function<std::shared_ptr<WebServiceRequest>()> create;  // through Create
    std::function<std::shared_ptr<WebServiceRequest>()> construct;
    std::function<std::shared_ptr<WebServiceRequest>()> restore;  // without arguments
    const engine::ClassInfo* result;
    bool storable;
    // Some classes get their flags only in Create, others already in the constructor, so each way
    // of building a request has its own expected pair.
    bool errorInCreate, connectionInCreate, errorInCtor, connectionInCtor;
};

// Fills a row for one request class. The flags are positional: error and connection as added by
// Create, then the same two as set by the constructor. Since Create builds on the constructor, its
// expected values are the OR of both pairs. FriendsRequest passes only the last two as true and is
// expected to have both flags either way; ExchangeRequest passes the first two and has them only
// through Create.
template <class R>
ClassCase Row(const char* name, bool storable, bool errorInCreate = false, bool connectionInCreate = false,
              bool errorInCtor = false, bool connectionInCtor = false) {
    using Node = typename R::ResultType;
    return ClassCase{name,
                     [] { return R::Create("S", "F", DateTime::FromUnixMilliseconds(42), nullptr); },
                     [] { return std::make_shared<R>("S", "F", DateTime::FromUnixMilliseconds(42), nullptr); },
                     [] { return std::make_shared<R>(); },
                     &engine::ClassOf<Node>(),
                     storable,
                     errorInCreate || errorInCtor,
                     connectionInCreate || connectionInCtor,
                     errorInCtor,
                     connectionInCtor};
}

// A new request class needs a row here to be covered by the test below. The first bool is the
// storable mark; flags left out are expected to be false.
std::vector<ClassCase> Classes() {
    return {
        Row<AccountRequest>("AccountRequest", false),
        Row<BasicGuildRequest>("BasicGuildRequest", false),
        Row<BuyRerollPendingChestRewardsRequest>("BuyRerollPendingChestRewardsRequest", true),
        Row<ClaimChallengePendingPrizeRequest>("ClaimChallengePendingPrizeRequest", true),
        Row<CollectPendingChestRewardsRequest>("CollectPendingChestRewardsRequest", true),
        Row<CompleteVideoAdRequest>("CompleteVideoAdRequest", true),
        Row<CreateGuildRequest>("CreateGuildRequest", true),
        Row<DetailGuildRequest>("DetailGuildRequest", false),
        Row<EmptyGuildRequest>("EmptyGuildRequest", false),
        Row<ExchangeRequest>("ExchangeRequest", false, true, true),
        Row<FacebookRequest>("FacebookRequest", false, true, true),
        Row<FriendTokenRequest>("FriendTokenRequest", false, true),
        Row<FriendsRequest>("FriendsRequest", false, false, false, true, true),
        Row<GameRewardsRequest>("GameRewardsRequest", true),
        Row<GetOwnGuildRequest>("GetOwnGuildRequest", false, false, false, true),
        Row<GuildApplicationRequest>("GuildApplicationRequest", false),
        Row<GuildApplicationsRequest>("GuildApplicationsRequest", false),
        Row<GuildInviteRequest>("GuildInviteRequest", false),
        Row<GuildInvitesRequest>("GuildInvitesRequest", false),
        Row<GuildsRequest>("GuildsRequest", false),
        Row<HallOfFameLeaderboardRequest>("HallOfFameLeaderboardRequest", false),
        Row<JoinGuildRequest>("JoinGuildRequest", false, false, false, true),
        Row<LeaderboardRequest>("LeaderboardRequest", false),
        Row<LevelUpRequest>("LevelUpRequest", true),
        Row<LobbyTokenRequest>("LobbyTokenRequest", false, true),
        Row<MatchmakerRequest>("MatchmakerRequest", false, true),
        Row<OpenChestRequest>("OpenChestRequest", true),
        Row<OpenRerollableChestRequest>("OpenRerollableChestRequest", true),
        Row<OtherAccountRequest>("OtherAccountRequest", false),
        Row<PresenceRequest>("PresenceRequest", false, false, false, true, true),
        Row<PurchaseShopProductRequest>("PurchaseShopProductRequest", true),
        Row<RerollPendingChestRewardsRequest>("RerollPendingChestRewardsRequest", true),
        Row<SearchGuildsRequest>("SearchGuildsRequest", false, false, false, true),
        Row<SetDisableGuildInvitesRequest>("SetDisableGuildInvitesRequest", true),
        Row<SocialProfilesRequest>("SocialProfilesRequest", false),
        Row<SocialsRequest>("SocialsRequest", false),
        Row<SwitchAccountRequest>("SwitchAccountRequest", false),
        Row<UserRequest>("UserRequest", false),
        Row<ValidationRequest>("ValidationRequest", true),
        Row<VoidServerRequest>("VoidServerRequest", false),
        Row<WeeklyChallengeLeaderboardRequest>("WeeklyChallengeLeaderboardRequest", false),
        Row<DebugRequest<SkipToLevelDebugResultNode>>("DebugRequest", false),
    };
}

// Takes each class through the whole cycle: build it both ways, add parameters, write it to text,
// read that into an empty request and compare. The trace names the class, since the assertions are
// the same for each row.
TEST(WebServiceRequest, EachClassHasItsMarkFlagsAndPersistedForm) {
    for (const ClassCase& c : Classes()) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<WebServiceRequest> created = c.create();
        EXPECT_EQ(created->isStorable(), c.storable);
        EXPECT_TRUE(created->isCancelable());
        EXPECT_TRUE(created->isSessionRequired());
        EXPECT_EQ(created->ignoreError, c.errorInCreate);
        EXPECT_EQ(created->ignoreConnectionError, c.connectionInCreate);
        std::shared_ptr<WebServiceRequest> constructed = c.construct();
        EXPECT_EQ(constructed->ignoreError, c.errorInCtor);
        EXPECT_EQ(constructed->ignoreConnectionError, c.connectionInCtor);

        // The quote inside the value checks that the text form escapes it and that reading
        // restores it.
        created->SetParameter("guildId", JsonValue(std::string("g\"1")));
        created->SetParameter("count", JsonValue(3));
        created->AddCommonParameters(12);
        const std::string stored = created->ToString();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The prefix ends just before the value of balanceVersionFull, because that depends
        // on the application version of the run.
        EXPECT_EQ(stored.rfind(R"({"parameters":{"now":42,"guildId":"g\"1","count":3,"balanceVersionFull":)", 0), 0u)
            << stored;
        EXPECT_NE(stored.find(R"(},"function":"F","webservice":"S"})"), std::string::npos) << stored;

        // Built without arguments, so whatever the request holds after FromString must have come
        // from the stored text.
        std::shared_ptr<WebServiceRequest> restored = c.restore();
        EXPECT_TRUE(restored->parameters.empty());
        restored->FromString(stored);
        EXPECT_EQ(Text(restored->parameters), Text(created->parameters));
        EXPECT_EQ(restored->endpointName, "F");
        EXPECT_EQ(restored->webServiceName, "S");
        // A callback cannot be written to text, so a restored request has none. Code that resends
        // stored requests must not count on the original caller being told.
        EXPECT_FALSE(restored->callback);
        EXPECT_FALSE(restored->isCompleted());
        // Writing the restored request gives the same text again, so repeated saving and loading
        // does not alter it.
        EXPECT_EQ(restored->ToString(), stored);
    }
}

TEST(WebServiceRequest, FromStringTakesOnlyWhatHasTheRightKind) {
    // An empty text, a text that is no JSON, an array at the top, and an object in which each of
    // the three keys has a value of the wrong kind. None may throw or leave a partly filled
    // request; a wrong value is passed over and its field stays empty.
    for (const char* text : {"", "not json", "[1]", R"({"parameters":[1],"function":7,"webservice":null})"}) {
        ValidationRequest request;
        request.FromString(text);
        EXPECT_TRUE(request.parameters.empty()) << text;
        EXPECT_TRUE(request.endpointName.empty()) << text;
        EXPECT_TRUE(request.webServiceName.empty()) << text;
    }
}

// The typed callback gets the result only if it is of the class the request expects, and null
// otherwise. Callers must therefore handle null even when an answer has arrived. Both cases return
// true.
TEST(WebServiceRequest, CreateCallsBackWithTheResultOfItsClassOrNull) {
    std::vector<const char*> seen;
    auto request = MatchmakerRequest::Create("Matchmaker", "GetToken", DateTime(), [&](MatchmakerResultNode* node) {
        seen.push_back(node != nullptr ? "node" : "null");
    });
    // A lobby token answer also passes as a matchmaker result, while the plain base result that
    // follows does not.
    request->result = std::make_unique<LobbyTokenResponse>();
    EXPECT_TRUE(request->callback(*request));
    request->result = std::make_unique<ServerResultNode>();
    EXPECT_TRUE(request->callback(*request));
    EXPECT_EQ(seen, (std::vector<const char*>{"node", "null"}));

    // Create leaves a callable callback even when it is given null, and it can be called with no
    // result set.
    auto silent = VoidServerRequest::Create("User", "F", DateTime(), nullptr);
    EXPECT_TRUE(silent->callback(*silent));
}

// A batch copies the function name and the parameters of each request into its "batch" array. Web
// service name, callback and error flags do not go along, so what the first request sets of these
// must be missing from the expected text.
TEST(WebServiceRequest, ABatchCarriesOnlyFunctionAndParameters) {
    ProcessBatchRequest batch(DateTime::FromUnixMilliseconds(7), nullptr);
    EXPECT_EQ(batch.webServiceName, "Validation");
    EXPECT_EQ(batch.endpointName, "ProcessBatch");
    EXPECT_TRUE(batch.isStorable());
    // Asked before anything was added, the count is 0 and does not depend on a filled "batch"
    // parameter.
    EXPECT_EQ(batch.requestCount(), 0);

    ValidationRequest first("Validation", "EquipSkin", DateTime::FromUnixMilliseconds(1),
                            [](WebServiceRequest&) { return false; });
    first.SetParameter("skinId", JsonValue(5));
    first.ignoreError = true;
    ValidationRequest second("Validation", "EquipFlag", DateTime::FromUnixMilliseconds(2), nullptr);
    batch.AddRequest(first);
    batch.AddRequest(second);
    EXPECT_EQ(batch.requestCount(), 2);
    // Each entry keeps the time of its own request, 1 and 2, and not the 7 of the batch, and the
    // entries stand in the order they were added.
    EXPECT_EQ(Json::Serialize(*batch.GetParameter("batch")),
              R"([{"_t":"BatchRequestNode","method":"EquipSkin","parameters":{"now":1,"skinId":5}},)"
              R"({"_t":"BatchRequestNode","method":"EquipFlag","parameters":{"now":2}}])");
}

// Unlike the matchmaker callback above, this one does not pass null to the caller when the result
// is of the wrong class: it returns false and the caller is not called. Profiles that cannot be
// decoded are treated the same way.
TEST(SocialsRequest, AnUndecodableAnswerIsAFailedCallbackAndIsLogged) {
    std::vector<std::string> lines;
    // SetSink hands back the sink it replaces, which is kept so that it can be restored at the
    // end.
    auto previous = engine::Log::SetSink([&](const engine::LogRecord& record) { lines.push_back(record.message); });
    int called = 0;
    auto request = SocialsRequest::Create("User", "GetSocials", DateTime(), [&](SocialsResultNode*) { ++called; });
    // Added after Create, yet it appears in the first logged line, so the parameters are logged
    // when the callback runs and not when the request is built.
    request->SetParameter("userIds", JsonValue(JsonValue::Array{JsonValue(std::string("u-1"))}));

    // The list itself is valid JSON; only the binary profile inside it is not base64, so the
    // failure comes from the decoding step.
    request->result = JsonNode::Create<SocialsResultNode>(R"({"socials":[{"userId":"u-1","data":"%%%"}]})");
    EXPECT_FALSE(request->callback(*request));
    request->result = std::make_unique<ServerResultNode>();
    EXPECT_FALSE(request->callback(*request));
    EXPECT_EQ(called, 0);
    ASSERT_GE(lines.size(), 2u);
    // The negative time is the default DateTime, midnight on 1 January of year 1, in milliseconds
    // relative to 1970.
    EXPECT_EQ(lines[0],
              R"([SocialsRequest.Create] endpoint=User.GetSocials params={"now":-62135596800000,"userIds":["u-1"]})");
    // Only the start is compared, as the rest of the line is the serialized answer.
    EXPECT_EQ(lines[1].rfind("Invalid SocialsRequest response: {\"_t\":\"SocialsResultNode\"", 0), 0u) << lines[1];

    // Absent entries are no failure: the null is dropped, the callback runs once with the
    // remaining list and the result is true.
    request->result = JsonNode::Create<SocialsResultNode>(R"({"socials":[null]})");
    EXPECT_TRUE(request->callback(*request));
    EXPECT_EQ(called, 1);
    // The temporary sink writes into the local list, so it must be replaced before that list goes
    // out of scope.
    engine::Log::SetSink(previous);
}

}  // namespace
}  // namespace brenmoor
