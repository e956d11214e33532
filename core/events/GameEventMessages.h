#pragma once
// The messages of the in-game event bus. Each is built by its announcer and
// shared by every listener; none changes after construction (except the public
// `maxPelletCount` of SnakeDeadMessage).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/events/GameEventEnums.h"
#include "core/events/IGameEventMessage.h"

namespace brenmoor {

class PowerUpDescription;
class MagnetPowerUpDescription;
class MagnetBombPowerUpDescription;
class ChestItemDescription;
class TaskDescription;
class ResourceReward;
class MatchStatsTracker;
class GameRewards;

namespace detail {
// Names a class only once a template is instantiated, so that the classes it
// needs may be completed by then.
template <typename T, typename>
using Deferred = T;
}  // namespace detail

// Base of the messages that happen inside a match.
class AbstractIngameEventMessage : public IGameEventMessage {
public:
    GameMode gameMode() const { return m_GameMode; }
    bool isEndlessMode() const { return m_GameMode == GameMode::EndlessMode; }
    bool isDeathMatchMode() const { return m_GameMode == GameMode::DeathMatch; }
    bool isDaruzIdezazMode() const { return m_GameMode == GameMode::DaruzIdezaz; }

protected:
    explicit AbstractIngameEventMessage(GameMode gameMode) : m_GameMode(gameMode) {}

private:
    GameMode m_GameMode;
};

class PelletEatenMessage : public AbstractIngameEventMessage {
public:
    // The pellet's type comes from the mode's three pellet descriptions: Regular
    // when its description is the mode's `pellet`, else SpeedUp for
    // `speedUpPellet`, else Death for `deathPellet`, and Regular when none match.
    template <typename TGameModeDescription, typename TPelletModel>
    PelletEatenMessage(const TGameModeDescription& gameModeDescription, const TPelletModel& pelletModel,
                       const PowerUpDescription* activePowerUpDescription)
        : AbstractIngameEventMessage(gameModeDescription.gameMode),
          m_ActivePowerUpDescription(activePowerUpDescription),
          m_Type(GetPelletType(IdOf(pelletModel.description), IdOf(gameModeDescription.pellet),
                               IdOf(gameModeDescription.speedUpPellet), IdOf(gameModeDescription.deathPellet))) {}

    PelletEatenMessage(GameMode gameMode, PelletType type, const PowerUpDescription* activePowerUpDescription)
        : AbstractIngameEventMessage(gameMode), m_ActivePowerUpDescription(activePowerUpDescription), m_Type(type) {}

    const PowerUpDescription* activePowerUpDescription() const { return m_ActivePowerUpDescription; }
    PelletType type() const { return m_Type; }
    bool isRegularPellet() const { return m_Type == PelletType::Regular; }
    bool isSpeedUpPellet() const { return m_Type == PelletType::SpeedUp; }

    // The rule above on description ids (none: the mode has no such pellet).
    static PelletType GetPelletType(std::optional<std::int32_t> pelletId, std::optional<std::int32_t> regularId,
                                    std::optional<std::int32_t> speedUpId, std::optional<std::int32_t> deathId) {
        if (pelletId && pelletId == regularId) return PelletType::Regular;
        if (pelletId && pelletId == speedUpId) return PelletType::SpeedUp;
        if (pelletId && pelletId == deathId) return PelletType::Death;
        return PelletType::Regular;
    }

private:
    template <typename P>
    static std::optional<std::int32_t> IdOf(const P& description) {
        if (!description) return std::nullopt;
        return static_cast<std::int32_t>(description->id);
    }

    const PowerUpDescription* m_ActivePowerUpDescription;
    PelletType m_Type;
};

class ScoreChangeMessage : public AbstractIngameEventMessage {
public:
    ScoreChangeMessage(GameMode gameMode, float delta) : AbstractIngameEventMessage(gameMode), m_Delta(delta) {}
    float delta() const { return m_Delta; }

private:
    float m_Delta;
};

class SnakeDeadMessage : public AbstractIngameEventMessage {
public:
    SnakeDeadMessage(GameMode gameMode, SnakeDeathType reason, std::optional<float> maxPelletCount)
        : AbstractIngameEventMessage(gameMode), maxPelletCount(maxPelletCount), m_Reason(reason) {}
    SnakeDeathType reason() const { return m_Reason; }

    std::optional<float> maxPelletCount;

private:
    SnakeDeathType m_Reason;
};

class SnakeKillMessage : public AbstractIngameEventMessage {
public:
    SnakeKillMessage(GameMode gameMode, SnakeDeathType killReason, std::optional<std::int32_t> sizeSign,
                     std::optional<std::int32_t> killCount)
        : AbstractIngameEventMessage(gameMode),
          m_KillCount(killCount),
          m_SizeSign(sizeSign),
          m_KillReason(killReason) {}
    std::optional<std::int32_t> killCount() const { return m_KillCount; }
    std::optional<std::int32_t> sizeSign() const { return m_SizeSign; }
    SnakeDeathType killReason() const { return m_KillReason; }
    bool isHeadCollisionKill() const { return m_KillReason == SnakeDeathType::HeadCollision; }

private:
    std::optional<std::int32_t> m_KillCount;
    std::optional<std::int32_t> m_SizeSign;
    SnakeDeathType m_KillReason;
};

class FireBallHitMessage : public AbstractIngameEventMessage {
public:
    FireBallHitMessage(GameMode gameMode, FireBallImpactType impactType)
        : AbstractIngameEventMessage(gameMode), m_ImpactType(impactType) {}
    FireBallImpactType impactType() const { return m_ImpactType; }
    bool isHeadshot() const { return m_ImpactType == FireBallImpactType::Head; }
    bool isBodyshot() const { return m_ImpactType == FireBallImpactType::Body; }

private:
    FireBallImpactType m_ImpactType;
};

class PowerUpUsedMessage : public AbstractIngameEventMessage {
public:
    enum class PowerUpType : int { Magnet = 0, MagnetBomb = 1, Other = 2 };

    // The kind is read from the description's class: a magnet-bomb description is
    // also a magnet description, so it is tested first. The magnet classes must
    // be complete where this constructor is used.
    template <typename TPowerUpDescription>
    PowerUpUsedMessage(GameMode gameMode, const TPowerUpDescription* powerUpDescription)
        : AbstractIngameEventMessage(gameMode),
          m_PowerUpDescription(powerUpDescription),
          m_PowerUpType(Classify(powerUpDescription)) {}
    PowerUpUsedMessage(GameMode gameMode, std::nullptr_t)
        : AbstractIngameEventMessage(gameMode), m_PowerUpDescription(nullptr), m_PowerUpType(PowerUpType::Other) {}

    const PowerUpDescription* powerUpDescription() const { return m_PowerUpDescription; }
    PowerUpType powerUpType() const { return m_PowerUpType; }
    bool isMagnetPowerUp() const { return m_PowerUpType == PowerUpType::Magnet; }

private:
    template <typename D>
    static PowerUpType Classify(const D* description) {
        if (description == nullptr) return PowerUpType::Other;
        if (dynamic_cast<const detail::Deferred<MagnetBombPowerUpDescription, D>*>(description) != nullptr)
            return PowerUpType::MagnetBomb;
        if (dynamic_cast<const detail::Deferred<MagnetPowerUpDescription, D>*>(description) != nullptr)
            return PowerUpType::Magnet;
        return PowerUpType::Other;
    }

    const PowerUpDescription* m_PowerUpDescription;
    PowerUpType m_PowerUpType;
};

class SnakeMasteryLevelUpMessage : public AbstractIngameEventMessage {
public:
    explicit SnakeMasteryLevelUpMessage(GameMode gameMode) : AbstractIngameEventMessage(gameMode) {}
};

// The following five are not announced on the bus: the tutorial's fake server
// counts task progress with them.
class KillStreakMessage : public AbstractIngameEventMessage {
public:
    KillStreakMessage(GameMode gameMode, std::int32_t killCount)
        : AbstractIngameEventMessage(gameMode), m_KillCount(killCount) {}
    std::int32_t killCount() const { return m_KillCount; }

private:
    std::int32_t m_KillCount;
};

class KillLongestSnakeMessage : public AbstractIngameEventMessage {
public:
    explicit KillLongestSnakeMessage(GameMode gameMode) : AbstractIngameEventMessage(gameMode) {}
};

class RevengeMessage : public AbstractIngameEventMessage {
public:
    explicit RevengeMessage(GameMode gameMode) : AbstractIngameEventMessage(gameMode) {}
};

class BecomeLongestSnakeMessage : public AbstractIngameEventMessage {
public:
    explicit BecomeLongestSnakeMessage(GameMode gameMode) : AbstractIngameEventMessage(gameMode) {}
};

class PowerUpCollectedMessage : public AbstractIngameEventMessage {
public:
    PowerUpCollectedMessage(GameMode gameMode, const PowerUpDescription* powerUpDescription)
        : AbstractIngameEventMessage(gameMode), m_PowerUpDescription(powerUpDescription) {}
    const PowerUpDescription* powerUpDescription() const { return m_PowerUpDescription; }

private:
    const PowerUpDescription* m_PowerUpDescription;
};

class GamePlayedMessage : public AbstractIngameEventMessage {
public:
    GamePlayedMessage(GameMode gameMode, bool win) : AbstractIngameEventMessage(gameMode), m_Win(win) {}
    bool win() const { return m_Win; }

private:
    bool m_Win;
};

// The match ended. The tracker and the rewards are shared so that a listener
// that queues the message keeps them alive.
class MatchEndMessage : public IGameEventMessage {
public:
    MatchEndMessage(std::shared_ptr<const MatchStatsTracker> matchStatsTracker, bool hasPlayerQuitEarly,
                    std::shared_ptr<const GameRewards> gameRewards)
        : m_MatchStatsTracker(std::move(matchStatsTracker)),
          m_HasPlayerQuitEarly(hasPlayerQuitEarly),
          m_GameRewards(std::move(gameRewards)) {}
    const std::shared_ptr<const MatchStatsTracker>& matchStatsTracker() const { return m_MatchStatsTracker; }
    bool hasPlayerQuitEarly() const { return m_HasPlayerQuitEarly; }
    const std::shared_ptr<const GameRewards>& gameRewards() const { return m_GameRewards; }

private:
    std::shared_ptr<const MatchStatsTracker> m_MatchStatsTracker;
    bool m_HasPlayerQuitEarly;
    std::shared_ptr<const GameRewards> m_GameRewards;
};

class ChestOpenMessage : public IGameEventMessage {
public:
    ChestOpenMessage(const ChestItemDescription* chest, ChestOpenMethod openMethod)
        : m_Chest(chest), m_OpenMethod(openMethod) {}
    const ChestItemDescription* chest() const { return m_Chest; }
    ChestOpenMethod openMethod() const { return m_OpenMethod; }

private:
    const ChestItemDescription* m_Chest;
    ChestOpenMethod m_OpenMethod;
};

class CompleteChestSummaryMessage : public IGameEventMessage {
public:
    explicit CompleteChestSummaryMessage(std::vector<std::shared_ptr<const ResourceReward>> rewards)
        : m_Rewards(std::move(rewards)) {}
    const std::vector<std::shared_ptr<const ResourceReward>>& rewards() const { return m_Rewards; }

private:
    std::vector<std::shared_ptr<const ResourceReward>> m_Rewards;
};

class CompleteTaskMessage : public IGameEventMessage {
public:
    explicit CompleteTaskMessage(const TaskDescription* task) : m_Task(task) {}
    const TaskDescription* task() const { return m_Task; }

private:
    const TaskDescription* m_Task;
};

}  // namespace brenmoor
