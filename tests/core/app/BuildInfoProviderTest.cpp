/*
 * Checks what the build information providers derive from two sources: text assets shipped with
 * the build and values kept in preferences between runs. The fixture creates a private directory
 * tree holding both and fixes the application version at 5.12.3. Each test writes its assets and
 * stored values before it constructs the provider that should find them. Constructing a second
 * provider on the same preferences plays the part of a later look at the same installation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/app/BuildInfoProvider.h"
#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/platform/PlatformRuntime.h"

using namespace brenmoor;

namespace {

struct BuildInfo : ::testing::Test {
    // Members are initialised in the order they are declared, so root has to stay first: the
    // engine settings and the preferences both point into the directories MakeRoot creates.
    BuildInfo() : root(MakeRoot()), engine(Settings(root)), prefs(root / "data") {
        // The platform runtime is shared by the whole process, so it is reset here and again in
        // the destructor to keep the version from leaking into other tests.
        engine::PlatformRuntime::Reset();
        engine::PlatformRuntime::Get().device.applicationVersion = "5.12.3";
    }
    ~BuildInfo() override {
        engine::PlatformRuntime::Reset();
        std::filesystem::remove_all(root);
    }
    static std::filesystem::path MakeRoot() {
        // The counter separates fixtures within one process, the process id separates processes:
        // with id 4711 the names end in 4711-1, 4711-2 and so on.
        static int n = 0;
        auto dir = std::filesystem::temp_directory_path() /
                   ("brenmoor-buildinfo-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "assets");
        std::filesystem::create_directories(dir / "data");
        return dir;
    }
    static engine::EngineSettings Settings(const std::filesystem::path& dir) {
        engine::EngineSettings s;
        s.assetsRoot = dir / "assets";
        s.dataPath = dir / "data";
        return s;
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // provider reads it. Writing the same name again replaces the old text.
    void Asset(const std::string& name, const std::string& text) { std::ofstream(root / "assets" / name) << text; }

    std::filesystem::path root;
    engine::Engine engine;
    engine::Preferences prefs;
};

}  // namespace

TEST_F(BuildInfo, AFirstRunSeesAnUpdateAndDropsThePendingBalanceVersion) {
    Asset("BalanceVersion.txt", "balanceVersion = 41\n");
    Asset("buildnumber.txt", "ab-1234\n");
    // Announced for the previous version. The update discards it, so the 41 from the asset is
    // reported below instead of 57.
    prefs.SetInt("PendingBalanceVersion", 57);
    DefaultBuildInfoProvider provider(&prefs);
    EXPECT_TRUE(provider.isNewApplicationVersion());
    EXPECT_EQ(provider.previousApplicationVersion(), "");
    EXPECT_EQ(prefs.GetString("ApplicationVersion"), "5.12.3");
    EXPECT_FALSE(prefs.HasKey("PendingBalanceVersion"));
    EXPECT_EQ(provider.latestBalanceVersion(), 41);
    EXPECT_EQ(provider.balanceDataVersion(), 41);
    EXPECT_EQ(provider.buildBalanceDataVersion(), 41);
    EXPECT_EQ(provider.shortApplicationVersion(), "5.12");
    EXPECT_EQ(provider.buildId(), "1234");

    std::vector<std::pair<std::string, std::string>> metadata;
    provider.SetCrashReportMetadata([&](const std::string& k, const std::string& v) { metadata.emplace_back(k, v); });
    EXPECT_EQ(metadata,
              (std::vector<std::pair<std::string, std::string>>{{"buildId", "1234"}, {"balanceVersion", "41"}}));

    DefaultBuildInfoProvider second(&prefs);
    EXPECT_FALSE(second.isNewApplicationVersion()) << "only the first provider of a run sees the update";
}

TEST_F(BuildInfo, TheSameVersionKeepsTheAnnouncedBalanceVersion) {
    Asset("BalanceVersion.json", "{\"balanceVersion\": 41}");
    prefs.SetString("ApplicationVersion", "5.12.3");
    prefs.SetInt("PendingBalanceVersion", 57);
    DefaultBuildInfoProvider provider(&prefs);
    EXPECT_FALSE(provider.isNewApplicationVersion());
    // The stored version equals the running one, so the announced 57 survives, while the build's
    // own data stays at 41.
    EXPECT_EQ(provider.latestBalanceVersion(), 57);
    EXPECT_EQ(provider.balanceDataVersion(), 41);
    EXPECT_EQ(provider.buildId(), "Unknown") << "no build number asset";

    provider.latestBalanceVersion(60);
    EXPECT_EQ(prefs.GetInt("PendingBalanceVersion"), 60);
    // Removing the key shows whether the next call writes: 60 equals the value the provider
    // already holds, so the key stays absent.
    prefs.DeleteKey("PendingBalanceVersion");
    provider.latestBalanceVersion(60);
    EXPECT_FALSE(prefs.HasKey("PendingBalanceVersion")) << "an unchanged value is not written";
}

TEST_F(BuildInfo, BuildIdsOfBothPlatformsAndAMissingBalanceAsset) {
    // The asset exists this time, but no id can be taken from its text.
    Asset("buildnumber.txt", "ab");
    DefaultBuildInfoProvider shortId(&prefs);
    EXPECT_EQ(shortId.buildId(), "Unknown");
    EXPECT_EQ(shortId.buildBalanceDataVersion(), -1) << "a build without the asset is a development build";
    Asset("buildnumber.txt", "1.2.345");
    IosBuildInfoProvider ios(&prefs);
    // The iOS form is separated by dots and the last part is the id, unlike "ab-1234" above.
    EXPECT_EQ(ios.buildId(), "345");
    // The key is found but its value is no number, which gives no version instead of zero.
    EXPECT_EQ(BaseBuildInfoProvider::ParseBalanceVersion("balanceVersion: x"), std::nullopt);
}
