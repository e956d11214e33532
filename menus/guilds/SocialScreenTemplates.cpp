// The social screen and what it shows, drawn with the UI widgets: the three tabs (players,
// social inbox, guilds), the inbox's guild rows, the guild finder with its cards and search
// filters. The guild chat panel, the creation tab and the member list come from their own
// templates.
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
#include "engine/ui/Toggle.h"
#include "menus/cards/NotificationCounter.h"
#include "menus/friends/FriendButtonsLook.h"
#include "menus/friends/FriendInvitesPanel.h"
#include "menus/friends/FriendMenu.h"
#include "menus/friends/FriendsMenu.h"
#include "menus/friends/FriendsPanels.h"
#include "menus/guilds/GuildBrowser.h"
#include "menus/guilds/GuildChatPanel.h"
#include "menus/guilds/GuildDialogs.h"
#include "menus/guilds/GuildForms.h"
#include "menus/guilds/GuildInboxSections.h"
#include "menus/guilds/GuildInfoMenu.h"
#include "menus/guilds/SocialPanels.h"
#include "menus/guilds/SocialScreen.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/PlayerBadge.h"
#include "ui/widgets/SharedWidgets.h"

namespace brenmoor {

// Builds the social screen's object trees in code and registers four builders under the prefab
// keys of SocialMenu; Create asks MenuBase for the PREFAB key, so the registration has to come
// first. BuildSocialMenu makes three inactive tab panels, has each one filled by its own builder,
// and only then adds the tab toggles, which turn the players panel on. The builders share their
// work through plain pointers: they add a component, set its references to the objects just made,
// and let button handlers capture it. That wiring has to be complete before a panel becomes
// active. Rows are built separately, since the lists hold only their keys.
SocialMenu* SocialMenu::Create() { return MenuBase::Create<SocialMenu>(PREFAB, MenuBase::topMenu(), true); }

// A null tab is ignored. With a toggle the switch goes through it, because the toggles share a
// ToggleGroup and the group keeps a single tab on. Calling OnTabChanged directly is for a tab
// without a toggle and reaches that tab alone, so the other tabs are not told.
void SocialMenu::ShowTab(MenuTab* tab) {
    if (tab == nullptr) return;
    if (tab->toggle != nullptr) {
        tab->toggle->SetIsOn(true);
    } else {
        tab->OnTabChanged(true);
    }
}

namespace social_screen_templates {
namespace {

using dialog_look::Child;
using dialog_look::Stretched;
using dialog_look::Fill;
using dialog_look::Label;
using dialog_look::Place;

constexpr glm::vec2 kScreenCard{1160.0f, 680.0f};
// Centred 20 below the middle of the card, the content spans y -260 to 220. The close button's top
// edge is at -266, so a taller content area would run into it.
constexpr glm::vec2 kContent{1100.0f, 480.0f};
constexpr glm::vec2 kInboxRow{700.0f, 96.0f};
constexpr glm::vec2 kGuildCard{1000.0f, 104.0f};
constexpr glm::vec4 kBadgeColor{0.85f, 0.2f, 0.2f, 1.0f};
constexpr glm::vec4 kOverlayColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 kEmblemColor{0.55f, 0.45f, 0.25f, 1.0f};

// Minimum and preferred height are equal, so a layout that reads the element gets the same answer
// whether space is short or plentiful.
void FixedHeight(engine::GameObject& object, float height) {
    auto* element = object.AddComponent<engine::LayoutElement>();
    element->preferredHeight = height;
    element->minHeight = height;
}

// The height is set twice on purpose: on the rect, because Column leaves its children's heights
// alone, and on the layout element for layouts that ask for it.
void RowSize(engine::GameObject& root, glm::vec2 size) {
    engine::RectOf(root).Place({0.5f, 0.5f}, {0.0f, 0.0f}, size);
    FixedHeight(root, size.y);
}

// A column that lays its children under each other at their own heights and grows with them,
// from the top of its parent.
engine::GameObject& Column(engine::GameObject& parent, const char* name, float spacing) {
    engine::GameObject* content = Child(parent, name);
    engine::RectTransform& rect = engine::RectOf(*content);
    // Anchored to the parent's top edge across its full width, with the pivot on top, so a height
    // change moves only the bottom edge. The zero width in sizeDelta means exactly as wide as the
    // parent.
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = spacing;
    column->childForceExpandHeight = false;
    // Children must bring their own height, either from FixedHeight and their rect or, for a
    // nested column, from its own size fitter. A child with neither would take the wrong room in
    // the column.
    column->childControlHeight = false;
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    return *content;
}

// A masked view scrolling a column up and down; answers the column.
engine::GameObject& ScrollList(engine::GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size,
                               float spacing) {
    // The view keeps the given size and clips, while the column inside it grows with its rows. The
    // scroll rect moves whatever its content points to, so without that assignment the rows would
    // be cut off at the view's edge with no way to reach them.
    engine::GameObject* view = Place(Child(parent, name), position, size);
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::GameObject& content = Column(*view, "Entries", spacing);
    scroll->content = &engine::RectOf(content);
    return content;
}

// Starts hidden, and the caller hands it to the component that shows it. Its fill stays a raycast
// target, unlike the decorative fills here, so while it is visible it also keeps clicks from what
// lies beneath.
engine::GameObject* Overlay(engine::GameObject& parent, const char* key) {
    engine::GameObject& overlay = Stretched(parent, "LoadingPanel");
    Fill(overlay, kOverlayColor);
    dialog_look::Caption(overlay, key, 26.0f, dialog_look::kTitleColor);
    overlay.SetActive(false);
    return &overlay;
}

// The starting state is set without notifying, so no listener runs on a half-built tab. That also
// means nobody switches the panel, so it is set by hand to match the toggle. Pass true for just
// one tab of a group, and pass a panel that is already filled, since this call may activate it.
// The panel may be null.
engine::Toggle* Tab(engine::GameObject& parent, engine::ToggleGroup* group, const char* name, const char* key,
                    glm::vec2 position, glm::vec2 size, bool on, engine::GameObject* panel) {
    engine::GameObject* object = Place(Child(parent, name), position, size);
    Fill(*object, dialog_look::kSecondaryColor);
    auto* toggle = object->AddComponent<engine::Toggle>();
    toggle->SetGroup(group);
    toggle->SetIsOnWithoutNotify(on);
    engine::GameObject& mark = Stretched(*object, "On");
    Fill(mark, dialog_look::kPrimaryColor)->raycastTarget = false;
    // The toggle shows this mark while it is on. The mark covers the whole tab, so its raycast
    // target is off and clicks reach the tab's own fill.
    toggle->graphic = mark.GetComponent<engine::Image>();
    dialog_look::Caption(Stretched(*object, "Text"), key, 22.0f, dialog_look::kDarkTextColor);
    auto* tab = object->AddComponent<MenuTab>();
    tab->panel = panel;
    tab->toggle = toggle;
    if (panel != nullptr) panel->SetActive(on);
    return toggle;
}

// A count badge on a tab's corner, adding up the given counters.
void CountBadge(engine::GameObject& tab, std::vector<NotificationCounter*> counters) {
    engine::GameObject* counter = Child(tab, "NotificationCountPanel");
    engine::RectOf(*counter).Place({1.0f, 1.0f}, {-6.0f, -6.0f}, {32.0f, 32.0f});
    auto* count = counter->AddComponent<UITextNotificationCountPanel>();
    count->counters = std::move(counters);
    // What is seen sits on a child of its own, so hiding the badge at a count of zero leaves the
    // counting component above it active and able to show it again.
    engine::GameObject& badge = Stretched(*counter, "Content");
    Fill(badge, kBadgeColor)->raycastTarget = false;
    count->countText = dialog_look::Caption(Stretched(badge, "CountText"), "", 18.0f, dialog_look::kTitleColor);
    badge.SetActive(false);
    count->content = &badge;
}

// The image takes no raycasts, so a click on the emblem of a guild card still lands on the card.
GuildAvatarDisplay* Emblem(engine::GameObject& parent, glm::vec2 position, float size) {
    engine::GameObject* object = Place(Child(parent, "AvatarDisplay"), position, {size, size});
    auto* display = object->AddComponent<GuildAvatarDisplay>();
    display->image = Fill(*object, kEmblemColor);
    display->image->raycastTarget = false;
    return display;
}

// The position is the centre of the text box, not where the text begins: that is position.x minus
// half the width. Changing the width alone therefore moves the start of the text.
engine::Text* LeftLabel(engine::GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size, float font,
                        glm::vec4 color = dialog_look::kTextColor, const std::string& key = std::string()) {
    engine::Text* text = Label(parent, name, key, position, size, font, color);
    text->alignment = engine::TextAnchor::MiddleLeft;
    return text;
}

// ---- rows of the inbox ----

void ProfileParts(BaseFriendEntry& entry, engine::GameObject& content, float left) {
    // The parts follow each other from the row's left edge. With left at -350 the avatar covers x
    // -340 to -296, the flag -284 to -252 and the name -230 to -30. All are raised by 18, which
    // leaves the lower part of the row for a second line.
    engine::GameObject* avatar = Place(Child(content, "Avatar"), {left + 32.0f, 18.0f}, {44.0f, 44.0f});
    entry.playerBadge = content.AddComponent<PlayerBadge>();
    entry.playerBadge->avatarImage = Fill(*avatar, dialog_look::kTextColor);
    entry.playerBadge->avatarImage->raycastTarget = false;
    engine::GameObject* flag = Place(Child(content, "Flag"), {left + 82.0f, 18.0f}, {32.0f, 22.0f});
    // Fully transparent to begin with, so a row without a flag image yet shows no coloured block.
    entry.flagImage = Fill(*flag, glm::vec4(0.0f));
    entry.flagImage->raycastTarget = false;
    entry.nameText = LeftLabel(content, "NameText", {left + 220.0f, 18.0f}, {200.0f, 40.0f}, 22.0f, dialog_look::kTitleColor);
}

// Comes back inactive; InboxRow turns it on once the entry holds both of its panels.
engine::GameObject* RowLoading(engine::GameObject& root) {
    engine::GameObject& loading = Stretched(root, "LoadingPanel");
    dialog_look::Caption(loading, "FriendEntryLoading", 20.0f, dialog_look::kSecondaryColor);
    loading.SetActive(false);
    return &loading;
}

// Entry must derive from BaseFriendEntry, as ProfileParts fills it through that type. The new
// component is written to the caller's pointer, and the row is left in its loading state, with the
// content off, so empty names and pictures are not shown.
template <class Entry>
engine::GameObject& InboxRow(engine::GameObject& root, Entry*& entry) {
    RowSize(root, kInboxRow);
    Fill(root, dialog_look::kPanelColor)->raycastTarget = false;
    entry = root.AddComponent<Entry>();
    engine::GameObject& content = Stretched(root, "ContentPanel");
    ProfileParts(*entry, content, -kInboxRow.x / 2.0f);
    entry->contentPanel = &content;
    entry->loadingPanel = RowLoading(root);
    content.SetActive(false);
    entry->loadingPanel->SetActive(true);
    return content;
}

// The handlers copy the entry pointer, so InboxRow has to set it before the buttons are made;
// captured earlier it would still be null. It stays valid for the buttons because the entry sits
// on the root above them.
void BuildGuildApplicationEntry(engine::GameObject& root) {
    GuildApplicationEntry* entry = nullptr;
    engine::GameObject& content = InboxRow(root, entry);
    // The text box covers x -330 to 70, the accept button 75 to 215 and the reject button 225 to
    // 345, inside a right edge at 350. Widening one of them means moving the others.
    LeftLabel(content, "AppliedText", {-kInboxRow.x / 2.0f + 220.0f, -22.0f}, {400.0f, 32.0f}, 22.0f,
              dialog_look::kSecondaryColor, "GuildApplicationEntryText");
    dialog_look::Button(content, "AcceptButton", "GuildApplicationEntryAccept", [entry] { entry->OnClickAcceptApplication(); },
                        true, {145.0f, 0.0f}, {140.0f, 48.0f});
    dialog_look::Button(content, "RejectButton", "GuildApplicationEntryReject", [entry] { entry->OnClickRejectApplication(); },
                        false, {285.0f, 0.0f}, {120.0f, 48.0f});
}

void BuildReceivedGuildInviteEntry(engine::GameObject& root) {
    ReceivedGuildInviteEntry* entry = nullptr;
    engine::GameObject& content = InboxRow(root, entry);
    // The guild line covers x -280 to 160. The badge inside it lands at x 120, under the accept
    // button's 75 to 215, so the buttons here are raised to y 18 instead of being centred as in
    // the application row.
    engine::GameObject* guildRoot = Place(Child(content, "GuildNameRoot"), {-60.0f, -22.0f}, {440.0f, 40.0f});
    entry->guildNameText = LeftLabel(*guildRoot, "GuildNameText", {-40.0f, 0.0f}, {360.0f, 36.0f}, 22.0f,
                                     dialog_look::kSecondaryColor);
    // When no badge template can be instantiated, the row is still built and the entry's badge
    // pointer is left as it was, so code that uses it has to allow for a row without a badge.
    if (engine::GameObject* badge = engine::Templates::Get().TryInstantiate(GuildBadge::PREFAB_NAME, &guildRoot->transform())) {
        engine::RectOf(*badge).anchoredPosition = {180.0f, 0.0f};
        entry->guildBadge = badge->GetComponent<GuildBadge>();
    }
    // Hidden until the entry has a guild to name; until then the row shows just the inviting
    // player and the buttons.
    guildRoot->SetActive(false);
    entry->guildNameRoot = guildRoot;
    dialog_look::Button(content, "AcceptButton", "ReceivedGuildInviteEntryAccept", [entry] { entry->OnClickAcceptInvite(); },
                        true, {145.0f, 18.0f}, {140.0f, 44.0f});
    dialog_look::Button(content, "RejectButton", "ReceivedGuildInviteEntryReject", [entry] { entry->OnClickRejectInvite(); },
                        false, {285.0f, 18.0f}, {120.0f, 44.0f});
}

// ---- the guild finder ----

GuildEntryDetail* Detail(engine::GameObject& parent, const char* name, glm::vec2 position) {
    // Each plate is 170 wide and the card places them 180 apart, which leaves gaps of 10. The name
    // text is empty here and is filled through the detail component.
    engine::GameObject* object = Place(Child(parent, name), position, {170.0f, 30.0f});
    Fill(*object, dialog_look::kSecondaryColor)->raycastTarget = false;
    auto* detail = object->AddComponent<GuildEntryDetail>();
    detail->nameText = dialog_look::Caption(Stretched(*object, "NameText"), "", 22.0f, dialog_look::kTitleColor);
    return detail;
}

void BuildSearchGuildEntry(engine::GameObject& root) {
    RowSize(root, kGuildCard);
    // The whole card is the button, so this fill keeps its raycast target; the inbox rows turn
    // theirs off because only their own buttons react.
    Fill(root, dialog_look::kPanelColor);
    auto* entry = root.AddComponent<SearchGuildEntry>();
    root.AddComponent<engine::Button>()->onClick.Add([entry] { entry->OnClickEntry(); });
    // Offsets are counted from the card's left edge. The emblem covers 16 to 96, and name,
    // description and details all begin at 110: for the name, a centre at 270 less half of 320.
    // The join policy covers 610 to 910.
    const float left = -kGuildCard.x / 2.0f;
    entry->avatarDisplay = Emblem(root, {left + 56.0f, 0.0f}, 80.0f);
    entry->nameText = LeftLabel(root, "NameText", {left + 270.0f, 30.0f}, {320.0f, 36.0f}, 28.0f, dialog_look::kTitleColor);
    entry->joinPolicyText =
        LeftLabel(root, "JoinPolicyText", {left + 760.0f, 30.0f}, {300.0f, 36.0f}, 24.0f, dialog_look::kPrimaryColor);
    entry->descriptionText = LeftLabel(root, "DescriptionText", {left + 470.0f, -2.0f}, {720.0f, 32.0f}, 22.0f);
    engine::GameObject* details = Place(Child(root, "EntryDetails"), {left + 470.0f, -34.0f}, {720.0f, 30.0f});
    auto* line = details->AddComponent<GuildEntryDetails>();
    line->languageDetail = Detail(*details, "LanguageDetail", {-270.0f, 0.0f});
    line->playStyleDetail = Detail(*details, "PlayStyleDetail", {-90.0f, 0.0f});
    line->numPlayersDetail = Detail(*details, "NumPlayersDetail", {90.0f, 0.0f});
    entry->entryDetails = line;
}

// List can be any component that has these three fields. Position and size apply to the scrolling
// view only, while the overlay stretches over the whole panel. It is made after the view, so it is
// drawn over the rows.
template <class List>
List* GuildList(engine::GameObject& panel, glm::vec2 position, glm::vec2 size) {
    auto* list = panel.AddComponent<List>();
    engine::GameObject& rows = ScrollList(panel, "Scroll", position, size, 8.0f);
    list->entriesContainer = &rows.transform();
    list->searchGuildEntryPrefab = SocialMenu::SEARCH_GUILD_ENTRY_PREFAB;
    list->loadingPanel = Overlay(panel, "GuildListLoading");
    return list;
}

// A carousel of options with its arrows.
GuildOptionInput* OptionPicker(engine::GameObject& parent, const char* name, const char* key, glm::vec2 position) {
    // The label lies outside the picker's own box: the box covers -150 to 150 around its centre
    // and the label -370 to -170. A picker therefore needs 220 free to its left, which is why the
    // filters place theirs at x 150.
    engine::GameObject* object = Place(Child(parent, name), position, {300.0f, 44.0f});
    Fill(*object, dialog_look::kPanelColor)->raycastTarget = false;
    auto* input = object->AddComponent<GuildOptionInput>();
    LeftLabel(*object, "Label", {-270.0f, 0.0f}, {200.0f, 40.0f}, 22.0f, dialog_look::kSecondaryColor, key);
    input->selectedOptionText = Label(*object, "SelectedOptionText", "", {0.0f, 0.0f}, {200.0f, 40.0f}, 24.0f,
                                      dialog_look::kTitleColor);
    engine::GameObject* previous = dialog_look::Button(*object, "PreviousButton", "", [input] { input->OnClickPrevious(); },
                                                       false, {-128.0f, 0.0f}, {40.0f, 40.0f});
    // The sign is written straight to the text rather than looked up by a localization key.
    dialog_look::Caption(Stretched(*previous, "Arrow"), "", 22.0f, dialog_look::kTitleColor)->text = "<";
    engine::GameObject* next = dialog_look::Button(*object, "NextButton", "", [input] { input->OnClickNext(); }, false,
                                                   {128.0f, 0.0f}, {40.0f, 40.0f});
    dialog_look::Caption(Stretched(*next, "Arrow"), "", 22.0f, dialog_look::kTitleColor)->text = ">";
    return input;
}

// From the panel's centre, the query row covers y 114 to 166 and the list -200 to 100. In the
// query row the field covers x -460 to 60, the search button 75 to 245 and the filter toggle 285
// to 455. These controls are made after the list's loading overlay, so they are drawn over it and
// not hidden while a search loads.
void BuildSearchPanel(engine::GameObject& panel) {
    // The references are set before the list first shows itself.
    auto* list = GuildList<SearchGuildsPanel>(panel, {0.0f, -50.0f}, {kGuildCard.x + 20.0f, 300.0f});

    engine::GameObject* field = Place(Child(panel, "QueryInputField"), {-200.0f, 140.0f}, {520.0f, 52.0f});
    Fill(*field, dialog_look::kPanelColor);
    auto* input = field->AddComponent<engine::InputField>();
    // The typed text and the placeholder are two texts on separate children, because the input
    // field shows the placeholder in place of the text while nothing is entered.
    input->textComponent = dialog_look::Style(Stretched(*field, "Text").AddComponent<engine::Text>(), 24.0f,
                                              dialog_look::kTitleColor);
    input->placeholder = dialog_look::Localized(
        dialog_look::Style(Stretched(*field, "Placeholder").AddComponent<engine::Text>(), 22.0f,
                           dialog_look::kSecondaryColor),
        "GuildSearchPlaceholder");
    // Wraps the plain input field with the keys of its error messages and the line that shows
    // them. That line is a child of the field at y 86 to 114 of the panel, so while visible it
    // covers the top 14 of the list.
    auto* query = field->AddComponent<GuildInputField>();
    query->inputField = input;
    query->inputTooShortLocKey = "GuildSearchTooShort";
    query->inputTooLongLocKey = "GuildSearchTooLong";
    query->inputGenericWrongLocKey = "GuildSearchWrong";
    engine::GameObject* feedback = Place(Child(*field, "FeedbackPanel"), {0.0f, -40.0f}, {520.0f, 28.0f});
    query->feedbackText = dialog_look::Caption(*feedback, "", 20.0f, kBadgeColor);
    feedback->SetActive(false);
    query->feedbackPanelRoot = feedback;
    list->queryInputField = query;

    dialog_look::Button(panel, "SearchButton", "GuildSearchButton", [list] { list->OnClickSearch(); }, true,
                        {160.0f, 140.0f}, {170.0f, 52.0f});

    // The filters open over the list from their own toggle.
    engine::GameObject* filters = Place(Child(panel, "ExtraFilters"), {0.0f, 20.0f}, {1000.0f, 180.0f});
    Fill(*filters, dialog_look::kCardColor);
    auto* options = filters->AddComponent<GuildOptionsInput>();
    options->joinPolicyInput = OptionPicker(*filters, "JoinPolicyInput", "GuildFilterJoinPolicy", {150.0f, 55.0f});
    options->playStyleInput = OptionPicker(*filters, "PlayStyleInput", "GuildFilterPlayStyle", {150.0f, 0.0f});
    options->languageInput = OptionPicker(*filters, "LanguageInput", "GuildFilterLanguage", {150.0f, -55.0f});
    list->extraFilters = options;
    engine::GameObject* toggle = Place(Child(panel, "ExtraFiltersTab"), {370.0f, 140.0f}, {170.0f, 52.0f});
    Fill(*toggle, dialog_look::kSecondaryColor);
    // This toggle joins no ToggleGroup, so a second click closes the filters again, and opening
    // them leaves the guild finder's own tabs untouched.
    auto* filterToggle = toggle->AddComponent<engine::Toggle>();
    filterToggle->SetIsOnWithoutNotify(false);
    engine::GameObject& mark = Stretched(*toggle, "On");
    Fill(mark, dialog_look::kPrimaryColor)->raycastTarget = false;
    filterToggle->graphic = mark.GetComponent<engine::Image>();
    dialog_look::Caption(Stretched(*toggle, "Text"), "GuildFiltersTab", 20.0f, dialog_look::kDarkTextColor);
    auto* filterTab = toggle->AddComponent<MenuTab>();
    filterTab->panel = filters;
    filterTab->toggle = filterToggle;
    // The toggle was set to off without notifying, so nothing else has hidden the panel. Both have
    // to start in the same state, or the first click would appear to do nothing.
    filters->SetActive(false);
    list->extraFiltersTab = filterTab;
}

// Three roots fill the same area: the first choice between browsing and creating, the guild
// finder, and the player's own guild. GuildsPanel receives all three, and just one should be
// active at a time. The button handlers capture this component, so it is added before them.
void BuildGuildsTab(engine::GameObject& tab) {
    // Built inactive, so that every panel wakes with its references set.
    auto* guilds = tab.AddComponent<GuildsPanel>();

    engine::GameObject& initial = Stretched(tab, "InitialPanel");
    Label(initial, "TitleText", "GuildsInitialPanelTitle", {0.0f, 120.0f}, {900.0f, 50.0f}, 32.0f, dialog_look::kTitleColor);
    dialog_look::Message(initial, "MessageText", "GuildsInitialPanelText", {900.0f, 200.0f}, 40.0f);
    dialog_look::Button(initial, "BrowseButton", "GuildsInitialPanelBrowse", [guilds] { guilds->OnClickBrowse(); }, true,
                        {-170.0f, -90.0f}, {280.0f, 72.0f});
    dialog_look::Button(initial, "CreateButton", "GuildsInitialPanelCreate", [guilds] { guilds->OnClickCreate(); }, false,
                        {170.0f, -90.0f}, {280.0f, 72.0f});
    guilds->initialPanelRoot = &initial;

    engine::GameObject& finder = Stretched(tab, "FindGuildPanel");
    auto* group = finder.AddComponent<engine::ToggleGroup>();
    const glm::vec2 tabSize{240.0f, 46.0f};
    // With a content height of 480 this gives 214, so the tab row covers y 191 to 237. The panels
    // below it, 420 high and centred at -30, cover -240 to 180, leaving 11 between them.
    const float tabsY = kContent.y / 2.0f - 26.0f;
    engine::GameObject* recommended = Place(Child(finder, "RecommendedGuildsPanel"), {0.0f, -30.0f}, {kContent.x, 420.0f});
    GuildList<RecommendedGuildsPanel>(*recommended, {0.0f, 0.0f}, {kGuildCard.x + 20.0f, 410.0f});
    engine::GameObject* search = Place(Child(finder, "SearchGuildsPanel"), {0.0f, -30.0f}, {kContent.x, 420.0f});
    BuildSearchPanel(*search);
    engine::GameObject* create = Place(Child(finder, "CreateGuildPanelRoot"), {0.0f, -30.0f}, {kContent.x, 420.0f});
    // Without a registered form the create tab still exists and opens an empty panel. A form that
    // is found gives up its own placement to fill the panel.
    if (engine::GameObject* form = engine::Templates::Get().TryInstantiate(CreateGuildPanel::PREFAB_NAME, &create->transform()))
        engine::RectOf(*form).StretchToParent();
    // The three panels are filled before their tabs are made, since Tab sets their active state.
    // Marking the recommended panel active does not wake it yet, because the guilds tab above it
    // is still inactive.
    engine::Toggle* recommendedTab = Tab(finder, group, "RecommendedGuildsTab", "GuildsRecommendedTab",
                                         {-260.0f, tabsY}, tabSize, true, recommended);
    Tab(finder, group, "SearchGuildsTab", "GuildsSearchTab", {0.0f, tabsY}, tabSize, false, search);
    engine::Toggle* createTab = Tab(finder, group, "CreateGuildsTab", "GuildsCreateTab", {260.0f, tabsY}, tabSize, false, create);
    // Tab returns the toggle, so the MenuTab is fetched from the same object. The search tab's
    // result is dropped because GuildsPanel takes only these two.
    guilds->recommendedGuildsTab = recommendedTab->gameObject().GetComponent<MenuTab>();
    guilds->createGuildsTab = createTab->gameObject().GetComponent<MenuTab>();
    guilds->findGuildPanelRoot = &finder;

    engine::GameObject& own = Stretched(tab, "UserGuildPanelRoot");
    if (engine::GameObject* chat = engine::Templates::Get().TryInstantiate(UserGuildPanel::PREFAB, &own.transform()))
        engine::RectOf(*chat).StretchToParent();
    guilds->userGuildPanelRoot = &own;

    // Matches what a player without a guild should see first. Exactly one of the three is left on,
    // so they never start on top of each other.
    initial.SetActive(true);
    finder.SetActive(false);
    own.SetActive(false);
}

// ---- the tabs ----

// A section of the inbox: its title and rows, in the inbox's column.
engine::GameObject& InboxSection(engine::GameObject& column, const char* name, const char* titleKey,
                                 engine::Transform*& rows) {
    // The root is itself a column, so a section grows with its rows. Two rows give 36 for the
    // title, 6 of spacing and 96 + 6 + 96 for the entries, 240 in all. The container is written
    // through the reference straight into the calling panel's field, which must therefore be a
    // Transform pointer.
    engine::GameObject& root = Column(column, name, 6.0f);
    engine::GameObject* title = Child(root, "Title");
    engine::RectOf(*title).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {kInboxRow.x, 36.0f});
    FixedHeight(*title, 36.0f);
    dialog_look::Caption(*title, titleKey, 22.0f, dialog_look::kPrimaryColor, engine::TextAnchor::MiddleLeft);
    rows = &Column(root, "Entries", 6.0f).transform();
    return root;
}

// The column places its children in the order they are made, so the order of these blocks is the
// order on screen: friend invites, guild applications, guild invitations, then the empty message.
void BuildInboxTab(engine::GameObject& tab) {
    auto* inbox = tab.AddComponent<SocialsInboxPanel>();
    engine::GameObject& column = ScrollList(tab, "Scroll", {0.0f, 0.0f}, {kInboxRow.x + 20.0f, kContent.y - 10.0f}, 14.0f);
    inbox->layoutGroup = column.GetComponent<engine::VerticalLayoutGroup>();

    // The sections stay awake with the tab and show their roots through the inbox.
    auto* friendInvites = tab.AddComponent<FriendInvitesPanel>();
    // The component sits on the tab and not on the section it hides. On the section it would be
    // disabled along with it, and could not react when the first entry arrives.
    friendInvites->root = &InboxSection(column, "FriendInvitesSection", "SocialInboxFriendInvites",
                                        friendInvites->friendInviteEntriesContainer);
    friendInvites->friendInviteEntryPrefab = FriendsMenu::FRIEND_INVITE_ENTRY_PREFAB;
    inbox->friendInvitesPanel = friendInvites;

    auto* applications = tab.AddComponent<GuildApplicationsPanel>();
    applications->root = &InboxSection(column, "GuildApplicationsSection", "SocialInboxGuildApplications",
                                       applications->entriesContainer);
    applications->entryPrefab = SocialMenu::GUILD_APPLICATION_ENTRY_PREFAB;
    inbox->guildApplicationsPanel = applications;

    auto* invites = tab.AddComponent<GuildInvitesPanel>();
    invites->root = &InboxSection(column, "GuildInvitesSection", "SocialInboxGuildInvites", invites->entriesContainer);
    invites->entryPrefab = SocialMenu::RECEIVED_GUILD_INVITE_ENTRY_PREFAB;
    inbox->guildInvitesPanel = invites;

    // Lies in the same column as the sections, so it takes its 160 of height only while it is
    // active. It is left on here and handed to the inbox, which decides when to show it.
    engine::GameObject* empty = Child(column, "EmptyInboxPanel");
    engine::RectOf(*empty).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {kInboxRow.x, 160.0f});
    FixedHeight(*empty, 160.0f);
    dialog_look::Caption(*empty, "SocialInboxEmpty", 24.0f, dialog_look::kSecondaryColor);
    inbox->emptyInboxPanel = empty;
}

// The column has no scroll view of its own; each list scrolls inside its section instead. Both
// sections together fill the content height exactly, 300 + 10 + 170 = 480, so making one taller
// means making the other shorter.
void BuildPlayersTab(engine::GameObject& tab, FriendsMenu& friendsParts) {
    const glm::vec2 listSize{640.0f, kContent.y};
    engine::GameObject* lists = Place(Child(tab, "PlayersPanel"), {-kContent.x / 2.0f + listSize.x / 2.0f, 0.0f}, listSize);
    auto* players = lists->AddComponent<PlayersPanel>();
    engine::GameObject& column = Column(*lists, "Column", 10.0f);
    players->layoutGroup = column.GetComponent<engine::VerticalLayoutGroup>();

    engine::GameObject* friendsSection = Child(column, "FriendsSection");
    constexpr float kFriendsHeight = 300.0f;
    engine::RectOf(*friendsSection).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {listSize.x, kFriendsHeight});
    FixedHeight(*friendsSection, kFriendsHeight);
    Label(*friendsSection, "Title", "PlayersPanelFriends", {0.0f, kFriendsHeight / 2.0f - 18.0f}, {listSize.x, 36.0f}, 22.0f,
          dialog_look::kPrimaryColor);
    // The title takes the top 36 of the section, y 114 to 150. The list gets the remaining 264 and
    // is shifted down by 18, so it spans -150 to 114 and meets the title without overlapping. The
    // member list below follows the same sum.
    engine::GameObject& friendRows =
        ScrollList(*friendsSection, "Scroll", {0.0f, -18.0f}, {listSize.x, kFriendsHeight - 36.0f}, 6.0f);
    auto* friends = friendsSection->AddComponent<FriendsPanel>();
    friends->entriesContainer = &friendRows.transform();
    friends->friendEntryPrefab = FriendsMenu::FRIEND_ENTRY_PREFAB;
    friends->friendLimitReachedEntryPrefab = FriendsMenu::FRIEND_LIMIT_REACHED_ENTRY_PREFAB;
    players->friendsPanel = friends;
    // The players panel and the friends menu point to the same list; there is no second copy to
    // keep in step.
    friendsParts.friendsPanel = friends;

    engine::GameObject* membersSection = Child(column, "GuildMembersSection");
    constexpr float kMembersHeight = 170.0f;
    engine::RectOf(*membersSection).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {listSize.x, kMembersHeight});
    FixedHeight(*membersSection, kMembersHeight);
    Label(*membersSection, "Title", "PlayersPanelGuildMembers", {0.0f, kMembersHeight / 2.0f - 18.0f}, {listSize.x, 36.0f},
          22.0f, dialog_look::kPrimaryColor);
    engine::GameObject& memberRows =
        ScrollList(*membersSection, "Scroll", {0.0f, -18.0f}, {listSize.x, kMembersHeight - 36.0f}, 6.0f);
    auto* members = membersSection->AddComponent<GuildUsersPanel>();
    members->entriesContainer = &memberRows.transform();
    members->friendEntryPrefab = UserGuildEntry::PREFAB_NAME;
    players->guildUsersPanel = members;
    // The member list's component sits on this section and is inactive with it, so the section has
    // to be shown from outside, by the players panel above it.
    membersSection->SetActive(false);

    // Adding a friend by code, and Facebook until the account is linked to it.
    const float sideX = kContent.x / 2.0f - 150.0f;
    friends_look::AddFriendWithCodeButton(tab, {sideX, 120.0f});
    friends_look::FacebookConnectButtonLook(tab, {sideX, 50.0f});
}

// The order matters: first the components on the root, then the panels and their contents, then
// the menu's references, and the toggles last, because the first of them makes the players panel
// active.
void BuildSocialMenu(engine::GameObject& root) {
    auto* menuBase = root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    dialog_look::Card(root, kScreenCard);
    auto* menu = root.AddComponent<SocialMenu>();
    // The friends screen's parts, under the name its callers know.
    auto* friendsParts = root.AddComponent<FriendsMenu>();
    dialog_look::Title(root, "TitleText", "SocialMenuTitle", kScreenCard);

    const glm::vec2 contentAt{0.0f, -20.0f};
    // Each panel is switched off before anything is added to it, so its components do not wake
    // while their references are still null.
    auto panel = [&](const char* name) {
        engine::GameObject* object = Place(Child(root, name), contentAt, kContent);
        object->SetActive(false);
        return object;
    };
    engine::GameObject* players = panel("PlayersTabPanel");
    engine::GameObject* inbox = panel("SocialInboxTabPanel");
    engine::GameObject* guilds = panel("GuildsTabPanel");
    BuildPlayersTab(*players, *friendsParts);
    BuildInboxTab(*inbox);
    // This component exists only once BuildInboxTab has run. The inbox and the friends menu then
    // share the one panel.
    friendsParts->friendInvitesPanel = inbox->GetComponent<FriendInvitesPanel>();
    BuildGuildsTab(*guilds);
    // The players panel sits on a child of its tab, and the tab is still inactive, so the search
    // has to include inactive objects. The other two components sit on the tab panels themselves.
    menu->playersPanel = players->GetComponentInChildren<PlayersPanel>(true);
    menu->socialsInboxPanel = inbox->GetComponent<SocialsInboxPanel>();
    menu->guildsPanel = guilds->GetComponent<GuildsPanel>();

    engine::GameObject* tabs = Place(Child(root, "Tabs"), {0.0f, kScreenCard.y / 2.0f - 95.0f}, {900.0f, 56.0f});
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    const glm::vec2 size{280.0f, 52.0f};
    engine::Toggle* playersTab = Tab(*tabs, group, "PlayersTab", "SocialMenuPlayersTab", {-300.0f, 0.0f}, size, true, players);
    engine::Toggle* inboxTab = Tab(*tabs, group, "SocialInboxTab", "SocialMenuInboxTab", {0.0f, 0.0f}, size, false, inbox);
    engine::Toggle* guildsTab = Tab(*tabs, group, "GuildsTab", "SocialMenuGuildsTab", {300.0f, 0.0f}, size, false, guilds);
    // The counters sit on the tab buttons, not on the panels behind them, so they stay active and
    // keep counting while another tab is open.
    CountBadge(inboxTab->gameObject(), {inboxTab->gameObject().AddComponent<SocialsInboxNotificationCounter>()});
    CountBadge(guildsTab->gameObject(), {guildsTab->gameObject().AddComponent<GuildsNotificationCounter>()});
    menu->playersTab = playersTab->gameObject().GetComponent<MenuTab>();
    menu->inboxTab = inboxTab->gameObject().GetComponent<MenuTab>();
    menu->guildsTab = guildsTab->gameObject().GetComponent<MenuTab>();

    dialog_look::Button(root, "CloseButton", "SocialMenuClose", [menuBase] { menuBase->OnBackClick(); }, false,
                        {0.0f, -kScreenCard.y / 2.0f + 44.0f}, {220.0f, 60.0f});
}

}  // namespace
}  // namespace social_screen_templates

// Each key here is the same constant that the lists above receive as their entry prefab, so a key
// changed in SocialMenu stays in step on both sides. The friend rows, member rows, guild badge,
// creation form and guild chat use keys that are not registered here.
void RegisterSocialScreenTemplates() {
    using namespace social_screen_templates;
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(SocialMenu::SEARCH_GUILD_ENTRY_PREFAB, BuildSearchGuildEntry);
    templates.Register(SocialMenu::GUILD_APPLICATION_ENTRY_PREFAB, BuildGuildApplicationEntry);
    templates.Register(SocialMenu::RECEIVED_GUILD_INVITE_ENTRY_PREFAB, BuildReceivedGuildInviteEntry);
    templates.Register(SocialMenu::PREFAB, BuildSocialMenu);
}

}  // namespace brenmoor
