#pragma once
// Debug rows that act on the running match (collision, invincibility, green screen, pellet
// count, time scale), choose the next offline match or tutorial, switch log channels and test
// the localisation. Rows derived from GameDebugEntry or UserDebugEntry come up disabled; the
// others act whenever shown.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/utils/DebugUtils.h"
#include "devtools/DebugMenu.h"
#include "engine/Event.h"
#include "ui/localization/LocalizeText.h"

namespace brenmoor {

class GhostPowerUpDescription;
class IPreloader;
class LevelDescription;
class TutorialDescription;

class SetPelletCountDebugEntry : public GameDebugEntry {
public:
    engine::InputField* pelletCountInput = nullptr;

    void OnEnable() override;
    void OnDestroy() override;
    // Keeps the input a whole unsigned number.
    void OnPelletCountChanged(const std::string& text);
    std::optional<std::uint32_t> TryGetPelletCount() const;
    void OnSetClick() {}

private:
    engine::Subscription changed_;
};

class ToggleCollision : public GameDebugEntry {
public:
    void OnClick();
};

class ToggleInvincibilityDebugEntry : public GameDebugEntry {
public:
    const GhostPowerUpDescription* ghostPowerUpDescription = nullptr;

    bool IsAvailable() override;
    void OnClick();

private:
    std::unique_ptr<IPreloader> preloader_;
};

class ToggleLevelGreenScreenDebugEntry : public GameDebugEntry {
public:
    void OnClick();
};

class TimeScaleDebugEntry : public UserDebugEntry {
public:
    static constexpr float MIN_TIME_SCALE = 0.1f;
    static constexpr float MAX_TIME_SCALE = 100.0f;

    engine::InputField* timeScaleInputField = nullptr;
    engine::Text* timeScaleText = nullptr;

    void Start() override;
    void SetTimeScale();
    void ResetTimeScale();

private:
    void RefreshText();
};

class ToggleStartGameSpectatorModeDebugEntry : public engine::Component {
public:
    engine::Toggle* toggle = nullptr;

    void OnEnable() override;
    void OnModeChanged(bool /*value*/) {}
};

class SelectNextLevelDebugEntry : public DebugEntry {
public:
    engine::Dropdown* levelsDropdown = nullptr;
    std::vector<const LevelDescription*> levelDescriptions;

    void Awake() override;
    void Refresh() override;
    void OnCompleteClick();
};

class StartTutorialDebugEntry : public engine::Component {
public:
    engine::Dropdown* tutorialsDropdown = nullptr;
    std::vector<const TutorialDescription*> tutorials;

    void OnEnable() override;
    void Start() override;
    void OnCompleteClick();
};

class ToggleDebugChannelDebugEntry : public engine::Component {
public:
    engine::Dropdown* channelsDropdown = nullptr;
    std::vector<DebugChannel> channels;

    void Start() override;
    void Refresh();
    // Switches the chosen channel and stores the mask.
    void OnCompleteClick();
};

// The localisation library's asterisk row, given the main controller's localisation. (A name of
// its own: the library's row ships in every build.)
class MainLocalizationAsteriskDebugEntry final : public ToggleAsteriskLocalizationDebugEntry {
public:
    Localization* localization() const override;
};

// The match, next-match and tool rows of the debug menu.
void AddMatchDebugRows(engine::GameObject& column);

}  // namespace brenmoor
