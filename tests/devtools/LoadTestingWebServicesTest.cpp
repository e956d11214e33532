// The bots' backend services and request queue against a loopback backend: each bot index keeps
// its own installation id and (protected) session token, the first sign-in carries the ids and
// later calls the session header, request ids follow the user answer, and the errors that stop a
// queue stop that bot's queue alone.
#include <gtest/gtest.h>

#include "LoadTestingLoopback.h"
#include "core/time/GameDateTime.h"
#include "engine/platform/CredentialVault.h"

namespace brenmoor::testing {
namespace load_testing_web_services_test {

using load_testing_loopback::BackendCall;
using load_testing_loopback::LoadTestingBackend;
using load_testing_loopback::LoadTestingLoopbackTest;

// One bot's queue with its user and validation services.
struct BotBackend {
    BotBackend(int index, const LoadTestingBackendSettings& settings)
        : queue(&clock),
          user(index, settings.userServiceUrl, settings.apiKey, &clock, &queue),
          validation(index, settings.validationServiceUrl, settings.apiKey, &clock, &queue) {
        queue.RegisterWebService(&user);
        queue.RegisterWebService(&validation);
    }
    bool Idle() const { return queue.requests().empty() && !queue.isRequestInProgress(); }

    GameDateTime clock;
    LoadTestingWebServiceRequestManager queue;
    LoadTestingUserService user;
    LoadTestingValidationService validation;
};

class LoadTestingWebServicesTest : public LoadTestingLoopbackTest {
protected:
    bool Drive(std::vector<BotBackend*> bots, const std::function<bool()>& done) {
        return RunUntil(done, [&] {
            for (BotBackend* bot : bots) bot->queue.ProcessQueue();
        });
    }
    LoadTestingBackend backend;
};

TEST_F(LoadTestingWebServicesTest, ANewBotIndexStoresANewInstallationIdThatTheSameIndexKeeps) {
    EXPECT_FALSE(Prefs::RawHas("LoadTesting_InstallationId_3"));
    BotBackend first(3, backend.Settings());
    const std::string id = first.user.installationId();
    EXPECT_EQ(id.size(), 36u) << id;
    EXPECT_EQ(Prefs::RawGetString("LoadTesting_InstallationId_3", ""), id) << "stored at once";
    EXPECT_EQ(BotBackend(3, backend.Settings()).user.installationId(), id);
    EXPECT_NE(BotBackend(4, backend.Settings()).user.installationId(), id);
    EXPECT_EQ(Prefs::RawGetString("LoadTesting_InstallationId_3", ""), id);
}

TEST_F(LoadTestingWebServicesTest, TheFirstSignInCarriesTheIdsAndLaterCallsTheProtectedSessionToken) {
    backend.Default("GetOrCreateUser", [] { return std::string(R"({"sessionToken":"tok-1","serverTime":1})"); });
    BotBackend bot(0, backend.Settings());
    int answers = 0;
    bot.user.GetOrCreateUser("analytics-1", [&](UserResultNode& result) {
        EXPECT_FALSE(result.error.has_value());
        ++answers;
    });
    ASSERT_TRUE(Drive({&bot}, [&] { return answers == 1 && bot.Idle(); }));
    EXPECT_EQ(bot.queue.requestId(), 1u) << "after a user answer";

    const std::string stored = Prefs::RawGetString("LoadTesting_SessionToken_0", "");
    EXPECT_TRUE(engine::CredentialVault::IsProtected(stored)) << "never in the clear";
    EXPECT_EQ(CredentialPrefs::Get("LoadTesting_SessionToken_0"), "tok-1");

    bot.validation.ChangeName("Bot_0");
    ASSERT_TRUE(Drive({&bot}, [&] { return bot.Idle() && backend.Calls().size() == 2; }));
    // The same index again: the stored session signs in without the ids.
    BotBackend again(0, backend.Settings());
    again.user.GetOrCreateUser("analytics-1", [&](UserResultNode&) { ++answers; });
    ASSERT_TRUE(Drive({&again}, [&] { return answers == 2 && again.Idle(); }));

    const std::vector<BackendCall> calls = backend.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].folder + "/" + calls[0].function, "UserService/GetOrCreateUser");
    EXPECT_EQ(calls[0].Get("installationId").AsString(), bot.user.installationId());
    EXPECT_EQ(calls[0].Get("analyticsId").AsString(), "analytics-1");
    EXPECT_EQ(calls[0].sessionHeader, "");
    EXPECT_TRUE(calls[0].Get("balanceVersionFull").AsString().ends_with(":0")) << "balance version 0";

    EXPECT_EQ(calls[1].folder + "/" + calls[1].function, "ValidationService/ChangeName");
    EXPECT_EQ(calls[1].Get("name").AsString(), "Bot_0");
    EXPECT_EQ(calls[1].Get("requestId").AsInt(), 1) << "the first storable request after the user answer";
    EXPECT_EQ(calls[1].sessionHeader, "tok-1");
    EXPECT_EQ(bot.queue.requestId(), 2u);

    EXPECT_FALSE(calls[2].Has("installationId"));
    EXPECT_FALSE(calls[2].Has("analyticsId"));
    EXPECT_EQ(calls[2].sessionHeader, "tok-1");
}

TEST_F(LoadTestingWebServicesTest, SessionMissingReachesTheCaller) {
    backend.Answer("GetOrCreateUser", R"({"error":"SessionMissing"})");
    BotBackend bot(0, backend.Settings());
    std::vector<std::string> errors;
    bot.user.GetOrCreateUser("a", [&](UserResultNode& result) { errors.push_back(result.error.value_or("")); });
    bot.validation.EquipFlag(4);
    ASSERT_TRUE(Drive({&bot}, [&] { return bot.Idle(); }));
    EXPECT_EQ(errors, (std::vector<std::string>{"SessionMissing"}));
    EXPECT_EQ(backend.Functions(), (std::vector<std::string>{"GetOrCreateUser", "EquipFlag"}));
    EXPECT_FALSE(Prefs::RawHas("LoadTesting_SessionToken_0"));
}

TEST_F(LoadTestingWebServicesTest, AnErrorThatStopsAQueueStopsThatBotAloneAndRequestIdBehindCountsAsDone) {
    struct Row {
        const char* error;
        bool stops;
    };
    const Row rows[] = {{"MaintenanceActive", true}, {"SessionNotActive", true}, {"NotAnError", true},
                        {"RequestIdBehind", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.error);
        LoadTestingBackend server;
        server.Answer("ChangeName", std::string(R"({"error":")") + row.error + R"("})");
        BotBackend stopped(0, server.Settings());
        BotBackend other(1, server.Settings());
        stopped.validation.ChangeName("Bot_0");
        stopped.validation.EquipSkin(5);
        other.validation.EquipFlag(6);
        other.validation.EquipEgg(7);
        ASSERT_TRUE(Drive({&stopped, &other}, [&] {
            return other.Idle() && server.Calls("ChangeName").size() == 1 && (row.stops || stopped.Idle());
        }));
        for (int i = 0; i < 10; ++i) {
            stopped.queue.ProcessQueue();
            Frame();
        }
        EXPECT_EQ(server.Calls("EquipFlag").size() + server.Calls("EquipEgg").size(), 2u) << "the other bot goes on";
        if (row.stops) {
            EXPECT_TRUE(server.Calls("EquipSkin").empty());
            ASSERT_EQ(stopped.queue.requests().size(), 2u);
            EXPECT_EQ(stopped.queue.requests().front()->endpointName, "ChangeName") << "kept at the head";
            EXPECT_TRUE(stopped.queue.isRequestInProgress());
            EXPECT_EQ(stopped.queue.requestId(), 0u);
        } else {
            EXPECT_EQ(server.Calls("EquipSkin").size(), 1u);
            EXPECT_EQ(server.Calls("EquipSkin").front().Get("requestId").AsInt(), 1);
            EXPECT_TRUE(stopped.Idle());
        }
    }
}

}  // namespace load_testing_web_services_test
}  // namespace brenmoor::testing
