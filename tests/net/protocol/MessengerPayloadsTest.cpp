/*
 * Checks the path from a messenger payload's JSON text to the listener that handles it. Create
 * picks a payload class from the "_t" key and fills its fields, or returns null with an error
 * text. The typed event then hands the payload to one list of callbacks, chosen by testing the
 * registered classes in order of registration. Registration order is therefore part of the
 * behaviour, and the dispatch tests depend on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/nodes/SocialNode.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/protocol/MessengerTypedEvent.h"

namespace brenmoor {
namespace {

using Event = MessengerTypedEvent<AddMessengerMessageReliableMessage>;

TEST(MessengerPayloadsTest, PayloadsReadTheirKeysAndAbsentKeysStayEmpty) {
    auto chat = MessengerPayloads::Create(R"({"_t":"ChatMessagePayload","text":"hello"})");
    auto* typed = dynamic_cast<ChatMessagePayload*>(chat.get());
    ASSERT_NE(typed, nullptr);
    // The JSON has no "type" key, so the field keeps its default of 0 and creation still succeeds.
    EXPECT_EQ(typed->type, 0);
    EXPECT_EQ(typed->text, "hello");

    auto gift =
        MessengerPayloads::Create(R"({"_t":"SendGiftMessagePayload","gifts":[{"id":3,"count":20}],"text":"t"})");
    auto* sendGift = dynamic_cast<SendGiftMessagePayload*>(gift.get());
    ASSERT_NE(sendGift, nullptr);
    // The gift list is optional, which lets an absent key be told apart from an empty list.
    ASSERT_TRUE(sendGift->gifts.has_value());
    ASSERT_EQ(sendGift->gifts->size(), 1u);
    EXPECT_EQ((*sendGift->gifts)[0]->id, 3);
    EXPECT_EQ((*sendGift->gifts)[0]->count, 20);

    auto presence = MessengerPayloads::Create(R"({"_t":"PresenceChangeMessagePayload","state":2,"context":{"a":1}})");
    // Presence and guild payloads are reached through interfaces, so handlers need not know the
    // concrete class. Numbers in the JSON become enum values: state 2 reads as InGame, and role
    // 100 below as Manager.
    auto* presenceNode = dynamic_cast<IPresenceNode*>(presence.get());
    ASSERT_NE(presenceNode, nullptr);
    EXPECT_EQ(presenceNode->GetState(), PresenceState::InGame);
    ASSERT_TRUE(presenceNode->GetContext().has_value());
    EXPECT_EQ(presenceNode->GetContext()->count("a"), 1u);

    auto promote = MessengerPayloads::Create(R"({"_t":"PromoteGuildUserMessagePayload","userId":"u","role":100})");
    auto* guild = dynamic_cast<IPromoteGuildUserMessagePayload*>(promote.get());
    ASSERT_NE(guild, nullptr);
    EXPECT_EQ(guild->GetRole(), Role::Manager);
    EXPECT_EQ(guild->GetUserId(), "u");
}

TEST(MessengerPayloadsTest, OnlyMessengerPayloadClassesCanBeNamed) {
    struct Case {
        const char* json;
    };
    // The cases fail at successive stages: the root is not an object, the class name is missing,
    // it is not a string, it is unknown, it lies outside the messenger payload classes, and
    // finally a field of a valid class has the wrong JSON type. In each case the caller gets null
    // and a non-empty error.
    for (const Case& c : std::vector<Case>{{"[]"},
                                           {"{}"},
                                           {R"({"_t":5})"},
                                           {R"({"_t":"NoSuchPayload"})"},
                                           {R"({"_t":"brenmoor.SocialNode"})"},
                                           {R"({"_t":"ChatMessagePayload","text":[1]})"}}) {
        std::string error;
        EXPECT_EQ(MessengerPayloads::Create(c.json, &error), nullptr) << c.json;
        EXPECT_FALSE(error.empty()) << c.json;
    }
}

TEST(MessengerPayloadsTest, DispatchGoesToTheFirstClassThePayloadIsAnInstanceOf) {
    // A join payload matches all three registrations below, but Raise calls a single list. The
    // more specific JoinGuildMessagePayload listener stays silent because the interface was
    // registered earlier. A handler for a derived class must be registered before one for its
    // base.
    Event event;
    std::vector<std::string> calls;
    event.AddEventListener<IGuildMessagePayload>(
        [&](const AddMessengerMessageReliableMessage&, int sequence, const IGuildMessagePayload&) {
            calls.push_back("guild " + std::to_string(sequence));
        });
    event.AddEventListener<JoinGuildMessagePayload>([&](const AddMessengerMessageReliableMessage&, int,
                                                        const JoinGuildMessagePayload&) { calls.push_back("join"); });
    event.AddEventListener<JsonNode>(
        [&](const AddMessengerMessageReliableMessage&, int, const JsonNode&) { calls.push_back("any"); });

    AddMessengerMessageReliableMessage record;
    JoinGuildMessagePayload join;
    ChatMessagePayload chat;
    event.Raise(record, 4, join);  // the interface registered first wins
    event.Raise(record, 5, chat);  // the base class
    EXPECT_EQ(calls, (std::vector<std::string>{"guild 4", "any"}));
}

TEST(MessengerPayloadsTest, ListenersRunInOrderAndRemovalLeavesAnEmptyList) {
    Event event;
    std::vector<int> calls;
    // Both callbacks are kept in named variables because removal needs the same callback that was
    // added.
    Event::PayloadCallback<JoinGuildMessagePayload> first = [&](const AddMessengerMessageReliableMessage&, int,
                                                                const JoinGuildMessagePayload&) { calls.push_back(1); };
    Event::PayloadCallback<JoinGuildMessagePayload> second =
        [&](const AddMessengerMessageReliableMessage&, int, const JoinGuildMessagePayload&) { calls.push_back(2); };
    event.AddEventListener(first);
    event.AddEventListener(second);
    event.AddEventListener<JsonNode>(
        [&](const AddMessengerMessageReliableMessage&, int, const JsonNode&) { calls.push_back(9); });
    AddMessengerMessageReliableMessage record;
    JoinGuildMessagePayload join;
    event.Raise(record, 1, join);
    // Callbacks of one class share a list and run in the order they were added. The JsonNode
    // listener, which would push 9, is not reached.
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    event.RemoveEventListener(first);
    event.RemoveEventListener(second);
    calls.clear();
    event.Raise(record, 1, join);  // the emptied list still wins
    EXPECT_TRUE(calls.empty());
    Event::ICallbackList* list = nullptr;
    // Removing the last callback keeps the class's entry, so lookup succeeds with a count of 0 and
    // the payload does not fall through to JsonNode.
    EXPECT_TRUE(event.TryGetValue(join, list));
    EXPECT_EQ(list->Count(), 0);
    // Removing from a class that was never registered throws, unlike emptying a registered one.
    EXPECT_THROW(event.RemoveEventListener<ChatMessagePayload>([](auto&&...) {}), std::logic_error);
}

}  // namespace
}  // namespace brenmoor
