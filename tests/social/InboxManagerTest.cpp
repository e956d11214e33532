// The social inbox: an invite from the messenger becomes a message whose sender is looked up
// once (a lookup that misses leaves the sender unknown); repeats and deleted ids stay out, seen
// ones come back seen, messages expire and are withdrawn, and the marks are on disk as soon as
// they change, so a killed run keeps them.
#include "social/InboxManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/services/IUserService.h"
#include "core/app/CoroutineManager.h"
#include "core/time/IGameDateTime.h"
#include "data/nodes/SocialNode.h"
#include "data/saves/Prefs.h"
#include "engine/Preferences.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/realtime/Messenger.h"
#include "net/realtime/OfflineMessengerClient.h"
#include "net/realtime/RealTimeServiceManager.h"
#include "social/InboxMessage.h"
#include "support/EngineTestSupport.h"
#include "support/ScopedTempDir.h"

namespace brenmoor {
namespace inbox_manager_test {

// Answers inside the call itself, so the sender's lookup is finished by the time a delivery
// returns to the test.
class Profiles final : public IUserService {
public:
    const std::string& registeredName() const override { return name; }
    const std::string& baseUrl() const override { return name; }
    void GetOrCreateUser(const std::string&, UserCallback) override {}
    // The inbox asks for the short profile ("User/GetBasicSocials"); the full one would not answer.
    std::shared_ptr<IRequest> GetBasicSocials(const std::vector<std::string>& ids,
                                              std::function<void(SocialProfilesResultNode*)> callback) override {
        // Recorded before the answer, so that a test can check both how many lookups were made and
        // for whom.
        asked.push_back(ids);
        SocialProfilesResultNode result;
        if (error) {
            // On an error the list of profiles is left unset, not empty.
            result.error = "ServerError";
        } else {
            result.basicSocials.emplace();
            // The answer holds the ids the test set up, whichever were asked for. With "bob" known
            // and "ann" asked, the lookup succeeds but leaves the sender out.
            for (const auto& known : knownIds) {
                auto social = std::make_unique<BasicSocialNode>();
                social->userId = known;
                result.basicSocials->push_back(std::move(social));
            }
        }
        // The result is a local, so it is valid only while the callback runs.
        callback(&result);
        return nullptr;
    }
    std::string name = "User";
    std::vector<std::string> knownIds;
    bool error = false;
    std::vector<std::vector<std::string>> asked;
};

class InboxManagerTest : public engine::testing::EngineTest {
protected:
    // A null code makes an invite that leads to no lobby. The sequence is 1 for each message;
    // Invite in the derived fixture lets the test set it.
    void Deliver(const char* messageId, const char* sender, std::optional<std::string> code) {
        AddMessengerMessageReliableMessage message;
        message.messageId = messageId;
        message.senderUserId = sender;
        message.expirationDuration = 60'000;
        LobbyInviteMessagePayload payload;
        payload.gameMode = GameMode::DeathMatch;
        payload.lobbyCode = std::move(code);
        messenger.PayloadReceivedEvent.Raise(message, 1, payload);
    }
    ~InboxManagerTest() override { messenger.Destroy(); }
    // Declared before the messenger, which takes its address.
    RealTimeServiceManager manager{nullptr, nullptr};
    Messenger messenger{std::make_unique<OfflineMessengerClient>(nullptr, 1), nullptr, &manager, false};
    Profiles profiles;
};

TEST_F(InboxManagerTest, AMessengerInviteBecomesAnInboxMessageWithItsSenderLookedUp) {
    struct Case {
        const char* name;
        std::vector<std::string> known;
        bool error;
        bool senderKnown;
    };
    const std::vector<Case> cases = {
        {"found", {"ann"}, false, true},
        {"left out of the answer", {"bob"}, false, false},
        {"failed lookup", {"ann"}, true, false},
    };
    // Each row builds a new inbox, so "m1" can be delivered again without counting as a repeat.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        profiles.knownIds = c.known;
        profiles.error = c.error;
        profiles.asked.clear();
        InboxManager inbox(&messenger, &profiles);
        int updates = 0;
        auto updated = inbox.InboxUpdatedEvent.Subscribe([&updates] { ++updates; });
        Deliver("m1", "ann", "AB12");
        Deliver("m2", "ann", std::nullopt);  // no code: nothing to join
        ASSERT_EQ(inbox.messages().size(), 1u);
        auto* invite = dynamic_cast<LobbyInviteInboxMessage*>(inbox.messages()[0].get());
        ASSERT_NE(invite, nullptr);
        EXPECT_EQ(invite->lobbyCode, "AB12");
        EXPECT_EQ(invite->gameMode, GameMode::DeathMatch);
        // A single lookup for a single id: the invite without a code was dropped before its sender
        // was asked for.
        EXPECT_EQ(profiles.asked, (std::vector<std::vector<std::string>>{{"ann"}}));
        // An unknown sender is a null entry. The invite is in the list all the same, so code that
        // shows it has to allow for null.
        EXPECT_EQ(invite->originSocialEntry != nullptr, c.senderKnown);
        EXPECT_EQ(updates, 1);
        EXPECT_EQ(inbox.unseenCount(), 1);
        // Destroy ends the listening but leaves the messages already held, which is why the count
        // below is still 1.
        inbox.Destroy();
        Deliver("m3", "ann", "CD34");
        EXPECT_EQ(inbox.messages().size(), 1u) << "a destroyed inbox no longer listens";
    }
}

class Clock final : public IGameDateTime {
public:
    DateTime now = DateTime::UnixEpoch().AddSeconds(1'800'000'000);
    DateTime Now() override { return now; }
    DateTime NowUtc() override { return now; }
    void timeOffset(float) override {}
    void Invalidate() override {}
    void SetServerDateTime(DateTime) override {}
    // This wait ends at once whatever the time. Expiry is therefore driven by moving `now` and
    // then stepping frames.
    engine::Routine WaitUntilDateTimeUtc(DateTime) override { co_return; }
};

// Over a preferences store of its own on disk, as the application's.
class InboxStoreTest : public InboxManagerTest {
protected:
    // The store is opened before a test creates its inbox, because the inbox reads the marks of
    // earlier runs from it.
    InboxStoreTest() {
        CoroutineManager::ClearDestroyed();
        Prefs::OpenStore(folder.path());
    }
    // Runs before the folder, a member, is destroyed, so the store is closed while its directory
    // still exists.
    ~InboxStoreTest() override { Prefs::CloseStore(); }
    // The lifetime is in milliseconds and counts from the arrival by the test's clock. The code is
    // the same for each invite, as these tests tell messages apart by id.
    void Invite(const char* messageId, int sequence, uint32_t lifetimeMs, const char* sender = "ann") {
        AddMessengerMessageReliableMessage message;
        message.messageId = messageId;
        message.senderUserId = sender;
        message.expirationDuration = lifetimeMs;
        LobbyInviteMessagePayload payload;
        payload.lobbyCode = std::string("CODE");
        messenger.PayloadReceivedEvent.Raise(message, sequence, payload);
    }
    void Withdraw(const char* messageId, int sequence) {
        RemoveMessengerMessageReliableMessage message;
        message.messageId = messageId;
        messenger.RemoveMessageReceivedEvent.Invoke(message, sequence);
    }
    // What a run killed now leaves on disk.
    std::string OnDisk(PrefName pref) const {
        engine::Preferences disk(folder.path());
        disk.Load();
        return disk.GetString(Prefs::KeyOf(pref), "<none>");
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(1.0f / 30.0f);
    }
    // Lists the visible messages by arrival. A deleted one is missing here although it may still
    // be in heldMessages().
    static std::vector<std::string> Ids(const InboxManager& inbox) {
        std::vector<std::string> ids;
        for (const auto& message : inbox.messages()) ids.push_back(message->messageId());
        return ids;
    }
    brenmoor::testing::ScopedTempDir folder{"brenmoor-inbox"};
    Clock clock;
};

TEST_F(InboxStoreTest, MarksFromAnEarlierRunDecideHowADeliveryEnters) {
    // The marks are lists of ids joined by semicolons. They are written before the inbox is
    // created, as if a previous run had left them. "old" and "older" are never delivered in this
    // test.
    Prefs::SetString(PrefName::DeletedInboxMessages, "gone;old");
    Prefs::SetString(PrefName::SeenInboxMessages, "looked;older");
    InboxManager inbox(&messenger, &profiles, &clock);
    int updates = 0;
    auto updated = inbox.InboxUpdatedEvent.Subscribe([&updates] { ++updates; });
    Invite("gone", 1, 60'000);
    Invite("looked", 2, 60'000);
    Invite("fresh", 3, 60'000);
    EXPECT_EQ(Ids(inbox), (std::vector<std::string>{"looked", "fresh"})) << "a deleted id never enters";
    // Two updates for three deliveries: the refused one raises nothing.
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(inbox.messages()[0]->seen) << "a seen id enters seen";
    EXPECT_FALSE(inbox.messages()[1]->seen);
    EXPECT_EQ(inbox.unseenCount(), 1);

    // Marking a message seen saves both lists. "looked" and "fresh" come first as messages held,
    // then "older", which may yet be delivered; "gone" has left the deleted list because its
    // delivery was already refused.
    inbox.messages()[1]->Seen();
    // On disk at once: the ids not delivered yet are kept, the deleted one met is not.
    EXPECT_EQ(OnDisk(PrefName::SeenInboxMessages), "looked;fresh;older");
    EXPECT_EQ(OnDisk(PrefName::DeletedInboxMessages), "old");
    // Destroy saves the lists again, this time without "older" and "old", for which no message
    // came during the whole run.
    inbox.Destroy();
    EXPECT_EQ(OnDisk(PrefName::SeenInboxMessages), "looked;fresh") << "the ids of messages gone are dropped";
    EXPECT_EQ(OnDisk(PrefName::DeletedInboxMessages), "");
}

TEST_F(InboxStoreTest, MarksAreOnDiskAsSoonAsTheyChangeSoAKilledRunKeepsThem) {
    {
        // The inner scope ends this inbox by its destructor alone. Nothing is saved at that point,
        // so what the next inbox finds was written when each mark changed.
        InboxManager inbox(&messenger, &profiles, &clock);
        Invite("m1", 1, 60'000);
        Invite("m2", 2, 60'000);
        inbox.messages()[0]->Seen();
        inbox.DeleteMessage(*inbox.messages()[1]);
        inbox.SetAllowInvitesFromOthers(false);
        EXPECT_EQ(OnDisk(PrefName::SeenInboxMessages), "m1");
        EXPECT_EQ(OnDisk(PrefName::DeletedInboxMessages), "m2");
    }  // killed: gone without Destroy
    // Closing and opening the store again makes the second inbox start from the files and not from
    // values in memory.
    Prefs::CloseStore();
    Prefs::OpenStore(folder.path());
    InboxManager next(&messenger, &profiles, &clock);
    EXPECT_FALSE(next.allowInvitesFromOthers());
    messenger.ReconnectingEvent.Invoke();
    // The same ids come back, as the backend still holds the messages: "m1" enters seen and "m2",
    // deleted in the first run, stays out.
    Invite("m1", 1, 60'000);
    Invite("m2", 2, 60'000);
    EXPECT_EQ(Ids(next), (std::vector<std::string>{"m1"}));
    EXPECT_TRUE(next.messages()[0]->seen);
    next.Destroy();
}

// `updates` goes to 1 with the first invite, 2 with the deletion and 3 with the withdrawal of the
// hidden message. The repeats and the withdrawal of "zz" leave it alone.
TEST_F(InboxStoreTest, RepeatsAndAnIdHeldAlreadyAddNothingWithdrawalsRemoveEveryCopy) {
    InboxManager inbox(&messenger, &profiles, &clock);
    int updates = 0;
    auto updated = inbox.InboxUpdatedEvent.Subscribe([&updates] { ++updates; });
    Invite("m1", 4, 60'000);
    Invite("m1", 4, 60'000);  // the same delivery
    messenger.ReconnectingEvent.Invoke();
    // Sequence 1 is lower than the 4 seen before, but a reconnection starts the sequences afresh.
    // The id still held is what keeps this copy out.
    Invite("m1", 1, 60'000);  // the new connection delivers its state again
    EXPECT_EQ(Ids(inbox), (std::vector<std::string>{"m1"}));
    EXPECT_EQ(updates, 1);
    Withdraw("zz", 2);
    EXPECT_EQ(updates, 1) << "a withdrawal for an id not held raises nothing";
    inbox.DeleteMessage(*inbox.messages()[0]);
    EXPECT_EQ(inbox.heldMessages().size(), 1u) << "a deleted message stays held, hidden";
    // A withdrawal also reaches a message that is deleted and hidden, and removes it from the held
    // list.
    Withdraw("m1", 3);
    EXPECT_TRUE(inbox.heldMessages().empty());
    EXPECT_EQ(updates, 3);
    inbox.Destroy();
}

// Expiry times in seconds from the start: "early" 10, "middle" 20, "late" 30. The list keeps the
// order of arrival, while the timer follows the earliest expiry.
TEST_F(InboxStoreTest, MessagesExpireInOrderAndDeletingTheEarliestDoesNotMoveTheTimer) {
    InboxManager inbox(&messenger, &profiles, &clock);
    const DateTime start = clock.now;
    Invite("late", 1, 30'000);
    Invite("early", 2, 10'000);
    clock.now = start.AddSeconds(1);
    Invite("middle", 3, 19'000);  // received a second later: expires at 20 s
    EXPECT_EQ(Ids(inbox), (std::vector<std::string>{"late", "early", "middle"})) << "by arrival";
    // The second invite ends before the first, so its arrival moved the timer from 30 s back to 10
    // s.
    ASSERT_TRUE(inbox.nextExpireDate().has_value());
    EXPECT_EQ(*inbox.nextExpireDate(), start.AddSeconds(10));

    // Index 1 is "early". Deleting hides it but keeps it held until its expiry, so the held count
    // is still 3.
    inbox.DeleteMessage(*inbox.messages()[1]);
    EXPECT_EQ(*inbox.nextExpireDate(), start.AddSeconds(10)) << "the timer is not moved forward";
    EXPECT_EQ(inbox.heldMessages().size(), 3u);

    clock.now = start.AddSeconds(10);
    // The clock has been moved; the frames let the inbox notice it and drop what has run out.
    Frames(2);
    EXPECT_EQ(inbox.heldMessages().size(), 2u) << "the deleted one expired";
    ASSERT_TRUE(inbox.nextExpireDate().has_value());
    EXPECT_EQ(*inbox.nextExpireDate(), start.AddSeconds(20)) << "and the next one is set";
    // Passes both remaining expiries, 20 s and 30 s, in one jump. Both messages go within the two
    // frames, and with nothing held there is no next date.
    clock.now = start.AddSeconds(40);
    Frames(2);
    EXPECT_TRUE(inbox.heldMessages().empty());
    EXPECT_FALSE(inbox.nextExpireDate().has_value());
    inbox.Destroy();
}

}  // namespace inbox_manager_test
}  // namespace brenmoor
