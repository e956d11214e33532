// The guild endpoints against a loopback server: what each operation sends, which results
// reach their callbacks with their guild error, and the two guild-validation calls kept across
// restarts.
#include <gtest/gtest.h>

#include "BackendLoopback.h"
#include "backend/services/OnlineGuildService.h"
#include "backend/services/OnlineGuildValidationService.h"
#include "data/nodes/GuildNodes.h"
#include "social/guilds/library/Guild.h"

namespace brenmoor {
namespace {

using testing::BackendLoopbackTest;
using testing::ScriptedBackendServer;

// Runs the guild service and the guild-validation service on one manager. They post to different
// folders of the same server, so the recorded folder tells which of them sent a call.
class GuildEndpointsTest : public BackendLoopbackTest {
protected:
    void SetUp() override {
        BackendLoopbackTest::SetUp();
        guilds = std::make_unique<OnlineGuildService>(server.Url("GuildService"), "key", nullptr, manager);
        validation =
            std::make_unique<OnlineGuildValidationService>(server.Url("ValidationService"), "key", nullptr, manager);
        // Both services are registered before any test makes a call.
        manager->RegisterWebService(guilds.get());
        manager->RegisterWebService(validation.get());
    }
    // True when the manager holds no request and is not busy with one; the call count alone would
    // not show that the answers were handled.
    bool Idle() { return manager->requests().empty() && !manager->isRequestInProgress(); }
    // The call's own parameters, in order.
    static std::string Keys(const testing::RecordedCall& call) {
        std::string keys;
        const JsonValue parsed = call.Parameters();
        // Loops over the named local above, which keeps the parsed object alive until the loop
        // ends.
        for (const auto& [key, value] : parsed.AsObject()) {
            if (key == "now" || key == "balanceVersionFull" || key == "requestId" || key == "clientVersion" ||
                key == "sendTime" || key == "platform")
                continue;
            // Text values keep their JSON quotes, so guildId="G1" cannot be mistaken for a bare
            // number or word.
            keys += (keys.empty() ? "" : ",") + key + "=" + Json::Serialize(value);
        }
        return keys;
    }
    std::vector<std::string> Sent(size_t count) {
        // EXPECT is used because ASSERT cannot return from a function that has a value. After a
        // timeout the calls that did arrive are still returned, and the caller's comparison shows
        // which ones are absent.
        EXPECT_TRUE(StepUntil([&] { return Idle() && server.CallCount() == count; }));
        std::vector<std::string> sent;
        // The space is added even when no parameters follow, which is why some expected lines end
        // in one, such as "GuildService/LeaveGuild ".
        for (const auto& call : server.Calls()) sent.push_back(call.folder + "/" + call.function + " " + Keys(call));
        return sent;
    }

    ScriptedBackendServer server;
    std::unique_ptr<OnlineGuildService> guilds;
    std::unique_ptr<OnlineGuildValidationService> validation;
};

// Calls run in the order of the expected list: twenty from the guild service, then two from the
// validation service.
TEST_F(GuildEndpointsTest, EachOperationSendsItsFunctionAndParameters) {
    OwnDetailGuildNode guild;
    guild.avatarId = 4;
    guild.name = "Foxes";
    guild.description = "";  // empty: left out
    guild.language = "en";
    // Enums are sent as numbers: Private goes out as joinPolicy=2 and Competitive on the next line
    // as playStyle=1.
    guild.joinPolicy = JoinPolicy::Private;
    guild.playStyle = PlayStyle::Competitive;
    guilds->FindRecommendedGuilds(std::string("de"), 0.25f, nullptr);
    // With every filter unset, the body has no parameters of its own.
    guilds->FindGuilds(std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr);
    // Casual is sent as playStyle=0: a filter that is set goes out even when its number is zero,
    // and only an unset one is left out.
    guilds->FindGuilds(std::string("fr"), JoinPolicy::Apply, PlayStyle::Casual, std::string("Fox"), nullptr);
    guilds->GetGuild("G1", nullptr);
    guilds->GetGuilds({"G1", "G2"}, nullptr);
    guilds->GetUserGuild("U1", nullptr);
    guilds->GetOwnGuildInfo(nullptr);
    guilds->JoinGuild("G1", nullptr);
    guilds->GetGuildApplications(nullptr);
    guilds->SendGuildApplication("G1", nullptr);
    guilds->AcceptGuildApplication("U2", nullptr);
    guilds->RejectGuildApplication("U3", nullptr);
    guilds->GetGuildInvites(nullptr);
    guilds->SendGuildInvite("U4", nullptr);
    guilds->RejectGuildInvite("G2", nullptr);
    guilds->LeaveGuild(nullptr);
    // The same record is later passed to CreateGuild, and both bodies hold the same five keys; the
    // empty description appears in neither.
    guilds->UpdateGuild(guild);
    guilds->RemoveGuildUser("U5", nullptr);
    // Role numbers are not consecutive positions: Manager is sent as 100.
    guilds->UpdateGuildUserRole("U6", Role::Manager, nullptr);
    guilds->HideChat("M1");
    validation->CreateGuild(guild, nullptr);
    validation->SetDisableGuildInvites(true);
    // Waits for all 22 calls before comparing, so the order is checked as well as the content.
    EXPECT_EQ(Sent(22), (std::vector<std::string>{
                            "GuildService/FindRecommendedGuilds language=\"de\",casualRatio=0.25",
                            "GuildService/FindGuilds ",
                            "GuildService/FindGuilds language=\"fr\",joinPolicy=1,playStyle=0,searchText=\"Fox\"",
                            "GuildService/GetGuild guildId=\"G1\"",
                            "GuildService/GetGuilds guildIds=[\"G1\",\"G2\"]",
                            "GuildService/GetUserGuild userId=\"U1\"",
                            "GuildService/GetOwnGuildInfo ",
                            "GuildService/JoinGuild guildId=\"G1\"",
                            "GuildService/GetGuildApplications ",
                            "GuildService/SendGuildApplication guildId=\"G1\"",
                            "GuildService/AcceptGuildApplication otherUserId=\"U2\"",
                            "GuildService/RejectGuildApplication otherUserId=\"U3\"",
                            "GuildService/GetGuildInvites ",
                            "GuildService/SendGuildInvite otherUserId=\"U4\"",
                            "GuildService/RejectGuildInvite guildId=\"G2\"",
                            "GuildService/LeaveGuild ",
                            "GuildService/UpdateGuild avatarId=4,name=\"Foxes\",language=\"en\",joinPolicy=2,playStyle=1",
                            "GuildService/RemoveGuildUser otherUserId=\"U5\"",
                            "GuildService/UpdateGuildUserRole otherUserId=\"U6\",role=100",
                            "GuildService/HideChat messageId=\"M1\"",
                            "ValidationService/CreateGuild avatarId=4,name=\"Foxes\",language=\"en\",joinPolicy=2,playStyle=1",
                            "ValidationService/SetDisableGuildInvites value=true",
                        }));
    // Indexes 0 to 19 are the guild service's calls, whose requestId must be absent or null; 20
    // and 21 are CreateGuild and SetDisableGuildInvites, which must have one.
    const auto calls = server.Calls();
    // Only the two guild-validation requests are kept across restarts: they carry an id.
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].Get("requestId").IsNull(), i < 20) << calls[i].function;
}

// Covers an empty text in each form it can take: an optional that is set but empty, a node's field
// and a field of the library's guild record.
TEST_F(GuildEndpointsTest, AnEmptyLanguageIsLeftOutOfEveryBody) {
    // Only name and language are set. The untouched avatar, policy and play style still go out as
    // 0, so it is empty text that is dropped, not zero numbers.
    OwnDetailGuildNode guild;
    guild.name = "Foxes";
    guild.language = "";
    // CreateGuild takes this record as well as the node used in the test above, and must drop the
    // empty language from both.
    guilds::Guild settings;  // the library's record, as the menus build it
    settings.name("Owls");
    settings.language("");
    guilds->FindRecommendedGuilds(std::string(), 0.5f, nullptr);
    // The empty language and the empty search text are treated like unset ones, which leaves
    // playStyle=1 alone in the body.
    guilds->FindGuilds(std::string(), std::nullopt, PlayStyle::Competitive, std::string(), nullptr);
    guilds->UpdateGuild(guild);
    validation->CreateGuild(settings, nullptr);
    EXPECT_EQ(Sent(4), (std::vector<std::string>{
                           "GuildService/FindRecommendedGuilds casualRatio=0.5",
                           "GuildService/FindGuilds playStyle=1",
                           "GuildService/UpdateGuild avatarId=0,name=\"Foxes\",joinPolicy=0,playStyle=0",
                           "ValidationService/CreateGuild avatarId=0,name=\"Owls\",joinPolicy=0,playStyle=0",
                       }));
}

TEST_F(GuildEndpointsTest, GuildErrorsReachTheCallbacksThatTakeThem) {
    // Both errors arrive with status 200; the text in "error" is turned into the guild error the
    // callbacks read.
    server.Answer("JoinGuild", R"({"error": "UserInGuild"})");
    server.Answer("SendGuildInvite", R"({"error": "GuildJoinPolicyInvalid"})");
    // One response fills both parts of the summary: the guild with its channel, and a list with
    // one application.
    server.Answer("GetOwnGuildInfo",
                  R"({"guild": {"id": "G1", "name": "Foxes", "channel": "topic", "ownerUserId": "me"},
                      "applications": [{"guildId": "G1", "userId": "U1"}]})");
    std::vector<std::string> got;
    // Uses the result without a null check: an answer with a guild error still delivers a result
    // object.
    guilds->JoinGuild("G1", [&](const IOwnDetailGuildResultNode* result) {
        got.push_back("join " + std::string(engine::EnumName(result->guildError())));
    });
    guilds->SendGuildInvite("U4", [&](const IGuildInviteResultNode* result) {
        // On an error the result exists but its invite is null, and the added text records that.
        got.push_back("invite " + std::string(engine::EnumName(result->guildError())) +
                      (result->GetInvite() == nullptr ? " without invite" : ""));
    });
    guilds->GetOwnGuildInfo([&](const IOwnGuildSummaryResultNode* result) {
        // A failed ASSERT leaves only this lambda. Nothing is then added to the list, so the wait
        // below runs to its deadline and fails too.
        ASSERT_NE(result->GetGuild(), nullptr);
        got.push_back("own " + *result->GetGuild()->GetChannel() + " " +
                      std::to_string(result->GetApplications().size()));
    });
    // Waits for the callbacks, not the call count, since it is their results that are compared.
    ASSERT_TRUE(StepUntil([&] { return got.size() == 3; }));
    // The list also fixes the order: callbacks are expected in the order the requests were made.
    EXPECT_EQ(got, (std::vector<std::string>{"join UserInGuild", "invite GuildJoinPolicyInvalid without invite",
                                             "own topic 1"}));
    EXPECT_TRUE(dialogs.empty()) << "these requests take their errors themselves";
}

}  // namespace
}  // namespace brenmoor
