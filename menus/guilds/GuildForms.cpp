/*
 * Runs the forms in which a player describes a guild and turns what they hold into a guild record
 * to create or update. A screen fills its widgets through their Initialise methods, the player's
 * clicks and typing change the carousels' index and the fields' stored value, and BuildGuildRecord
 * reads those back on confirmation. Initialise comes first, since it resets the choices that the
 * selecting setters then change. Creation is asynchronous and the panel holds its request until
 * the answer arrives, whereas the edit menu sends its update and closes. The guild manager and the
 * local user come from one shared GuildFormsServices, and either may be absent.
 */
#include "menus/guilds/GuildForms.h"

#include <utility>

#include "core/utils/ImageExtensions.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GuildDescription.h"
#include "data/descriptions/ProfanityFilterDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Costs.h"
#include "data/nodes/GuildResultInterfaces.h"
#include "data/utils/GuildUtils.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "menus/common/ConfirmMenu.h"
#include "menus/guilds/GuildDialogs.h"
#include "social/GuildManager.h"
#include "social/NameInputField.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/CostFields.h"

namespace brenmoor {

// Built on the first call and shared from then on. Its functions start empty, so the code here
// tests them before calling.
GuildFormsServices& GuildFormsServices::Get() {
    static GuildFormsServices services;
    return services;
}

namespace guild_forms {
namespace {

// Calling an empty std::function throws, so an unset source is reported as no manager instead.
GuildManager* ServicesGuildManager() {
    const auto& source = GuildFormsServices::Get().guildManager;
    return source ? source() : nullptr;
}

BrenmoorLocalUser* ServicesLocalUser() {
    const auto& source = GuildFormsServices::Get().localUser;
    return source ? source() : nullptr;
}

void ShowIf(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// Positions beyond the list select the first entry, so the index never leaves it.
int32_t Within(int32_t index, int32_t count) { return index >= 0 && index < count ? index : 0; }

}  // namespace
}  // namespace guild_forms

// ---- carousels ----

void BaseGuildInput::OnClickNext() {
    const int32_t count = numOptions();
    // The remainder wraps past the end: with 3 options, index 2 gives 3 % 3 = 0. An empty list is
    // handled apart, because a remainder by zero is undefined.
    currentIndex = count > 0 ? (currentIndex + 1) % count : 0;
    RefreshOption();
}

void BaseGuildInput::OnClickPrevious() {
    const int32_t count = numOptions();
    // Index 0 steps back to the last option, 2 of 3. Without the case for an empty list it would
    // become -1.
    if (count <= 0)
        currentIndex = 0;
    else
        currentIndex = currentIndex < 1 ? count - 1 : currentIndex - 1;
    RefreshOption();
}

void GuildOptionInput::Initialise(std::vector<std::string> names, int32_t index) {
    // The options are replaced first, because numOptions(), against which the index is checked,
    // reads them.
    options = std::move(names);
    currentIndex = guild_forms::Within(index, numOptions());
    RefreshOption();
}

void GuildOptionInput::RefreshOption() {
    // currentIndex is public and the overload below stores it unchecked, so the range is enforced
    // here, before the name is read. With 3 options an index of 7 becomes 0.
    currentIndex = guild_forms::Within(currentIndex, numOptions());
    if (selectedOptionText != nullptr) selectedOptionText->text = selectedOption();
}

void GuildOptionInput::RefreshOption(int32_t index) {
    currentIndex = index;
    RefreshOption();
}

std::string GuildOptionInput::selectedOption() const {
    return currentIndex >= 0 && currentIndex < numOptions() ? options[static_cast<size_t>(currentIndex)] : std::string();
}

void GuildAvatarInput::Awake() { LoadAvatarDescriptions(); }

void GuildAvatarInput::LoadAvatarDescriptions() {
    // Once: a form may initialise its carousel before the carousel itself wakes.
    if (loaded_) return;
    loaded_ = true;
    if (DescriptionDatabase::HasInstance()) avatarDescriptions = GuildUtils::GetActiveGuildAvatarDescriptions();
}

void GuildAvatarInput::Initialise() {
    LoadAvatarDescriptions();
    RefreshOption();
}

void GuildAvatarInput::RefreshOption() {
    currentIndex = guild_forms::Within(currentIndex, numOptions());
    const GuildAvatarDescription* selected = selectedAvatarDescription();
    // Recorded before the image is checked, so sprite() follows the selection even when no image
    // is attached.
    sprite_ = selected != nullptr ? selected->spriteReference : std::string();
    if (avatar == nullptr) return;
    avatar->SetEnabled(selected != nullptr);
    if (sprite_.empty()) return;
    AssetReference reference(sprite_);
    ImageExtensions::LoadSpriteAsync(avatar, reference);
}

// Takes an emblem's id, unlike the option carousel's overload, which takes a position. The search
// needs the list, so it is loaded first.
void GuildAvatarInput::RefreshOption(int32_t avatarId) {
    LoadAvatarDescriptions();
    // An emblem that is no longer selectable (hidden or gone) gives way to the first one.
    currentIndex = 0;
    // Null entries are skipped and the first match wins. With the ids 4, 9 and 12 in the list, id
    // 9 gives index 1 and id 7 leaves 0.
    for (size_t i = 0; i < avatarDescriptions.size(); ++i)
        if (avatarDescriptions[i] != nullptr && avatarDescriptions[i]->id == avatarId) {
            currentIndex = static_cast<int32_t>(i);
            break;
        }
    RefreshOption();
}

const GuildAvatarDescription* GuildAvatarInput::selectedAvatarDescription() const {
    return currentIndex >= 0 && currentIndex < numOptions() ? avatarDescriptions[static_cast<size_t>(currentIndex)]
                                                            : nullptr;
}

// ---- the option pickers ----

void GuildOptionsInput::Initialise(bool includeAnyJoinPolicy, bool includeAnyPlayStyle, bool includeAnyLanguage,
                                   bool anyLanguageIsDefault, const std::vector<JoinPolicy>& excludedJoinPolicies) {
    // The include flags decide which accessors fit later: a list made with an any entry is read
    // and set through the anySelected methods, one without it through the selected methods. Mixing
    // the two shifts the choice by one.
    if (joinPolicyInput != nullptr)
        joinPolicyInput->Initialise(GuildUtils::GetJoinPolicyNames<JoinPolicy>(includeAnyJoinPolicy, &excludedJoinPolicies),
                                    0);
    if (playStyleInput != nullptr)
        playStyleInput->Initialise(GuildUtils::GePlayStyleNames<PlayStyle>(includeAnyPlayStyle), 0);
    const ILocalization* localization = ILocalization::instance();
    // Kept beside the names because the carousel knows only display names. The language accessors
    // turn a position into a code through this list, so its order must match that of the names.
    languageCodes_ = localization != nullptr ? localization->GetSupportedLanguageCodes() : std::vector<std::string>();
    // If the index is still -1 after the call, the carousel falls back to its first entry.
    int32_t languageIndex = -1;
    std::vector<std::string> names = GuildUtils::GetLanguageNames(includeAnyLanguage, anyLanguageIsDefault, languageIndex);
    if (languageInput != nullptr) languageInput->Initialise(std::move(names), languageIndex);
}

namespace guild_forms {
namespace {

int32_t IndexOf(const GuildOptionInput* input) { return input != nullptr ? input->currentIndex : 0; }

void Select(GuildOptionInput* input, int32_t index) {
    if (input != nullptr) input->RefreshOption(index);
}

int32_t PositionOf(const std::vector<std::string>& codes, const std::string& code) {
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == code) return static_cast<int32_t>(i);
    return -1;
}

// A position outside the list gives an empty code. The any accessor relies on this, since its any
// entry arrives here as -1.
std::string CodeAt(const std::vector<std::string>& codes, int32_t position) {
    return position >= 0 && position < static_cast<int32_t>(codes.size()) ? codes[static_cast<size_t>(position)]
                                                                           : std::string();
}

}  // namespace
}  // namespace guild_forms

std::optional<JoinPolicy> GuildOptionsInput::anySelectedJoinPolicy() const {
    const int32_t index = guild_forms::IndexOf(joinPolicyInput);
    // Index 0 is the any entry, so the policies start at 1: index 2 reads as the policy with value
    // 1. A missing picker counts as index 0 and so reads as any too.
    if (index <= 0) return std::nullopt;
    return static_cast<JoinPolicy>(index - 1);
}

void GuildOptionsInput::anySelectedJoinPolicy(std::optional<JoinPolicy> value) {
    // The reverse shift: value 1 selects index 2, and no value selects the any entry at 0.
    guild_forms::Select(joinPolicyInput, value ? static_cast<int32_t>(*value) + 1 : 0);
}

// Without an any entry the position and the enum value are the same number, which holds as long as
// the names are listed in the order of the values, from 0.
JoinPolicy GuildOptionsInput::selectedJoinPolicy() const {
    return static_cast<JoinPolicy>(guild_forms::IndexOf(joinPolicyInput));
}

void GuildOptionsInput::selectedJoinPolicy(JoinPolicy value) {
    guild_forms::Select(joinPolicyInput, static_cast<int32_t>(value));
}

std::optional<PlayStyle> GuildOptionsInput::anySelectedPlayStyle() const {
    const int32_t index = guild_forms::IndexOf(playStyleInput);
    if (index <= 0) return std::nullopt;
    return static_cast<PlayStyle>(index - 1);
}

void GuildOptionsInput::anySelectedPlayStyle(std::optional<PlayStyle> value) {
    guild_forms::Select(playStyleInput, value ? static_cast<int32_t>(*value) + 1 : 0);
}

PlayStyle GuildOptionsInput::selectedPlayStyle() const {
    return static_cast<PlayStyle>(guild_forms::IndexOf(playStyleInput));
}

void GuildOptionsInput::selectedPlayStyle(PlayStyle value) {
    guild_forms::Select(playStyleInput, static_cast<int32_t>(value));
}

std::string GuildOptionsInput::anySelectedLanguage() const {
    // With the codes en and de, index 0 looks up -1 and gives an empty string, while index 2 looks
    // up 1 and gives de.
    return guild_forms::CodeAt(languageCodes_, guild_forms::IndexOf(languageInput) - 1);
}

void GuildOptionsInput::anySelectedLanguage(const std::string& value) {
    // A code not in the table reads as any (-1 + 1).
    guild_forms::Select(languageInput, value.empty() ? 0 : guild_forms::PositionOf(languageCodes_, value) + 1);
}

std::string GuildOptionsInput::selectedLanguage() const {
    return guild_forms::CodeAt(languageCodes_, guild_forms::IndexOf(languageInput));
}

void GuildOptionsInput::selectedLanguage(const std::string& value) {
    // An unknown code gives -1, which the carousel turns into its first language.
    guild_forms::Select(languageInput, guild_forms::PositionOf(languageCodes_, value));
}

// ---- text fields ----

void GuildInputField::Awake() {
    // Each change runs Refresh, so the stored value and the feedback follow the typing. The
    // handler captures this, so OnDestroy ends the subscription before the field is gone.
    if (inputField != nullptr) changed_ = inputField->onValueChanged.Subscribe([this](const std::string&) { Refresh(); });
}

void GuildInputField::OnDestroy() { changed_.Unsubscribe(); }

const ProfanityFilterDescription* GuildInputField::filter() {
    // A failed lookup is not remembered and is tried again on the next call, while a description
    // once found is kept.
    if (profanityFilter == nullptr && DescriptionDatabase::HasInstance())
        profanityFilter = DescriptionDatabase::instance().FindDescription<ProfanityFilterDescription>();
    return profanityFilter;
}

void GuildInputField::Initialise(int32_t min, int32_t max, const std::string& text) {
    minLength = min;
    maxLength = max;
    if (inputField != nullptr) {
        // The engine's limit counts code points, never fewer than the UTF-16 units: it never cuts
        // a text the bounds accept.
        inputField->characterLimit = max > 0 ? max : 0;
        // Set without notification, so that filling the form does not run Refresh and greet the
        // player with an error about an empty name.
        inputField->SetTextWithoutNotify(text);
    } else {
        fallbackText_ = text;
    }
    internalValue = text;
    feedbackShown_ = false;
    guild_forms::ShowIf(feedbackPanelRoot, false);
}

// Replaces the text and the stored value together but leaves the feedback as it was until the next
// Refresh. The text is stored as given, since only Refresh trims.
void GuildInputField::value(const std::string& text) {
    if (inputField != nullptr)
        inputField->SetTextWithoutNotify(text);
    else
        fallbackText_ = text;
    internalValue = text;
}

void GuildInputField::Refresh() {
    // Only the stored value is trimmed. The text on screen keeps its spaces, because writing the
    // trimmed text back would remove the space typed after a first word before the second one
    // begins.
    internalValue = NameInputField::Trim(inputField != nullptr ? inputField->text() : fallbackText_);
    std::string key;
    // The length checks come before the word filter, so a text that is both too long and filtered
    // is reported as too long.
    if (inputTooShort())
        key = inputTooShortLocKey;
    else if (inputTooLong())
        key = inputTooLongLocKey;
    else if (inputContainsFilterWords())
        key = inputGenericWrongLocKey;
    feedbackShown_ = !key.empty();
    if (feedbackShown_ && feedbackText != nullptr) feedbackText->text = GuildUtils::Localize(key);
    guild_forms::ShowIf(feedbackPanelRoot, feedbackShown_);
}

// Both bounds are inclusive: with a minimum of 3, a text of 3 units passes because 3 < 3 is false.
// A character outside the Basic Multilingual Plane, as many emoji are, counts as two units.
bool GuildInputField::inputTooShort() const { return NameInputField::Utf16Length(value()) < minLength; }

bool GuildInputField::inputTooLong() const { return NameInputField::Utf16Length(value()) > maxLength; }

bool GuildInputField::inputContainsFilterWords() const {
    // The lookup fills the profanityFilter cache and so is not const; the cast lets this const
    // check use it. Without a filter description no text is refused for its words.
    const ProfanityFilterDescription* words = const_cast<GuildInputField*>(this)->filter();
    return words != nullptr && words->ContainsFilterWords(value());
}

// Judges the stored value, not the text on screen or the feedback shown. OnClickCreate therefore
// calls Refresh before asking.
bool GuildInputField::valid() const { return !inputTooShort() && !inputTooLong() && !inputContainsFilterWords(); }

// ---- main information ----

void GuildMainInfoInput::Initialise(std::optional<int32_t> avatarId, const std::string& name,
                                    const std::string& description) {
    GuildManager* guilds = guild_forms::ServicesGuildManager();
    // Without a guild manager both bounds are 0, so a text that is not empty counts as too long.
    if (nameInput != nullptr)
        nameInput->Initialise(guilds != nullptr ? guilds->nameMinLength() : 0,
                              guilds != nullptr ? guilds->nameMaxLength() : 0, name);
    if (descriptionInput != nullptr)
        descriptionInput->Initialise(guilds != nullptr ? guilds->descriptionMinLength() : 0,
                                     guilds != nullptr ? guilds->descriptionMaxLength() : 0, description);
    if (avatarInput == nullptr) return;
    if (avatarId)
        avatarInput->RefreshOption(*avatarId);
    else
        avatarInput->Initialise();
}

void GuildMainInfoInput::Refresh() {
    if (nameInput != nullptr) nameInput->Refresh();
    if (descriptionInput != nullptr) descriptionInput->Refresh();
}

bool GuildMainInfoInput::valid() const {
    // Both text fields must be present. A missing emblem carousel does not count against the form;
    // avatarId() then gives 0.
    return nameInput != nullptr && descriptionInput != nullptr && nameInput->valid() && descriptionInput->valid();
}

int32_t GuildMainInfoInput::avatarId() const {
    const GuildAvatarDescription* selected = avatarInput != nullptr ? avatarInput->selectedAvatarDescription() : nullptr;
    return selected != nullptr ? selected->id : 0;
}

std::string GuildMainInfoInput::name() const { return nameInput != nullptr ? nameInput->value() : std::string(); }

std::string GuildMainInfoInput::description() const {
    return descriptionInput != nullptr ? descriptionInput->value() : std::string();
}

// The language is read through the any accessor and the other two directly, which matches the
// flags both screens pass to Initialise (false, false, true, false). A change to those flags has
// to be matched here, or the record would be off by one entry. Nothing is validated here: the
// callers check the main information first.
std::unique_ptr<guilds::Guild> BuildGuildRecord(const GuildMainInfoInput& mainInfo, const GuildOptionsInput& options) {
    auto guild = std::make_unique<guilds::Guild>();
    guild->avatarId(mainInfo.avatarId());
    guild->name(mainInfo.name());
    guild->description(mainInfo.description());
    guild->language(options.anySelectedLanguage());
    guild->joinPolicy(options.selectedJoinPolicy());
    guild->playStyle(options.selectedPlayStyle());
    return guild;
}

// ---- the creation tab ----

void CreateGuildPanel::Awake() {
    localUser = guild_forms::ServicesLocalUser();
    guildManager = guild_forms::ServicesGuildManager();
}

// The caller owns the price it gets. Null means there is none: the cost field is then left alone
// and the check for affordability is skipped.
std::unique_ptr<CostDescription> CreateGuildPanel::cost() const {
    return guildManager != nullptr ? guildManager->creationCost() : nullptr;
}

void CreateGuildPanel::OnEnable() {
    // The fields are filled only on the first enabling, so what the player has entered survives
    // leaving the tab and coming back. The price below is asked for again each time.
    if (!initialised_) {
        initialised_ = true;
        if (mainInfoInput != nullptr) mainInfoInput->Initialise(std::nullopt, std::string(), std::string());
        // The interface language is preselected.
        if (extraOptions != nullptr) extraOptions->Initialise(false, false, true, false);
    }
    if (costField != nullptr)
        if (std::unique_ptr<CostDescription> price = cost()) costField->SetCost(*price);
}

void CreateGuildPanel::ShowLoading(bool shown) { guild_forms::ShowIf(loadingPanel, shown); }

void CreateGuildPanel::OnClickCreate() {
    if (mainInfoInput == nullptr || extraOptions == nullptr || guildManager == nullptr) return;
    // One creation at a time.
    if (request != nullptr) return;
    // Brings the stored values up to date and shows the feedback, so a click refused for a broken
    // rule leaves the reason on screen.
    mainInfoInput->Refresh();
    if (!mainInfoInput->valid()) return;
    std::unique_ptr<CostDescription> price = cost();
    // Checked before the loading panel appears and before request is set, so the player can simply
    // click again once the price is affordable.
    if (price != nullptr && localUser != nullptr && !price->CanAfford(*localUser)) {
        NotEnoughResourceMenus::TryCreate(*localUser, *price, MenuBase::topMenu(), false);
        return;
    }
    ShowLoading(true);
    std::unique_ptr<guilds::Guild> guild = BuildGuildRecord(*mainInfoInput, *extraOptions);
    // The answer may come after the panel is gone. This pointer expires when OnDestroy resets
    // alive_, and the answered flag is shared, so the callback can write it without touching the
    // panel.
    std::weak_ptr<bool> alive = alive_;
    auto answered = std::make_shared<bool>(false);
    std::shared_ptr<IGuildRequest> sent =
        guildManager->CreateGuild(*guild, [this, alive, answered](const IOwnDetailGuildResultNode* result) {
            *answered = true;
            if (alive.expired()) return;
            OnCreated(result);
        });
    // The answer may arrive before CreateGuild returns. OnCreated has then already cleared request
    // and hidden the loading panel; storing the sent request now would leave it set with no answer
    // to come, and later clicks would be refused.
    if (*answered) return;
    if (sent == nullptr) {
        // Nothing could be sent (no guild service): no answer will come.
        ShowLoading(false);
        return;
    }
    request = std::move(sent);
}

void CreateGuildPanel::OnCreated(const IOwnDetailGuildResultNode* result) {
    // Cleared first, so that another creation can be sent whatever the result was.
    request.reset();
    ShowLoading(false);
    if (result != nullptr && result->guildError() != GuildError::None) {
        GuildErrorMenu::Create(result->guildError());
        return;
    }
    if (!IsGuildSuccess(result) || guildManager == nullptr) return;
    const guilds::IGuild* guild = guildManager->guild();
    if (guild == nullptr || guild->joinPolicy() != JoinPolicy::Private) return;
    // The owner of a guild by invitation goes where the invitations are sent.
    if (const auto& open = GuildFormsServices::Get().openGuildInfo) open(*guild);
}

void CreateGuildPanel::OnDestroy() {
    ShowLoading(false);
    // The exchange empties request before Cancel runs, so code that Cancel calls back finds none
    // pending. Resetting alive_ afterwards turns away an answer that still arrives later.
    if (request) std::exchange(request, nullptr)->Cancel();
    alive_.reset();
}

// ---- the edit menu ----

GuildEditMenu* GuildEditMenu::Create(const guilds::IGuild& guild) {
    auto* menu = MenuBase::Create<GuildEditMenu>(PREFAB_NAME, MenuBase::topMenu(), false);
    if (menu != nullptr) menu->Show(guild);
    return menu;
}

void GuildEditMenu::Awake() { guildManager = guild_forms::ServicesGuildManager(); }

void GuildEditMenu::Show(const guilds::IGuild& guild) {
    if (mainInfoInput != nullptr)
        mainInfoInput->Initialise(guild.avatarId(), guild.name().value_or(std::string()),
                                  guild.description().value_or(std::string()));
    if (optionsInput == nullptr) return;
    // Fills the lists and puts the pickers on their defaults, so the guild's own choices have to
    // be set after it. The language list starts with the any entry, which is what a guild without
    // a language selects through its empty code.
    optionsInput->Initialise(false, false, true, false);
    optionsInput->selectedJoinPolicy(guild.joinPolicy());
    optionsInput->selectedPlayStyle(guild.playStyle());
    optionsInput->anySelectedLanguage(guild.language().value_or(std::string()));
}

void GuildEditMenu::OnClickConfirmEdit() {
    if (mainInfoInput == nullptr || optionsInput == nullptr) return;
    if (!mainInfoInput->valid()) return;
    // Built before the menu closes, because it reads the widgets that belong to the menu.
    std::unique_ptr<guilds::Guild> guild = BuildGuildRecord(*mainInfoInput, *optionsInput);
    if (guildManager != nullptr) guildManager->UpdateGuild(*guild);
    // The menu's template puts a MenuBase on this same object, and closing goes through it.
    // Without one, the object is destroyed directly.
    if (auto* menu = gameObject().GetComponent<MenuBase>())
        menu->OnBackClick();
    else
        engine::Destroy(&gameObject());
}

}  // namespace brenmoor
