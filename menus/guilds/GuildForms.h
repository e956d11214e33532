#pragma once
// The widgets with which a player describes a guild (an emblem carousel, option carousels for
// the join policy, play style and language, a name and a description checked for length and
// filtered words as they are typed) and the two screens made of them: the creation tab, which
// shows the price and creates the guild, and the owner's edit menu. The option carousels also
// serve the guild finder as search filters. Lengths count UTF-16 units, after trimming.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/nodes/GuildLibrary.h"
#include "data/nodes/GuildNodes.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "social/guilds/library/Guild.h"

namespace brenmoor::engine {
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace brenmoor::engine

namespace brenmoor {

class BrenmoorLocalUser;
class CostDescription;
class CostField;
class GuildAvatarDescription;
class GuildManager;
class IGuildRequest;
class ProfanityFilterDescription;

// What the forms reach of the running application (the root sets it).
struct GuildFormsServices {
    std::function<GuildManager*()> guildManager;
    std::function<BrenmoorLocalUser*()> localUser;
    // Opens the info menu of the given guild; unset, a private guild's creation opens nothing.
    std::function<void(const guilds::IGuild& guild)> openGuildInfo;
    static GuildFormsServices& Get();
};

// A carousel of options stepped through with two arrows. With no options at all the index stays
// at 0 and nothing is shown.
class BaseGuildInput : public engine::Component {
public:
    int32_t currentIndex = 0;

    virtual int32_t numOptions() const = 0;
    // Shows the option at currentIndex.
    virtual void RefreshOption() = 0;

    // The arrows; each wraps around the ends.
    void OnClickNext();
    void OnClickPrevious();
};

class GuildOptionInput : public BaseGuildInput {
public:
    engine::Text* selectedOptionText = nullptr;
    // Display names.
    std::vector<std::string> options;

    // An index outside the options selects the first one.
    void Initialise(std::vector<std::string> options, int32_t currentIndex);
    int32_t numOptions() const override { return static_cast<int32_t>(options.size()); }
    void RefreshOption() override;
    // Selects the option at `index` (the first one when outside the options).
    void RefreshOption(int32_t index);
    // The name shown (empty without options).
    std::string selectedOption() const;
};

class GuildAvatarInput : public BaseGuildInput {
public:
    engine::Image* avatar = nullptr;
    // The selectable emblems (every one not hidden, in the database's order), read when created.
    std::vector<const GuildAvatarDescription*> avatarDescriptions;

    void Awake() override;
    void Initialise();
    int32_t numOptions() const override { return static_cast<int32_t>(avatarDescriptions.size()); }
    void RefreshOption() override;
    // Selects the emblem with that id; an id of no selectable emblem selects the first one.
    void RefreshOption(int32_t avatarId);
    // None without emblems.
    const GuildAvatarDescription* selectedAvatarDescription() const;
    // The sprite last shown (empty: none).
    const std::string& sprite() const { return sprite_; }

private:
    void LoadAvatarDescriptions();
    std::string sprite_;
    bool loaded_ = false;
};

// The join policy, play style and language pickers.
class GuildOptionsInput : public engine::Component {
public:
    GuildOptionInput* joinPolicyInput = nullptr;
    GuildOptionInput* playStyleInput = nullptr;
    GuildOptionInput* languageInput = nullptr;

    // Only Private is ever excluded (the last policy), so positions map straight to values.
    void Initialise(bool includeAnyJoinPolicy, bool includeAnyPlayStyle, bool includeAnyLanguage,
                    bool anyLanguageIsDefault, const std::vector<JoinPolicy>& excludedJoinPolicies = {});

    // With the any choice first: index 0 reads as none.
    std::optional<JoinPolicy> anySelectedJoinPolicy() const;
    void anySelectedJoinPolicy(std::optional<JoinPolicy> value);
    JoinPolicy selectedJoinPolicy() const;
    void selectedJoinPolicy(JoinPolicy value);
    std::optional<PlayStyle> anySelectedPlayStyle() const;
    void anySelectedPlayStyle(std::optional<PlayStyle> value);
    PlayStyle selectedPlayStyle() const;
    void selectedPlayStyle(PlayStyle value);
    // With the any choice first: empty for any; a code not in the table writes as any.
    std::string anySelectedLanguage() const;
    void anySelectedLanguage(const std::string& value);
    std::string selectedLanguage() const;
    void selectedLanguage(const std::string& value);

    // The language codes in table order, as the pickers were made.
    const std::vector<std::string>& languageCodes() const { return languageCodes_; }

private:
    std::vector<std::string> languageCodes_;
};

// A text field checked, as of its last Refresh, for its bounds (after trimming) and for
// filtered words; its feedback names the first rule broken.
class GuildInputField : public engine::Component {
public:
    engine::InputField* inputField = nullptr;
    engine::GameObject* feedbackPanelRoot = nullptr;
    engine::Text* feedbackText = nullptr;
    std::string inputTooShortLocKey;
    std::string inputTooLongLocKey;
    std::string inputGenericWrongLocKey;
    // Looked up in the description database on first use.
    const ProfanityFilterDescription* profanityFilter = nullptr;
    int32_t minLength = 0;
    int32_t maxLength = 0;
    std::optional<std::string> internalValue;

    void Awake() override;
    void OnDestroy() override;

    void Initialise(int32_t minLength, int32_t maxLength, const std::string& value);
    // Trims the input's text into the value and shows or hides the feedback.
    void Refresh();
    std::string value() const { return internalValue.value_or(std::string()); }
    void value(const std::string& text);
    bool valid() const;
    bool inputTooShort() const;
    bool inputTooLong() const;
    bool inputContainsFilterWords() const;
    bool feedbackShown() const { return feedbackShown_; }

private:
    const ProfanityFilterDescription* filter();
    std::string fallbackText_;  // without an input field
    bool feedbackShown_ = false;
    engine::Subscription changed_;
};

// The emblem, name and description of a guild.
class GuildMainInfoInput : public engine::Component {
public:
    GuildAvatarInput* avatarInput = nullptr;
    GuildInputField* nameInput = nullptr;
    GuildInputField* descriptionInput = nullptr;

    // The bounds come from the guild rules; without an emblem id the current one stays.
    void Initialise(std::optional<int32_t> avatarId, const std::string& name, const std::string& description);
    void Refresh();
    bool valid() const;
    // The selected emblem's id (0 without emblems).
    int32_t avatarId() const;
    std::string name() const;
    std::string description() const;
};

// The guild finder's creation tab.
class CreateGuildPanel : public engine::Component {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Socials/Guilds/CreateGuildPanel";

    GuildMainInfoInput* mainInfoInput = nullptr;
    GuildOptionsInput* extraOptions = nullptr;
    CostField* costField = nullptr;
    engine::GameObject* loadingPanel = nullptr;
    BrenmoorLocalUser* localUser = nullptr;
    GuildManager* guildManager = nullptr;
    std::shared_ptr<IGuildRequest> request;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The guild manager's creation price (none without guild rules).
    std::unique_ptr<CostDescription> cost() const;
    // Refuses invalid fields and an unaffordable price (opening its not-enough menu), else sends.
    void OnClickCreate();
    bool loading() const { return request != nullptr; }

private:
    void OnCreated(const IOwnDetailGuildResultNode* result);
    void ShowLoading(bool shown);

    bool initialised_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The owner's editor of the own guild.
class GuildEditMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Socials/Guilds/GuildEditMenu";

    GuildMainInfoInput* mainInfoInput = nullptr;
    GuildOptionsInput* optionsInput = nullptr;
    GuildManager* guildManager = nullptr;

    // Over the top menu, showing the guild.
    static GuildEditMenu* Create(const guilds::IGuild& guild);
    void Awake() override;
    void Show(const guilds::IGuild& guild);
    // Valid fields send the update and close the menu at once.
    void OnClickConfirmEdit();
};

// The guild record the forms describe (no id, no members).
std::unique_ptr<guilds::Guild> BuildGuildRecord(const GuildMainInfoInput& mainInfo, const GuildOptionsInput& options);

// The forms' templates (the creation tab, the edit menu and their widgets).
void RegisterGuildFormsTemplates();

}  // namespace brenmoor
