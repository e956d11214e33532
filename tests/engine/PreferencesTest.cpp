#include "engine/Preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace brenmoor::engine {
namespace {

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

TEST_F(PreferencesTest, InterruptedSaveLeavesTheOldFileWhole) {
    Preferences prefs(dir);
    prefs.SetInt("a", 1);
    prefs.SetString("b", "old");
    ASSERT_TRUE(prefs.Save());

    prefs.SetInt("a", 2);
    prefs.SetString("b", "new");
    prefs.InterruptNextSaveForTesting(10);
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(std::filesystem::exists(dir / "preferences.txt.tmp"));  // the torn temporary is left

    Preferences reread(dir);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetInt("a"), 1);
    EXPECT_EQ(reread.GetString("b"), "old");

    // The next good save replaces it.
    ASSERT_TRUE(prefs.Save());
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetString("b"), "new");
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
    EXPECT_TRUE(prefs.Load());
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("b"), 3);
    EXPECT_FALSE(prefs.HasKey("c"));
    EXPECT_FALSE(prefs.HasKey("d"));
}

}  // namespace
}  // namespace brenmoor::engine
