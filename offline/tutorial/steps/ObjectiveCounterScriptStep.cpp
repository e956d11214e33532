/*
 * Counts task events up to objectiveCount and finishes the step when none are left. The subclasses
 * supply the events: the apple task counts destroyed pellets and starts over when the player dies,
 * while the kill task counts snakes killed by the player and keeps its progress through deaths.
 * Both subscribe in Start and let go in OnDisable, and both ask the tutorial server for what the
 * task needs, if there is one.
 */
#include "offline/tutorial/steps/ObjectiveCounterScriptStep.h"

#include "core/localization/ILocalization.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/entities/MatchEntities.h"
#include "match/entities/PelletManager.h"
#include "offline/tutorial/script/ITutorialServer.h"
#include "offline/tutorial/script/TutorialScriptServices.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

void ObjectiveCounterScriptStep::Start() {
    ScriptStep::Start();
    counter = 0;
    ShowLabel(objectiveCount);
}

void ObjectiveCounterScriptStep::ResetCounter() {
    counter = 0;
    ShowLabel(objectiveCount);
}

void ObjectiveCounterScriptStep::UpdateCounter() {
    counter += 1;
    // With an objective of 3 the label reads 3, 2, 1 and the third event finishes the step. The
    // label is not redrawn for zero, so it still shows 1 during the transition delay. An objective
    // of 0 finishes on the first event.
    const int remaining = objectiveCount - counter;
    if (remaining > 0) {
        ShowLabel(remaining);
        return;
    }
    if (transitionDelay > 0.0f)
        DelayFinish(transitionDelay);
    else
        Finish();
}

std::string ObjectiveCounterScriptStep::LabelText(int value) const {
    ILocalization* localization = ILocalization::instance();
    // Only exactly 1 takes the singular; 0 takes the plural. Without localisation the key itself
    // is shown.
    if (value == 1) return localization != nullptr ? localization->Get(localizationIdSingular) : localizationIdSingular;
    if (localization == nullptr) return localizationIdPlural;
    // The token must be set before the text is fetched, as the lookup fills it in.
    localization->SetReplacementToken("value", std::to_string(value));
    return localization->GetWithReplacementTokens(localizationIdPlural);
}

void ObjectiveCounterScriptStep::ShowLabel(int value) {
    if (progressLabel != nullptr) progressLabel->text = LabelText(value);
}

void TutorialEatAppleTaskStep::Start() {
    ObjectiveCounterScriptStep::Start();
    if (snakeManager != nullptr)
        death_ = snakeManager->PlayerSnakeDeadEvent.Subscribe(
            [this](SnakeModel*, std::uint32_t, std::uint8_t, SnakeDeathType) { ResetCounter(); });
    // A pellet manager assigned beforehand is kept; the match's own is a fallback.
    if (pelletManager == nullptr && GameController::instance != nullptr && GameController::instance->entities())
        pelletManager = GameController::instance->entities()->pelletManager();
    if (pelletManager != nullptr)
        pelletDestroyed_ = pelletManager->PelletDestroyedEvent.Subscribe([this](PelletView*) { UpdateCounter(); });
    if (spawnPellets) StartCoroutine(StartPelletsAtEndOfFrame());
}

engine::Routine TutorialEatAppleTaskStep::StartPelletsAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    // Looked up after the wait, so a server that went away during the frame is not used.
    if (ITutorialServer* server = TutorialScriptServices::current().TutorialServer()) server->StartPellets();
}

void TutorialEatAppleTaskStep::OnDisable() {
    death_.Unsubscribe();
    pelletDestroyed_.Unsubscribe();
}

void TutorialKillSnakesTaskStep::Start() {
    ObjectiveCounterScriptStep::Start();
    if (snakeManager != nullptr) {
        // Subscribed before the bots are spawned below, so no kill of theirs can be missed.
        killed_ = snakeManager->SnakeKilledEvent.Subscribe(
            [this](int dead, int killer, std::uint32_t, SnakeDeathType) { OnSnakeKilled(dead, killer); });
        death_ =
            snakeManager->PlayerSnakeDeadEvent.Subscribe([this](SnakeModel* snake, std::uint32_t, std::uint8_t killer,
                                                                SnakeDeathType) { OnPlayerDeath(snake, killer); });
    }
    if (ITutorialServer* server = TutorialScriptServices::current().TutorialServer()) {
        server->EnableKillPellets();
        server->SpawnBots();
        server->SetPlayerStartPelletCount(playerRespawnLength);
    }
}

void TutorialKillSnakesTaskStep::OnSnakeKilled(int deadId, int killerId) {
    const int local = snakeManager != nullptr ? snakeManager->localPlayerSnakeId() : -1;
    // With local id 5, a kill of 7 by 5 counts, while 5 by 5 (the player's own doing) and 5 by 7
    // do not.
    if (killerId == local && deadId != local) UpdateCounter();
}

void TutorialKillSnakesTaskStep::OnPlayerDeath(SnakeModel* snake, std::uint8_t killerId) {
    // The dead snake's own id comes first, the manager's local id second. If both are missing, -1
    // matches no killer, since killerId is unsigned, and the death goes to deathCounter.
    const int own =
        snake != nullptr ? snake->id() : (snakeManager != nullptr ? snakeManager->localPlayerSnakeId() : -1);
    if (static_cast<int>(killerId) == own)
        ++suicideCounter;
    else
        ++deathCounter;
}

void TutorialKillSnakesTaskStep::OnDisable() {
    killed_.Unsubscribe();
    death_.Unsubscribe();
}

void TutorialKillSnakesTaskStep::OnApplicationPause(bool paused) {
    // Reports on leaving the app, not on return, and only while this step is active. The step
    // itself goes on, so each further pause sends another event.
    if (!paused || !isActiveAndEnabled()) return;
    CreateEndAnalyticsEvent(TutorialAnalyticsStepName::Tutorial_6_3_KillSnakesTaskQuit).Send();
}

TutorialStepAnalyticsEvent TutorialKillSnakesTaskStep::CreateEndAnalyticsEvent(TutorialAnalyticsStepName name) {
    TutorialStepAnalyticsEvent event = ScriptStep::CreateEndAnalyticsEvent(name);
    // A count of zero is left out, so a missing parameter means none. The counts go out as text
    // and are not cleared here: after two such deaths, a quit event and a later end event both
    // include them.
    if (deathCounter > 0) event.AddParam("deathsAI", std::to_string(deathCounter));
    if (suicideCounter > 0) event.AddParam("deathsSuicides", std::to_string(suicideCounter));
    return event;
}

}  // namespace brenmoor
