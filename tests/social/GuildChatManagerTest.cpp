// Guild chat notices from the messenger's membership messages, over a scripted messenger, the
// real chat manager and the game's guild manager: the notice of each message, its repeat filter
// and generations, no notice outside a guild, and the chat emptied on leaving.
#include "social/GuildChatManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/time/TimeUtils.h"
#include "data/items/BrenmoorLocalUser.h"
#include "social/ChatManager.h"
#include "social/GuildManager.h"
#include "social/guilds/GuildFakes.h"

namespace brenmoor {
namespace guild_chat_manager_test {

// A message id created `seconds` after 2024-01-10 12:00 UTC.
std::string IdAt(int seconds, const char* suffix = "-1") {
    // Eight digits and the terminator need nine bytes; sixteen leave room should the count of
    // seconds ever need more digits.
    char head[16];
    const DateTime time = DateTime(638405712000000000, DateTimeKind::Utc).AddSeconds(seconds);
    // The id begins with its creation time as whole seconds since the Unix epoch, in upper-case
    // hex padded to eight digits. The start is 1704888000 s, 0x659E86C0, so IdAt(1, "-n") gives
    // "659E86C1-n".
    std::snprintf(head, sizeof head, "%08llX",
                  static_cast<unsigned long long>(TimeUtils::GetMillisecondsSinceEpoch(time) / 1000));
    return std::string(head) + suffix;
}

// The managers are real and share one fake messenger. Members are built before the constructor's
// body runs, so the managers already exist when the user is announced as ready.
class GuildChatManagerTest : public ::testing::Test {
protected:
    GuildChatManagerTest() {
        user.userId = "me";
        mainController.UserReadyEvent.Invoke(&user);
    }
    // The managers are shut down in reverse order of construction: the notices hold pointers to
    // the chat and the guild manager, and the guild manager holds one to the chat.
    ~GuildChatManagerTest() override {
        notices.Destroy();
        guilds.Destroy();
        chat.Destroy();
    }
    // Answers the newest recorded own-guild request, so one must be recorded before each call. The
    // result lives on the stack and is gone once the callback returns.
    void LoadGuild() {
        OwnGuildSummaryResultNode result;
        result.guild = test::OwnGuildNode("g", "o", {"me"}, {"m", "x"});
        services.ownGuilds.back()(&result);
    }
    // Gives null for an empty chat and also when the newest line is not a guild notice, so callers
    // check it before use. The chat keeps ownership of the message.
    const IGuildNotificationChatMessage* Last() const {
        return chat.chatMessages().empty()
                   ? nullptr
                   : dynamic_cast<const IGuildNotificationChatMessage*>(chat.chatMessages().back().get());
    }

    // The declaration order matters: each manager takes the addresses of members declared above
    // it, and destruction runs the other way round.
    IMainController mainController;
    test::FakeMessenger messenger;
    test::FakeGuildServices services;
    BrenmoorLocalUser user;
    ChatManager chat{&messenger};
    GuildManager guilds{mainController, &services, &services, &messenger, &chat, nullptr};
    GuildChatManager notices{&chat, &guilds, &messenger};
};

TEST_F(GuildChatManagerTest, EachMembershipMessageBecomesItsNotice) {
    LoadGuild();
    // The payloads are locals of the test because the lambdas in the table capture them by
    // reference and run later, in the loop.
    JoinGuildMessagePayload join;
    AcceptGuildApplicationMessagePayload accept;
    accept.userId = "applicant";
    LeaveGuildMessagePayload leave;
    RemoveGuildUserMessagePayload remove;
    remove.userId = "x";
    DemoteGuildUserMessagePayload demote;
    demote.userId = "m";
    demote.role = Role::Member;
    PromoteGuildUserMessagePayload promote;
    promote.userId = "m";
    promote.role = Role::Manager;

    using Context = IGuildNotificationChatMessage::Context;
    // An empty context is equal only to another empty one, so the rows with nullopt also prove
    // that the notice carries no context at all.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> deliver;
        ChatMessageType type;
        std::string sender;
        std::optional<Context> context;
    };
    // For a removal, demotion or promotion the notice keeps the sender as the one who acted and
    // names the member concerned in the context. An accepted application instead puts the
    // applicant in the sender's place.
    const Case cases[] = {
        {"joined", [&](const std::string& id) { messenger.Deliver(id, "n", 1, join); }, ChatMessageType::GuildJoin,
         "n", std::nullopt},
        {"accepted: the applicant, not the sender",
         [&](const std::string& id) { messenger.Deliver(id, "o", 2, accept); }, ChatMessageType::GuildJoin,
         "applicant", std::nullopt},
        {"left", [&](const std::string& id) { messenger.Deliver(id, "n", 3, leave); }, ChatMessageType::GuildLeft, "n",
         std::nullopt},
        {"removed", [&](const std::string& id) { messenger.Deliver(id, "o", 4, remove); }, ChatMessageType::GuildKick,
         "o", Context{{"userId", JsonValue("x")}}},
        {"demoted", [&](const std::string& id) { messenger.Deliver(id, "o", 5, demote); },
         ChatMessageType::GuildMemberDemoted, "o",
         Context{{"userId", JsonValue("m")}, {"newRole", JsonValue(static_cast<int>(Role::Member))}}},
        {"promoted", [&](const std::string& id) { messenger.Deliver(id, "o", 6, promote); },
         ChatMessageType::GuildMemberPromoted, "o",
         Context{{"userId", JsonValue("m")}, {"newRole", JsonValue(static_cast<int>(Role::Manager))}}},
    };
    // The second rises for each row, so every message gets an id of its own, and the sequences
    // rise from 1 to 6 as well; no row can be taken for a repeat of another.
    int second = 0;
    for (const Case& c : cases) {
        const std::string id = IdAt(++second, "-n");
        const std::size_t before = chat.chatMessages().size();
        c.deliver(id);
        ASSERT_EQ(chat.chatMessages().size(), before + 1) << c.name;
        const IGuildNotificationChatMessage* notice = Last();
        ASSERT_NE(notice, nullptr) << c.name;
        EXPECT_EQ(notice->messageId(), id) << c.name;
        // The time comes from the id, not from the moment of delivery: the first row's notice is
        // dated 12:00:01.
        EXPECT_EQ(notice->messageTime(), *TimeUtils::FromMessageId(id)) << c.name;
        EXPECT_EQ(notice->type(), c.type) << c.name;
        EXPECT_EQ(notice->senderUserId(), c.sender) << c.name;
        EXPECT_EQ(notice->context(), c.context) << c.name;
    }
}

// The rows run in order on one chat, and `lines` is the total after the row, not what the row
// adds.
TEST_F(GuildChatManagerTest, RepeatsBadIdsAndMessagesOutsideAGuildAddNothing) {
    JoinGuildMessagePayload join;
    messenger.Deliver(IdAt(1, "-a"), "n", 1, join);
    EXPECT_TRUE(chat.chatMessages().empty()) << "no guild yet";

    LoadGuild();
    struct Case {
        const char* name;
        bool reconnect;
        std::string id;
        int sequence;
        std::size_t lines;
    };
    // The reconnection row sends sequence 2 again after 3 and 4. The last row's sequence 3 was
    // already used by a bad id before the reconnection, yet its join is accepted, so sequences
    // count afresh in each connection.
    const Case cases[] = {
        {"a join", false, IdAt(2, "-b"), 2, 1},
        {"the same message in this connection", false, IdAt(2, "-b"), 2, 1},
        {"an id without a creation time", false, "zz000000-c", 3, 1},
        {"an id too short to carry one", false, "ab", 4, 1},
        {"after a reconnection: offered again, the chat drops the id it holds", true, IdAt(2, "-b"), 2, 1},
        {"a new join", false, IdAt(3, "-d"), 3, 2},
    };
    for (const Case& c : cases) {
        // The reconnection has to be raised before the delivery, so that the message belongs to
        // the new connection.
        if (c.reconnect) messenger.reconnecting.Invoke();
        messenger.Deliver(c.id, "n", c.sequence, join);
        EXPECT_EQ(chat.chatMessages().size(), c.lines) << c.name;
    }
}

TEST_F(GuildChatManagerTest, LeavingTheGuildEmptiesTheChat) {
    // The first round leaves with just a text line in the chat, the second with a notice after the
    // text.
    for (bool withNotice : {false, true}) {
        SCOPED_TRACE(withNotice);
        LoadGuild();
        chat.AddMessage(std::make_shared<TextChatMessage>(IdAt(1, withNotice ? "-t1" : "-t0"), DateTime::UtcNow(),
                                                          "m", "hello"));
        if (withNotice) messenger.Deliver(IdAt(2, "-j"), "n", 1, JoinGuildMessagePayload());
        ASSERT_FALSE(chat.chatMessages().empty());
        // Leaving sends a request; the answer given below through the recorded callback is what
        // completes it. A result node with no error set counts as success.
        guilds.LeaveGuild({});
        BaseGuildResultNode left;
        services.bases.back()(&left);
        ASSERT_EQ(guilds.guild(), nullptr);
        EXPECT_TRUE(chat.chatMessages().empty());
        // The time of the last message is reset too, not just the list of lines.
        EXPECT_EQ(chat.lastReceivedMessageTime(), std::nullopt);
        // Asks for the guild again, so that LoadGuild in the next round has a new request to
        // answer.
        guilds.GetOwnGuildInfo();
    }
}

}  // namespace guild_chat_manager_test
}  // namespace brenmoor
