/*
 * Ties achievement classes to description classes through a pair of templates: the achievement
 * names its description and its message type, and the description names its achievement.
 * SupportsImpl answers whether a message counts, and CalculateProgressionImpl, where overridden,
 * how much it adds; a class that overrides neither leaves both answers to TypedAchievement. The
 * descriptions are only declared ahead of their achievements and are defined at the end, by a
 * macro for the plain ones and by hand for the chest one, which carries data of its own.
 */
#pragma once
// The kinds of achievement: each counts one kind of game-event message that passes its filter,
// most by one per message. A description class names each kind in the balance data and makes
// its achievement.
#include <optional>
#include <string>
#include <vector>

#include "core/events/GameEventMessages.h"
#include "data/items/TypedMessageBases.h"

namespace brenmoor {

// A declaration is enough, because only pointers to this class are used here.
class ChestItemDescription;

// ---- power-ups ----

class ActivateMagnetAchievementDescription;
// This class and its description refer to each other as template arguments, so one has to be
// declared before it is defined; the other kinds follow the same order.
class ActivateMagnetAchievement final
    : public TypedAchievement<ActivateMagnetAchievementDescription, PowerUpUsedMessage> {
public:
    using TypedAchievement::TypedAchievement;

protected:
    // A magnet bomb is not a magnet.
    bool SupportsImpl(const PowerUpUsedMessage& message) const override { return message.isMagnetPowerUp(); }
};

// ---- chests ----

class ChestOpenAchievementDescription;

// The filter's body calls IsExcluded, which needs the complete description class, so it cannot
// stand inline at this point.
class ChestOpenAchievement final : public TypedAchievement<ChestOpenAchievementDescription, ChestOpenMessage> {
public:
    using TypedAchievement::TypedAchievement;

protected:
    // The challenge's prize chests never count, listed or not.
    bool SupportsImpl(const ChestOpenMessage& message) const override;
};

// ---- match ends ----

class ClassicModeTimePlayedAchievementDescription;
// Seconds played in Endless, counted when the match ends (early quits too).
class ClassicModeTimePlayedAchievement final
    : public TypedAchievement<ClassicModeTimePlayedAchievementDescription, MatchEndMessage> {
public:
    using TypedAchievement::TypedAchievement;
    // Hours when the target is two hours or more, else minutes, fractions dropped.
    std::string progress() const override;

protected:
    // Tests the tracker and its mode only, not the early-quit flag or the rank that the win kinds
    // look at.
    bool SupportsImpl(const MatchEndMessage& message) const override;
    // The whole seconds from the match's start to now, the processing delay included.
    float CalculateProgressionImpl(const MatchEndMessage& message) const override;
};

class DeathMatchWinAchievementDescription;
// Counts a DeathMatch finished at rank 1 without quitting early. The amount is not overridden, so
// the base class sets it.
class DeathMatchWinAchievement final : public TypedAchievement<DeathMatchWinAchievementDescription, MatchEndMessage> {
public:
    using TypedAchievement::TypedAchievement;

protected:
    // Also false when the message has no stats tracker or the rank is not known yet.
    bool SupportsImpl(const MatchEndMessage& message) const override;
};

class DaruzIdezazWinAchievementDescription;
// Same test as the DeathMatch win with another mode. Both go through one helper in the source
// file, so a change there alters both kinds.
class DaruzIdezazWinAchievement final : public TypedAchievement<DaruzIdezazWinAchievementDescription, MatchEndMessage> {
public:
    using TypedAchievement::TypedAchievement;

protected:
    bool SupportsImpl(const MatchEndMessage& message) const override;
};

// ---- meta-game ----

class CompleteTaskAchievementDescription;
// Has no filter or amount of its own; both come from the base class.
class CompleteTaskAchievement final : public TypedAchievement<CompleteTaskAchievementDescription, CompleteTaskMessage> {
public:
    using TypedAchievement::TypedAchievement;
};

class SnakeMasteryLevelAchievementDescription;
// The level reached is not looked at here, so this class treats a message for a low level like one
// for a high level.
class SnakeMasteryLevelAchievement final
    : public TypedAchievement<SnakeMasteryLevelAchievementDescription, SnakeMasteryLevelUpMessage> {
public:
    using TypedAchievement::TypedAchievement;
};

// ---- in the match ----

class DeathAchievementDescription;
// Nothing in this class checks whose snake died or in which mode.
class DeathAchievement final : public TypedAchievement<DeathAchievementDescription, SnakeDeadMessage> {
public:
    using TypedAchievement::TypedAchievement;
};

class FireBallHeadshotAchievementDescription;
// Takes the same message type as FireBallHitAchievement with a narrower filter, so one headshot
// passes both.
class FireBallHeadshotAchievement final
    : public TypedAchievement<FireBallHeadshotAchievementDescription, FireBallHitMessage> {
public:
    using TypedAchievement::TypedAchievement;

protected:
    bool SupportsImpl(const FireBallHitMessage& message) const override { return message.isHeadshot(); }
};

class FireBallHitAchievementDescription;
class FireBallHitAchievement final : public TypedAchievement<FireBallHitAchievementDescription, FireBallHitMessage> {
public:
    using TypedAchievement::TypedAchievement;

protected:
    // Either flag is enough; a message with neither set is left out.
    bool SupportsImpl(const FireBallHitMessage& message) const override {
        return message.isHeadshot() || message.isBodyshot();
    }
};

class GoldRushCollectedGoldAchievementDescription;
// Score gained in DeathMatch, whole points.
class GoldRushCollectedGoldAchievement final
    : public TypedAchievement<GoldRushCollectedGoldAchievementDescription, ScoreChangeMessage> {
public:
    using TypedAchievement::TypedAchievement;
    // The gain clamped to the 32-bit range, then truncated towards zero.
    static int32_t GainOf(float delta);

protected:
    // The strict comparison drops losses, zero changes and NaN. A gain below one point, such as
    // 0.6, still passes but then adds 0.
    bool SupportsImpl(const ScoreChangeMessage& message) const override {
        return message.isDeathMatchMode() && message.delta() > 0.0f;
    }
    // Each message is truncated by itself and no fraction is carried over: two gains of 1.5 add 1
    // + 1 = 2. The way back to float is exact up to 16777216; larger values may be rounded.
    float CalculateProgressionImpl(const ScoreChangeMessage& message) const override {
        return static_cast<float>(GainOf(message.delta()));
    }
};

class HeadCollisionKillAchievementDescription;
// Filters by how the kill happened, in whatever mode.
class HeadCollisionKillAchievement final
    : public TypedAchievement<HeadCollisionKillAchievementDescription, SnakeKillMessage> {
public:
    using TypedAchievement::TypedAchievement;

protected:
    bool SupportsImpl(const SnakeKillMessage& message) const override { return message.isHeadCollisionKill(); }
};

class KillSnakeAchievementDescription;
// Without a filter of its own, it leaves out neither head-collision kills nor those of a
// particular mode, so one kill can suit this kind and a narrower one together.
class KillSnakeAchievement final : public TypedAchievement<KillSnakeAchievementDescription, SnakeKillMessage> {
public:
    using TypedAchievement::TypedAchievement;
};

class DaruzIdezazKillsAchievementDescription;
// Filters by mode and not by the manner of the kill, so a head-collision kill in this mode passes
// here as well as in HeadCollisionKillAchievement.
class DaruzIdezazKillsAchievement final
    : public TypedAchievement<DaruzIdezazKillsAchievementDescription, SnakeKillMessage> {
public:
    using TypedAchievement::TypedAchievement;

protected:
    bool SupportsImpl(const SnakeKillMessage& message) const override { return message.isDaruzIdezazMode(); }
};

class PelletEatenAchievementDescription;
class PelletEatenAchievement final : public TypedAchievement<PelletEatenAchievementDescription, PelletEatenMessage> {
public:
    using TypedAchievement::TypedAchievement;

protected:
    // Death pellets do not count.
    bool SupportsImpl(const PelletEatenMessage& message) const override {
        // Names the kinds that count instead of those that do not, so a pellet kind added later
        // stays out until it is listed here.
        return message.isRegularPellet() || message.isSpeedUpPellet();
    }
};

// ---- the description classes ----

#define BRENMOOR_ACHIEVEMENT_DESCRIPTION(Kind)                           \
    class Kind##Description : public TypedAchievementDescription<Kind> { \
    public:                                                              \
        BRENMOOR_REFLECT(Kind##Description, AchievementDescription)      \
    };                                                                   \
    BRENMOOR_REGISTER(Kind##Description)

// Each line defines and registers one class, named by adding Description to the argument:
// ActivateMagnetAchievement gives ActivateMagnetAchievementDescription, the name declared above. A
// new plain kind needs its line here, before the #undef, or its description stays an incomplete
// type.
BRENMOOR_ACHIEVEMENT_DESCRIPTION(ActivateMagnetAchievement)
BRENMOOR_ACHIEVEMENT_DESCRIPTION(ClassicModeTimePlayedAchievement)
BRENMOOR_ACHIEVEMENT_DESCRIPTION(DeathMatchWinAchievement)
BRENMOOR_ACHIEVEMENT_DESCRIPTION(DaruzIdezazWinAchievement)
BRENMOOR_ACHIEVEMENT_DESCRIPTION(CompleteTaskAchievement)
BRENMOOR_ACHIEVEMENT_DESCRIPTION(SnakeMasteryLevelAchievement)
BRENMOOR_ACHIEVEMENT_DESCRIPTION(DeathAchievement)
BRENMOOR_ACHIEVEMENT_DESCRIPTION(FireBallHeadshotAchievement)
BRENMOOR_ACHIEVEMENT_DESCRIPTION(FireBallHitAchievement)
BRENMOOR_ACHIEVEMENT_DESCRIPTION(GoldRushCollectedGoldAchievement)
BRENMOOR_ACHIEVEMENT_DESCRIPTION(HeadCollisionKillAchievement)
BRENMOOR_ACHIEVEMENT_DESCRIPTION(KillSnakeAchievement)
BRENMOOR_ACHIEVEMENT_DESCRIPTION(DaruzIdezazKillsAchievement)
BRENMOOR_ACHIEVEMENT_DESCRIPTION(PelletEatenAchievement)

class ChestOpenAchievementDescription : public TypedAchievementDescription<ChestOpenAchievement> {
public:
    // Chests that never count; absent: none.
    std::optional<std::vector<const ChestItemDescription*>> excludedChests;
    bool IsExcluded(const ChestItemDescription* chest) const;
    // Passes excludedChests along as a reflected field, which the shared macro has no place for.
    BRENMOOR_REFLECT(ChestOpenAchievementDescription, AchievementDescription, excludedChests)
};
// The shared macro registers the other descriptions; this one is written out, so it needs its own
// call.
BRENMOOR_REGISTER(ChestOpenAchievementDescription)

#undef BRENMOOR_ACHIEVEMENT_DESCRIPTION

}  // namespace brenmoor
