// The guild gift and guild presence endpoints against a loopback server: what each call sends,
// which calls survive a restart, and which failures reach the caller.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BackendLoopback.h"
#include "backend/services/OnlineGuildGiftService.h"
#include "backend/services/OnlineGuildPresenceService.h"

namespace brenmoor {
namespace {

using testing::BackendLoopbackTest;
using testing::ScriptedAnswer;
using testing::ScriptedBackendServer;

// Both services are built on the base fixture's manager and post to one server, the gifts under
// ValidationService and the presences under GuildService. The manager is given raw pointers to
// them, so they must stay alive for as long as a test steps it.
class GuildGiftPresenceEndpointsTest : public BackendLoopbackTest {
protected:
    void SetUp() override {
        BackendLoopbackTest::SetUp();
        gifts = std::make_unique<OnlineGuildGiftService>(server.Url("ValidationService"), "key", manager, nullptr);
        presences = std::make_unique<OnlineGuildPresenceService>(server.Url("GuildService"), "key", manager, nullptr);
        manager->RegisterWebService(gifts.get());
        manager->RegisterWebService(presences.get());
    }
    bool Idle() { return manager->requests().empty() && !manager->isRequestInProgress(); }
    // "folder/function key=value,..." without the common keys; "+id" when the call is stored.
    std::vector<std::string> Sent(size_t count) {
        // Waiting for the count alone would not do: the server has a call before its answer comes
        // back, and the tests read what the callbacks did right after this. A surplus call makes
        // the count miss and the wait fail. EXPECT is used since ASSERT cannot stand in a function
        // that returns a value.
        EXPECT_TRUE(StepUntil([&] { return Idle() && server.CallCount() == count; }));
        std::vector<std::string> sent;
        for (const auto& call : server.Calls()) {
            std::string keys;
            const JsonValue parsed = call.Parameters();
            for (const auto& [key, value] : parsed.AsObject()) {
                if (key == "now" || key == "balanceVersionFull" || key == "requestId" || key == "clientVersion" ||
                    key == "sendTime" || key == "platform")
                    continue;
                // Json::Serialize keeps the quotes, so a text reads transactionId="t-1" while a
                // number would stand bare. A call with no keys of its own ends in the blank after
                // its name.
                keys += (keys.empty() ? "" : ",") + key + "=" + Json::Serialize(value);
            }
            sent.push_back(call.folder + "/" + call.function + " " + keys +
                           (call.Get("requestId").IsNull() ? "" : " +id"));
        }
        return sent;
    }

    ScriptedBackendServer server;
    std::unique_ptr<OnlineGuildGiftService> gifts;
    std::unique_ptr<OnlineGuildPresenceService> presences;
};

TEST_F(GuildGiftPresenceEndpointsTest, EachCallSendsItsFunctionAndParameters) {
    server.Answer("GetGuildPresences", R"({"presences":[{"userId":"a","state":1},{"userId":"b"}]})");
    // An empty message is not sent as a key: this call carries just its transactionId, while the
    // next one also has a message, with its quotes escaped.
    gifts->CreateGuildIapGift("t-1", "");
    gifts->CreateGuildIapGift("t-2", "for the \"team\"");
    int claimed = 0;
    gifts->ClaimGuildGift("65000000ABC", [&](ServerResultNode* result) {
        ASSERT_NE(result, nullptr);
        EXPECT_FALSE(result->HasError());
        ++claimed;
    });
    // A start value no answer here gives: 2 then proves the callback ran, and 0 would mean an
    // answer without a list.
    size_t answered = 99;
    std::shared_ptr<IRequest> request = presences->GetGuildPresences([&](PresencesResultNode* result) {
        ASSERT_NE(result, nullptr);
        answered = result->presences ? result->presences->size() : 0;
    });
    EXPECT_NE(request, nullptr);
    EXPECT_EQ(Sent(4), (std::vector<std::string>{
                           "ValidationService/CreateGuildIapGift transactionId=\"t-1\" +id",
                           "ValidationService/CreateGuildIapGift transactionId=\"t-2\",message=\"for the \\\"team\\\"\" +id",
                           "ValidationService/ClaimGuildGift messageId=\"65000000ABC\" +id",
                           "GuildService/GetGuildPresences ",
                       }));
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(answered, 2u);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(GuildGiftPresenceEndpointsTest, AFailedPresenceReachesTheCallerWhileAFailedClaimShowsTheErrorScreen) {
    ScriptedAnswer cut;
    cut.cut = true;
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        std::string error;  // what the callback reads; empty: any text
    };
    const Case cases[] = {
        {"an error result", {200, R"({"error":"NotInGuild"})"}, "NotInGuild"},
        {"a connection cut", cut, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Answer("GetGuildPresences", c.answer);
        // Stays unset until the callback runs, which tells a call never answered from one answered
        // without error text.
        std::optional<std::string> error;
        presences->GetGuildPresences(
            [&](PresencesResultNode* result) { error = result != nullptr ? result->error.value_or("") : "null"; });
        ASSERT_TRUE(StepUntil([&] { return error.has_value(); }));
        // The text for a cut connection is left open, but it must not be empty, since that is what
        // the callback records for a result without an error.
        if (c.error.empty())
            EXPECT_FALSE(error->empty());
        else
            EXPECT_EQ(*error, c.error);
        EXPECT_TRUE(dialogs.empty());
    }

    server.Answer("ClaimGuildGift", R"({"error":"GiftExpired"})");
    int claimed = 0;
    gifts->ClaimGuildGift("65000000ABC", [&](ServerResultNode*) { ++claimed; });
    // This failure ends in the dialog, so the wait is for that; the claim's callback must not have
    // run by then.
    ASSERT_TRUE(StepUntil([&] { return !dialogs.empty(); }));
    EXPECT_EQ(claimed, 0);
    // One dialog for one failure, named by service and function; the name is GuildGift, not the
    // ValidationService folder the call is posted under.
    EXPECT_EQ(dialogs, (std::vector<std::string>{"errorReload:GuildGift.ClaimGuildGift"}));
}

}  // namespace
}  // namespace brenmoor
