// The player name field over a small configuration (a limit of eight units, one filtered word)
// and the Facebook profile cache: trimming, bounding and filtering on end of edit, and the
// Facebook name shown while the profile uses it.
#include "social/NameInputField.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/IItemValidationService.h"
#include "data/items/PlayerItems.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "social/facebook/FacebookNodes.h"
#include "social/facebook/FacebookSocialPlatformManager.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace name_input_field_test {

constexpr const char* kDatabase = R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 10006, "path": "Items/PlayerProfile", "typeName": "PlayerProfileItemDescription"},
  {"id": 10400, "path": "Settings/ProfanityFilter", "typeName": "ProfanityFilterDescription"}
 ],
 "descriptions": {
  "Items/PlayerProfile": {"id": 10006, "nameMaxCharacterCount": 8},
  "Settings/ProfanityFilter": {"id": 10400, "words": ["bad"], "isolatedWords": [], "ignoreChars": " "}
 }})";

constexpr const char* kGrin = "\xF0\x9F\x98\x80";  // U+1F600: two UTF-16 units

class NameInputFieldTest : public engine::testing::EngineTest {
protected:
    NameInputFieldTest() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase));
        IItemValidationService::SetCurrent(nullptr);
        user.AddItem(*DescriptionDatabase::instance().FindDescription<PlayerProfileItemDescription>(10006), 1);
        profile()->name = "Stored";
        profile()->useFacebookName = false;
        facebook = std::make_unique<FacebookSocialPlatformManager>(nullptr);
        NameInputFieldServices& services = NameInputFieldServices::Get();
        services.localUser = [this] { return &user; };
        services.facebookPlatformManager = [this] { return facebook.get(); };
    }
    ~NameInputFieldTest() override {
        NameInputFieldServices::Get() = {};
        if (object != nullptr) engine::DestroyImmediate(object);
        facebook->Destroy();
        facebook.reset();
        DescriptionDatabase::SetInstance(nullptr);
    }

    PlayerProfileItem* profile() { return user.playerProfileItem(); }
    void CacheFacebookUser(const std::string& id, std::optional<std::string> first, std::optional<std::string> last) {
        auto node = std::make_shared<FacebookUserNode>();
        node->id = id;
        node->first_name = std::move(first);
        node->last_name = std::move(last);
        facebook->userCache().OnUserRetrieved(id, FacebookResponseType::SUCCESS, node);
    }
    NameInputField* Make() {
        object = engine::GameObject::Create("NameInput");
        panel = engine::GameObject::Create("Invalid", &object->transform());
        input = object->AddComponent<engine::InputField>();
        auto* field = object->AddComponent<NameInputField>();
        field->invalidNamePanel = panel;
        // Added while active: enabled already; enable again so the panel is hidden as on the phone.
        field->SetEnabled(false);
        field->SetEnabled(true);
        return field;
    }

    BrenmoorLocalUser user;
    std::unique_ptr<FacebookSocialPlatformManager> facebook;
    engine::GameObject* object = nullptr;
    engine::GameObject* panel = nullptr;
    engine::InputField* input = nullptr;
};

TEST_F(NameInputFieldTest, EndOfEditTrimsBoundsAndFiltersTheEntry) {
    const std::string grin = kGrin;
    struct Case {
        const char* name;
        std::string typed;
        std::string shown;   // the field's text afterwards
        std::string stored;  // empty: rejected, the stored name stays
    };
    const Case cases[] = {
        {"only spaces give the default", "   \t ", "Default", "Default"},
        {"trimmed at both ends, shown as typed", "  Zed \u00A0", "  Zed \u00A0", "Zed"},
        {"typing stops at the limit", "Alexandra", "Alexandr", "Alexandr"},
        {"exactly the maximum", "Abcdef" + grin, "Abcdef" + grin, "Abcdef" + grin},
        {"one unit over: the pair is left out whole", "Abcdefg" + grin, "Abcdefg", "Abcdefg"},
        {"a filtered word in any case", "a BaD 1", "a BaD 1", ""},
        {"a filtered word across ignored characters", "xx b a d", "xx b a d", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile()->name = "Stored";
        profile()->useFacebookName = true;
        NameInputField* field = Make();
        EXPECT_EQ(field->characterLimit(), 8);
        EXPECT_EQ(field->text(), "Stored");
        EXPECT_FALSE(panel->activeSelf());
        field->setText(c.typed);
        int changes = 0;
        engine::Subscription seen = profile()->ChangeNameEvent.Subscribe([&] { ++changes; });
        field->OnEndEdit("Default");
        EXPECT_EQ(field->text(), c.shown);
        const bool accepted = !c.stored.empty();
        EXPECT_EQ(panel->activeSelf(), !accepted);
        EXPECT_EQ(profile()->name, accepted ? c.stored : std::string("Stored"));
        EXPECT_EQ(changes, accepted ? 1 : 0);
        EXPECT_EQ(profile()->useFacebookName, !accepted) << "a stored name stops the Facebook name";
        engine::DestroyImmediate(object);
        object = nullptr;
    }
}

TEST_F(NameInputFieldTest, TheRulesTheTutorialDrawsNamesWith) {
    NameInputField* field = Make();
    EXPECT_FALSE(field->IsNameValid(""));
    EXPECT_TRUE(field->IsNameValid("Abcdefgh"));
    EXPECT_FALSE(field->IsNameValid("Abcdefghi"));
    EXPECT_FALSE(field->IsNameValid(std::string("Abcdefg") + kGrin)) << "nine units";
    EXPECT_FALSE(field->IsNameValid("BAAAD"));
    EXPECT_TRUE(field->IsNameValid("Bald"));
}

TEST_F(NameInputFieldTest, ShowsTheFacebookNameWhileTheProfileUsesIt) {
    user.facebookId = "1001";
    CacheFacebookUser("1001", "Maximilian", "Long");
    CacheFacebookUser("1002", "Abcdef", std::string("x") + kGrin);
    CacheFacebookUser("1003", std::nullopt, "Nobody");

    // Not using it: the stored name.
    NameInputField* field = Make();
    EXPECT_EQ(field->text(), "Stored");

    // Turned on through the profile: the Facebook name, cut with "..." and accepted while shown.
    profile()->UseFacebookInfo(true);
    EXPECT_EQ(field->text(), "Maximili...");
    EXPECT_EQ(field->characterLimit(), 11);
    EXPECT_TRUE(field->IsNameValid("Maximili..."));
    // Ending the edit cuts it back to the maximum.
    field->OnEndEdit("Default");
    EXPECT_EQ(field->text(), "Maximili");
    EXPECT_EQ(field->characterLimit(), 8);
    EXPECT_EQ(profile()->name, "Maximili");
    EXPECT_FALSE(profile()->useFacebookName);
    engine::DestroyImmediate(object);

    // "Abcdef x" and a pair: the pair that would be split is left out before the "...".
    user.facebookId = "1002";
    profile()->useFacebookName = true;
    field = Make();
    EXPECT_EQ(field->text(), "Abcdef x...");
    engine::DestroyImmediate(object);

    // No first name: the stored name stays.
    user.facebookId = "1003";
    field = Make();
    EXPECT_EQ(field->text(), "Maximili");
    EXPECT_EQ(field->characterLimit(), 8);

    // A Facebook sign-in refreshes it, whatever its outcome.
    user.facebookId = "1001";
    facebook->AuthenticationEvent.Invoke(false, nullptr);
    EXPECT_EQ(field->text(), "Maximili...");
    // Disabled, it follows neither event.
    field->SetEnabled(false);
    profile()->name = "Later";
    profile()->UseFacebookInfo(false);
    EXPECT_EQ(field->text(), "Maximili...");
}

// Turning the Facebook name off while its lookup is pending: the late answer no longer reaches
// the field, nor through the end of the edit the profile.
TEST_F(NameInputFieldTest, ALookupPendingWhenTheFacebookNameIsTurnedOffIsDropped) {
    user.facebookId = "2001";  // not cached: the lookup waits
    profile()->useFacebookName = true;
    NameInputField* field = Make();
    EXPECT_EQ(field->text(), "Stored");
    int heardElsewhere = 0;
    auto other = facebook->GetUserInfo("2001", [&](const FacebookUserInfoPtr&) { ++heardElsewhere; });
    profile()->UseFacebookInfo(false);
    EXPECT_EQ(field->characterLimit(), 8);
    CacheFacebookUser("2001", "Late", "Answer");
    EXPECT_EQ(heardElsewhere, 1) << "the answer did come";
    EXPECT_EQ(field->text(), "Stored");
    field->OnEndEdit("Default");
    EXPECT_EQ(profile()->name, "Stored");
}

}  // namespace name_input_field_test
}  // namespace brenmoor
