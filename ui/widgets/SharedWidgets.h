#pragma once
// Small components that menus and views share: tab toggles, a strike-through line sized to its
// text, a one-frame layout freeze, a link button, platform visibility, a particle effect played
// on enable and a template spawned where an object is destroyed.
#include <string>

#include "core/app/Deeplink.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Graphic;
class ParticleSystem;
class Toggle;
}  // namespace engine

// A tab: its toggle shows the panel while on and the off graphic while off.
class MenuTab : public engine::Component {
public:
    engine::GameObject* panel = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::Graphic* offGraphic = nullptr;  // may be none

    void OnTabChanged(bool on);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Subscription changed_;
};

// Sizes its own rectangle to the preferred width of the text it strikes through.
class StrikeThrough : public engine::Component {
public:
    void OnEnable() override;
};

// Keeps the layout of the first frame: one frame after it starts it disables the layout
// elements and groups of its own object (not of its children).
class DisableLayoutComponents : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine DisableNextFrame();
};

// Opens its deep link (or the link's fallback), else its address.
class GoToUrlButton : public engine::Component, public engine::IPointerClickHandler {
public:
    Deeplink deeplink;
    std::string url;

    void OnPointerClick(engine::PointerEventData& e) override;
};

// Shows its object only on the platforms whose flag is set.
class PlatformVisibility : public engine::Component {
public:
    bool iOS = true;
    bool android = true;
    bool others = true;

    void Awake() override;
};

class PlayParticleSystemOnEnable : public engine::Component {
public:
    engine::ParticleSystem* particleSystem = nullptr;

    void OnEnable() override;
};

// Spawns the template under the level root where the object was, when it is destroyed; nothing
// without a level root.
class SpawnPrefabOnDestroy : public engine::Component {
public:
    std::string prefab;  // template address

    void OnDestroy() override;
};

}  // namespace brenmoor
