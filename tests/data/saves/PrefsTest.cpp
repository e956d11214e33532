/*
 * Exercises the preference layer against real files in temporary folders: typed accessors, stored
 * forms, sealed credentials, the daily game counter and the timing of saves. Prefs is a static
 * front to one store at a time, so the tests put a store behind it, act through the accessors and
 * then inspect the raw keys in memory or on disk. That store, the local clock and the quality
 * applier are shared between tests and have to be detached or put back before a test ends. The
 * race for the key file runs in child processes, and saves are driven by stepping an engine by
 * hand.
 */
#include "data/saves/Prefs.h"
#include "data/saves/prefs/AccountPrefs.h"
#include "data/saves/prefs/AppPrefs.h"
#include "data/saves/prefs/ControlsPrefs.h"
#include "data/saves/prefs/HudPrefs.h"
#include "data/saves/prefs/MetaPrefs.h"
#include "data/saves/prefs/SocialPrefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/time/GameDateTime.h"
#include "data/descriptions/Description.h"
#include "engine/Log.h"
#include "engine/platform/CredentialVault.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::prefs_test {

// The class name is part of the stored key: JsonPlayerPrefStorage appends it to its prefix, so
// renaming the class changes the keys expected below.
class FacebookUserNode : public JsonNode {
public:
    std::string id;
    std::string name;
    BRENMOOR_REFLECT(FacebookUserNode, JsonNode, id, name)
};
BRENMOOR_REGISTER_HERE(FacebookUserNode)

struct PopupHistory {
    std::vector<int32_t> shown;
    int32_t last = 0;
    // The fields are written in the order listed here, and the record test compares that JSON as
    // text.
    BRENMOOR_STRUCT(PopupHistory, shown, last)
};

// Keeps the parameters in the order they were added, with bools turned into words, so that a test
// can check them by index as text.
struct FakeEvent {
    std::vector<std::pair<std::string, std::string>> params;
    void AddParam(const std::string& k, const std::string& v) { params.emplace_back(k, v); }
    void AddParam(const std::string& k, bool v) { params.emplace_back(k, v ? "true" : "false"); }
};

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name and the process id keep the folders of tests running side by side apart.
        dir = std::filesystem::temp_directory_path() /
              ("prefsgw_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        // Process ids are reused, so a folder left by an interrupted run could still be there; the
        // store has to start empty.
        std::filesystem::remove_all(dir);
        store = std::make_unique<engine::Preferences>(dir);
        // Prefs gets a plain pointer, while the fixture keeps ownership of the store.
        Prefs::Attach(store.get());
    }
    void TearDown() override {
        // Detached before the fixture frees the store. The clock is reset as well, since a test's
        // lambda refers to its own local variables.
        Prefs::Attach(nullptr);
        MetaPrefs::SetLocalClock(nullptr);
        std::filesystem::remove_all(dir);
    }
    // Reads the file as raw text, past the Preferences class. The store must have been saved
    // first: a missing file reads as empty text, in which no secret would be found either.
    std::string FileText() {
        std::ifstream in(dir / "preferences.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::filesystem::path dir;
    std::unique_ptr<engine::Preferences> store;
};

TEST_F(PrefsTest, DefaultsOfAnEmptyStore) {
    EXPECT_EQ(ControlsPrefs::GetControlType(), ControlType::Arrow3D);
    EXPECT_EQ(AppPrefs::GetGameQuality(), GameQuality::Medium);
    EXPECT_TRUE(AppPrefs::IsFirstLaunch());
    EXPECT_EQ(MetaPrefs::GetLastWeeklyChallengeRank(), -1);
    EXPECT_EQ(AccountPrefs::GetCountryCode(), "");
    // A missing token is nullopt, whereas a missing country code is an empty string.
    EXPECT_EQ(AccountPrefs::GetSessionToken(), std::nullopt);
    EXPECT_FALSE(AppPrefs::HasSetGameQuality());
    EXPECT_FALSE(ControlsPrefs::IsActionFlipped());
    EXPECT_TRUE(Prefs::Is(PrefName::Sound, true));
    EXPECT_TRUE(Prefs::Is(PrefName::DisplayRttIndicator, true));
    EXPECT_EQ(MetaPrefs::GetGamesPlayedToday(), 0);
    EXPECT_EQ(Prefs::GetDateTime(PrefName::LastBackgroundTime), std::nullopt);
}

// Each member reads and writes the key of its own name; a value that names no member, its number.
TEST_F(PrefsTest, EveryValueReachesItsOwnKey) {
    // Walking the enum by reflection covers a new member without a change to this test.
    for (const engine::EnumMember& member : engine::EnumOf<PrefName>()->Members()) {
        const auto pref = static_cast<PrefName>(member.value);
        if (pref == PrefName::SessionToken || pref == PrefName::Secret) continue;  // sealed, not plain
        const std::string key(member.name);
        EXPECT_EQ(Prefs::KeyOf(pref), key);
        // The number depends on the member, so a value left by another one would not match.
        Prefs::SetInt(pref, static_cast<int32_t>(member.value) + 100);
        EXPECT_EQ(store->GetInt(key), member.value + 100) << key;
        EXPECT_EQ(Prefs::GetInt(pref, -1), member.value + 100) << key;
        EXPECT_TRUE(Prefs::Has(pref)) << key;
    }
    const struct {
        int value;
        const char* key;
    } unnamed[] = {{57, "57"}, {4095, "4095"}, {100000, "100000"}, {-3, "-3"}, {INT32_MIN, "-2147483648"}};
    // The numbers include negative ones, down to INT32_MIN, whose magnitude does not fit in an
    // int32_t and so cannot be formed by negating it.
    for (const auto& c : unnamed) {
        const auto pref = static_cast<PrefName>(c.value);
        EXPECT_EQ(Prefs::KeyOf(pref), c.key);
        EXPECT_FALSE(Prefs::Is(pref, false)) << c.key;
        Prefs::Set(pref, true);
        EXPECT_EQ(store->GetInt(c.key), 1) << c.key;
        EXPECT_TRUE(Prefs::Is(pref, false)) << c.key;
        // The same key held the integer 1 a moment ago; a later write may change the type of its
        // value.
        Prefs::SetString(pref, "text");
        EXPECT_EQ(Prefs::GetString(pref), "text") << c.key;
        Prefs::DeletePref(pref);
        EXPECT_FALSE(store->HasKey(c.key)) << c.key;
    }
}

TEST_F(PrefsTest, KeysAndStoredForms) {
    EXPECT_EQ(Prefs::KeyOf(PrefName::ShopOffer_LastTimedShopOffer), "ShopOffer_LastTimedShopOffer");
    EXPECT_EQ(Prefs::KeyOf(PrefName::PendingBalanceVersion), "PendingBalanceVersion");
    // A fixed count: adding or removing a member fails here until the number is updated.
    EXPECT_EQ(engine::EnumOf<PrefName>()->Members().size(), 57u);

    store->SetInt("GameQuality", 7);
    // 7 names no quality, so the getter falls back to Medium, yet the key exists and counts as
    // set.
    EXPECT_EQ(AppPrefs::GetGameQuality(), GameQuality::Medium);
    EXPECT_TRUE(AppPrefs::HasSetGameQuality());
    store->SetInt("ActionFlipped", 2);
    EXPECT_FALSE(ControlsPrefs::IsActionFlipped());  // only 1 is on
    ControlsPrefs::SetActionFlipped(true);
    EXPECT_EQ(store->GetInt("ActionFlipped"), 1);

    AccountPrefs::SetCountryCode("GB");
    // The code is put into lower case on writing, so "GB" is stored as "gb".
    EXPECT_EQ(store->GetString("CountryCode"), "gb");
    ControlsPrefs::SetControlType(ControlType::Touch);
    EXPECT_EQ(store->GetInt("ControlType"), 3);

    GameQuality applied = GameQuality::Low;
    // The applier runs within SetGameQuality. It refers to a local variable, so it has to be
    // cleared before this test returns.
    AppPrefs::SetGameQualityApplier([&](GameQuality q) { applied = q; });
    AppPrefs::SetGameQuality(GameQuality::High);
    EXPECT_EQ(applied, GameQuality::High);
    AppPrefs::SetGameQualityApplier(nullptr);

    Description tip;
    tip.id = 4711;
    HudPrefs::IncrementDeathTipShowCount(tip);
    HudPrefs::IncrementDeathTipShowCount(tip);
    // The tip's id is appended to the key, which gives each tip a counter of its own.
    EXPECT_EQ(store->GetInt("DeathTipShowCount4711"), 2);
    EXPECT_EQ(HudPrefs::GetDeathTipShowCount(tip), 2);

    FakeEvent event;
    ControlsPrefs::AddControlAnalyticsParams(event);
    AppPrefs::AddGameQualityAnalyticsParam(event);
    // The indexes rest on the order of the two calls above: the control parameters come first, and
    // the graphics one is found at index 4.
    EXPECT_EQ(event.params[0], (std::pair<std::string, std::string>{"controlScheme", "Touch"}));
    EXPECT_EQ(event.params[1].second, "true");
    EXPECT_EQ(event.params[4], (std::pair<std::string, std::string>{"graphics", "High"}));
    store->SetInt("ControlType", 7);  // names no member: reported as its number
    FakeEvent other;
    ControlsPrefs::AddControlAnalyticsParams(other);
    EXPECT_EQ(other.params[0].second, "7");
}

TEST_F(PrefsTest, DatesUseTheBinaryForm) {
    const DateTime utc(2025, 3, 4, 5, 6, 7, DateTimeKind::Utc);
    Prefs::SetDateTime(PrefName::LastBackgroundTime, utc);
    // The kind is packed above the ticks: bit 62 marks UTC, and the top bit, used further down,
    // makes the number negative.
    EXPECT_EQ(store->GetString("LastBackgroundTime"), std::to_string(utc.Ticks() | (int64_t{1} << 62)));
    std::optional<DateTime> back = Prefs::GetDateTime(PrefName::LastBackgroundTime);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, utc);
    EXPECT_EQ(back->Kind(), DateTimeKind::Utc);

    const DateTime plain(2025, 3, 4, 5, 6, 7);
    Prefs::SetDateTime(PrefName::InterstitialStartTime, plain);
    // An unspecified kind sets neither bit, so the text is the plain tick count.
    EXPECT_EQ(store->GetString("InterstitialStartTime"), std::to_string(plain.Ticks()));
    EXPECT_EQ(Prefs::GetDateTime(PrefName::InterstitialStartTime)->Kind(), DateTimeKind::Unspecified);

    const DateTime local = utc.ToLocalTime();
    Prefs::SetDateTime(PrefName::RewardedAdStartTime, local);
    EXPECT_LT(std::stoll(store->GetString("RewardedAdStartTime")), 0);  // the top bit marks local
    EXPECT_EQ(*Prefs::GetDateTime(PrefName::RewardedAdStartTime), local);

    // No number, trailing text, empty text and a number too large for 64 bits: each must read as
    // no date instead of throwing.
    for (const char* bad : {"abc", "12x", "", "99999999999999999999"}) {
        store->SetString("LastBackgroundTime", bad);
        EXPECT_EQ(Prefs::GetDateTime(PrefName::LastBackgroundTime), std::nullopt) << bad;
    }
}

TEST_F(PrefsTest, GamesPlayedTodayCountsOneCalendarDay) {
    DateTime now(2025, 6, 10, 22, 0, 0, DateTimeKind::Local);
    // The lambda refers to the variable, so assigning a new date to it moves the clock.
    MetaPrefs::SetLocalClock([&] { return now; });
    EXPECT_EQ(MetaPrefs::GetGamesPlayedToday(), 0);
    MetaPrefs::AddGamePlayedToday();
    MetaPrefs::AddGamePlayedToday();
    MetaPrefs::AddGamePlayedToday();
    EXPECT_EQ(MetaPrefs::GetGamesPlayedToday(), 3);
    now = DateTime(2025, 6, 11, 9, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(MetaPrefs::GetGamesPlayedToday(), 0);
    // Asked twice, since the first read of a new day must not change the answer of the next one.
    EXPECT_EQ(MetaPrefs::GetGamesPlayedToday(), 0);
    MetaPrefs::AddGamePlayedToday();
    EXPECT_EQ(MetaPrefs::GetGamesPlayedToday(), 1);
    now = DateTime(2025, 6, 9, 9, 0, 0, DateTimeKind::Local);  // clock went back
    // 9 June is before the stored 11 June; the count of 1 is kept, so turning the clock back does
    // not restart it.
    EXPECT_EQ(MetaPrefs::GetGamesPlayedToday(), 1);

    // Stored counters at the largest count stay there.
    store->SetInt("GamesPlayedToday", INT32_MAX);
    // One more would overflow a signed 32-bit integer, which is undefined in C++. The clock still
    // shows 9 June, so no new day resets the count either.
    MetaPrefs::AddGamePlayedToday();
    EXPECT_EQ(MetaPrefs::GetGamesPlayedToday(), INT32_MAX);
    Description tip;
    tip.id = 5;
    store->SetInt("DeathTipShowCount5", INT32_MAX);
    HudPrefs::IncrementDeathTipShowCount(tip);
    EXPECT_EQ(HudPrefs::GetDeathTipShowCount(tip), INT32_MAX);
}

namespace {
// A device clock set by hand, with local time two hours ahead of UTC whatever the zone of the
// machine running the test.
struct FixedClockSource : IGameClockSource {
    DateTime utc;
    DateTime DeviceUtcNow() override { return utc; }
    DateTime ToDeviceLocal(DateTime u) override {
        return DateTime(u.Ticks() + 2 * TimeSpan::TicksPerHour, DateTimeKind::Local);
    }
    // The number rises with each call, so no two queries appear to fall in the same frame.
    int32_t FrameCount() override { return frame++; }
    double RealtimeSinceStartup() override { return frame; }
    int32_t frame = 0;
};
}  // namespace

TEST_F(PrefsTest, GamesPlayedTodayFollowsTheGameClockByDefault) {
    auto source = std::make_unique<FixedClockSource>();
    // The game clock takes over the source; this pointer lets the test go on changing the time and
    // is valid as long as that clock lives.
    FixedClockSource* clock = source.get();
    clock->utc = DateTime(2025, 6, 10, 21, 0, 0, DateTimeKind::Utc);  // 23:00 on the game clock's local time
    GameDateTime gameClock(std::move(source));
    GameDateTime* previous = GameDateTime::instance;
    // The replacement is a local object, so the previous instance has to be put back before the
    // test ends.
    GameDateTime::instance = &gameClock;
    EXPECT_EQ(MetaPrefs::GetGamesPlayedToday(), 0);
    MetaPrefs::AddGamePlayedToday();
    // 21:00 UTC is 23:00 local time, still 10 June, and just the day is stored, without the hour.
    EXPECT_EQ(*Prefs::GetDateTime(PrefName::GamesPlayedTodayDate), DateTime(2025, 6, 10));
    clock->utc = DateTime(2025, 6, 11, 22, 30, 0, DateTimeKind::Utc);  // the next game day
    EXPECT_EQ(MetaPrefs::GetGamesPlayedToday(), 0);
    GameDateTime::instance = previous;
}

TEST_F(PrefsTest, CredentialsAreEncryptedAtRestAndNeverLogged) {
    // Started before the first credential is written, so that the search at the end covers the
    // messages of all the steps.
    engine::LogCapture capture;
    AccountPrefs::SetSessionToken("token-123-secret");
    Prefs::SetString(PrefName::Secret, "hunter2hunter2");
    AccountPrefs::SetInstallationId("install-1");
    // The checks on the file text need the values on disk, not just in memory.
    ASSERT_TRUE(store->Save());

    const std::string file = FileText();
    EXPECT_EQ(file.find("token-123-secret"), std::string::npos);
    EXPECT_EQ(file.find("hunter2hunter2"), std::string::npos);
    // The installation id is stored in the clear. Finding it shows that the file was really read,
    // without which the two checks above would prove nothing.
    EXPECT_NE(file.find("install-1"), std::string::npos);
    // Sealed values begin with "enc1:"; rfind from position 0 matches at the very start or not at
    // all.
    EXPECT_EQ(store->GetString("SessionToken").rfind("enc1:", 0), 0u);

    struct stat st {};
    ASSERT_EQ(::stat((dir / "credentials.key").c_str(), &st), 0);
    // Only the owner may read or write the key file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Read back through a fresh store, as after a restart.
    engine::Preferences again(dir);
    ASSERT_TRUE(again.Load());
    // The key is kept in the folder, not in the store object, so values sealed through the first
    // store open through this one.
    Prefs::Attach(&again);
    EXPECT_EQ(AccountPrefs::GetSessionToken(), "token-123-secret");
    EXPECT_EQ(Prefs::GetString(PrefName::Secret), "hunter2hunter2");

    // A plain value an earlier installation left is still read, and protected when next written.
    again.SetString("Secret", "legacy-plain");
    EXPECT_EQ(Prefs::GetString(PrefName::Secret), "legacy-plain");
    Prefs::SetString(PrefName::Secret, "legacy-plain");
    EXPECT_EQ(again.GetString("Secret").rfind("enc1:", 0), 0u);

    // A value that does not open reads as none.
    again.SetString("SessionToken", "enc1:AAAA");
    EXPECT_EQ(AccountPrefs::GetSessionToken(), std::nullopt);
    // Deleting does not need the value to open, so a damaged token can still be removed.
    AccountPrefs::TryDeleteSessionToken();
    EXPECT_FALSE(Prefs::Has(PrefName::SessionToken));

    for (const std::string& m : capture.Messages()) {
        EXPECT_EQ(m.find("token-123"), std::string::npos);
        EXPECT_EQ(m.find("hunter2"), std::string::npos);
    }
    // The second store is a local object, so the fixture's own is attached again before it goes
    // away.
    Prefs::Attach(store.get());
}

TEST_F(PrefsTest, CredentialFaultsKeepTheSealedValueAndNeverFallBackToTheClear) {
    engine::LogCapture capture;
    // Found in the clear: sealed at once, on the first read.
    store->SetString("Secret", "legacy-plain");
    EXPECT_EQ(Prefs::GetString(PrefName::Secret), "legacy-plain");
    EXPECT_EQ(store->GetString("Secret").rfind("enc1:", 0), 0u);
    // This read has to open the form sealed a moment ago and give the same text.
    EXPECT_EQ(Prefs::GetString(PrefName::Secret), "legacy-plain");

    // An empty sealed value is a bad value.
    store->SetString("SessionToken", "enc1:");
    // The prefix alone marks the value as sealed, so it is not handed out as if it were plain
    // text.
    EXPECT_EQ(AccountPrefs::GetSessionToken(), std::nullopt);

    // A key file of the wrong size: reported; the old sealed value stays, nothing in the clear.
    const std::string sealed = store->GetString("Secret");
    { std::ofstream(dir / "credentials.key", std::ios::trunc) << "short"; }
    engine::Preferences again(dir);
    Prefs::Attach(&again);  // a fresh vault, as after a restart
    // This store was never loaded from disk, so the sealed value is carried over by hand.
    again.SetString("Secret", sealed);
    // Cleared so that the report searched for below can only come from the failing write or what
    // follows it.
    capture.Clear();
    Prefs::SetString(PrefName::Secret, "new-secret");
    // Without a usable key the new secret cannot be sealed, so the write leaves the stored value
    // as it was.
    EXPECT_EQ(again.GetString("Secret"), sealed);
    bool reported = false;
    for (const std::string& m : capture.Messages()) {
        // The key file now holds the 5 bytes of "short", and the message has to name the size that
        // was expected.
        reported = reported || m.find("bytes instead of 32") != std::string::npos;
        EXPECT_EQ(m.find("new-secret"), std::string::npos);
    }
    EXPECT_TRUE(reported);
    // The sealed value is still stored but cannot be opened without its key, so it reads as none.
    EXPECT_EQ(Prefs::GetString(PrefName::Secret), std::nullopt);
    Prefs::Attach(store.get());
}

// Two programs making the key at once both end with the one whole key.
TEST(CredentialKeyTest, TwoFirstUsesAtOnceMakeOneWholeKey) {
    // Whether the two processes really overlap is a matter of timing, so the race is run ten
    // times, each in a new folder without a key.
    for (int round = 0; round < 10; ++round) {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                          ("credkey_" + std::to_string(::getpid()) + "_" + std::to_string(round));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        pid_t children[2];
        for (pid_t& child : children) {
            child = ::fork();
            ASSERT_GE(child, 0);
            // The child answers through its exit code alone, because failures recorded in its own
            // memory would not reach the parent. Leaving with _exit also skips the exit handlers
            // and output buffers it inherited.
            if (child == 0) {
                engine::CredentialVault vault(dir);
                std::optional<std::string> sealed = vault.Protect("value");
                ::_exit(sealed && vault.Unprotect(*sealed) == "value" ? 0 : 3);
            }
        }
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            // A child ended by a signal has no exit code, so WIFEXITED has to be checked first.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        // Exactly one key's length: neither cut short nor written twice in a row.
        EXPECT_EQ(std::filesystem::file_size(dir / "credentials.key"), 32u);
        engine::CredentialVault later(dir);
        // A vault opened after the race must be able to use the key file left behind.
        EXPECT_TRUE(later.Protect("x").has_value());
        std::filesystem::remove_all(dir);
    }
}

// The application's store is saved when it may be killed next: on pause, on focus loss, after
// a write of a key that must not be lost, and otherwise a few seconds after a change.
TEST(PrefsSaveTest, TheStoreIsSavedWhenItMustNotBeLost) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("prefsave_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::Engine engine(engine::testing::QuietSettings());
    // Looks through a separate store that is read afresh each time, so it sees what has reached
    // the file and not what the open store holds in memory.
    auto onDisk = [&](std::string_view key) {
        engine::Preferences read(dir);
        read.Load();
        return read.HasKey(key);
    };
    std::string error;
    ASSERT_TRUE(Prefs::OpenLockedStore(dir, error)) << error;

    AccountPrefs::SetInstallationId("install-7");  // at once
    // No engine step lies between the write and this check, so the save has to happen within the
    // setter.
    EXPECT_TRUE(onDisk("InstallationId"));
    AccountPrefs::SetSessionToken("token");
    EXPECT_TRUE(onDisk("SessionToken"));

    Prefs::SetInt(PrefName::AdViews, 3);  // an ordinary key: a few seconds later
    // After one second the change is still only in memory. Three more steps make four seconds in
    // all, by which time the save is due.
    engine.Step(1.0f);
    EXPECT_FALSE(onDisk("AdViews"));
    engine.StepFrames(3, 1.0f);
    EXPECT_TRUE(onDisk("AdViews"));

    Prefs::SetInt(PrefName::GamesPlayedToday, 1);
    // No step is run here, so it is the pause that saves and not the timer.
    engine.RaisePause(true);
    EXPECT_TRUE(onDisk("GamesPlayedToday"));
    // Resumed first, so that the loss of focus is tested on its own.
    engine.RaisePause(false);
    Prefs::Set(PrefName::Sound, false);
    engine.RaiseFocus(false);
    EXPECT_TRUE(onDisk("Sound"));

    // A second program on the same folder is refused.
    engine::Preferences other(dir);
    // The lock is held by the store opened above, so this has to be tried before CloseStore.
    EXPECT_FALSE(other.LockFolder(error));
    Prefs::CloseStore();
    std::filesystem::remove_all(dir);
}

// A save that fails is logged each time and tried again, never dropped.
TEST(PrefsSaveTest, AFailedSaveIsLoggedAndRetried) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("prefsfail_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::Engine engine(engine::testing::QuietSettings());
    std::string error;
    ASSERT_TRUE(Prefs::OpenLockedStore(dir, error)) << error;
    // The file's place is taken by a folder that is not empty: every rename fails.
    std::filesystem::create_directories(dir / "preferences.txt" / "blocker");
    engine::LogCapture capture;
    Prefs::SetInt(PrefName::AdViews, 1);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_FALSE(Prefs::Save());
    // Two attempts, two messages: a repeated failure is not silenced.
    EXPECT_EQ(capture.Count(), 2u);
    EXPECT_NE(capture.Messages()[0].find("could not be saved"), std::string::npos);
    // With the folder gone the rename can succeed. Nothing is set again, so the value found below
    // comes from the change that was still pending.
    std::filesystem::remove_all(dir / "preferences.txt");
    engine.StepFrames(4, 1.0f);  // retried by the next due save
    // A separate store shows that the value reached the disk.
    engine::Preferences read(dir);
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(read.GetInt("AdViews"), 1);
    Prefs::CloseStore();
    std::filesystem::remove_all(dir);
}

TEST_F(PrefsTest, RecordsAndNodeStorage) {
    PopupHistory history{{1, 2}, 7};
    Prefs::SetJson(PrefName::Popup_History, history);
    EXPECT_EQ(store->GetString("Popup_History"), R"({"shown":[1,2],"last":7})");
    std::optional<PopupHistory> back = Prefs::GetJson<PopupHistory>(PrefName::Popup_History);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->shown, history.shown);
    store->SetString("Popup_History", "");
    // Empty text gives no record at all, not one filled with defaults.
    EXPECT_FALSE(Prefs::GetJson<PopupHistory>(PrefName::Popup_History));
    store->SetString("Popup_History", R"({"last":"x"})");
    EXPECT_FALSE(Prefs::GetJson<PopupHistory>(PrefName::Popup_History));  // unreadable: none, no crash

    FacebookUserNode fb;
    fb.id = "fb42";
    fb.name = "Ann";
    SocialPrefs::SetFacebookLocalUserNode(fb);
    // The user's id is appended to the key, so nodes of several users can be kept, and an id never
    // stored reads as none.
    EXPECT_TRUE(store->HasKey("FacebookLocalUserNodefb42"));
    EXPECT_EQ(SocialPrefs::GetFacebookLocalUserNode<FacebookUserNode>("fb42")->name, "Ann");
    EXPECT_FALSE(SocialPrefs::GetFacebookLocalUserNode<FacebookUserNode>("nobody"));

    JsonPlayerPrefStorage storage("FacebookCache");
    EXPECT_FALSE(storage.Has<FacebookUserNode>());
    EXPECT_EQ(storage.Retrieve<FacebookUserNode>(), nullptr);
    storage.Store(fb);
    // The key is the storage's prefix followed by the class name.
    EXPECT_TRUE(store->HasKey("FacebookCacheFacebookUserNode"));
    auto node = storage.Retrieve<FacebookUserNode>();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->id, "fb42");
    // Valid JSON, but with an array where the id has to be a string.
    store->SetString("FacebookCacheFacebookUserNode", R"({"id":[1]})");
    EXPECT_EQ(storage.Retrieve<FacebookUserNode>(), nullptr);
    // Text that does not parse is none too, not a default node.
    for (const char* damaged : {R"({"_t":"FacebookUserNode","id":"fb4)", "", "[]", "12"}) {
        // Text cut off in the middle, no text, an array and a number: none of them is a whole JSON
        // object.
        store->SetString("FacebookCacheFacebookUserNode", damaged);
        EXPECT_EQ(storage.Retrieve<FacebookUserNode>(), nullptr) << damaged;
    }
    // Clearing works although the value stored last could not be read.
    storage.Clear<FacebookUserNode>();
    EXPECT_FALSE(storage.Has<FacebookUserNode>());

    Prefs::ResetAccountPrefs();
    // This key was built at run time from a user's id, so the reset has to reach more than the
    // fixed names of PrefName.
    EXPECT_FALSE(store->HasKey("FacebookLocalUserNodefb42"));
}

}  // namespace brenmoor::prefs_test
