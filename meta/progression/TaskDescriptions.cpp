/*
 * Decides whether a game-event message moves a task on, and fills the placeholders of the task's
 * text. The CanProgress filters read only the message and the task's configured fields, so nothing
 * is remembered from one message to the next. Mode filters share SameMode and power-up filters
 * share IsSamePowerUpClass, which both answer false for a missing description; a task that wants
 * null to mean "any" has to test for it first. The token overrides run the base version and then
 * add their own value.
 */
#include "meta/progression/TaskDescriptions.h"

#include <string>
#include <typeinfo>

#include "core/localization/ILocalization.h"
#include "data/items/IRequirementContext.h"

namespace brenmoor {

namespace {

// A null description matches no mode at all, so a task configured without one stays still instead
// of accepting every mode.
bool SameMode(const GameModeDescription* description, GameMode mode) {
    return description != nullptr && description->gameMode == mode;
}

// The token receives the description's name after translation, not the raw key. With no
// description the token is not set here.
void SetLocalisedToken(ILocalization& localization, const char* token, const Description* description) {
    if (description != nullptr) localization.SetReplacementToken(token, localization.Get(description->name));
}

}  // namespace

// The null tests must come first, because typeid on a dereferenced null pointer throws
// std::bad_typeid. Two nulls therefore count as different, not as equal.
bool IsSamePowerUpClass(const PowerUpDescription* a, const PowerUpDescription* b) {
    return a != nullptr && b != nullptr && typeid(*a) == typeid(*b);
}

bool BecomeLongestSnakeTaskDescription::CanProgress(const BecomeLongestSnakeMessage& message) const {
    return SameMode(gameModeDescription, message.gameMode());
}

// Both the power-up and the pellet must fit: a pellet of another type does not count even while
// the right power-up is active, and a task without a power-up never progresses.
bool CollectPelletWithPowerUpTaskDescription::CanProgress(const PelletEatenMessage& message) const {
    return message.activePowerUpDescription() != nullptr &&
           IsSamePowerUpClass(message.activePowerUpDescription(), powerUpDescription) &&
           message.type() == PelletType::Regular;
}

void CollectPelletWithPowerUpTaskDescription::SetDescriptionReplacementTokens(ILocalization& localization) const {
    TaskDescription::SetDescriptionReplacementTokens(localization);
    SetLocalisedToken(localization, "powerUp", powerUpDescription);
}

bool KillLongestSnakeTaskDescription::CanProgress(const KillLongestSnakeMessage& message) const {
    return SameMode(gameModeDescription, message.gameMode());
}

// Three independent tests that must all pass. With sizeSign 1 and killCount 0, a message with size
// sign 1 passes whatever its kill count, while one with size sign -1, or with no size sign, is
// refused. A message lacking an optional value fails only when the task asks for that value.
bool KillSnakeTaskDescription::CanProgress(const SnakeKillMessage& message) const {
    const bool sizeMatches = sizeSign == 0 || (message.sizeSign() && *message.sizeSign() == sizeSign);
    const bool deathMatches = deathType == SnakeDeathType::Any || deathType == message.killReason();
    const bool killsMatch = killCount == 0 || (message.killCount() && *message.killCount() == killCount);
    return sizeMatches && deathMatches && killsMatch;
}

void KillSnakeTaskDescription::SetDescriptionReplacementTokens(ILocalization& localization) const {
    TaskDescription::SetDescriptionReplacementTokens(localization);
    localization.SetReplacementToken("killCount", std::to_string(killCount));
}

void KillStreakTaskDescription::SetDescriptionReplacementTokens(ILocalization& localization) const {
    TaskDescription::SetDescriptionReplacementTokens(localization);
    localization.SetReplacementToken("killCount", std::to_string(killCount));
}

// The requirements are read from the mode, not from the task, so a change to the mode's
// requirement group also changes when this task is offered. Without a mode the task is
// unavailable.
bool PlayGameModeTaskDescription::IsAvailable(const IRequirementContext& context) const {
    return gameModeDescription != nullptr && gameModeDescription->requirementGroup.IsSatisfied(context);
}

// The result of the match matters only when win is set; otherwise wins and losses count alike.
bool PlayGameModeTaskDescription::CanProgress(const GamePlayedMessage& message) const {
    return SameMode(gameModeDescription, message.gameMode()) && (!win || message.win());
}

void PlayGameModeTaskDescription::SetDescriptionReplacementTokens(ILocalization& localization) const {
    TaskDescription::SetDescriptionReplacementTokens(localization);
    SetLocalisedToken(localization, "gameMode", gameModeDescription);
}

// The limit is inclusive: with pelletCount 500, a maximum of 500 passes and 499 does not. A
// message without a maximum is refused before it is dereferenced. Comparing as double avoids a
// signed-to-unsigned conversion, and a 32-bit count fits a double exactly.
bool ReachSnakeLengthTaskDescription::CanProgress(const SnakeDeadMessage& message) const {
    return SameMode(gameModeDescription, message.gameMode()) && message.maxPelletCount.has_value() &&
           static_cast<double>(*message.maxPelletCount) >= static_cast<double>(pelletCount);
}

void ReachSnakeLengthTaskDescription::SetDescriptionReplacementTokens(ILocalization& localization) const {
    TaskDescription::SetDescriptionReplacementTokens(localization);
    localization.SetReplacementToken("pelletCount", std::to_string(pelletCount));
}

// A null power-up is accepted before the class comparison, which would otherwise answer false for
// it.
bool UsePowerUpTaskDescription::CanProgress(const PowerUpUsedMessage& message) const {
    return powerUpDescription == nullptr || IsSamePowerUpClass(message.powerUpDescription(), powerUpDescription);
}

void UsePowerUpTaskDescription::SetDescriptionReplacementTokens(ILocalization& localization) const {
    TaskDescription::SetDescriptionReplacementTokens(localization);
    SetLocalisedToken(localization, "powerUp", powerUpDescription);
}

}  // namespace brenmoor
