/*
 * Tests the inbox button and the inbox menu against a real InboxManager and a friends list that
 * holds just "pal", so a message's sender decides whether it counts as a friend's or a stranger's.
 * Messages enter through Add, and the manager is the state that button and menu share: the button
 * turns it into visibility, a mark for new messages and a tooltip, the menu into rows filtered by
 * tab. Message rows are objects named after their message id, which lets a test compare the listed
 * rows and their order as plain strings. Button changes are read after a frame or after the
 * manager raises its count event.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Toggle.h"
#include "menus/inbox/InboxMenu.h"
#include "social/InboxManager.h"
#include "social/InboxMessage.h"
#include "social/friends/Friends.h"
#include "support/EngineTestSupport.h"
#include "ui/widgets/Tooltip.h"

namespace brenmoor {
namespace inbox_menu_test {

// A message whose row is a plain object named after its id.
class Message final : public InboxMessage {
public:
    Message(std::string id, std::string sender) : InboxMessage(std::move(id), std::move(sender)) {}
    // Creating the object under container is what makes it show up in Rows. The Image serves
    // merely as a component to return.
    engine::Component* CreateInboxEntry(engine::Transform* container) override {
        return engine::GameObject::Create(messageId(), container)->AddComponent<engine::Image>();
    }
};

class InboxMenuTest : public engine::testing::EngineTest {
protected:
    // "pal" is the one friend, so any other sender, such as "stranger", falls under the rule for
    // others.
    InboxMenuTest() {
        friends.InitializeFriends(100, {"pal"});
        InboxServices& services = InboxServices::Get();
        services.inboxManager = [this] { return &inbox; };
        services.friends = [this]() -> const IFriendsData* { return &friends; };
        RegisterInboxTemplates();
    }
    // The shared services hold lambdas that capture this fixture, so they are emptied before the
    // inbox is destroyed.
    ~InboxMenuTest() override {
        InboxServices::Get() = {};
        inbox.Destroy();
    }
    void Frame() { engine.Step(1.0f / 60.0f); }
    // seen is set before the message is handed over, so the inbox never holds it in the wrong
    // state.
    std::shared_ptr<Message> Add(const char* id, const char* sender, bool seen) {
        auto message = std::make_shared<Message>(id, sender);
        message->seen = seen;
        inbox.AddMessage(message);
        return message;
    }
    // Built on an inactive slot so that the button does not start before its fields are wired. The
    // tooltip content is switched off by hand, so an open tooltip later is the button's doing.
    InboxButton* MakeButton() {
        engine::GameObject* slot = engine::GameObject::Create("InboxButton");
        slot->SetActive(false);
        auto* button = slot->AddComponent<InboxButton>();
        button->button = engine::GameObject::Create("Button", &slot->transform());
        button->layoutElement = slot->AddComponent<engine::LayoutElement>();
        button->newIndicator = engine::GameObject::Create("New", &button->button->transform());
        button->tooltip = button->button->AddComponent<TooltipEntry>();
        button->tooltip->content = engine::GameObject::Create("Tooltip", &button->button->transform());
        button->tooltip->content->SetActive(false);
        slot->SetActive(true);
        return button;
    }
    // Names come in child order, so comparisons check the order of the rows as well as which ones
    // are listed.
    std::vector<std::string> Rows(const InboxMenu& menu) const {
        std::vector<std::string> rows;
        for (engine::Transform* child : menu.entriesContainer->children()) rows.push_back(child->gameObject().name());
        return rows;
    }

    Friends friends{nullptr};
    InboxManager inbox{nullptr, nullptr};
};

TEST_F(InboxMenuTest, TheButtonShowsWhileMessagesAreHeldAndMarksNewOnesItMayShow) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, bool>> messages;  // sender, seen
        bool allowOthers;
        bool shown;
        bool indicator;
    };
    // Visibility depends on any message being held, the mark on an unseen one that may be shown.
    // An unseen message from "stranger" with others blocked gives a visible button without a mark.
    const std::vector<Case> cases = {
        {"no message", {}, true, false, false},
        {"one seen message", {{"pal", true}}, true, true, false},
        {"unseen from a friend", {{"pal", false}}, false, true, true},
        {"unseen from another, others blocked", {{"stranger", false}}, false, true, false},
        {"unseen from another, others allowed", {{"stranger", false}}, true, true, true},
    };
    // Counts on across the cases, so message ids are not reused: the second case adds "m1", the
    // third "m2".
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Iterates over a copy, because deleting changes the list inside the inbox. The copied
        // shared pointers also keep each message alive during its own deletion.
        for (const auto& held : std::vector<std::shared_ptr<InboxMessage>>(inbox.messages())) inbox.DeleteMessage(*held);
        inbox.SetAllowInvitesFromOthers(c.allowOthers);
        for (const auto& [sender, seen] : c.messages)
            Add(("m" + std::to_string(++n)).c_str(), sender.c_str(), seen);
        InboxButton* button = MakeButton();
        Frame();
        EXPECT_EQ(button->button->activeSelf(), c.shown);
        // A hidden button must also leave the layout, or it would still take up space there.
        EXPECT_EQ(button->layoutElement->ignoreLayout, !c.shown);
        EXPECT_EQ(button->newIndicator->activeSelf(), c.indicator);
        EXPECT_EQ(button->tooltip->content->activeSelf(), c.indicator);
        engine::Destroy(&button->gameObject());
        // Destroy takes effect with the frame, so this step removes the old button before the next
        // case builds its own.
        Frame();
    }
}

TEST_F(InboxMenuTest, TheTooltipShowsOnceWhenANewMessageArrives) {
    InboxButton* button = MakeButton();
    Frame();
    EXPECT_FALSE(button->button->activeSelf());
    Add("m1", "pal", false);
    inbox.SetAllowInvitesFromOthers(true);  // raises the count event
    EXPECT_TRUE(button->newIndicator->activeSelf());
    EXPECT_TRUE(button->tooltip->content->activeSelf());
    // Closes the bubble as if it had run its course, so the second message can show whether it
    // reopens.
    button->tooltip->content->SetActive(false);
    // Later refreshes with the mark already shown leave the bubble closed.
    Add("m2", "pal", false);
    inbox.SetAllowInvitesFromOthers(true);
    // The mark was already on when "m2" came. The tooltip opens on the change from no mark to a
    // mark, so it stays closed now.
    EXPECT_TRUE(button->hasNew);
    EXPECT_FALSE(button->tooltip->content->activeSelf());
}

TEST_F(InboxMenuTest, TabsSplitFriendsFromOthersAndTheSwitchBlocksOthers) {
    Add("fromPal", "pal", false);
    Add("fromStranger", "stranger", false);
    Add("fromPalAgain", "pal", true);
    InboxMenu* menu = InboxMenu::Create();
    ASSERT_NE(menu, nullptr);
    Frame();
    Frame();
    EXPECT_EQ(menu->filterValue(), InboxFilterValue::Friends);
    // The seen message is listed too: the tab filters by sender, not by whether a message was
    // read.
    EXPECT_EQ(Rows(*menu), (std::vector<std::string>{"fromPal", "fromPalAgain"}));
    EXPECT_FALSE(menu->allowInviteOthersToggle->gameObject().activeSelf()) << "the friends tab hides the switch";

    engine::Toggle* others = nullptr;
    for (engine::Toggle* toggle : menu->options->toggles())
        if (toggle->gameObject().GetComponent<InboxFilterToggle>()->value == InboxFilterValue::Others) others = toggle;
    ASSERT_NE(others, nullptr);
    others->SetIsOn(true);
    menu->OnInboxUpdate();
    EXPECT_EQ(Rows(*menu), std::vector<std::string>{"fromStranger"});
    EXPECT_TRUE(menu->allowInviteOthersToggle->gameObject().activeSelf()) << "the others tab shows it";
    EXPECT_TRUE(others->gameObject().GetComponent<InboxFilterToggle>()->onChild->activeSelf());

    // Switched on, the switch blocks others; the menu shows the stored setting when it opens again.
    EXPECT_FALSE(menu->allowInviteOthersToggle->isOn());
    // The switch is the inverse of the stored setting: on means allowInvitesFromOthers is false.
    // Both directions are checked.
    menu->allowInviteOthersToggle->SetIsOn(true);
    EXPECT_FALSE(inbox.allowInvitesFromOthers());
    menu->allowInviteOthersToggle->SetIsOn(false);
    EXPECT_TRUE(inbox.allowInvitesFromOthers());
    // A message arriving while it is open is listed at once.
    Add("late", "stranger", false);
    // The others tab is still selected, so "late" from "stranger" passes the filter and is added
    // after the existing row, without a call to OnInboxUpdate.
    EXPECT_EQ(Rows(*menu), (std::vector<std::string>{"fromStranger", "late"}));
}

}  // namespace inbox_menu_test
}  // namespace brenmoor
