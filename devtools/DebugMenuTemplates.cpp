/*
 * Builds the debug menu's object tree in code. Named groups of rows are kept in one list; the
 * builder registered under the menu's prefab path walks that list and lets each group add its rows
 * to a scrolling column. A row is put together from the debug_rows widgets and an entry component,
 * and the widgets' events are wired to that entry. AddMatchDebugRows and AddSocialDebugRows have
 * the signature of a group's function, so they can be handed to AddDebugRowGroup.
 */
#include <algorithm>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "devtools/DebugMenu.h"
#include "devtools/MatchDebugEntries.h"
#include "devtools/SocialDebugEntries.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace debug_menu_templates {

// The title, the column and the close button take their places from this size, so changing it
// moves them along.
constexpr glm::vec2 kMenuCard{1160.0f, 680.0f};
constexpr glm::vec4 kRowColor{0.11f, 0.13f, 0.22f, 1.0f};
constexpr glm::vec4 kHeadingColor{0.2f, 0.24f, 0.38f, 1.0f};

// The name is both the key AddDebugRowGroup searches for and the text of the heading above the
// rows.
struct Group {
    std::string name;
    DebugRowGroup addRows;
};

// A function-local static is built on the first call, so groups can be added even while other
// static objects are being initialized.
std::vector<Group>& Groups() {
    static std::vector<Group> groups;
    return groups;
}

// Sizes a widget inside its row's layout.
engine::GameObject* Sized(engine::GameObject* object, float width, float height = -1.0f) {
    // Minimum and preferred width are equal, so the layout has no reason to make the widget
    // narrower when the row is crowded. A negative height, the default, leaves the preferred
    // height untouched and the row's layout decides it.
    auto* element = object->AddComponent<engine::LayoutElement>();
    element->preferredWidth = width;
    element->minWidth = width;
    if (height >= 0.0f) element->preferredHeight = height;
    return object;
}

engine::Text* PlainText(engine::GameObject& object, const std::string& text, float size,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft,
                        glm::vec4 color = dialog_look::kTextColor) {
    engine::Text* shown = dialog_look::Style(object.AddComponent<engine::Text>(), size, color, alignment);
    shown->text = text;
    return shown;
}

// A text child that fills its parent, for the captions of buttons and fields.
engine::Text* FillingText(engine::GameObject& parent, const char* name, const std::string& text, float size,
                          engine::TextAnchor alignment, glm::vec4 color) {
    // The text gets an object of its own because the parent already carries the coloured fill of
    // the button or field.
    engine::GameObject* object = dialog_look::Child(parent, name);
    engine::RectOf(*object).StretchToParent();
    engine::Text* shown = PlainText(*object, text, size, alignment, color);
    // The text covers the whole widget, so it must not catch the pointer itself; clicks have to
    // reach the button or field beneath it.
    shown->raycastTarget = false;
    return shown;
}

// Declared ahead for Row, which calls it before its definition.
engine::GameObject* ColouredRow(engine::GameObject& column, const std::string& name, const std::string& caption,
                                float height, glm::vec4 color);

}  // namespace debug_menu_templates

void AddDebugRowGroup(std::string name, DebugRowGroup addRows) {
    auto& groups = debug_menu_templates::Groups();
    auto found = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.name == name; });
    // Replacing only the function keeps the order. With groups A, B and C, adding B again leaves
    // it second, between the same neighbours.
    if (found != groups.end())
        found->addRows = std::move(addRows);
    else
        groups.push_back({std::move(name), std::move(addRows)});
}

// Empties the list only; a menu that is already built keeps its rows.
void ClearDebugRowGroups() { debug_menu_templates::Groups().clear(); }

// In the order in which the headings appear. The names are copies, so later changes to the groups
// do not reach a list already handed out.
std::vector<std::string> DebugRowGroupNames() {
    std::vector<std::string> names;
    for (const auto& group : debug_menu_templates::Groups()) names.push_back(group.name);
    return names;
}

namespace debug_rows {

engine::GameObject* Row(engine::GameObject& column, const std::string& name, const std::string& caption,
                        float height) {
    return debug_menu_templates::ColouredRow(column, name, caption, height, debug_menu_templates::kRowColor);
}

}  // namespace debug_rows

namespace debug_menu_templates {

engine::GameObject* ColouredRow(engine::GameObject& column, const std::string& name, const std::string& caption,
                                float height, glm::vec4 color) {
    engine::GameObject* row = dialog_look::Child(column, name);
    dialog_look::Fill(*row, color);
    auto* element = row->AddComponent<engine::LayoutElement>();
    // The same value as preferred and minimum height, so the column neither shrinks nor squeezes a
    // row when there are many of them; the column scrolls instead.
    element->preferredHeight = height;
    element->minHeight = height;
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 10.0f;
    layout->padding = {14.0f, 14.0f, 6.0f, 6.0f};
    // Widths stay as Sized set them, while heights are stretched to the row: a default row of 56
    // with a padding of 6 above and below leaves 44 for its widgets.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = true;
    // With a caption the first widget starts at 14 + 280 + 10 = 304. Without one no text object is
    // made, which the group headings use to put in a wider text of their own.
    if (!caption.empty()) debug_rows::Text(*row, "Caption", caption, 280.0f);
    return row;
}

}  // namespace debug_menu_templates

namespace debug_rows {

engine::Text* Text(engine::GameObject& row, const std::string& name, const std::string& text, float width) {
    // Sized returns the object it was given, so the child can be created and sized in one
    // expression. The other widget builders do the same.
    engine::GameObject* object = debug_menu_templates::Sized(dialog_look::Child(row, name), width);
    return debug_menu_templates::PlainText(*object, text, 22.0f);
}

engine::Button* Button(engine::GameObject& row, const std::string& name, const std::string& label,
                       std::function<void()> click, float width) {
    engine::GameObject* object = debug_menu_templates::Sized(dialog_look::Child(row, name), width);
    dialog_look::Fill(*object, dialog_look::kPrimaryColor);
    auto* button = object->AddComponent<engine::Button>();
    // An empty function is left out, since calling an empty std::function throws; the button then
    // simply has no listener from here.
    if (click) button->onClick.Add(std::move(click));
    debug_menu_templates::FillingText(*object, "Text", label, 20.0f, engine::TextAnchor::MiddleCenter,
                                      dialog_look::kDarkTextColor);
    return button;
}

engine::Dropdown* Dropdown(engine::GameObject& row, const std::string& name, float width) {
    engine::GameObject* object = debug_menu_templates::Sized(dialog_look::Child(row, name), width);
    dialog_look::Fill(*object, dialog_look::kPanelColor);
    auto* dropdown = object->AddComponent<engine::Dropdown>();
    // The label starts empty and is handed to the dropdown, which needs a text object to show its
    // current choice in.
    dropdown->captionText = debug_menu_templates::FillingText(*object, "Label", "", 20.0f,
                                                              engine::TextAnchor::MiddleLeft, dialog_look::kTextColor);
    return dropdown;
}

engine::InputField* Input(engine::GameObject& row, const std::string& name, float width) {
    engine::GameObject* object = debug_menu_templates::Sized(dialog_look::Child(row, name), width);
    dialog_look::Fill(*object, dialog_look::kPanelColor);
    auto* input = object->AddComponent<engine::InputField>();
    // The field gets its text object the same way; without this link it would have nowhere to show
    // what is typed.
    input->textComponent = debug_menu_templates::FillingText(*object, "Text", "", 20.0f,
                                                             engine::TextAnchor::MiddleLeft, dialog_look::kTitleColor);
    return input;
}

engine::Toggle* Toggle(engine::GameObject& row, const std::string& name) {
    // As wide as the 44 of height left inside a default row, so the box comes out square.
    engine::GameObject* object = debug_menu_templates::Sized(dialog_look::Child(row, name), 44.0f);
    dialog_look::Fill(*object, dialog_look::kPanelColor);
    auto* toggle = object->AddComponent<engine::Toggle>();
    engine::GameObject* mark = dialog_look::Child(*object, "Checkmark");
    // A mark of 28 centred in a box of 44 leaves a margin of 8 on each side.
    dialog_look::Place(mark, {0.0f, 0.0f}, {28.0f, 28.0f});
    // The mark lies on top of the box, so it lets the pointer through; otherwise a click on it
    // would miss the toggle.
    dialog_look::Fill(*mark, dialog_look::kPrimaryColor)->raycastTarget = false;
    // Must come after the fill, which gives the mark the image that the toggle shows or hides.
    toggle->graphic = mark->GetComponent<engine::Image>();
    return toggle;
}

}  // namespace debug_rows

void RegisterDebugMenuTemplate() {
    using namespace debug_menu_templates;
    // The groups are read inside the builder and not at registration, so each build uses the list
    // as it stands at that moment.
    engine::Templates::Get().Register(DebugMenu::PREFAB, [](engine::GameObject& root) {
        // The menu base has to be on the same object as DebugMenu: Close looks for it there and
        // does nothing if it finds none.
        root.AddComponent<MenuBase>();
        auto* menu = root.AddComponent<DebugMenu>();
        dialog_look::ScaledCanvas(root);
        dialog_look::Card(root, kMenuCard);
        engine::Text* title = dialog_look::Label(root, "Title", "", {0.0f, kMenuCard.y * 0.5f - 40.0f},
                                                 {kMenuCard.x - 80.0f, 50.0f}, 32.0f, dialog_look::kTitleColor);
        title->text = "Debug";

        // The column is 1160 - 60 = 1100 wide and 680 - 170 = 510 high. Centred at -5 it reaches
        // from 250 down to -260, which keeps it below the title, ending at 275, and above the
        // close button, starting at -265.
        dialog_look::ScrollColumn list = dialog_look::ScrollingColumn(
            root, "Scroll", {0.0f, -5.0f}, {kMenuCard.x - 60.0f, kMenuCard.y - 170.0f}, "Rows");
        list.column->spacing = 6.0f;
        // Lets the column set its children's heights, so that the heights given to the rows'
        // layout elements take effect.
        list.column->childControlHeight = true;
        menu->rowsContainer = &list.content->transform();
        for (const Group& group : Groups()) {
            engine::GameObject* heading = ColouredRow(*list.content, group.name + "Heading", "", 40.0f, kHeadingColor);
            // The text is 1160 - 120 = 1040 wide, which fits in the column's 1100 less the row's
            // padding of 14 on both sides, 1072.
            debug_rows::Text(*heading, "Heading", group.name, kMenuCard.x - 120.0f);
            // A group with an empty function is allowed and shows just its heading.
            if (group.addRows) group.addRows(*list.content);
        }

        // The click holds a plain pointer to the menu. That works because the button is built
        // under the same root as the menu component and goes away with it.
        engine::GameObject* close = dialog_look::Button(root, "CloseButton", "", [menu] { menu->Close(); }, false);
        // This button has its text on its own object, unlike debug_rows::Button, which puts it in
        // a child.
        close->GetComponent<engine::Text>()->text = "Close";
        // The centre is at 580 - 150 = 430 and -340 + 45 = -295, so the button ends 50 short of
        // the card's right edge and 15 above its bottom.
        dialog_look::Place(close, {kMenuCard.x * 0.5f - 150.0f, -kMenuCard.y * 0.5f + 45.0f}, {200.0f, 60.0f});
    });
}

// ---- the match, next-match and tool rows ----

void AddMatchDebugRows(engine::GameObject& column) {
    {
        // The blocks below share one pattern. Widgets appear left to right in the order they are
        // created, so the input is made before the button. The entry sits on the row itself,
        // because a DebugEntry finds the buttons it enables among its own object's children. The
        // clicks capture the plain entry pointer, which is valid as long as the row that holds
        // both.
        engine::GameObject* row = debug_rows::Row(column, "SetPelletCount", "Pellet count");
        engine::InputField* input = debug_rows::Input(*row, "PelletCountInput");
        auto* entry = row->AddComponent<SetPelletCountDebugEntry>();
        entry->pelletCountInput = input;
        debug_rows::Button(*row, "SetButton", "Set", [entry] { entry->OnSetClick(); });
    }
    {
        engine::GameObject* row = debug_rows::Row(column, "ToggleCollision", "Harmful collisions");
        auto* entry = row->AddComponent<ToggleCollision>();
        debug_rows::Button(*row, "ToggleButton", "Toggle", [entry] { entry->OnClick(); });
    }
    {
        engine::GameObject* row = debug_rows::Row(column, "ToggleInvincibility", "Invincibility");
        auto* entry = row->AddComponent<ToggleInvincibilityDebugEntry>();
        // The description is looked up once, while the row is built. If there is no database at
        // that time, the field keeps its initial value and the row is still made.
        if (DescriptionDatabase::HasInstance())
            entry->ghostPowerUpDescription = DescriptionDatabase::instance().FindDescription<GhostPowerUpDescription>();
        debug_rows::Button(*row, "GhostButton", "Ghost", [entry] { entry->OnClick(); });
    }
    {
        engine::GameObject* row = debug_rows::Row(column, "ToggleLevelGreenScreen", "Green screen");
        auto* entry = row->AddComponent<ToggleLevelGreenScreenDebugEntry>();
        debug_rows::Button(*row, "ToggleButton", "Toggle", [entry] { entry->OnClick(); });
    }
    {
        engine::GameObject* row = debug_rows::Row(column, "TimeScale", "Time scale");
        engine::InputField* input = debug_rows::Input(*row, "TimeScaleInput", 120.0f);
        auto* entry = row->AddComponent<TimeScaleDebugEntry>();
        entry->timeScaleInputField = input;
        // The widths are cut down to fit: 28 of padding, 280 + 120 + 100 + 100 + 300 for the
        // widgets and four gaps of 10 make 968, whereas the default input and buttons would make
        // 1108, more than the column's 1100.
        debug_rows::Button(*row, "SetButton", "Set", [entry] { entry->SetTimeScale(); }, 100.0f);
        debug_rows::Button(*row, "ResetButton", "Reset", [entry] { entry->ResetTimeScale(); }, 100.0f);
        // Created after the buttons so that it stands to their right; it stays empty until the
        // entry writes to it.
        entry->timeScaleText = debug_rows::Text(*row, "TimeScaleText", "", 300.0f);
    }
    {
        engine::GameObject* row = debug_rows::Row(column, "StartGameSpectatorMode", "Start as spectator");
        engine::Toggle* toggle = debug_rows::Toggle(*row, "SpectatorToggle");
        auto* entry = row->AddComponent<ToggleStartGameSpectatorModeDebugEntry>();
        entry->toggle = toggle;
        // The listener passes on the toggle's new value, so the entry follows what the toggle
        // shows and need not keep a state of its own in step.
        toggle->onValueChanged.Add([entry](bool value) { entry->OnModeChanged(value); });
    }
    {
        engine::GameObject* row = debug_rows::Row(column, "SelectNextLevel", "Next offline level");
        // The dropdown is made without choices and handed to the entry through its field. The
        // tutorial and log channel rows below work the same way.
        engine::Dropdown* dropdown = debug_rows::Dropdown(*row, "LevelsDropdown");
        auto* entry = row->AddComponent<SelectNextLevelDebugEntry>();
        entry->levelsDropdown = dropdown;
        debug_rows::Button(*row, "CompleteButton", "Select", [entry] { entry->OnCompleteClick(); });
    }
    {
        engine::GameObject* row = debug_rows::Row(column, "StartTutorial", "Tutorial");
        engine::Dropdown* dropdown = debug_rows::Dropdown(*row, "TutorialsDropdown");
        auto* entry = row->AddComponent<StartTutorialDebugEntry>();
        entry->tutorialsDropdown = dropdown;
        debug_rows::Button(*row, "CompleteButton", "Start", [entry] { entry->OnCompleteClick(); });
    }
    {
        engine::GameObject* row = debug_rows::Row(column, "ToggleDebugChannel", "Log channel");
        engine::Dropdown* dropdown = debug_rows::Dropdown(*row, "ChannelsDropdown");
        auto* entry = row->AddComponent<ToggleDebugChannelDebugEntry>();
        entry->channelsDropdown = dropdown;
        debug_rows::Button(*row, "CompleteButton", "Toggle", [entry] { entry->OnCompleteClick(); });
    }
    {
        engine::GameObject* row = debug_rows::Row(column, "ToggleAsteriskLocalization", "Asterisk texts");
        auto* entry = row->AddComponent<MainLocalizationAsteriskDebugEntry>();
        debug_rows::Button(*row, "ToggleButton", "Toggle", [entry] { entry->OnClick(); });
    }
}

// ---- the social rows ----

namespace social_rows {

// An offline guild row: its caption, its entry, then the caller's widgets and the feedback.
template <class Entry>
Entry* GuildRow(engine::GameObject& column, const char* name, const char* caption, bool mustBelongGuild,
                engine::GameObject*& row) {
    // The row is handed back through the reference, since the return value is the entry and the
    // caller still has widgets to add.
    row = debug_rows::Row(column, name, caption);
    auto* entry = row->AddComponent<Entry>();
    entry->mustBelongGuild = mustBelongGuild;
    return entry;
}

// Called last in each guild block, so that the message stands to the right of the other widgets.
void Feedback(engine::GameObject& row, BaseOfflineGuildDebugEntry& entry) {
    entry.feedback = debug_rows::Text(row, "Feedback", "", 300.0f);
}

}  // namespace social_rows

void AddSocialDebugRows(engine::GameObject& column) {
    using namespace social_rows;
    {
        engine::GameObject* row = debug_rows::Row(column, "GuildChatNotification", "Guild chat notification");
        engine::Dropdown* dropdown = debug_rows::Dropdown(*row, "NotificationDropdown");
        auto* entry = row->AddComponent<GuildChatNotificationDebugEntry>();
        // The field has the same name as the gift row's, but each entry has its own dropdown.
        entry->guildGiftDropdown = dropdown;
        debug_rows::Button(*row, "SendButton", "Send", [entry] { entry->OnSendClick(); });
    }
    {
        engine::GameObject* row = debug_rows::Row(column, "GuildGift", "Guild gift");
        engine::Dropdown* dropdown = debug_rows::Dropdown(*row, "GiftDropdown");
        auto* entry = row->AddComponent<GuildGiftDebugEntry>();
        entry->guildGiftDropdown = dropdown;
        debug_rows::Button(*row, "SendButton", "Send", [entry] { entry->OnSendClick(); });
    }
    {
        engine::GameObject* row = debug_rows::Row(column, "FriendInvite", "Friend invite");
        auto* entry = row->AddComponent<FriendInviteDebugEntry>();
        debug_rows::Button(*row, "SendButton", "Send", [entry] { entry->OnClick(); });
    }
    {
        engine::GameObject* row = debug_rows::Row(column, "LobbyInvite", "Lobby invite");
        auto* entry = row->AddComponent<LobbyInviteDebugEntry>();
        debug_rows::Button(*row, "SendButton", "Send", [entry] { entry->OnClick(); });
    }
    // Shared by the guild blocks, each of which has GuildRow set it before use. The clicks capture
    // only the entry, so pointing it at the next row does not disturb the earlier ones.
    engine::GameObject* row = nullptr;
    {
        auto* entry = GuildRow<ForceUserToOwnGuildDebugEntry>(column, "ForceUserToOwnGuild", "Own the guild", true, row);
        // Besides being wired to the entry, the button is put into its buttons list. Each guild
        // row does this for every button it makes.
        entry->buttons.push_back(debug_rows::Button(*row, "OwnButton", "Own", [entry] { entry->OnClick(); }));
        Feedback(*row, *entry);
    }
    {
        auto* entry = GuildRow<AddUserToLocalGuildDebugEntry>(column, "AddUserToLocalGuild", "Add guild member", true, row);
        entry->_roleDropdown = debug_rows::Dropdown(*row, "RoleDropdown", 180.0f);
        entry->buttons.push_back(debug_rows::Button(*row, "ConfirmButton", "Add", [entry] { entry->OnConfirmClick(); }));
        Feedback(*row, *entry);
    }
    {
        auto* entry = GuildRow<ManageSentGuildApplicationsDebugEntry>(column, "ManageSentGuildApplications",
                                                                      "Sent applications", false, row);
        entry->applicationsDropdown = debug_rows::Dropdown(*row, "ApplicationsDropdown", 260.0f);
        // Accept and Reject call the same method and differ only in the flag, true for accepting.
        entry->buttons.push_back(
            debug_rows::Button(*row, "AcceptButton", "Accept", [entry] { entry->Answer(true); }, 110.0f));
        entry->buttons.push_back(
            debug_rows::Button(*row, "RejectButton", "Reject", [entry] { entry->Answer(false); }, 110.0f));
        Feedback(*row, *entry);
    }
    {
        auto* entry = GuildRow<SendGuildApplicationNotificationDebugEntry>(column, "SendGuildApplicationNotification",
                                                                           "Guild application", true, row);
        entry->buttons.push_back(debug_rows::Button(*row, "SendButton", "Send", [entry] { entry->OnClick(); }));
        Feedback(*row, *entry);
    }
    {
        // The flag is false here and for the sent applications, and true in the other three guild
        // rows. GuildRow only stores it in the entry.
        auto* entry = GuildRow<SendGuildInviteNotificationDebugEntry>(column, "SendGuildInviteNotification",
                                                                      "Guild invite", false, row);
        entry->buttons.push_back(debug_rows::Button(*row, "SendButton", "Send", [entry] { entry->OnClick(); }));
        Feedback(*row, *entry);
    }
}

}  // namespace brenmoor
