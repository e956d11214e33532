// Joining a friend's match through the root on the offline backend: the join button of a
// friend row follows the friend's presence in the presence manager, opens the power-up choice
// and makes the game that joins the friend (the matchmaker's join-friend call with the friend's
// id) under the join-friend lobby; a denied connection lands on the main menu with the "server
// full" menu naming the friend.
#include <memory>
#include <string>

#include "StartupFixture.h"
#include "backend/requests/ConnectionRequests.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "menus/friends/JoinFriend.h"
#include "menus/main/MainMenu.h"
#include "menus/match/GameLobbyMenus.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/realtime/NetcodeStatus.h"
#include "social/PresenceManager.h"
#include "social/UserPresence.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace join_friend_road_test {
namespace {

struct JoinFriendRoad : Startup {
    JoinFriendRoad() { BackendStandIn::Set(nullptr); }

    static void SetPresence(const std::string& userId, const std::string& payload, int second) {
        std::unique_ptr<JsonNode> node = MessengerPayloads::Create(payload);
        auto* entry = dynamic_cast<IPresenceNode*>(node.get());
        ASSERT_NE(entry, nullptr) << payload;
        MainController::instance->presenceManager->GetPresence(userId).TryUpdate(
            *entry, DateTime::UtcNow().AddSeconds(second));
    }
};

constexpr const char* kInDeathMatch =
    R"({"_t":"PresenceChangeMessagePayload","state":2,"context":{"gameServer":{"modeType":"DeathMatch"}}})";
constexpr const char* kInEndless =
    R"({"_t":"PresenceChangeMessagePayload","state":2,"context":{"gameServer":{"modeType":"EndlessMode"}}})";

TEST_F(JoinFriendRoad, AFriendInASpectatableMatchIsJoinedAfterThePowerUpChoiceAndADenialShowsServerFull) {
    Launch();
    ASSERT_TRUE(RunUntil([] { return AtMainMenu() && MainMenu::instance != nullptr; }));
    MainController* mc = MainController::instance;
    ASSERT_NE(mc->presenceManager, nullptr);
    SetPresence("friend-7", kInEndless, -10);

    // The row's piece, from the root's template, over the main menu.
    engine::GameObject* row =
        engine::Templates::Get().Instantiate(JoinFriendButton::PREFAB, &MainMenu::instance->gameObject().transform());
    auto* join = row->GetComponent<JoinFriendButton>();
    ASSERT_NE(join, nullptr);
    join->Initialize(std::string("friend-7"));
    EXPECT_FALSE(join->button->activeSelf()) << "the endless mode cannot be spectated";
    EXPECT_TRUE(join->stateBusy->activeSelf());
    SetPresence("friend-7", kInDeathMatch, -5);
    ASSERT_TRUE(join->button->activeSelf()) << "a death match can be joined";
    EXPECT_FALSE(join->stateBusy->activeSelf() || join->stateOnline->activeSelf() || join->stateOffline->activeSelf());

    join->button->GetComponent<engine::Button>()->Press();
    Frame();
    auto* powerUps = engine::FindObjectOfType<PowerupSelectionMenu>();
    ASSERT_NE(powerUps, nullptr);
    ASSERT_NE(powerUps->gameModeDescription, nullptr);
    EXPECT_EQ(powerUps->gameModeDescription->gameMode, GameMode::DeathMatch);
    powerUps->OnNextClick();
    Frame();
    Game* game = mc->gameManager->game();
    ASSERT_NE(game, nullptr);
    auto* request = dynamic_cast<JoinFriendConnectionRequest*>(game->connectionRequest().get());
    ASSERT_NE(request, nullptr) << "the game joins through the matchmaker's join-friend call";
    EXPECT_EQ(request->friendId, "friend-7");
    EXPECT_EQ(mc->gameManager->selectedGameModeDescription->gameMode, GameMode::DeathMatch);
    ASSERT_NE(engine::FindObjectOfType<JoinFriendLobbyMenu>(), nullptr);

    // The friend's server denies the connection, whatever text comes with it.
    game->ConnectionFailedEvent.Invoke(NetcodeLink::NetcodeClientStatus::ConnectionDenied, "PresenceNotOnline");
    ASSERT_TRUE(RunUntil([] {
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr && top->gameObject().GetComponent<JoinFriendConnectionErrorMenu>() != nullptr;
    }, 300));
    EXPECT_EQ(engine::SceneManager::Get().ActiveSceneName(), "MainMenu");
    JoinFriendConnectionErrorMenu* menu = MenuBase::topMenu()->gameObject().GetComponent<JoinFriendConnectionErrorMenu>();
    EXPECT_EQ(menu->gameObject().templateAddress(), "Prefabs/JoinFriendServerFullErrorMenu");
    EXPECT_EQ(menu->messageText->text, "Your friend's match is full.");
    ASSERT_TRUE(RunUntil([menu] { return !menu->friendNameText->text.empty(); }, 120)) << "the friend's name";
    menu->gameObject().GetComponent<MenuBase>()->OnBackClick();
    EXPECT_TRUE(RunUntil(AtMainMenu, 60)) << "closing it ends its game action";
}

}  // namespace
}  // namespace join_friend_road_test
}  // namespace brenmoor::testing
