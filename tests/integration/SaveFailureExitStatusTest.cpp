// The program itself, run on a device whose disk takes no save: the failure is told once and
// plainly, the save is tried again, and the program's exit status says that the last save
// failed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScopedTempDir.h"

namespace brenmoor::testing {
namespace {

namespace fs = std::filesystem;

// The program beside the test programs' folder of the build tree.
fs::path Program() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "brenmoor"; }

struct ProgramRun {
    int status = -1;
    std::string errors;
    size_t Count(const std::string& part) const {
        size_t n = 0;
        for (size_t at = errors.find(part); at != std::string::npos; at = errors.find(part, at + 1)) ++n;
        return n;
    }
};

// Runs the program headless on a data folder until the main menu is up (or as the extra
// arguments say), its error output read through a pipe. `prepare` runs in the child just before
// the program starts: the device's limits.
ProgramRun RunProgram(const fs::path& dataDir, const std::vector<std::string>& extra, void (*prepare)(const fs::path&)) {
    std::vector<std::string> arguments = {Program().string(), "--data-dir", dataDir.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    ProgramRun run;
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return run;
    const pid_t child = ::fork();
    if (child == 0) {
        const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nothing < 0 || ::dup2(pipe[1], 2) < 0 || ::dup2(nothing, 1) < 0) ::_exit(120);
        if (prepare != nullptr) prepare(dataDir);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(121);
    }
    ::close(pipe[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        run.errors.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipe[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// Files the program writes may hold 1 KB at most: the preferences fit, the game's save does not
// (as on a disk that is all but full). A write past the limit fails, it does not stop the program.
void LimitFileSize(const fs::path&) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// A few seconds of frames: a new player's start-up saves at once.
const std::vector<std::string> kStartUp = {"--frames", "300"};

struct SaveFailureExitStatus : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Program())) << Program() << " is built with the tests";
        fs::create_directories(dataDir);
    }
    ScopedTempDir temp{"brenmoor-save-failure"};
    fs::path dataDir = temp.path() / "data";
};

TEST_F(SaveFailureExitStatus, ASaveThatCannotBeWrittenIsToldOnceAndTheExitStatusSaysSo) {
    // A device that takes the save: a clean run.
    ProgramRun ok = RunProgram(dataDir, kStartUp, nullptr);
    EXPECT_EQ(ok.status, 0) << ok.errors;
    EXPECT_EQ(ok.Count("could not be written"), 0u) << ok.errors;

    // A new device on a disk that takes no save.
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    ProgramRun failed = RunProgram(dataDir, kStartUp, LimitFileSize);
    EXPECT_NE(failed.status, 0) << failed.errors;
    EXPECT_EQ(failed.Count("The offline save could not be written"), 1u) << "told once, though tried again\n"
                                                                         << failed.errors;
    EXPECT_EQ(failed.Count("brenmoor: the last save of the game could not be written"), 1u) << failed.errors;
    EXPECT_FALSE(fs::exists(dataDir / "json_save"));
    EXPECT_TRUE(fs::exists(dataDir / "preferences.txt")) << "the preferences were saved: only the save failed";
}

}  // namespace
}  // namespace brenmoor::testing
