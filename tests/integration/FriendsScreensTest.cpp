// The friends screens through the root on the offline backend: the main menu's friends button opens
// the social screen, with the list on its players tab, once the friend list has loaded; the rows
// load their made-up profiles through the social-node cache, carry the presence and the join
// button, sort by presence then name, re-sort when a presence changes and count as viewed once
// shown; the limit row stays above them at the cap; invites are accepted or rejected from their
// rows; the friend card shows the friend's guild badge and removes a friend; the add-by-code menu
// looks codes up through the offline user service.
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "backend/nodes/SocialResultNodes.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/render/XvfbDisplay.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"
#include "menus/friends/FacebookConnectButton.h"
#include "menus/friends/FriendEntries.h"
#include "menus/friends/FriendInvitesPanel.h"
#include "menus/friends/FriendMenu.h"
#include "menus/friends/FriendsMenu.h"
#include "menus/friends/FriendsPanels.h"
#include "menus/friends/JoinFriend.h"
#include "menus/guilds/GuildDialogs.h"
#include "menus/guilds/SocialScreen.h"
#include "menus/leaderboards/LeaderboardEntry.h"
#include "menus/leaderboards/LeaderboardMenu.h"
#include "menus/leaderboards/SeasonLeaderboardPanels.h"
#include "menus/main/MainMenu.h"
#include "net/protocol/MessengerPayloads.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "social/ISocialPlatformManager.h"
#include "social/Presence.h"
#include "social/PresenceManager.h"
#include "social/UserPresence.h"
#include "social/friends/InviteFriendFailureMenu.h"
#include "support/StoredPicture.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace friends_screens_test {
namespace {

// The "_t" field decides which node MessengerPayloads::Create builds, and SetPresence needs that
// node to be an IPresenceNode. The list test relies on state 2 with a DeathMatch server sorting
// ahead of state 1 and showing the join button.
constexpr const char* kInDeathMatch =
    R"({"_t":"PresenceChangeMessagePayload","state":2,"context":{"gameServer":{"modeType":"DeathMatch"}}})";
constexpr const char* kOnline = R"({"_t":"PresenceChangeMessagePayload","state":1})";
constexpr const char* kOffline = R"({"_t":"PresenceChangeMessagePayload","state":0})";

struct FriendsScreens : Startup {
    FriendsScreens() { BackendStandIn::Set(nullptr); }

    FriendsManager& friends() const { return *MainController::instance->friendsManager; }

    // Starts the game with these friends on the device's backend.
    void StartWithFriends(const std::vector<std::string>& ids) {
        // The order matters: the main menu must be up and the friend list loaded before friends
        // are added to the model. A failed ASSERT leaves only this function, so callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
        Launch();
        ASSERT_TRUE(RunUntil([] { return AtMainMenu() && MainMenu::instance != nullptr; }));
        ASSERT_TRUE(RunUntil([&] { return friends().friendsLoaded(); }, 300));
        // These go straight into the model without an invite, and each one counts as new: six ids
        // give a new-friend count of 6 until their rows are viewed.
        for (const std::string& id : ids) friends().friendsModel().TryAddFriend(id);
    }

    // The last parameter is an offset in seconds from now, negative for the past: -3600 stamps the
    // presence one hour ago. Between two friends in the same state the stamp decides which row
    // comes first.
    static void SetPresence(const std::string& userId, const std::string& payload, int second) {
        std::unique_ptr<JsonNode> node = MessengerPayloads::Create(payload);
        auto* entry = dynamic_cast<IPresenceNode*>(node.get());
        // The cast yields null both for a payload that built no node and for a node of another
        // type, so this check must come before the dereference below. The node lives only until
        // this function returns.
        ASSERT_NE(entry, nullptr) << payload;
        MainController::instance->presenceManager->GetPresence(userId).TryUpdate(
            *entry, DateTime::UtcNow().AddSeconds(second));
    }

    // Returns the first button found with that object name, or null. Names need not be unique, so
    // a caller has to open the right menu first; several callers press the result without a null
    // check.
    static engine::Button* FindButton(const std::string& name) {
        for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
            if (button->gameObject().name() == name) return button;
        return nullptr;
    }
    template <typename T>
    static T* Top() {
        // Null means either that no menu is open or that the top one lacks this component. A
        // friends screen covered by a dialog therefore also gives null for Top<FriendsMenu>().
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr ? top->gameObject().GetComponent<T>() : nullptr;
    }

    // The main menu's friends button, once it may be pressed.
    FriendsMenu* OpenFriendsScreen() {
        engine::Button* button = FindButton("FriendsButton");
        EXPECT_NE(button, nullptr);
        // A function that returns a value cannot use ASSERT, so a missing button is reported by
        // EXPECT and handed back as null, which callers then assert on. A timeout of the wait
        // below ends the same way, because the top menu is read again for the return value.
        if (button == nullptr) return nullptr;
        EXPECT_TRUE(button->interactable) << "the friend list has loaded";
        button->Press();
        RunUntil([] { return Top<FriendsMenu>() != nullptr; }, 30);
        return Top<FriendsMenu>();
    }

    // Every friend has a row that shows its profile.
    bool ListBuilt(const FriendsPanel& panel) const {
        // Three things must hold: as many rows as friends, every row viewed, and no sort still
        // running. The last one keeps a test from reading an order that is about to change. With
        // no friends the first two hold at once (0 rows, 0 friends).
        if (panel.friendEntries.size() != friends().friends().GetFriends().size()) return false;
        for (FriendEntry* row : panel.friendEntries)
            if (!row->IsViewed()) return false;
        return !panel.sortCoroutine.IsRunning();
    }
};

TEST_F(FriendsScreens, TheListShowsEveryFriendWithPresenceAndJoinButtonSortedAndMarkedViewed) {
    ASSERT_NO_FATAL_FAILURE(StartWithFriends({"2001", "2002", "2003", "2004", "2005", "2006"}));
    EXPECT_EQ(friends().friends().GetNewFriendCount(), 6);
    // Set before the screen opens, so the first sort already sees them. 2002, 2004 and 2006 get no
    // presence here, which leaves 2003 and 2005 with fixed places at the front.
    SetPresence("2003", kInDeathMatch, -10);
    SetPresence("2005", kOnline, -10);
    SetPresence("2001", kOffline, -3600);

    FriendsMenu* menu = OpenFriendsScreen();
    ASSERT_NE(menu, nullptr);
    FriendsPanel& panel = *menu->friendsPanel;
    ASSERT_TRUE(RunUntil([&] { return ListBuilt(panel); }, 200));
    // A copy of the pointers, so this order stays as it was when panel.friendEntries is sorted
    // again further down. The panel still decides how long the rows live.
    const std::vector<FriendEntry*> rows = panel.friendEntries;
    EXPECT_EQ(rows.front()->userId, "2003") << "a friend in a match comes first";
    EXPECT_EQ(rows[1]->userId, "2005") << "then one online";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Neighbours may compare equal, hence LE and not LT. The last row has no successor, so the
        // guard keeps i + 1 inside the vector.
        if (i + 1 < rows.size()) {
            EXPECT_LE(rows[i]->CompareTo(*rows[i + 1]), 0) << i;
        }
        // List position and sibling index match one to one only because no limit row is shown
        // here. At the cap that row takes index 0 and each friend row moves down by one.
        EXPECT_EQ(rows[i]->transform().GetSiblingIndex(), i) << "drawn in that order";
        ASSERT_NE(rows[i]->presence, nullptr);
        EXPECT_TRUE(rows[i]->presence->gameObject().activeSelf());
        // Compares addresses, not contents: the row must hold the manager's own presence object,
        // because that is the one SetPresence updates. A row holding a copy would never learn of a
        // change. lock() gives null if the object is gone, which fails the check too.
        EXPECT_EQ(rows[i]->presence->userPresence.lock().get(), &MainController::instance->presenceManager->GetPresence(rows[i]->userId));
        ASSERT_NE(rows[i]->joinFriendButton, nullptr);
        EXPECT_FALSE(rows[i]->nameText->text.empty());
    }
    EXPECT_TRUE(rows.front()->joinFriendButton->button->activeSelf()) << "a death match can be joined";
    EXPECT_TRUE(RunUntil([&] { return friends().friends().GetNewFriendCount() == 0; }, 5)) << "every shown friend is viewed";

    // A presence change re-sorts the list at the end of that frame.
    FriendEntry* later = panel.FindFriendEntry("2006");
    ASSERT_NE(later, nullptr);
    // 2003 was stamped ten seconds before now and 2006 is stamped now. Both are in a death match,
    // so the later stamp has to put 2006 in front.
    SetPresence("2006", kInDeathMatch, 0);
    Frame();
    EXPECT_EQ(panel.friendEntries.front(), later) << "in a match, online more recently";
    EXPECT_EQ(later->transform().GetSiblingIndex(), 0u);

    // A friend added while the list is shown gets a row, new until the row has shown its profile.
    friends().friendsModel().TryAddFriend("2010");
    // The count is 1 because the first six were already viewed. No frame runs between adding the
    // friend and the checks here, so the row must be created during the add itself, while its
    // profile comes later.
    EXPECT_EQ(friends().friends().GetNewFriendCount(), 1);
    EXPECT_NE(panel.FindFriendEntry("2010"), nullptr);
    EXPECT_TRUE(RunUntil([&] { return friends().friends().GetNewFriendCount() == 0; }, 150));
    EXPECT_TRUE(panel.FindFriendEntry("2010")->IsViewed());

    // The Facebook button: signed out on the device, with the reward not yet claimed.
    auto* facebook = menu->gameObject().GetComponentInChildren<FacebookConnectButton>();
    ASSERT_NE(facebook, nullptr);
    ASSERT_NE(facebook->socialPlatformManager, nullptr) << "the account manager's Facebook";
    EXPECT_TRUE(facebook->notConnectedState->activeSelf());
    EXPECT_FALSE(facebook->connectedState->activeSelf());
    EXPECT_TRUE(facebook->rewardContainer->activeSelf());
    EXPECT_NE(facebook->rewardText->text, "0");
    // The events are raised by hand, without any sign-in, so this covers only how the button
    // reacts: the connected and not-connected states must swap within the call, before another
    // frame.
    facebook->socialPlatformManager->AuthenticationEvent.Invoke(true, nullptr);
    EXPECT_TRUE(facebook->connectedState->activeSelf());
    EXPECT_FALSE(facebook->notConnectedState->activeSelf());
    facebook->socialPlatformManager->LogoutEvent.Invoke(SocialPlatform::Facebook);
    EXPECT_TRUE(facebook->notConnectedState->activeSelf());

    // Closing the screen clears the rows; the button opens a fresh list.
    menu->gameObject().GetComponent<MenuBase>()->OnBackClick();
    ASSERT_TRUE(RunUntil([] { return AtMainMenu() && Top<FriendsMenu>() == nullptr; }, 30));
}

TEST_F(FriendsScreens, TheLimitRowStaysAboveTheRowsAndGoesWhenTheFriendCardRemovesAFriend) {
    ASSERT_NO_FATAL_FAILURE(StartWithFriends({"3001", "3002", "3003"}));
    // Three friends against a cap of 3 counts as reached. It is set before the screen opens, so
    // the list is built with the limit row; removing one friend leaves 2 of 3 and the row must go.
    friends().friendsModel().maxFriendCount = 3;
    FriendsMenu* menu = OpenFriendsScreen();
    ASSERT_NE(menu, nullptr);
    FriendsPanel& panel = *menu->friendsPanel;
    ASSERT_TRUE(RunUntil([&] { return ListBuilt(panel); }, 200));
    engine::GameObject* limit = panel.friendLimitReachedEntry.Get();
    ASSERT_NE(limit, nullptr) << "at the cap";
    EXPECT_EQ(limit->templateAddress(), FriendsMenu::FRIEND_LIMIT_REACHED_ENTRY_PREFAB);
    // A presence change makes the list sort and renumber its rows. The limit row must keep index 0
    // through that, so the friend at list position 0 is drawn at sibling index 1.
    SetPresence("3003", kOnline, 0);
    Frame();
    EXPECT_EQ(limit->transform().GetSiblingIndex(), 0u) << "above the rows after a sort";
    EXPECT_EQ(panel.friendEntries.front()->userId, "3003");
    EXPECT_EQ(panel.friendEntries.front()->transform().GetSiblingIndex(), 1u);

    // The row opens the friend card, which removes the friend after its confirmation.
    FriendEntry* row = panel.FindFriendEntry("3002");
    ASSERT_NE(row, nullptr);
    row->gameObject().GetComponent<engine::Button>()->Press();
    Frame();
    FriendMenu* card = Top<FriendMenu>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(menu->gameObject().activeSelf()) << "the card leaves the list shown";
    EXPECT_TRUE(card->removeButton->activeSelf());
    EXPECT_FALSE(card->addButton->activeSelf());
    EXPECT_EQ(card->nameText->text, row->nameText->text);
    // The device's guild service makes a guild up for every player; the card's badge names it.
    GuildBadge* badge = card->guildBadge;
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->gameObject().templateAddress(), GuildBadge::PREFAB_NAME);
    // The guild arrives some time after the card opens. Until then the badge may still be loading,
    // so its container, indicator and name are checked only after this wait.
    ASSERT_TRUE(RunUntil([badge] { return badge->guildNode() != nullptr; }, 100));
    EXPECT_TRUE(badge->gameObject().activeInHierarchy());
    EXPECT_TRUE(badge->container->activeSelf());
    EXPECT_FALSE(badge->loadingIndicator->activeSelf());
    EXPECT_FALSE(badge->nameText->text.empty());
    // A guild without a name would become "" here and could equal an empty label; the check for a
    // non-empty label just above rules out that match.
    EXPECT_EQ(badge->nameText->text, badge->guildNode()->GetName().value_or(""));
    card->removeButton->GetComponent<engine::Button>()->Press();
    Frame();
    auto* confirmation = Top<RemoveFriendConfirmationMenu>();
    ASSERT_NE(confirmation, nullptr);
    // From here on the friend's row and the card go away, so the pointers row, card, badge and
    // limit must not be used again. The checks below look things up anew by id, by type or through
    // the panel.
    FindButton("ConfirmButton")->Press();
    Frame();
    EXPECT_EQ(Top<FriendsMenu>(), menu) << "the confirmation and the card are both closed";
    // Searches the whole scene, not just the top of the menu stack, so a card left behind
    // underneath the list would be found.
    EXPECT_EQ(engine::FindObjectOfType<FriendMenu>(), nullptr);
    EXPECT_FALSE(friends().friends().IsFriend("3002"));
    EXPECT_EQ(panel.FindFriendEntry("3002"), nullptr);
    EXPECT_EQ(panel.friendLimitReachedEntry.Get(), nullptr) << "below the cap";
}

TEST_F(FriendsScreens, InvitesAreListedViewedAcceptedAndRejectedFromTheirRows) {
    ASSERT_NO_FATAL_FAILURE(StartWithFriends({}));
    MainController* mc = MainController::instance;
    Friends& model = friends().friendsModel();
    // The invites below travel as messenger messages, so the connection has to stand before they
    // are created.
    ASSERT_TRUE(RunUntil([mc] { return mc->messenger->IsConnected(); }, 300));
    // The invites come as the device's messenger server's messages, the second from one sender
    // as well.
    mc->offlineFakeMessenger->CreateFriendInviteMessage("4002");
    mc->offlineFakeMessenger->CreateFriendInviteMessage("4004");
    mc->offlineFakeMessenger->CreateFriendInviteMessage("4002");
    ASSERT_TRUE(RunUntil([&] { return model.HasFriendInvite("4002") && model.HasFriendInvite("4004"); }, 300));
    // HasFriendInvite("4002") is already true after the first of that sender's two messages, so
    // the wait above cannot tell whether the second has arrived. These frames give it time to come
    // in before the rows are counted.
    for (int i = 0; i < 10; ++i) Frame();
    FriendsMenu* menu = OpenFriendsScreen();
    ASSERT_NE(menu, nullptr);
    // The invites are on the social screen's inbox tab.
    SocialMenu* social = menu->gameObject().GetComponent<SocialMenu>();
    ASSERT_NE(social, nullptr);
    social->ShowTab(social->inboxTab);
    FriendInvitesPanel& invites = *menu->friendInvitesPanel;
    Frame();
    // Three messages from two senders must give two rows.
    ASSERT_EQ(invites.friendInviteEntries.size(), 2u) << "one row per sender";
    ASSERT_TRUE(RunUntil([&] { return model.friendInviteMessageIdsViewed().size() == 2; }, 200))
        << "viewed once the rows show the senders";
    // Counting starts once both rows exist, so their arrival is left out. The total of 2 expected
    // later is one change for the rejection and one for the acceptance.
    int changes = 0;
    auto counted = invites.EntriesChangedEvent.Subscribe([&] { ++changes; });

    FriendInviteEntry* reject = invites.friendInviteEntries[1];
    ASSERT_EQ(reject->userId, "4004");
    // Rejecting takes the row away within one frame, so reject must not be used afterwards and the
    // remaining row moves to index 0. Accepting is different: the row stays with its loading panel
    // until the answer comes.
    reject->OnRejectInviteButtonClicked();
    Frame();
    EXPECT_EQ(invites.friendInviteEntries.size(), 1u) << "gone without waiting for the server";
    EXPECT_FALSE(model.HasFriendInvite("4004"));

    FriendInviteEntry* accept = invites.friendInviteEntries[0];
    accept->OnAcceptInviteButtonClicked();
    EXPECT_TRUE(accept->loadingPanel->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return invites.friendInviteEntries.empty(); }, 300)) << "accepted, the row goes";
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(model.IsFriend("4002"));
    social->ShowTab(social->playersTab);
    EXPECT_TRUE(RunUntil([&] { return menu->friendsPanel->FindFriendEntry("4002") != nullptr; }, 100))
        << "the new friend joins the list";

    // An invite that arrives while the screen is open gets its row.
    mc->offlineFakeMessenger->CreateFriendInviteMessage("4006");
    // Acceptance and rejection emptied the list, so a size of 1 can only be the new invite.
    ASSERT_TRUE(RunUntil([&] { return invites.friendInviteEntries.size() == 1; }, 300));
    EXPECT_EQ(invites.friendInviteEntries[0]->userId, "4006");
}

// An invite answered elsewhere while its row still shows: accepting it from the row sends
// nothing and the row goes, instead of loading for ever.
TEST_F(FriendsScreens, AcceptingAnInviteThatIsAlreadyGoneRemovesItsRow) {
    ASSERT_NO_FATAL_FAILURE(StartWithFriends({}));
    MainController* mc = MainController::instance;
    Friends& model = friends().friendsModel();
    ASSERT_TRUE(RunUntil([mc] { return mc->messenger->IsConnected(); }, 300));
    mc->offlineFakeMessenger->CreateFriendInviteMessage("4102");
    ASSERT_TRUE(RunUntil([&] { return model.HasFriendInvite("4102"); }, 300));
    FriendsMenu* menu = OpenFriendsScreen();
    ASSERT_NE(menu, nullptr);
    SocialMenu* social = menu->gameObject().GetComponent<SocialMenu>();
    ASSERT_NE(social, nullptr);
    social->ShowTab(social->inboxTab);
    FriendInvitesPanel& invites = *menu->friendInvitesPanel;
    Frame();
    ASSERT_EQ(invites.friendInviteEntries.size(), 1u);
    FriendInviteEntry* row = invites.friendInviteEntries[0];
    ASSERT_TRUE(RunUntil([row] { return row->IsViewed(); }, 200));

    // The rejection goes to the model and not through the row, and no frame runs before the
    // accept. The accept thus meets a row whose invite the model no longer has.
    model.RejectFriendInvite("4102");  // answered on another screen
    row->OnAcceptInviteButtonClicked();
    Frame();
    EXPECT_TRUE(invites.friendInviteEntries.empty()) << "the row of an invite that is gone goes";
    // Accepting a vanished invite must not make a friend either.
    EXPECT_FALSE(model.IsFriend("4102"));
}

// A friend who ends the friendship from their side: the open list drops the row and presence
// stops following them.
TEST_F(FriendsScreens, AFriendWhoRemovesThePlayerLeavesTheListAndThePresence) {
    // Two friends, so that the test also shows that only the sender of the message is dropped and
    // 5001 keeps its row.
    ASSERT_NO_FATAL_FAILURE(StartWithFriends({"5001", "5002"}));
    MainController* mc = MainController::instance;
    ASSERT_TRUE(RunUntil([mc] { return mc->messenger->IsConnected(); }, 300));
    FriendsMenu* menu = OpenFriendsScreen();
    ASSERT_NE(menu, nullptr);
    FriendsPanel& panel = *menu->friendsPanel;
    ASSERT_TRUE(RunUntil([&] { return ListBuilt(panel); }, 200));
    ASSERT_NE(panel.FindFriendEntry("5002"), nullptr);
    ASSERT_EQ(mc->presenceManager->presences().count("5002"), 1u) << "followed as a friend";

    // The payload is built empty; who ended the friendship is given by the sender id in the second
    // argument.
    ASSERT_NE(mc->offlineFakeMessenger->CreateMessage(RemoveFriendMessagePayload(), std::string("5002")), nullptr);
    // The model changes first, and the panel is then given one more frame before its rows are
    // checked.
    ASSERT_TRUE(RunUntil([&] { return !friends().friends().IsFriend("5002"); }, 300));
    Frame();
    EXPECT_EQ(panel.FindFriendEntry("5002"), nullptr);
    EXPECT_NE(panel.FindFriendEntry("5001"), nullptr);
    EXPECT_EQ(mc->presenceManager->presences().count("5002"), 0u) << "no longer followed";
}

TEST_F(FriendsScreens, TheInviteFlowRefusesOneselfAndTheCapAndAddsByCode) {
    ASSERT_NO_FATAL_FAILURE(StartWithFriends({"5002"}));
    const std::string me = MainController::instance->localUser->userId;
    FriendsMenu* menu = OpenFriendsScreen();
    ASSERT_NE(menu, nullptr);
    // Looks the dialog up on each call, because every case opens a new one and a kept pointer
    // would outlive its menu.
    auto failure = [] { return Top<InviteFriendFailureMenu>(); };
    // Needs an open menu, since the top one is dereferenced. The frame afterwards lets the close
    // take effect before the next lookup.
    auto closeTop = [this] {
        MenuBase::topMenu()->OnBackClick();
        Frame();
    };

    struct Case {
        const char* what;
        std::string userId;
        int cap;
        bool invited;
        const char* title;  // of the failure dialog; empty: the success menu
        bool hidesPrevious;
    };
    // The player has one friend, 5002, so a cap of 1 is already reached while 100 leaves room.
    // Inviting someone who is a friend already is not refused: it returns true and shows the
    // success menu like a new invite.
    const Case cases[] = {
        {"oneself, asked not to hide", me, 100, false, "AddFriendFailureMenuTitleLocalPlayer", true},
        {"at the cap", "5004", 1, false, "AddFriendFailureMenuTitleFriendLimitReached", false},
        {"a friend already", "5002", 100, true, "", false},
        {"someone new", "5006", 100, true, "", false},
    };
    for (const Case& c : cases) {
        // Set anew for every case, so the cap of 1 in the second does not refuse the ones after
        // it.
        friends().friendsModel().maxFriendCount = c.cap;
        // The last argument is false in all four cases, yet the first expects the list to be
        // hidden while its dialog is open: inviting oneself hides the previous menu regardless. In
        // the other three the list stays active.
        const bool invited =
            FriendsUtils::TryInviteFriend(&friends(), c.userId, InviteFriendSource::Code, me, false);
        Frame();
        EXPECT_EQ(invited, c.invited) << c.what;
        if (*c.title != '\0') {
            ASSERT_NE(failure(), nullptr) << c.what;
            EXPECT_EQ(failure()->titleTextKey, c.title) << c.what;
        } else {
            ASSERT_NE(MenuBase::topMenu(), nullptr);
            EXPECT_EQ(MenuBase::topMenu()->gameObject().templateAddress(), FriendsUtils::SUCCESS_MENU_PREFAB_NAME) << c.what;
        }
        EXPECT_EQ(menu->gameObject().activeSelf(), !c.hidesPrevious) << c.what;
        closeTop();
        // Closing must bring back the same list object, also after the case that hid it, since the
        // next case starts from there.
        ASSERT_EQ(Top<FriendsMenu>(), menu) << c.what;
    }
    friends().friendsModel().maxFriendCount = 100;

    // The add-by-code menu: lengths 5 to 16 may be looked up; the own code never is.
    FindButton("InviteFriendWithCodeButton")->Press();
    Frame();
    auto* panel = engine::FindObjectOfType<InviteFriendPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(menu->gameObject().activeSelf()) << "opened over the list";
    // The label may hold more text than the code, so the code is searched for within it.
    EXPECT_NE(panel->friendCodeText->text.find(MainController::instance->localUser->friendCode), std::string::npos);
    // Both edges of the range from each side: 4 and 17 characters are refused, 5 and 16 allowed.
    const std::pair<std::string, bool> lengths[] = {
        {"1234", false}, {"12345", true}, {std::string(16, '7'), true}, {std::string(17, '7'), false}};
    for (const auto& [code, allowed] : lengths) EXPECT_EQ(panel->CanSubmit(code), allowed) << code.size();
    panel->friendCodeInputField->SetText("1234");
    EXPECT_FALSE(panel->addFriendButton->interactable);
    panel->friendCodeInputField->SetText("12345");
    EXPECT_TRUE(panel->addFriendButton->interactable);

    // The handler is called directly, without pressing the button, so the refusal has to come from
    // the handler itself. The null request below shows that it stops before any lookup starts.
    panel->friendCodeInputField->SetText(MainController::instance->localUser->friendCode);
    panel->OnAddFriendButtonClicked();
    Frame();
    ASSERT_NE(failure(), nullptr);
    EXPECT_EQ(failure()->titleTextKey, "AddFriendFailureMenuTitleLocalPlayer");
    EXPECT_EQ(panel->request, nullptr) << "no lookup for one's own code";
    closeTop();

    // An odd code matches nobody on the device's backend; an even one finds a player.
    panel->friendCodeInputField->SetText("13579");
    // The panel shows loading and empties the field within this call, before any frame runs. As
    // the text is gone afterwards, each further attempt has to set its code again.
    panel->OnAddFriendButtonClicked();
    EXPECT_TRUE(panel->loadingPanel->activeSelf());
    EXPECT_TRUE(panel->friendCodeInputField->text().empty());
    ASSERT_TRUE(RunUntil([&] { return failure() != nullptr; }, 120));
    EXPECT_EQ(failure()->titleTextKey, "AddFriendFailureMenuTitleNotFound");
    // After a failed lookup the form must return from its loading state, or the next code could
    // not be entered.
    EXPECT_TRUE(panel->contentPanel->activeSelf());
    closeTop();
    panel->friendCodeInputField->SetText("24680");
    panel->OnAddFriendButtonClicked();
    // The success menu is recognised by the prefab it was made from, as in the table of cases
    // above.
    ASSERT_TRUE(RunUntil([] {
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr && top->gameObject().templateAddress() == FriendsUtils::SUCCESS_MENU_PREFAB_NAME;
    }, 120));
    closeTop();
    // The made-up player accepts within seconds and shows up in the list.
    ASSERT_TRUE(RunUntil([&] { return menu->friendsPanel->FindFriendEntry("24680") != nullptr; }, 30 * 20));
}

TEST_F(FriendsScreens, TheLeaderboardScreenShowsTheFriendsBoard) {
    ASSERT_NO_FATAL_FAILURE(StartWithFriends({}));
    FindButton("LeaderboardButton")->Press();
    ASSERT_TRUE(RunUntil([] { return MenuBase::FindOpen(LeaderboardMenu::PREFAB) != nullptr; }, 30));
    auto* menu = dynamic_cast<LeaderboardMenu*>(MenuBase::FindOpen(LeaderboardMenu::PREFAB));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->friendsPanel, nullptr);
    engine::Toggle* tab = nullptr;
    for (engine::Toggle* toggle : engine::FindObjectsOfType<engine::Toggle>())
        if (toggle->gameObject().name() == "FriendsTab") tab = toggle;
    ASSERT_NE(tab, nullptr);
    // Switching the toggle must swap the panels at once; the three checks below run without a
    // frame in between.
    tab->SetIsOn(true);
    EXPECT_TRUE(menu->friendsPanel->gameObject().activeSelf());
    EXPECT_FALSE(menu->globalPanel->gameObject().activeSelf());
    EXPECT_FALSE(menu->regionalPanel->gameObject().activeSelf());
    // The same object by address, so the board follows the manager's friend list as it changes and
    // does not work from a snapshot.
    EXPECT_EQ(menu->friendsPanel->friends, &friends().friends());
    // Collects the rows afresh on every call, because they appear only when the board arrives.
    // Children of the scroll content that carry no LeaderboardEntry are skipped.
    auto rows = [menu] {
        std::vector<LeaderboardEntry*> found;
        for (engine::Transform* child : menu->friendsPanel->tokenLeaderboardPanel->scrollRect->content->transform().children())
            if (auto* row = child->gameObject().GetComponent<LeaderboardEntry>()) found.push_back(row);
        return found;
    };
    ASSERT_TRUE(RunUntil([&] { return !rows().empty(); }, 300)) << "the friends' board arrives";
    // The friend list is empty in this test, so the player's own row shows that the board is not
    // made from friends alone.
    bool me = false;
    for (LeaderboardEntry* row : rows())
        me |= row->socialLeaderboardEntry()->GetUserId() == MainController::instance->localUser->userId;
    EXPECT_TRUE(me) << "the player is on their friends' board";
    EXPECT_NE(dynamic_cast<FriendsLeaderboardPanel*>(menu->friendsPanel->tokenLeaderboardPanel), nullptr);
}

TEST_F(FriendsScreens, TheOpenGlBackendDrawsTheFriendsListAsStored) {
    std::string why;
    // A machine without a display or an OpenGL window skips the test with the reason instead of
    // failing it.
    if (!engine::testing::XvfbDisplay::Shared().Start(why)) GTEST_SKIP() << "no display for OpenGL: " << why;
    engine::DisplaySettings settings;
    settings.window = true;
    // The stored pictures are compared with pixels read back from this window, so it must have
    // exactly the reference size; a window of another size also skips the test.
    settings.width = engine::Screen::kReferenceSize.x;
    settings.height = engine::Screen::kReferenceSize.y;
    std::unique_ptr<engine::Display> display = engine::Display::Create(engine, settings, &why);
    if (!display) GTEST_SKIP() << "no OpenGL window: " << why;
    if (display->renderer().screenSize() != engine::Screen::kReferenceSize) GTEST_SKIP() << "the window came with another size";
    engine::Subscription ui = engine::UiRenderer::Attach(display->sceneRenderer());
    std::vector<std::string> ids;
    // Gives 6000, 6002 and so on to 6038. The presences set below put every third one in a match
    // (i = 0, 3, up to 18, so 7 of 20), each about a second older than the one before, which
    // settles the order and puts 6000 first.
    for (int i = 0; i < 20; ++i) ids.push_back(std::to_string(6000 + 2 * i));
    ASSERT_NO_FATAL_FAILURE(StartWithFriends(ids));
    // Fixed presences, so that the order and the texts do not depend on the clock.
    for (std::size_t i = 0; i < ids.size(); ++i)
        SetPresence(ids[i], i % 3 == 0 ? kInDeathMatch : kOnline, -static_cast<int>(i));
    FriendsMenu* menu = OpenFriendsScreen();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(RunUntil([&] { return ListBuilt(*menu->friendsPanel); }, 200));
    // A few more frames after the list is complete, so that the window shows its final state when
    // the pixels are read.
    for (int i = 0; i < 3; ++i) Frame();
    brenmoor::testing::ExpectDrawnAsStored(display->ReadPixels(), {"friends_list", 8, 0.01});

    // The friend card of the first row.
    menu->friendsPanel->friendEntries.front()->OnEntryClicked();
    ASSERT_TRUE(RunUntil([] { return Top<FriendMenu>() != nullptr; }, 30));
    FriendMenu* card = Top<FriendMenu>();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->guildBadge, nullptr);
    // Without this wait the picture could catch the badge before its guild is there and differ
    // from run to run.
    ASSERT_TRUE(RunUntil([card] { return card->guildBadge->guildNode() != nullptr; }, 100));
    for (int i = 0; i < 3; ++i) Frame();
    brenmoor::testing::ExpectDrawnAsStored(display->ReadPixels(), {"friend_menu", 8, 0.01});
    // The UI drawing is attached to the display's scene renderer, so it is detached before the
    // display is destroyed.
    ui.Unsubscribe();
    display.reset();
}

}  // namespace
}  // namespace friends_screens_test
}  // namespace brenmoor::testing
