// The guild record's membership rules and the reading of a result's error.
#include "social/guilds/library/Guild.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/nodes/GuildResultNodes.h"

namespace brenmoor::guilds {
namespace {

using Ids = std::vector<std::string>;

// Builds every record the tests start from, always with guild id "g". The arguments are optional
// so that a row can tell an absent list (nullopt) from one that is present but empty (Ids{}).
DetailGuildNode Node(std::optional<std::string> owner, std::optional<Ids> managers, std::optional<Ids> members) {
    DetailGuildNode node;
    node.id = "g";
    node.ownerUserId = std::move(owner);
    node.managerUserIds = std::move(managers);
    node.memberUserIds = std::move(members);
    return node;
}

// Each row asks one record for one user's role. Owner wins over a manager entry for the same id,
// so "o" listed in both places reads as Owner. Absent lists mean no match, not a failure, and "M"
// does not match "m".
TEST(Guild, RolesFollowOwnerThenManagersThenMembers) {
    struct Case {
        const char* name;
        DetailGuildNode node;
        std::string user;
        std::optional<Role> role;
    };
    const Case cases[] = {
        {"owner also listed as manager", Node("o", Ids{"o", "m"}, Ids{}), "o", Role::Owner},
        {"manager", Node("o", Ids{"m"}, Ids{"x"}), "m", Role::Manager},
        {"member", Node("o", Ids{"m"}, Ids{"x"}), "x", Role::Member},
        {"unknown", Node("o", Ids{"m"}, Ids{"x"}), "nobody", std::nullopt},
        {"lists absent: the owner", Node("o", std::nullopt, std::nullopt), "o", Role::Owner},
        {"lists absent: anyone else", Node("o", std::nullopt, std::nullopt), "m", std::nullopt},
        {"ids are case-sensitive", Node("o", Ids{"m"}, std::nullopt), "M", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Guild(c.node).GetRole(c.user), c.role) << c.name;
}

// Each row applies one change to a new guild with owner "o", manager "m" and member "x", then
// checks the return value, the owner, the full id list and the count, so a row cannot depend on
// the one before it.
TEST(Guild, MembershipChangesKeepOneRolePerUser) {
    struct Case {
        const char* name;
        std::function<bool(Guild&)> change;
        bool returned;
        std::optional<std::string> owner;
        // The order counts: owner first, then managers, then members. A new member "n" therefore
        // comes last, while a new owner "n" comes first and "o" is gone from the list altogether,
        // not moved down to another role.
        Ids all;
    };
    const Case cases[] = {
        {"removing the owner leaves it empty", [](Guild& g) { return g.TryRemoveUser("o"); }, true, "", Ids{"m", "x"}},
        {"removing a manager", [](Guild& g) { return g.TryRemoveUser("m"); }, true, "o", Ids{"o", "x"}},
        {"removing a stranger", [](Guild& g) { return g.TryRemoveUser("s"); }, false, "o", Ids{"o", "m", "x"}},
        {"adding a present user keeps the old role", [](Guild& g) { return g.TryAddUser("x", Role::Manager); },
         false, "o", Ids{"o", "m", "x"}},
        {"adding a member", [](Guild& g) { return g.TryAddUser("n", Role::Member); }, true, "o",
         Ids{"o", "m", "x", "n"}},
        {"a second owner drops the first", [](Guild& g) { return g.TryAddUser("n", Role::Owner); }, true, "n",
         Ids{"n", "m", "x"}},
        {"updating moves the user", [](Guild& g) { return g.TryUpdateUser("x", Role::Manager); }, true, "o",
         Ids{"o", "m", "x"}},
        {"updating a stranger adds them", [](Guild& g) { return g.TryUpdateUser("s", Role::Member); }, true, "o",
         Ids{"o", "m", "x", "s"}},
    };
    for (const Case& c : cases) {
        Guild guild(Node("o", Ids{"m"}, Ids{"x"}));
        EXPECT_EQ(c.change(guild), c.returned) << c.name;
        EXPECT_EQ(guild.ownerUserId(), c.owner) << c.name;
        EXPECT_EQ(guild.allUserIds(), c.all) << c.name;
        // The count must follow the list through every change: removing the owner takes it from 3
        // to 2, and a refused change leaves it at 3.
        EXPECT_EQ(guild.usersCount(), static_cast<int32_t>(c.all.size())) << c.name;
    }
    // The table cannot show this move: "x" goes from the front of the members to the end of the
    // managers, and the joined list reads o, m, x both before and after. So the role and the
    // emptied member list, which stays present, are checked directly.
    Guild moved(Node("o", Ids{"m"}, Ids{"x"}));
    moved.TryUpdateUser("x", Role::Manager);
    EXPECT_EQ(moved.GetRole("x"), Role::Manager);
    EXPECT_EQ(*moved.memberUserIds(), Ids{});

    EXPECT_EQ(Guild(Node("o", std::nullopt, std::nullopt)).usersCount(), 1);
    EXPECT_EQ(Guild(Node(std::nullopt, std::nullopt, std::nullopt)).usersCount(), 0);
    Guild fresh;
    EXPECT_TRUE(fresh.TryAddUser("a", Role::Manager));
    EXPECT_EQ(*fresh.managerUserIds(), Ids{"a"}) << "a one-entry list where there was none";
}

TEST(Guild, TheOwnGuildKeepsItsChannelAndApplicationsMatchGuildAndUser) {
    OwnDetailGuildNode own;
    own.id = "g";
    own.channel = "topic";
    EXPECT_EQ(Guild(own).channel(), "topic");
    // The constructor is chosen by static type: seen as a plain DetailGuildNode, the same object
    // gives a guild without a channel.
    EXPECT_EQ(Guild(static_cast<const DetailGuildNode&>(own)).channel(), std::nullopt);

    const GuildApplication application("g", "u", DateTime());
    EXPECT_TRUE(application.Contains("g", "u"));
    EXPECT_FALSE(application.Contains("g", "U"));
    EXPECT_FALSE(application.Contains("h", "u"));
}

// GuildError::None does not mean success. "guildfull" differs from the known name only in case, so
// it reads as None, yet the result still counts as failed.
TEST(Guild, AnyErrorTextFailsButOnlyAGuildErrorNameReadsAsOne) {
    struct Case {
        const char* error;
        GuildError guildError;
        bool success;
    };
    const Case cases[] = {
        {"", GuildError::None, true},
        {"GuildFull", GuildError::GuildFull, false},
        {"guildfull", GuildError::None, false},
        {"Service Unavailable", GuildError::None, false},
    };
    for (const Case& c : cases) {
        BaseGuildResultNode result;
        // An empty text is not assigned, so that row tests a result whose error was never set.
        if (*c.error != '\0') result.error = c.error;
        EXPECT_EQ(result.guildError(), c.guildError) << c.error;
        EXPECT_EQ(IsGuildSuccess(&result), c.success) << c.error;
    }
    // A missing result counts as a failure, so callers may pass the pointer on unchecked.
    EXPECT_FALSE(IsGuildSuccess(nullptr));
}

}  // namespace
}  // namespace brenmoor::guilds
