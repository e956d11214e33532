// The match screens' add-friend button: hidden for no player, a bot or the player themself;
// the "already a friend" mark for a friend; once it has invited someone it stays invited,
// whoever it shows next.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "menus/friends/FriendsMenu.h"
#include "menus/friends/FriendsServices.h"
#include "menus/friends/FriendMenu.h"
#include "menus/modes/ModeMenuSeams.h"
#include "simulation/models/PlayerModel.h"
#include "social/FriendsManager.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace invite_friend_button_test {

// Takes one add-friend button through a series of players and checks which of its looks each one
// gives. The fixture owns the friends manager and lends it to the button through the shared
// friends services, so the getter has to be cleared before the manager goes. A click on the button
// then sets an invited state that outlasts a change of player, which is why the plain cases have
// to run before it.
class InviteFriendButtonTest : public engine::testing::EngineTest {
protected:
    InviteFriendButtonTest() {
        RegisterFriendsTemplates();
        FriendsServices::Get().friendsManager = [this] { return &manager; };
        object = engine::GameObject::Create("AddFriendButton");
        button = object->AddComponent<InviteFriendButton>();
        button->addFriendButton = engine::GameObject::Create("Add", &object->transform());
        button->alreadyFriendIcon = engine::GameObject::Create("Known", &object->transform());
    }
    // The button goes while the manager can still be reached, then the getter that captures this
    // fixture is cleared, and the manager is destroyed last.
    ~InviteFriendButtonTest() override {
        engine::DestroyImmediate(object);
        FriendsServices::Get().friendsManager = nullptr;
        manager.Destroy();
    }
    // The root is tested first because a child keeps its own active flag under an inactive parent.
    // An empty string means that the root is on with neither child showing.
    std::string Shown() const {
        if (!object->activeSelf()) return "hidden";
        return button->alreadyFriendIcon->activeSelf() ? "known" : (button->addFriendButton->activeSelf() ? "add" : "");
    }

    FriendsManager manager{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    engine::GameObject* object = nullptr;
    InviteFriendButton* button = nullptr;
};

TEST_F(InviteFriendButtonTest, ShowsAddOrKnownAndStaysInvitedForLaterPlayers) {
    PlayerModel local(1, "me", false), bot(2, "bot", true), stranger(3, "u-3", false), friendOfMine(4, "u-4", false),
        later(5, "u-5", false);
    manager.friendsModel().TryAddFriend("u-4");
    struct Case {
        const PlayerModel* model;
        const char* shown;
    };
    // No case clicks the button, so the same one can serve them all; an earlier invitation would
    // turn the stranger's "add" into "known".
    const Case cases[] = {{nullptr, "hidden"}, {&bot, "hidden"}, {&local, "hidden"}, {&stranger, "add"},
                          {&friendOfMine, "known"}};
    for (const Case& c : cases) {
        button->SetPlayerModel(c.model, &local);
        EXPECT_EQ(Shown(), c.shown) << (c.model != nullptr ? c.model->userId : "none");
    }

    button->SetPlayerModel(&stranger, &local);
    button->OnAddFriendButtonClicked();
    EXPECT_TRUE(button->isInvited);
    EXPECT_EQ(Shown(), "known");
    ASSERT_NE(MenuBase::topMenu(), nullptr);
    EXPECT_EQ(MenuBase::topMenu()->gameObject().templateAddress(), FriendsUtils::SUCCESS_MENU_PREFAB_NAME);
    // This player was never added to the friends model, so "known" can only come from the earlier
    // invitation. The bot that follows shows that hiding still takes precedence over it.
    button->SetPlayerModel(&later, &local);
    EXPECT_EQ(Shown(), "known") << "invited once, invited for the button's life";
    button->SetPlayerModel(&bot, &local);
    EXPECT_EQ(Shown(), "hidden");
}

}  // namespace invite_friend_button_test
}  // namespace brenmoor
