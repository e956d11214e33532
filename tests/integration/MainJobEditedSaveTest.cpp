// The main job (the program with --offline-match) started on a save edited by hand: the player
// holds more experience than the first level needs while the level tutorial is still offered.
// The job skips the tutorial and takes the levels the save has waiting (their level-up screens)
// before it plays its match, instead of standing on the main menu behind a level-up that a
// reloaded scene took away.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "SavedRewardTotals.h"
#include "data/items/PlayerItems.h"
#include "support/ScopedTempDir.h"

namespace brenmoor::testing {
namespace main_job_edited_save {
namespace {

namespace fs = std::filesystem;

// The program beside the test programs' folder of the build tree.
fs::path Program() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "brenmoor"; }

struct Ran {
    std::string output;
    int status = -1;
};

Ran RunProgram(const std::string& arguments) {
    Ran ran;
    const std::string command = "timeout 900 " + Program().string() + " " + arguments + " 2>&1";
    FILE* out = ::popen(command.c_str(), "r");
    if (out == nullptr) return ran;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) ran.output.append(buffer, n);
    const int status = ::pclose(out);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The experience count of the save's player level, set to `count`.
bool SetExperience(const fs::path& file, int count) {
    std::string text = ReadAll(file);
    const size_t level = text.find("\"_t\":\"PlayerLevelItemNode\"");
    const size_t field = level == std::string::npos ? level : text.find("\"count\":", level);
    if (field == std::string::npos) return false;
    const size_t from = field + 8;
    const size_t to = text.find_first_not_of("0123456789", from);
    text.replace(from, to - from, std::to_string(count));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return true;
}

int SavedLevel(const fs::path& file) {
    const std::unique_ptr<GameSaveNode> save = saved_rewards::ReadSave(file);
    if (save == nullptr || save->user == nullptr || !save->user->items) return -1;
    for (const auto& item : *save->user->items)
        if (const auto* level = dynamic_cast<const PlayerLevelItemNode*>(item.get())) return level->level;
    return -1;
}

TEST(MainJobEditedSave, ExperienceBeyondTheLevelWithTheTutorialOfferedIsTakenBeforeTheMatch) {
    ASSERT_TRUE(fs::exists(Program())) << Program() << " is built with the tests";
    ScopedTempDir data("brenmoor-edited-save");
    const std::string dataDir = " --data-dir " + data.path().string();
    // A first start writes a new player's save; its tutorial is not played.
    const Ran first = RunProgram("--frames 120" + dataDir);
    ASSERT_EQ(first.status, 0) << first.output;
    const fs::path save = data.path() / "json_save";
    ASSERT_EQ(SavedLevel(save), 1);
    ASSERT_TRUE(SetExperience(save, 1000)) << ReadAll(save);

    // Long enough for the start-up's level-ups and the match's start, not its end.
    const Ran job = RunProgram("--offline-match deathmatch --frames 3600" + dataDir);
    EXPECT_EQ(job.status, 0) << job.output;
    EXPECT_EQ(job.output.find("[Error]"), std::string::npos) << job.output;
    EXPECT_NE(job.output.find("brenmoor: offline match: past the level screen"), std::string::npos) << job.output;
    EXPECT_NE(job.output.find("brenmoor: main menu reached at frame"), std::string::npos) << job.output;
    EXPECT_NE(job.output.find("brenmoor: offline match: DeathMatch against bots"), std::string::npos) << job.output;
    EXPECT_GT(SavedLevel(save), 1) << "the levels are in the save";
}

}  // namespace
}  // namespace main_job_edited_save
}  // namespace brenmoor::testing
