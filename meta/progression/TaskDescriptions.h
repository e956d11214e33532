/*
 * Declares one class per kind of task, each bound through its TypedTaskDescription argument to the
 * message type it listens to. The fields are the configured filter, and CanProgress applies them
 * to a single message without changing the task. Each class repeats the base's CanProgress with a
 * using-declaration, because the typed override would otherwise hide the base's overloads of that
 * name. Classes whose text shows a configured value also override SetDescriptionReplacementTokens.
 * What a default value means differs by class: in some it accepts anything, in others it blocks
 * progress.
 */
#pragma once
// The kinds of task: each moves on with one kind of game-event message that passes its filter.
#include <cstdint>

#include "core/events/GameEventEnums.h"
#include "core/events/GameEventMessages.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/items/TypedMessageBases.h"

namespace brenmoor {

// The concrete power-up description classes are equal: any two records of one class count as
// the same power-up.
bool IsSamePowerUpClass(const PowerUpDescription* a, const PowerUpDescription* b);

// Filters on the game mode alone; who became the longest snake is not examined here.
class BecomeLongestSnakeTaskDescription : public TypedTaskDescription<BecomeLongestSnakeMessage> {
public:
    // Null matches no mode, so the task cannot progress until this is set.
    const GameModeDescription* gameModeDescription = nullptr;
    using TypedTaskDescription::CanProgress;
    bool CanProgress(const BecomeLongestSnakeMessage& message) const override;
    BRENMOOR_REFLECT(BecomeLongestSnakeTaskDescription, TypedTaskDescription<BecomeLongestSnakeMessage>,
                     gameModeDescription)
};
BRENMOOR_REGISTER(BecomeLongestSnakeTaskDescription)

class CollectPelletWithPowerUpTaskDescription : public TypedTaskDescription<PelletEatenMessage> {
public:
    // Required here: null refuses every pellet, unlike in UsePowerUpTaskDescription, where null
    // accepts any power-up.
    const PowerUpDescription* powerUpDescription = nullptr;
    using TypedTaskDescription::CanProgress;
    // Looks at the power-up active when the pellet was eaten, as carried by the message, and
    // accepts regular pellets only.
    bool CanProgress(const PelletEatenMessage& message) const override;
    void SetDescriptionReplacementTokens(ILocalization& localization) const override;
    BRENMOOR_REFLECT(CollectPelletWithPowerUpTaskDescription, TypedTaskDescription<PelletEatenMessage>,
                     powerUpDescription)
};
BRENMOOR_REGISTER(CollectPelletWithPowerUpTaskDescription)

class CollectPowerUpTaskDescription : public TypedTaskDescription<PowerUpCollectedMessage> {
public:
    using TypedTaskDescription::CanProgress;
    // There is no filter: each collected power-up counts, whatever its class.
    bool CanProgress(const PowerUpCollectedMessage&) const override { return true; }
    BRENMOOR_REFLECT(CollectPowerUpTaskDescription, TypedTaskDescription<PowerUpCollectedMessage>)
};
BRENMOOR_REGISTER(CollectPowerUpTaskDescription)

class EatPelletTaskDescription : public TypedTaskDescription<PelletEatenMessage> {
public:
    // Switches the type filter on. While it is false the type below is ignored, so the default
    // type does not restrict the task to regular pellets.
    bool checkType = false;
    PelletType type = PelletType::Regular;
    using TypedTaskDescription::CanProgress;
    // With checkType false every pellet passes; with it true and type Regular, only regular
    // pellets do.
    bool CanProgress(const PelletEatenMessage& message) const override { return !checkType || message.type() == type; }
    BRENMOOR_REFLECT(EatPelletTaskDescription, TypedTaskDescription<PelletEatenMessage>, checkType, type)
};
BRENMOOR_REGISTER(EatPelletTaskDescription)

class FireBallHitTaskDescription : public TypedTaskDescription<FireBallHitMessage> {
public:
    // Head hits only; otherwise head and body hits alike.
    bool headshot = false;
    using TypedTaskDescription::CanProgress;
    // A head hit passes in both settings, and headshot only shuts out body hits. A body hit
    // therefore passes with headshot false and fails with it true, and a message with neither flag
    // fails in both.
    bool CanProgress(const FireBallHitMessage& message) const override {
        return message.isHeadshot() || (!headshot && message.isBodyshot());
    }
    BRENMOOR_REFLECT(FireBallHitTaskDescription, TypedTaskDescription<FireBallHitMessage>, headshot)
};
BRENMOOR_REGISTER(FireBallHitTaskDescription)

class KillLongestSnakeTaskDescription : public TypedTaskDescription<KillLongestSnakeMessage> {
public:
    // Compared with the mode in the message; null blocks progress and does not stand for any mode.
    const GameModeDescription* gameModeDescription = nullptr;
    using TypedTaskDescription::CanProgress;
    bool CanProgress(const KillLongestSnakeMessage& message) const override;
    BRENMOOR_REFLECT(KillLongestSnakeTaskDescription, TypedTaskDescription<KillLongestSnakeMessage>,
                     gameModeDescription)
};
BRENMOOR_REGISTER(KillLongestSnakeTaskDescription)

class KillSnakeTaskDescription : public TypedTaskDescription<SnakeKillMessage> {
public:
    // Any accepts every kill reason; another value must equal the message's kill reason exactly.
    SnakeDeathType deathType = SnakeDeathType::Any;
    // 1: the victim was longer, -1: shorter, 0: any.
    int32_t sizeSign = 0;
    // 0: any.
    int32_t killCount = 0;
    using TypedTaskDescription::CanProgress;
    // Combines the three fields with a logical and, so the defaults together let every kill
    // through and each field set narrows the task further.
    bool CanProgress(const SnakeKillMessage& message) const override;
    void SetDescriptionReplacementTokens(ILocalization& localization) const override;
    BRENMOOR_REFLECT(KillSnakeTaskDescription, TypedTaskDescription<SnakeKillMessage>, deathType, sizeSign, killCount)
};
BRENMOOR_REGISTER(KillSnakeTaskDescription)

class KillStreakTaskDescription : public TypedTaskDescription<KillStreakMessage> {
public:
    // Zero is no wildcard here, unlike killCount in KillSnakeTaskDescription: it would match only
    // a message whose count is zero.
    int32_t killCount = 0;
    using TypedTaskDescription::CanProgress;
    // Tests for equality, not for a minimum. With killCount 3, a message with count 3 passes,
    // while one with count 2 or 4 does not.
    bool CanProgress(const KillStreakMessage& message) const override { return message.killCount() == killCount; }
    void SetDescriptionReplacementTokens(ILocalization& localization) const override;
    BRENMOOR_REFLECT(KillStreakTaskDescription, TypedTaskDescription<KillStreakMessage>, killCount)
};
BRENMOOR_REGISTER(KillStreakTaskDescription)

class OpenChestTaskDescription : public TypedTaskDescription<ChestOpenMessage> {
public:
    using TypedTaskDescription::CanProgress;
    // Any opened chest counts; the message's content is not looked at.
    bool CanProgress(const ChestOpenMessage&) const override { return true; }
    BRENMOOR_REFLECT(OpenChestTaskDescription, TypedTaskDescription<ChestOpenMessage>)
};
BRENMOOR_REGISTER(OpenChestTaskDescription)

class PlayGameModeTaskDescription : public TypedTaskDescription<GamePlayedMessage> {
public:
    // Used for three things: the availability check, the mode filter and the mode's name in the
    // text. Null makes the task unavailable and stops its progress.
    const GameModeDescription* gameModeDescription = nullptr;
    // True demands a won match; false does not demand a loss, it leaves the result open.
    bool win = false;
    // Only while the mode's requirements hold.
    bool IsAvailable(const IRequirementContext& context) const override;
    using TypedTaskDescription::CanProgress;
    bool CanProgress(const GamePlayedMessage& message) const override;
    void SetDescriptionReplacementTokens(ILocalization& localization) const override;
    BRENMOOR_REFLECT(PlayGameModeTaskDescription, TypedTaskDescription<GamePlayedMessage>, gameModeDescription, win)
};
BRENMOOR_REGISTER(PlayGameModeTaskDescription)

class ReachSnakeLengthTaskDescription : public TypedTaskDescription<SnakeDeadMessage> {
public:
    // The mode must match as well as the length, so a long enough snake in another mode does not
    // count.
    const GameModeDescription* gameModeDescription = nullptr;
    // The smallest maximum pellet count that passes. Even at 0 the message must carry a count.
    uint32_t pelletCount = 0;
    using TypedTaskDescription::CanProgress;
    // Judged on the death message, by the maximum that it carries, so reaching the length has no
    // effect on this task before that message arrives.
    bool CanProgress(const SnakeDeadMessage& message) const override;
    void SetDescriptionReplacementTokens(ILocalization& localization) const override;
    BRENMOOR_REFLECT(ReachSnakeLengthTaskDescription, TypedTaskDescription<SnakeDeadMessage>, gameModeDescription,
                     pelletCount)
};
BRENMOOR_REGISTER(ReachSnakeLengthTaskDescription)

class RevengeTaskDescription : public TypedTaskDescription<RevengeMessage> {
public:
    using TypedTaskDescription::CanProgress;
    // Accepts each revenge message unfiltered.
    bool CanProgress(const RevengeMessage&) const override { return true; }
    BRENMOOR_REFLECT(RevengeTaskDescription, TypedTaskDescription<RevengeMessage>)
};
BRENMOOR_REGISTER(RevengeTaskDescription)

class UsePowerUpTaskDescription : public TypedTaskDescription<PowerUpUsedMessage> {
public:
    // None: any power-up.
    const PowerUpDescription* powerUpDescription = nullptr;
    using TypedTaskDescription::CanProgress;
    // Compares classes, not records: a task set to one record also accepts use of another record
    // of the same concrete class.
    bool CanProgress(const PowerUpUsedMessage& message) const override;
    void SetDescriptionReplacementTokens(ILocalization& localization) const override;
    BRENMOOR_REFLECT(UsePowerUpTaskDescription, TypedTaskDescription<PowerUpUsedMessage>, powerUpDescription)
};
BRENMOOR_REGISTER(UsePowerUpTaskDescription)

}  // namespace brenmoor
