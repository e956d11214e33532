#pragma once
// The weekly challenge on the main menu: the panel that shows one of its three states (below
// the threshold, on the board, waiting for a finished week's results), the group board behind
// its loading and matching-up steps, the time left, the points badge, and the activator that
// queues the qualify and end-of-week menus whenever the main menu is shown.
#include <string>

#include "core/time/DateTime.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "ui/localization/ILocalizable.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class WeeklyChallengeController;
class WeeklyChallengeItem;
class WeeklyChallengeLeaderboardPanel;

class WeeklyChallengePanel final : public engine::Component {
public:
    engine::GameObject* weeklyChallengeNotStartedPanel = nullptr;
    engine::GameObject* weeklyChallengeWaitingForSnapshotPanel = nullptr;
    engine::GameObject* weeklyChallengeActivePanel = nullptr;

    void Refresh();
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription started_;
    engine::Subscription ended_;
};

class WeeklyChallengeNotStartedLeaderboardPanel final : public engine::Component, public ILocalizable {
public:
    engine::Text* description = nullptr;

    void OnEnable() override { Localize(); }
    // The points still missing, in the current language.
    void Localize() override;
};

class WeeklyChallengeActivePanel final : public engine::Component {
public:
    engine::GameObject* loadingPanel = nullptr;
    engine::GameObject* weeklyChallengeMatchingUpPanel = nullptr;
    WeeklyChallengeLeaderboardPanel* weeklyChallengeLeaderboardPanel = nullptr;
    bool started = false;

    void Refresh();
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Activate();
    engine::Subscription retrieved_;
};

class WeeklyChallengeTimeLabel final : public engine::Component, public ILocalizable {
public:
    engine::Text* weeklyChallengeTimeLabel = nullptr;
    DateTime previousDateTime = DateTime::UnixEpoch();

    void RefreshTimeLabel();
    void OnEnable() override;
    void Update() override;
    void Localize() override { RefreshTimeLabel(); }
};

class TrophyChallengePoints final : public engine::Component {
public:
    engine::GameObject* content = nullptr;
    engine::Text* points = nullptr;

    void OnEnable() override;
};

class WeeklyChallengeMainMenuActivator final : public engine::Component {
public:
    bool isStarted = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Activate();
    engine::Routine WaitThenShowQualifyMenu();
    engine::RoutineHandle wait_;
    engine::Subscription snapshotRetrieved_;
};

namespace WeeklyChallengeTemplates {
// The challenge's panel, at `position` from the main menu's left edge, and its activator.
void AddMainMenuPanel(engine::GameObject& mainMenu, float x, float y);
}  // namespace WeeklyChallengeTemplates

}  // namespace brenmoor
