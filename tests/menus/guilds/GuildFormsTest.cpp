// The guild forms over a real guild manager whose guild services the test answers: the text
// fields' bounds after trimming and their feedback, the carousels' wrapping (and a carousel with
// nothing to show), the option pickers' any choices, the creation tab's refusals, price and
// answer, and the edit menu showing and updating the own guild.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/IMainController.h"
#include "core/localization/ILocalization.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GuildDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "menus/common/ConfirmMenu.h"
#include "menus/guilds/GuildDialogs.h"
#include "menus/guilds/GuildForms.h"
#include "social/GuildManager.h"
#include "social/guilds/GuildFakes.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/CostFields.h"

namespace brenmoor {
namespace guild_forms_test {
namespace {

using Ids = std::vector<std::string>;

// Coins, the guild item, the word filter and four emblems, the third one hidden.
constexpr const char* kDatabase = R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 10031, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 10111, "path": "Items/Guild", "typeName": "GuildItemDescription"},
  {"id": 10202, "path": "Settings/ProfanityFilter", "typeName": "ProfanityFilterDescription"},
  {"id": 10801, "path": "Guilds/Avatars/Wolf", "typeName": "GuildAvatarDescription"},
  {"id": 10802, "path": "Guilds/Avatars/Owl", "typeName": "GuildAvatarDescription"},
  {"id": 10803, "path": "Guilds/Avatars/Old", "typeName": "GuildAvatarDescription"},
  {"id": 10804, "path": "Guilds/Avatars/Fox", "typeName": "GuildAvatarDescription"}
 ],
 "descriptions": {
  "Items/Coins": {"id": 10031, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Guild": {"id": 10111},
  "Settings/ProfanityFilter": {"id": 10202, "words": ["darn"], "isolatedWords": []},
  "Guilds/Avatars/Wolf": {"id": 10801, "spriteReference": "Sprites/Guilds/Wolf"},
  "Guilds/Avatars/Owl": {"id": 10802, "spriteReference": "Sprites/Guilds/Owl"},
  "Guilds/Avatars/Old": {"id": 10803, "hide": true, "spriteReference": "Sprites/Guilds/Old"},
  "Guilds/Avatars/Fox": {"id": 10804, "spriteReference": "Sprites/Guilds/Fox"}
 }})";

// Answers "<key>!"; the language table of the game.
class Texts final : public ILocalization {
public:
    // The interface language that the creation tab reads when it is built. A test sets it before
    // NewPanel() to change the preselected entry.
    std::string language = "fr";
    std::string languageCode() const override { return language; }
    std::string Get(std::string_view key) const override { return std::string(key) + "!"; }
    std::string GetWithReplacementTokens(std::string_view identifier) override { return Get(identifier); }
    void SetReplacementToken(std::string_view, std::string_view) override {}
    std::string GetLanguageName(std::string_view code) const override { return "lang-" + std::string(code); }
    // The order is part of the tests' numbers. The picker puts its any choice in front, so a
    // code's index there is its position here plus one: "fr" is at 2 and shows at 3, "es" is at 10
    // and shows at 11. Adding or moving a code shifts the expected indexes and the count of 12.
    std::vector<std::string> GetSupportedLanguageCodes() const override {
        return {"en", "ja", "fr", "de", "ko", "it", "ru", "pt", "zh-CN", "zh-TW", "es"};
    }
};

// Fixture with a real GuildManager over fake services: a click on a form goes through the manager
// and ends as a callback stored in the fake, and nothing comes back until the test calls
// AnswerCreation or OwnGuild. It installs process-wide state (database, localization, form
// services), so whatever the constructor sets, the destructor must take back.
class GuildFormsTest : public engine::testing::EngineTest {
protected:
    GuildFormsTest() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase));
        // Looked up right after the database is installed, because the costs and the user's items
        // below are built on this description.
        coins = DescriptionDatabase::instance().FindDescription<ItemDescription>(10031);
        // Kept so that the destructor can put it back; texts is a member and would otherwise stay
        // registered after its own destruction.
        previousTexts = ILocalization::instance();
        ILocalization::SetInstance(&texts);
        rules.nameMinLength = 3;
        rules.nameMaxLength = 12;
        rules.descriptionMinLength = 0;
        rules.descriptionMaxLength = 40;
        // The two prices differ so that a test can tell which one the panel picked: 100 for a
        // first guild, 300 for later ones.
        rules.initialCreationCosts.resourceCosts.emplace_back(coins, 100);
        rules.defaultCreationCosts.resourceCosts.emplace_back(coins, 300);
        user.userId = "me";
        // 150 coins cover the first price once and leave 50, which is too little for a second
        // payment of 100.
        user.AddItem(*coins, 150);
        // The same fake is passed for two service parameters, so calls made through either one
        // land in the same logs and callback lists.
        manager = std::make_unique<GuildManager>(mainController, &services, &services, &messenger, nullptr, nullptr,
                                                 &rules);
        // Raised only once the manager exists, since the manager is built with the controller that
        // raises it.
        mainController.UserReadyEvent.Invoke(&user);
        GuildFormsServices& forms = GuildFormsServices::Get();
        // The three hooks capture this fixture, so they must be cleared before it goes away. The
        // last one records the guild's id instead of opening a menu, with an empty string for a
        // guild without an id.
        forms.guildManager = [this] { return manager.get(); };
        forms.localUser = [this] { return &user; };
        forms.openGuildInfo = [this](const guilds::IGuild& guild) { opened.push_back(guild.id().value_or("")); };
        RegisterGuildFormsTemplates();
        RegisterGuildDialogTemplates();
        RegisterCommonMenuTemplates();
    }
    ~GuildFormsTest() override {
        // Teardown order matters: first the hooks that point into this fixture, then the manager,
        // and the database last, so that the manager is taken down while the descriptions behind
        // its rules are still installed.
        GuildFormsServices::Get() = {};
        manager->Destroy();
        manager.reset();
        ILocalization::SetInstance(previousTexts);
        DescriptionDatabase::SetInstance(nullptr);
    }

    static CreateGuildPanel* NewPanel() {
        // Each call builds a fresh panel from its registered template, so language, price and
        // rules are taken as they stand at that moment. The panel lives in the engine's scene; a
        // test that needs it gone early destroys its game object.
        return engine::Templates::Get().Instantiate(CreateGuildPanel::PREFAB_NAME)->GetComponent<CreateGuildPanel>();
    }
    static void Type(GuildInputField& field, const std::string& text) { field.inputField->SetText(text); }
    // Reads as empty while the feedback panel is hidden, whatever text it still holds, so an empty
    // expectation in a table means that the player sees no message.
    static std::string Feedback(const GuildInputField& field) {
        return field.feedbackPanelRoot->activeSelf() ? field.feedbackText->text : std::string();
    }
    static MenuBase* Top() { return MenuBase::topMenu(); }
    // The creation's answer: the new guild with the policy, owned by the player.
    void AnswerCreation(JoinPolicy policy, const char* error = nullptr) {
        // The result lives on this stack frame and is handed over by pointer, so it is valid only
        // during the callback. With an error set, the guild stays unset, as in a refused creation.
        OwnDetailGuildResultNode result;
        if (error != nullptr) {
            result.error = error;
        } else {
            result.guild = test::OwnGuildNode("new", "me", {}, {}, policy);
        }
        // A fatal assertion in a helper leaves only the helper: the test records the failure and
        // carries on with its next line.
        ASSERT_FALSE(services.joins.empty());
        // Answers the latest request. The callback stays in the list, so it can still be called
        // after the panel that asked has been destroyed.
        services.joins.back()(&result);
    }
    // Answers the latest request for the player's own guild, after which manager->guild() can be
    // read. There must be such a request already, because back() on an empty list is undefined.
    void OwnGuild(std::unique_ptr<OwnDetailGuildNode> node) {
        OwnGuildSummaryResultNode result;
        result.guild = std::move(node);
        services.ownGuilds.back()(&result);
    }

    // Members are destroyed in reverse order, so what the manager points to (controller, services,
    // messenger, rules) is declared before it and outlives it.
    Texts texts;
    ILocalization* previousTexts = nullptr;
    IMainController mainController;
    test::FakeGuildServices services;
    test::FakeMessenger messenger;
    GuildDescription rules;
    BrenmoorLocalUser user;
    const ItemDescription* coins = nullptr;
    std::unique_ptr<GuildManager> manager;
    // Ids of the guilds whose info page was asked for, in order. Tests clear it between cases.
    std::vector<std::string> opened;
};

TEST_F(GuildFormsTest, TheNameCountsWithoutSurroundingSpacesAndNamesTheFirstRuleBroken) {
    CreateGuildPanel* panel = NewPanel();
    GuildInputField& name = *panel->mainInfoInput->nameInput;
    EXPECT_EQ(name.minLength, 3);
    EXPECT_EQ(name.maxLength, 12);
    EXPECT_FALSE(name.feedbackPanelRoot->activeSelf()) << "no feedback before typing";
    // The limits are 3 to 12 after trimming: "Twelve chars" is exactly 12 and passes, while three
    // spaces on each side of "Ow" do not lift it over 3. "Darn Owls" has 9 characters, so only the
    // word filter can refuse it, and it does so despite the capital letter.
    const struct {
        const char* typed;
        const char* value;
        bool valid;
        const char* feedback;
    } cases[] = {
        {"Owl", "Owl", true, ""},
        {"Ow", "Ow", false, "GuildFormsNameTooShort!"},
        {"   Ow   ", "Ow", false, "GuildFormsNameTooShort!"},
        {"  Owls  ", "Owls", true, ""},
        {"", "", false, "GuildFormsNameTooShort!"},
        {"Twelve chars", "Twelve chars", true, ""},
        // Two UTF-16 units for the emoji: 13 in all.
        {"Twelve char\xF0\x9F\xA6\x89", "Twelve char\xF0\x9F\xA6\x89", false, "GuildFormsNameTooLong!"},
        {"Ow\xF0\x9F\xA6\x89", "Ow\xF0\x9F\xA6\x89", true, ""},
        {"Darn Owls", "Darn Owls", false, "GuildFormsNameNotAllowed!"},
        // Too short comes first.
        {"da", "da", false, "GuildFormsNameTooShort!"},
    };
    // All rows type into the same field, so a valid row after an invalid one also shows that the
    // old feedback goes away.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.typed);
        Type(name, row.typed);
        EXPECT_EQ(name.value(), row.value);
        EXPECT_EQ(name.valid(), row.valid);
        EXPECT_EQ(Feedback(name), row.feedback);
    }
}

TEST_F(GuildFormsTest, ArrowsWrapAroundTheEndsAndACarouselWithoutOptionsStaysEmpty) {
    CreateGuildPanel* panel = NewPanel();
    GuildOptionInput& style = *panel->extraOptions->playStyleInput;
    GuildOptionInput& policy = *panel->extraOptions->joinPolicyInput;
    // The order gives the indexes their meaning below: 0 is public, 1 is apply and 2 is private.
    // The exclamation mark comes from Texts and shows that the label went through localization.
    ASSERT_EQ(policy.options, (Ids{"GuildJoinPolicy_Public!", "GuildJoinPolicy_Apply!", "GuildJoinPolicy_Private!"}));
    ASSERT_EQ(style.options, (Ids{"GuildPlayStyle_Casual!", "GuildPlayStyle_Competitive!"}));
    EXPECT_EQ(policy.currentIndex, 0);
    policy.OnClickPrevious();
    EXPECT_EQ(policy.currentIndex, 2) << "previous on the first wraps to the last";
    EXPECT_EQ(policy.selectedOptionText->text, "GuildJoinPolicy_Private!");
    policy.OnClickNext();
    EXPECT_EQ(policy.currentIndex, 0) << "next on the last wraps to the first";
    // With two styles, two steps forward go 0, 1, 0.
    style.OnClickNext();
    style.OnClickNext();
    EXPECT_EQ(style.currentIndex, 0);

    // The emblems: the hidden one is not offered.
    GuildAvatarInput& emblems = *panel->mainInfoInput->avatarInput;
    // Wolf, Owl and Fox remain at indexes 0, 1 and 2, so going back from Wolf wraps to Fox (10804)
    // and going forward again returns to Wolf (10801).
    ASSERT_EQ(emblems.numOptions(), 3);
    EXPECT_EQ(emblems.sprite(), "Sprites/Guilds/Wolf");
    emblems.OnClickPrevious();
    EXPECT_EQ(panel->mainInfoInput->avatarId(), 10804);
    emblems.OnClickNext();
    EXPECT_EQ(panel->mainInfoInput->avatarId(), 10801);

    // Nothing to choose from: the index stays at 0 and nothing shows.
    policy.Initialise({}, 2);
    // The list is empty although index 2 was asked for. Both arrows are tried because wrapping by
    // the number of options would divide by zero here.
    policy.OnClickNext();
    policy.OnClickPrevious();
    EXPECT_EQ(policy.currentIndex, 0);
    EXPECT_EQ(policy.selectedOptionText->text, "");
    emblems.avatarDescriptions.clear();
    emblems.OnClickPrevious();
    EXPECT_EQ(emblems.currentIndex, 0);
    EXPECT_EQ(emblems.selectedAvatarDescription(), nullptr);
    EXPECT_EQ(emblems.sprite(), "");
    // An id of 0 stands for no emblem.
    EXPECT_EQ(panel->mainInfoInput->avatarId(), 0);
}

TEST_F(GuildFormsTest, TheLanguagePickerOffersAnyAndReadsAndWritesCodes) {
    // The creation tab preselects the interface language after the any choice; outside the
    // table the any choice is preselected.
    const struct {
        const char* interfaceLanguage;
        int32_t index;
        const char* code;
    } preselected[] = {{"fr", 3, "fr"}, {"en", 1, "en"}, {"xx", 0, ""}};
    for (const auto& row : preselected) {
        SCOPED_TRACE(row.interfaceLanguage);
        // Set before the panel is built, because the preselection is made at creation.
        texts.language = row.interfaceLanguage;
        CreateGuildPanel* panel = NewPanel();
        GuildOptionsInput& options = *panel->extraOptions;
        // Eleven supported languages plus the any choice.
        ASSERT_EQ(options.languageInput->numOptions(), 12);
        EXPECT_EQ(options.languageInput->options.front(), "AnyLanguage!");
        EXPECT_EQ(options.languageInput->currentIndex, row.index);
        EXPECT_EQ(options.anySelectedLanguage(), row.code);
    }

    // The interface language is still "xx" from the loop above, so this panel starts on the any
    // choice.
    CreateGuildPanel* panel = NewPanel();
    GuildOptionsInput& options = *panel->extraOptions;
    const struct {
        const char* written;
        int32_t index;
        const char* read;
    } writes[] = {{"", 0, ""}, {"es", 11, "es"}, {"zh-CN", 9, "zh-CN"}, {"xx", 0, ""}};
    // The rows share one picker. The last one starts from index 9, so it proves that an unknown
    // code moves the picker back to the any choice instead of leaving the old language selected.
    for (const auto& row : writes) {
        SCOPED_TRACE(row.written);
        options.anySelectedLanguage(row.written);
        EXPECT_EQ(options.languageInput->currentIndex, row.index);
        EXPECT_EQ(options.anySelectedLanguage(), row.read);
    }

    // Without any choices positions are values; with them, index 0 reads as none.
    options.Initialise(true, true, false, false);
    EXPECT_EQ(options.joinPolicyInput->options.front(), "AnyJoinPolicy!");
    EXPECT_EQ(options.anySelectedJoinPolicy(), std::nullopt);
    options.anySelectedJoinPolicy(JoinPolicy::Private);
    // Private is option 2 in the plain list and moves to 3 behind the any choice.
    EXPECT_EQ(options.joinPolicyInput->currentIndex, 3);
    EXPECT_EQ(options.anySelectedJoinPolicy(), JoinPolicy::Private);
    // Casual is the first style, the value most easily confused with no choice, so it has to
    // survive the round trip.
    options.anySelectedPlayStyle(PlayStyle::Casual);
    EXPECT_EQ(options.anySelectedPlayStyle(), PlayStyle::Casual);
    // The last argument lists policies to leave out. Without private and without an any choice,
    // public and apply remain, and apply sits at index 1.
    options.Initialise(false, false, false, false, {JoinPolicy::Private});
    EXPECT_EQ(options.joinPolicyInput->numOptions(), 2);
    options.selectedJoinPolicy(JoinPolicy::Apply);
    EXPECT_EQ(options.selectedJoinPolicy(), JoinPolicy::Apply);
    options.selectedLanguage("de");
    EXPECT_EQ(options.selectedLanguage(), "de");
}

// One panel goes through each refusal in turn, from the empty name to the missing coins, and then
// through a successful creation, so the coin count and the typed fields carry over from step to
// step.
TEST_F(GuildFormsTest, CreatingRefusesBadFieldsAndAnUnaffordablePriceThenSendsTheDescribedGuild) {
    CreateGuildPanel* panel = NewPanel();
    ASSERT_NE(panel->costField->cost, nullptr);
    EXPECT_EQ(panel->costField->cost->GetCount(), 100) << "the first guild's price";

    // Nothing has been typed yet, so the click itself must run the check that makes the feedback
    // appear.
    panel->OnClickCreate();
    EXPECT_TRUE(Feedback(*panel->mainInfoInput->nameInput) == "GuildFormsNameTooShort!") << "the fields are checked";
    EXPECT_TRUE(services.joins.empty());

    Type(*panel->mainInfoInput->nameInput, "  Night Owls ");
    Type(*panel->mainInfoInput->descriptionInput, "We fly at night");
    // One step forward from Wolf selects Owl, which is the 10802 expected below.
    panel->mainInfoInput->avatarInput->OnClickNext();
    panel->extraOptions->joinPolicyInput->RefreshOption(2);
    panel->extraOptions->playStyleInput->OnClickNext();
    panel->extraOptions->anySelectedLanguage("de");
    // Takes 150 coins down to 50, so the fields are now valid and only the price can stop the
    // creation.
    ASSERT_TRUE(user.TryRemoveItem(*coins, 100));
    panel->OnClickCreate();
    EXPECT_TRUE(services.joins.empty()) << "50 coins do not pay 100";
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->address(), NotEnoughResourceMenus::NOT_ENOUGH_COINS_MENU_PREFAB);
    EXPECT_FALSE(panel->loadingPanel->activeSelf());

    // Back to 150 coins. The fields were not touched by the refusal, so the same click now goes
    // through.
    user.AddItem(*coins, 100);
    panel->OnClickCreate();
    ASSERT_EQ(services.joins.size(), 1u);
    EXPECT_EQ(services.calls.back(), "CreateGuild Night Owls");
    EXPECT_TRUE(panel->loadingPanel->activeSelf());
    // The service's log entry shows only the name, so the other fields are checked on a record
    // built from the same inputs. It has no id, since that comes with the answer.
    std::unique_ptr<guilds::Guild> sent = BuildGuildRecord(*panel->mainInfoInput, *panel->extraOptions);
    EXPECT_EQ(sent->avatarId(), 10802);
    EXPECT_EQ(sent->description(), "We fly at night");
    EXPECT_EQ(sent->joinPolicy(), JoinPolicy::Private);
    EXPECT_EQ(sent->playStyle(), PlayStyle::Competitive);
    EXPECT_EQ(sent->language(), "de");
    EXPECT_FALSE(sent->id().has_value());

    AnswerCreation(JoinPolicy::Private);
    EXPECT_FALSE(panel->loadingPanel->activeSelf());
    EXPECT_EQ(opened, (Ids{"new"})) << "the owner of a private guild goes to its info";
    // 150 minus the first price of 100.
    EXPECT_EQ(user.GetItemCount(*coins, false), 50) << "the price is charged after the answer";
}

TEST_F(GuildFormsTest, TheCreationsAnswerOpensInfoOnlyForAPrivateGuildAndAGuildErrorInItsDialog) {
    const struct {
        JoinPolicy policy;
        const char* error;
        bool opensInfo;
        bool opensErrorDialog;
    } cases[] = {{JoinPolicy::Private, nullptr, true, false},
                 {JoinPolicy::Public, nullptr, false, false},
                 {JoinPolicy::Apply, nullptr, false, false},
                 {JoinPolicy::Private, "NameInvalid", false, true}};
    // Enough for every creation in this test even at the higher price, so no row can end in the
    // dialog about missing coins.
    user.AddItem(*coins, 10'000);
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(row.policy)) + (row.error ? row.error : ""));
        opened.clear();
        CreateGuildPanel* panel = NewPanel();
        Type(*panel->mainInfoInput->nameInput, "Foxes");
        panel->OnClickCreate();
        AnswerCreation(row.policy, row.error);
        EXPECT_FALSE(panel->loadingPanel->activeSelf());
        EXPECT_EQ(!opened.empty(), row.opensInfo);
        // Looked up by component, so that some other menu on top does not count as an error
        // dialog.
        GuildErrorMenu* dialog = Top() != nullptr ? Top()->gameObject().GetComponent<GuildErrorMenu>() : nullptr;
        EXPECT_EQ(dialog != nullptr, row.opensErrorDialog);
        if (dialog != nullptr) {
            EXPECT_EQ(dialog->messageText->text, "GuildError_NameInvalid!");
            // Removed so that the dialog is not still on top in a later step.
            engine::DestroyImmediate(&dialog->gameObject());
        }
        engine::DestroyImmediate(&panel->gameObject());
    }

    // A tab closed with a creation on its way cancels it and drops the answer.
    CreateGuildPanel* panel = NewPanel();
    Type(*panel->mainInfoInput->nameInput, "Late Owls");
    panel->OnClickCreate();
    ASSERT_FALSE(services.handles.empty());
    // Holding the handle keeps the request readable after the panel is gone.
    std::shared_ptr<test::FakeGuildRequest> pending = services.handles.back();
    engine::DestroyImmediate(&panel->gameObject());
    EXPECT_TRUE(pending->cancelled);
    opened.clear();
    // The answer is delivered in spite of the cancellation, and as a private guild, the one case
    // that would open the info page if the destroyed panel were still listening.
    AnswerCreation(JoinPolicy::Private);
    EXPECT_TRUE(opened.empty());
}

TEST_F(GuildFormsTest, TheEditMenuShowsTheGuildAndSendsTheChangesAsItCloses) {
    // "de" is fourth in the picker, one behind its position in the supported codes; an empty or
    // unknown code falls to the any choice at 0.
    const struct {
        int32_t avatarId;
        const char* language;
        int32_t shownAvatarId;
        int32_t languageIndex;
    } cases[] = {
        {10804, "de", 10804, 4},
        // A hidden emblem and one the database no longer has give way to the first emblem.
        {10803, "", 10801, 0},
        {99999, "xx", 10801, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.avatarId);
        auto node = test::OwnGuildNode("g", "me", {}, {"x"}, JoinPolicy::Apply);
        node->avatarId = row.avatarId;
        node->description = "Old words";
        node->language = row.language;
        node->playStyle = PlayStyle::Competitive;
        guilds::Guild guild(*node);
        GuildEditMenu* menu = GuildEditMenu::Create(guild);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->gameObject().templateAddress(), "Prefabs/Socials/Guilds/GuildEditMenu");
        EXPECT_EQ(menu->mainInfoInput->avatarId(), row.shownAvatarId);
        EXPECT_EQ(menu->mainInfoInput->name(), "Guild g");
        EXPECT_EQ(menu->mainInfoInput->description(), "Old words");
        EXPECT_EQ(menu->optionsInput->selectedJoinPolicy(), JoinPolicy::Apply);
        EXPECT_EQ(menu->optionsInput->selectedPlayStyle(), PlayStyle::Competitive);
        EXPECT_EQ(menu->optionsInput->languageInput->currentIndex, row.languageIndex);
        engine::DestroyImmediate(&menu->gameObject());
    }

    // The manager needs an own guild first, because the next line dereferences it.
    OwnGuild(test::OwnGuildNode("g", "me", {}, {"x"}, JoinPolicy::Public));
    GuildEditMenu* menu = GuildEditMenu::Create(*manager->guild());
    ASSERT_NE(menu, nullptr);
    Type(*menu->mainInfoInput->nameInput, "X");
    menu->OnClickConfirmEdit();
    // Counted over the whole log, since earlier calls are in it too and the last entry alone would
    // not prove that no update was sent.
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "UpdateGuild"), 0) << "a short name is refused";
    // The trailing blank is there to show that the trimmed name is what gets sent.
    Type(*menu->mainInfoInput->nameInput, "Renamed ");
    menu->optionsInput->selectedJoinPolicy(JoinPolicy::Private);
    menu->optionsInput->anySelectedLanguage("");
    menu->OnClickConfirmEdit();
    EXPECT_EQ(services.calls.back(), "UpdateGuild");
    EXPECT_EQ(manager->guild()->name(), "Renamed");
    EXPECT_EQ(manager->guild()->joinPolicy(), JoinPolicy::Private);
    EXPECT_EQ(manager->guild()->language(), "");
    // The form has no field for members, so an update must not empty the list.
    EXPECT_EQ(manager->guild()->memberUserIds(), (Ids{"x"})) << "the members stay";
    // Gives the engine one frame to finish closing the menu before it is looked up.
    engine.Step(0.02f);
    EXPECT_EQ(MenuBase::FindOpen(GuildEditMenu::PREFAB_NAME), nullptr) << "the menu closes at once";
}

}  // namespace
}  // namespace guild_forms_test
}  // namespace brenmoor
