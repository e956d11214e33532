/*
 * Drives debug menu rows that reach into the running match, the offline server and the log
 * channels. A row finds its target at the moment of the click, through a scene search, a static
 * instance or DebugMenuServices, and mostly does nothing when the target is absent, so rows may be
 * shown outside a match. Dropdown rows fill a vector of choices and the dropdown in the same
 * order, and a click turns the dropdown value back into a vector index. Rows that leave the menu
 * read their choice first and then go back to the root menu.
 */
#include "devtools/MatchDebugEntries.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/items/TutorialItems.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "offline/server/CollisionManager.h"
#include "offline/server/OfflineFakeServer.h"
#include "offline/spawners/PelletGenerator.h"
#include "offline/tutorial/TutorialManager.h"
#include "presentation/preload/PowerUpPreloaders.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/controls/IActionControls.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/snake/SnakeModel.h"
#include "ui/localization/Localization.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace match_debug_entries {

// Accepts plain digits that fit 32 bits and nothing else: "", "-5", "+5", " 5" and "5x" fail, and
// so does 4294967296, which overflows. The caller's value is written only on success, so a default
// set beforehand survives a failure.
bool IsWholeNumber(std::string_view text, std::uint32_t* value = nullptr) {
    std::uint32_t parsed = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, parsed);
    if (text.empty() || error != std::errc() || ptr != end) return false;
    if (value != nullptr) *value = parsed;
    return true;
}

// The first T of the loaded scenes or of the objects that survive scene loads (where the
// offline match's server keeps its referee and pellets).
template <class T>
T* FindInScenes() {
    if (T* found = engine::FindObjectOfType<T>()) return found;
    // Objects kept across scene loads live in a scene of their own, so its roots are walked one by
    // one when the first search finds nothing.
    for (engine::GameObject* root : engine::SceneManager::Get().DontDestroyOnLoadScene().GetRootGameObjects())
        if (T* found = root->GetComponentInChildren<T>()) return found;
    return nullptr;
}

// Back to the menu under the debug menu, from a row inside it.
void BackToRootMenu(engine::Component& row) {
    if (MenuBase* menu = row.gameObject().GetComponentInParent<MenuBase>()) menu->BackToRootMenu();
}

}  // namespace match_debug_entries

// ---- match rows ----

void SetPelletCountDebugEntry::OnEnable() {
    ToggleButtonsImpl(IsAvailable());
    Refresh();
    if (pelletCountInput != nullptr) {
        pelletCountInput->SetInteractable(IsAvailable());
        // The callback captures this, which is why OnDestroy has to unsubscribe before the row
        // goes away.
        changed_ = pelletCountInput->onValueChanged.Subscribe([this](const std::string& text) {
            OnPelletCountChanged(text);
        });
    }
}

void SetPelletCountDebugEntry::OnDestroy() { changed_.Unsubscribe(); }

// Repairs text that is not a whole number by keeping its digits: "12a3" becomes "123" and "-5"
// becomes "5". With no digits left, or too many for 32 bits, the field falls back to "0". Writing
// without notification keeps the correction from calling this handler again.
void SetPelletCountDebugEntry::OnPelletCountChanged(const std::string& text) {
    if (pelletCountInput == nullptr || match_debug_entries::IsWholeNumber(text)) return;
    std::string digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
    pelletCountInput->SetTextWithoutNotify(match_debug_entries::IsWholeNumber(digits) ? digits : "0");
}

// Gives nullopt for a missing field or unusable text, so that a typed 0 stays distinct from no
// number at all.
std::optional<std::uint32_t> SetPelletCountDebugEntry::TryGetPelletCount() const {
    std::uint32_t value = 0;
    if (pelletCountInput == nullptr || !match_debug_entries::IsWholeNumber(pelletCountInput->text(), &value))
        return std::nullopt;
    return value;
}

// Flips whatever the flag holds now; the green screen row below writes the same flag, so the two
// rows affect each other.
void ToggleCollision::OnClick() {
    if (auto* collisions = match_debug_entries::FindInScenes<CollisionManager>())
        collisions->harmfulCollisionActive = !collisions->harmfulCollisionActive;
}

bool ToggleInvincibilityDebugEntry::IsAvailable() {
    if (ghostPowerUpDescription == nullptr)
        engine::Log::Error("[ToggleInvincibilityDebugEntry] GhostPowerUpDescription is null");
    return false;
}

void ToggleInvincibilityDebugEntry::OnClick() {
    GameController* controller = GameController::instance;
    SnakeManager* snakes = controller != nullptr ? controller->snakeManager() : nullptr;
    SnakeView* snake = snakes != nullptr ? snakes->localPlayerSnake() : nullptr;
    if (snake == nullptr || snake->model() == nullptr) {
        engine::Log::Error("[ToggleInvincibilityDebugEntry] Either the SnakeManager or player Snake is null");
        return;
    }
    if (ghostPowerUpDescription == nullptr) return;
    SnakeModel* model = snake->model();
    // The power-up already held is destroyed before the ghost is added, so the new one does not
    // meet it on the model.
    if (model->powerUpModel != nullptr) model->powerUpModel->ForceDestroy();
    PowerUpModel* ghost = model->AddPowerUp(*ghostPowerUpDescription, true);
    if (ghost == nullptr) return;
    std::unique_ptr<IPreloader> made = ghostPowerUpDescription->CreatePreloader();
    // The member takes ownership only when the preloader really is a GhostPowerUpPreloader, which
    // makes the static_cast below valid; otherwise CreateView gets null. Holding it in the row
    // also keeps the object alive after this method returns, until the next successful click
    // replaces it.
    if (dynamic_cast<GhostPowerUpPreloader*>(made.get()) != nullptr)
        preloader_ = std::move(made);
    else
        preloader_.reset();
    ghost->CreateView(&snake->transform(), model, static_cast<GhostPowerUpPreloader*>(preloader_.get()));
    // Using the power-up comes last, once both the ghost model and its view exist.
    if (model->actionControls != nullptr) model->actionControls->UsePowerUp();
}

void ToggleLevelGreenScreenDebugEntry::OnClick() {
    engine::GameObject* level = nullptr;
    for (engine::GameObject* root : engine::SceneManager::Get().GetActiveScene().GetRootGameObjects())
        if (root->name() == "Level") {
            level = root;
            break;
        }
    // Without a root named "Level" nothing is touched, so camera, pellets and collisions cannot
    // drift out of step with the level.
    if (level == nullptr) return;
    level->SetActive(!level->activeSelf());
    // The level's state after the switch decides all that follows. Hidden means a pure green
    // camera, non-death pellets toggled with false and harmful collisions off; shown means the
    // reverse. Collisions are set rather than flipped, so a choice made with ToggleCollision is
    // overwritten here.
    const bool visible = level->activeSelf();
    if (GameController* controller = GameController::instance) {
        if (visible)
            controller->ResetCameraColor();
        else
            controller->SetCameraColor({0.0f, 1.0f, 0.0f, 1.0f});
    }
    if (auto* pellets = match_debug_entries::FindInScenes<PelletGenerator>()) pellets->ToggleNonDeathPellets(visible);
    if (auto* collisions = match_debug_entries::FindInScenes<CollisionManager>()) collisions->harmfulCollisionActive = visible;
}

void TimeScaleDebugEntry::Start() { RefreshText(); }

void TimeScaleDebugEntry::SetTimeScale() {
    if (timeScaleInputField == nullptr) return;
    const std::string& text = timeScaleInputField->text();
    float value = 0.0f;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to parse, so "2x" is ignored. The finite check is needed because
    // from_chars also reads "nan" and "inf", and a NaN would pass through std::clamp unchanged.
    if (text.empty() || error != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return;
    // Out-of-range numbers are pulled to the nearest limit: 0 becomes 0.1, so the game cannot be
    // frozen from here, and 250 becomes 100.
    engine::Time::SetTimeScale(std::clamp(value, MIN_TIME_SCALE, MAX_TIME_SCALE));
    RefreshText();
}

void TimeScaleDebugEntry::ResetTimeScale() {
    engine::Time::SetTimeScale(1.0f);
    RefreshText();
    // SetTimeScale ignores empty text, so a cleared field leaves the scale at 1.
    if (timeScaleInputField != nullptr) timeScaleInputField->SetText("");
}

// Shows the engine's scale, not the typed text, so a clamped entry appears with its real value.
void TimeScaleDebugEntry::RefreshText() {
    if (timeScaleText != nullptr) timeScaleText->text = engine::Log::Format("Current Time Scale: {0}", engine::Time::timeScale());
}

void ToggleStartGameSpectatorModeDebugEntry::OnEnable() {
    if (toggle != nullptr) toggle->SetEnabled(false);
}

// ---- next-match rows ----

void SelectNextLevelDebugEntry::Awake() {
    availableOnline = false;
    levelDescriptions.clear();
    // "None" takes option 0, so each level's option is one above its index in levelDescriptions;
    // Refresh and OnCompleteClick both rely on this shift.
    std::vector<std::string> names{"None"};
    if (DescriptionDatabase::HasInstance())
        for (LevelDescription& level : DescriptionDatabase::instance().FindDescriptions<LevelDescription>()) {
            levelDescriptions.push_back(&level);
            names.push_back(level.name);
        }
    if (levelsDropdown != nullptr) {
        levelsDropdown->ClearOptions();
        levelsDropdown->AddOptions(names);
    }
}

void SelectNextLevelDebugEntry::Refresh() {
    if (levelsDropdown == nullptr) return;
    int selected = 0;
    const LevelDescription* override = OfflineFakeServer::overrideNextLevelDescription;
    const auto found = std::find(levelDescriptions.begin(), levelDescriptions.end(), override);
    // A level at index 2 selects option 3. No override, or one that is not in the list, shows
    // "None".
    if (override != nullptr && found != levelDescriptions.end())
        selected = 1 + static_cast<int>(found - levelDescriptions.begin());
    levelsDropdown->SetValueWithoutNotify(selected);
}

void SelectNextLevelDebugEntry::OnCompleteClick() {
    // Undoes the shift for "None": option 3 gives index 2, while option 0 or a missing dropdown
    // gives -1, which clears the override below.
    const int index = levelsDropdown != nullptr ? levelsDropdown->value() - 1 : -1;
    match_debug_entries::BackToRootMenu(*this);
    OfflineFakeServer::overrideNextLevelDescription =
        index >= 0 && index < static_cast<int>(levelDescriptions.size()) ? levelDescriptions[index] : nullptr;
}

void StartTutorialDebugEntry::OnEnable() {
    if (engine::Button* first = gameObject().GetComponentInChildren<engine::Button>(true)) first->SetInteractable(false);
    SetEnabled(false);
}

void StartTutorialDebugEntry::Start() {
    tutorials.clear();
    std::vector<std::string> names;
    if (DescriptionDatabase::HasInstance())
        for (TutorialDescription& tutorial : DescriptionDatabase::instance().FindDescriptions<TutorialDescription>()) {
            // There is no "None" option here, so the dropdown value is the index into tutorials
            // without a shift.
            tutorials.push_back(&tutorial);
            names.push_back(tutorial.name);
        }
    if (tutorialsDropdown != nullptr) {
        tutorialsDropdown->ClearOptions();
        tutorialsDropdown->AddOptions(names);
    }
}

void StartTutorialDebugEntry::OnCompleteClick() {
    const int index = tutorialsDropdown != nullptr ? tutorialsDropdown->value() : -1;
    // An empty list or a missing dropdown ends here, with the menu still open.
    if (index < 0 || index >= static_cast<int>(tutorials.size())) return;
    const TutorialDescription* tutorial = tutorials[index];
    match_debug_entries::BackToRootMenu(*this);
    if (TutorialManager* manager = DebugMenuServices::Get().Tutorials()) manager->ForceStartTutorial(tutorial);
}

// ---- tool rows ----

void ToggleDebugChannelDebugEntry::Start() {
    channels.clear();
    for (const engine::EnumMember& member : engine::EnumOf<DebugChannel>()->Members())
        channels.push_back(static_cast<DebugChannel>(member.value));
    Refresh();
}

void ToggleDebugChannelDebugEntry::Refresh() {
    if (channelsDropdown == nullptr) return;
    // Rebuilding the options would lose the selection, so it is read before ClearOptions and put
    // back afterwards without raising a change event. The rebuild is needed because the "+" or "-"
    // for an enabled or disabled channel is part of the option text.
    const int selected = channelsDropdown->value();
    std::vector<std::string> texts;
    for (DebugChannel channel : channels)
        texts.push_back(engine::Log::Format("{0} {1}", DebugUtils::IsChannelDisabled(channel) ? "-" : "+",
                                            std::string(engine::EnumName(channel))));
    channelsDropdown->ClearOptions();
    channelsDropdown->AddOptions(texts);
    channelsDropdown->SetValueWithoutNotify(selected);
}

void ToggleDebugChannelDebugEntry::OnCompleteClick() {
    const int index = channelsDropdown != nullptr ? channelsDropdown->value() : -1;
    if (index >= 0 && index < static_cast<int>(channels.size())) {
        // The channel is switched before the channels are written, so that the new state is what
        // gets stored; the Refresh that follows updates its sign.
        DebugUtils::ToggleChannel(channels[index]);
        DebugUtils::WriteChannels();
    }
    Refresh();
}

Localization* MainLocalizationAsteriskDebugEntry::localization() const {
    return DebugMenuServices::Get().CurrentLocalization();
}

}  // namespace brenmoor
