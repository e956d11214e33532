// The guilds tab and the guild finder over a real guild manager whose guild service the test
// answers: the tab's panels as the player browses, joins and leaves; the queries of the search
// list; the guild cards, their detail line and emblem; touching a card.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GuildBrowserTestFixture.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/guilds/GuildBrowser.h"
#include "menus/guilds/GuildDialogs.h"
#include "menus/guilds/GuildForms.h"
#include "ui/widgets/SharedWidgets.h"

namespace brenmoor {
namespace guild_browser_test {
namespace {

using guild_browser_test_fixture::GuildScreensTest;
using Ids = std::vector<std::string>;

// Exercises the guilds tab, the two guild lists, their cards and the emblem widget on objects
// wired by hand, with a real guild manager behind them. Requests land in the fake service's lists
// of calls and callbacks, and a test answers them when it chooses, which lets it look at the
// loading state and deliver answers late. Objects are built inactive and switched on once their
// fields are set, because the tab and the lists begin work when shown. A list sends its first
// query in the frame after that, so a test has to run a frame before it answers.
class GuildBrowserTest : public GuildScreensTest {
protected:
    // A tab whose start panel, finder (with its recommended and creation tabs) and own guild
    // panel are bare objects.
    GuildsPanel* NewTab() {
        engine::GameObject* root = engine::GameObject::Create("GuildsTab");
        // Kept inactive until every field is set, so that the tab first works out its state when
        // all the panels it switches are there.
        root->SetActive(false);
        auto* tab = root->AddComponent<GuildsPanel>();
        tab->initialPanelRoot = engine::GameObject::Create("Initial", &root->transform());
        tab->userGuildPanelRoot = engine::GameObject::Create("UserGuild", &root->transform());
        tab->findGuildPanelRoot = engine::GameObject::Create("Finder", &root->transform());
        auto* group = tab->findGuildPanelRoot->AddComponent<engine::ToggleGroup>();
        // Both tabs join one toggle group, so choosing one turns the other off; the create case
        // relies on this when it expects the recommended panel to be hidden.
        auto finderTab = [&](const char* name) {
            engine::GameObject* object = engine::GameObject::Create(name, &tab->findGuildPanelRoot->transform());
            auto* toggle = object->AddComponent<engine::Toggle>();
            toggle->SetGroup(group);
            auto* menuTab = object->AddComponent<MenuTab>();
            menuTab->toggle = toggle;
            menuTab->panel = engine::GameObject::Create(std::string(name) + "Panel", &tab->findGuildPanelRoot->transform());
            return menuTab;
        };
        tab->recommendedGuildsTab = finderTab("Recommended");
        tab->createGuildsTab = finderTab("Create");
        root->SetActive(true);
        return tab;
    }
    // Each active panel adds its word and a space, so a single panel reads "finder " and two at
    // once would read "start finder " and fail the comparison.
    static std::string Shown(const GuildsPanel& tab) {
        std::string shown;
        if (tab.initialPanelRoot->activeSelf()) shown += "start ";
        if (tab.findGuildPanelRoot->activeSelf()) shown += "finder ";
        if (tab.userGuildPanelRoot->activeSelf()) shown += "own ";
        return shown;
    }
    // Leaving takes a request and an answer: the manager sends the first, and the result without
    // an error completes it. The callback has to be fetched after the request, since the last one
    // in the list is used.
    void Leave() {
        manager->LeaveGuild({});
        BaseGuildResultNode ok;
        services.bases.back()(&ok);
    }

    // A list with its container and overlay.
    template <class List>
    List* NewList() {
        engine::GameObject* root = engine::GameObject::Create("List");
        // Returned still inactive, so a caller can wire more fields before switching it on and the
        // first query does not run on a half-built list.
        root->SetActive(false);
        auto* list = root->AddComponent<List>();
        list->entriesContainer = &engine::GameObject::Create("Entries", &root->transform())->transform();
        list->loadingPanel = engine::GameObject::Create("Loading", &root->transform());
        list->searchGuildEntryPrefab = kCard;
        return list;
    }
    static constexpr const char* kCard = "Test/SearchGuildEntry";
    void RegisterCard() {
        // The function captures nothing, so it stays valid after this method returns. The helpers
        // inside it capture the new root by reference and are used only while that card is being
        // built.
        engine::Templates::Get().Register(kCard, [](engine::GameObject& root) {
            auto* entry = root.AddComponent<SearchGuildEntry>();
            auto text = [&root](const char* name) {
                return engine::GameObject::Create(name, &root.transform())->AddComponent<engine::Text>();
            };
            engine::GameObject* emblem = engine::GameObject::Create("Emblem", &root.transform());
            entry->avatarDisplay = emblem->AddComponent<GuildAvatarDisplay>();
            entry->avatarDisplay->image = emblem->AddComponent<engine::Image>();
            entry->nameText = text("Name");
            entry->joinPolicyText = text("JoinPolicy");
            entry->descriptionText = text("Description");
            // The details sit on a child of their own, and each detail carries its text on its own
            // object.
            auto* details = engine::GameObject::Create("Details", &root.transform())->AddComponent<GuildEntryDetails>();
            auto detail = [&](const char* name) {
                auto* d = engine::GameObject::Create(name, &details->transform())->AddComponent<GuildEntryDetail>();
                d->nameText = d->gameObject().AddComponent<engine::Text>();
                return d;
            };
            details->languageDetail = detail("Language");
            details->playStyleDetail = detail("PlayStyle");
            details->numPlayersDetail = detail("Players");
            entry->entryDetails = details;
        });
    }
    // The search list with a query field and the three filter pickers.
    SearchGuildsPanel* NewSearchList() {
        // The query field and the filters are added while the list is still inactive, because its
        // first showing already sets the field's length limit and preselects a language.
        SearchGuildsPanel* list = NewList<SearchGuildsPanel>();
        engine::GameObject& root = list->gameObject();
        engine::GameObject* field = engine::GameObject::Create("Query", &root.transform());
        auto* input = field->AddComponent<engine::InputField>();
        input->textComponent = field->AddComponent<engine::Text>();
        list->queryInputField = field->AddComponent<GuildInputField>();
        list->queryInputField->inputField = input;
        engine::GameObject* filters = engine::GameObject::Create("Filters", &root.transform());
        list->extraFilters = filters->AddComponent<GuildOptionsInput>();
        auto picker = [filters](const char* name) {
            auto* option = engine::GameObject::Create(name, &filters->transform())->AddComponent<GuildOptionInput>();
            option->selectedOptionText = option->gameObject().AddComponent<engine::Text>();
            return option;
        };
        list->extraFilters->joinPolicyInput = picker("JoinPolicy");
        list->extraFilters->playStyleInput = picker("PlayStyle");
        list->extraFilters->languageInput = picker("Language");
        return list;
    }
};

TEST_F(GuildBrowserTest, TheTabMovesFromTheStartPanelToTheFinderAndTheOwnGuildAndBack) {
    // Each action is paired by index with the panels expected right after it, so both lists must
    // have the same length.
    struct Case {
        const char* name;
        std::vector<const char*> actions;  // browse, create, join, leave
        std::vector<std::string> shown;    // after each action
    };
    const Case cases[] = {
        {"browse, join, leave: back to the finder", {"browse", "join", "leave"}, {"finder ", "own ", "finder "}},
        {"join and leave before browsing: the start panel", {"join", "leave", "create"}, {"own ", "start ", "finder "}},
    };
    // Every case gets a new tab but shares the manager. That works because each case ends with the
    // player out of the guild, so the next tab opens on the start panel again.
    for (const Case& c : cases) {
        GuildsPanel* tab = NewTab();
        EXPECT_EQ(Shown(*tab), "start ") << c.name;
        for (std::size_t i = 0; i < c.actions.size(); ++i) {
            // A string and not a character pointer, so that the comparisons below compare text and
            // not addresses.
            const std::string action = c.actions[i];
            if (action == "browse") tab->OnClickBrowse();
            if (action == "create") tab->OnClickCreate();
            if (action == "join") LoadOwnGuild("me", {}, {});
            if (action == "leave") Leave();
            // Where leaving leads depends on the tab's past: after browsing it returns to the
            // finder, without browsing to the start panel.
            EXPECT_EQ(Shown(*tab), c.shown[i]) << c.name << ", after " << action;
            if (action == "browse") {
                EXPECT_TRUE(tab->recommendedGuildsTab->panel->activeSelf()) << c.name;
            }
            if (action == "create") {
                EXPECT_TRUE(tab->createGuildsTab->panel->activeSelf()) << c.name;
                EXPECT_FALSE(tab->recommendedGuildsTab->panel->activeSelf()) << c.name;
            }
        }
        engine::DestroyImmediate(&tab->gameObject());
    }

    // A hidden tab follows nothing, and finds its state when shown again.
    GuildsPanel* tab = NewTab();
    tab->OnClickBrowse();
    tab->gameObject().SetActive(false);
    LoadOwnGuild("me", {}, {});
    // The panels' own flags can still be read under the hidden tab. They keep the finder, although
    // the player now has a guild, until the tab is shown again.
    EXPECT_EQ(Shown(*tab), "finder ");
    tab->gameObject().SetActive(true);
    EXPECT_EQ(Shown(*tab), "own ");
}

TEST_F(GuildBrowserTest, TheSearchListAsksTheCacheWithoutFiltersAndTheBackendWithThem) {
    SearchGuildsPanel* list = NewSearchList();
    list->gameObject().SetActive(true);
    Frame();
    ASSERT_EQ(services.searches.size(), 1u) << "the list fills itself when first shown";
    EXPECT_EQ(services.calls.back(), "FindRecommendedGuilds en 0.500000") << "the interface language, ratio 0.5";
    EXPECT_TRUE(list->loadingPanel->activeSelf());
    // An empty answer still ends the loading state.
    AnswerSearch({});
    EXPECT_FALSE(list->loadingPanel->activeSelf());
    EXPECT_EQ(list->queryInputField->maxLength, rules.nameMaxLength);
    EXPECT_EQ(list->extraFilters->anySelectedLanguage(), "") << "any language is preselected";

    struct Case {
        const char* name;
        std::string query;
        // Index 0 means any, so a real choice lies one above its value: index 2 is sent as 1. The
        // play style index works the same way.
        int joinPolicyIndex;  // 0: any
        int playStyleIndex;
        std::string call;       // the guild service's call, none: answered by the cache
        // Four fields parted by bars. The second follows the join policy, the third the play style
        // and the last the trimmed text, with a dash for a filter left at any: "  Owls " gives
        // "|-|-|Owls".
        std::string arguments;  // of a backend search
    };
    const Case cases[] = {
        {"every filter any, no text", "", 0, 0, "FindRecommendedGuilds  0.500000", ""},
        {"only spaces count as no text, answered from the cache", "   ", 0, 0, "", ""},
        {"a text, trimmed", "  Owls ", 0, 0, "FindGuilds", "|-|-|Owls"},
        {"a join policy", "", 2, 0, "FindGuilds", "|1|-|"},
        {"a play style", "", 0, 2, "FindGuilds", "|-|1|"},
    };
    // The cases build on one another. The first asks with an empty language, which the opening
    // query in "en" has not answered, so it goes to the service; the second asks the same thing
    // and is served from the cache. Moving them would change which one makes a call.
    for (const Case& c : cases) {
        // The call count before the search serves twice: it shows whether a new call was made, and
        // it gives each answer a guild id of its own, so a card left from an earlier search cannot
        // pass for the new one.
        const std::size_t before = services.calls.size();
        list->queryInputField->inputField->SetText(c.query);
        list->extraFilters->joinPolicyInput->RefreshOption(c.joinPolicyIndex);
        list->extraFilters->playStyleInput->RefreshOption(c.playStyleIndex);
        list->OnClickSearch();
        // A cached answer arrives within the click, so the overlay is already gone and there is no
        // callback to answer.
        if (c.call.empty()) {
            EXPECT_EQ(services.calls.size(), before) << c.name;
            EXPECT_FALSE(list->loadingPanel->activeSelf()) << c.name;
            continue;
        }
        // Has to stop the test on failure, because the checks and the answer below use the last
        // call and would otherwise take an older one.
        ASSERT_EQ(services.calls.size(), before + 1) << c.name;
        EXPECT_EQ(services.calls.back(), c.call) << c.name;
        if (!c.arguments.empty()) {
            EXPECT_EQ(services.findGuildsArguments.back(), c.arguments) << c.name;
        }
        EXPECT_TRUE(list->loadingPanel->activeSelf()) << c.name;
        std::vector<std::unique_ptr<SearchGuildNode>> found;
        found.push_back(SearchGuild("g-" + std::to_string(before), 9001, 3));
        AnswerSearch(std::move(found));
        ASSERT_EQ(list->entries().size(), 1u) << c.name;
        EXPECT_EQ(list->entries()[0]->guildId, "g-" + std::to_string(before)) << c.name << ": the cards replaced";
    }

    // A slow answer of an earlier search never replaces the cards of a later one.
    list->queryInputField->inputField->SetText("first");
    list->OnClickSearch();
    // Copied before the second search adds its own callback, after which the last entry is no
    // longer this one.
    const auto first = services.searches.back();
    list->queryInputField->inputField->SetText("second");
    list->OnClickSearch();
    std::vector<std::unique_ptr<SearchGuildNode>> second;
    second.push_back(SearchGuild("second", 9001, 1));
    AnswerSearch(std::move(second));
    SearchGuildsResultNode late;
    // Creates the list inside the result first; without it the result would carry no list at all,
    // which is a different answer from an empty one.
    late.guilds.emplace();
    late.guilds->push_back(SearchGuild("first", 9001, 1));
    // Delivered after the second answer, so the older search finishes last. The single remaining
    // card must still be the one from the second search.
    first(&late);
    ASSERT_EQ(list->entries().size(), 1u);
    EXPECT_EQ(list->entries()[0]->guildId, "second");
}

TEST_F(GuildBrowserTest, CardsShowEachGuildInOrder) {
    RegisterCard();
    RecommendedGuildsPanel* list = NewList<RecommendedGuildsPanel>();
    list->gameObject().SetActive(true);
    Frame();
    // The recommended list asks with the ratio 0.7, where the search list asks with 0.5.
    ASSERT_EQ(services.calls.back(), "FindRecommendedGuilds en 0.700000");
    std::vector<std::unique_ptr<SearchGuildNode>> guilds;
    // The ids arrive as "b" then "a", so a list that sorted them would fail the order check. The
    // second guild also has an unknown emblem id, no members and no language, which covers the
    // fallbacks.
    guilds.push_back(SearchGuild("b", 9002, 12));
    guilds.push_back(SearchGuild("a", 424242, 0));
    guilds[0]->joinPolicy = JoinPolicy::Apply;
    guilds[0]->playStyle = PlayStyle::Competitive;
    guilds[0]->language = "fr";
    AnswerSearch(std::move(guilds));
    const std::vector<SearchGuildEntry*> cards = list->entries();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->guildId, "b");
    EXPECT_EQ(cards[1]->guildId, "a");
    EXPECT_EQ(cards[0]->nameText->text, "Guild b");
    EXPECT_EQ(cards[0]->descriptionText->text, "About b");
    EXPECT_EQ(cards[0]->joinPolicyText->text, "GuildJoinPolicy_Apply");
    EXPECT_EQ(cards[0]->entryDetails->playStyleDetail->nameText->text, "GuildPlayStyle_Competitive");
    // Members over capacity. The guild with no members still shows a figure, "0/30", and not an
    // empty text.
    EXPECT_EQ(cards[0]->entryDetails->numPlayersDetail->nameText->text, "12/30");
    EXPECT_EQ(cards[1]->entryDetails->numPlayersDetail->nameText->text, "0/30");
    EXPECT_EQ(cards[0]->entryDetails->languageDetail->nameText->text, "lang-fr");
    EXPECT_EQ(cards[1]->entryDetails->languageDetail->nameText->text, "AnyLanguage") << "no language: any";
    EXPECT_EQ(cards[0]->avatarDisplay->sprite(), "Sprites/Guilds/Emblem2");
    EXPECT_EQ(cards[1]->avatarDisplay->avatarId(), std::nullopt) << "an emblem id of no emblem leaves the picture";

    // An absent result empties the list and hides the overlay.
    list->RefreshEntries(nullptr);
    EXPECT_TRUE(list->entries().empty());
    EXPECT_FALSE(list->loadingPanel->activeSelf());
}

TEST_F(GuildBrowserTest, TheEmblemChangesOnlyForAnIdOfAnEmblem) {
    // The two ids are applied one after the other to the same widget, and only the final state is
    // checked.
    struct Case {
        const char* name;
        bool shownBefore;
        int32_t first;
        int32_t second;
        std::string sprite;
        bool shownAfter;
    };
    const Case cases[] = {
        {"an emblem, then an unknown id: the emblem stays", true, 9001, 77, "Sprites/Guilds/Emblem1", true},
        {"an unknown id on a hidden widget: still hidden, no picture", false, 77, 78, "", false},
        {"an emblem shows a hidden widget", false, 77, 9002, "Sprites/Guilds/Emblem2", true},
    };
    for (const Case& c : cases) {
        engine::GameObject* object = engine::GameObject::Create("Emblem");
        auto* display = object->AddComponent<GuildAvatarDisplay>();
        display->image = object->AddComponent<engine::Image>();
        object->SetActive(c.shownBefore);
        display->Initialise(c.first);
        // A known id sets the picture and shows the widget, an unknown one changes neither. In the
        // last case 77 leaves the widget hidden and without a picture, then 9002 gives it Emblem2
        // and turns it on.
        display->Initialise(c.second);
        EXPECT_EQ(display->sprite(), c.sprite) << c.name;
        EXPECT_EQ(object->activeSelf(), c.shownAfter) << c.name;
        engine::DestroyImmediate(object);
    }
}

TEST_F(GuildBrowserTest, TouchingACardLoadsTheGuildAndOpensItsInfoOrTheErrorDialog) {
    RegisterCard();
    RecommendedGuildsPanel* list = NewList<RecommendedGuildsPanel>();
    list->gameObject().SetActive(true);
    Frame();
    std::vector<std::unique_ptr<SearchGuildNode>> guilds;
    guilds.push_back(SearchGuild("g-1", 9001, 4));
    // A second guild lets the failed load use another card than the successful one, so the
    // recorded "g-1" cannot be mistaken for it.
    guilds.push_back(SearchGuild("g-2", 9001, 4));
    AnswerSearch(std::move(guilds));
    // A copy of the list's pointers. It does not follow later changes, so an element must not be
    // used once its card has been destroyed.
    std::vector<SearchGuildEntry*> cards = list->entries();
    ASSERT_EQ(cards.size(), 2u);

    cards[0]->OnClickEntry();
    EXPECT_EQ(services.calls.back(), "GetGuild g-1");
    EXPECT_TRUE(list->loadingPanel->activeSelf()) << "the list's overlay covers the load";
    DetailGuildResultNode found;
    found.guild = test::OwnGuildNode("g-1", "owner");
    // The fake keeps the callback until it is called here, which is what allows the overlay to be
    // checked while the load is still open.
    services.details.back()(&found);
    EXPECT_FALSE(list->loadingPanel->activeSelf());
    EXPECT_EQ(opened, Ids{"g-1"});

    cards[1]->OnClickEntry();
    DetailGuildResultNode missing;
    missing.error = "GuildNotFound";
    services.details.back()(&missing);
    // Still one entry: the failed load opened the error dialog and no guild.
    EXPECT_EQ(opened, Ids{"g-1"});
    ASSERT_TRUE(Opened<GuildErrorMenu>());
    EXPECT_EQ(list->entries().size(), 2u) << "a failed load leaves the list";
    // Clears the error dialog away before the last step starts another load.
    CloseDialogs();

    // The answer for a card gone meanwhile is dropped.
    cards[1]->OnClickEntry();
    engine::DestroyImmediate(&cards[1]->gameObject());
    // The last callback belongs to the card just destroyed. The answer carries a guild, so a
    // second entry in the opened list would show that it had got through.
    services.details.back()(&found);
    EXPECT_EQ(opened, Ids{"g-1"});
}

}  // namespace
}  // namespace guild_browser_test
}  // namespace brenmoor
