// A social platform user's badge: the delivered picture fitted to the first frame, a downloaded
// one kept on the user, and the default picture when there is none or the download fails.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "core/app/CoroutineManager.h"
#include "core/utils/ImageExtensions.h"
#include "core/utils/RawImage.h"
#include "engine/GameObject.h"
#include "engine/http/HttpClient.h"
#include "engine/render/Bitmap.h"
#include "engine/render/PngEncoding.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/widgets/UserBadge.h"
#include "social/ISocialPlatformManager.h"
#include "social/facebook/FacebookUserCaches.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace user_badge_test {
namespace {

// Answers every request at once with the given outcome and body.
class AnsweringClient final : public engine::IHttpClient {
public:
    engine::HttpOutcome outcome = engine::HttpOutcome::Success;
    std::string body;
    std::vector<std::string> urls;
    // Set: the answer waits until Answer is called.
    bool hold = false;
    engine::HttpCompletion held;
    // Needs an earlier Send made with hold set. Outcome and body are read now, not when the
    // request was sent. The completion is taken out of held before it runs, so a new request held
    // during the call is not overwritten afterwards.
    void Answer() {
        engine::HttpResponse response;
        response.outcome = outcome;
        response.body = body;
        std::exchange(held, nullptr)(std::move(response));
    }
    // Without hold the completion runs inside Send, before the caller has the id. Ids are the
    // running count of urls, so the first one after a clear is 1.
    std::uint64_t Send(engine::HttpRequest request, engine::HttpCompletion completion) override {
        urls.push_back(request.url);
        if (hold) {
            held = std::move(completion);
            return urls.size();
        }
        engine::HttpResponse response;
        response.outcome = outcome;
        response.body = body;
        completion(std::move(response));
        return urls.size();
    }
    // Nothing is cancelled: a held completion stays and can still be answered.
    void Cancel(std::uint64_t) override {}
};

// The string is built from the byte range, so zero bytes inside the PNG are kept; building it from
// a C string would stop at the first one.
std::string Png(int width, int height) {
    engine::Bitmap bitmap(width, height);
    bitmap.Fill({0.2f, 0.4f, 0.6f, 1.0f});
    const std::vector<std::uint8_t> bytes = engine::EncodePng(bitmap);
    return std::string(bytes.begin(), bytes.end());
}

struct UserBadgeTest : engine::testing::EngineTest {
    UserBadgeTest() {
        // An earlier case's engine took the routine host with it; this engine gets its own.
        CoroutineManager::ClearDestroyed();
        client = std::make_shared<AnsweringClient>();
        // The lambda captures this fixture and the settings outlive it, so the destructor must set
        // the client back to null.
        FacebookPictureSettings::Current().client = [this] { return client; };
        engine::GameObject* object = engine::GameObject::Create("UserBadge");
        badge = object->AddComponent<UserBadge>();
        badge->nameLabel = object->AddComponent<engine::Text>();
        engine::GameObject* picture = engine::GameObject::Create("Picture", &object->transform());
        engine::RectOf(*picture).sizeDelta = {100.0f, 50.0f};
        badge->userPicture = picture->AddComponent<RawImage>();
        badge->defaultUserPictureReference = "Textures/DefaultUserPicture";
    }
    ~UserBadgeTest() override { FacebookPictureSettings::Current().client = nullptr; }
    // Tells the default by the loading component on the picture, not by its texture, so that
    // component has to be removed before the badge is checked again.
    bool ShowsDefault() const {
        return badge->userPicture->gameObject().GetComponent<AsyncOperationActionRawImageBehaviour>() != nullptr;
    }
    // Steps at most five frames, so a download that never ends fails the checks that follow
    // instead of hanging the test.
    void RunDownload() {
        for (int i = 0; i < 5 && badge->isDownloading(); ++i) engine.Step(1.0f / 30.0f);
    }
    std::shared_ptr<AnsweringClient> client;
    UserBadge* badge = nullptr;
};

TEST_F(UserBadgeTest, ADeliveredPictureIsFittedToTheFirstFrameKeepingItsAspect) {
    auto user = std::make_shared<GameUser>();
    user->name = "Ada";
    user->profileImage = engine::Texture::FromBitmap(engine::Bitmap(200, 200));
    badge->SetGameUser(user);
    EXPECT_EQ(badge->nameLabel->text, "Ada");
    EXPECT_EQ(badge->userPicture->texture, user->profileImage);
    // The frame is 100 by 50 and the smaller ratio wins: 200 by 200 is scaled by 50 / 200 = 0.25
    // to 50 by 50.
    EXPECT_EQ(badge->userPicture->rectTransform().sizeDelta, glm::vec2(50.0f, 50.0f));
    // A later picture is fitted to the remembered frame, not to the size the first one left.
    auto wide = std::make_shared<GameUser>();
    wide->profileImage = engine::Texture::FromBitmap(engine::Bitmap(400, 100));
    badge->SetGameUser(wide);
    // 400 by 100 is scaled by 100 / 400 = 0.25. Had it been fitted to the 50 by 50 left before, it
    // would be 50 by 12.5.
    EXPECT_EQ(badge->userPicture->rectTransform().sizeDelta, glm::vec2(100.0f, 25.0f));
    EXPECT_FALSE(ShowsDefault());
}

TEST_F(UserBadgeTest, APictureIsDownloadedOnceOrTheDefaultIsShown) {
    // In the second case the body would decode, so only the missing address prevents a picture.
    // The last body is a valid PNG too, of 2048 * 1024 = 2,097,152 pixels, and is refused for its
    // size.
    const struct Case {
        const char* name;
        engine::HttpOutcome outcome;
        std::string body;
        bool url;
        bool downloaded;
    } cases[] = {
        {"a picture", engine::HttpOutcome::Success, Png(20, 10), true, true},
        {"no address", engine::HttpOutcome::Success, Png(20, 10), false, false},
        {"a failed download", engine::HttpOutcome::ConnectionError, "", true, false},
        {"bytes that are no picture", engine::HttpOutcome::Success, "not a picture", true, false},
        {"too many pixels", engine::HttpOutcome::Success, Png(2048, 1024), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one badge. What the last one left must go, or ShowsDefault would stay
        // true and the old texture would pass for a download.
        engine::DestroyImmediate(badge->userPicture->gameObject().GetComponent<AsyncOperationActionRawImageBehaviour>());
        badge->userPicture->texture = nullptr;
        client->outcome = c.outcome;
        client->body = c.body;
        client->urls.clear();
        // A new user each time, since a picture kept on the last one would spare the request.
        auto user = std::make_shared<GameUser>();
        if (c.url) user->profileImageUrl = "https://pictures.example/ada.png";
        badge->SetGameUser(user);
        RunDownload();
        EXPECT_EQ(client->urls.size(), c.url ? 1u : 0u);
        EXPECT_EQ(user->profileImage != nullptr, c.downloaded) << "a downloaded picture is kept on the user";
        EXPECT_EQ(badge->userPicture->texture != nullptr, c.downloaded);
        EXPECT_EQ(ShowsDefault(), !c.downloaded);
        if (c.downloaded) {
            badge->SetGameUser(user);
            EXPECT_EQ(client->urls.size(), 1u) << "the kept picture is not downloaded again";
        }
    }
}

TEST_F(UserBadgeTest, AUserItsOwnerLetsGoDuringTheDownloadKeepsNothingAndAGoneUserShowsTheDefault) {
    client->body = Png(20, 10);
    client->hold = true;
    auto user = std::make_shared<GameUser>();
    user->profileImageUrl = "https://pictures.example/ada.png";
    badge->SetGameUser(user);
    // Makes sure the request is still open; otherwise dropping the user below would test nothing.
    ASSERT_TRUE(badge->isDownloading());
    const std::weak_ptr<GameUser> watch = user;
    user.reset();  // the owner replaced its user (a sign-out)
    client->Answer();
    RunDownload();
    EXPECT_FALSE(badge->isDownloading());
    // Neither the badge nor the finished download may still own the user: after the reset the test
    // holds only this weak pointer, which does not keep it alive.
    EXPECT_TRUE(watch.expired());
    EXPECT_NE(badge->userPicture->texture, nullptr) << "the badge itself still shows what it fetched";

    badge->SetGameUser(watch);
    EXPECT_TRUE(badge->nameLabel->text.empty());
    EXPECT_TRUE(ShowsDefault());
}

}  // namespace
}  // namespace user_badge_test
}  // namespace brenmoor
