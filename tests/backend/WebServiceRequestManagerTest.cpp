// The request queue against a real HTTP server on loopback: one request at a time, the
// error names and their dialogs, the connection retry and pause, request ids and the stored
// queue across a restart.
#include "backend/WebServiceRequestManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "BackendLoopback.h"
#include "backend/PendingRequestsNode.h"
#include "backend/requests/WebServiceRequests.h"
#include "backend/services/OnlineChallengeService.h"
#include "backend/services/OnlineExchangeService.h"
#include "backend/services/OnlineValidationService.h"

namespace brenmoor {
namespace {

using testing::BackendLoopbackTest;
using testing::ScriptedBackendServer;

// Runs a manager against a scripted server. Each recording callback appends "function:error" to
// `called`, with nothing after the colon when there was no error, so one vector shows both the
// order and the outcome of the requests.
class RequestManagerTest : public BackendLoopbackTest {
protected:
    void SetUp() override {
        BackendLoopbackTest::SetUp();
        // Done before any test adds a request: one that names an unregistered service completes
        // with an error and is not sent.
        Register(manager);
    }
    // Gives each manager a transport of its own. The manager is handed a bare pointer, so services
    // of earlier managers stay in the vector instead of being replaced.
    void Register(WebServiceRequestManager* requests) {
        validation.push_back(
            std::make_unique<OnlineValidationService>(server.Url("ValidationService"), "key", requests));
        requests->RegisterWebService(validation.back().get());
    }
    // A storable request with a recording callback.
    std::shared_ptr<ValidationRequest> Storable(const std::string& function, bool answer = true) {
        // The callback's return value is its verdict on the answer. False is treated as a failure,
        // which opens the reload dialog.
        return std::make_shared<ValidationRequest>(
            "Validation", function, DateTime::UtcNow(), [this, function, answer](WebServiceRequest& request) {
                called.push_back(function + ":" + request.result->error.value_or(""));
                return answer;
            });
    }
    // Same recording callback on a type that is not storable: it is sent like the others, but left
    // out of the stored queue and dropped by a stop.
    std::shared_ptr<VoidServerRequest> Plain(const std::string& function) {
        return std::make_shared<VoidServerRequest>(
            "Validation", function, DateTime::UtcNow(), [this, function](WebServiceRequest& request) {
                called.push_back(function + ":" + request.result->error.value_or(""));
                return true;
            });
    }
    // The flag alone is not enough: between two requests it is false while the next one still
    // waits in the queue.
    bool Idle() { return manager->requests().empty() && !manager->isRequestInProgress(); }
    // A manager in place of the current one (which goes at once), with its own transport.
    void Replace() {
        // The preferences are left as they are, so the new manager can restore just what the old
        // one had written by then.
        engine::DestroyImmediate(manager);
        manager = NewManager();
        Register(manager);
    }
    // The functions of the stored queue, in order; none without a store.
    static std::vector<std::string> Stored() {
        std::vector<std::string> out;
        const std::optional<std::string> text = Prefs::GetString(PrefName::PendingRequests);
        if (!text) return out;
        // Filled in by the reader with the stored start id, which is not needed here.
        uint32_t startId = 0;
        for (const auto& request : WebServiceRequestManager::ReadPendingRequests(*text, startId))
            out.push_back(request->endpointName);
        return out;
    }
    // Writes the store as an earlier run would have left it, with no manager involved. The first
    // entry is sent with `startRequestId` and each later one with the next id.
    static void Store(std::initializer_list<const char*> functions, uint32_t startRequestId = 0) {
        PendingRequestsNode node;
        node.startRequestId = startRequestId;
        for (const char* function : functions) {
            auto entry = std::make_unique<PendingRequestNode>();
            entry->type = "ValidationRequest";
            ValidationRequest request("Validation", function, DateTime::UtcNow(), nullptr);
            // Gives the request a balance version ending in ":77", by which a test can tell a
            // stored version from one set when the request is sent.
            request.AddCommonParameters(77);
            entry->data = request.ToString();
            node.pendingRequests.push_back(std::move(entry));
        }
        Prefs::SetString(PrefName::PendingRequests, Json::Serialize(node.ToDictionary()));
    }
    // Covers the whole test, across managers and with resends included, in the order in which the
    // server got the calls.
    std::vector<std::string> Functions() {
        std::vector<std::string> out;
        for (const auto& call : server.Calls()) out.push_back(call.function);
        return out;
    }

    ScriptedBackendServer server;
    std::vector<std::unique_ptr<OnlineValidationService>> validation;
    std::vector<std::string> called;
};

// The registered name decides, not the address: the first two services differ in host and still
// collide, and the refused one does not displace the first. Nothing is sent, so the test needs
// only an engine and not the fixture.
TEST(WebServiceRequestManager, RefusesASecondServiceOfTheSameName) {
    engine::Engine engine(engine::testing::QuietSettings());
    auto* requests = engine::GameObject::Create("Requests")->AddComponent<WebServiceRequestManager>();
    OnlineExchangeService first("https://x/v1/UserService/", "key");
    OnlineExchangeService second("https://y/v1/UserService/", "key");
    OnlineChallengeService other("https://x/v1/ChallengeService/", "key");
    EXPECT_TRUE(requests->RegisterWebService(&first));
    EXPECT_FALSE(requests->RegisterWebService(&second));
    EXPECT_TRUE(requests->RegisterWebService(&other));
    EXPECT_EQ(requests->FindWebService("Exchange"), &first);
    EXPECT_EQ(requests->FindWebService("WeeklyChallenge"), &other);
}

TEST_F(RequestManagerTest, OneRequestInFlightAndTheNextLeavesInALaterFrame) {
    for (const char* function : {"A", "B", "C"}) manager->AddRequest(Storable(function));
    // One step is enough for the head of the queue to leave.
    engine.Step(0.02f);
    EXPECT_TRUE(manager->isRequestInProgress());
    ASSERT_TRUE(StepUntil([&] { return called.size() == 1; }));
    // The completion frame sends nothing more.
    EXPECT_FALSE(manager->isRequestInProgress());
    EXPECT_EQ(server.CallCount(), 1u);
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(Functions(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(server.MaxInFlight(), 1);
    // This is the id for the next request: A, B and C took 0, 1 and 2.
    EXPECT_EQ(manager->requestId(), 3u);
    const auto calls = server.Calls();
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].Get("requestId").AsInt(), static_cast<int64_t>(i));
        EXPECT_TRUE(calls[i].Get("balanceVersionFull").IsString());
    }
}

// What each error answer does: the dialog it opens (after stopping), or what the callback sees.
TEST_F(RequestManagerTest, EachErrorAnswerHasItsHandling) {
    // In `callback`, "F:" and an empty text differ: the first means that the callback ran and saw
    // no error, the second that it did not run. A dialog's argument, where it has one, follows the
    // colon.
    struct Case {
        const char* error;
        const char* function;
        bool ignoreError;
        const char* dialog;    // empty: none
        const char* callback;  // empty: not called
        bool stopped;
    };
    // `ignoreError` does not cover every error: "MaintenanceActive" and "UserBanned" stop the
    // queue even with it, while "SessionMissing" then goes to the callback. "LoadingItemMissing"
    // means corrupt save data only for "GetOrCreateUser"; for "F" it is a plain reload. Names are
    // matched by case, so "userbanned" falls through to the general handling.
    const Case cases[] = {
        {"BalanceVersionInvalid", "F", false, "maintenance", "", true},
        {"ClientVersionAheadOfServer", "F", false, "maintenance", "", true},
        {"ClientVersionBehindServer", "F", false, "forcedUpdate", "", true},
        {"ClientVersionInvalid", "F", false, "forcedUpdate", "", true},
        {"MaintenanceActive", "F", true, "maintenance", "", true},
        {"RequestIdAhead", "F", false, "sessionInvalid", "", true},
        {"RequestIdBehind", "F", false, "", "F:", false},
        {"RequestTimeAhead", "F", true, "", "F:RequestTimeAhead", false},
        {"RequestTimeBehind", "F", false, "errorReload:Validation.F", "", true},
        {"SessionNotActive", "F", false, "sessionInvalid", "", true},
        {"LoadingItemMissing", "GetOrCreateUser", true, "saveDataCorruption:LoadingItemMissing", "", true},
        {"LoadingDescriptionMissing", "GetOrCreateUser", false, "saveDataCorruption:LoadingDescriptionMissing", "",
         true},
        {"LoadingItemMissing", "F", false, "errorReload:Validation.F", "", true},
        {"LoadingUidInvalid", "F", true, "", "F:LoadingUidInvalid", false},
        {"ClientVersionBehindOtherUser", "F", false, "forcedUpdate", "", true},
        {"UserBanned", "F", true, "saveDataCorruption:UserBanned", "", true},
        {"SessionMissing", "F", true, "", "F:SessionMissing", false},
        {"SessionMissing", "F", false, "errorReload:Validation.F", "", true},
        {"userbanned", "F", false, "errorReload:Validation.F", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.error) + " " + c.function + (c.ignoreError ? " ignoreError" : ""));
        dialogs.clear();
        called.clear();
        // A case that stopped leaves the manager refusing requests. Reset comes first to drop what
        // the stop kept; Resume alone would send it again in this case.
        manager->Reset();
        manager->Resume();
        const uint32_t idBefore = manager->requestId();
        server.Answer(c.function, std::string(R"({"error":")") + c.error + R"(","errorDetail":"d"})");
        auto request = Storable(c.function);
        request->ignoreError = c.ignoreError;
        manager->AddRequest(request);
        // Waits for whichever comes first, a dialog or a callback. A case that gives neither fails
        // here.
        ASSERT_TRUE(StepUntil([&] { return !dialogs.empty() || !called.empty(); }));
        EXPECT_EQ(dialogs.empty() ? std::string() : dialogs.front(), c.dialog);
        EXPECT_EQ(called.empty() ? std::string() : called.front(), c.callback);
        EXPECT_EQ(manager->canAddRequests(), !c.stopped);
        // The backend already has this request, so it counts as done: it uses up its id and its
        // callback sees no error.
        if (std::string(c.error) == "RequestIdBehind") {
            EXPECT_EQ(manager->requestId(), idBefore + 1);
        }
        // A request that stops the queue uses up no id, so the next one sent gets the same number.
        if (c.stopped) {
            EXPECT_EQ(manager->requestId(), idBefore);
        }
    }
}

// One answer to the head of two storable requests: what is sent next, what is stored, what is
// shown and which callbacks run. A 200 page that is no JSON is a failed connection, like a 500
// and a cut connection: sent again once with "retry", then the queue pauses with both kept.
TEST_F(RequestManagerTest, EachKindOfAnswerSendsStoresShowsAndCallsBackAsItShould) {
    using testing::ScriptedAnswer;
    auto ok = [](const char* body) {
        ScriptedAnswer answer;
        answer.body = body;
        return answer;
    };
    ScriptedAnswer status500;
    status500.status = 500;
    status500.body = "oops";
    ScriptedAnswer html;
    html.body = "<html><body>Sign in to the network</body></html>";
    html.contentType = "text/html";
    ScriptedAnswer cut;
    cut.cut = true;
    struct Case {
        const char* name;
        std::vector<ScriptedAnswer> answers;  // to the head, in turn
        std::vector<std::string> sent;        // functions, "+" for a resend with "retry"
        std::vector<std::string> stored;      // after a background
        const char* dialog;
        std::vector<std::string> callbacks;
        bool paused;
    };
    // Traced for "500 then success": Head fails and goes out again marked "retry", the second
    // answer completes it, and Next follows. Both callbacks run, nothing stays stored and the
    // queue does not pause. With a second 500 instead, Next is never sent and both remain stored.
    const Case cases[] = {
        {"success", {ok("{}")}, {"Head", "Next"}, {}, "", {"Head:", "Next:"}, false},
        {"an empty 200 body", {ok("")}, {"Head", "Next"}, {}, "", {"Head:", "Next:"}, false},
        {"500 twice", {status500, status500}, {"Head", "Head+"}, {"Head", "Next"}, "", {}, true},
        {"500 then success", {status500, ok("{}")}, {"Head", "Head+", "Next"}, {}, "", {"Head:", "Next:"}, false},
        {"HTML twice", {html, html}, {"Head", "Head+"}, {"Head", "Next"}, "", {}, true},
        {"HTML then success", {html, ok("{}")}, {"Head", "Head+", "Next"}, {}, "", {"Head:", "Next:"}, false},
        {"cut twice", {cut, cut}, {"Head", "Head+"}, {"Head", "Next"}, "", {}, true},
        {"MaintenanceActive", {ok(R"({"error":"MaintenanceActive"})")}, {"Head"}, {"Head", "Next"}, "maintenance", {},
         false},
        {"a version error", {ok(R"({"error":"ClientVersionBehindServer"})")}, {"Head"}, {"Head", "Next"},
         "forcedUpdate", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A paused manager stays disabled, so each case starts on a new one.
        Replace();
        dialogs.clear();
        called.clear();
        int connectivityErrors = 0;
        auto onError = manager->ConnectivityErrorEvent.Subscribe([&](const WebServiceRequest&) { ++connectivityErrors; });
        // The server's log runs on through all cases; this marks where the calls of this case
        // begin.
        const size_t before = server.CallCount();
        // Used up in turn, one each time Head arrives. Next has no scripted answer and succeeds.
        for (const ScriptedAnswer& answer : c.answers) server.Answer("Head", answer);
        manager->AddRequest(Storable("Head"));
        manager->AddRequest(Storable("Next"));
        // A stop also counts as idle, since it moves the requests out of the queue into the kept
        // ones. Only the pause after a failed resend needs the second condition.
        ASSERT_TRUE(StepUntil([&] { return Idle() || !manager->enabled(); }));
        // Nothing more leaves on later frames.
        for (int i = 0; i < 5; ++i) engine.Step(0.02f);
        const auto calls = server.Calls();
        std::vector<std::string> sent;
        // A first send carries no "retry" parameter, so its being a bool marks a resend.
        for (size_t i = before; i < calls.size(); ++i)
            sent.push_back(calls[i].function + (calls[i].Get("retry").IsBool() ? "+" : ""));
        EXPECT_EQ(sent, c.sent);
        for (size_t i = before; i < calls.size(); ++i) {
            if (calls[i].Get("retry").IsBool()) {
                EXPECT_EQ(calls[i].Get("reason").AsString(), "connectivity");
            }
        }
        EXPECT_EQ(dialogs.empty() ? std::string() : dialogs.front(), c.dialog);
        EXPECT_EQ(called, c.callbacks);
        // The event belongs to the pause, not to the first failure: "500 then success" raises
        // none.
        EXPECT_EQ(connectivityErrors, c.paused ? 1 : 0);
        // Only a dialog makes the manager refuse requests. A paused one still accepts them and
        // lets them wait.
        EXPECT_EQ(manager->canAddRequests(), *c.dialog == '\0');
        // Going to the background writes what is left of the queue to the store, so this must come
        // before the store is read.
        engine.RaisePause(true);
        engine.RaisePause(false);
        EXPECT_EQ(Stored(), c.stored);
        // Never more than one request in flight.
        EXPECT_EQ(server.MaxInFlight(), 1);
        // Leftovers are neither sent nor stored by the next case.
        manager->Reset();
    }
}

TEST_F(RequestManagerTest, AFailedConnectionIsResentOnceThenPausesUntilResumed) {
    // Nothing listens on this port, so each send ends as a failed connection.
    OnlineValidationService offline("http://127.0.0.1:" + std::to_string(testing::ClosedLoopbackPort()) + "/v1/X/",
                                    "key", manager);
    // Replace the registered transport: a fresh manager with the closed port.
    WebServiceRequestManager* requests = NewManager();
    ASSERT_TRUE(requests->RegisterWebService(&offline));
    int connectivityErrors = 0, pauses = 0;
    auto onError = requests->ConnectivityErrorEvent.Subscribe([&](const WebServiceRequest&) { ++connectivityErrors; });
    auto onPause = requests->PauseEvent.Subscribe([&] { ++pauses; });
    // Both managers are stepped by the same engine; the fixture's own is switched off so that only
    // the new one is at work.
    manager->SetEnabled(false);

    auto request = Storable("Equip");
    requests->AddRequest(request);
    ASSERT_TRUE(StepUntil([&] { return requests->isRequestAutoRetried(); }));
    // The resend uses the same request object with two parameters added, so the test can read them
    // from the pointer it holds.
    EXPECT_TRUE(request->GetParameter("retry")->AsBool());
    EXPECT_EQ(request->GetParameter("reason")->AsString(), "connectivity");
    EXPECT_FALSE(requests->isRequestInProgress());  // sent again next frame
    ASSERT_TRUE(StepUntil([&] { return pauses == 1; }));
    EXPECT_EQ(connectivityErrors, 1);
    EXPECT_FALSE(requests->enabled());
    // The failed request stays at the head of the queue, as the same object with its callback,
    // ready for the resume.
    ASSERT_EQ(requests->requests().size(), 1u);
    EXPECT_EQ(requests->requests().front(), request);
    EXPECT_TRUE(requests->canAddRequests());

    // The request has already had its automatic resend, so one more failure pauses the queue again
    // at once.
    requests->Resume();
    ASSERT_TRUE(StepUntil([&] { return pauses == 2; }));
    EXPECT_EQ(connectivityErrors, 2);  // no second automatic resend
    EXPECT_TRUE(called.empty());

    // A request that sees its own connection failures completes and lets the queue go on.
    requests->RemoveRequests([](const WebServiceRequest&) { return true; });
    requests->Resume();
    auto tolerant = Storable("Tolerant");
    tolerant->ignoreConnectionError = true;
    requests->AddRequest(tolerant);
    ASSERT_TRUE(StepUntil([&] { return !called.empty(); }));
    EXPECT_EQ(called.front(), std::string("Tolerant:") + ServerResultNode::CannotConnectError);
    EXPECT_TRUE(requests->requests().empty());
    // Still the two pauses from before: the failure went to the callback of "Tolerant" instead.
    EXPECT_EQ(pauses, 2);
    // A failed connection uses up no id, even when the request completes through its callback.
    EXPECT_EQ(requests->requestId(), 0u);
}

TEST_F(RequestManagerTest, RestoredIdsContinueFromTheStoredStart) {
    PendingRequestsNode node;
    node.startRequestId = 7;
    for (const char* function : {"First", "Second"}) {
        auto entry = std::make_unique<PendingRequestNode>();
        entry->type = "ValidationRequest";
        entry->data = ValidationRequest("Validation", function, DateTime::UtcNow(), nullptr).ToString();
        node.pendingRequests.push_back(std::move(entry));
    }
    // An entry of a type that cannot be rebuilt is skipped and does not spoil the restore of those
    // around it.
    auto unknown = std::make_unique<PendingRequestNode>();
    unknown->type = "NoSuchRequest";
    unknown->data = "{}";
    node.pendingRequests.push_back(std::move(unknown));
    Prefs::SetString(PrefName::PendingRequests, Json::Serialize(node.ToDictionary()));

    manager->TryRestorePendingRequests();
    // Kept until each is answered; the unknown entry is not kept.
    EXPECT_EQ(Stored(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(manager->requestId(), 7u);
    ASSERT_EQ(manager->requests().size(), 2u);
    // Stops in the gap between the two requests: First has been answered and Second has not left
    // yet.
    ASSERT_TRUE(StepUntil([&] { return server.CallCount() == 1 && !manager->isRequestInProgress(); }));
    // The store is written again after each answer, so a restart at this point would not send
    // First a second time.
    EXPECT_EQ(Stored(), (std::vector<std::string>{"Second"}));
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    // An empty queue removes the entry altogether instead of storing an empty list.
    EXPECT_FALSE(Prefs::Has(PrefName::PendingRequests));
    const auto calls = server.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].function, "First");
    EXPECT_EQ(calls[0].Get("requestId").AsInt(), 7);
    EXPECT_TRUE(calls[0].Get("isPendingRequest").AsBool());
    EXPECT_EQ(calls[1].Get("requestId").AsInt(), 8);
    // First took the stored start 7 and Second took 8, which leaves 9 for the next request.
    EXPECT_EQ(manager->requestId(), 9u);
}

TEST_F(RequestManagerTest, TheIdWrapsAndAUserAnswerStartsTheSessionAtOne) {
    // The start id is 2^32 - 1, the largest 32-bit unsigned value, so the request after it has to
    // wrap to 0. The list is empty, yet its start id is still taken over.
    Prefs::SetString(PrefName::PendingRequests, R"({"_t":"PendingRequestsNode","startRequestId":4294967295,)"
                                                R"("pendingRequests":[]})");
    manager->TryRestorePendingRequests();
    EXPECT_EQ(manager->requestId(), 4294967295u);
    manager->AddRequest(Storable("Last"));
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(manager->requestId(), 0u);
    // Sent as the unsigned number and read here as a 64-bit one, so it must not turn into -1.
    EXPECT_EQ(server.Calls()[0].Get("requestId").AsInt(), 4294967295);

    server.Answer("GetOrCreateUser", R"({"serverTime":1})");
    manager->AddRequest(std::make_shared<UserRequest>("Validation", "GetOrCreateUser", DateTime::UtcNow(), nullptr));
    manager->AddRequest(Plain("NotStorable"));
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    // Two more requests have completed since the id was 0, yet it stands at 1 and not at 2.
    EXPECT_EQ(manager->requestId(), 1u);
}

TEST_F(RequestManagerTest, TheFirstTenEntriesAreStoredAndResentInOrderAfterARestart) {
    std::vector<std::string> expected;
    // The queue becomes R0 to R3, NotKept, then R4 to R11. Its first ten entries are R0 to R3,
    // NotKept and R4 to R8, so nine are stored: R0 to R8. R9 to R11 lie beyond the limit.
    for (int i = 0; i < 12; ++i) {
        manager->AddRequest(Storable("R" + std::to_string(i)));
        // Not stored, but it takes one of the ten places.
        if (i == 3) manager->AddRequest(Plain("NotKept"));
        if (i < 9) expected.push_back("R" + std::to_string(i));
    }
    manager->SetEnabled(false);  // nothing leaves before the background
    engine.RaisePause(true);
    EXPECT_EQ(Stored(), expected);

    // The next start: a new manager and services restore and send them first.
    WebServiceRequestManager* restarted = NewManager();
    Register(restarted);
    restarted->TryRestorePendingRequests();
    // Idle looks at the fixture's manager, so it has to point to the new one. The old one stays
    // disabled and sends nothing of its own queue.
    manager = restarted;
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(Functions(), expected);
    EXPECT_TRUE(called.empty());  // restored requests have no callback
}

// A restored request the backend refuses now drops every restored request, with no dialog and
// nothing stored again, whatever the error: a dialog would come back at every start.
TEST_F(RequestManagerTest, ARestoredRequestMetByAnErrorDropsTheRestoredQueueWithoutADialog) {
    for (const char* error : {"MaintenanceActive", "ClientVersionBehindServer", "BalanceVersionInvalid",
                              "LoadingItemMissing", "SessionMissing"}) {
        SCOPED_TRACE(error);
        // The previous case advanced the id when "Live" completed; a new manager takes its start
        // from the store again.
        Replace();
        dialogs.clear();
        const size_t callsBefore = server.CallCount();
        Store({"Restored1", "Restored2"}, 5);
        server.Answer("Restored1", std::string(R"({"error":")") + error + R"("})");
        manager->TryRestorePendingRequests();
        // Queued behind the two restored requests, but not part of the restored set. It survives
        // the drop and goes out with id 5, which Restored1 did not use up.
        manager->AddRequest(Storable("Live"));
        ASSERT_TRUE(StepUntil([&] { return Idle(); }));
        EXPECT_TRUE(dialogs.empty());
        EXPECT_TRUE(manager->canAddRequests());
        const auto calls = server.Calls();
        std::vector<std::string> sent;
        for (size_t i = callsBefore; i < calls.size(); ++i) sent.push_back(calls[i].function);
        // Restored2 is missing: it was dropped along with the request that met the error, without
        // being sent.
        EXPECT_EQ(sent, (std::vector<std::string>{"Restored1", "Live"}));
        EXPECT_EQ(calls.back().Get("requestId").AsInt(), 5) << "the dropped request does not advance the id";
        EXPECT_EQ(called, (std::vector<std::string>{"Live:"}));
        called.clear();
        EXPECT_TRUE(Stored().empty());
        // A background writes the queue out again, so this shows that the dropped requests are
        // gone from memory as well as from the store.
        engine.RaisePause(true);
        engine.RaisePause(false);
        EXPECT_TRUE(Stored().empty());
    }
}

// A restored request keeps what it was stored with: its balance version, and "isPendingRequest".
// One the backend already has ("RequestIdBehind", answered before a kill) lets the rest go on.
TEST_F(RequestManagerTest, RestoredRequestsKeepTheirStoredBalanceVersionAndARepeatLetsTheRestGoOn) {
    // Repeat goes out with id 3. Its "RequestIdBehind" counts as an answer, so the id moves on and
    // After gets 4.
    Store({"Repeat", "After"}, 3);
    server.Answer("Repeat", R"({"error":"RequestIdBehind"})");
    manager->TryRestorePendingRequests();
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    const auto calls = server.Calls();
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& call : calls) {
        // The 77 was written by Store. Filling in the common parameters afresh when sending would
        // replace it with the current version.
        EXPECT_EQ(call.Get("balanceVersionFull").AsString(), WebServiceRequest::GetBalanceVersionMajor() + ":77");
        EXPECT_TRUE(call.Get("isPendingRequest").AsBool());
    }
    EXPECT_EQ(calls[1].function, "After");
    EXPECT_EQ(calls[1].Get("requestId").AsInt(), 4);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(Prefs::Has(PrefName::PendingRequests));
}

// A kill at any moment after the restore loses nothing: the next start sends every stored
// request that had not been answered, once.
TEST_F(RequestManagerTest, AKillAfterTheRestoreLosesNoStoredRequest) {
    Store({"A", "B", "C"});
    manager->TryRestorePendingRequests();
    // Killed before anything left: the manager is gone without a background or quit.
    Replace();
    // The first restore left the store in place, so this one finds A, B and C again.
    manager->TryRestorePendingRequests();
    // Killed again once A has been answered.
    ASSERT_TRUE(StepUntil([&] { return server.CallCount() == 1 && !manager->isRequestInProgress(); }));
    // By now the store holds only B and C, since A was taken out when its answer came.
    Replace();
    manager->TryRestorePendingRequests();
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    // Counted over all three managers: the first sent nothing, the second sent A, and the third
    // sent B and C.
    EXPECT_EQ(Functions(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(Prefs::Has(PrefName::PendingRequests));
}

// Stop keeps the storable requests, stored at once; Resume sends them first, in order, and a
// request refused while stopped is never sent nor called back.
TEST_F(RequestManagerTest, TwelveRequestsKeptByAStopGoOutInOrderAfterTheResume) {
    // Holds everything in the queue, so that the stop finds all the requests still unsent.
    manager->SetEnabled(false);
    std::vector<std::string> kept;
    for (int i = 0; i < 12; ++i) {
        kept.push_back("K" + std::to_string(i));
        manager->AddRequest(Storable(kept.back()));
    }
    // Not storable, so the stop drops it: twelve requests are kept, not thirteen, and its callback
    // never runs.
    manager->AddRequest(Plain("Dropped"));
    manager->Stop();
    EXPECT_TRUE(manager->requests().empty());
    EXPECT_EQ(manager->keptRequests().size(), 12u);
    // The limit of ten applies to the store only. K10 and K11 are kept in memory, so they go out
    // after a resume but would not be there after a restart.
    EXPECT_EQ(Stored(), std::vector<std::string>(kept.begin(), kept.begin() + 10));
    manager->AddRequest(Storable("Refused"));
    EXPECT_TRUE(called.empty());
    EXPECT_TRUE(manager->requests().empty());

    // Also undoes the SetEnabled(false) from the start of the test; otherwise nothing would leave.
    manager->Resume();
    manager->AddRequest(Storable("Accepted"));
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    std::vector<std::string> expected;
    for (const auto& function : kept) expected.push_back(function + ":");
    expected.push_back("Accepted:");
    // Requests kept by a stop are the same objects as before, so their callbacks run. Restored
    // ones are rebuilt from text and have none.
    EXPECT_EQ(called, expected);
    EXPECT_TRUE(manager->keptRequests().empty());
    const auto calls = server.Calls();
    // The ids run from 0 to 12 without a gap: twelve kept requests and the accepted one. The
    // refused one took none.
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].Get("requestId").AsInt(), static_cast<int64_t>(i));
}

TEST_F(RequestManagerTest, NothingBlocksTheQueue) {
    // No service is registered as "Nowhere", so there is nothing to send this with. It completes
    // with an error through its callback, and the queue moves on to Next.
    manager->AddRequest(
        std::make_shared<ValidationRequest>("Nowhere", "Lost", DateTime::UtcNow(), [this](WebServiceRequest& request) {
            called.push_back("Lost:" + request.result->error.value_or(""));
            return true;
        }));
    manager->AddRequest(Storable("Next"));
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(called, (std::vector<std::string>{std::string("Lost:") + WebServiceRequestManager::UnknownWebServiceError,
                                                "Next:"}));

    // A callback that throws counts as one that answered false.
    auto throwing =
        std::make_shared<ValidationRequest>("Validation", "Throws", DateTime::UtcNow(),
                                            [](WebServiceRequest&) -> bool { throw std::runtime_error("broken"); });
    // The server answers this one with success; the failure comes from the callback alone. The
    // exception must be caught by the manager, or it would leave the engine step and end the test.
    manager->AddRequest(throwing);
    // Despite its name it is not kept: it waits behind the throwing request and is dropped with
    // the rest of the queue.
    manager->AddRequest(Storable("Kept"));
    ASSERT_TRUE(StepUntil([&] { return !dialogs.empty(); }));
    EXPECT_EQ(dialogs.front(), "errorReload:Validation.Throws");
    EXPECT_FALSE(manager->canAddRequests());
    // The reload dialog drops the queue and the store: nothing of this run goes out again.
    EXPECT_FALSE(Prefs::Has(PrefName::PendingRequests));
    EXPECT_TRUE(manager->keptRequests().empty());
}

TEST_F(RequestManagerTest, CancellingTheRequestInFlightIgnoresItsAnswerAndAdvancesTheId) {
    auto request = Storable("Cancelled");
    manager->AddRequest(request);
    manager->AddRequest(Storable("Next"));
    // Puts the request in flight first, since the cancel is meant to meet one that has already
    // been sent.
    engine.Step(0.02f);
    ASSERT_TRUE(manager->isRequestInProgress());
    request->Cancel();
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(called, (std::vector<std::string>{"Next:"}));
    // The backend may have handled the cancelled request, so its id 0 counts as used. Next takes
    // 1, which leaves 2.
    EXPECT_EQ(manager->requestId(), 2u);
}

}  // namespace
}  // namespace brenmoor
