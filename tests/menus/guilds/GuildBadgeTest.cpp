// The guild badge over a real guild manager whose guild service the test answers: what it shows
// for a bot, a player without a guild and one with a guild, answers from the user-guild cache,
// an answer for a badge already gone, and touching it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/IMainController.h"
#include "data/descriptions/GuildDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/guilds/GuildDialogs.h"
#include "social/GuildManager.h"
#include "social/guilds/GuildFakes.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace guild_badge_test {
namespace {

// Checks guild badges against a real guild manager whose requests end in a fake service, so each
// test decides when and how a lookup is answered. A badge asks the manager for its player's guild,
// shows a loading mark meanwhile, and then shows the guild or hides itself. The dialog services
// supply both the manager that badges use and the hook that records which guild was opened. They
// are shared state and must be set before a badge is created and reset afterwards.
class GuildBadgeTest : public engine::testing::EngineTest {
protected:
    GuildBadgeTest() {
        rules.pollBasicGuildNodeTime = 60;
        manager = std::make_unique<GuildManager>(mainController, &services, &services, &messenger, nullptr, nullptr,
                                                 &rules, [this] { return ticks; });
        GuildDialogServices& dialogs = GuildDialogServices::Get();
        dialogs.guildManager = [this] { return manager.get(); };
        // Records the id of each guild opened instead of showing a dialog; a guild without an id
        // is recorded as an empty string.
        dialogs.openGuildInfo = [this](const IBasicGuildNode& guild) { opened.push_back(guild.GetId().value_or("")); };
        RegisterGuildDialogTemplates();
    }
    // The shared services are reset first because their functions capture this fixture and hand
    // out the manager.
    ~GuildBadgeTest() override {
        GuildDialogServices::Get() = {};
        manager->Destroy();
    }

    static GuildBadge* NewBadge() {
        // Works only after the constructor has registered the dialog templates.
        return engine::Templates::Get().Instantiate(GuildBadge::PREFAB_NAME)->GetComponent<GuildBadge>();
    }
    // A null object counts as not shown. Only the object's own flag is read, so a hidden parent
    // does not alter the result.
    static bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeSelf(); }
    // The last user-guild call answered with a guild, or with none.
    void AnswerUserGuild(const char* guildId, const char* name, int32_t avatarId) {
        BasicGuildResultNode result;
        // A null id leaves the result without a guild, which is how the service says that the
        // player has none; the name and avatar are then ignored.
        if (guildId != nullptr) {
            result.guild = std::make_unique<BasicGuildNode>();
            result.guild->id = guildId;
            result.guild->name = name;
            result.guild->avatarId = avatarId;
        }
        // The result lives on this stack frame, so its pointer is good only during the call. The
        // callback stays in the list, which makes UserGuildCalls a count of all lookups so far and
        // not of the open ones.
        services.userGuilds.back()(&result);
    }
    size_t UserGuildCalls() const { return services.userGuilds.size(); }

    // The manager's clock. No test moves it, so a cached guild does not age between two badges.
    std::int64_t ticks = 1'000;
    IMainController mainController;
    test::FakeGuildServices services;
    test::FakeMessenger messenger;
    GuildDescription rules;
    // Declared after the services, messenger and rules it was given pointers to, so it is
    // destroyed before them.
    std::unique_ptr<GuildManager> manager;
    std::vector<std::string> opened;
};

TEST_F(GuildBadgeTest, TheBadgeShowsThePlayersGuildOrHidesForNoneAndABotShowsNothing) {
    GuildBadge* member = NewBadge();
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->guildManager, manager.get());
    EXPECT_FALSE(Shown(member->container) || Shown(member->loadingIndicator) ||
                 Shown(&member->guildAvatarDisplay->gameObject()))
        << "nothing shows before it is given a player";

    GuildBadge* bot = NewBadge();
    bot->Initialize("bot-1", true);
    EXPECT_EQ(UserGuildCalls(), 0u) << "a bot is never looked up";
    EXPECT_FALSE(Shown(bot->container) || Shown(bot->loadingIndicator));

    member->Initialize("u-1", false);
    ASSERT_EQ(UserGuildCalls(), 1u);
    EXPECT_TRUE(Shown(member->loadingIndicator));
    EXPECT_FALSE(Shown(member->container));
    AnswerUserGuild("g-1", "Night Owls", 7);
    EXPECT_TRUE(member->gameObject().activeSelf());
    EXPECT_TRUE(Shown(member->container));
    EXPECT_FALSE(Shown(member->loadingIndicator));
    EXPECT_EQ(member->nameText->text, "Night Owls");
    EXPECT_TRUE(Shown(&member->guildAvatarDisplay->gameObject()));
    EXPECT_EQ(member->guildAvatarDisplay->avatarId(), 7);

    // Within the cache's lifetime a second badge of the player answers at once.
    GuildBadge* again = NewBadge();
    // The count staying at one and the badge not loading straight after this call show that the
    // answer came from the cache.
    again->Initialize("u-1", false);
    EXPECT_EQ(UserGuildCalls(), 1u);
    EXPECT_FALSE(again->isLoading());
    EXPECT_EQ(again->nameText->text, "Night Owls");

    GuildBadge* loner = NewBadge();
    loner->Initialize("u-2", false);
    // The cached badge sent no lookup, so the last callback belongs to this player.
    AnswerUserGuild(nullptr, nullptr, 0);
    EXPECT_FALSE(loner->gameObject().activeSelf()) << "a player without a guild shows no badge";
    EXPECT_EQ(loner->guildNode(), nullptr);
}

TEST_F(GuildBadgeTest, AnAnswerForADestroyedBadgeIsDroppedAndOnlyABadgeWithAGuildOpensIt) {
    GuildBadge* gone = NewBadge();
    gone->Initialize("u-3", false);
    ASSERT_EQ(UserGuildCalls(), 1u);
    // Destroyed with its lookup still open; the answer below must run through without touching the
    // dead badge.
    engine::DestroyImmediate(&gone->gameObject());
    AnswerUserGuild("g-3", "Late", 1);  // reaches no badge

    GuildBadge* loading = NewBadge();
    loading->Initialize("u-4", false);
    // Pressed while the lookup is still open, so there is no guild to open yet. The same press
    // after the answer opens exactly one.
    loading->gameObject().GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(opened.empty()) << "touching a badge without a guild does nothing";
    AnswerUserGuild("g-4", "Foxes", 2);
    loading->gameObject().GetComponent<engine::Button>()->Press();
    EXPECT_EQ(opened, (std::vector<std::string>{"g-4"}));
}

}  // namespace
}  // namespace guild_badge_test
}  // namespace brenmoor
