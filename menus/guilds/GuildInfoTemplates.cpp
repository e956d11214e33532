// The guild info menu, its member rows, the member list panel and the member menu, drawn with
// the UI widgets.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/friends/JoinFriend.h"
#include "menus/guilds/GuildDialogs.h"
#include "menus/guilds/GuildForms.h"
#include "menus/guilds/GuildInfoMenu.h"
#include "menus/guilds/GuildMemberMenus.h"
#include "social/Presence.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor {

namespace guild_info_templates {
namespace {

using dialog_look::Child;
using dialog_look::Stretched;
using dialog_look::Fill;
using dialog_look::Label;
using dialog_look::Place;

// Positions in these builders run from the parent's centre. The card is split into two halves of
// 560, whose centres lie a quarter of the width out: 1120 / 4 = 280 to the left for the guild and
// 280 to the right for its members.
constexpr glm::vec2 kInfoCard{1120.0f, 660.0f};
// Narrower than both lists that hold such rows (560 and 660), so a row stays inside its list. The
// offsets in BuildUserGuildEntry are fitted to this width; changing it means checking them again.
constexpr glm::vec2 kMemberRow{540.0f, 64.0f};
// As wide as half the info card. With rows of 64 and gaps of 6, seven rows take 7 * 64 + 6 * 6 =
// 484 of the 500, padding aside; longer lists scroll.
constexpr glm::vec2 kListSize{560.0f, 500.0f};
constexpr glm::vec2 kMemberCard{640.0f, 460.0f};
// Two of these at -110 and 110 leave a gap of 20 between them, which is how the paired buttons
// below are placed.
constexpr glm::vec2 kSmallButton{200.0f, 56.0f};

// Covers the whole parent with black at 45 percent, so what lies under it still shows through. It
// starts hidden, and the caller keeps the returned pointer to switch it on and off.
engine::GameObject* LoadingPanel(engine::GameObject& parent, const char* key) {
    engine::GameObject& loading = Stretched(parent, "LoadingPanel");
    Fill(loading, glm::vec4(0.0f, 0.0f, 0.0f, 0.45f));
    dialog_look::Caption(loading, key, 24.0f, dialog_look::kTextColor);
    loading.SetActive(false);
    return &loading;
}

// One option: its caption on the left, the value the code writes on the right.
GuildOptionDisplay* OptionRow(engine::GameObject& parent, const char* name, const char* key, glm::vec2 position) {
    // Caption and value each take 200 of the 440: the caption spans -210 to -10 and the value 10
    // to 210, which leaves a margin of 10 at both ends.
    engine::GameObject* row = Place(Child(parent, name), position, {440.0f, 40.0f});
    Fill(*row, dialog_look::kPanelColor);
    engine::Text* caption = Label(*row, "Caption", key, {-110.0f, 0.0f}, {200.0f, 36.0f}, 20.0f, dialog_look::kTextColor);
    caption->alignment = engine::TextAnchor::MiddleLeft;
    auto* display = row->AddComponent<GuildOptionDisplay>();
    display->optionValue = Label(*row, "OptionValue", "", {110.0f, 0.0f}, {200.0f, 36.0f}, 20.0f, dialog_look::kTitleColor);
    display->optionValue->alignment = engine::TextAnchor::MiddleRight;
    return display;
}

// A vertical list that scrolls; answers where its rows go.
engine::Transform* MemberList(engine::GameObject& parent, glm::vec2 position, glm::vec2 size) {
    dialog_look::ScrollColumn list = dialog_look::ScrollingColumn(parent, "Members", position, size, "Entries");
    list.column->spacing = 6.0f;
    // The rows bring their own height, so the column must neither stretch nor set it. Otherwise a
    // guild with two members could get two rows blown up to fill the list.
    list.column->childForceExpandHeight = false;
    list.column->childControlHeight = false;
    // Rows have to be parented to the content, which is what scrolls, and not to the "Members"
    // object around it.
    return &list.content->transform();
}

// Sets the height both on the rect, which a column that does not control heights leaves as it is,
// and on the layout element, for a layout that asks for it. The two have to stay equal.
void RowHeight(engine::GameObject& root, glm::vec2 size) {
    engine::RectOf(root).Place({0.5f, 0.5f}, {0.0f, 0.0f}, size);
    auto* element = root.AddComponent<engine::LayoutElement>();
    element->preferredHeight = size.y;
    element->minHeight = size.y;
}

// The role button of a member row: the role's name on a button that opens the member menu.
EditGuildUserButton* RoleButton(engine::GameObject& parent, glm::vec2 position) {
    engine::GameObject* object = Place(Child(parent, "EditUserButton"), position, {120.0f, 40.0f});
    Fill(*object, dialog_look::kSecondaryColor);
    auto* button = object->AddComponent<EditGuildUserButton>();
    button->roleText = dialog_look::Caption(*object, "", 18.0f, dialog_look::kTitleColor);
    // The captured component sits on the same object as the button that calls it, so the raw
    // pointer lasts as long as the click handler does.
    object->AddComponent<engine::Button>()->onClick.Add([button] { button->OnClickUpdate(); });
    return button;
}

void BuildUserGuildEntry(engine::GameObject& root) {
    RowHeight(root, kMemberRow);
    Fill(root, dialog_look::kPanelColor);
    auto* entry = root.AddComponent<UserGuildEntry>();
    engine::GameObject& content = Stretched(root, "ContentPanel");
    // The row's left edge, -270. From it the avatar spans -262 to -218, the flag -207 to -177 and
    // the name -170 to -30, where the role button begins.
    const float left = -kMemberRow.x / 2.0f;
    engine::GameObject* avatar = Place(Child(content, "Avatar"), {left + 30.0f, 0.0f}, {44.0f, 44.0f});
    // The badge component sits on the content and only draws into the avatar's image, so the
    // avatar object itself carries nothing but the picture.
    entry->playerBadge = content.AddComponent<PlayerBadge>();
    entry->playerBadge->avatarImage = Fill(*avatar, dialog_look::kTextColor);
    entry->playerBadge->avatarImage->raycastTarget = false;
    engine::GameObject* flag = Place(Child(content, "Flag"), {left + 78.0f, 0.0f}, {30.0f, 20.0f});
    // Zero alpha keeps the flag's place invisible, so a row without a flag shows no blank box.
    entry->flagImage = Fill(*flag, glm::vec4(0.0f));
    entry->flagImage->raycastTarget = false;
    entry->nameText = Label(content, "NameText", "", {left + 170.0f, 10.0f}, {140.0f, 30.0f}, 20.0f, dialog_look::kTitleColor);
    entry->nameText->alignment = engine::TextAnchor::MiddleLeft;
    engine::Templates& templates = engine::Templates::Get();
    // Presence and the join button come from templates registered elsewhere. If one is not
    // registered when the row is built, the row is made without it, so code that uses these
    // pointers has to allow for their absence.
    if (templates.Contains(Presence::PREFAB)) {
        engine::GameObject* presence = templates.Instantiate(Presence::PREFAB, &content.transform());
        engine::RectOf(*presence).Place({0.5f, 0.5f}, {left + 170.0f, -14.0f}, {140.0f, 24.0f});
        entry->presence = presence->GetComponent<Presence>();
    }
    entry->editUserButton = RoleButton(content, {30.0f, 0.0f});
    // Hidden at first, like the join button below: a fresh row knows neither its user nor whether
    // either action applies.
    entry->editUserButton->gameObject().SetActive(false);
    if (templates.Contains(JoinFriendButton::PREFAB)) {
        engine::GameObject* join = templates.Instantiate(JoinFriendButton::PREFAB, &content.transform());
        // The centre lies at 270 - 84 = 186, so the button spans 111 to 261. That clears the role
        // button, which ends at 90, and stays 9 inside the row's edge.
        engine::RectOf(*join).Place({0.5f, 0.5f}, {kMemberRow.x / 2.0f - 84.0f, 0.0f}, {150.0f, 48.0f});
        entry->joinButton = join->GetComponent<JoinFriendButton>();
        join->SetActive(false);
    }
    entry->contentPanel = &content;
    // Lies beside the content under the root, not inside it, so that it can show while the content
    // is hidden. It starts visible, unlike the other loading panels here.
    entry->loadingPanel = &Stretched(root, "LoadingPanel");
    dialog_look::Caption(*entry->loadingPanel, "UserGuildEntryLoading", 20.0f, dialog_look::kSecondaryColor);
    // A new row therefore reads as loading until its content is switched on. This comes last,
    // after the child components have been collected.
    content.SetActive(false);
}

void BuildGuildInfoMenu(engine::GameObject& root) {
    auto* menuBase = root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    dialog_look::Card(root, kInfoCard);
    auto* menu = root.AddComponent<GuildInfoMenu>();
    const float columnX = -kInfoCard.x / 4.0f;

    engine::GameObject* emblem = Place(Child(root, "GuildAvatar"), {columnX - 170.0f, 240.0f}, {96.0f, 96.0f});
    menu->avatarDisplay = emblem->AddComponent<GuildAvatarDisplay>();
    menu->avatarDisplay->image = Fill(*emblem, dialog_look::kPrimaryColor);
    menu->avatarDisplay->image->raycastTarget = false;
    menu->nameText = Label(root, "NameText", "", {columnX + 60.0f, 240.0f}, {340.0f, 56.0f}, 32.0f, dialog_look::kTitleColor);
    menu->nameText->alignment = engine::TextAnchor::MiddleLeft;

    // Groups the description, options and member list so that one switch hides them together. The
    // emblem, name and buttons hang on the root and are not affected by it.
    engine::GameObject& details = Stretched(root, "DetailsContainer");
    menu->detailsContainer = &details;
    menu->descriptionText = Label(details, "DescriptionText", "", {columnX, 140.0f}, {440.0f, 110.0f}, 20.0f);
    dialog_look::Style(menu->descriptionText, 20.0f, dialog_look::kTextColor, engine::TextAnchor::UpperLeft, true);

    auto* options = details.AddComponent<GuildOptionsDisplay>();
    menu->optionsDisplay = options;
    // The rows step down by 44 with a height of 40, which leaves gaps of 4. The last one ends at
    // -96, just above the join button's top at -100.
    options->joinPolicyDisplay = OptionRow(details, "JoinPolicy", "GuildInfoMenuJoinPolicy", {columnX, 56.0f});
    options->playStyleDisplay = OptionRow(details, "PlayStyle", "GuildInfoMenuPlayStyle", {columnX, 12.0f});
    options->languageDisplay = OptionRow(details, "Language", "GuildInfoMenuLanguage", {columnX, -32.0f});
    // Uses the same text key as the member list's title below, so a change to that text shows in
    // both places.
    options->usersCounterDisplay = OptionRow(details, "UsersCounter", "GuildInfoMenuMembers", {columnX, -76.0f});

    Label(details, "MembersTitle", "GuildInfoMenuMembers", {kInfoCard.x / 4.0f, 290.0f}, {kListSize.x, 36.0f}, 24.0f,
          dialog_look::kTitleColor);
    menu->entriesContainer = MemberList(details, {kInfoCard.x / 4.0f, 20.0f}, kListSize);

    // The actions under the options; Refresh shows the ones that apply.
    const float rowY = -130.0f;
    // No click handler is passed because the JoinGuildButton it would call can only be added once
    // this object exists; the handler is attached a few lines down.
    engine::GameObject* join = dialog_look::Button(root, "JoinGuildButton", "", nullptr, true, {columnX, rowY},
                                                   {300.0f, 60.0f});
    auto* joinButton = join->AddComponent<JoinGuildButton>();
    joinButton->buttonLabel = join->GetComponent<engine::Text>();
    joinButton->loadingPanel = LoadingPanel(*join, "GuildInfoMenuLoading");
    join->GetComponent<engine::Button>()->onClick.Add([joinButton] { joinButton->OnClickJoinGuild(); });
    menu->joinGuildButton = joinButton;
    menu->editGuildButton = dialog_look::Button(root, "EditGuildButton", "GuildInfoMenuEdit",
                                                [menu] { menu->OnClickEditGuild(); }, false,
                                                {columnX - 110.0f, rowY - 66.0f}, kSmallButton);
    menu->inviteGuildButton = dialog_look::Button(root, "InviteGuildButton", "GuildInfoMenuInvite",
                                                  [menu] { menu->OnClickInviteGuild(); }, true,
                                                  {columnX + 110.0f, rowY - 66.0f}, kSmallButton);
    // Takes the same spot as the join button. The two must not be shown together, which holds as
    // long as joining is offered only for a foreign guild and leaving only for the user's own.
    menu->leaveGuildButton = dialog_look::Button(root, "LeaveGuildButton", "GuildInfoMenuLeave",
                                                 [menu] { menu->OnClickLeaveGuild(); }, false,
                                                 {columnX, rowY}, kSmallButton);
    // All four start hidden so that no action is offered before a guild is known. The close button
    // is left out on purpose, as the user must be able to back out while the guild loads or if
    // loading fails.
    for (engine::GameObject* button : {join, menu->editGuildButton, menu->inviteGuildButton, menu->leaveGuildButton})
        button->SetActive(false);
    dialog_look::Button(root, "CloseButton", "GuildInfoMenuClose", [menuBase] { menuBase->OnBackClick(); }, false,
                        {columnX, rowY - 136.0f}, kSmallButton);
    // Built by hand instead of with LoadingPanel: it has no fill, so it does not dim what is under
    // it, and it is inset by 20 at each side of the card.
    menu->loadingPanel = Place(Child(root, "LoadingPanel"), {0.0f, -20.0f}, {kInfoCard.x - 40.0f, kInfoCard.y - 200.0f});
    dialog_look::Caption(*menu->loadingPanel, "GuildInfoMenuLoading", 28.0f, dialog_look::kSecondaryColor);
    menu->loadingPanel->SetActive(false);
}

// Adds no canvas or card of its own, unlike the two menus, so it has to be placed under a parent
// that has a canvas. The rows go into the container inherited from the friends list panel.
void BuildGuildUsersPanel(engine::GameObject& root) {
    engine::RectOf(root).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {660.0f, 520.0f});
    auto* panel = root.AddComponent<GuildUsersPanel>();
    panel->entriesContainer = MemberList(root, {0.0f, 0.0f}, {660.0f, 520.0f});
}

// The role carousel: the option between two arrows.
GuildOptionInput* RoleCarousel(engine::GameObject& parent) {
    // Added before the arrows because their handlers capture it. The arrows reach from 112 to 168
    // on each side, so the parent needs a width of at least 336; the member menu gives 340.
    auto* input = parent.AddComponent<GuildOptionInput>();
    engine::GameObject* value = Place(Child(parent, "SelectedOption"), {0.0f, 0.0f}, {200.0f, 48.0f});
    Fill(*value, dialog_look::kPanelColor);
    input->selectedOptionText = dialog_look::Caption(*value, "", 24.0f, dialog_look::kTitleColor);
    engine::GameObject* previous = dialog_look::Button(parent, "PreviousButton", "", [input] { input->OnClickPrevious(); },
                                                       false, {-140.0f, 0.0f}, {56.0f, 48.0f});
    engine::GameObject* next = dialog_look::Button(parent, "NextButton", "", [input] { input->OnClickNext(); }, false,
                                                   {140.0f, 0.0f}, {56.0f, 48.0f});
    // The arrow signs are written straight into the text component, since the button's own text
    // argument takes a key.
    previous->GetComponent<engine::Text>()->text = "<";
    next->GetComponent<engine::Text>()->text = ">";
    return input;
}

void BuildEditGuildUserMenu(engine::GameObject& root) {
    auto* menuBase = root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    dialog_look::Card(root, kMemberCard);
    auto* menu = root.AddComponent<EditGuildUserMenu>();
    engine::GameObject* avatar = Place(Child(root, "Avatar"), {-200.0f, 150.0f}, {88.0f, 88.0f});
    menu->playerBadge = root.AddComponent<PlayerBadge>();
    menu->playerBadge->avatarImage = Fill(*avatar, dialog_look::kTextColor);
    menu->playerBadge->avatarImage->raycastTarget = false;
    engine::GameObject* flag = Place(Child(root, "Flag"), {-120.0f, 150.0f}, {44.0f, 30.0f});
    menu->flagImage = Fill(*flag, glm::vec4(0.0f));
    menu->flagImage->raycastTarget = false;
    menu->nameText = Label(root, "NameText", "", {60.0f, 150.0f}, {300.0f, 48.0f}, 30.0f, dialog_look::kTitleColor);
    menu->nameText->alignment = engine::TextAnchor::MiddleLeft;
    Label(root, "RoleCaption", "EditGuildUserMenuRole", {0.0f, 70.0f}, {400.0f, 36.0f}, 22.0f);

    // The role has two views, this one to read and RoleEditRoot to change it. They overlap (-22 to
    // 42 against -100 to 40), so only one may be visible at a time; the menu starts with this one.
    engine::GameObject* display = Place(Child(root, "RoleDisplayRoot"), {0.0f, 10.0f}, {560.0f, 64.0f});
    menu->roleDisplayRoot = display;
    engine::GameObject* value = Place(Child(*display, "RoleDisplay"), {-110.0f, 0.0f}, {240.0f, 48.0f});
    Fill(*value, dialog_look::kPanelColor);
    menu->roleDisplay = value->AddComponent<GuildOptionDisplay>();
    menu->roleDisplay->optionValue = dialog_look::Caption(*value, "", 24.0f, dialog_look::kTitleColor);
    dialog_look::Button(*display, "EditRoleButton", "EditGuildUserMenuEdit", [menu] { menu->OnClickEditRole(); }, true,
                        {150.0f, 0.0f}, kSmallButton);

    engine::GameObject* edit = Place(Child(root, "RoleEditRoot"), {0.0f, -30.0f}, {560.0f, 140.0f});
    menu->roleEditRoot = edit;
    engine::GameObject* carousel = Place(Child(*edit, "RoleInput"), {0.0f, 36.0f}, {340.0f, 56.0f});
    menu->roleInput = RoleCarousel(*carousel);
    dialog_look::Button(*edit, "CancelEditRoleButton", "EditGuildUserMenuCancel",
                        [menu] { menu->OnClickCancelEditRole(); }, false, {-110.0f, -36.0f}, kSmallButton);
    dialog_look::Button(*edit, "ConfirmEditRoleButton", "EditGuildUserMenuConfirm",
                        [menu] { menu->OnClickConfirmEditRole(); }, true, {110.0f, -36.0f}, kSmallButton);
    // Hidden only after the carousel and its buttons are built and wired. The edit view's pointer
    // is kept in the menu, which needs it to swap the views.
    edit->SetActive(false);

    // The button row's centre: -460 / 2 + 50 = -180. At a height of 60 the buttons end 20 above
    // the card's lower edge.
    const float y = -kMemberCard.y / 2.0f + 50.0f;
    menu->removeUserButton = dialog_look::Button(root, "RemoveUserButton", "EditGuildUserMenuRemove",
                                                 [menu] { menu->OnClickRemoveUser(); }, false, {-120.0f, y},
                                                 {220.0f, 60.0f});
    // Starts hidden because whether the player may remove this member is not known while the menu
    // is being built.
    menu->removeUserButton->SetActive(false);
    dialog_look::Button(root, "CloseButton", "GuildInfoMenuClose", [menuBase] { menuBase->OnBackClick(); }, true,
                        {120.0f, y}, {220.0f, 60.0f});
    menu->loadingPanel = LoadingPanel(root, "GuildInfoMenuLoading");
}

}  // namespace
}  // namespace guild_info_templates

// Has to run before a guild menu, row or panel is created by name. The names come from the
// classes' own constants, so builder and user cannot drift apart.
void RegisterGuildInfoTemplates() {
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(UserGuildEntry::PREFAB_NAME, guild_info_templates::BuildUserGuildEntry);
    templates.Register(GuildInfoMenu::PREFAB_NAME, guild_info_templates::BuildGuildInfoMenu);
    templates.Register(GuildUsersPanel::PREFAB_NAME, guild_info_templates::BuildGuildUsersPanel);
}

// Registered apart from the templates above, yet the role button in a member row opens this menu,
// so a program that shows such rows needs both calls.
void RegisterGuildMemberMenuTemplates() {
    engine::Templates::Get().Register(EditGuildUserMenu::PREFAB_NAME, guild_info_templates::BuildEditGuildUserMenu);
}

}  // namespace brenmoor
