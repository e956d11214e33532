#include "engine/Preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"

namespace brenmoor::engine {
namespace {

// What the last load said it dropped of a damaged file ("" when it said nothing).
std::string Dropped(const LogCapture& log) {
    const std::string said = "these were dropped: ";
    for (const std::string& message : log.Messages())
        if (size_t at = message.find(said); at != std::string::npos) return message.substr(at + said.size());
    return "";
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("prefs_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(PreferencesTest, TypedValuesSurviveSaveAndLoad) {
    Preferences prefs(dir);
    EXPECT_TRUE(prefs.Load());  // no file yet: empty store
    prefs.SetInt("count", -7);
    prefs.SetFloat("volume", 0.1f);
    prefs.SetString("name with blank", "line1\nline2 100% \xc3\xa9");
    prefs.SetString("empty", "");
    EXPECT_TRUE(prefs.Save());

    Preferences again(dir);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetInt("count"), -7);
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);
    EXPECT_EQ(again.GetString("name with blank"), "line1\nline2 100% \xc3\xa9");
    EXPECT_TRUE(again.HasKey("empty"));
    EXPECT_EQ(again.GetString("empty", "x"), "");
    // Another kind under the key reads as the default.
    EXPECT_EQ(again.GetInt("volume", 5), 5);
    EXPECT_EQ(again.GetString("count", "d"), "d");
    EXPECT_EQ(again.KindOf("count"), Preferences::ValueKind::Int);
    again.DeleteKey("count");
    EXPECT_FALSE(again.HasKey("count"));
}

// The store a save generation writes: every key tells the generation, so a file mixing two
// saves, or cut short, is seen.
void FillGeneration(Preferences& prefs, int generation) {
    prefs.DeleteAll();
    prefs.SetInt("generation", generation);
    for (int i = 0; i < 400; ++i)
        prefs.SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + generation % 26)));
}

// Whole content of one generation; -1 when the file is torn or mixed.
int WholeGeneration(const std::filesystem::path& dir) {
    Preferences read(dir);
    if (!read.Load() || !read.HasKey("generation")) return -1;
    const int generation = read.GetInt("generation");
    const std::string expected(200, static_cast<char>('a' + generation % 26));
    for (int i = 0; i < 400; ++i)
        if (read.GetString("key" + std::to_string(i)) != expected) return -1;
    return generation;
}

size_t TemporaryFiles(const std::filesystem::path& dir) {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind("preferences.txt.", 0) == 0) ++n;
    return n;
}

// A process killed at any moment of its saves leaves the old or the new file, whole.
TEST_F(PreferencesTest, AProcessKilledDuringSavesLeavesAWholeFile) {
    {
        Preferences first(dir);
        FillGeneration(first, 1);
        ASSERT_TRUE(first.Save());
    }
    for (int round = 0; round < 25; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Preferences prefs(dir);
            for (int generation = 2;; ++generation) {
                FillGeneration(prefs, generation);
                if (!prefs.Save()) ::_exit(3);
            }
        }
        ::usleep(static_cast<useconds_t>(2000 + (round * 7919) % 15000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: a save failed";
        EXPECT_GE(WholeGeneration(dir), 1) << "round " << round;
    }
    // What a killed save leaves behind is at most its own temporary file each, removed when
    // the next program takes the folder.
    EXPECT_LE(TemporaryFiles(dir), 25u);
    Preferences next(dir);
    std::string error;
    ASSERT_TRUE(next.LockFolder(error)) << error;
    EXPECT_EQ(TemporaryFiles(dir), 0u);
    EXPECT_GE(WholeGeneration(dir), 1);
}

// Two programs saving at once (each their own store) never leave an empty or mixed file, and
// a save that reports success wrote a whole file.
TEST_F(PreferencesTest, TwoProcessesSavingAtOnceLeaveAWholeFile) {
    std::filesystem::create_directories(dir);
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            Preferences prefs(dir);
            for (int i = 0; i < 40; ++i) {
                FillGeneration(prefs, 10 + c);
                if (!prefs.Save()) ::_exit(3);
            }
            ::_exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const int generation = WholeGeneration(dir);
    EXPECT_TRUE(generation == 10 || generation == 11) << generation;
    EXPECT_EQ(TemporaryFiles(dir), 0u);
}

// A link placed where a temporary file might go is never written through.
TEST_F(PreferencesTest, ASaveNeverWritesThroughALink) {
    std::filesystem::create_directories(dir);
    const std::filesystem::path victim = dir / "victim";
    { std::ofstream(victim) << "keep"; }
    std::filesystem::create_symlink(victim, dir / "preferences.txt.tmp");
    Preferences prefs(dir);
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());
    std::ifstream in(victim);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "keep");
}

TEST_F(PreferencesTest, ASecondInstanceOnTheFolderIsRefused) {
    std::filesystem::create_directories(dir);
    std::string error;
    auto first = std::make_unique<Preferences>(dir);
    ASSERT_TRUE(first->LockFolder(error)) << error;
    Preferences second(dir);
    EXPECT_FALSE(second.LockFolder(error));
    EXPECT_NE(error.find("in use by another instance"), std::string::npos) << error;
    first.reset();  // the first program ends
    EXPECT_TRUE(second.LockFolder(error)) << error;
}

TEST_F(PreferencesTest, UnusableDataFoldersAreRefused) {
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "file") << "x"; }
    std::string error;
    EXPECT_TRUE(Preferences::CheckFolder(dir / "new" / "folder", error)) << error;
    EXPECT_FALSE(Preferences::CheckFolder(dir / "file", error));
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
    EXPECT_FALSE(Preferences::CheckFolder(dir / "file" / "under", error));
    EXPECT_FALSE(Preferences::CheckFolder("", error));
    EXPECT_EQ(error, "the data folder is empty");
    if (::geteuid() != 0) {  // permissions do not bind the superuser
        std::filesystem::create_directories(dir / "locked");
        std::filesystem::permissions(dir / "locked",
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(Preferences::CheckFolder(dir / "locked", error));
        std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
    }
}

TEST_F(PreferencesTest, FileIsPrivateToTheUser) {
    Preferences prefs(dir);
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());
    struct stat st {};
    ASSERT_EQ(::stat((dir / "preferences.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(PreferencesTest, MalformedFileGivesAnEmptyStoreAndBadLinesAreSkipped) {
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "preferences.txt") << "garbage\n"; }
    Preferences prefs(dir);
    EXPECT_FALSE(prefs.Load());
    EXPECT_FALSE(prefs.HasKey("garbage"));

    { std::ofstream(dir / "preferences.txt") << "brenmoor-preferences 1\ni a 12x\ni b 3\ns c %zz\nq d 1\ni\n"; }
    LogCapture log;
    EXPECT_TRUE(prefs.Load());
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("b"), 3);
    EXPECT_FALSE(prefs.HasKey("c"));
    EXPECT_FALSE(prefs.HasKey("d"));
    EXPECT_EQ(Dropped(log), "a (unreadable value), c (unreadable value), d (unreadable value), line 6 (not a record)");
}

// A file cut short (a damaged disk, a copy that stopped) ends in the middle of a record: the
// whole records before it are kept, and the cut one is dropped, never loaded cut short.
TEST_F(PreferencesTest, ATornFileKeepsItsWholeRecordsAndNamesTheCutOne) {
    std::filesystem::create_directories(dir);
    {
        Preferences written(dir);
        written.SetInt("Count", 7);
        written.SetString("PendingRequests", "{\"requests\":[1,2]}");
        written.SetString("Zone", "eu");
        ASSERT_TRUE(written.Save());
    }
    std::string text;
    {
        std::ifstream in(dir / "preferences.txt", std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Case {
        size_t cutAt;
        std::vector<std::string> kept;
        std::string dropped;
    };
    const size_t pending = text.find("s PendingRequests");
    const size_t zone = text.find("s Zone");
    ASSERT_NE(pending, std::string::npos);
    ASSERT_NE(zone, std::string::npos);
    const std::vector<Case> cases = {
        {text.size(), {"Count", "PendingRequests", "Zone"}, ""},
        {zone - 3, {"Count"}, "PendingRequests (cut off at the end of the file)"},
        {zone - 1, {"Count"}, "PendingRequests (cut off at the end of the file)"},  // only its line end lost
        {zone, {"Count", "PendingRequests"}, ""},
        {zone + 4, {"Count", "PendingRequests"}, "line 4 (cut off at the end of the file)"},
        {text.size() - 1, {"Count", "PendingRequests"}, "Zone (cut off at the end of the file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cutAt);
        { std::ofstream(dir / "preferences.txt", std::ios::binary | std::ios::trunc) << text.substr(0, c.cutAt); }
        Preferences prefs(dir);
        LogCapture log;
        EXPECT_TRUE(prefs.Load());
        for (const char* key : {"Count", "PendingRequests", "Zone"})
            EXPECT_EQ(prefs.HasKey(key), std::find(c.kept.begin(), c.kept.end(), key) != c.kept.end()) << key;
        if (prefs.HasKey("PendingRequests")) {
            EXPECT_EQ(prefs.GetString("PendingRequests"), "{\"requests\":[1,2]}");
        }
        EXPECT_EQ(Dropped(log), c.dropped);
    }
}

}  // namespace
}  // namespace brenmoor::engine
