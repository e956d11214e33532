/*
 * Builds a debug menu holding just the social rows and checks them in a run that has no offline
 * backend. The fixture fills the global services and row groups before it creates the menu, and
 * empties them again afterwards. The guild rows that need the offline backend must show a refusal
 * and keep their buttons disabled. The rows that need a user stay empty until the controller's
 * ready event passes one in, and then fill their dropdowns.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/IMainController.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GuildDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "devtools/SocialDebugEntries.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "support/EngineTestSupport.h"
#include "support/TestPaths.h"

namespace brenmoor {
namespace social_debug_entries_test {

// Needs no overrides; the tests use it for the UserReadyEvent it inherits, which they fire by
// hand.
class Controller final : public IMainController {};

// The social rows in a run without the offline backend (an online one).
class SocialDebugEntriesTest : public engine::testing::EngineTest {
protected:
    // The order matters: the services and the row group have to be in place before the menu is
    // created from its template. Clearing the groups first keeps rows registered elsewhere out of
    // this menu.
    SocialDebugEntriesTest() {
        DescriptionDatabase::SetInstance(
            DescriptionDatabase::FromJson(testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json")));
        DebugMenuServices& services = DebugMenuServices::Get();
        services.controller = [this]() -> IMainController* { return &controller; };
        services.localUser = [this]() -> BrenmoorLocalUser* { return loaded; };
        ClearDebugRowGroups();
        AddDebugRowGroup("Social", AddSocialDebugRows);
        RegisterDebugMenuTemplate();
        menu = DebugMenu::Create();
    }
    ~SocialDebugEntriesTest() override {
        // The service lambdas capture this fixture, so they must not stay in the singleton after
        // it is gone.
        DebugMenuServices::Get() = {};
        ClearDebugRowGroups();
        DescriptionDatabase::SetInstance(nullptr);
    }
    template <class T>
    T* Row() const {
        return menu->gameObject().GetComponentInChildren<T>(true);
    }
    static std::vector<std::string> Options(const engine::Dropdown* dropdown) {
        std::vector<std::string> texts;
        for (const auto& option : dropdown->options) texts.push_back(option.text);
        return texts;
    }

    Controller controller;
    BrenmoorLocalUser user;
    // Stays null, so the localUser service reports no user and the rows can get theirs only
    // through the event.
    BrenmoorLocalUser* loaded = nullptr;
    DebugMenu* menu = nullptr;
};

TEST_F(SocialDebugEntriesTest, EveryOfflineGuildRowRefusesAnOnlineRun) {
    ASSERT_NE(menu, nullptr);
    // One frame runs first, so that whatever the rows set up on it is done before they are read.
    engine.Step(1.0f / 60.0f);
    const std::vector<BaseOfflineGuildDebugEntry*> rows{
        Row<ForceUserToOwnGuildDebugEntry>(), Row<AddUserToLocalGuildDebugEntry>(),
        Row<ManageSentGuildApplicationsDebugEntry>(), Row<SendGuildApplicationNotificationDebugEntry>(),
        Row<SendGuildInviteNotificationDebugEntry>()};
    for (BaseOfflineGuildDebugEntry* row : rows) {
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->isOffline) << row->name();
        ASSERT_NE(row->feedback, nullptr) << row->name();
        EXPECT_EQ(row->feedback->text, "Can't use in online mode.") << row->name();
        ASSERT_FALSE(row->buttons.empty()) << row->name();
        for (engine::Button* button : row->buttons) EXPECT_FALSE(button->interactable) << row->name();
    }
    // The handlers are called directly, past the disabled buttons, and must leave the refusal text
    // standing.
    Row<ForceUserToOwnGuildDebugEntry>()->OnClick();
    Row<AddUserToLocalGuildDebugEntry>()->OnConfirmClick();
    EXPECT_EQ(Row<ForceUserToOwnGuildDebugEntry>()->feedback->text, "Can't use in online mode.");
    // The role list is filled even though the row refuses to work.
    EXPECT_EQ(Options(Row<AddUserToLocalGuildDebugEntry>()->_roleDropdown),
              (std::vector<std::string>{"Manager", "Member"}));

    Row<SendGuildInviteNotificationDebugEntry>()->DisableButtonsAndShowFeedback("Busy.");
    EXPECT_EQ(Row<SendGuildInviteNotificationDebugEntry>()->feedback->text, "Busy.");
}

TEST_F(SocialDebugEntriesTest, UserRowsFillTheirListsOnceTheUserIsReady) {
    auto* chat = Row<GuildChatNotificationDebugEntry>();
    auto* gift = Row<GuildGiftDebugEntry>();
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(chat->options.empty());
    EXPECT_TRUE(gift->giftDescriptions.empty());

    // The rows were made before any user existed; this event alone hands them one and fills both
    // lists, which were empty just above.
    controller.UserReadyEvent.Invoke(&user);
    EXPECT_EQ(Options(chat->guildGiftDropdown), (std::vector<std::string>{"GuildJoin", "GuildKick", "GuildLeft",
                                                                          "GuildMemberPromoted", "GuildMemberDemoted"}));
    ASSERT_FALSE(gift->giftDescriptions.empty());
    // The dropdown and the descriptions start with the same gift, as an option is matched to its
    // description by position.
    EXPECT_EQ(Options(gift->guildGiftDropdown).front(), gift->giftDescriptions.front()->name);
    for (UserDebugEntry* entry : std::vector<UserDebugEntry*>{chat, gift, Row<FriendInviteDebugEntry>()}) {
        EXPECT_EQ(entry->user, &user);
        EXPECT_FALSE(entry->enabled()) << "gated rows stay disabled";
    }
    // Without the offline messenger the sends change nothing.
    chat->OnSendClick();
    gift->OnSendClick();
    Row<FriendInviteDebugEntry>()->OnClick();
    Row<LobbyInviteDebugEntry>()->OnClick();
}

}  // namespace social_debug_entries_test
}  // namespace brenmoor
