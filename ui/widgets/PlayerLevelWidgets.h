#pragma once
// The local player's level on screen: a text naming the current level, and a bar with the
// experience gathered towards the next one. Both follow the user while enabled.
#include "engine/Event.h"
#include "ui/localization/ILocalizable.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/ResourceWidgets.h"

namespace brenmoor {

namespace engine {
class Text;
}
class PlayerLevelItem;

class PlayerLevelText : public LocalUserWidget, public ILocalizable {
public:
    engine::Text* text = nullptr;
    PlayerLevelItem* playerLevelItem() const { return playerLevelItem_; }

    // The localised "PlayerLevel" with the current level as its "level" token.
    void Refresh();
    // Again in a language loaded while shown.
    void Localize() override { Refresh(); }

protected:
    void OnUserAvailable(BrenmoorLocalUser& user) override;
    void OnUserGone() override;

private:
    PlayerLevelItem* playerLevelItem_ = nullptr;
    engine::Subscription levelUp_;
};

class PlayerLevelProgressBar : public ProgressBar {
public:
    // Optional: "experience/threshold".
    engine::Text* text = nullptr;
    PlayerLevelItem* playerLevelItem() const { return playerLevelItem_; }

    // Sets the bar at once to experience over the current threshold, capped at full. Also
    // redrawn on a level-up: the surplus is written to the stack before the level changes.
    void Refresh();
    void OnEnable() override;
    void OnDisable() override;

private:
    void Follow(BrenmoorLocalUser& user);

    PlayerLevelItem* playerLevelItem_ = nullptr;
    engine::Subscription countUpdated_;
    engine::Subscription levelUp_;
    engine::HandlerId userReady_ = 0;
};

}  // namespace brenmoor
