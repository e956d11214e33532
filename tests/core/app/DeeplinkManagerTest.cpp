/*
 * Follows a deep link from raw text to the lobby confirmation. Unwrap and Parse are checked as
 * plain functions; the fixture's tests then leave a link pending through SetDeeplink or the
 * platform's launch link and call TryHandleDeeplink. That call shows the invite, keeps the link
 * for a later attempt or drops it. A scripted prompt at the end of the path decides whether
 * showing is possible and records what it was given.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/app/DeeplinkManager.h"
#include "engine/GameObject.h"
#include "engine/platform/PlatformRuntime.h"
#include "support/EngineTestSupport.h"

using namespace brenmoor;

namespace {

// canShow plays the state of the game, and shown counts the calls so that a repeated confirmation
// is noticed. The strings hold the latest invite only.
struct ScriptedPrompt final : ILobbyInvitePrompt {
    bool canShow = true;
    int shown = 0;
    std::string code, name, mode;
    bool CanShow(GameActionQueue*, TutorialManager*) override { return canShow; }
    void Show(const std::string& c, const std::string& n, const std::string& m) override {
        ++shown;
        code = c, name = n, mode = m;
    }
};

struct Deeplinks : engine::testing::EngineTest {
    Deeplinks() {
        engine::PlatformRuntime::Reset();
        manager = engine::GameObject::Create("Links")->AddComponent<DeeplinkManager>();
        auto owned = std::make_unique<ScriptedPrompt>();
        // Taken before the move, after which owned is empty. The manager owns the prompt from then
        // on, and the fixture only looks at it.
        prompt = owned.get();
        manager->SetLobbyInvitePrompt(std::move(owned));
    }
    ~Deeplinks() override { engine::PlatformRuntime::Reset(); }
    DeeplinkManager* manager = nullptr;
    ScriptedPrompt* prompt = nullptr;
};

const char* kLobby = "tandrill://lobby?game_code=AB12&friend_name=Mo%20Re&game_mode=1";

}  // namespace

TEST(DeeplinkParsing, UnwrapsAttributionLinksAndParsesTheQuery) {
    EXPECT_EQ(DeeplinkManager::Unwrap(kLobby), kLobby) << "an unwrapped link is kept";
    EXPECT_EQ(DeeplinkManager::Unwrap("https://app.example/x?adjust_deeplink=tandrill%3A%2F%2Flobby%3Fgame_code%3D1"),
              "tandrill://lobby?game_code=1");
    // The value runs from the first marker to the second. The marker does not include the
    // ampersand in front of it, so that character stays at the end of the result.
    EXPECT_EQ(DeeplinkManager::Unwrap("https://a/?adjust_deeplink=tandrill%3A%2F%2Flobby&adjust_deeplink=x"),
              "tandrill://lobby&")
        << "to the second marker";
    EXPECT_EQ(DeeplinkManager::Unwrap("http://a/?adjust_deeplink=tandrill%3A%2F%2F"),
              "http://a/?adjust_deeplink=tandrill%3A%2F%2F")
        << "only https links are wrappers";

    EXPECT_FALSE(DeeplinkManager::Parse("tandrill://").has_value()) << "nothing after the scheme";
    EXPECT_FALSE(DeeplinkManager::Parse("other://lobby?a=1").has_value());
    EXPECT_FALSE(DeeplinkManager::Parse("").has_value());
    auto parsed = DeeplinkManager::Parse(kLobby);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->path, "lobby");
    EXPECT_TRUE(parsed->hasQuery);
    EXPECT_EQ(parsed->parameters.at("friend_name"), "Mo%20Re") << "values are not unescaped";
    auto bare = DeeplinkManager::Parse("tandrill://lobby");
    ASSERT_TRUE(bare.has_value());
    EXPECT_FALSE(bare->hasQuery);
}

TEST_F(Deeplinks, ALobbyInviteOpensTheConfirmationOnceAndIsCleared) {
    manager->SetDeeplink(kLobby);
    manager->TryHandleDeeplink();
    EXPECT_EQ(prompt->shown, 1);
    EXPECT_EQ(prompt->code, "AB12");
    EXPECT_EQ(prompt->name, "Mo%20Re");
    EXPECT_EQ(prompt->mode, "1");
    EXPECT_FALSE(manager->deeplink.has_value());
    // The first call cleared the link, so this one has nothing to show and the count stays at 1.
    manager->TryHandleDeeplink();
    EXPECT_EQ(prompt->shown, 1);
}

TEST_F(Deeplinks, ALobbyLinkWaitsWhileTheConfirmationCannotShowOrItHasNoQuery) {
    prompt->canShow = false;
    manager->SetDeeplink(kLobby);
    // The refusal leaves the link untouched, so the same call succeeds once canShow is true.
    manager->TryHandleDeeplink();
    EXPECT_EQ(manager->deeplink, kLobby) << "kept while the start-up or a tutorial runs";
    prompt->canShow = true;
    manager->TryHandleDeeplink();
    EXPECT_EQ(prompt->shown, 1);

    manager->SetDeeplink("tandrill://lobby");
    for (int i = 0; i < 3; ++i) manager->TryHandleDeeplink();
    EXPECT_EQ(manager->deeplink, "tandrill://lobby") << "a lobby link without a query stays pending";
    EXPECT_EQ(prompt->shown, 1);
}

TEST_F(Deeplinks, OtherLinksAndIncompleteInvitesAreDropped) {
    for (const char* link : {"tandrill://", "tandrill://shop?x=1", "https://example.org/page", "tandrill://lobby?",
                             "tandrill://lobby?game_code=1&friend_name=2"}) {
        manager->SetDeeplink(link);
        manager->TryHandleDeeplink();
        EXPECT_FALSE(manager->deeplink.has_value()) << link;
    }
    EXPECT_EQ(prompt->shown, 0);
}

TEST_F(Deeplinks, TheLaunchLinkReplacesADeferredOneAndIsReadOnce) {
    engine::PlatformRuntime& platform = engine::PlatformRuntime::Get();
    // Holds the first link back so that it is still pending when the launch link arrives.
    prompt->canShow = false;
    manager->SetDeeplink("tandrill://lobby?game_code=old&friend_name=a&game_mode=0");
    // The inner link is escaped so that its separators do not split the outer query; %26 becomes
    // the ampersand between its parameters.
    platform.device.launchLink = std::string("https://t.example/?adjust_deeplink=") +
                                 "tandrill%3A%2F%2Flobby%3Fgame_code%3Dnew%26friend_name%3Db%26game_mode%3D2";
    manager->TryHandleDeeplink();
    // The launch link is unwrapped and stored even though the prompt cannot show yet, so the later
    // attempt works without the platform.
    EXPECT_EQ(manager->deeplink, "tandrill://lobby?game_code=new&friend_name=b&game_mode=2");
    EXPECT_FALSE(platform.device.launchLink.has_value()) << "the platform's launch link is cleared";
    EXPECT_EQ(platform.CallsTo("setData").size(), 1u);
    prompt->canShow = true;
    manager->TryHandleDeeplink();
    EXPECT_EQ(prompt->code, "new");
    EXPECT_EQ(platform.CallsTo("setData").size(), 1u) << "no launch link, nothing to clear";
}
