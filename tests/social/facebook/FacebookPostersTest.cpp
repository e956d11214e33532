// Posters over a loopback Graph server: the form they send, the login they make sure of, one
// re-login after a rejected token, and one report to the caller in every case.
#include <atomic>
#include <string>
#include <vector>

#include "FacebookGraphFixture.h"
#include "social/facebook/FacebookPosters.h"

namespace brenmoor::testing {
namespace {

using Type = FacebookResponseType;
// The server sends this body with status 400 for as many posts as a test asks to have rejected.
// Met twice in a row, it reaches the caller as OAUTH_ERROR, as the second row of the rejection
// test shows.
const char* kRejected = R"({"error":{"message":"expired","type":"OAuthException","code":190}})";

struct FacebookPostersTest : FacebookGraphFixture {
    FacebookPostersTest() {
        // Profile and permission queries are told apart by target and answered first, so they do
        // not use up a rejection. The lambda reads the counters anew at each request, which lets a
        // test change the answers after construction.
        Answer([this](const std::string& target) {
            if (target.rfind("/me?fields=", 0) == 0) return GraphAnswer{200, R"({"id":"1001","first_name":"Ada"})"};
            if (target == "/me/permissions")
                return GraphAnswer{200, R"({"data":[{"permission":"publish_actions","status":"granted"}]})"};
            // The count starts at 1 and includes the request at hand: with rejections = 1, request
            // 1 gets 400 and request 2 gets postStatus.
            const int n = ++posts;
            return n <= rejections ? GraphAnswer{400, kRejected} : GraphAnswer{postStatus, R"({"id":"9"})"};
        });
    }
    // Matches on the beginning of the recorded name, so a login counts whichever LoginWith call
    // was made. Sign-ins made by the test itself are in the count too.
    size_t Logins() {
        size_t n = 0;
        for (const std::string& call : FacebookSdkStore::Shared().calls)
            if (call.rfind("LoginWith", 0) == 0) ++n;
        return n;
    }
    // Filtering by method keeps the profile query out, so the size is the number of post attempts.
    std::vector<GraphRequest> Posts() {
        std::vector<GraphRequest> out;
        for (const GraphRequest& r : Requests())
            if (r.method == "POST") out.push_back(r);
        return out;
    }
    // Raised inside the answer handler and reset by test code, hence atomic; rejections and
    // postStatus are plain values and are changed inside Locked instead.
    std::atomic<int> posts{0};
    int rejections = 0;
    int postStatus = 200;
};

TEST_F(FacebookPostersTest, WithAValidPublishLoginAFeedPostWithOnlyAMessageSendsThatKeyAlone) {
    SignIn("1001", "publish_actions");
    Script({{200, R"({"id":"1001","first_name":"Ada"})"}});
    bool queried = false;
    FacebookAccess::QueryBasicInfo([&](Type) { queried = true; });
    ASSERT_TRUE(StepUntil([&] { return queried; }));
    // Taken after SignIn, which records a login of its own, so the check below compares with this
    // number and not with zero.
    const size_t loginsBefore = Logins();
    std::optional<Type> result;
    FacebookFeedPoster::Post(std::string("FeedMessage"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                             std::nullopt, [&](Type t) { result = t; });
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, Type::SUCCESS);
    EXPECT_EQ(Logins(), loginsBefore) << "no new login";
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(Posts()[0].target, "/me/feed");
    // The whole body is compared: the five missing fields must be left out, not sent with empty
    // values.
    EXPECT_EQ(Posts()[0].body, "message=FeedMessage");
    // By the time the caller has its result, the poster must no longer count as running.
    EXPECT_EQ(FacebookPoster::runningCount(), 0u);
}

// With one rejection the second post succeeds. With two, the second post is rejected as well and
// the error goes to the caller without a third post.
TEST_F(FacebookPostersTest, ARejectedTokenLeadsToOneLogoutAndOneNewLogin) {
    struct Case {
        int rejections;
        Type result;
        int posts;
    };
    for (const Case& c : {Case{1, Type::SUCCESS, 2}, Case{2, Type::OAUTH_ERROR, 2}}) {
        SCOPED_TRACE(c.rejections);
        // Cleared before SignIn, so that login is part of the expected two and nothing is carried
        // over from the previous row.
        FacebookSdkStore::Shared().calls.clear();
        {
            std::lock_guard<std::mutex> lock(mutex);
            requests.clear();
        }
        // The handler compares this count with rejections. Left at 2 after the first row, the next
        // post would be number 3, past the 2 rejections, and would be accepted at once.
        posts = 0;
        Locked([&] { rejections = c.rejections; });
        SignIn("1001", "publish_actions");
        std::optional<Type> result;
        FacebookImagePoster::Post(std::string("\x89PNG bytes"), std::string("look"), [&](Type t) { result = t; });
        ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
        EXPECT_EQ(*result, c.result);
        EXPECT_EQ(Posts().size(), static_cast<size_t>(c.posts));
        // The first login is the test's own; the poster adds exactly one.
        EXPECT_EQ(Logins(), 2u);
        // There is one logout per rejected answer: the second row has two, although only the first
        // of them is followed by a new login.
        EXPECT_EQ(std::count(FacebookSdkStore::Shared().calls.begin(), FacebookSdkStore::Shared().calls.end(), "Logout"),
                  c.rejections);
        // Checks the first attempt only: the text part comes before the picture, and the picture's
        // non-ASCII byte arrives unchanged.
        EXPECT_EQ(Posts()[0].parts, "message=look;source=\x89PNG bytes;");
    }
}

TEST_F(FacebookPostersTest, ARefusedLoginOrAFailedPostIsReportedAsError) {
    FacebookSdkStore::Shared().loginError = "refused";
    std::optional<Type> result;
    FacebookFeedPoster::Post(std::string("m"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                             [&](Type t) { result = t; });
    // No engine step lies between the call and this check, so a refused login has to be reported
    // before Post returns.
    EXPECT_EQ(result, Type::ERROR);
    EXPECT_EQ(FacebookPoster::runningCount(), 0u);

    // Has to be lifted before SignIn, which would otherwise meet the same refusal.
    FacebookSdkStore::Shared().loginError.reset();
    SignIn("1001", "publish_actions");
    // The body still looks like a success, {"id":"9"}, so the status alone must turn this post
    // into an error.
    Locked([&] { postStatus = 500; });
    result.reset();
    FacebookImagePoster::Post(std::nullopt, std::string("m"), [&](Type t) { result = t; });
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, Type::ERROR);
}

// The action becomes part of the target, /me/brenmoor:defeat, and the object type becomes the form
// key that carries the object id. isExplicit can be changed so that one class covers both forms.
struct Story final : IFacebookOpenGraphStory {
    bool isExplicit = false;
    std::string objectId() const override { return "http://brenmoor.invalid/o/1"; }
    bool explicitAction() const override { return isExplicit; }
    std::string action() const override { return "defeat"; }
    std::string objectType() const override { return "snake"; }
};

TEST_F(FacebookPostersTest, AnOpenGraphStorySendsTheCallersParametersAndItsObject) {
    std::optional<Type> result;
    // The third argument forbids a login. Without a session the poster then has to answer ERROR at
    // once, before any engine step.
    FacebookOpenGraphStoryPoster::Post(std::make_shared<Story>(), [&](Type t) { result = t; }, false, {});
    EXPECT_EQ(result, Type::ERROR) << "no login and none allowed";
    EXPECT_EQ(Logins(), 0u);

    SignIn("1001", "publish_actions");
    for (bool isExplicit : {false, true}) {
        {
            // Each round expects exactly one post and reads it at index 0, so the first round's
            // request must be gone before the second.
            std::lock_guard<std::mutex> lock(mutex);
            requests.clear();
        }
        auto story = std::make_shared<Story>();
        story->isExplicit = isExplicit;
        result.reset();
        FacebookOpenGraphStoryPoster::Post(story, [&](Type t) { result = t; }, false, {{"score", "12"}});
        ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
        EXPECT_EQ(*result, Type::SUCCESS);
        ASSERT_EQ(Posts().size(), 1u);
        EXPECT_EQ(Posts()[0].target, "/me/brenmoor:defeat");
        // Fixes the order: the explicit flag if set, then the caller's parameters, then the
        // object. Keys are percent-encoded like values, so the colon in the flag's name becomes
        // %3A.
        EXPECT_EQ(Posts()[0].body, std::string(isExplicit ? "fb%3Aexplicitly_shared=true&" : "") +
                                       "score=12&snake=http%3A%2F%2Fbrenmoor.invalid%2Fo%2F1");
    }
}

TEST(FacebookResultLogger, WritesNestedMapsAndListsWithTheirSeparators) {
    std::vector<std::string> logged;
    // The sink is shared by the whole process and this lambda refers to a local vector, so it is
    // set back to null before the test ends.
    FacebookResultLogger::sink() = [&](const std::string& text) { logged.push_back(text); };
    using Map = FacebookResultLogger::Map;
    using List = FacebookResultLogger::List;
    FacebookResultLogger::logObject(Map{{"id", std::string("7")}, {"user", Map{{"name", std::string("Ada")}}}});
    // The inner list ends while the outer one is still being written. It adds its separator and
    // logs the text so far; then the outer list adds its own separator and logs again, which
    // explains the two separators at the end of the last list text.
    FacebookResultLogger::logObject(List{Map{{"a", 1}}, Map{{"b", List{Map{{"c", true}}}}}});
    FacebookResultLogger::logObject(std::string("text"));
    FacebookResultLogger::sink() = nullptr;
    const std::string sep = FacebookResultLogger::SEPARATOR;
    // Three calls give four texts, because the nested list logs once more than its caller does.
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_EQ(logged[0], "id: 7\nuser: name: Ada\n");
    EXPECT_EQ(logged[1], "a: 1\n" + sep + "b: c: True\n" + sep) << "the nested list logs the text so far";
    EXPECT_EQ(logged[2], "a: 1\n" + sep + "b: c: True\n" + sep + sep);
    EXPECT_EQ(logged[3], "result is not a hashtable or arraylist");
}

}  // namespace
}  // namespace brenmoor::testing
