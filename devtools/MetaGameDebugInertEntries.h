/*
 * Declares debug rows in three groups, told apart by base class: UserDebugEntry, DebugEntry and
 * plain engine::Component. A press ends in an empty inline handler, so what still acts is the
 * widget gating in two ToggleButtonsImpl overrides, the manager lookup in one Awake, and a chain
 * of calls that discards its message. The widget pointers start null, and the overrides check them
 * before use.
 */
#pragma once
// Debug rows that keep their fields and widgets but whose buttons do nothing: their handlers
// are empty on purpose, so pressing them changes no state. Their bases still decide their gating.
#include <cstdint>
#include <string>

#include "devtools/DebugMenu.h"
#include "engine/Component.h"

namespace brenmoor::engine {
// Names are enough here because the rows hold only pointers to these widgets; code that calls into
// one needs its full header.
class Button;
class InputField;
class Text;
}  // namespace brenmoor::engine

namespace brenmoor {

class IAdPrivacyManager;

// ---- rows that need the local user ----

class ClearTargetedOfferDebugEntry : public UserDebugEntry {
public:
    engine::Text* feedbackText = nullptr;
    void OnClick() {}
};

class GrantTapJoyRewardDebugEntry : public UserDebugEntry {
public:
    engine::InputField* inputField = nullptr;
    void OnClick() {}
};

class OffsetGameTimeDebugEntry : public UserDebugEntry {
public:
    float secondsTimeOffset = 0.0f;
    void OnClick() {}
};

class ResetGameTimeOffsetDebugEntry : public UserDebugEntry {
public:
    void OnClick() {}
};

class ResetCurrenciesDebugEntry : public UserDebugEntry {
public:
    void OnClick() {}
    // Leaves the item's count as it is; the cast just marks the parameter as used.
    void ResetItemStackableCount(int32_t itemId) { (void)itemId; }
};

class SendGiftMessageDebugEntry : public UserDebugEntry {
public:
    engine::InputField* message = nullptr;
    // Keeps the message field's interactable state in step with the row's.
    void ToggleButtonsImpl(bool enabled) override;
    void OnSendClick() {}
};

class SkipToLevelDebugEntry : public UserDebugEntry {
public:
    engine::InputField* levelInputField = nullptr;
    // This class's ToggleButtonsImpl switches the level field and does not touch this button.
    engine::Button* skipButton = nullptr;
    void ToggleButtonsImpl(bool enabled) override;
    void OnSkipClick() {}
};

class UnlockAllGameModesDebugEntry : public UserDebugEntry {
public:
    void OnClick() {}
};

class WeeklyChallengeAddPointsDebugEntry : public UserDebugEntry {
public:
    int points = 0;
    void OnClick() {}
};

// ---- rows gated by the entry base ----

class AdProvidersInfoDebugEntry : public DebugEntry {
public:
    void OnClick() {}
};

class GenerateTestCrashDebugEntry : public DebugEntry {
public:
    // Answers false itself instead of relying on the base, so a change to DebugEntry's own test
    // would not make this row available.
    bool IsAvailable() override { return false; }
    void OnClick() {}
};

class GetUserIdInfoDebugEntry : public DebugEntry {
public:
    void OnClick() {}
};

class SoftRestartDebugEntry : public DebugEntry {
public:
    void OnClick() {}
};

// ---- rows derived from the engine's component ----

class AdPrivacyInfoDebugEntry : public engine::Component {
public:
    engine::Text* feedback1 = nullptr;
    engine::Text* feedback2 = nullptr;
    // Filled in Awake from the debug services; null before that, and afterwards too if no
    // controller was running.
    IAdPrivacyManager* adPrivacyManager = nullptr;
    void Awake() override;
    void OnClick() {}
};

class DeleteAllPreferencesDebugEntry : public engine::Component {
public:
    void OnClick() {}
};

class FakeAssetDownloadDebugEntry : public engine::Component {
public:
    void OnClick() {}
};

class RequestIdfaDebugEntry : public engine::Component {
public:
    engine::Text* feedback = nullptr;
    void OnClick() {}
};

class SetRecommendedClientVersionDebugEntry : public engine::Component {
public:
    engine::InputField* versionInput = nullptr;
    void OnSetClick() {}
    void OnResetClick() {}
};

class ShowSaveDataCorruptionMenuDebugEntry : public engine::Component {
public:
    void OnClick() {}
};

class ShowServerErrorReloadMenuDebugEntry : public engine::Component {
public:
    void OnClick() {}
};

class ShowServerMaintenanceMenuDebugEntry : public engine::Component {
public:
    void OnClick() {}
};

class ShowSessionInvalidMenuDebugEntry : public engine::Component {
public:
    void OnClick() {}
};

class ShowUpdateGameMenuDebugEntry : public engine::Component {
public:
    void OnShowMenuClick() {}
};

class ThrowExceptionDebugEntry : public engine::Component {
public:
    engine::InputField* messageInputField = nullptr;
    void OnClick() {}
};

class ThrowLongStacktraceExceptionDebugEntry : public engine::Component {
public:
    engine::InputField* messageInputField = nullptr;
    void OnClick() {}
    // A deep call chain that throws nothing.
    void ThrowException(const std::string& message);

private:
    // Each link calls the next, A to D, so one ThrowException call goes five methods deep and
    // comes back with the message unused.
    void ThrowExceptionA(const std::string& message);
    void ThrowExceptionB(const std::string& message);
    void ThrowExceptionC(const std::string& message);
    void ThrowExceptionD(const std::string& message);
};

}  // namespace brenmoor
