/*
 * Presses through the two-step rating dialog: a first question, then a positive or a negative
 * follow-up whose answer reaches the validation service, the item and, for some answers, the store
 * page or a support mail. The fixture puts recorders for the service and the mail into global
 * slots and reads store links from the platform's call log. A plain root menu lies underneath,
 * which lets the tests see it hidden by the dialog and shown again at the end. Menus change over
 * with a frame, so the tests step the engine between a press and a look at the menu stack.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/items/CosmeticDescriptions.h"
#include "data/items/IItemValidationService.h"
#include "data/items/RateAppItem.h"
#include "engine/GameObject.h"
#include "engine/platform/PlatformRuntime.h"
#include "menus/ErrorMenus.h"
#include "menus/rateapp/RateAppMenus.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/StandardMenus.h"

using namespace brenmoor;

namespace {

// Keeps only the rate-app answers, as "forever" or "later"; the other overrides are there because
// the interface demands them.
struct RecordingValidation : IItemValidationService {
    std::vector<std::string> calls;
    void EquipSkin(int) override {}
    void EquipDeathPellet(int) override {}
    void EquipDeathEffect(int) override {}
    void EquipKillEmote(int) override {}
    void EquipSpeedUpEffect(int) override {}
    void EquipEgg(int) override {}
    void EquipFlag(int) override {}
    void EquipAvatar(int) override {}
    void UpdateFacebookProfile(bool, bool) override {}
    void ChangeName(const std::string&) override {}
    void SaveSnakeSkin(const SnakeSkinItem&) override {}
    void DismissRateApp(bool forever) override { calls.push_back(forever ? "forever" : "later"); }
};

class RateAppMenusTest : public engine::testing::EngineTest {
protected:
    static constexpr const char* ROOT = "Test/RateAppRoot";

    RateAppMenusTest() {
        engine::PlatformRuntime::Reset();
        IItemValidationService::SetCurrent(&validation);
        // Joins subject and body with a bar, so an expected "Feedback|" also says that the body is
        // empty.
        ErrorMenuServices::Get().openSupportMail = [this](const std::string& subject, const std::string& body) {
            mails.push_back(subject + "|" + body);
        };
        RegisterPlainMenuTemplate(ROOT);
        RegisterRateAppMenuTemplates();
        // A new item has one answer ahead of it in this test; after it, triggerCount is 1 and the
        // cooldown is that of the second state, 3 * 86400 = 259200 seconds.
        description.states = {{86400.0f, 0, false}, {3 * 86400.0f, 1, true}};
        made = description.CreateItem();
        root = MenuBase::Create(ROOT, nullptr, false);
    }
    // Both slots are global and refer to this fixture, one by pointer and one by a captured this,
    // so they are emptied before its members go.
    ~RateAppMenusTest() override {
        IItemValidationService::SetCurrent(nullptr);
        ErrorMenuServices::Get() = {};
    }
    // The cast is unchecked. It holds because made is only ever filled by the rate-app
    // description's CreateItem.
    RateAppItem& item() { return static_cast<RateAppItem&>(*made); }
    void Frame() { engine.Step(1.0f / 60.0f); }
    // Returns the first argument of each OpenUrl call made since the log was last cleared.
    std::vector<std::string> storeLinks() const {
        std::vector<std::string> links;
        for (const auto& call : engine::PlatformRuntime::Get().CallsTo("OpenUrl")) links.push_back(call.args.at(0));
        return links;
    }

    RecordingValidation validation;
    std::vector<std::string> mails;
    RateAppItemDescription description;
    std::shared_ptr<BaseItem> made;
    MenuBase* root = nullptr;
};

// Runs every pairing of the first answer with the three second ones. Rating is recorded as
// "forever" even where the dialog offers no such button, while sending feedback counts as "later"
// only.
TEST_F(RateAppMenusTest, EachAnswerIsRecordedAndClosesTheDialog) {
    enum class Second { Yes, No, DontAskAgain };
    struct Case {
        const char* name;
        bool enjoys;
        Second second;
        bool allowDismissForever;
        bool forever;
        bool store;
        bool mail;
    };
    const Case cases[] = {
        {"rates", true, Second::Yes, false, true, true, false},
        {"positive later", true, Second::No, true, false, false, false},
        {"positive never", true, Second::DontAskAgain, true, true, false, false},
        {"feedback", false, Second::Yes, true, false, false, true},
        {"negative later", false, Second::No, false, false, false, false},
        {"negative never", false, Second::DontAskAgain, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh item for each case; otherwise the trigger count would add up and the cooldown
        // would no longer be that of the first answer.
        made = description.CreateItem();
        validation.calls.clear();
        mails.clear();
        engine::PlatformRuntime::Get().ClearCalls();
        int callbacks = 0;

        RateAppMenu* first = RateAppMenu::Create(&item(), c.allowDismissForever, [&callbacks] { ++callbacks; });
        ASSERT_NE(first, nullptr);
        EXPECT_FALSE(root->gameObject().activeSelf());
        c.enjoys ? first->OnYesClick() : first->OnNoClick();
        Frame();
        const char* followUp = c.enjoys ? RateAppPositiveMenu::PREFAB_PATH : RateAppNegativeMenu::PREFAB_PATH;
        MenuBase* menu = MenuBase::topMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->address(), followUp);
        // The follow-up goes back to the root and not to the first question, which has been closed
        // in the same step.
        EXPECT_EQ(menu->prevMenu(), root);
        EXPECT_EQ(MenuBase::FindOpen(RateAppMenu::PREFAB_PATH), nullptr);
        auto* second = menu->gameObject().GetComponent<RateAppSubsequentMenu>();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->dismissForeverButton.Get()->activeSelf(), c.allowDismissForever);
        // The first answer alone does not report back; the callback waits for the second.
        EXPECT_EQ(callbacks, 0);

        switch (c.second) {
            case Second::Yes: second->OnYesClick(); break;
            case Second::No: second->OnNoClick(); break;
            case Second::DontAskAgain: second->OnDismissClick(); break;
        }
        // The menu object is still there until the next frame, so the handler really runs twice.
        // The counts below must nevertheless show one answer, and after Yes no extra "later".
        second->OnNoClick();  // a second press in the frame changes nothing
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(validation.calls, std::vector<std::string>{c.forever ? "forever" : "later"});
        EXPECT_EQ(item().isDismissedForever, c.forever);
        EXPECT_EQ(item().triggerCount, 1);
        EXPECT_FLOAT_EQ(item().cooldown.duration, 3 * 86400.0f);
        EXPECT_FALSE(item().CanShowRateApp(DateTime::UtcNow()));
        const std::vector<std::string> links = storeLinks();
        EXPECT_EQ(links.size(), c.store ? 1u : 0u);
        if (c.store) {
            // rfind with start position 0 can match only at the beginning, so this is a prefix
            // test; the application id after it is left open.
            EXPECT_EQ(links[0].rfind("market://details?id=", 0), 0u);
        }
        EXPECT_EQ(mails, c.mail ? std::vector<std::string>{"Feedback|"} : std::vector<std::string>{});
        Frame();
        EXPECT_EQ(MenuBase::topMenu(), root);
        EXPECT_TRUE(root->gameObject().activeSelf());
        EXPECT_EQ(MenuBase::FindOpen(followUp), nullptr);
    }
}

// Goes through both steps with a null item and an empty callback. With no item to answer for, the
// validation service is not called, yet the root menu still comes back on top.
TEST_F(RateAppMenusTest, WithoutACallbackOrAnItemTheDialogStillCloses) {
    RateAppMenu* first = RateAppMenu::Create(nullptr, true, nullptr);
    ASSERT_NE(first, nullptr);
    first->OnYesClick();
    Frame();
    auto* second = MenuBase::topMenu()->gameObject().GetComponent<RateAppSubsequentMenu>();
    ASSERT_NE(second, nullptr);
    second->OnYesClick();
    EXPECT_TRUE(validation.calls.empty());
    Frame();
    EXPECT_EQ(MenuBase::topMenu(), root);
}

}  // namespace
