/*
 * Checks which game messages each kind of task description accepts, how its text is chosen and how
 * a task's count is kept in range. The first test is a table: every row pairs a description with a
 * message factory and the expected answer of CanProgress. The second swaps in a recording
 * localization that makes the chosen text and its tokens visible in one string, then puts the
 * former instance back and drives a Task directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/events/GameEventMessages.h"
#include "core/localization/ILocalization.h"
#include "data/items/TaskBoard.h"
#include "meta/progression/TaskDescriptions.h"

namespace brenmoor::test {
namespace {

// The task pointers refer to descriptions local to the test, so a row must not outlive them.
struct Row {
    const char* name;
    const TaskDescription* task;
    // A factory and not a message: the message is created when the row is checked and lives until
    // the end of that expression, which covers the CanProgress call.
    std::function<std::unique_ptr<IGameEventMessage>()> message;
    bool progresses;
};

// The arguments are taken and captured by value, so the returned function stays usable after the
// temporaries at the call are gone.
template <typename M, typename... A>
std::function<std::unique_ptr<IGameEventMessage>()> Msg(A... args) {
    return [=] { return std::make_unique<M>(args...); };
}

TEST(TaskDescriptionsTest, EachKindProgressesOnlyOnMessagesThatPassItsFilter) {
    EndlessModeDescription deathMatch;
    deathMatch.gameMode = GameMode::DeathMatch;
    // Two records of the same kind at different addresses. Pellets eaten with either one count for
    // magnetPellets, so the match is by kind of power-up and not by pointer.
    MagnetPowerUpDescription magnet, otherMagnet;
    GhostPowerUpDescription ghost;
    const PowerUpDescription* magnetUp = &magnet;
    const PowerUpDescription* otherMagnetUp = &otherMagnet;
    const PowerUpDescription* ghostUp = &ghost;
    const PowerUpDescription* noPowerUp = nullptr;

    // With no filter set, a kill counts even when the message carries neither a size sign nor a
    // kill count. Once a filter is set, a missing value fails it.
    KillSnakeTaskDescription anyKill;
    KillSnakeTaskDescription biggerHeadOnDouble;
    biggerHeadOnDouble.deathType = SnakeDeathType::HeadCollision;
    biggerHeadOnDouble.sizeSign = 1;
    // Compared for equality and not as a minimum: a kill count of 3 does not pass a filter of 2.
    // The streak task below treats 4 against 3 in the same way.
    biggerHeadOnDouble.killCount = 2;
    // anyHit leaves headshot unset and takes a body hit, but a fireball that strikes an obstacle
    // still does not count.
    FireBallHitTaskDescription headshots, anyHit;
    headshots.headshot = true;
    EatPelletTaskDescription anyPellet, speedPellets;
    // checkType switches the pellet filter on; anyPellet leaves it alone and accepts even a Death
    // pellet.
    speedPellets.checkType = true;
    speedPellets.type = PelletType::SpeedUp;
    CollectPelletWithPowerUpTaskDescription magnetPellets;
    magnetPellets.powerUpDescription = &magnet;
    UsePowerUpTaskDescription anyUse, ghostUse;
    ghostUse.powerUpDescription = &ghost;
    ReachSnakeLengthTaskDescription reach;
    reach.gameModeDescription = &deathMatch;
    // A minimum that includes the value itself: a length of 500 passes, while 900 in the wrong
    // mode and a death without a length do not.
    reach.pelletCount = 500;
    PlayGameModeTaskDescription play, win;
    play.gameModeDescription = win.gameModeDescription = &deathMatch;
    win.win = true;
    KillStreakTaskDescription streak;
    streak.killCount = 3;
    BecomeLongestSnakeTaskDescription longest;
    longest.gameModeDescription = &deathMatch;
    OpenChestTaskDescription chest;

    const GameMode dm = GameMode::DeathMatch;
    const GameMode endless = GameMode::EndlessMode;
    const std::optional<int32_t> none;
    const Row rows[] = {
        {"any kill", &anyKill, Msg<SnakeKillMessage>(endless, SnakeDeathType::BodyCollision, none, none), true},
        {"all filters pass", &biggerHeadOnDouble,
         Msg<SnakeKillMessage>(dm, SnakeDeathType::HeadCollision, std::optional<int32_t>(1), std::optional<int32_t>(2)),
         true},
        {"size sign missing", &biggerHeadOnDouble,
         Msg<SnakeKillMessage>(dm, SnakeDeathType::HeadCollision, none, std::optional<int32_t>(2)), false},
        {"kill count differs", &biggerHeadOnDouble,
         Msg<SnakeKillMessage>(dm, SnakeDeathType::HeadCollision, std::optional<int32_t>(1), std::optional<int32_t>(3)),
         false},
        {"death type differs", &biggerHeadOnDouble,
         Msg<SnakeKillMessage>(dm, SnakeDeathType::Fireball, std::optional<int32_t>(1), std::optional<int32_t>(2)),
         false},
        {"headshot wanted, body hit", &headshots, Msg<FireBallHitMessage>(dm, FireBallImpactType::Body), false},
        {"headshot wanted, head hit", &headshots, Msg<FireBallHitMessage>(dm, FireBallImpactType::Head), true},
        {"any hit, body", &anyHit, Msg<FireBallHitMessage>(dm, FireBallImpactType::Body), true},
        {"any hit, obstacle", &anyHit, Msg<FireBallHitMessage>(dm, FireBallImpactType::Obstacle), false},
        {"any pellet", &anyPellet, Msg<PelletEatenMessage>(dm, PelletType::Death, noPowerUp), true},
        {"speed pellet wanted", &speedPellets, Msg<PelletEatenMessage>(dm, PelletType::Regular, noPowerUp), false},
        {"another magnet record counts", &magnetPellets,
         Msg<PelletEatenMessage>(dm, PelletType::Regular, otherMagnetUp), true},
        {"with the magnet, speed pellet", &magnetPellets, Msg<PelletEatenMessage>(dm, PelletType::SpeedUp, magnetUp),
         false},
        {"with a ghost", &magnetPellets, Msg<PelletEatenMessage>(dm, PelletType::Regular, ghostUp), false},
        {"without a power-up", &magnetPellets, Msg<PelletEatenMessage>(dm, PelletType::Regular, noPowerUp), false},
        {"any use", &anyUse, Msg<PowerUpUsedMessage>(dm, magnetUp), true},
        {"ghost use wanted, magnet", &ghostUse, Msg<PowerUpUsedMessage>(dm, magnetUp), false},
        {"long enough", &reach, Msg<SnakeDeadMessage>(dm, SnakeDeathType::Lava, std::optional<float>(500.0f)), true},
        {"length missing", &reach, Msg<SnakeDeadMessage>(dm, SnakeDeathType::Lava, std::optional<float>()), false},
        {"other mode", &reach, Msg<SnakeDeadMessage>(endless, SnakeDeathType::Lava, std::optional<float>(900.0f)),
         false},
        {"played, lost", &play, Msg<GamePlayedMessage>(dm, false), true},
        {"win wanted, lost", &win, Msg<GamePlayedMessage>(dm, false), false},
        {"streak of 3", &streak, Msg<KillStreakMessage>(dm, 3), true},
        {"streak of 4", &streak, Msg<KillStreakMessage>(dm, 4), false},
        {"longest here", &longest, Msg<BecomeLongestSnakeMessage>(dm), true},
        {"longest elsewhere", &longest, Msg<BecomeLongestSnakeMessage>(endless), false},
        {"chest", &chest, Msg<ChestOpenMessage>(nullptr, ChestOpenMethod::Unknown), true},
        {"another kind", &chest, Msg<RevengeMessage>(dm), false},
    };
    for (const Row& row : rows) EXPECT_EQ(row.task->CanProgress(*row.message()), row.progresses) << row.name;
}

class RecordingLocalization final : public ILocalization {
public:
    // The map is sorted by token name, so the expected strings list count before killCount or
    // powerUp whatever order the tokens were set in.
    std::map<std::string, std::string, std::less<>> tokens;
    std::string languageCode() const override { return "en"; }
    // The angle brackets mark text that went through a lookup, so <Ghost> below shows that the
    // name was used as a key and not inserted raw.
    std::string Get(std::string_view key) const override { return "<" + std::string(key) + ">"; }
    std::string GetWithReplacementTokens(std::string_view identifier) override {
        std::string text(identifier);
        for (const auto& [token, value] : tokens) text += " " + token + "=" + value;
        // Tokens serve one text. Without the clear, powerUp from the second text would turn up in
        // the third.
        tokens.clear();
        return text;
    }
    void SetReplacementToken(std::string_view token, std::string_view value) override {
        tokens[std::string(token)] = std::string(value);
    }
    std::string GetLanguageName(std::string_view code) const override { return std::string(code); }
};

TEST(TaskDescriptionsTest, TextsPickSingularForATargetOfOneAndSetTheKindsTokens) {
    RecordingLocalization localization;
    // The instance is a static pointer and the recorder is a local, so the previous one must be
    // restored before this test returns.
    ILocalization* previous = ILocalization::instance();
    ILocalization::SetInstance(&localization);
    UsePowerUpTaskDescription use;
    use.descriptionSingular = "UseOne";
    use.descriptionPlural = "UseMany";
    GhostPowerUpDescription ghost;
    ghost.name = "Ghost";
    use.count = 1;
    EXPECT_EQ(use.GetDescriptionText(), "UseOne count=1");
    use.count = 4;
    use.powerUpDescription = &ghost;
    EXPECT_EQ(use.GetDescriptionText(), "UseMany count=4 powerUp=<Ghost>");
    KillSnakeTaskDescription kill;
    kill.descriptionPlural = "Kills";
    // Zero takes the plural text; the singular is for a target of exactly 1.
    kill.count = 0;
    kill.killCount = 2;
    EXPECT_EQ(kill.GetDescriptionText(), "Kills count=0 killCount=2");
    ILocalization::SetInstance(previous);

    // The task reads its target from kill on each call, so raising kill.count below changes the
    // limit of this existing task.
    Task task = kill.CreateTask();
    task.Progress(5);
    EXPECT_EQ(task.count, 0);  // a target of 0 holds nothing
    kill.count = 10;
    // 2^40 does not fit in 32 bits and its low 32 bits are all zero, so narrowing it before the
    // cap would add nothing. Capping first gives 10.
    task.Progress(int64_t{1} << 40);
    EXPECT_EQ(task.GetProgressText(), "10/10");
    EXPECT_FLOAT_EQ(task.GetProgress(), 1.0f);
    // 10 - 100 would be -90; the count stops at 0.
    task.Progress(-100);
    EXPECT_EQ(task.count, 0);
}

}  // namespace
}  // namespace brenmoor::test
