// The social inbox's guild sections over a real guild manager whose guild service the test
// answers: the invitations' guilds fetched once each and in batches, the rows naming them, the
// answers to accepting and rejecting an invitation or an application.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GuildBrowserTestFixture.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "menus/guilds/GuildDialogs.h"
#include "menus/guilds/GuildInboxSections.h"

namespace brenmoor {
namespace guild_inbox_sections_test {
namespace {

using guild_browser_test_fixture::GuildScreensTest;
using Ids = std::vector<std::string>;

// A section is built over data already loaded into the manager, and the fake service records its
// requests with their callbacks instead of answering them. A test can therefore look at the
// section between request and answer, then answer by call index or through the last callback and
// read the rows again. Invitations or applications go in before NewSection, and rows whose name
// text is checked must be dressed before AnswerGuilds. Table tests destroy their section at the
// end of a case, so that it does not react to the data of the next one.
class GuildInboxSectionsTest : public GuildScreensTest {
protected:
    template <class Section>
    Section* NewSection() {
        engine::GameObject* root = engine::GameObject::Create("Section");
        // The root stays inactive while the component is added and wired, so the section is
        // activated only once its container and root are set.
        root->SetActive(false);
        auto* section = root->AddComponent<Section>();
        section->entriesContainer = &engine::GameObject::Create("Entries", &root->transform())->transform();
        section->root = root;
        root->SetActive(true);
        return section;
    }
    // Gives every row a name text and a guild root, as the row template does.
    static void Dress(GuildInvitesPanel& section) {
        for (ReceivedGuildInviteEntry* row : section.rows()) {
            row->guildNameRoot = engine::GameObject::Create("GuildNameRoot", &row->transform());
            // Starting hidden makes the later activeSelf check meaningful: only the row itself can
            // have switched the name on.
            row->guildNameRoot->SetActive(false);
            row->guildNameText = row->guildNameRoot->AddComponent<engine::Text>();
        }
    }
    // Answers a guild fetch with guilds named after their ids.
    void AnswerGuilds(std::size_t call) {
        GuildsResultNode result;
        // The guild list is optional, so it has to be created before anything is pushed into it; a
        // result without the list would be a different answer from an empty one.
        result.guilds.emplace();
        // The ids come from the recorded request, so the answer holds exactly the guilds asked
        // for, in the same order.
        for (const std::string& id : services.guildLists[call].ids) {
            auto guild = std::make_unique<ExtendedGuildNode>();
            guild->id = id;
            guild->name = "Guild " + id;
            result.guilds->push_back(std::move(guild));
        }
        // The result lives on this stack frame, so the pointer handed to the callback is valid
        // only during the call.
        services.guildLists[call].callback(&result);
    }
    // An open error dialog names the error, or says something general for a text that names
    // no guild error: never nothing.
    static void ExpectTheDialogSays(const std::string& error) {
        // Finding no dialog ends the check without a failure. Whether one should be open is the
        // caller's own expectation, made just before this call.
        const GuildErrorMenu* dialog = engine::FindObjectOfType<GuildErrorMenu>();
        if (dialog == nullptr) return;
        ASSERT_NE(dialog->messageText, nullptr);
        // For example, "GuildFull" is an enum name and must read "GuildError_GuildFull", while
        // "NoSuchGuildErrorName" is none and must read "GuildErrorGeneral".
        const bool named = engine::EnumFromName<GuildError>(error).has_value();
        EXPECT_EQ(dialog->messageText->text, named ? "GuildError_" + error : std::string("GuildErrorGeneral")) << error;
    }
    // Sizes keep the order of the calls, so comparing with {10, 10, 3} also checks that the full
    // batches go out before the remainder.
    static std::vector<std::size_t> BatchSizes(const std::vector<test::FakeGuildServices::GuildsCall>& calls) {
        std::vector<std::size_t> sizes;
        for (const auto& call : calls) sizes.push_back(call.ids.size());
        return sizes;
    }
};

// Guild ids start again at g0 in each case and are still expected to be fetched, so what counts as
// already seen belongs to one section and is not shared with the next.
TEST_F(GuildInboxSectionsTest, TheInvitationsGuildsAreFetchedOnceEachInBatches) {
    struct Case {
        const char* name;
        int distinctGuilds;
        int invitesPerGuild;
        int maxResults;
        // Expected ids per request, in order: 23 distinct guilds with a limit of 10 give 10, 10
        // and 3, and exactly 10 give a single request with no empty one after it.
        std::vector<std::size_t> batches;
    };
    const Case cases[] = {
        {"two invitations to one guild", 1, 2, 10, {1}},
        {"23 guilds with a limit of 10", 23, 1, 10, {10, 10, 3}},
        {"exactly the limit", 10, 1, 10, {10}},
    };
    for (const Case& c : cases) {
        // The limit must be in place before the section is built, because building it already
        // sends the batches.
        rules.getGuildsMaxResults = c.maxResults;
        // Recorded fetches of the previous case would otherwise count towards this case's batch
        // sizes and be answered a second time.
        services.guildLists.clear();
        std::vector<std::pair<std::string, std::string>> invites;
        // One guild with two invitations yields (g0, sender0) and (g0, sender1): two rows, but one
        // id to fetch.
        for (int g = 0; g < c.distinctGuilds; ++g)
            for (int i = 0; i < c.invitesPerGuild; ++i)
                invites.emplace_back("g" + std::to_string(g), "sender" + std::to_string(i));
        LoadInvites(invites);
        GuildInvitesPanel* section = NewSection<GuildInvitesPanel>();
        EXPECT_EQ(BatchSizes(services.guildLists), c.batches) << c.name;
        // Rows are counted per invitation, not per guild, so merging the ids of a fetch must not
        // merge the rows.
        ASSERT_EQ(section->rows().size(), invites.size()) << c.name;
        Dress(*section);
        for (std::size_t call = 0; call < services.guildLists.size(); ++call) AnswerGuilds(call);
        for (ReceivedGuildInviteEntry* row : section->rows()) {
            ASSERT_NE(row->guild, nullptr) << c.name;
            EXPECT_EQ(row->guild->id, row->guildId()) << c.name;
            EXPECT_TRUE(row->guildNameRoot->activeSelf()) << c.name;
            EXPECT_EQ(row->guildNameText->text, "ClanInviteRequest guildName=Guild " + row->guildId()) << c.name;
        }

        // A rebuild after an inbox change asks only for guilds not seen yet.
        const std::size_t calls = services.guildLists.size();
        invites.emplace_back("new", "sender");
        // The section is still alive here, so loading the longer list makes it rebuild; the
        // earlier guilds are known by now and only "new" is left to ask for.
        LoadInvites(invites);
        ASSERT_EQ(services.guildLists.size(), calls + 1) << c.name;
        EXPECT_EQ(services.guildLists.back().ids, Ids{"new"}) << c.name;
        engine::DestroyImmediate(&section->gameObject());
        // The fetch for "new" was never answered, so it is still pending when the section goes,
        // which is what gives the cancellation something to act on.
        EXPECT_TRUE(services.guildLists.back().handle->cancelled) << c.name << ": a destroyed section cancels its fetches";
    }
}

// The dialog and the removal are separate outcomes. A missing invitation removes the row silently,
// a full guild removes it with a dialog, and a missing permission or an unknown error keeps the
// row so the user can try again.
TEST_F(GuildInboxSectionsTest, AnInvitationsAnswerDecidesTheDialogAndWhetherTheRowGoes) {
    struct Case {
        // An empty text stands for success.
        const char* error;
        bool dialog;
        bool removed;
    };
    const Case cases[] = {
        {"", false, true},
        {"InviteNotFound", false, true},
        {"GuildFull", true, true},
        {"GuildPermissionsInsufficient", true, false},
        {"NoSuchGuildErrorName", true, false},
    };
    for (const Case& c : cases) {
        LoadInvites({{"g1", "s1"}});
        GuildInvitesPanel* section = NewSection<GuildInvitesPanel>();
        ReceivedGuildInviteEntry* row = section->rows().at(0);
        // The guild fetch is still open at this point, so the click must leave GetGuilds as the
        // last recorded call; the same click goes through once the guild has arrived.
        row->OnClickRejectInvite();
        EXPECT_EQ(services.calls.back(), "GetGuilds") << c.error << ": nothing is sent before the guild is known";
        AnswerGuilds(services.guildLists.size() - 1);
        row->OnClickRejectInvite();
        ASSERT_EQ(services.calls.back(), "RejectGuildInvite g1") << c.error;
        BaseGuildResultNode result = test::ErrorResult(c.error);
        services.bases.back()(&result);
        Frame();
        EXPECT_EQ(Opened<GuildErrorMenu>(), c.dialog) << c.error;
        ExpectTheDialogSays(c.error);
        // The rows are read from the section again, since the earlier row pointer may no longer be
        // valid after a removal.
        const std::vector<ReceivedGuildInviteEntry*> rows = section->rows();
        EXPECT_EQ(rows.size(), c.removed ? 0u : 1u) << c.error;
        // A dialog left open would be found by Opened in the next case and hide a wrong result
        // there.
        CloseDialogs();
        engine::DestroyImmediate(&section->gameObject());
    }
}

// Accepting runs in three steps when the user already has a guild: confirm, leave, then join. The
// first half declines and the second confirms, both on the same row, so declining must leave the
// invitation usable.
TEST_F(GuildInboxSectionsTest, AcceptingWhileInAGuildAsksFirstNamingTheNewGuild) {
    LoadOwnGuild("me", {}, {});
    LoadInvites({{"g1", "s1"}});
    GuildInvitesPanel* section = NewSection<GuildInvitesPanel>();
    AnswerGuilds(services.guildLists.size() - 1);
    ReceivedGuildInviteEntry* row = section->rows().at(0);
    // Counted after the guild fetch has been answered, so that any difference later can come only
    // from accepting.
    const std::size_t calls = services.calls.size();
    localization.tokens.clear();
    row->OnClickAcceptInvite();
    auto* declined = engine::FindObjectOfType<AlreadyInGuildConfirmMenu>();
    ASSERT_NE(declined, nullptr);
    EXPECT_EQ(declined->messageText->text, "AlreadyInAClanText guildName=Guild g1") << "the invitation's guild, not the own";
    declined->OnCancelClick();
    Frame();
    EXPECT_EQ(services.calls.size(), calls) << "declining sends nothing";
    EXPECT_TRUE(manager->LocalUserHasGuild());

    row->OnClickAcceptInvite();
    auto* confirm = engine::FindObjectOfType<AlreadyInGuildConfirmMenu>();
    ASSERT_NE(confirm, nullptr);
    confirm->OnConfirmClick();
    EXPECT_EQ(services.calls.back(), "LeaveGuild") << "the old guild is left first";
    // A result without an error means the leave succeeded, and only that answer triggers the join
    // request.
    BaseGuildResultNode left;
    services.bases.back()(&left);
    EXPECT_EQ(services.calls.back(), "JoinGuild g1");
}

// Unlike a missing invitation, a missing application opens a dialog as well as removing the row.
// Accepting and rejecting share the same handling of answers, so the table mixes both.
TEST_F(GuildInboxSectionsTest, AnApplicationsAnswerDecidesTheDialogAndWhetherTheRowGoes) {
    // The own guild is loaded once for the whole table, while the application is loaded again in
    // each case because some cases remove it.
    LoadOwnGuild("me", {}, {}, JoinPolicy::Apply);
    struct Case {
        const char* error;
        bool accept;
        bool dialog;
        bool removed;
    };
    const Case cases[] = {
        {"", true, false, true},
        {"", false, false, true},
        {"GuildApplicationNotFound", true, true, true},
        {"OtherUserInGuild", false, true, true},
        {"GuildPermissionsInsufficient", true, true, false},
        {"NoSuchGuildErrorName", false, true, false},
    };
    for (const Case& c : cases) {
        LoadApplications({"applicant"});
        GuildApplicationsPanel* section = NewSection<GuildApplicationsPanel>();
        int changes = 0;
        // Subscribing after the section is built keeps its first fill out of the count, so a
        // removal must add exactly one change and a kept row none.
        auto counted = section->EntriesChangedEvent.Subscribe([&] { ++changes; });
        ASSERT_EQ(section->entries().size(), 1u) << c.error;
        GuildApplicationEntry* row = section->entries()[0];
        EXPECT_EQ(row->userId, "applicant") << "the applicant's profile is the row's";
        if (c.accept) {
            row->OnClickAcceptApplication();
            EXPECT_EQ(services.calls.back(), "AcceptGuildApplication applicant");
        } else {
            row->OnClickRejectApplication();
            EXPECT_EQ(services.calls.back(), "RejectGuildApplication applicant");
        }
        BaseGuildResultNode result = test::ErrorResult(c.error);
        services.bases.back()(&result);
        Frame();
        EXPECT_EQ(Opened<GuildErrorMenu>(), c.dialog) << c.error;
        ExpectTheDialogSays(c.error);
        EXPECT_EQ(section->entries().size(), c.removed ? 0u : 1u) << c.error;
        EXPECT_EQ(changes, c.removed ? 1 : 0) << c.error << ": the manager's list rebuilds the section";
        CloseDialogs();
        engine::DestroyImmediate(&section->gameObject());
    }
}

}  // namespace
}  // namespace guild_inbox_sections_test
}  // namespace brenmoor
