// The guild chat panel and its rows, drawn with the UI widgets. The panel fills the rectangle of
// the object it is placed under (the guilds tab gives it its place).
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/guilds/ChatTextInput.h"
#include "menus/guilds/GuildChatEntries.h"
#include "menus/guilds/GuildChatPanel.h"
#include "menus/guilds/GuildDialogs.h"
#include "ui/menus/DialogLook.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor {

namespace guild_chat_templates {
namespace {

using dialog_look::Child;
using dialog_look::Stretched;
using dialog_look::Fill;
using dialog_look::Label;
using dialog_look::Place;

// Template addresses: rows keep kBadge as the address of their player badge, and the others are
// what BuildPanel maps message types to. RegisterGuildChatTemplates ties each one to its builder.
constexpr const char* kBadge = "Prefabs/Socials/Guilds/GuildChatPlayerBadge";
constexpr const char* kTextEntry = "Prefabs/Socials/Guilds/TextMessageChatEntry";
constexpr const char* kNoticeEntry = "Prefabs/Socials/Guilds/GuildNotificationChatMessageEntry";
constexpr const char* kKickEntry = "Prefabs/Socials/Guilds/GuildKickNotificationChatMessageEntry";
constexpr const char* kRoleEntry = "Prefabs/Socials/Guilds/GuildMemberUpdateNotificationChatMessageEntry";
constexpr const char* kGiftEntry = "Prefabs/Socials/Guilds/GuildGiftChatMessageEntry";

// Positions inside a row are measured from its centre, so the row runs from -360 to 360 and half
// of this width is its edge.
constexpr float kRowWidth = 720.0f;
constexpr float kBadgeSize = 48.0f;
constexpr glm::vec4 kOwnLineColor{0.18f, 0.3f, 0.22f, 1.0f};
constexpr glm::vec4 kNoticeColor{0.1f, 0.12f, 0.2f, 1.0f};
constexpr glm::vec4 kGiftColor{0.32f, 0.22f, 0.1f, 1.0f};

// Writes the height to the rectangle and to the layout element, so both agree. With minimum equal
// to preferred, a layout that reads the element has no room to squeeze the row.
void RowHeight(engine::GameObject& root, float height) {
    engine::RectOf(root).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {kRowWidth, height});
    auto* element = root.AddComponent<engine::LayoutElement>();
    element->preferredHeight = height;
    element->minHeight = height;
}

// A Label turned to left alignment, so names and messages of different lengths start at the same
// x.
engine::Text* LeftText(engine::GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size, float font,
                       glm::vec4 color = dialog_look::kTextColor) {
    engine::Text* text = Label(parent, name, "", position, size, font, color);
    text->alignment = engine::TextAnchor::MiddleLeft;
    return text;
}

// An empty 48 by 48 holder, centred vertically. The badge template stretches to its parent, so
// this holder alone decides how large the badge is.
engine::Transform* BadgePlace(engine::GameObject& parent, const char* name, float x) {
    return &Place(Child(parent, name), {x, 0.0f}, {kBadgeSize, kBadgeSize})->transform();
}

void BuildBadge(engine::GameObject& root) {
    // The badge has no size of its own. In a 48 holder the avatar spans y from -16 to 24, touching
    // the top edge, and the flag overlaps its lower right corner.
    engine::RectOf(root).StretchToParent();
    auto* badge = root.AddComponent<PlayerBadge>();
    badge->avatarImage = Fill(*Place(Child(root, "Avatar"), {0.0f, 4.0f}, {40.0f, 40.0f}), dialog_look::kTextColor);
    // Touches pass through the picture to whatever lies beneath it.
    badge->avatarImage->raycastTarget = false;
    auto* withFlag = root.AddComponent<PlayerBadgeWithFlag>();
    withFlag->playerBadge = badge;
    // Alpha zero: the flag's image draws nothing until other code gives it a colour.
    withFlag->flag = Fill(*Place(Child(root, "Flag"), {14.0f, -16.0f}, {22.0f, 15.0f}), glm::vec4(0.0f));
    withFlag->flag->raycastTarget = false;
}

// One template serves lines with the badge on either side: both badge places are built, and the
// entry component holds a pointer to each.
void BuildTextEntry(engine::GameObject& root) {
    RowHeight(root, 68.0f);
    Fill(root, dialog_look::kPanelColor)->raycastTarget = false;
    auto* entry = root.AddComponent<TextMessageChatEntry>();
    entry->playerBadgePrefab = kBadge;
    // 360 - 24 - 8 = 328, so the right badge covers 304 to 352 and stays 8 inside the row's edge.
    // The left one mirrors it.
    const float edge = kRowWidth / 2.0f - kBadgeSize / 2.0f - 8.0f;
    entry->leftPanel = BadgePlace(root, "LeftPanel", -edge);
    entry->rightPanel = BadgePlace(root, "RightPanel", edge);
    // The text box is 560 wide and centred, from -280 to 280. That leaves 24 to the badge place on
    // each side, so the text needs no move when the badge changes sides.
    entry->playerNameText = LeftText(root, "PlayerNameText", {0.0f, 16.0f}, {kRowWidth - 160.0f, 26.0f}, 18.0f,
                                     dialog_look::kPrimaryColor);
    entry->messageText = LeftText(root, "MessageText", {0.0f, -12.0f}, {kRowWidth - 160.0f, 34.0f}, 20.0f);
    // Centred at 328 - 86 = 242 and 96 wide, the button covers 194 to 290 and ends 14 before the
    // right badge. It is a child of the row, so the raw entry pointer in its handler is used
    // within the row's own life.
    engine::GameObject* hide = dialog_look::Button(root, "HideMessageButton", "GuildChatHideMessage",
                                                   [entry] { entry->OnRemoveMessage(); }, false,
                                                   {edge - 86.0f, 16.0f}, {96.0f, 28.0f});
    // The entry keeps the button object itself and has to switch it on through this pointer, since
    // it starts hidden.
    entry->tooltipTrigger = hide;
    hide->SetActive(false);
}

// Takes the entry's two pointers by reference and fills them in. This way the notice components
// can share the drawing without a common base class, but the component has to be added before the
// call.
void BuildNoticeParts(engine::GameObject& root, engine::Transform*& avatarPanel, engine::Text*& messageText) {
    RowHeight(root, 56.0f);
    Fill(root, kNoticeColor)->raycastTarget = false;
    avatarPanel = BadgePlace(root, "PlayerAvatarPanel", -kRowWidth / 2.0f + kBadgeSize / 2.0f + 8.0f);
    // 600 wide around x = 24, the text runs from -276 to 324 and begins 28 to the right of the
    // badge, which ends at -304.
    messageText = Label(root, "MessageText", "", {24.0f, 0.0f}, {kRowWidth - 120.0f, 48.0f}, 19.0f,
                        dialog_look::kSecondaryColor);
    // Replaces the colour handed to Label just above, so this is the one the notice starts with.
    messageText->color = {0.7f, 0.74f, 0.85f, 1.0f};
}

void BuildNoticeEntry(engine::GameObject& root) {
    auto* entry = root.AddComponent<GuildNotificationChatMessageEntry>();
    entry->playerBadgePrefab = kBadge;
    BuildNoticeParts(root, entry->playerAvatarPanel, entry->messageText);
}

// Entry can be any component with playerBadgePrefab, playerAvatarPanel and messageText. Each
// instantiation is an ordinary builder function that can be registered under its own address. The
// row gets one badge place, as in the plain notice.
template <class Entry>
void BuildTwoPlayerNotice(engine::GameObject& root) {
    auto* entry = root.AddComponent<Entry>();
    entry->playerBadgePrefab = kBadge;
    BuildNoticeParts(root, entry->playerAvatarPanel, entry->messageText);
}

// The gift summary bar instantiates this template too and is made 76 high to match, so a new
// height here has to be carried over to BuildPanel.
void BuildGiftEntry(engine::GameObject& root) {
    RowHeight(root, 76.0f);
    Fill(root, kGiftColor)->raycastTarget = false;
    auto* entry = root.AddComponent<GuildGiftChatMessageEntry>();
    entry->playerBadgePrefab = kBadge;
    entry->playerAvatarPanel = BadgePlace(root, "PlayerAvatarPanel", -kRowWidth / 2.0f + kBadgeSize / 2.0f + 8.0f);
    // Shifted left to make room for the button: the text covers -270 to 150, and the button begins
    // at 195.
    entry->playerNameText = LeftText(root, "PlayerNameText", {-60.0f, 18.0f}, {kRowWidth - 300.0f, 26.0f}, 18.0f,
                                     dialog_look::kPrimaryColor);
    entry->messageText = LeftText(root, "MessageText", {-60.0f, -12.0f}, {kRowWidth - 300.0f, 34.0f}, 20.0f);
    entry->claimButton = dialog_look::Button(root, "ClaimButton", "GuildChatClaimGift", [entry] { entry->OnClaim(); },
                                             true, {kRowWidth / 2.0f - 90.0f, 0.0f}, {150.0f, 52.0f});
    // Same rectangle as the claim button, because the label takes the button's place once the gift
    // is claimed. Moving one means moving the other.
    engine::GameObject* claimed = Place(Child(root, "ClaimedLabel"), {kRowWidth / 2.0f - 90.0f, 0.0f}, {150.0f, 52.0f});
    dialog_look::Caption(*claimed, "GuildChatGiftClaimed", 20.0f, dialog_look::kSecondaryColor);
    entry->claimedLabel = claimed;
    claimed->SetActive(false);
}

// The panel component comes first, since the later steps store their pieces in it and the info
// button's handler captures it.
void BuildPanel(engine::GameObject& root) {
    engine::RectOf(root).StretchToParent();
    auto* panel = root.AddComponent<UserGuildPanel>();

    // The header: emblem, name, members online and the info button.
    engine::GameObject* header = Child(root, "Header");
    engine::RectTransform& headerRect = engine::RectOf(*header);
    // The anchor's y of 1 ties the header to the panel's top edge, so it follows that edge
    // whatever height the parent gives.
    headerRect.Place({0.5f, 1.0f}, {0.0f, -36.0f}, {kRowWidth + 40.0f, 64.0f});
    Fill(*header, dialog_look::kPanelColor)->raycastTarget = false;
    engine::GameObject* emblem = Place(Child(*header, "GuildAvatar"), {-kRowWidth / 2.0f + 14.0f, 0.0f}, {52.0f, 52.0f});
    panel->avatarDisplay = emblem->AddComponent<GuildAvatarDisplay>();
    panel->avatarDisplay->image = Fill(*emblem, dialog_look::kPrimaryColor);
    panel->avatarDisplay->image->raycastTarget = false;
    panel->nameText = LeftText(*header, "NameText", {-120.0f, 0.0f}, {360.0f, 48.0f}, 28.0f, dialog_look::kTitleColor);
    engine::GameObject* online = Place(Child(*header, "OnlineIndicator"), {150.0f, 0.0f}, {200.0f, 40.0f});
    auto* indicator = online->AddComponent<GuildPlayersOnlineIndicator>();
    indicator->text = dialog_look::Caption(*online, "", 20.0f, dialog_look::kTextColor);
    panel->guildPlayersOnlineIndicator = indicator;
    // Covers 250 to 370, starting exactly where the online indicator ends (150 + 100 = 250).
    // Widening either one needs the other moved.
    dialog_look::Button(*header, "InfoButton", "GuildChatInfoButton", [panel] { panel->OnClickInfo(); }, false,
                        {kRowWidth / 2.0f - 50.0f, 0.0f}, {120.0f, 48.0f});

    // The chat.
    dialog_look::ScrollColumn column =
        dialog_look::ScrollingColumn(root, "Chat", {0.0f, 0.0f}, {kRowWidth + 20.0f, 360.0f}, "Entries");
    column.column->spacing = 6.0f;
    // The column neither stretches nor sets row heights, so the 68, 56 and 76 that RowHeight gives
    // the rows stay as they are.
    column.column->childForceExpandHeight = false;
    column.column->childControlHeight = false;
    column.scroll->horizontal = false;
    panel->scrollRect = column.scroll;
    panel->layoutGroup = column.column;
    panel->entriesContainer = &column.content->transform();
    // CreateChatMessage throws for a type without a line here, so a new message type needs an
    // entry in this table and a registered template. Joins and departures share the plain notice,
    // demotions and promotions the role notice.
    panel->chatMessageEntryPrefabs = {
        {ChatMessageType::ChatMessage, kTextEntry},        {ChatMessageType::GuildJoin, kNoticeEntry},
        {ChatMessageType::GuildLeft, kNoticeEntry},        {ChatMessageType::GuildKick, kKickEntry},
        {ChatMessageType::GuildMemberDemoted, kRoleEntry}, {ChatMessageType::GuildMemberPromoted, kRoleEntry},
        {ChatMessageType::GuildGift, kGiftEntry},
    };

    // The gifts out of view, over the chat's top edge.
    engine::GameObject* bar = Place(Child(root, "GiftSummaryPanel"), {0.0f, 150.0f}, {kRowWidth, 76.0f});
    auto* summary = bar->AddComponent<GiftSummaryPanel>();
    summary->userGuildPanel = panel;
    // The summary component sits on the bar and only this child is switched off. Hiding the bar
    // itself would disable the component and with it the subscriptions that tell it when to show
    // again.
    engine::GameObject& barRoot = Stretched(*bar, "Container");
    // Runs whenever a panel is built, so the gift row's template has to be registered by then.
    engine::GameObject* barEntry = engine::Templates::Get().Instantiate(kGiftEntry, &barRoot.transform());
    summary->chatMessageEntry = barEntry->GetComponent<GuildGiftChatMessageEntry>();
    summary->messageCounter = Label(barRoot, "MessageCounter", "", {kRowWidth / 2.0f - 210.0f, 0.0f}, {70.0f, 40.0f},
                                    20.0f, dialog_look::kTitleColor);
    summary->container = &barRoot;
    barRoot.SetActive(false);

    // The text box, or the notice while the chat is down.
    engine::GameObject* message = Place(Child(root, "MessagePanel"), {0.0f, -220.0f}, {kRowWidth + 20.0f, 64.0f});
    engine::GameObject* field = Place(Child(*message, "ChatTextInput"), {-70.0f, 0.0f}, {kRowWidth - 130.0f, 56.0f});
    // Unlike the decorations, this background keeps taking touches: the player has to touch the
    // field to type in it.
    Fill(*field, dialog_look::kPanelColor);
    auto* input = field->AddComponent<engine::InputField>();
    engine::GameObject& text = Stretched(*field, "Text");
    input->textComponent = dialog_look::Style(text.AddComponent<engine::Text>(), 22.0f, dialog_look::kTitleColor,
                                              engine::TextAnchor::MiddleLeft);
    engine::GameObject& placeholder = Stretched(*field, "Placeholder");
    input->placeholder = dialog_look::Localized(
        dialog_look::Style(placeholder.AddComponent<engine::Text>(), 20.0f, dialog_look::kSecondaryColor,
                           engine::TextAnchor::MiddleLeft),
        "GuildChatInputPlaceholder");
    auto* box = field->AddComponent<ChatTextInput>();
    box->input = input;
    // Spans 34 to 70 above the message panel's centre, just over its top edge at 32, and so lies
    // over the lowest chat rows. As a child of the message panel it disappears together with it.
    engine::GameObject* tooLong = Place(Child(*message, "LineTooLongNotice"), {0.0f, 52.0f}, {kRowWidth + 20.0f, 36.0f});
    Fill(*tooLong, {0.35f, 0.16f, 0.12f, 1.0f})->raycastTarget = false;
    dialog_look::Caption(*tooLong, "GuildChatLineTooLong", 18.0f, dialog_look::kTitleColor);
    tooLong->SetActive(false);
    box->lineTooLongNotice = tooLong;
    panel->chatTextInput = box;
    // Reads the field's text at the moment of the click and hands it to the text box component's
    // OnSubmit.
    dialog_look::Button(*message, "SendButton", "GuildChatSendButton", [box, input] { box->OnSubmit(input->text()); },
                        true, {kRowWidth / 2.0f - 50.0f, 0.0f}, {120.0f, 56.0f});
    panel->messagePanel = message;

    // Same rectangle as the message panel, since the two stand in for each other.
    engine::GameObject* offline = Place(Child(root, "OfflineNoticePanel"), {0.0f, -220.0f}, {kRowWidth + 20.0f, 64.0f});
    Fill(*offline, {0.35f, 0.16f, 0.12f, 1.0f})->raycastTarget = false;
    dialog_look::Caption(*offline, "GuildChatOfflineNotice", 22.0f, dialog_look::kTitleColor);
    panel->offlineNoticePanel = offline;
    // Both start hidden, so neither shows before the panel's code has picked one.
    message->SetActive(false);
    offline->SetActive(false);
}

}  // namespace
}  // namespace guild_chat_templates

// Only hands the builders over; they run when a template is instantiated. The order of these lines
// therefore doesn't matter, but all of them must be in place before the first panel is made, as
// panel and rows refer to other templates by address.
void RegisterGuildChatTemplates() {
    namespace t = guild_chat_templates;
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(t::kBadge, t::BuildBadge);
    templates.Register(t::kTextEntry, t::BuildTextEntry);
    templates.Register(t::kNoticeEntry, t::BuildNoticeEntry);
    templates.Register(t::kKickEntry, t::BuildTwoPlayerNotice<GuildKickNotificationChatMessageEntry>);
    templates.Register(t::kRoleEntry, t::BuildTwoPlayerNotice<GuildMemberUpdateNotificationChatMessageEntry>);
    templates.Register(t::kGiftEntry, t::BuildGiftEntry);
    templates.Register(UserGuildPanel::PREFAB, t::BuildPanel);
}

}  // namespace brenmoor
