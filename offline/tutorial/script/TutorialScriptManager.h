#pragma once
// The root script of a tutorial: it knows its tutorial, tells a first play from a replay and
// completes the tutorial when its script has run out.
#include <functional>
#include <memory>
#include <optional>

#include "engine/Event.h"
#include "offline/tutorial/ITutorialScript.h"
#include "offline/tutorial/script/Script.h"
#include "offline/tutorial/script/TutorialScriptServices.h"

namespace brenmoor {

class TutorialDescription;

class TutorialScriptManager : public Script, public ITutorialScript {
public:
    const TutorialDescription* tutorial = nullptr;

    void SetTutorial(const TutorialDescription* value) override { tutorial = value; }
    bool destroyRewardMenuOnCallback = true;

    // Whether the tutorial was already completed when first asked.
    bool isReplay();

    void Start() override;
    void CompleteTutorial();
    void SkipTutorial();
    void OnCompleted(const TutorialRewards* rewards);
    virtual void TearDown();

protected:
    // The tear-down to run once the rewards menu is done. The manager's object is destroyed
    // before that, so the callback holds only what it needs, never the manager itself.
    virtual std::function<void()> MakeTearDown();

private:
    std::optional<bool> isReplay_;
    bool completeSubscribed_ = false;
};

// The root of a menu tutorial; OnComplete is raised at its tear-down.
class TutorialPrefabScriptManager : public TutorialScriptManager {
public:
    // Shared so that the tear-down can still raise it after the manager's object is gone.
    std::shared_ptr<engine::Event<>> onComplete = std::make_shared<engine::Event<>>();
    engine::Event<>& OnComplete() { return *onComplete; }

    void TearDown() override;

protected:
    std::function<void()> MakeTearDown() override;
};

}  // namespace brenmoor
