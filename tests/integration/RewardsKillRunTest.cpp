// The program itself killed at random moments across the end of an offline DeathMatch and its
// reward screens, then started again: every reward the rewards screen had printed as granted
// before the kill is in the save, and no save is ever torn.
//
// Each kill plays a whole match from the same start (a few seconds), so the run is sized by
// settings: BRENMOOR_KILL_RUNS kills (4 by default; none in a sanitized tree unless asked),
// BRENMOOR_KILL_JOBS programs at once (2), BRENMOOR_KILL_SEED for the moments (random, printed).
// Half the kills fall in the match's end, half in the reward screens. The full run:
//   BRENMOOR_KILL_RUNS=300 BRENMOOR_KILL_JOBS=3 build/release/tests/integration_tests
//       --gtest_filter='RewardsKillRun.*'
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "SavedRewardTotals.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "support/ScopedTempDir.h"
#include "support/TestPaths.h"

extern char** environ;

namespace brenmoor::testing {
namespace rewards_kill_run {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using saved_rewards::GrantedLines;
using saved_rewards::ReadSave;
using saved_rewards::SavedTotal;

// The program beside the test programs' folder of the build tree.
fs::path Program() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "brenmoor"; }

int Setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

// The two stretches the kills fall in: the match's end (from a second of match time before it
// to the rewards screen's first granted line) and the reward screens (from that line to the
// program's end).
constexpr const char* kMatchEnds = "offline match: time left 1 s";
constexpr const char* kRewardsShown = "offline match: granted ";
// Longer than any whole run takes.
constexpr auto kRunLimit = std::chrono::seconds(kSanitized ? 600 : 120);

struct Finished {
    std::string output;
    int status = -1;      // the exit status, or 128 + the signal
    bool killed = false;  // by this test, at its moment
    bool timedOut = false;
    // Seconds from the start to each mark's line and to the end; none for a mark not seen.
    std::optional<double> matchEnds;
    std::optional<double> rewardsShown;
    double ended = 0.0;
};

// Runs the program; with `kill`, kills it (SIGKILL) `kill->second` seconds after the first line
// holding `kill->first`.
Finished Play(const std::vector<std::string>& extra, std::optional<std::pair<std::string, double>> kill) {
    Finished run;
    std::vector<std::string> arguments = {Program().string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return run;
    }
    const Clock::time_point started = Clock::now();
    const auto since = [&started] { return std::chrono::duration<double>(Clock::now() - started).count(); };
    std::optional<Clock::time_point> killAt;
    bool signalled = false;
    char buffer[4096];
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (killAt && !signalled && now >= *killAt) {
            ::kill(child, SIGKILL);
            signalled = run.killed = true;
        }
        if (!signalled && now - started > kRunLimit) {
            ::kill(child, SIGKILL);
            signalled = run.timedOut = true;
        }
        int wait = 1000;
        if (killAt && !signalled)
            wait = static_cast<int>(std::clamp<long long>(
                std::chrono::duration_cast<std::chrono::milliseconds>(*killAt - now).count(), 0, 1000));
        pollfd readable{out[0], POLLIN, 0};
        const int ready = ::poll(&readable, 1, wait);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        const size_t from = run.output.size() > 64 ? run.output.size() - 64 : 0;
        run.output.append(buffer, static_cast<size_t>(n));
        if (!run.matchEnds && run.output.find(kMatchEnds, from) != std::string::npos) run.matchEnds = since();
        if (!run.rewardsShown && run.output.find(kRewardsShown, from) != std::string::npos) run.rewardsShown = since();
        if (kill && !killAt && run.output.find(kill->first, from) != std::string::npos)
            killAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kill->second));
    }
    ::close(out[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return run;
    run.ended = since();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // A kill that came after the program had ended by itself is no kill.
    if (run.killed && WIFEXITED(status)) run.killed = false;
    return run;
}

// The data folder's files as a new run finds them (the lock is the program's own).
void CopyDataFolder(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from))
        if (entry.path().filename() != ".lock") fs::copy(entry.path(), to / entry.path().filename());
}

bool HasErrorLine(const std::string& output) { return output.find("[Error]") != std::string::npos; }

struct Kill {
    std::string after;    // the line the moment counts from
    double moment = 0.0;  // seconds after it
    Finished killedRun;
    bool saveWasThere = false;
    std::unique_ptr<GameSaveNode> afterKill;
    bool backupWasThere = false;
    std::unique_ptr<GameSaveNode> backupAfterKill;
    Finished nextStart;
    std::unique_ptr<GameSaveNode> afterNextStart;
};

const std::vector<std::string> kMatch = {"--offline-match", "deathmatch"};
// A second of frames: the start-up up to the main menu, which reads the save.
const std::vector<std::string> kStartUp = {"--frames", "60"};

std::vector<std::string> With(const fs::path& dataDir, std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--data-dir", dataDir.string()});
    return arguments;
}

struct RewardsKillRun : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Program())) << Program() << " is built with the tests";
        DescriptionDatabase::SetInstance(
            DescriptionDatabase::FromJson(ReadSourceFile("assets/BalanceData/DescriptionDatabase.json")));
    }
    void TearDown() override { DescriptionDatabase::SetInstance(nullptr); }
    ScopedTempDir temp{"brenmoor-kill-run"};
};

TEST_F(RewardsKillRun, EveryRewardShownBeforeAKillIsInTheSaveAndNoSaveIsTorn) {
    // A sanitized program plays a match many times slower: there the kills run when asked for.
    const int kills = Setting("BRENMOOR_KILL_RUNS", kSanitized ? 0 : 4);
    if (kills < 1) GTEST_SKIP() << "no kills asked for (BRENMOOR_KILL_RUNS)";
    const int jobs = std::max(1, Setting("BRENMOOR_KILL_JOBS", 2));
    const unsigned seed = static_cast<unsigned>(Setting("BRENMOOR_KILL_SEED", static_cast<int>(std::random_device{}() >> 1)));
    std::cout << "kill run: " << kills << " kills, " << jobs << " at once, BRENMOOR_KILL_SEED=" << seed << std::endl;

    // The start every kill plays from: a new player's save at the main menu.
    const fs::path base = temp.path() / "base";
    fs::create_directories(base);
    const Finished first = Play(With(base, kStartUp), std::nullopt);
    ASSERT_EQ(first.status, 0) << first.output;
    const std::unique_ptr<GameSaveNode> start = ReadSave(base / "json_save");
    ASSERT_NE(start, nullptr) << "the start-up wrote no save";

    // One whole run from there measures the two stretches.
    const fs::path whole = temp.path() / "whole";
    CopyDataFolder(base, whole);
    const Finished measured = Play(With(whole, kMatch), std::nullopt);
    ASSERT_EQ(measured.status, 0) << measured.output;
    ASSERT_FALSE(HasErrorLine(measured.output)) << measured.output;
    ASSERT_TRUE(measured.matchEnds && measured.rewardsShown && *measured.matchEnds < *measured.rewardsShown)
        << measured.output;
    const double matchEnd = *measured.rewardsShown - *measured.matchEnds;
    const double rewardScreens = measured.ended - *measured.rewardsShown;

    // Kills alternate between the stretches; the k-th of n in a stretch lands at a random point
    // of its k-th slice, so that every part of both is hit whatever the count.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> within(0.0, 1.0);
    std::vector<Kill> results(static_cast<size_t>(kills));
    const int inRewards = kills / 2;
    const int inMatchEnd = kills - inRewards;
    for (int i = 0; i < kills; ++i) {
        Kill& kill = results[static_cast<size_t>(i)];
        const bool rewards = i % 2 == 1;
        const int k = i / 2;
        kill.after = rewards ? kRewardsShown : kMatchEnds;
        kill.moment = (rewards ? rewardScreens / inRewards : matchEnd / inMatchEnd) * (k + within(random));
    }
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i; (i = next.fetch_add(1)) < kills;) {
            Kill& kill = results[static_cast<size_t>(i)];
            const fs::path dir = temp.path() / ("kill-" + std::to_string(i));
            // The stretches were timed in another run, and a loaded machine runs each at its own
            // pace: a kill in the reward screens that came after the end is played again earlier,
            // at last right at the first granted line.
            for (int attempt = 0;; ++attempt) {
                fs::remove_all(dir);
                CopyDataFolder(base, dir);
                kill.killedRun = Play(With(dir, kMatch), std::make_pair(kill.after, kill.moment));
                if (kill.killedRun.killed || kill.after != kRewardsShown || attempt == 3) break;
                kill.moment = attempt < 2 ? kill.moment / 2.0 : 0.0;
            }
            kill.saveWasThere = fs::exists(dir / "json_save");
            kill.afterKill = ReadSave(dir / "json_save");
            kill.backupWasThere = fs::exists(dir / "json_save_backup");
            kill.backupAfterKill = ReadSave(dir / "json_save_backup");
            kill.nextStart = Play(With(dir, kStartUp), std::nullopt);
            kill.afterNextStart = ReadSave(dir / "json_save");
            fs::remove_all(dir);
        }
    };
    std::vector<std::thread> workers;
    for (int j = 0; j < std::min(jobs, kills); ++j) workers.emplace_back(work);
    for (std::thread& worker : workers) worker.join();

    int killed = 0;
    int afterShown = 0;
    for (size_t i = 0; i < results.size(); ++i) {
        const Kill& kill = results[i];
        SCOPED_TRACE("kill " + std::to_string(i) + " " + std::to_string(kill.moment) + " s after \"" + kill.after +
                     "\"");
        ASSERT_FALSE(kill.killedRun.timedOut) << kill.killedRun.output;
        if (kill.killedRun.killed) ++killed;
        EXPECT_FALSE(HasErrorLine(kill.killedRun.output)) << kill.killedRun.output;
        // Whole files only: the last save written, never part of one.
        ASSERT_TRUE(kill.saveWasThere);
        EXPECT_NE(kill.afterKill, nullptr) << "torn save";
        if (kill.backupWasThere) {
            EXPECT_NE(kill.backupAfterKill, nullptr) << "torn backup";
        }
        EXPECT_EQ(kill.nextStart.status, 0) << kill.nextStart.output;
        EXPECT_FALSE(HasErrorLine(kill.nextStart.output)) << kill.nextStart.output;
        ASSERT_NE(kill.afterNextStart, nullptr) << kill.nextStart.output;

        std::map<std::string, int64_t> shown;
        for (const saved_rewards::ShownReward& reward : GrantedLines(kill.killedRun.output))
            shown[reward.name] += reward.count;
        if (!shown.empty() && kill.killedRun.killed) ++afterShown;
        for (const auto& [name, count] : shown) {
            const std::optional<int64_t> was = SavedTotal(*start, name);
            const std::optional<int64_t> now = SavedTotal(*kill.afterNextStart, name);
            ASSERT_TRUE(was && now) << name;
            EXPECT_GE(*now - *was, count) << count << " " << name << " were shown as granted; the next start has "
                                          << (*now - *was) << "\n"
                                          << kill.killedRun.output.substr(kill.killedRun.output.size() > 1500
                                                                              ? kill.killedRun.output.size() - 1500
                                                                              : 0);
        }
    }
    std::cout << "kill run: " << killed << " of " << kills << " runs killed before their end, " << afterShown
              << " after the rewards had been shown" << std::endl;
    // Half the kills count from the rewards shown: the run must have checked some.
    if (inRewards > 0) {
        EXPECT_GT(afterShown, 0);
    }
}

}  // namespace
}  // namespace rewards_kill_run
}  // namespace brenmoor::testing
