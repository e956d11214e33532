// The templates of the guild forms: the creation tab (a panel the guilds tab places) and the
// edit menu, both made of the same emblem carousel, name and description fields and option
// carousels.
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/guilds/GuildForms.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/CostFields.h"

namespace brenmoor {
namespace guild_forms_templates {
namespace {

using dialog_look::Child;
using dialog_look::Stretched;
using dialog_look::Fill;
using dialog_look::Label;
using dialog_look::Place;

// The social screen's page under its tabs and above its close button.
constexpr glm::vec2 kPanelSize{1000.0f, 420.0f};
// Both screens use the same 900 wide widgets; on this card they leave 70 free on either side.
constexpr glm::vec2 kEditCard{1040.0f, 660.0f};
// Also enters the width of the option's name, so larger arrows leave less room for the text
// between them.
constexpr glm::vec2 kArrowSize{56.0f, 56.0f};
constexpr float kEmblemSize = 140.0f;
constexpr glm::vec4 kFeedbackColor{1.0f, 0.45f, 0.4f, 1.0f};

// The two arrows on either side of a carousel's shown option.
void Arrows(engine::GameObject& parent, BaseGuildInput* input, float halfWidth) {
    // The centres lie half an arrow in from the ends, which keeps the arrows inside the row: with
    // a halfWidth of 145 they sit at -117 and 117 and reach exactly to -145 and 145. The clicks go
    // through the base class, so emblem and option carousels share these handlers. The handlers
    // hold a plain pointer, so the carousel has to live as long as its buttons.
    dialog_look::Button(parent, "PreviousButton", "GuildFormsPreviousArrow", [input] { input->OnClickPrevious(); },
                        false, {-halfWidth + kArrowSize.x / 2.0f, 0.0f}, kArrowSize);
    dialog_look::Button(parent, "NextButton", "GuildFormsNextArrow", [input] { input->OnClickNext(); }, false,
                        {halfWidth - kArrowSize.x / 2.0f, 0.0f}, kArrowSize);
}

// A caption over an option carousel: the arrows around the option's name.
GuildOptionInput* OptionCarousel(engine::GameObject& parent, const char* name, const char* captionKey,
                                 glm::vec2 position) {
    constexpr glm::vec2 kSize{290.0f, 92.0f};
    engine::GameObject* root = Place(Child(parent, name), position, kSize);
    // Measured from the centre of the 92 high root, the caption spans 16 to 44 and the row below
    // it -44 to 12, which leaves 4 between them.
    Label(*root, "Caption", captionKey, {0.0f, 30.0f}, {kSize.x, 28.0f}, 20.0f, dialog_look::kSecondaryColor);
    engine::GameObject* row = Place(Child(*root, "Row"), {0.0f, -16.0f}, {kSize.x, kArrowSize.y});
    auto* input = root->AddComponent<GuildOptionInput>();
    // The arrows leave 290 - 112 = 178 between them. Taking off another 16 gives 162, a gap of 8
    // on either side, and the text inside is 8 narrower again, at 154.
    engine::GameObject* shown = Place(Child(*row, "SelectedOption"), {0.0f, 0.0f}, {kSize.x - 2.0f * kArrowSize.x - 16.0f, kArrowSize.y});
    Fill(*shown, dialog_look::kPanelColor)->raycastTarget = false;
    // Starts empty; GuildOptionInput::RefreshOption writes the chosen name here.
    input->selectedOptionText = Label(*shown, "SelectedOptionText", "", {0.0f, 0.0f},
                                      {kSize.x - 2.0f * kArrowSize.x - 24.0f, kArrowSize.y}, 24.0f, dialog_look::kTitleColor);
    Arrows(*row, input, kSize.x / 2.0f);
    return input;
}

// A caption, the text entry, and the feedback under it.
GuildInputField* TextField(engine::GameObject& parent, const char* name, const char* captionKey,
                           const char* placeholderKey, glm::vec2 position, glm::vec2 size, bool multiLine,
                           const char* tooShortKey, const char* tooLongKey, const char* wrongKey) {
    // The 64 extra units give 32 above the box for the caption and 32 below it for the feedback. A
    // box 56 high gets a root of 120, with the caption centred at 44 and the feedback at -44.
    engine::GameObject* root = Place(Child(parent, name), position, {size.x, size.y + 64.0f});
    Label(*root, "Caption", captionKey, {0.0f, size.y / 2.0f + 16.0f}, {size.x, 28.0f}, 20.0f,
          dialog_look::kSecondaryColor)
        ->alignment = engine::TextAnchor::MiddleLeft;
    engine::GameObject* box = Place(Child(*root, "Input"), {0.0f, 0.0f}, size);
    Fill(*box, dialog_look::kPanelColor);
    auto* input = box->AddComponent<engine::InputField>();
    input->lineType = multiLine ? engine::InputField::LineType::MultiLineNewline : engine::InputField::LineType::SingleLine;
    // The text and the placeholder get the same area and alignment, so typing begins where the
    // placeholder stood. The area keeps 12 units from the box's sides and 6 from its top and
    // bottom.
    engine::GameObject* text = Place(Child(*box, "Text"), {0.0f, 0.0f}, {size.x - 24.0f, size.y - 12.0f});
    input->textComponent = dialog_look::Style(text->AddComponent<engine::Text>(), 24.0f, dialog_look::kTitleColor,
                                              multiLine ? engine::TextAnchor::UpperLeft : engine::TextAnchor::MiddleLeft,
                                              multiLine);
    engine::GameObject* placeholder = Place(Child(*box, "Placeholder"), {0.0f, 0.0f}, {size.x - 24.0f, size.y - 12.0f});
    input->placeholder = dialog_look::Localized(
        dialog_look::Style(placeholder->AddComponent<engine::Text>(), 22.0f, dialog_look::kSecondaryColor,
                           multiLine ? engine::TextAnchor::UpperLeft : engine::TextAnchor::MiddleLeft, multiLine),
        placeholderKey);
    auto* field = root->AddComponent<GuildInputField>();
    // GuildInputField::Awake subscribes to this input and does nothing without one, so the link
    // has to be in place by the time it runs.
    field->inputField = input;
    // These are keys, not texts: Refresh localises the one it picks, which is why the feedback
    // label below starts empty.
    field->inputTooShortLocKey = tooShortKey;
    field->inputTooLongLocKey = tooLongKey;
    field->inputGenericWrongLocKey = wrongKey;
    engine::GameObject* feedback = Place(Child(*root, "FeedbackPanel"), {0.0f, -size.y / 2.0f - 16.0f}, {size.x, 28.0f});
    field->feedbackText = Label(*feedback, "FeedbackText", "", {0.0f, 0.0f}, {size.x, 28.0f}, 18.0f, kFeedbackColor);
    field->feedbackText->alignment = engine::TextAnchor::MiddleLeft;
    field->feedbackPanelRoot = feedback;
    // Hidden until a Refresh finds a broken rule. Its space is reserved in the root's height, so
    // nothing moves when it appears.
    feedback->SetActive(false);
    return field;
}

// The emblem carousel on the left, the name and the description on the right.
GuildMainInfoInput* MainInfo(engine::GameObject& parent, glm::vec2 position) {
    constexpr glm::vec2 kSize{900.0f, 250.0f};
    engine::GameObject* root = Place(Child(parent, "MainInfo"), position, kSize);
    auto* info = root->AddComponent<GuildMainInfoInput>();

    // The emblem column reaches from -450 to -150. The text fields, 560 wide around 160, reach
    // from -120 to 440, which leaves 30 between the two.
    engine::GameObject* emblem = Place(Child(*root, "AvatarInput"), {-kSize.x / 2.0f + 150.0f, 0.0f}, {300.0f, 220.0f});
    Label(*emblem, "Caption", "GuildFormsEmblemLabel", {0.0f, 96.0f}, {300.0f, 28.0f}, 20.0f,
          dialog_look::kSecondaryColor);
    auto* avatarInput = emblem->AddComponent<GuildAvatarInput>();
    // The frame shows 6 units around the image. The arrows' row below uses the same centre, which
    // keeps the arrows level with the emblem.
    engine::GameObject* frame = Place(Child(*emblem, "AvatarFrame"), {0.0f, -10.0f}, {kEmblemSize + 12.0f, kEmblemSize + 12.0f});
    Fill(*frame, dialog_look::kPanelColor)->raycastTarget = false;
    engine::GameObject* image = Place(Child(*frame, "Avatar"), {0.0f, 0.0f}, {kEmblemSize, kEmblemSize});
    // GuildAvatarInput::RefreshOption loads the emblem's sprite into this image and disables it
    // while there is no emblem to show.
    avatarInput->avatar = Fill(*image, dialog_look::kPrimaryColor);
    avatarInput->avatar->raycastTarget = false;
    engine::GameObject* arrows = Place(Child(*emblem, "Arrows"), {0.0f, -10.0f}, {300.0f, kArrowSize.y});
    // The arrows' inner edges lie at -94 and 94, and the frame ends at -76 and 76, so 18 units
    // stay clear on either side.
    Arrows(*arrows, avatarInput, 150.0f);
    info->avatarInput = avatarInput;

    const float right = 160.0f;
    // The two heights leave room for the name's feedback: it ends at 22, and the description's
    // caption starts at 12. Moving either field has to keep these apart.
    info->nameInput = TextField(*root, "NameInput", "GuildFormsNameLabel", "GuildFormsNamePlaceholder",
                                {right, 80.0f}, {560.0f, 56.0f}, false, "GuildFormsNameTooShort",
                                "GuildFormsNameTooLong", "GuildFormsNameNotAllowed");
    info->descriptionInput = TextField(*root, "DescriptionInput", "GuildFormsDescriptionLabel",
                                       "GuildFormsDescriptionPlaceholder", {right, -60.0f}, {560.0f, 84.0f}, true,
                                       "GuildFormsDescriptionTooShort", "GuildFormsDescriptionTooLong",
                                       "GuildFormsDescriptionNotAllowed");
    return info;
}

// The join policy, play style and language carousels side by side.
GuildOptionsInput* Options(engine::GameObject& parent, glm::vec2 position) {
    engine::GameObject* root = Place(Child(parent, "OptionsInput"), position, {900.0f, 92.0f});
    auto* options = root->AddComponent<GuildOptionsInput>();
    // Three columns, each 290 wide and set 305 apart, leave gaps of 15 and span -450 to 450, the
    // full width of the root.
    options->joinPolicyInput = OptionCarousel(*root, "JoinPolicyInput", "GuildFormsJoinPolicyLabel", {-305.0f, 0.0f});
    options->playStyleInput = OptionCarousel(*root, "PlayStyleInput", "GuildFormsPlayStyleLabel", {0.0f, 0.0f});
    options->languageInput = OptionCarousel(*root, "LanguageInput", "GuildFormsLanguageLabel", {305.0f, 0.0f});
    return options;
}

// The price beside the create button.
CostField* Price(engine::GameObject& parent, glm::vec2 position) {
    engine::GameObject* panel = Place(Child(parent, "CostField"), position, {180.0f, 56.0f});
    Fill(*panel, dialog_look::kPanelColor)->raycastTarget = false;
    auto* field = panel->AddComponent<CostField>();
    // Within the panel's half width of 90, the icon spans -78 to -42 and the amount -40 to 80.
    // CostField receives the icon's transform as the container, not an image.
    field->costIconContainer = &Place(Child(*panel, "CostIcon"), {-60.0f, 0.0f}, {36.0f, 36.0f})->transform();
    engine::GameObject* amount = Place(Child(*panel, "CostText"), {20.0f, 0.0f}, {120.0f, 56.0f});
    field->costText = dialog_look::Style(amount->AddComponent<engine::Text>(), 28.0f, dialog_look::kPrimaryColor);
    return field;
}

// Only builds and links the widgets. The guild manager and the local user are fetched in Awake,
// and the texts, options and price are filled in OnEnable.
void BuildCreateGuildPanel(engine::GameObject& root) {
    engine::RectOf(root).Place({0.5f, 0.5f}, {0.0f, 0.0f}, kPanelSize);
    Fill(root, dialog_look::kCardColor)->raycastTarget = false;
    auto* panel = root.AddComponent<CreateGuildPanel>();
    // The page's tab names it: the fields fill the page from its top, the price and the
    // button along its bottom.
    panel->mainInfoInput = MainInfo(root, {0.0f, 70.0f});
    panel->extraOptions = Options(root, {0.0f, -100.0f});
    // The price spans -210 to -30 and the button 0 to 220, both centred 34 above the panel's
    // bottom edge.
    panel->costField = Price(root, {-120.0f, -kPanelSize.y / 2.0f + 34.0f});
    dialog_look::Button(root, "CreateButton", "CreateGuildPanelCreateButton", [panel] { panel->OnClickCreate(); }, true,
                        {110.0f, -kPanelSize.y / 2.0f + 34.0f}, {220.0f, 64.0f});
    // Over the whole tab while the creation is on its way.
    engine::GameObject& loading = Stretched(root, "LoadingPanel");
    Fill(loading, dialog_look::kBackdropColor);
    dialog_look::Caption(*Place(Child(loading, "LoadingText"), {0.0f, 0.0f}, {400.0f, 60.0f}), "CreateGuildPanelLoading",
                         30.0f, dialog_look::kTitleColor);
    // Starts hidden. OnClickCreate shows it through loadingPanel; the answer, a creation that
    // could not be sent or the panel's destruction hides it again.
    loading.SetActive(false);
    panel->loadingPanel = &loading;
}

void BuildGuildEditMenu(engine::GameObject& root) {
    // Has to sit on the same object as GuildEditMenu, because OnClickConfirmEdit looks for it
    // there to close the menu.
    auto* menuBase = root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    dialog_look::Card(root, kEditCard);
    auto* menu = root.AddComponent<GuildEditMenu>();
    dialog_look::Title(root, "TitleText", "GuildEditMenuTitle", kEditCard);
    // The main information spans -25 to 225 and the options -156 to -64, which leaves 39 between
    // them and the lower part of the card for the buttons.
    menu->mainInfoInput = MainInfo(root, {0.0f, 100.0f});
    menu->optionsInput = Options(root, {0.0f, -110.0f});
    // Cancel goes straight to the MenuBase, so no update is sent. Confirm goes through
    // GuildEditMenu, which leaves the menu open while a field is invalid.
    dialog_look::ButtonRow(
        {dialog_look::Button(root, "CancelButton", "GuildEditMenuCancelButton", [menuBase] { menuBase->OnBackClick(); },
                             false),
         dialog_look::Button(root, "ConfirmButton", "GuildEditMenuConfirmButton", [menu] { menu->OnClickConfirmEdit(); })},
        kEditCard);
}

}  // namespace
}  // namespace guild_forms_templates

void RegisterGuildFormsTemplates() {
    engine::Templates& templates = engine::Templates::Get();
    // Each name is the constant its class exposes. GuildEditMenu::Create asks for its menu by that
    // name, so the registration has to come before the first use.
    templates.Register(CreateGuildPanel::PREFAB_NAME, guild_forms_templates::BuildCreateGuildPanel);
    templates.Register(GuildEditMenu::PREFAB_NAME, guild_forms_templates::BuildGuildEditMenu);
}

}  // namespace brenmoor
