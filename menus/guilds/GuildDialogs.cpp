/*
 * Opens the small guild dialogs, draws guild emblems, runs the guild badge and builds the
 * templates for them. Each dialog's Create asks MenuBase for the menu by its template address,
 * returns null if none comes back, and otherwise writes its texts through the pointers the
 * matching builder stored. The badge turns a user id into a guild through the guild manager, keeps
 * its own copy and hides itself when there is none. It reaches the application only through the
 * callbacks in GuildDialogServices, so guildManager must be set before a badge awakes, and the
 * templates must be registered before the first dialog or badge is made.
 */
#include "menus/guilds/GuildDialogs.h"

#include <utility>

#include "core/utils/ImageExtensions.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GuildDescription.h"
#include "data/utils/GuildUtils.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "social/GuildManager.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

// One shared object, built on the first call. Its callbacks are empty until the application fills
// them in through the returned reference, so users test them before calling.
GuildDialogServices& GuildDialogServices::Get() {
    static GuildDialogServices services;
    return services;
}

namespace guild_dialogs {
namespace {

// Without a localization instance the key itself is the text, so a dialog shows
// "GuildErrorGeneral" rather than staying blank.
std::string Localize(std::string_view key) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->Get(key) : std::string(key);
}

// The enumerator's name is the lookup key, so renaming an enumerator also changes which text is
// found.
std::string Localize(LocalizationIdentifier identifier) { return Localize(engine::EnumName(identifier)); }

// A null text is skipped, so a template may leave a label out.
void SetText(engine::Text* text, std::string value) {
    if (text != nullptr) text->text = std::move(value);
}

void ShowIf(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace
}  // namespace guild_dialogs

// ---- dialogs ----

GuildErrorMenu* GuildErrorMenu::Create(GuildError error) {
    auto* menu = MenuBase::Create<GuildErrorMenu>(PREFAB_NAME, MenuBase::topMenu(), false);
    if (menu != nullptr) menu->Show(error);
    return menu;
}

void GuildErrorMenu::Show(GuildError error) {
    // A failure whose text names no guild error comes as None: the dialog still says something.
    guild_dialogs::SetText(messageText, error == GuildError::None ? guild_dialogs::Localize(GENERAL_ERROR_KEY)
                                                                  : GuildUtils::GetErrorMessage(error));
}

// When no menu can be made, the callback is dropped without having run; the caller learns this
// only from the null result.
GuildConfirmMenu* GuildConfirmMenu::Create(LocalizationIdentifier titleLocId, std::function<void()> confirmCallback) {
    auto* menu = MenuBase::Create<GuildConfirmMenu>(PREFAB_NAME, MenuBase::topMenu(), false);
    if (menu == nullptr) return nullptr;
    guild_dialogs::SetText(menu->titleText, guild_dialogs::Localize(titleLocId));
    menu->Show(std::move(confirmCallback), nullptr);
    return menu;
}

AlreadyInGuildConfirmMenu* AlreadyInGuildConfirmMenu::Create(const std::string& guildName,
                                                             std::function<void()> confirmCallback) {
    auto* menu = MenuBase::Create<AlreadyInGuildConfirmMenu>(PREFAB_NAME, MenuBase::topMenu(), false);
    if (menu == nullptr) return nullptr;
    if (ILocalization* localization = ILocalization::instance()) {
        // The token table is shared: set right before the one text that reads it.
        localization->SetReplacementToken("guildName", guildName);
        guild_dialogs::SetText(menu->messageText, localization->GetWithReplacementTokens(
                                                      engine::EnumName(LocalizationIdentifier::AlreadyInAClanText)));
    } else {
        // With no localization the guild's name alone is shown: unlike a bare key, it still tells
        // the user which guild is meant.
        guild_dialogs::SetText(menu->messageText, guildName);
    }
    menu->Show(std::move(confirmCallback), nullptr);
    return menu;
}

// Takes no callback, as there is nothing to confirm: the OK button from the template only closes
// the dialog.
GuildSuccessMenu* GuildSuccessMenu::Create(LocalizationIdentifier titleId, LocalizationIdentifier bodyId) {
    auto* menu = MenuBase::Create<GuildSuccessMenu>(PREFAB_NAME, MenuBase::topMenu(), false);
    if (menu == nullptr) return nullptr;
    guild_dialogs::SetText(menu->titleText, guild_dialogs::Localize(titleId));
    guild_dialogs::SetText(menu->bodyText, guild_dialogs::Localize(bodyId));
    return menu;
}

// ---- the emblem ----

void GuildAvatarDisplay::Show(int32_t id) {
    // The id is recorded before the lookup. After Show(7) with no emblem 7, avatarId() gives 7 and
    // sprite() is empty.
    avatarId_ = id;
    sprite_.clear();
    // An id of no emblem (or of another kind of record) shows none.
    if (DescriptionDatabase::HasInstance())
        for (const GuildAvatarDescription& avatar : DescriptionDatabase::instance().FindDescriptions<GuildAvatarDescription>())
            if (avatar.id == id) sprite_ = avatar.spriteReference;
    // The sprite's address is already stored here, so sprite() answers even for a display without
    // an image.
    if (image == nullptr || sprite_.empty()) return;
    AssetReference reference(sprite_);
    ImageExtensions::LoadSpriteAsync(image, reference);
}

// Looks the emblem up before touching any field, where Show stores the id first. That is what
// keeps the old state whole for an unknown id.
void GuildAvatarDisplay::Initialise(int32_t id) {
    const GuildAvatarDescription* found = nullptr;
    if (DescriptionDatabase::HasInstance())
        for (const GuildAvatarDescription& avatar : DescriptionDatabase::instance().FindDescriptions<GuildAvatarDescription>())
            if (avatar.id == id) found = &avatar;
    if (found == nullptr) return;
    avatarId_ = id;
    sprite_ = found->spriteReference;
    if (image != nullptr && !sprite_.empty()) {
        AssetReference reference(sprite_);
        ImageExtensions::LoadSpriteAsync(image, reference);
    }
    // Reached for each known id, even when there is no image or the emblem has no sprite.
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

// ---- the badge ----

void GuildBadge::Awake() {
    // Read once and kept, so a manager set later doesn't reach a badge that is already awake. The
    // test matters because calling an empty std::function throws.
    const auto& source = GuildDialogServices::Get().guildManager;
    guildManager = source ? source() : nullptr;
    // The parts stay hidden until Initialize knows whether there is a lookup to wait for or a
    // guild to show.
    guild_dialogs::ShowIf(guildAvatarDisplay != nullptr ? &guildAvatarDisplay->gameObject() : nullptr, false);
    guild_dialogs::ShowIf(container, false);
    guild_dialogs::ShowIf(loadingIndicator, false);
}

void GuildBadge::CancelRequest() {
    // The member is emptied before Cancel runs, so code reached from Cancel already sees no
    // request, and a second call does nothing.
    if (request_) std::exchange(request_, nullptr)->Cancel();
}

void GuildBadge::Initialize(const std::string& userId, bool isBot) {
    if (isBot) return;
    // A badge can be given another player while a lookup is pending. Without this, the earlier
    // player's answer could arrive last and replace the right guild.
    CancelRequest();
    guild_dialogs::ShowIf(loadingIndicator, true);
    guild_dialogs::ShowIf(container, false);
    if (guildManager == nullptr) {
        // No manager counts as no guild: the badge hides instead of showing the loading mark
        // forever.
        Initialize(nullptr);
        return;
    }
    // A cached guild answers before the call returns (and no handle comes back); destroying the
    // badge cancels a pending answer.
    request_ = guildManager->GetCachedOrRetrieveUserGuild(
        userId, [this](const std::shared_ptr<const BasicGuildResultNode>& result) {
            // Ends the loading state before the badge is redrawn. For a cached guild this runs
            // inside the call above, before request_ is assigned the empty handle, so isLoading()
            // is false either way.
            request_.reset();
            // A missing result and a result without a guild both hide the badge. The guild pointer
            // is needed only during this call, because Initialize copies what it shows.
            Initialize(result != nullptr ? result->GetGuild() : nullptr);
        });
}

void GuildBadge::Initialize(const IBasicGuildNode* guild) {
    if (guild == nullptr) {
        // Dropping the copy also turns OnClick off, so a touch cannot open the guild shown before.
        guildNode_.reset();
        gameObject().SetActive(false);
        return;
    }
    // emplace destroys the previous copy before the new fields are read, so the argument must not
    // be the pointer that guildNode() returned.
    BasicGuildNode& node = guildNode_.emplace();
    node.id = guild->GetId();
    node.avatarId = guild->GetAvatarId();
    node.name = guild->GetName();
    gameObject().SetActive(true);
    // The name is optional; a guild without one shows an empty label.
    guild_dialogs::SetText(nameText, node.name.value_or(std::string()));
    if (guildAvatarDisplay != nullptr) {
        // Awake hid the emblem's object and Show doesn't switch it on, so it is done here.
        guildAvatarDisplay->gameObject().SetActive(true);
        guildAvatarDisplay->Show(node.avatarId);
    }
    guild_dialogs::ShowIf(container, true);
    guild_dialogs::ShowIf(loadingIndicator, false);
}

void GuildBadge::OnClick() {
    if (!guildNode_) return;
    // The callback gets a reference to the badge's own copy, which the next Initialize replaces. A
    // receiver that needs the guild for longer has to copy it.
    if (const auto& open = GuildDialogServices::Get().openGuildInfo) open(*guildNode_);
}

// The lookup's lambda captures this badge by raw pointer, so a pending request must not outlive
// it.
void GuildBadge::OnDestroy() { CancelRequest(); }

// ---- templates ----

namespace guild_dialogs {
namespace {

using dialog_look::Child;
using dialog_look::Fill;
using dialog_look::Place;

constexpr glm::vec2 kBadgeSize{300.0f, 56.0f};
constexpr float kEmblemSize = 48.0f;

// Adds the parts the dialogs share before the builder adds its own component. The MenuBase is
// returned for dialogs whose only button closes them; the confirm dialogs ignore it and close
// through their own handlers.
MenuBase* DialogRoot(engine::GameObject& root) {
    auto* menuBase = root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    dialog_look::Card(root);
    return menuBase;
}

void OkButton(engine::GameObject& root, MenuBase* menuBase) {
    dialog_look::ButtonRow({dialog_look::Button(root, "OkButton", "OkButton", [menuBase] { menuBase->OnBackClick(); })});
}

// Menu is the concrete confirm dialog, which must have OnCancelClick and OnConfirmClick. Only the
// confirm button's text differs between dialogs.
template <class Menu>
void ConfirmButtons(engine::GameObject& root, Menu* menu, const char* confirmKey) {
    dialog_look::ButtonRow(
        {dialog_look::Button(root, "CancelButton", "GuildConfirmMenuCancel", [menu] { menu->OnCancelClick(); }, false),
         dialog_look::Button(root, "ConfirmButton", confirmKey, [menu] { menu->OnConfirmClick(); })});
}

void BuildErrorMenu(engine::GameObject& root) {
    MenuBase* menuBase = DialogRoot(root);
    auto* menu = root.AddComponent<GuildErrorMenu>();
    dialog_look::Title(root, "TitleText", "GuildErrorMenuTitle");
    menu->messageText = dialog_look::Message(root, "MessageText", "");
    OkButton(root, menuBase);
}

void BuildConfirmMenu(engine::GameObject& root) {
    DialogRoot(root);
    auto* menu = root.AddComponent<GuildConfirmMenu>();
    // The question is the title; the code writes it.
    menu->titleText = dialog_look::Message(root, "TitleText", "");
    // Replaces the size Message gave the text, since here it serves as the heading.
    menu->titleText->fontSize = 32.0f;
    ConfirmButtons(root, menu, "GuildConfirmMenuConfirm");
}

// The title is fixed here by its key, while the message waits for Create, which knows the guild's
// name.
void BuildAlreadyInGuildMenu(engine::GameObject& root) {
    DialogRoot(root);
    auto* menu = root.AddComponent<AlreadyInGuildConfirmMenu>();
    dialog_look::Title(root, "TitleText", "AlreadyInGuildConfirmMenuTitle");
    menu->messageText = dialog_look::Message(root, "MessageText", "");
    ConfirmButtons(root, menu, "AlreadyInGuildConfirmMenuJoin");
}

void BuildSuccessMenu(engine::GameObject& root) {
    MenuBase* menuBase = DialogRoot(root);
    auto* menu = root.AddComponent<GuildSuccessMenu>();
    menu->titleText = dialog_look::Title(root, "TitleText", "");
    menu->bodyText = dialog_look::Message(root, "BodyText", "");
    OkButton(root, menuBase);
}

// A row piece: the emblem and the guild's name on a panel, or a loading mark while looked up.
void BuildBadge(engine::GameObject& root) {
    engine::RectOf(root).Place({0.5f, 0.5f}, {0.0f, 0.0f}, kBadgeSize);
    auto* badge = root.AddComponent<GuildBadge>();
    engine::GameObject* container = Place(Child(root, "Container"), {0.0f, 0.0f}, kBadgeSize);
    // The panel keeps taking touches, unlike the emblem on it, because the root that carries the
    // button has no picture of its own.
    Fill(*container, dialog_look::kPanelColor);
    badge->container = container;
    engine::GameObject* emblem =
        Place(Child(*container, "GuildAvatar"), {-kBadgeSize.x / 2.0f + 4.0f + kEmblemSize / 2.0f, 0.0f},
              {kEmblemSize, kEmblemSize});
    badge->guildAvatarDisplay = emblem->AddComponent<GuildAvatarDisplay>();
    badge->guildAvatarDisplay->image = Fill(*emblem, dialog_look::kPrimaryColor);
    badge->guildAvatarDisplay->image->raycastTarget = false;
    // With a width of 300 the emblem covers -146 to -98 and the name -86 to 142, leaving 12
    // between them and 8 at the right edge.
    badge->nameText = dialog_look::Label(*container, "NameText", "", {kEmblemSize / 2.0f + 4.0f, 0.0f},
                                         {kBadgeSize.x - kEmblemSize - 24.0f, kBadgeSize.y - 8.0f}, 24.0f,
                                         dialog_look::kTitleColor);
    badge->nameText->alignment = engine::TextAnchor::MiddleLeft;
    // A sibling of the container with the same rectangle: as its child, the mark would vanish
    // while the container is hidden during a lookup.
    badge->loadingIndicator = Place(Child(root, "LoadingIndicator"), {0.0f, 0.0f}, kBadgeSize);
    dialog_look::Caption(*badge->loadingIndicator, "GuildBadgeLoading", 20.0f, dialog_look::kSecondaryColor);
    // The button stays active without a guild; OnClick does the filtering.
    root.AddComponent<engine::Button>()->onClick.Add([badge] { badge->OnClick(); });
}

}  // namespace
}  // namespace guild_dialogs

// The addresses are the same constants that the Create methods pass to MenuBase, so each dialog
// finds its builder by its class's own PREFAB_NAME.
void RegisterGuildDialogTemplates() {
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(GuildErrorMenu::PREFAB_NAME, guild_dialogs::BuildErrorMenu);
    templates.Register(GuildConfirmMenu::PREFAB_NAME, guild_dialogs::BuildConfirmMenu);
    templates.Register(AlreadyInGuildConfirmMenu::PREFAB_NAME, guild_dialogs::BuildAlreadyInGuildMenu);
    templates.Register(GuildSuccessMenu::PREFAB_NAME, guild_dialogs::BuildSuccessMenu);
    templates.Register(GuildBadge::PREFAB_NAME, guild_dialogs::BuildBadge);
}

}  // namespace brenmoor
