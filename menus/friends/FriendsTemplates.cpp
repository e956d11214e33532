/*
 * Builds the friends screens, their rows and the main menu's friends button as object trees in
 * code. A builder puts the component that runs a screen or row on its tree, creates the children
 * and stores pointers to them in that component's fields; button handlers capture the component or
 * the MenuBase by pointer. RegisterFriendsTemplates files the builders under prefab names and has
 * to run before those names are instantiated. The list panels receive the same name constants for
 * their rows, so a name and its builder must keep matching.
 */
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/cards/NotificationCounter.h"
#include "menus/friends/FacebookConnectButton.h"
#include "menus/friends/FriendEntries.h"
#include "menus/friends/FriendInvitesPanel.h"
#include "menus/friends/FriendButtonsLook.h"
#include "menus/friends/FriendMenu.h"
#include "menus/friends/FriendsMenu.h"
#include "menus/friends/FriendsPanels.h"
#include "menus/friends/FriendsServices.h"
#include "menus/friends/JoinFriend.h"
#include "menus/guilds/GuildDialogs.h"
#include "social/Presence.h"
#include "social/friends/InviteFriendFailureMenu.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor {

// Needs the template registered under PREFAB. The parent menu is read at the moment of the call,
// so the screen opens relative to whatever menu is on top then.
FriendsMenu* FriendsMenu::Create() { return MenuBase::Create<FriendsMenu>(PREFAB, MenuBase::topMenu(), true); }

namespace friends_templates {
namespace {

using dialog_look::Child;
using dialog_look::Stretched;
using dialog_look::Fill;
using dialog_look::Label;
using dialog_look::Place;

// The widths depend on each other: 40 margin + 640 friend row + 20 gap + 380 invite row + 40
// margin = 1120. Widening a row without widening the card makes the two columns overlap.
constexpr glm::vec2 kScreenCard{1120.0f, 660.0f};
constexpr glm::vec2 kFriendRow{640.0f, 64.0f};
constexpr glm::vec2 kInviteRow{380.0f, 96.0f};
constexpr glm::vec2 kCard{640.0f, 500.0f};
constexpr glm::vec4 kBadgeColor{0.85f, 0.2f, 0.2f, 1.0f};

// Gives a row its height both in its rect and in its layout element. Minimum and preferred height
// are equal, so a layout that reads the element finds no range in which to squeeze the row.
void RowHeight(engine::GameObject& root, glm::vec2 size) {
    engine::RectOf(root).Place({0.5f, 0.5f}, {0.0f, 0.0f}, size);
    auto* element = root.AddComponent<engine::LayoutElement>();
    element->preferredHeight = size.y;
    element->minHeight = size.y;
}

// A vertical scrolling list inside `parent`; answers the container its rows go under.
engine::Transform* ScrollList(engine::GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size,
                              float spacing) {
    engine::GameObject* view = Place(Child(parent, name), position, size);
    // Clips the rows that run past the view; without it a long list would draw over the rest of
    // the card.
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::GameObject* content = Child(*view, "Entries");
    engine::RectTransform& rect = engine::RectOf(*content);
    // The content spans the view's full width and hangs from its top edge. With the pivot at the
    // top as well, added rows make it grow downwards and the first row stays in place.
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = spacing;
    // Rows keep the height they were built with, and the column only stacks them.
    column->childForceExpandHeight = false;
    column->childControlHeight = false;
    // Fits the content's height to its rows, which is what gives the scroll view its range. Ten
    // friend rows with spacing 6 need 10 * 64 + 9 * 6 = 694, so in a view of 470 there are 224
    // left to scroll.
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = &rect;
    return &content->transform();
}

// The avatar, flag and name every profile row starts with, on its content panel.
void ProfileParts(BaseFriendEntry& entry, engine::GameObject& content, float left) {
    // Positions count from the centre of the content, so `left` is its left edge as a negative
    // number. For a friend row, left is -320: the avatar covers -314 to -270, the flag -258 to
    // -226 and the name -220 to -70.
    engine::GameObject* avatar = Place(Child(content, "Avatar"), {left + 28.0f, 0.0f}, {44.0f, 44.0f});
    entry.playerBadge = content.AddComponent<PlayerBadge>();
    entry.playerBadge->avatarImage = Fill(*avatar, dialog_look::kTextColor);
    // The pictures let clicks through, so that a click on them still reaches a button on the row
    // beneath.
    entry.playerBadge->avatarImage->raycastTarget = false;
    engine::GameObject* flag = Place(Child(content, "Flag"), {left + 78.0f, 0.0f}, {32.0f, 22.0f});
    // Fully transparent at first, so no blank rectangle shows before the row has a flag.
    entry.flagImage = Fill(*flag, glm::vec4(0.0f));
    entry.flagImage->raycastTarget = false;
    entry.nameText = Label(content, "NameText", "", {left + 175.0f, 0.0f}, {150.0f, 40.0f}, 22.0f, dialog_look::kTitleColor);
    entry.nameText->alignment = engine::TextAnchor::MiddleLeft;
}

// Answers the panel hidden; a builder whose row starts out loading has to activate it itself.
engine::GameObject* LoadingPanel(engine::GameObject& root) {
    engine::GameObject& loading = Stretched(root, "LoadingPanel");
    dialog_look::Caption(loading, "FriendEntryLoading", 20.0f, dialog_look::kSecondaryColor);
    loading.SetActive(false);
    return &loading;
}

void BuildFriendEntry(engine::GameObject& root) {
    RowHeight(root, kFriendRow);
    Fill(root, dialog_look::kPanelColor);
    auto* entry = root.AddComponent<FriendEntry>();
    // The button and the entry sit on the same object, so the captured pointer lasts as long as
    // the button that uses it.
    root.AddComponent<engine::Button>()->onClick.Add([entry] { entry->OnEntryClicked(); });
    engine::GameObject& content = Stretched(root, "ContentPanel");
    const float left = -kFriendRow.x / 2.0f;
    ProfileParts(*entry, content, left);
    engine::Templates& templates = engine::Templates::Get();
    // The presence line and the join button come from templates of their own. If one is not
    // registered when the row is built, the row goes without that part and the entry's pointer
    // keeps its default, so code using it must allow for that.
    if (templates.Contains(Presence::PREFAB)) {
        engine::GameObject* presence = templates.Instantiate(Presence::PREFAB, &content.transform());
        // Covers -70 to 150, starting exactly where the name ends.
        engine::RectOf(*presence).Place({0.5f, 0.5f}, {40.0f, 0.0f}, {220.0f, 32.0f});
        entry->presence = presence->GetComponent<Presence>();
    }
    if (templates.Contains(JoinFriendButton::PREFAB)) {
        engine::GameObject* join = templates.Instantiate(JoinFriendButton::PREFAB, &content.transform());
        // The centre lies at 320 - 84 = 236, so the button covers 156 to 316: 6 clear of the
        // presence line and 4 from the row's edge.
        engine::RectOf(*join).Place({0.5f, 0.5f}, {kFriendRow.x / 2.0f - 84.0f, 0.0f}, {160.0f, 48.0f});
        entry->joinFriendButton = join->GetComponent<JoinFriendButton>();
    }
    entry->contentPanel = &content;
    entry->loadingPanel = LoadingPanel(root);
    // The row starts on its loading panel with the content hidden. The entry holds both pointers,
    // and exactly one of the panels should be active, since both stretch over the same area.
    content.SetActive(false);
    entry->loadingPanel->SetActive(true);
}

// A fixed notice with no component behind it: nothing has to be filled in after it is created. It
// is as wide as a friend row but only 48 high, and its background takes no clicks.
void BuildFriendLimitReachedEntry(engine::GameObject& root) {
    RowHeight(root, {kFriendRow.x, 48.0f});
    Fill(root, {0.35f, 0.16f, 0.12f, 1.0f})->raycastTarget = false;
    dialog_look::Caption(Stretched(root, "Text"), "FriendLimitReachedEntry", 20.0f, dialog_look::kTitleColor);
}

// Splits the 96 high row in two: the profile strip covers -2 to 46 and the buttons -44 to -4.
// Unlike a friend row, the row itself is no button, so its background ignores clicks and only
// accept and reject react.
void BuildFriendInviteEntry(engine::GameObject& root) {
    RowHeight(root, kInviteRow);
    Fill(root, dialog_look::kPanelColor)->raycastTarget = false;
    auto* entry = root.AddComponent<FriendInviteEntry>();
    engine::GameObject& content = Stretched(root, "ContentPanel");
    const float left = -kInviteRow.x / 2.0f;
    engine::GameObject* top = Place(Child(content, "Profile"), {0.0f, 22.0f}, {kInviteRow.x, 48.0f});
    // The profile parts go on the strip, not on the content panel, which centres them on the upper
    // half. The strip is as wide as the row, so `left` holds for both.
    ProfileParts(*entry, *top, left);
    dialog_look::Button(content, "AcceptButton", "FriendInviteEntryAccept",
                        [entry] { entry->OnAcceptInviteButtonClicked(); }, true, {-90.0f, -24.0f}, {160.0f, 40.0f});
    dialog_look::Button(content, "RejectButton", "FriendInviteEntryReject",
                        [entry] { entry->OnRejectInviteButtonClicked(); }, false, {90.0f, -24.0f}, {160.0f, 40.0f});
    entry->contentPanel = &content;
    entry->loadingPanel = LoadingPanel(root);
    content.SetActive(false);
    entry->loadingPanel->SetActive(true);
}

void BuildFriendsMenu(engine::GameObject& root) {
    auto* menuBase = root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    dialog_look::Card(root, kScreenCard);
    auto* menu = root.AddComponent<FriendsMenu>();
    dialog_look::Title(root, "TitleText", "FriendsMenuTitle", kScreenCard);

    // -560 + 40 + 320 = -200, so the list covers -520 to 120.
    const float listX = -kScreenCard.x / 2.0f + 40.0f + kFriendRow.x / 2.0f;
    engine::GameObject* friends = Place(Child(root, "FriendsPanel"), {listX, -10.0f}, {kFriendRow.x, 470.0f});
    engine::Transform* rows = ScrollList(*friends, "Scroll", {0.0f, 0.0f}, {kFriendRow.x, 470.0f}, 6.0f);
    auto* panel = friends->AddComponent<FriendsPanel>();
    panel->entriesContainer = rows;
    // The panel creates its rows by this name later, so the row template must be registered by the
    // time the first friend is added.
    panel->friendEntryPrefab = FriendsMenu::FRIEND_ENTRY_PREFAB;
    panel->friendLimitReachedEntryPrefab = FriendsMenu::FRIEND_LIMIT_REACHED_ENTRY_PREFAB;
    menu->friendsPanel = panel;

    // 560 - 40 - 190 = 330, so the invites cover 140 to 520, 20 to the right of the friends list.
    const float sideX = kScreenCard.x / 2.0f - 40.0f - kInviteRow.x / 2.0f;
    // Centred at 20 with height 410, the panel tops out at 225, level with the friends list (-10 +
    // 235). It ends higher, at -185 against -245, which leaves room for the buttons below it.
    engine::GameObject* invites = Place(Child(root, "FriendInvitesPanel"), {sideX, 20.0f}, {kInviteRow.x, 410.0f});
    Label(*invites, "Title", "FriendInvitesPanelTitle", {0.0f, 185.0f}, {kInviteRow.x, 40.0f}, 22.0f, dialog_look::kPrimaryColor);
    engine::Transform* inviteRows = ScrollList(*invites, "Scroll", {0.0f, -20.0f}, {kInviteRow.x, 360.0f}, 6.0f);
    auto* invitesPanel = invites->AddComponent<FriendInvitesPanel>();
    invitesPanel->root = invites;
    invitesPanel->friendInviteEntriesContainer = inviteRows;
    invitesPanel->friendInviteEntryPrefab = FriendsMenu::FRIEND_INVITE_ENTRY_PREFAB;
    menu->friendInvitesPanel = invitesPanel;

    friends_look::AddFriendWithCodeButton(root, {sideX, -kScreenCard.y / 2.0f + 50.0f});
    // Its centre is at -280 and its top at -250, just 5 below the friends list; a taller list or
    // button would make them touch.
    dialog_look::Button(root, "CloseButton", "FriendsMenuClose", [menuBase] { menuBase->OnBackClick(); }, false,
                        {listX, -kScreenCard.y / 2.0f + 50.0f}, {200.0f, 60.0f});

    // Facebook, above the add button, until the account is linked to it.
    friends_look::FacebookConnectButtonLook(root, {sideX, -kScreenCard.y / 2.0f + 115.0f});
}

void BuildFriendMenu(engine::GameObject& root) {
    auto* menuBase = root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    dialog_look::Card(root, kCard);
    auto* menu = root.AddComponent<FriendMenu>();
    engine::GameObject* avatar = Place(Child(root, "Avatar"), {0.0f, 140.0f}, {96.0f, 96.0f});
    // The badge component sits on the menu's root and only points at the avatar's image, which is
    // a separate child.
    menu->playerBadge = root.AddComponent<PlayerBadge>();
    menu->playerBadge->avatarImage = Fill(*avatar, dialog_look::kTextColor);
    menu->playerBadge->avatarImage->raycastTarget = false;
    menu->nameText = Label(root, "NameText", "", {0.0f, 60.0f}, {520.0f, 48.0f}, 30.0f, dialog_look::kTitleColor);
    menu->flagIconContainer = &Place(Child(root, "FlagIconContainer"), {0.0f, 10.0f}, {48.0f, 32.0f})->transform();
    // The player's guild, under the flag; it hides itself for a player without one.
    if (engine::GameObject* badge = engine::Templates::Get().TryInstantiate(GuildBadge::PREFAB_NAME, &root.transform())) {
        // Only the position is set, so the badge keeps the size its template gave it. Without that
        // template the block is skipped and the menu's guildBadge keeps its default.
        engine::RectOf(*badge).anchoredPosition = {0.0f, -40.0f};
        menu->guildBadge = badge->GetComponent<GuildBadge>();
    }
    menu->scoreContainer = Place(Child(root, "ScoreContainer"), {0.0f, -95.0f}, {300.0f, 40.0f});
    Label(*menu->scoreContainer, "ScoreLabel", "FriendMenuScore", {-60.0f, 0.0f}, {180.0f, 40.0f}, 22.0f);
    menu->scoreText = Label(*menu->scoreContainer, "ScoreText", "", {80.0f, 0.0f}, {120.0f, 40.0f}, 24.0f,
                            dialog_look::kPrimaryColor);
    // Hidden together with its label until there is a score to show, so that the menu never opens
    // on a label without a number.
    menu->scoreContainer->SetActive(false);
    const float y = -kCard.y / 2.0f + 60.0f;
    // The add and remove buttons occupy the same place, -240 to -20, beside the close button at 20
    // to 240. At most one of them may be active at a time, or one covers the other.
    menu->addButton = dialog_look::Button(root, "AddButton", "FriendMenuAddButton", [menu] { menu->OnAddButtonClicked(); },
                                          true, {-130.0f, y}, {220.0f, 64.0f});
    menu->removeButton = dialog_look::Button(root, "RemoveButton", "FriendMenuRemoveButton",
                                             [menu] { menu->OnRemoveButtonClicked(); }, true, {-130.0f, y}, {220.0f, 64.0f});
    // Both start hidden, because which one applies depends on the player shown, and that is not
    // known while the tree is built.
    menu->addButton->SetActive(false);
    menu->removeButton->SetActive(false);
    dialog_look::Button(root, "CloseButton", "FriendMenuCloseButton", [menuBase] { menuBase->OnBackClick(); }, false,
                        {130.0f, y}, {220.0f, 64.0f});
}

void BuildRemoveFriendConfirmationMenu(engine::GameObject& root) {
    root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    dialog_look::Card(root);
    auto* menu = root.AddComponent<RemoveFriendConfirmationMenu>();
    dialog_look::Title(root, "TitleText", "RemoveFriendConfirmationMenuTitle");
    dialog_look::Message(root, "MessageText", "RemoveFriendConfirmationMenuMessage");
    // ButtonRow places the buttons, so no positions are passed. A braced list is evaluated left to
    // right, so the confirm button is always created before the cancel button.
    dialog_look::ButtonRow(
        {dialog_look::Button(root, "ConfirmButton", "RemoveFriendConfirmationMenuConfirm",
                             [menu] { menu->OnConfirmButtonClicked(); }),
         dialog_look::Button(root, "CancelButton", "RemoveFriendConfirmationMenuCancel",
                             [menu] { menu->OnCancelButtonClicked(); }, false)});
}

// Needs no component of its own: the texts are fixed and the single button goes straight to the
// MenuBase.
void BuildInviteFriendSuccessMenu(engine::GameObject& root) {
    auto* menuBase = root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    dialog_look::Card(root);
    dialog_look::Title(root, "TitleText", "InviteFriendSuccessMenuTitle");
    dialog_look::Message(root, "MessageText", "InviteFriendSuccessMenuMessage");
    dialog_look::ButtonRow({dialog_look::Button(root, "OkButton", "OkButton", [menuBase] { menuBase->OnBackClick(); })});
}

void BuildInviteFriendMenu(engine::GameObject& root) {
    auto* menuBase = root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    dialog_look::Card(root);
    dialog_look::Title(root, "TitleText", "InviteFriendMenuTitle");
    // The panel's references are set before it wakes, so that its first showing finds them.
    engine::GameObject* panelObject = Child(root, "InviteFriendPanel");
    // Components on an inactive object do not wake when added, which gives the lines below time to
    // fill the panel's fields.
    panelObject->SetActive(false);
    engine::RectOf(*panelObject).Place({0.5f, 0.5f}, {0.0f, 0.0f}, dialog_look::kCardSize);
    auto* panel = panelObject->AddComponent<InviteFriendPanel>();
    engine::GameObject& content = Stretched(*panelObject, "ContentPanel");
    panel->friendCodeText = Label(content, "FriendCodeText", "", {0.0f, 90.0f}, {600.0f, 40.0f}, 24.0f);
    engine::GameObject* field = Place(Child(content, "FriendCodeInput"), {0.0f, 20.0f}, {420.0f, 64.0f});
    Fill(*field, dialog_look::kPanelColor);
    auto* input = field->AddComponent<engine::InputField>();
    // Keeps spaces and punctuation out of the typed friend code.
    input->contentType = engine::InputField::ContentType::Alphanumeric;
    engine::GameObject& text = Stretched(*field, "Text");
    input->textComponent = dialog_look::Style(text.AddComponent<engine::Text>(), 34.0f, dialog_look::kPrimaryColor);
    engine::GameObject& placeholder = Stretched(*field, "Placeholder");
    // The placeholder and the typed text fill the same area; the input field shows the placeholder
    // only while it is empty.
    input->placeholder = dialog_look::Localized(
        dialog_look::Style(placeholder.AddComponent<engine::Text>(), 24.0f, dialog_look::kSecondaryColor),
        "InviteFriendMenuCodePlaceholder");
    panel->friendCodeInputField = input;
    engine::GameObject* add = dialog_look::Button(content, "AddFriendButton", "InviteFriendMenuAddButton",
                                                  [panel] { panel->OnAddFriendButtonClicked(); }, true, {-130.0f, -70.0f},
                                                  {220.0f, 60.0f});
    // The panel keeps the Button component rather than the object that the helper returns, so the
    // component has to be fetched from it.
    panel->addFriendButton = add->GetComponent<engine::Button>();
    dialog_look::Button(content, "ShareCodeButton", "InviteFriendMenuShareButton",
                        [panel] { panel->OnShareCodeButtonClicked(); }, false, {130.0f, -70.0f}, {220.0f, 60.0f});
    panel->contentPanel = &content;
    engine::GameObject& loading = Stretched(*panelObject, "LoadingPanel");
    dialog_look::Caption(loading, "InviteFriendMenuLoading", 24.0f, dialog_look::kSecondaryColor);
    loading.SetActive(false);
    panel->loadingPanel = &loading;
    // This wakes the panel and has to stay after the last field is set; a reference assigned below
    // it would be missing at the first showing.
    panelObject->SetActive(true);
    // The close button hangs from the root, outside the panel, so it stays usable while the
    // content is hidden behind the loading panel.
    dialog_look::ButtonRow(
        {dialog_look::Button(root, "CloseButton", "InviteFriendMenuClose", [menuBase] { menuBase->OnBackClick(); }, false)});
}

}  // namespace
}  // namespace friends_templates

engine::GameObject* AddFriendsButton(engine::GameObject& parent, glm::vec2 position, glm::vec2 anchor) {
    using namespace friends_templates;
    engine::GameObject* object = Child(parent, "FriendsButton");
    engine::RectOf(*object).Place(anchor, position, {90.0f, 90.0f});
    Fill(*object, {0.55f, 0.58f, 0.65f, 1.0f});
    auto* button = object->AddComponent<engine::Button>();
    button->onClick.Add([] {
        // Read at each click, not when the button is built, so a handler set or replaced later
        // still takes effect.
        const auto& open = FriendsServices::Get().openFriendsScreen;
        if (open) {
            open();
        } else {
            FriendsMenu::Create();
        }
    });
    dialog_look::Caption(Stretched(*object, "Text"), "MainMenuFriendsButton", 18.0f, {0.1f, 0.1f, 0.15f, 1.0f});
    auto* friends = object->AddComponent<FriendsButton>();
    // The widget controls this button through the pointer, so both must stay on objects with the
    // same lifetime; here they share one.
    friends->button = button;
    // The count of friends not yet viewed, on the button's corner.
    engine::GameObject* counter = Child(*object, "NewFriendsCountPanel");
    // Anchored to the button's top right corner and moved 8 inwards on both axes, so it follows
    // the corner if the button's size changes.
    engine::RectOf(*counter).Place({1.0f, 1.0f}, {-8.0f, -8.0f}, {34.0f, 34.0f});
    auto* count = counter->AddComponent<UITextNotificationCountPanel>();
    count->counters = {counter->AddComponent<FriendsNotificationCounter>()};
    // The number and its background are on a child, so hiding them leaves the count panel and its
    // counter on an active object. If the components sat on the hidden object itself, they would
    // stop running and could not bring it back.
    engine::GameObject& badge = Stretched(*counter, "Content");
    Fill(badge, kBadgeColor)->raycastTarget = false;
    count->countText = dialog_look::Caption(Stretched(badge, "CountText"), "", 18.0f, dialog_look::kTitleColor);
    badge.SetActive(false);
    count->content = &badge;
    return object;
}

// Must run before a friends screen is opened. The presence, join button and guild badge templates
// are not among the names listed here; they need to be registered before a row or menu is built,
// or it is built without those parts.
void RegisterFriendsTemplates() {
    using namespace friends_templates;
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(FriendsMenu::FRIEND_ENTRY_PREFAB, BuildFriendEntry);
    templates.Register(FriendsMenu::FRIEND_LIMIT_REACHED_ENTRY_PREFAB, BuildFriendLimitReachedEntry);
    templates.Register(FriendsMenu::FRIEND_INVITE_ENTRY_PREFAB, BuildFriendInviteEntry);
    templates.Register(FriendsMenu::PREFAB, BuildFriendsMenu);
    templates.Register(FriendMenu::PREFAB_NAME, BuildFriendMenu);
    templates.Register(RemoveFriendConfirmationMenu::PREFAB_NAME, BuildRemoveFriendConfirmationMenu);
    templates.Register(FriendsUtils::SUCCESS_MENU_PREFAB_NAME, BuildInviteFriendSuccessMenu);
    templates.Register(InviteFriendWithCodeButton::PREFAB_NAME, BuildInviteFriendMenu);
    InviteFriendFailureMenu::RegisterTemplate();
}

}  // namespace brenmoor
