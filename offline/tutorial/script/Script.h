#pragma once
// A step that runs its child steps one after the other; the root of every tutorial is one.
#include <cstddef>
#include <vector>

#include "engine/Object.h"
#include "offline/tutorial/script/ScriptStep.h"

namespace brenmoor {

class IGameActionQueue;

class Script : public ScriptStep {
public:
    bool repeatable = false;
    // The enabled child steps, in child order (filled when the script is created).
    std::vector<engine::WeakRef<ScriptStep>> availableSteps;
    IGameActionQueue* gameActionQueue = nullptr;

    // The steps of this play: those for a replay or for a first play.
    const std::vector<engine::WeakRef<ScriptStep>>& steps();
    ScriptStep* currentStep() const { return current_.Get(); }

    void Awake() override;
    void Start() override;
    // Moves to the next step; also the handler of the current step's FinishedEvent.
    void Next(bool skippedPrevious);
    void DisablePrevious(ScriptStep* step);
    virtual void Stop();
    void Interrupt() override;

private:
    void Activate(ScriptStep& step);
    void ActivateAfterGameActions(ScriptStep& step);

    bool stepsChosen_ = false;
    std::vector<engine::WeakRef<ScriptStep>> steps_;
    std::size_t nextIndex_ = 0;
    engine::WeakRef<ScriptStep> current_;
};

}  // namespace brenmoor
