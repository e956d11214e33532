/*
 * Assembles a chat screen whose guild and chat logic is real, while profile lookups, gift claims
 * and messenger traffic end in fakes that record them. The fixture connects these through the
 * hooks of GuildChatScreenServices, from which the panel and the rows get their managers. A test
 * creates a screen with Make, feeds it messages from Line, Notice or Gift, then releases the
 * waiting profile or claim itself and reads what changed. The hooks and singletons are global and
 * point into the fixture, so its destructor has to empty them.
 */
#pragma once
// The guild chat screens' tests: a real guild manager (the player "me" owns guild "g" unless a
// test loads another), a real chat manager over a messenger that logs its tick rates and sends,
// gifts the test holds, profiles the test answers one by one, texts with their tokens, and a
// canvas to put the panel and the rows on.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/SocialNodeCache.h"
#include "core/app/IMainController.h"
#include "core/localization/ILocalization.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GuildDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "menus/guilds/GuildChatEntries.h"
#include "menus/guilds/GuildChatPanel.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "social/ChatManager.h"
#include "social/GuildGiftManager.h"
#include "social/GuildManager.h"
#include "social/guilds/GuildFakes.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::guild_chat_fixture {

constexpr const char* kDatabase = R"({"version": 1, "balanceDataType": 1,
 "links": [{"id": 10111, "path": "Items/Guild", "typeName": "GuildItemDescription"}],
 "descriptions": {"Items/Guild": {"id": 10111}}})";

// Keys with the English texts the tests read; tokens are replaced as the game's localisation does.
class Texts final : public ILocalization {
public:
    // A key missing here reads as itself, so only texts whose wording a test checks need an entry.
    // The transparent comparator lets a string_view be looked up directly.
    std::map<std::string, std::string, std::less<>> texts = {
        {"GuildNotification_GuildKick", "%senderName% removed %userName%"},
        {"GuildNotification_GuildPromotion", "%senderName% promoted %userName% to %newRole%"},
        {"GuildNotification_GuildDemotion", "%senderName% demoted %userName% to %newRole%"},
        {"GuildNotification_GuildJoin", "%userName% joined"},
        {"GuildNotification_GuildGift", "A gift!"},
        {"GuildRole_Manager", "Officer"},
        {"GuildRole_Member", "Member"},
        {"GuildOnlineMembersCount", "%count%/%total%"},
    };
    // Values waiting for the next text, by token name; setting a name again overwrites its value.
    std::map<std::string, std::string, std::less<>> tokens;

    std::string languageCode() const override { return "en"; }
    std::string Get(std::string_view key) const override {
        const auto found = texts.find(key);
        return found != texts.end() ? found->second : std::string(key);
    }
    // With count=3 and total=30 set, "%count%/%total%" reads "3/30". A token the text doesn't
    // mention is dropped, and a marker with no token set stays in the text as written.
    std::string GetWithReplacementTokens(std::string_view identifier) override {
        std::string text = Get(identifier);
        for (const auto& [token, value] : tokens) {
            const std::string marked = "%" + token + "%";
            for (std::size_t at = text.find(marked); at != std::string::npos; at = text.find(marked))
                text.replace(at, marked.size(), value);
        }
        // Tokens serve one text only; a later text must set its own.
        tokens.clear();
        return text;
    }
    void SetReplacementToken(std::string_view token, std::string_view value) override {
        tokens[std::string(token)] = std::string(value);
    }
    std::string GetLanguageName(std::string_view code) const override { return std::string(code); }
};

// Profiles the test hands out: each lookup waits until the test answers its user id.
class Profiles final : public SocialNodeCache {
public:
    // No backend is passed, since RetrieveData below is overridden and calls none.
    Profiles() : SocialNodeCache(nullptr, 600.0f) {}
    // User ids in the order they were looked up. Profiles stored by Know don't appear, as they
    // never reach RetrieveData.
    std::vector<std::string> asked;

    // Finds the open request for this id and resolves it, which wakes the rows waiting on it. The
    // assertion leaves just this helper when nothing was asked, so the test itself runs on, marked
    // as failed.
    void Answer(const std::string& userId, const std::string& name) {
        CollectionPtr pending = GetRequest(userId);
        ASSERT_NE(pending, nullptr) << userId << " was not asked for";
        ResolveRequest(pending, Node(userId, name), true);
    }
    // Stores the profile ahead of time, so a row made afterwards gets it without waiting.
    void Know(const std::string& userId, const std::string& name) { Store(userId, Node(userId, name)); }

protected:
    bool RetrieveData(const CollectionPtr& collection) override {
        asked.push_back(collection->key());
        // Answers nothing here and leaves the request open, which is what lets Answer find it
        // later.
        return false;
    }

private:
    static Profile Node(const std::string& userId, const std::string& name) {
        auto node = std::make_shared<BasicSocialNode>();
        node->userId = userId;
        node->name = name;
        return node;
    }
};

// The chat's messenger: what was sent and each tick rate, in order.
class ChatMessenger final : public IMessenger {
public:
    // Modes, sends and tick rates share this one list, as "mode", "send" or "tickrate 5", so a
    // test can check their order against each other. The mode values themselves are in modes.
    std::vector<std::string> log;
    std::vector<ClientUpdateMode> modes;
    // Open to the test, which raises them to act out a change of connection. Raising one doesn't
    // touch isConnected, so a test that needs both sets both.
    engine::Event<> reconnecting, connected, disconnected;
    MessengerTypedEvent<AddMessengerMessageReliableMessage> payloads;
    engine::Event<const RemoveMessengerMessageReliableMessage&, std::int32_t> removals;
    bool isConnected = true;

    MessengerTypedEvent<AddMessengerMessageReliableMessage>& GetPayloadReceivedEvent() override { return payloads; }
    // The id returned belongs to this event alone, and the matching Remove call must be given the
    // same one.
    engine::HandlerId AddRemoveMessageReceivedListener(RemoveListener listener) override {
        return removals.Add(std::move(listener));
    }
    void RemoveRemoveMessageReceivedListener(engine::HandlerId id) override { removals.Remove(id); }
    engine::HandlerId AddReconnectingListener(std::function<void()> listener) override {
        return reconnecting.Add(std::move(listener));
    }
    void RemoveReconnectingListener(engine::HandlerId id) override { reconnecting.Remove(id); }
    bool IsMessengerConnected() const override { return isConnected; }
    // Client and server clocks are taken as equal, so times in messages need no correction.
    float GetMessengerClientTime(float serverTime) const override { return serverTime; }
    void Send(std::shared_ptr<IOutgoingReliableMessage> message) override {
        // Only a change of update mode is looked into. Any other message leaves a bare "send", and
        // its content isn't kept.
        if (const auto* mode = message->As<SetUpdateModeReliableMessage>()) {
            modes.push_back(mode->mode);
            log.push_back("mode");
        } else {
            log.push_back("send");
        }
    }
    void SetMessengerTickrate(int rate) override { log.push_back("tickrate " + std::to_string(rate)); }
    engine::HandlerId AddConnectedListener(std::function<void()> listener) override {
        return connected.Add(std::move(listener));
    }
    void RemoveConnectedListener(engine::HandlerId id) override { connected.Remove(id); }
    engine::HandlerId AddDisconnectedListener(std::function<void()> listener) override {
        return disconnected.Add(std::move(listener));
    }
    void RemoveDisconnectedListener(engine::HandlerId id) override { disconnected.Remove(id); }
    // The listener is dropped and the id is a dummy, which the matching Remove ignores.
    engine::HandlerId AddDestroyedListener(std::function<void(IRealTimeService*)>) override { return 0; }
    void RemoveDestroyedListener(engine::HandlerId) override {}
    bool keepAliveExtended() const override { return false; }
    void keepAliveExtended(bool) override {}
    std::optional<float> rtt() const override { return std::nullopt; }
    // From here on the connection calls do nothing and leave no entry in the log.
    void StartSendKeepAliveMessages() override {}
    void StopSendKeepAliveMessages() override {}
    void Disconnect() override {}
    void Destroy() override {}
    void Suspend() override {}
    void Resume() override {}
};

// Gifts the test holds; claims wait for the test.
class Gifts final : public IGuildGiftManager {
public:
    // Keyed by message id. A test that wants the panel to find a gift adds it here itself.
    std::map<std::string, GiftPtr> gifts;
    std::vector<std::string> claims;

    const std::map<std::string, GiftPtr>& receivedGifts() const override { return gifts; }
    const GuildGiftDescription* FindGift(const PurchasableDescription*) const override { return nullptr; }
    void ShareGift(const IExtendedGuildNode&, const std::string&, const std::string&) override {}
    void TryClaimGift(const IExtendedGuildNode&, const std::string& messageId,
                      std::function<void(const Rewards&)>) override {
        // The reward callback is dropped, so no claim completes by itself; the test marks the gift
        // as claimed when it wants the answer to arrive.
        claims.push_back(messageId);
    }
    void Destroy() override {}
};

// A message id created at the given Unix second.
inline std::string IdAt(std::uint32_t second, int serial = 0) {
    // Eight hex digits for the second and sixteen decimal digits for the serial make 24
    // characters, well within the buffer. Second 300 gives "0000012C" followed by sixteen zeros,
    // and the serial tells apart ids made in the same second.
    char text[40];
    std::snprintf(text, sizeof text, "%08X%016d", second, serial);
    return text;
}

inline DateTime TimeAt(std::uint32_t second) {
    // A tick is 100 nanoseconds, so a second has ten million. The cast comes before the
    // multiplication because 32 bits would already wrap at second 430.
    return DateTime(DateTime::UnixEpochTicks + static_cast<std::int64_t>(second) * 10'000'000, DateTimeKind::Utc);
}

class GuildChatTest : public engine::testing::EngineTest {
protected:
    GuildChatTest() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase));
        ILocalization::SetInstance(&texts);
        user.userId = "me";
        // The guild manager has a messenger of its own, so guild traffic stays out of the chat
        // messenger's log. Its clock stands still at one value.
        guildManager = std::make_unique<GuildManager>(mainController, &guildServices, &guildServices, &guildMessenger,
                                                      nullptr, nullptr, &rules, [] { return std::int64_t{1000}; });
        chat = std::make_unique<ChatManager>(&chatMessenger);
        // Must stay ahead of OwnGuild, which answers a guild request already sent. The constructor
        // makes none itself, so it relies on the manager having asked by then.
        mainController.UserReadyEvent.Invoke(&user);
        OwnGuild("me", {}, {"other", "kicked"});
        GuildChatScreenServices& services = GuildChatScreenServices::Get();
        // The hooks look the managers up when called and capture this fixture, so they must not
        // outlive it.
        services.guildManager = [this] { return guildManager.get(); };
        services.chatManager = [this] { return chat.get(); };
        services.guildGiftManager = [this] { return &gifts; };
        services.socialNodeCache = [this] { return &profiles; };
        services.localUser = [this] { return &user; };
        services.guildService = [this] { return &guildServices; };
        RegisterGuildChatTemplates();
        canvasObject = engine::GameObject::Create("Canvas");
        engine::Canvas* canvas = canvasObject->AddComponent<engine::Canvas>();
        // A fixed size keeps layout, and with it which rows are in view, independent of any real
        // window.
        canvas->screenSizeOverride = {1280, 720};
        engine::RectOf(*canvasObject);
    }
    ~GuildChatTest() override {
        // The canvas goes first and takes the panel and rows with it, while the hooks and managers
        // they use are still in place.
        if (canvasObject != nullptr) engine::DestroyImmediate(canvasObject);
        GuildChatScreenServices::Get() = {};
        chat->Destroy();
        guildManager->Destroy();
        // The installed localization is a member of this fixture, so the global pointer is cleared
        // before that member is destroyed.
        ILocalization::SetInstance(nullptr);
        DescriptionDatabase::SetInstance(nullptr);
    }

    // The own guild "g" with its owner, managers and members.
    void OwnGuild(const std::string& owner, std::vector<std::string> managers, std::vector<std::string> members) {
        OwnGuildSummaryResultNode result;
        result.guild = test::OwnGuildNode("g", owner, std::move(managers), std::move(members));
        // Uses the last request held. To load another guild later, call GetOwnGuildInfo first so
        // that a new one is waiting.
        guildServices.ownGuilds.back()(&result);
    }

    // A template under the canvas.
    template <class T>
    T* Make(const std::string& address) {
        // The canvas owns the new object, so the pointer returned is valid until the test destroys
        // the row or the fixture ends.
        engine::GameObject* object = engine::Templates::Get().Instantiate(address, &canvasObject->transform());
        return object->GetComponent<T>();
    }

    std::shared_ptr<GuildGift> Gift(std::uint32_t second, const std::string& sender, const std::string& message,
                                    const std::string& guildId = "g") {
        // The two times lie an hour apart, and the default guild id matches the guild that
        // OwnGuild loads.
        return std::make_shared<GuildGift>(IdAt(second), sender, giftDescription, guildId, message, TimeAt(second),
                                           TimeAt(second + 3600));
    }
    static IChatManager::MessagePtr Line(std::uint32_t second, const std::string& sender, const std::string& text) {
        // Id and time come from the same second and so agree; messages in one chat need different
        // seconds to get different ids.
        return std::make_shared<TextChatMessage>(IdAt(second), TimeAt(second), sender, text);
    }
    // The sender is the player who acted, and the context names the one affected, such as userId
    // "kicked".
    static IChatManager::MessagePtr Notice(std::uint32_t second, const std::string& sender, ChatMessageType type,
                                           IGuildNotificationChatMessage::Context context = {}) {
        return std::make_shared<GuildNotificationChatMessage>(IdAt(second), TimeAt(second), sender, type,
                                                              std::move(context));
    }

    Texts texts;
    IMainController mainController;
    test::FakeGuildServices guildServices;
    test::FakeMessenger guildMessenger;
    GuildDescription rules;
    BrenmoorLocalUser user;
    // Declared after the controller, services, messenger, rules and user it is built on, so member
    // order destroys it before them.
    std::unique_ptr<GuildManager> guildManager;
    ChatMessenger chatMessenger;
    std::unique_ptr<ChatManager> chat;
    Gifts gifts;
    Profiles profiles;
    GuildGiftDescription giftDescription;
    // Not owned through this pointer; the destructor destroys the object explicitly.
    engine::GameObject* canvasObject = nullptr;
};

}  // namespace brenmoor::guild_chat_fixture
