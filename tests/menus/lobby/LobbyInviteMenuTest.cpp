// The lobby's friend list over the loopback lobby's guest manager.
#include "menus/lobby/LobbyInviteMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/CoroutineManager.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/nodes/SocialNode.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "net/realtime/Lobby.h"
#include "net/realtime/OfflineLobbyClient.h"
#include "social/GuestManager.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace {

// Sets up a guest manager over an offline lobby and replaces both the friend list and the profile
// lookup. The lookup does not answer by itself: it records the ids and keeps the callback, so a
// test can look at the menu while it is loading and choose when the profiles arrive.
class LobbyInviteMenuTest : public engine::testing::EngineTest {
protected:
    LobbyInviteMenuTest() {
        CoroutineManager::ClearDestroyed();
        RegisterLobbyInviteMenu();
        auto owned = std::make_unique<OfflineLobbyClient>(nullptr, 1);
        // The lobby takes ownership of the client on the next line, so the raw pointer is fetched
        // before the move and is good for as long as the lobby lives.
        client = owned.get();
        lobby = std::make_unique<Lobby>(std::move(owned), nullptr);
        user.userId = "me";
        guests = std::make_unique<GuestManager>(lobby.get(), nullptr, nullptr, user);
        client->Connect("t", "s", nullptr);
        LobbyInviteServices& services = LobbyInviteServices::Get();
        services = {};
        services.friendIds = [this] { return friends; };
        services.getSocials = [this](const std::vector<std::string>& ids,
                                     std::function<void(std::vector<std::shared_ptr<SocialNode>>)> callback) {
            asked.push_back(ids);
            pending = std::move(callback);
        };
    }
    ~LobbyInviteMenuTest() override {
        LobbyInviteServices::Get() = {};
        // The guest manager was handed the lobby's raw pointer, so it is shut down before the
        // lobby.
        guests->Destroy();
        lobby->Destroy();
    }
    // Answers the latest lookup with one record per asked id, in the order asked. It needs a
    // lookup to have been made, since it reads the last entry of the list.
    void Answer() {
        std::vector<std::shared_ptr<SocialNode>> records;
        for (const auto& id : asked.back()) {
            auto node = std::make_shared<SocialNode>();
            node->userId = id;
            records.push_back(node);
        }
        // Moved out before the call, so a callback that starts another lookup can store a new one
        // without replacing the function that is running.
        auto callback = std::move(pending);
        callback(records);
    }

    BrenmoorLocalUser user;
    OfflineLobbyClient* client = nullptr;
    std::unique_ptr<Lobby> lobby;
    std::unique_ptr<GuestManager> guests;
    std::vector<std::string> friends;
    std::vector<std::vector<std::string>> asked;
    std::function<void(std::vector<std::shared_ptr<SocialNode>>)> pending;
};

// An empty friend list goes straight to the empty panel; the loading state belongs to a lookup
// under way, and none is started.
TEST_F(LobbyInviteMenuTest, WithoutFriendsTheEmptyPanelShowsAndNothingIsAsked) {
    LobbyInviteMenu* menu = LobbyInviteMenu::Create(guests.get(), lobby.get());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->emptyShown);
    EXPECT_FALSE(menu->loadingShown);
    EXPECT_TRUE(asked.empty());
}

TEST_F(LobbyInviteMenuTest, RowsOfferTheInviteOnlyToFriendsNotYetInvitedAndInviting) {
    friends = {"ann", "bob"};
    // Invited before the menu opens, so bob's row has to take its state from the guest manager
    // when it is built.
    guests->Invite("bob");
    LobbyInviteMenu* menu = LobbyInviteMenu::Create(guests.get(), lobby.get());
    EXPECT_TRUE(menu->loadingShown);
    ASSERT_EQ(asked.size(), 1u);
    Answer();
    auto rows = menu->Entries();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0]->inviteButtonShown);
    EXPECT_FALSE(rows[1]->inviteButtonShown) << "already invited";
    EXPECT_TRUE(rows[1]->sendLabelShown);
    // The rows come from the row template, whose widgets follow the state.
    for (LobbyInviteEntry* row : rows) {
        ASSERT_NE(row->inviteButton, nullptr);
        ASSERT_NE(row->sendLabel, nullptr);
        EXPECT_EQ(row->inviteButton->activeSelf(), row->inviteButtonShown);
        EXPECT_EQ(row->sendLabel->activeSelf(), row->sendLabelShown);
        EXPECT_FALSE(row->invitedLabel->activeSelf());
    }
    // Pressing the real button covers the whole path: the guest manager learns of the invitation,
    // and the row switches from button to label without a frame in between.
    rows[0]->inviteButton->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(guests->IsInvited("ann"));
    EXPECT_FALSE(rows[0]->inviteButtonShown);
    EXPECT_FALSE(rows[0]->inviteButton->activeSelf());
    EXPECT_TRUE(rows[0]->sendLabel->activeSelf());
    EXPECT_FALSE(menu->emptyShown);
}

TEST_F(LobbyInviteMenuTest, ClosingBeforeTheProfilesArriveDropsThem) {
    friends = {"ann"};
    LobbyInviteMenu* menu = LobbyInviteMenu::Create(guests.get(), lobby.get());
    // The menu is hidden but its lookup is still pending. The late answer must then build no rows.
    menu->gameObject().SetActive(false);
    Answer();
    EXPECT_TRUE(menu->Entries().empty());
}

}  // namespace
}  // namespace brenmoor
