// The guild chat panel over a real guild and chat manager, gifts the test holds and profiles it
// answers: the rows in time order with the view at the bottom, gifts of other guilds left out,
// the messenger's mode and rate while open and closed, the offline notice, the members online,
// the gift bar's count and an expired gift leaving it, and the text box.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GuildChatFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/guilds/ChatTextInput.h"
#include "menus/guilds/GuildChatEntries.h"
#include "menus/guilds/GuildChatPanel.h"

namespace brenmoor {
namespace guild_chat_panel_test {

using guild_chat_fixture::GuildChatTest;

class GuildChatPanelTest : public GuildChatTest {
protected:
    GuildChatPanelTest() {
        for (const char* id : {"me", "other", "kicked"}) profiles.Know(id, id);
    }
    // Opened with what the chat and the gifts hold, then left to build and sort.
    UserGuildPanel* Open() {
        auto* panel = Make<UserGuildPanel>(UserGuildPanel::PREFAB);
        engine.StepFrames(4, 1.0f / 30.0f);
        return panel;
    }
    static std::vector<std::string> Order(const UserGuildPanel& panel) {
        std::vector<std::string> ids;
        for (engine::Transform* child : panel.entriesContainer->children())
            if (auto* entry = child->gameObject().GetComponent<ChatMessageEntryBase>()) ids.push_back(entry->messageId());
        return ids;
    }
    static GiftSummaryPanel* Bar(const UserGuildPanel& panel) {
        return panel.gameObject().GetComponentInChildren<GiftSummaryPanel>(true);
    }
};

TEST_F(GuildChatPanelTest, RowsAreInTimeOrderWithTheViewAtTheBottomAndOtherGuildsGiftsLeftOut) {
    using guild_chat_fixture::IdAt;
    // Lines arrive out of time order; gifts of this guild and of another one.
    for (std::uint32_t second : {1005u, 1001u, 1003u}) chat->AddMessage(Line(second, "other", "line"));
    for (std::uint32_t i = 0; i < 20; ++i) chat->AddMessage(Line(1100 + i, "me", "more"));
    for (auto gift : {Gift(1002, "other", ""), Gift(1004, "other", "", "elsewhere")})
        gifts.gifts.emplace(gift->messageId(), gift);
    UserGuildPanel* panel = Open();
    std::vector<std::string> order = Order(*panel);
    ASSERT_EQ(order.size(), 24u) << "the other guild's gift has no row";
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4),
              (std::vector<std::string>{IdAt(1001), IdAt(1002), IdAt(1003), IdAt(1005)}));
    EXPECT_EQ(order.back(), IdAt(1119));
    EXPECT_FLOAT_EQ(panel->scrollRect->verticalNormalizedPosition(), 0.0f) << "at the bottom";
    EXPECT_FALSE(panel->forceScrollToLast);

    // Arrivals: a line and this guild's gift get rows in their place; another guild's gift none.
    chat->AddMessage(Line(1000, "other", "late but old"));
    gifts.GiftReceivedEvent.Invoke(Gift(1200, "other", "", "elsewhere"));
    gifts.GiftReceivedEvent.Invoke(Gift(1201, "other", ""));
    engine.StepFrames(4, 1.0f / 30.0f);
    order = Order(*panel);
    ASSERT_EQ(order.size(), 26u);
    EXPECT_EQ(order.front(), IdAt(1000));
    EXPECT_EQ(order.back(), IdAt(1201));
}

TEST_F(GuildChatPanelTest, OpenRunsTheMessengerFastAndClosingSlowsItAndDropsTheRows) {
    chat->AddMessage(Line(1001, "other", "line"));
    UserGuildPanel* panel = Open();
    EXPECT_EQ(chatMessenger.log, (std::vector<std::string>{"mode", "tickrate 15"}));
    EXPECT_EQ(chatMessenger.modes, (std::vector<ClientUpdateMode>{ClientUpdateMode::High}));
    panel->gameObject().SetActive(false);
    EXPECT_EQ(chatMessenger.log, (std::vector<std::string>{"mode", "tickrate 15", "mode", "tickrate 1"}));
    EXPECT_EQ(chatMessenger.modes.back(), ClientUpdateMode::Low);
    EXPECT_TRUE(panel->entries.empty());
    chat->AddMessage(Line(1002, "other", "while closed"));
    panel->gameObject().SetActive(true);
    engine.StepFrames(4, 1.0f / 30.0f);
    EXPECT_EQ(chatMessenger.modes.back(), ClientUpdateMode::High);
    EXPECT_EQ(chatMessenger.log.back(), "tickrate 15");
    EXPECT_EQ(Order(*panel).size(), 2u) << "rebuilt from the chat";
}

TEST_F(GuildChatPanelTest, TheOfflineNoticeReplacesTheTextBoxWhileTheChatIsDown) {
    struct Step {
        const char* what;
        bool connected;
    };
    UserGuildPanel* panel = Open();
    EXPECT_TRUE(panel->messagePanel->activeSelf());
    EXPECT_EQ(panel->chatTextInput->transform().localScale().x, 1.0f) << "the box takes its size once shown";
    for (const Step& step : {Step{"down", false}, Step{"back", true}, Step{"down again", false}}) {
        SCOPED_TRACE(step.what);
        chatMessenger.isConnected = step.connected;
        (step.connected ? chatMessenger.connected : chatMessenger.disconnected).Invoke();
        EXPECT_EQ(panel->messagePanel->activeSelf(), step.connected);
        EXPECT_EQ(panel->offlineNoticePanel->activeSelf(), !step.connected);
    }
    // Opened while down: the notice from the start, after the rows are built.
    panel->gameObject().SetActive(false);
    panel->gameObject().SetActive(true);
    engine.StepFrames(2, 1.0f / 30.0f);
    EXPECT_TRUE(panel->offlineNoticePanel->activeSelf());
    EXPECT_FALSE(panel->messagePanel->activeSelf());
}

TEST_F(GuildChatPanelTest, TheGiftBarCountsTheGiftsOutOfViewAndDropsAnExpiredOne) {
    UserGuildPanel* panel = Open();
    GiftSummaryPanel* bar = Bar(*panel);
    ASSERT_NE(bar, nullptr);
    auto first = Gift(1001, "other", "one");
    auto claimed = Gift(1002, "other", "two");
    auto third = Gift(1003, "other", "three");
    claimed->claimed(true);
    for (const auto& gift : {first, claimed, third}) gifts.gifts.emplace(gift->messageId(), gift);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool shown;
        const char* counter;
        std::shared_ptr<GuildGift> inBar;
    };
    const Step steps[] = {
        {"nothing out of view", [] {}, false, "", nullptr},
        {"the claimed one out of view", [&] { panel->ChatMessageBecameHiddenEvent.Invoke(claimed); }, false, "", nullptr},
        {"two more out of view", [&] {
             panel->ChatMessageBecameHiddenEvent.Invoke(first);
             panel->ChatMessageBecameHiddenEvent.Invoke(third);
             panel->ChatMessageBecameHiddenEvent.Invoke(first);
         }, true, "2/3", first},
        {"the first back in view", [&] { panel->ChatMessageBecameVisibleEvent.Invoke(first); }, true, "2/2", third},
        {"the third expires", [&] { gifts.GiftExpiredEvent.Invoke(third); }, false, "", nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(bar->container->activeSelf(), step.shown);
        if (!step.shown) continue;
        EXPECT_EQ(bar->messageCounter->text, step.counter);
        EXPECT_EQ(bar->chatMessageEntry->giftMessage, step.inBar);
    }
    // A claim in the bar moves it on to the next unclaimed gift, or hides it.
    panel->ChatMessageBecameHiddenEvent.Invoke(first);
    ASSERT_TRUE(bar->container->activeSelf());
    first->claimed(true);
    EXPECT_FALSE(bar->container->activeSelf());
}

TEST_F(GuildChatPanelTest, AnExpiredGiftLosesItsRowAndTheRemovalIsAnnouncedEvenWithoutOne) {
    auto gift = Gift(1001, "other", "");
    gifts.gifts.emplace(gift->messageId(), gift);
    chat->AddMessage(Line(1002, "other", "line"));
    UserGuildPanel* panel = Open();
    ASSERT_EQ(Order(*panel).size(), 2u);
    std::vector<std::string> removed;
    auto subscription = panel->ChatMessageRemoved.Subscribe([&](const std::string& id) { removed.push_back(id); });
    gifts.GiftExpiredEvent.Invoke(gift);
    panel->OnChatMessageRemoved("unknown");
    EXPECT_EQ(Order(*panel), (std::vector<std::string>{guild_chat_fixture::IdAt(1002)}));
    EXPECT_EQ(removed, (std::vector<std::string>{gift->messageId(), "unknown"}));

    // A kind of message the panel has no row template for is refused by name.
    panel->chatMessageEntryPrefabs.clear();
    try {
        panel->CreateChatMessage(Line(1003, "other", "x"));
        ADD_FAILURE() << "no template, no row";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "no prefab defined for \"TextChatMessage\"");
    }
}

TEST_F(GuildChatPanelTest, TheOnlineIndicatorCountsPresentMembersOfTheGuild) {
    UserGuildPanel* panel = Open();
    GuildPlayersOnlineIndicator* indicator = panel->guildPlayersOnlineIndicator;
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->enabled());
    indicator->Refresh(2, 3);
    EXPECT_EQ(indicator->text->text, "2/3");
    // Without a presence manager no one counts online; the total is the guild's.
    indicator->OnUpdated();
    EXPECT_EQ(indicator->text->text, "0/3");
}

TEST_F(GuildChatPanelTest, TheTextBoxSendsWhatHoldsMoreThanBlanksAsTyped) {
    UserGuildPanel* panel = Open();
    ChatTextInput* box = panel->chatTextInput;
    std::vector<std::string> sent;
    auto subscription = box->SendMessageEvent.Subscribe([&](const std::string& text) { sent.push_back(text); });
    for (const char* text : {"", "   ", " \t ", "  padded  ", "plain"}) {
        box->input->SetText(text);
        box->OnSubmit(box->input->text());
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"  padded  ", "plain"}));
    EXPECT_EQ(box->input->text(), "");
    EXPECT_EQ(std::count(chatMessenger.log.begin(), chatMessenger.log.end(), "send"), 2)
        << "each line goes out on the guild's channel";
}

}  // namespace guild_chat_panel_test
}  // namespace brenmoor
