// Facebook profiles with downloaded pictures, the cache of real users and the stable made-up
// profiles of bots.
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "FacebookGraphFixture.h"
#include "data/descriptions/RandomNamesDescription.h"
#include "data/saves/prefs/SocialPrefs.h"
#include "data/utils/PlayerSkinUtils.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

namespace brenmoor::testing {
namespace {

using Type = FacebookResponseType;

// Goes through a file because SavePng writes to a path. The file is read back in binary mode,
// since text mode may change line-end bytes on some platforms and spoil the picture.
std::string PngBytes(const std::filesystem::path& folder, int width, int height) {
    engine::Bitmap bitmap(width, height, {1.0f, 0.0f, 0.0f, 1.0f});
    const auto path = folder / "picture.png";
    EXPECT_TRUE(bitmap.SavePng(path));
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct FacebookPictureTest : FacebookGraphFixture {
    FacebookPictureTest() {
        FacebookPictureSettings& settings = FacebookPictureSettings::Current();
        // Current() gives a reference to shared settings, so this has to be a copy: the destructor
        // needs the values from before the test changed them.
        saved = settings;
        // 4 by 4 makes 16 pixels, the number that the pixel limit in the oversize test is set just
        // below.
        png = PngBytes(dir.path(), 4, 4);
    }
    ~FacebookPictureTest() override {
        FacebookPictureSettings& settings = FacebookPictureSettings::Current();
        settings.maxBytes = saved.maxBytes;
        settings.maxPixels = saved.maxPixels;
    }
    FacebookPictureSettings saved;
    std::string png;
};

TEST_F(FacebookPictureTest, AFailedDownloadIsRetriedEveryFiveSecondsAtMostFiveTimes) {
    struct Case {
        int failures;
        bool picture;
    };
    // Four failures leave the fifth and last attempt to fetch the picture. Five use up every
    // attempt, so the good answer at the end of the script is never asked for.
    for (const Case& c : {Case{4, true}, Case{5, false}}) {
        SCOPED_TRACE(c.failures);
        std::vector<GraphAnswer> answers(static_cast<size_t>(c.failures), GraphAnswer{500, "busy"});
        answers.push_back({200, png, "image/png"});
        Script(answers);
        // The server's count keeps growing over both rows, so each row measures from its own
        // start.
        const size_t before = RequestCount();
        // Construction alone starts the download, which is why the loop below can test
        // isDownloading() straight away.
        FacebookUserInfo info("3003", std::string("Ada"), std::nullopt, graph.Url("/3003/picture"));
        int events = 0;
        engine::Subscription available =
            info.PictureAvailableEvent.Subscribe([&](const std::shared_ptr<engine::Texture>&) { ++events; });
        // One request per five seconds of the simulated clock, none in between.
        for (int attempt = 1; attempt <= 5 && info.isDownloading(); ++attempt) {
            ASSERT_TRUE(StepUntil([&] { return RequestCount() == before + static_cast<size_t>(attempt); }, 0.25f));
            // After a failed attempt the count must stand still for a while. After the successful
            // one there is nothing to wait for and the loop ends by itself.
            if (attempt <= c.failures) {
                Settle(5);
                EXPECT_EQ(RequestCount(), before + static_cast<size_t>(attempt)) << "waits before trying again";
            }
        }
        ASSERT_TRUE(StepUntil([&] { return !info.isDownloading(); }, 0.25f));
        // Both rows come to five requests: min(4 + 1, 5) and min(5 + 1, 5).
        EXPECT_EQ(RequestCount() - before, static_cast<size_t>(std::min(c.failures + 1, 5)));
        std::shared_ptr<engine::Texture> picture;
        EXPECT_EQ(info.picture() != nullptr, c.picture);
        // The event belongs to a usable picture; giving up after the last attempt raises none.
        EXPECT_EQ(events, c.picture ? 1 : 0);
        if (c.picture) {
            ASSERT_TRUE(info.TryGetPicture(picture));
            EXPECT_EQ(picture->width(), 4);
        }
    }
}

TEST_F(FacebookPictureTest, AnOversizedOrUndecodablePictureIsAFailedDownloadWithoutRetries) {
    FacebookPictureSettings& settings = FacebookPictureSettings::Current();
    struct Case {
        const char* name;
        std::string body;
        std::size_t maxBytes;
        std::int64_t maxPixels;
    };
    // Each row fails for one reason only. The first limit is one byte less than the file, the
    // second allows 15 pixels where the picture has 16, and the third body is within both limits,
    // so decoding has to be what rejects it.
    const Case cases[] = {{"too long", png, png.size() - 1, 1 << 20},
                          {"too many pixels", png, 1 << 20, 15},
                          {"not a picture", "GIF89a-not-really", 1 << 20, 1 << 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both limits must be set before the profile is built, because its download starts in the
        // constructor.
        settings.maxBytes = c.maxBytes;
        settings.maxPixels = c.maxPixels;
        Script({{200, c.body, "image/png"}});
        const size_t before = RequestCount();
        FacebookUserInfo info("3003", std::nullopt, std::nullopt, graph.Url("/3003/picture"));
        ASSERT_TRUE(StepUntil([&] { return !info.isDownloading(); }, 0.25f));
        // Gives a retry the chance to show up. Unlike a status of 500, a picture that was received
        // but refused would be no better the second time, so one request is expected.
        Settle(30);
        EXPECT_EQ(info.picture(), nullptr);
        EXPECT_EQ(RequestCount() - before, 1u);
    }
}

TEST_F(FacebookPictureTest, TheGraphPictureAddressCarriesTheApplicationTokenOnlyForFacebookIds) {
    const std::string url = FacebookUserInfo::GetFacebookPictureUrl("1001");
    // A rfind from position 0 that returns 0 means the address begins with this text. The token
    // that follows is deliberately left out of the comparison.
    EXPECT_EQ(url.rfind(FacebookAccess::graphBaseUrl() + "/1001/picture?width=128&height=128&access_token=", 0), 0u)
        << url;
    // Facebook application tokens contain a vertical bar, which has to be percent-encoded inside a
    // query.
    EXPECT_EQ(url.find('|'), std::string::npos) << "the token is encoded";
    // The id becomes part of the path, so anything but digits gives an empty address; "../x" would
    // otherwise lead to a different path.
    for (const char* id : {"", "12a", "../x", "1_2"}) EXPECT_EQ(FacebookUserInfo::GetFacebookPictureUrl(id), "") << id;
    // With the id as its sole argument the profile has no address from the caller, and this id
    // yields none either.
    FacebookUserInfo none("ab/c");
    EXPECT_FALSE(none.isDownloading()) << "no address, no download";
}

struct FacebookUserCacheTest : FacebookGraphFixture {};

TEST_F(FacebookUserCacheTest, TwoAsksWhileTheQueryRunsMakeOneQueryAndAnswerBoth) {
    SignIn();
    // Pictures are answered apart with 404, so the profile text is not served as an image when the
    // finished profile fetches its picture.
    Answer([](const std::string& target) {
        if (target.find("/picture") != std::string::npos) return GraphAnswer{404, ""};
        return GraphAnswer{200, R"({"id":"2002","first_name":"Bo","last_name":"Li"})"};
    });
    FacebookUserCache cache;
    std::vector<std::string> answered;
    auto first = cache.Get("2002", [&](const FacebookUserInfoPtr& info) { answered.push_back(info ? *info->firstName : "none"); });
    // Asked before any engine step, so the first query cannot have been answered yet; this call
    // has to join it.
    auto second = cache.Get("2002", [&](const FacebookUserInfoPtr& info) { answered.push_back(info ? *info->firstName : "none"); });
    EXPECT_NE(first, nullptr);
    ASSERT_TRUE(StepUntil([&] { return answered.size() == 2; }));
    EXPECT_EQ(answered, (std::vector<std::string>{"Bo", "Bo"}));
    size_t profileQueries = 0;
    // The question mark in the prefix leaves out the picture request, whose target goes on with a
    // slash after the id.
    for (const GraphRequest& r : Requests())
        if (r.target.rfind("/2002?", 0) == 0) ++profileQueries;
    EXPECT_EQ(profileQueries, 1u);
    EXPECT_TRUE(cache.Contains("2002"));
}

TEST_F(FacebookUserCacheTest, AFailedQueryAnswersNoneAndAnIdThatIsNoFacebookIdIsNeverAsked) {
    SignIn();
    // One failed answer is enough: the query is not repeated, and the caller gets a null profile.
    Script({{500, ""}});
    FacebookUserCache cache;
    std::vector<bool> got;
    cache.Get("2002", [&](const FacebookUserInfoPtr& info) { got.push_back(info != nullptr); });
    ASSERT_TRUE(StepUntil([&] { return got.size() == 1; }));
    EXPECT_FALSE(got[0]);
    EXPECT_FALSE(cache.Contains("2002")) << "a failure is not stored";
    const size_t before = RequestCount();
    // An id that is no Facebook id is answered inside Get: the callback has run with null by the
    // time the call returns, and there is no query to hand back.
    EXPECT_EQ(cache.Get("x/../me", [&](const FacebookUserInfoPtr& info) { got.push_back(info != nullptr); }), nullptr);
    EXPECT_EQ(got.size(), 2u);
    EXPECT_FALSE(got[1]);
    Settle();
    EXPECT_EQ(RequestCount(), before);
}

TEST_F(FacebookUserCacheTest, WithoutASessionTheSavedLocalProfileOrTheIdAloneAnswers) {
    FacebookUserNode saved;
    saved.id = "7301001";
    saved.first_name = "Me";
    SocialPrefs::SetFacebookLocalUserNode(saved);
    // Tells the cache which id is the local player's, so that the saved profile may be used for
    // it.
    FacebookUserCache::localUserFacebookId() = [] { return std::string("7301001"); };
    FacebookUserCache cache;
    std::vector<std::string> names;
    // Both answers arrive inside Get, since no step follows before they are compared. The callback
    // may use info unchecked here: an unknown id still gives a profile, just one without a first
    // name.
    for (const char* id : {"7301001", "7302002"})
        cache.Get(id, [&](const FacebookUserInfoPtr& info) { names.push_back(info->firstName.value_or("<none>")); });
    // This hook is static and would otherwise go on naming this id as the local player in later
    // tests.
    FacebookUserCache::localUserFacebookId() = nullptr;
    EXPECT_EQ(names, (std::vector<std::string>{"Me", "<none>"}));
    // Only this test's ids (which no other test uses) count: the loopback port is the system's pick and may be one that another
    // test process's server had, whose client's late request can still arrive on it. Each answer's picture is fetched
    // without a session (its own download, which may reach the server at any time): that is no profile query.
    size_t profileQueries = 0;
    for (const GraphRequest& r : Requests())
        if ((r.target.rfind("/7301001", 0) == 0 || r.target.rfind("/7302002", 0) == 0) &&
            r.target.find("/picture") == std::string::npos)
            ++profileQueries;
    EXPECT_EQ(profileQueries, 0u) << "no profile query without a session";
}

// Three female and two male names that may be shown, one that may not, and eight pictures: even
// indexes female, odd ones male, four of each.
struct FacebookBotUserCacheTest : engine::testing::EngineTest {
    FacebookBotUserCacheTest() {
        for (const char* name : {"Ana", "Bea", "Cleo"}) names.firstNames.push_back({name, Gender::Female, true});
        for (const char* name : {"Dan", "Eli"}) names.firstNames.push_back({name, Gender::Male, true});
        names.firstNames.push_back({"NotShown", Gender::Male, false});
        pictures.path = "bots/";
        for (int i = 0; i < 8; ++i) pictures.genders.push_back(i % 2 == 0 ? Gender::Female : Gender::Male);
    }
    RandomNamesDescription names;
    FacebookBotPicturesDescription pictures;
};

TEST_F(FacebookBotUserCacheTest, TheSameBotIdAlwaysGetsTheSameNameAndPicture) {
    // Two separate caches over the same pools: equal answers show that they depend on the id and
    // not on what a cache has stored or drawn before.
    FacebookBotUserCache first(&pictures, &names, "https://cdn.invalid/");
    FacebookBotUserCache second(&pictures, &names, "https://cdn.invalid/");
    // The first two end in a two-digit number after three characters, the third has another
    // length, and the last has the right length but no number at its end.
    for (const char* id : {"abc03", "xyz17", "plain-user", "abcde"}) {
        SCOPED_TRACE(id);
        FacebookUserInfoPtr a, b;
        first.Get(id, [&](const FacebookUserInfoPtr& info) { a = info; });
        second.Get(id, [&](const FacebookUserInfoPtr& info) { b = info; });
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->firstName, b->firstName);
        // The fallback is the forbidden name itself, so a profile without any name fails here too.
        EXPECT_NE(a->firstName.value_or("NotShown"), "NotShown");
        EXPECT_EQ(a->pictureUrl, b->pictureUrl);
        EXPECT_EQ(a->pictureUrl.rfind("https://cdn.invalid/bots/", 0), 0u);
        EXPECT_EQ(a->pictureUrl.substr(a->pictureUrl.size() - 4), ".jpg");
    }
    // Five characters whose last two are no number: a plain id, its picture from its hash.
    const auto [name, gender] = first.DrawName("abcde");
    // The picture must be drawn for the gender that came with the name. The cast to a signed value
    // makes hashes above 2147483647 negative, so the index lookup has to cope with negative input.
    EXPECT_EQ(first.GetBotPictureUrl("abcde", gender),
              "https://cdn.invalid/bots/" +
                  std::to_string(pictures.GetPictureIndex(static_cast<int32_t>(engine::StableHash32("abcde")), gender)) +
                  ".jpg");
}

TEST_F(FacebookBotUserCacheTest, BotsOfAMatchGetDistinctPicturesWhileThePoolLastsAndThenRepeat) {
    FacebookBotUserCache cache(&pictures, &names, "https://cdn.invalid/");
    // Four pictures per gender: the first bots of a match never share one.
    for (const char* match : {"abc", "q7z"}) {
        std::vector<int32_t> indexes;
        for (int32_t p = 0; p <= 3; ++p) indexes.push_back(cache.GetBotMatchUniquePictureIndex(match, p));
        // A set drops repeats, so a size of 4 means that all four indexes differ.
        EXPECT_EQ(std::set<int32_t>(indexes.begin(), indexes.end()).size(), 4u) << match;
        // Asked again out of turn, player 2 gets the same index, so earlier calls do not shift the
        // result.
        EXPECT_EQ(cache.GetBotMatchUniquePictureIndex(match, 2), indexes[2]) << "stable";
    }
    // More bots than pictures, and a player id past any bot id: an answer, from the pool.
    for (int32_t playerId : {20, 99, 5000, -3}) {
        const int32_t index = cache.GetBotMatchUniquePictureIndex("abc", playerId);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 8);
    }
    // Ids beyond 99 share the answer of 99.
    EXPECT_EQ(cache.GetBotMatchUniquePictureIndex("abc", 5000), cache.GetBotMatchUniquePictureIndex("abc", 99));
}

}  // namespace
}  // namespace brenmoor::testing
