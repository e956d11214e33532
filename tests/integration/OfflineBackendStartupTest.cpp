// Without a backend the start-up builds the offline services: the account is the offline user
// record in "json_save", the matchmaker hands out placeholder tokens, and a change made during
// an offline match is written on quit, on background and when the match ends.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "EndlessToItsEnd.h"
#include "StartupFixture.h"
#include "backend/requests/ConnectionValidator.h"
#include "backend/requests/WebService.h"
#include "backend/services/IMatchmakerService.h"
#include "engine/http/HttpClient.h"
#include "data/items/MatchItems.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "offline/backend/OfflineChestService.h"
#include "offline/backend/OfflineValidationService.h"
#include "match/GameManager.h"
#include "offline/backend/OfflineChallengeService.h"
#include "offline/backend/OfflineGuildService.h"
#include "offline/backend/OfflineUserService.h"
#include "menus/settings/SettingsMenu.h"
#include "root/OfflineMatchRun.h"

namespace brenmoor::testing {
namespace {

// Opens the file anew on each call, so it sees what is on disk at that moment and not what a
// service holds in memory. A file that cannot be opened gives an empty string.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts what would leave the device; answers nothing.
class CountingHttpClient final : public engine::IHttpClient {
public:
    // The completion is dropped without being called. The running count doubles as the request's
    // id, so ids start at 1 and do not repeat.
    std::uint64_t Send(engine::HttpRequest, engine::HttpCompletion) override { return ++sent; }
    void Cancel(std::uint64_t) override {}
    std::uint64_t sent = 0;
};

// The offline record answers the account, as in the game (no stand-in installed).
struct OfflineStartup : Startup {
    OfflineStartup() { BackendStandIn::Set(nullptr); }
};

TEST_F(OfflineStartup, TheAccountIsTheOfflineRecordAndTheOfflineServicesAnswer) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    ASSERT_NE(mc->offlineUserService, nullptr);
    ASSERT_NE(mc->localUser, nullptr);
    EXPECT_EQ(mc->localUser->userId, "OfflineUserId");
    EXPECT_TRUE(std::filesystem::exists(dataDir / "json_save"));
    // The members are declared as interfaces; the cast shows which implementation start-up put
    // behind them.
    EXPECT_NE(dynamic_cast<OfflineGuildService*>(mc->guildService.get()), nullptr);
    EXPECT_EQ(mc->offlineChallengeService, dynamic_cast<OfflineChallengeService*>(mc->challengeService.get()));
    std::string token;
    // The token is compared right after the call with no frame stepped, so the answer has to come
    // before GetToken returns. A missing field leaves its side of the "@" empty.
    mc->matchmakerService->GetToken(1, [&](const TokenResultNode& result) {
        token = result.token.value_or("") + "@" + result.clusterName.value_or("");
    });
    EXPECT_EQ(token, "OfflineToken@OfflineServer");
}

TEST_F(OfflineStartup, AChangeMadeDuringAMatchIsWrittenOnQuitOnBackgroundAndWhenItEnds) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    // Held by pointer so that the case can drop the run in the middle of the match.
    auto run = std::make_unique<OfflineMatchRun>(GameMode::DeathMatch, [](const std::string&) {});
    // Waits up to 1200 frames, 20 seconds of match time. Tick returning true would mean that the
    // run ended before its match began.
    for (int frame = 0; frame < 60 * 20 && !mc->gameManager->hasGameStarted(); ++frame) {
        ASSERT_FALSE(run->Tick());
        engine.Step(1.0f / 60.0f);
    }
    ASSERT_TRUE(mc->gameManager->hasGameStarted());
    mc->offlineUserService->AddFriendsWithFacebook({"fb-friend"}, "token", nullptr);
    EXPECT_TRUE(mc->offlineUserService->isDirty());
    EXPECT_EQ(ReadText(dataDir / "json_save").find("fb-friend"), std::string::npos) << "not during the match";
    // Called directly, the quit handler writes the save but the program goes on, so the same match
    // serves the next two checks.
    mc->OnApplicationQuit();
    EXPECT_NE(ReadText(dataDir / "json_save").find("fb-friend"), std::string::npos);
    // So does going to the background, and the end of the match.
    mc->offlineUserService->AddFriendsWithFacebook({"fb-second"}, "token", nullptr);
    // Sent as a pair, so the program is back in the foreground for the rest of the match.
    mc->OnApplicationPause(true);
    mc->OnApplicationPause(false);
    EXPECT_NE(ReadText(dataDir / "json_save").find("fb-second"), std::string::npos);
    mc->offlineUserService->AddFriendsWithFacebook({"fb-third"}, "token", nullptr);
    // The run is dropped before the game is destroyed; the third friend is looked for only after
    // both.
    run.reset();
    mc->gameManager->TryDestroyGame();
    EXPECT_NE(ReadText(dataDir / "json_save").find("fb-third"), std::string::npos);
    // The next start reads it.
    OfflineUserService::Settings settings;
    // A second service with its own storage object over the same directory knows only what reached
    // the file. All three friends in order show that each later write kept the earlier ones.
    settings.storage = std::make_shared<LocalDataStorage>(dataDir.string());
    OfflineUserService restarted(nullptr, std::move(settings));
    ASSERT_NE(restarted.friendsNode(), nullptr);
    EXPECT_EQ(restarted.friendsNode()->friendIds,
              (std::vector<std::string>{"fb-friend", "fb-second", "fb-third"}));
}

TEST_F(OfflineStartup, AnOfflineMatchIsGrantedOnTheDeviceWithoutARequestAndTheSaveReadsBackTheSameUser) {
    // One client serves both classes, so a single count covers their requests. It is installed
    // before Launch to include those of start-up.
    auto http = std::make_shared<CountingHttpClient>();
    WebService::SetHttpClient(http);
    ConnectionValidator::SetHttpClient(http);
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    EXPECT_NE(dynamic_cast<OfflineValidationService*>(mc->validationService.get()), nullptr);
    EXPECT_NE(dynamic_cast<OfflineChestService*>(mc->chestService.get()), nullptr);
    std::vector<std::string> lines;
    auto run = std::make_unique<OfflineMatchRun>(GameMode::EndlessMode,
                                                 [&](const std::string& line) { lines.push_back(line); });
    const bool ended = PlayEndlessToItsEnd(engine, *run);
    // The run's output is joined first so that a match that did not end prints all of it.
    std::string said;
    for (const std::string& line : lines) said += line + "\n";
    ASSERT_TRUE(ended) << said;
    // The answer came (a match without pellets or kills may grant nothing).
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "offline match: back at the main menu");
    // The player's standing ("level ...", "chest ... waits ...") follows the granted rewards.
    std::string granted;
    // Keeps the last line that matches. The two wordings need separate tests, because "no rewards
    // granted" does not begin with "offline match: granted". With no match the string stays empty
    // and the check below fails.
    for (const std::string& line : lines)
        if (line.find("offline match: granted") == 0 || line == "offline match: no rewards granted") granted = line;
    EXPECT_TRUE(granted.find("offline match: granted") == 0 || granted == "offline match: no rewards granted")
        << granted;
    EXPECT_EQ(LocalUserNodeExtensions::FindItem<GameEquipmentItemNode>(*mc->offlineUserService->localUserNode()),
              nullptr)
        << "the grant used the registration up";
    run.reset();
    mc->gameManager->TryDestroyGame();
    // Read after the match is destroyed, so the zero covers start-up, play, the grant and the
    // leaving.
    EXPECT_EQ(http->sent, 0u) << "nothing left the device";

    OfflineUserService::Settings settings;
    settings.storage = std::make_shared<LocalDataStorage>(dataDir.string());
    OfflineUserService restarted(nullptr, std::move(settings));
    restarted.GetOrCreateUser("analytics", nullptr);
    ASSERT_NE(restarted.localUserNode(), nullptr);
    // Comparing the JSON text covers the whole record: a value lost or altered between writing and
    // reading would make the two differ.
    EXPECT_EQ(restarted.localUserNode()->ToJSONString(), mc->offlineUserService->localUserNode()->ToJSONString());
    // The clients are set on the classes and would outlast this case, so later cases would send
    // into this counter.
    WebService::SetHttpClient(nullptr);
    ConnectionValidator::SetHttpClient(nullptr);
}

}  // namespace
TEST_F(OfflineStartup, TheGuildInviteSwitchOfTheSettingsReachesTheSavedRecord) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    auto& send = SettingsServices::Get().setDisableGuildInvites;
    ASSERT_TRUE(static_cast<bool>(send));
    // No match is running, so the change is written at once: the file is read with no frame
    // stepped in between. The text searched for has no space after the colon, as the save is
    // written.
    send(true);
    EXPECT_NE(ReadText(dataDir / "json_save").find("\"disableGuildInvites\":true"), std::string::npos);
}

}  // namespace brenmoor::testing
