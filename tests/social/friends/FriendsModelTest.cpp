// The friends model over the online user service and a loopback backend: which invites go
// out, how an accept ends, the viewed marks and their records.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/saves/Prefs.h"
#include "engine/GameObject.h"
#include "social/friends/FriendsTestSupport.h"
#include "social/friends/Friends.h"
#include "social/friends/InviteFriendFailureMenu.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace friends_model_test {
namespace {

// Tests the friends model alone, with no manager or messenger: a test calls the model's methods,
// the user service sends them to the loopback server, and stepping the engine brings the answers
// back. What follows is read from four records: menus here, and log, events and dialogs from the
// base fixtures. The viewed marks are stored in Prefs, so a model made later in the same test
// starts with those an earlier one saved.
class FriendsModelTest : public testing::FriendsLoopbackTest {
protected:
    std::unique_ptr<Friends> MakeModel() {
        auto model = std::make_unique<Friends>(users.get());
        // Set before a test uses the model, which compares ids with it to leave the user out of
        // the friend list and to refuse an invite to oneself.
        model->localUserId = "me";
        // Both hooks are replaced so that a cap failure leaves a line in menus and opens no real
        // menu.
        model->failureMenus.friendLimitReached = [this] { menus.push_back("friend limit"); };
        model->failureMenus.senderFriendLimitReached = [this] { menus.push_back("sender friend limit"); };
        return model;
    }
    std::vector<std::string> menus;
};

TEST_F(FriendsModelTest, InvitesGoOutOnlyToOthersBelowTheCapAndAPendingInviteIsAcceptedInstead) {
    // A null setUp leaves the model as made, and an empty calls list means that nothing may reach
    // the server.
    struct Case {
        const char* name;
        std::function<void(Friends&)> setUp;
        std::string invitee;
        std::vector<std::string> calls;
        std::vector<std::string> analytics;
    };
    const std::vector<Case> cases = {
        {"someone new", nullptr, "bob", {"SendFriendInvite userId=bob"}, {"inviteFriend bob Leaderboard"}},
        {"oneself", nullptr, "me", {}, {}},
        {"a friend", [](Friends& f) { f.InitializeFriends(10, {"bob"}); }, "bob", {}, {}},
        {"at the cap", [](Friends& f) { f.InitializeFriends(1, {"ann"}); }, "bob", {}, {}},
        // Even a cap error of that accept goes to the reload dialog, not to a failure menu.
        {"a pending inviter",
         [](Friends& f) { f.ReceiveFriendInvite("m-bob", "bob"); },
         "bob",
         {"AcceptFriendInvite messageId=m-bob"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = MakeModel();
        // Until a list is loaded the cap is the largest int, so it holds back no invite. The first
        // case relies on this and invites bob without any load.
        EXPECT_EQ(model->maxFriendCount, INT_MAX);
        // Runs before the records are cleared, so what the preparation itself causes is not
        // counted.
        if (c.setUp) c.setUp(*model);
        events.clear();
        dialogs.clear();
        const size_t before = server.CallCount();
        // Queued in each round, but only the round with a pending inviter makes this call.
        server.Answer("AcceptFriendInvite", R"({"error":"FriendLimitReached"})");
        model->SendFriendInvite(c.invitee, InviteFriendSource::Leaderboard);
        // A case without calls has no count to wait for. The ten frames after this give an
        // unwanted call the time to appear.
        if (!c.calls.empty()) Settle(before + c.calls.size());
        for (int i = 0; i < 10; ++i) engine.Step(0.02f);
        EXPECT_EQ(CallsSince(before), c.calls);
        EXPECT_EQ(events, c.analytics);
        // True when the call's name begins with Accept, which picks out the pending inviter's
        // case.
        if (!c.calls.empty() && c.calls[0].rfind("Accept", 0) == 0) {
            // The dialog follows the server's answer, so it may need more frames than the call
            // did.
            ASSERT_TRUE(StepUntil([&] { return !dialogs.empty(); }));
            EXPECT_EQ(dialogs, (std::vector<std::string>{"errorReload:User.AcceptFriendInvite"}));
            EXPECT_TRUE(menus.empty());
            EXPECT_TRUE(model->HasFriendInvite(c.invitee)) << "a failed accept leaves the invite";
        }
    }
}

TEST_F(FriendsModelTest, AnAcceptEndsAsTheServerAnswers) {
    struct Case {
        const char* name;
        const char* answer;
        bool alreadyFriend;
        std::vector<std::string> log;
        std::vector<std::string> analytics;
        std::vector<std::string> menus;
        std::vector<std::string> dialogs;
        bool success;
    };
    // On success the invite's viewed mark is dropped first, which raises the viewed event, and
    // then bob is added. Each error leaves invite, mark and friend list as they were and differs
    // only in what the player is shown.
    const std::vector<Case> cases = {
        {"accepted", "{}", false, {"invites viewed", "added bob"}, {"acceptFriend bob"}, {}, {}, true},
        // Already a friend: the invite goes, no new friend, the accept is still counted.
        {"accepted from a friend", "{}", true, {"invites viewed"}, {"acceptFriend bob"}, {}, {}, true},
        {"own cap", R"({"error":"FriendLimitReached"})", false, {}, {}, {"friend limit"}, {}, false},
        {"sender's cap", R"({"error":"SenderFriendLimitReached"})", false, {}, {}, {"sender friend limit"}, {}, false},
        {"other error", R"({"error":"MessageNotFound"})", false, {}, {}, {}, {"errorReload:User.AcceptFriendInvite"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = MakeModel();
        if (c.alreadyFriend) model->InitializeFriends(10, {"bob"});
        // An invite from someone who is already a friend is recorded as well, so the second case
        // has something to accept.
        model->ReceiveFriendInvite("m-bob", "bob");
        // The mark is set so that the checks below can tell whether the accept removed it.
        model->AddNewFriendInvitesViewed({"m-bob"});
        log.clear();
        events.clear();
        menus.clear();
        dialogs.clear();
        // Watching starts after the preparation, which keeps its invite and mark events out of the
        // log.
        Watch(*model);
        server.Answer("AcceptFriendInvite", c.answer);
        // A list and not a flag, so a callback that had run twice would fail the comparison.
        std::vector<bool> outcomes;
        model->AcceptFriendInvite("bob", false, [&](bool success) { outcomes.push_back(success); });
        ASSERT_TRUE(StepUntil([&] { return !outcomes.empty(); }));
        EXPECT_EQ(outcomes, (std::vector<bool>{c.success}));
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(events, c.analytics);
        EXPECT_EQ(menus, c.menus);
        EXPECT_EQ(dialogs, c.dialogs);
        // A failed accept keeps the invite, so it can be tried again, for example after the player
        // has made room below the cap.
        EXPECT_EQ(model->HasFriendInvite("bob"), !c.success);
        EXPECT_EQ(model->friendInviteMessageIdsViewed().empty(), c.success);
        EXPECT_EQ(model->IsFriend("bob"), c.success || c.alreadyFriend);
    }
    // No pending invite (answered or withdrawn meanwhile): no call, and the caller hears at
    // once that nothing was accepted, so a row waiting for it does not wait for ever.
    auto model = MakeModel();
    const size_t before = server.CallCount();
    dialogs.clear();
    std::vector<bool> outcomes;
    model->AcceptFriendInvite("nobody", false, [&](bool success) { outcomes.push_back(success); });
    // No frame is stepped between the call and this check, so the callback must run inside
    // AcceptFriendInvite.
    EXPECT_EQ(outcomes, (std::vector<bool>{false}));
    for (int i = 0; i < 20; ++i) engine.Step(0.02f);
    // The callback must not come a second time in the frames after the immediate one.
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(server.CallCount(), before);
    EXPECT_TRUE(dialogs.empty()) << "nothing failed that the player should be told of";
}

TEST_F(FriendsModelTest, OneInvitePerSenderAndARejectDropsItsMarks) {
    auto model = MakeModel();
    model->InitializeFriends(10, {"ann"});
    Watch(*model);
    model->ReceiveFriendInvite("m1", "bob");
    model->ReceiveFriendInvite("m2", "bob");  // dropped: the first stays with its message id
    model->ReceiveFriendInvite("m3", "ann");  // a friend's invite is still recorded
    model->ReceiveFriendInvite("m4", "me");   // and so is one's own
    // Four invites came in and bob's second was dropped, which leaves m1, m3 and m4.
    ASSERT_EQ(model->GetFriendInvites().size(), 3u);
    EXPECT_EQ(model->GetFriendInvites()[0], (FriendInvite{"m1", "bob"}));
    // No held invite has the id m2, so it gets no mark.
    model->AddNewFriendInvitesViewed({"m1", "m2", "m3"});
    EXPECT_EQ(model->friendInviteMessageIdsViewed(), (std::vector<std::string>{"m1", "m3"}));
    // This counts the invites held, unlike the count of new friends, which goes down as friends
    // are marked viewed.
    EXPECT_EQ(model->GetNewFriendInviteCount(), 3) << "viewing does not lower the count";
    const size_t before = server.CallCount();
    model->RejectFriendInvite("bob");
    // There is no invite from this user, so no call goes out and Settle waits for one call only.
    model->RejectFriendInvite("nobody");
    Settle(before + 1);
    EXPECT_EQ(CallsSince(before), (std::vector<std::string>{"RejectFriendInvite messageId=m1"}));
    EXPECT_EQ(model->GetNewFriendInviteCount(), 2);
    EXPECT_EQ(model->friendInviteMessageIdsViewed(), (std::vector<std::string>{"m3"}));
    // The first viewed event comes from marking, the second from the reject that drops the mark of
    // m1. The reject without an invite raises none.
    EXPECT_EQ(log, (std::vector<std::string>{"invite bob m1", "invite ann m3", "invite me m4", "invites viewed",
                                             "invites viewed"}));
    // Rejecting sends no analytics event, while accepting does.
    EXPECT_TRUE(events.empty());
}

TEST_F(FriendsModelTest, ViewedFriendsPersistAndALoadPrunesThoseNoLongerListed) {
    {
        auto model = MakeModel();
        // Five ids go in and three stay: the second a is a duplicate and me is the user.
        model->InitializeFriends(50, {"a", "b", "me", "a", "c"});
        EXPECT_EQ(model->GetFriends(), (std::vector<std::string>{"a", "b", "c"})) << "no duplicate, never oneself";
        EXPECT_EQ(model->GetNewFriendCount(), 3);
        // X is not a friend and the second a is already marked, so only a and b are marked and one
        // of the three friends is still new.
        model->AddNewFriendsViewed({"a", "x", "b", "a"});
        EXPECT_EQ(model->GetNewFriendCount(), 1);
    }
    // The first model is gone by now, so the marks this one starts with can only come from the
    // stored record.
    auto model = MakeModel();
    Watch(*model);
    EXPECT_EQ(model->friendUserIdsViewed(), (std::vector<std::string>{"a", "b"})) << "read back from the record";
    model->InitializeFriends(50, {"b", "c"});
    // The new list has b and c. The mark of a goes because a is no longer listed, and c is new and
    // has no mark yet.
    EXPECT_EQ(model->friendUserIdsViewed(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(log, (std::vector<std::string>{"friends viewed"})) << "one event for the pruned marks";

    // The other side ends a friendship: the id goes with the removal event (so presence and the
    // lists follow), its mark stays until a load; a second message for it does nothing.
    log.clear();
    const size_t calls = server.CallCount();
    model->ReceiveRemoveFriendMessage("b");
    model->ReceiveRemoveFriendMessage("b");
    EXPECT_FALSE(model->IsFriend("b"));
    EXPECT_EQ(log, (std::vector<std::string>{"removed b"}));
    EXPECT_EQ(server.CallCount(), calls) << "nothing to tell the server";
    EXPECT_EQ(model->friendUserIdsViewed(), (std::vector<std::string>{"b"}));

    // The player ends one: the call, the mark, analytics and the event.
    model->InitializeFriends(50, {"b"});
    model->AddNewFriendsViewed({"b"});
    log.clear();
    const size_t before = server.CallCount();
    model->RemoveFriend("b");
    // B is no longer a friend at this point, so the second removal makes no call and sends no
    // analytics.
    model->RemoveFriend("b");
    Settle(before + 1);
    EXPECT_EQ(CallsSince(before), (std::vector<std::string>{"RemoveFriend userId=b"}));
    // The events were not cleared in this test, so this also shows that the other side's removal
    // was not reported to analytics.
    EXPECT_EQ(events, (std::vector<std::string>{"removeFriend b"}));
    // The mark is dropped before the removal is announced.
    EXPECT_EQ(log, (std::vector<std::string>{"friends viewed", "removed b"}));
    EXPECT_TRUE(model->friendUserIdsViewed().empty());
}

TEST_F(FriendsModelTest, AStoredMarkRecordThatDoesNotReadCountsAsNone) {
    // The texts fail at different depths: not JSON, a list at the top, ids as a number, and ids as
    // an object.
    for (const char* text : {"not json", "[\"a\"]", R"({"ids":5})", R"({"ids":{"a":1}})"}) {
        SCOPED_TRACE(text);
        // Written before the model is made, because the model reads its marks on creation.
        Prefs::SetString(PrefName::FriendUserIdsViewed, text);
        Prefs::SetString(PrefName::FriendInviteMessageIdsViewed, text);
        auto model = MakeModel();
        EXPECT_TRUE(model->friendUserIdsViewed().empty());
        EXPECT_TRUE(model->friendInviteMessageIdsViewed().empty());
        model->InitializeFriends(5, {"a"});
        // A counts as new, so the key named a in the last text was not taken for a mark.
        EXPECT_EQ(model->GetNewFriendCount(), 1);
    }
}

TEST_F(FriendsModelTest, TheCapFailureDialogsShowTheirTexts) {
    struct Case {
        std::function<InviteFriendFailureMenu*(bool)> open;
        const char* title;
        const char* description;
    };
    const std::vector<Case> cases = {
        {InviteFriendFailureMenu::CreateFriendLimitReached, "AddFriendFailureMenuTitleFriendLimitReached",
         "AddFriendFailureMenuDescriptionFriendLimitReached"},
        {InviteFriendFailureMenu::CreateSenderFriendLimitReached, "AddFriendFailureMenuTitleSenderFriendLimitReached",
         "AddFriendFailureMenuDescriptionSenderFriendLimitReached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        InviteFriendFailureMenu* menu = c.open(true);
        ASSERT_NE(menu, nullptr);
        // The keys are compared and not the displayed text, so the check does not depend on a
        // language.
        EXPECT_EQ(menu->titleTextKey, c.title);
        EXPECT_EQ(menu->descriptionTextKey, c.description);
        EXPECT_EQ(MenuBase::topMenu(), menu->gameObject().GetComponent<MenuBase>());
        // Closes the menu and steps a frame, so that the next round's check of the top menu does
        // not meet this one.
        MenuBase::topMenu()->OnBackClick();
        engine.Step(0.02f);
    }
}

}  // namespace
}  // namespace friends_model_test
}  // namespace brenmoor
