// The main job's whole run as a new player starts it: from the first start-up through an
// offline DeathMatch and its end screens back to the main menu, with nothing logged as an
// error or a warning (a missing template, a shipped record that does not fit).
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "root/OfflineMatchRun.h"

namespace brenmoor::testing {
namespace {

struct MainJobCleanRun : Startup {
    MainJobCleanRun() {
        BackendStandIn::Set(nullptr);
        freshPlayer = true;
    }
};

TEST_F(MainJobCleanRun, AWholeOfflineDeathMatchLogsNoErrorAndNoWarning) {
    Launch();
    // As the main job starts its run: with the main menu's scene, the run skipping the
    // tutorials the main menu offers a new player, on the way back too.
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::Get().ActiveSceneName() == GameConstants::MAIN_MENU_SCENE; }));
    std::vector<std::string> printed;
    OfflineMatchRun run(GameMode::DeathMatch, [&printed](const std::string& line) { printed.push_back(line); });
    bool done = false;
    for (int frame = 0; frame < 60 * 300 && !done; ++frame) {
        done = run.Tick();
        engine.Step(1.0f / 60.0f);
    }
    ASSERT_TRUE(done) << "the walk did not come back to the main menu";
    EXPECT_FALSE(run.failed()) << (printed.empty() ? std::string("nothing printed") : printed.back());
    std::vector<std::string> logged;
    for (const engine::LogRecord& record : log.Records())
        if (record.level >= engine::LogLevel::Warning) logged.push_back(record.message);
    EXPECT_TRUE(logged.empty()) << logged.size() << " warnings or errors, the first: " << logged.front();
}

}  // namespace
}  // namespace brenmoor::testing
