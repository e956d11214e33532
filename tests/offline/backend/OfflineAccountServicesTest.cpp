// The offline account links, the placeholder tokens of the exchange and the matchmaker, and the
// empty presences.
#include <gtest/gtest.h>

#include "OfflineBackendFixture.h"
#include "engine/Random.h"
#include "offline/backend/OfflineAccountService.h"
#include "offline/backend/OfflineConnectionServices.h"

namespace brenmoor {
namespace {

using test::OfflineBackendTest;

// Start is needed here because the service works on the user node, which does not exist before it.
// Another account is reported only when an id is already saved and differs from the one logging
// in.
TEST_F(OfflineBackendTest, AppleIdsFromAnotherAccountAndLinksRecordedOnTheUser) {
    Start();
    OfflineAccountService accounts(users.get());
    auto other = [&](const std::string& savedId, const std::string& loginId) {
        users->localUserNode()->appleSignInId = savedId;
        AppleSignInLoginNode login;
        login.appleSignInId = loginId;
        bool result = false;
        // The result is returned right after the call, so the callback has to run inside it. The
        // case that expects true would fail if it came later.
        accounts.FindAppleSignInLinkedAccount(login, [&](OtherAccountResultNode* node) { result = node->other; });
        return result;
    };
    EXPECT_FALSE(other("", "apple-1"));
    EXPECT_FALSE(other("apple-1", "apple-1"));
    EXPECT_TRUE(other("apple-2", "apple-1"));

    FacebookLoginNode facebook;
    facebook.user_id = "fb-user";
    facebook.access_token = "secret-token";
    std::vector<std::string> links;
    auto record = [&](bool success, const std::string& error) { links.push_back(success ? "ok" : error); };
    accounts.LinkAccountFacebook(facebook, record);
    GooglePlayLoginNode google;
    google.googleId = "g-1";
    accounts.LinkAccountGoogle(google, record);
    EXPECT_EQ(links, (std::vector<std::string>{"ok", "ok"}));
    EXPECT_EQ(users->localUserNode()->facebookId, "fb-user") << "the user id, not the token";
    EXPECT_EQ(users->localUserNode()->googleId, "g-1");
    // Starts as true so that the expected false can only come from the callback. The id g-1 was
    // saved by the link above, so it is the user's own.
    bool otherAccount = true;
    accounts.FindGoogleLinkedAccount(google, [&](OtherAccountResultNode* node) { otherAccount = node->other; });
    EXPECT_FALSE(otherAccount);
}

TEST_F(OfflineBackendTest, TokensArePlaceholdersOnTheOfflineClusterAndLobbiesFailAboutHalfTheTime) {
    OfflineExchangeService exchange;
    std::string token;
    exchange.GetMessengerToken([&](ExchangeResultNode* node) { token = *node->token + "@" + *node->clusterName; });
    EXPECT_EQ(token, "OfflineToken@OfflineServer");

    // The supplied user id comes back as the leader of created lobbies; joined ones have no
    // leader, shown as "-" below.
    OfflineMatchmakerService matchmaker([] { return std::string("OfflineUserId"); });
    matchmaker.GetToken(1, [&](const TokenResultNode& node) {
        EXPECT_FALSE(node.HasError());
        token = *node.token + "@" + *node.clusterName;
    });
    EXPECT_EQ(token, "OfflineToken@OfflineServer");

    engine::ScriptedRandomSource random;
    engine::ScopedRandomSource scope(random);
    // One roll per created lobby: 0.9 succeeds and 0.4 fails. The failed reply still carries its
    // mode, leader and token, so callers have to look at the error and not at the token.
    random.PushValues({0.9f, 0.4f});
    std::vector<std::string> lobbies;
    auto record = [&](LobbyTokenResponse* node) {
        lobbies.push_back(std::to_string(node->gameMode) + " " + node->leader.value_or("-") + " " +
                          node->error.value_or("ok") + " " + node->token.value_or(""));
    };
    matchmaker.CreateLobby("CODE", 1, record);
    matchmaker.CreateLobby("CODE", 1, record);
    // A failing join takes a second roll that picks the error: 0.3 fails and 0.2 gives
    // LobbyNotFound. The successful join below needs only its 0.7.
    random.PushInt(1).PushValues({0.3f, 0.2f});
    matchmaker.JoinLobby("CODE", record);  // mode 1, fails, not found
    random.PushInt(0).PushValue(0.7f);
    matchmaker.JoinLobby("CODE", record);  // mode 0, succeeds
    EXPECT_EQ(lobbies, (std::vector<std::string>{
                           "1 OfflineUserId ok OfflineCreateLobbyToken",
                           "1 OfflineUserId LobbyCannotCreate OfflineCreateLobbyToken",
                           "1 - LobbyNotFound OfflineToken",
                           "0 - ok OfflineToken",
                       }));
}

TEST_F(OfflineBackendTest, PresencesAreEmptyAfterTheirDelay) {
    OfflinePresenseService presences;
    // Staying at -1 means the callback has not run, which a count of 0 could not show. The two
    // runs place the delay between about 0.9 and 2.1 seconds.
    int count = -1;
    presences.GetFriendPresences([&](PresencesResultNode* node) { count = static_cast<int>(node->presences->size()); });
    Run(0.9f);
    EXPECT_EQ(count, -1);
    Run(1.2f);
    EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace brenmoor
