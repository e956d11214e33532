// The guild chat's rows over a real guild manager, profiles the test answers and texts with
// tokens: where a line's badge goes, the hide control following the player's role, notices that
// wait for both players, the role names in role changes, the gift's texts and claims, its
// visibility events, and a gift row shown again for another gift.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GuildChatFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/guilds/GuildChatEntries.h"
#include "menus/guilds/GuildChatPanel.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor {
namespace guild_chat_entries_test {

using guild_chat_fixture::GuildChatTest;

// Each address goes with one row type in Make, which looks for that component on the object it
// creates.
constexpr const char* kTextEntry = "Prefabs/Socials/Guilds/TextMessageChatEntry";
constexpr const char* kKickEntry = "Prefabs/Socials/Guilds/GuildKickNotificationChatMessageEntry";
constexpr const char* kRoleEntry = "Prefabs/Socials/Guilds/GuildMemberUpdateNotificationChatMessageEntry";
constexpr const char* kGiftEntry = "Prefabs/Socials/Guilds/GuildGiftChatMessageEntry";

using GuildChatEntriesTest = GuildChatTest;

// Runs the same row through both paths. The player's own line must be active as soon as Initialize
// returns, while another's stays inactive until its profile is answered. Either way the activation
// event comes exactly once.
TEST_F(GuildChatEntriesTest, TheLocalUsersLineShowsAtOnceOnTheRightAndAnothersOnTheLeftOnceKnown) {
    struct Case {
        const char* sender;
        bool shownAtOnce;
        bool right;
    };
    const Case cases[] = {{"me", true, true}, {"other", false, false}};
    // Message ids are built from this second, so counting up gives each line an id of its own.
    std::uint32_t second = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sender);
        auto* entry = Make<TextMessageChatEntry>(kTextEntry);
        int activated = 0;
        auto active = entry->BecameActiveEvent.Subscribe([&](const IChatManager::MessagePtr&) { ++activated; });
        entry->Initialize(Line(second++, c.sender, "hi"));
        EXPECT_EQ(entry->messageText->text, "hi");
        EXPECT_EQ(entry->gameObject().activeSelf(), c.shownAtOnce);
        if (!c.shownAtOnce) {
            EXPECT_EQ(activated, 0);
            // Also proves that the row asked, because Answer fails the test when no request for
            // this id is waiting.
            profiles.Answer(c.sender, "Other");
        }
        EXPECT_TRUE(entry->gameObject().activeSelf());
        EXPECT_EQ(activated, 1);
        ASSERT_NE(entry->badge(), nullptr);
        // The side is read from the badge's parent, the right panel for "me" and the left one for
        // "other".
        EXPECT_EQ(entry->badge()->transform().parent(), c.right ? entry->rightPanel : entry->leftPanel);
    }
    // Compared after both cases, so it also shows that the other player's profile was asked for
    // just once.
    EXPECT_EQ(profiles.asked, (std::vector<std::string>{"other"})) << "the player's own profile is never asked for";
}

// Checks the permission twice over: first on rows created under each role, then on one row that
// stays up while the role changes beneath it.
TEST_F(GuildChatEntriesTest, TheHideControlFollowsThePlayersRoleAndHidesTheLine) {
    struct Case {
        const char* name;
        std::string owner;
        std::vector<std::string> managers;
        std::vector<std::string> members;
        bool shown;
    };
    const Case cases[] = {
        {"the owner", "me", {}, {"other"}, true},
        {"a manager", "o", {"me"}, {"other"}, true},
        {"a member", "o", {}, {"me", "other"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // OwnGuild answers the last request held, so each case drops the old callbacks and sends a
        // fresh request before it loads its guild in place of the fixture's.
        guildServices.ownGuilds.clear();
        guildManager->GetOwnGuildInfo();
        OwnGuild(c.owner, c.managers, c.members);
        // With the profile already stored the row shows at once, so its active state further down
        // depends on the removal alone.
        profiles.Know("other", "Other");
        auto* entry = Make<TextMessageChatEntry>(kTextEntry);
        entry->Initialize(Line(200, "other", "rude"));
        EXPECT_EQ(entry->tooltipTrigger->activeSelf(), c.shown);
        EXPECT_EQ(entry->hasRemoveMessagePermission(), c.shown);
        // Called even where the control is hidden, which proves the handler checks the permission
        // itself and doesn't rely on the control being out of reach.
        entry->OnRemoveMessage();
        EXPECT_EQ(entry->gameObject().activeSelf(), !c.shown) << "only with the permission the line hides";
        // Removes the row so that none from an earlier case is left to react when the next guild
        // is loaded.
        engine::DestroyImmediate(&entry->gameObject());
    }

    // A member promoted to manager gets the control on the rows already shown, and loses it again.
    auto* entry = Make<TextMessageChatEntry>(kTextEntry);
    // Builds on the last case of the table, where "me" is a plain member and the profile of
    // "other" is known. Reordering the cases would break the assertion that follows.
    entry->Initialize(Line(201, "other", "hello"));
    ASSERT_FALSE(entry->tooltipTrigger->activeSelf());
    PromoteGuildUserMessagePayload promote;
    promote.userId = "me";
    promote.role = Role::Manager;
    // The change goes through the manager as a message from the owner "o", and the row isn't
    // initialized again, so it has to follow the role by itself.
    guildManager->TryHandlePromoteGuildRoleMessage("o", guild_chat_fixture::IdAt(300), promote);
    EXPECT_TRUE(entry->tooltipTrigger->activeSelf());
    DemoteGuildUserMessagePayload demote;
    demote.userId = "me";
    demote.role = Role::Member;
    guildManager->TryHandleDemoteGuildRoleMessage("o", guild_chat_fixture::IdAt(301), demote);
    EXPECT_FALSE(entry->tooltipTrigger->activeSelf());
}

TEST_F(GuildChatEntriesTest, AKickNoticeShowsOnlyWithBothProfilesInEitherOrder) {
    const std::vector<std::vector<std::string>> orders = {{"other", "kicked"}, {"kicked", "other"}};
    std::uint32_t second = 400;
    for (const auto& order : orders) {
        SCOPED_TRACE(order.front() + " first");
        // The list is compared whole in each round, so the names from the round before have to go.
        profiles.asked.clear();
        auto* entry = Make<GuildKickNotificationChatMessageEntry>(kKickEntry);
        // The sender is the one who kicks, and the removed player comes from the userId in the
        // context.
        entry->Initialize(Notice(second++, "other", ChatMessageType::GuildKick, {{"userId", JsonValue("kicked")}}));
        // Both lookups start at once, sender first, whichever of the two is answered first later.
        EXPECT_EQ(profiles.asked, (std::vector<std::string>{"other", "kicked"}));
        profiles.Answer(order[0], order[0] == "other" ? "Kicker" : "Kickee");
        EXPECT_FALSE(entry->gameObject().activeSelf()) << "one profile is not enough";
        profiles.Answer(order[1], order[1] == "other" ? "Kicker" : "Kickee");
        EXPECT_TRUE(entry->gameObject().activeSelf());
        EXPECT_EQ(entry->messageText->text, "Kicker removed Kickee");
        EXPECT_EQ(entry->playerAvatarPanel->children().size(), 1u) << "the removed player's badge";
        // The predicate accepts every entry, which empties the cache. Otherwise the second round
        // would find both profiles known and ask for neither.
        profiles.Trim([](const std::string&, const auto&) { return true; });
    }
}

TEST_F(GuildChatEntriesTest, RoleChangesReadTheirTextWithTheRoleName) {
    struct Case {
        ChatMessageType type;
        Role role;
        const char* text;
    };
    // The role is read through its localized name: a manager is "Officer" in the fixture's texts,
    // so "%senderName% promoted %userName% to %newRole%" becomes "Boss promoted Pal to Officer".
    const Case cases[] = {
        {ChatMessageType::GuildMemberPromoted, Role::Manager, "Boss promoted Pal to Officer"},
        {ChatMessageType::GuildMemberDemoted, Role::Member, "Boss demoted Pal to Member"},
    };
    // Both profiles are known beforehand, so the notices show during Initialize and the test is
    // left with the text alone.
    profiles.Know("other", "Boss");
    profiles.Know("kicked", "Pal");
    std::uint32_t second = 500;
    for (const Case& c : cases) {
        auto* entry = Make<GuildMemberUpdateNotificationChatMessageEntry>(kRoleEntry);
        // The role travels as a number in the context, and the row has to turn it back into a
        // Role.
        entry->Initialize(Notice(second++, "other", c.type,
                                 {{"userId", JsonValue("kicked")}, {"newRole", JsonValue(static_cast<int>(c.role))}}));
        EXPECT_EQ(entry->newRole, c.role);
        EXPECT_TRUE(entry->gameObject().activeSelf());
        EXPECT_EQ(entry->messageText->text, c.text);
    }
}

TEST_F(GuildChatEntriesTest, GiftRowsReadTheGiftAndAClaimTurnsEveryRowOfItToClaimed) {
    profiles.Know("other", "Giver");
    struct Case {
        const char* message;
        const char* text;
    };
    // An empty message falls back to the localized gift text, while any words from the giver are
    // shown as they are.
    const Case cases[] = {{"", "A gift!"}, {"enjoy", "enjoy"}};
    std::uint32_t second = 600;
    for (const Case& c : cases) {
        auto* entry = Make<GuildGiftChatMessageEntry>(kGiftEntry);
        int activated = 0;
        auto active = entry->BecameActiveEvent.Subscribe([&](const IChatManager::MessagePtr&) { ++activated; });
        entry->Initialize(Gift(second++, "other", c.message));
        EXPECT_TRUE(entry->gameObject().activeSelf());
        EXPECT_EQ(activated, 0) << "a gift row shows without the activation event";
        EXPECT_EQ(entry->messageText->text, c.text);
        EXPECT_EQ(entry->playerNameText->text, "Giver");
    }

    // Both rows hold the same gift object, which is how a claim made on one can reach the other.
    std::shared_ptr<GuildGift> gift = Gift(700, "other", "");
    auto* first = Make<GuildGiftChatMessageEntry>(kGiftEntry);
    auto* second_ = Make<GuildGiftChatMessageEntry>(kGiftEntry);
    first->Initialize(gift);
    second_->Initialize(gift);
    int claimedEvents = 0;
    // Listens on the second row although the first is the one clicked, so the event has to come
    // from the gift's change and not from the click.
    auto claimed = second_->ClaimedEvent.Subscribe([&] { ++claimedEvents; });
    EXPECT_TRUE(first->claimButton->activeSelf());
    EXPECT_FALSE(first->claimedLabel->activeSelf());
    first->OnClaim();
    // The fake gift manager merely notes the id, so the click alone confirms nothing.
    EXPECT_EQ(gifts.claims, (std::vector<std::string>{gift->messageId()}));
    // Plays the part of the confirmed claim; both rows must switch from the button to the label on
    // this change.
    gift->claimed(true);
    for (GuildGiftChatMessageEntry* entry : {first, second_}) {
        EXPECT_FALSE(entry->claimButton->activeSelf());
        EXPECT_TRUE(entry->claimedLabel->activeSelf());
    }
    EXPECT_EQ(claimedEvents, 1);
    EXPECT_THROW(first->Initialize(Line(701, "other", "not a gift")), std::invalid_argument);
}

TEST_F(GuildChatEntriesTest, AGiftRowShownAgainDropsTheEarlierProfileAndBadge) {
    auto* entry = Make<GuildGiftChatMessageEntry>(kGiftEntry);
    // Nobody has answered "slow", so its request is still open when the same row is given the next
    // gift.
    entry->Initialize(Gift(800, "slow", "a"));
    profiles.Know("other", "Quick");
    entry->Initialize(Gift(801, "other", "b"));
    ASSERT_NE(entry->badge(), nullptr);
    EXPECT_EQ(entry->playerNameText->text, "Quick");
    // The cache still holds this request and resolves it, so what is tested is that the row no
    // longer listens for the answer.
    profiles.Answer("slow", "Slow");
    EXPECT_EQ(entry->playerNameText->text, "Quick") << "the earlier request was cancelled";
    EXPECT_EQ(entry->messageText->text, "b");
    EXPECT_EQ(entry->playerAvatarPanel->children().size(), 1u) << "one badge, the current sender's";
    profiles.Know("third", "Third");
    // Here the earlier gift's badge was already built, unlike in the first reuse, so the row has
    // to remove it for the count to stay at one.
    entry->Initialize(Gift(802, "third", "c"));
    EXPECT_EQ(entry->playerAvatarPanel->children().size(), 1u);
    EXPECT_EQ(entry->playerNameText->text, "Third");
}

// Scrolls a gift in and out of view and expects an event at each change, with none while the row
// stays on the same side.
TEST_F(GuildChatEntriesTest, AGiftRowRaisesOneEventPerCrossingOfTheView) {
    // A gift first and lines after it, in the panel's scrolling chat.
    auto* panel = Make<UserGuildPanel>(UserGuildPanel::PREFAB);
    profiles.Know("other", "Other");
    std::shared_ptr<GuildGift> gift = Gift(900, "other", "gift");
    // Put into the gift manager before the panel is switched on again. Its second, 900, lies
    // before those of the lines, 901 to 912, which places it at the top.
    gifts.gifts.emplace(gift->messageId(), gift);
    // The chat fills while the panel is off, so the panel meets all the messages together when it
    // is switched on.
    panel->gameObject().SetActive(false);
    for (std::uint32_t i = 0; i < 12; ++i) chat->AddMessage(Line(901 + i, "other", "line"));
    panel->gameObject().SetActive(true);
    // Gives layout and scrolling a few frames to settle before positions and visibility are read.
    engine.StepFrames(4, 1.0f / 30.0f);
    GuildGiftChatMessageEntry* entry = nullptr;
    for (const auto& row : panel->entries)
        if (auto* found = dynamic_cast<GuildGiftChatMessageEntry*>(row.Get())) entry = found;
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->transform().GetSiblingIndex(), 0u) << "the oldest first";

    std::vector<std::string> events;
    auto hidden = entry->BecameHiddenEvent.Subscribe([&](const IChatManager::MessagePtr&) { events.push_back("hidden"); });
    auto visible = entry->BecameVisibleEvent.Subscribe([&](const IChatManager::MessagePtr&) { events.push_back("visible"); });
    // Compared with a set optional, so a row that hasn't yet worked out its visibility would fail
    // here too. The listeners were added after that first result, so it isn't among the events.
    EXPECT_EQ(entry->isVisible, std::optional<bool>(false)) << "at the bottom of the chat the gift is out of view";
    // Position 1 is the top, where the gift is, and 0 the bottom. From hidden, the five steps give
    // visible, nothing, hidden, nothing, visible, so the repeated positions prove that staying put
    // raises no event.
    for (float position : {1.0f, 1.0f, 0.0f, 0.0f, 1.0f}) {
        panel->scrollRect->SetNormalizedPosition({0.0f, position});
        engine.StepFrames(2, 1.0f / 30.0f);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"visible", "hidden", "visible"}));
}

}  // namespace guild_chat_entries_test
}  // namespace brenmoor
