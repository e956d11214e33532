#include "ui/controls/ControlTemplates.h"

#include <memory>

#include <glm/vec4.hpp>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/controls/ControlPanel.h"
#include "ui/controls/DefaultActionControls.h"
#include "ui/controls/Direction3DArrowControls.h"
#include "ui/controls/DirectionControls.h"
#include "ui/controls/DirectionIndicator.h"
#include "ui/controls/DirectionJoystickControls.h"
#include "ui/controls/KeyButtonShortcuts.h"
#include "ui/hud/PowerUpButton.h"
#include "ui/localization/LocalizeText.h"
#include "ui/widgets/DiscSprite.h"

namespace brenmoor {

namespace {

// Press and release of the boost button.
class SpeedUpButtonPress : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
public:
    explicit SpeedUpButtonPress(DefaultActionControls* controls) : controls_(controls) {}
    void OnPointerDown(engine::PointerEventData&) override {
        if (DefaultActionControls* controls = controls_.Get()) controls->OnSpeedingUpButtonDown();
    }
    void OnPointerUp(engine::PointerEventData&) override {
        if (DefaultActionControls* controls = controls_.Get()) controls->OnSpeedingUpButtonUp();
    }

private:
    engine::WeakRef<DefaultActionControls> controls_;
};

engine::RectTransform* Element(engine::GameObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect : object.AddComponent<engine::RectTransform>();
}

// A full-screen area that catches presses without showing anything.
engine::Image* Catcher(engine::GameObject& object) {
    Element(object)->StretchToParent();
    auto* image = object.AddComponent<engine::Image>();
    image->color = glm::vec4(0.0f);
    return image;
}

engine::Image* Picture(engine::GameObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                       glm::vec4 color) {
    Element(object)->Place(anchor, position, size);
    auto* image = object.AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::GameObject* Child(engine::GameObject& parent, const char* name) {
    return engine::GameObject::Create(name, &parent.transform());
}

void BuildJoystick(engine::GameObject& root, bool flipped) {
    // A square around the resting place in its bottom corner: the knob's coordinates are
    // those of the square, centred on the resting place; the rest of the screen stays free
    // for the double tap.
    const glm::vec2 anchor(flipped ? 1.0f : 0.0f, 0.0f);
    Picture(root, anchor, glm::vec2(flipped ? -200.0f : 200.0f, 200.0f), glm::vec2(400.0f), glm::vec4(0.0f));
    auto* joystick = root.AddComponent<DirectionJoystickControls>();
    engine::GameObject* background = Child(root, "Background");
    joystick->backgroundJoystickImage =
        Picture(*background, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(240.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.25f));
    joystick->backgroundJoystickTransform = Element(*background);
    joystick->backgroundJoystickImage->raycastTarget = false;
    engine::GameObject* knob = Child(*background, "Knob");
    joystick->joystickImage = Picture(*knob, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(100.0f), glm::vec4(1.0f));
    joystick->joystickImage->raycastTarget = false;
    joystick->joystickTransform = Element(*knob);
    engine::GameObject* rest = Child(*background, "RestingPlace");
    Element(*rest)->Place(glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(1.0f));
    joystick->defaultPosition = Element(*rest);
}

// A round button whose colours are in its picture: the controls and the power-up buttons
// paint its image with the button's own normal (white) and disabled colours, which then
// tint the picture as they would a drawn sprite.
// The action buttons' discs. Every match's controls show the same ones: they are drawn when the
// templates are registered (KeepControlDiscs), so a match's loading frame finds them kept.
const glm::vec4 kBoostFill(1.0f, 0.72f, 0.16f, 0.85f);
const glm::vec4 kBoostRim(1.0f, 0.92f, 0.6f, 0.95f);
const glm::vec4 kPowerUpFill(0.3f, 0.7f, 1.0f, 0.9f);
const glm::vec4 kPowerUpRim(0.75f, 0.9f, 1.0f, 0.95f);
constexpr float kButtonRingWidth = 0.08f;
constexpr int kDotDiscSize = 32;

std::shared_ptr<engine::Sprite> TimeLeftDisc() { return DiscSprite(glm::vec4(1.0f)); }
std::shared_ptr<engine::Sprite> DotDisc() { return DiscSprite(glm::vec4(1.0f), glm::vec4(0.0f), 0.0f, kDotDiscSize); }

void KeepControlDiscs() {
    DiscSprite(kBoostFill, kBoostRim, kButtonRingWidth);
    DiscSprite(kPowerUpFill, kPowerUpRim, kButtonRingWidth);
    TimeLeftDisc();
    DotDisc();
}

engine::Image* RoundButtonImage(engine::GameObject& object, glm::vec2 anchor, glm::vec2 position, float size,
                                glm::vec4 fill, glm::vec4 rim) {
    engine::Image* image = Picture(object, anchor, position, glm::vec2(size), glm::vec4(1.0f));
    image->sprite = DiscSprite(fill, rim, kButtonRingWidth);
    return image;
}

PowerUpButton* BuildPowerUpButton(engine::GameObject& object, PowerUpButton* button, DefaultActionControls* controls) {
    button->button = object.AddComponent<engine::Button>();
    button->button->targetGraphic = object.GetComponent<engine::Image>();
    engine::WeakRef<DefaultActionControls> weak(controls);
    button->button->onClick.Add(button, [weak] {
        if (DefaultActionControls* c = weak.Get()) c->OnPowerUpButtonClicked();
    });
    // On a keyboard the space bar uses the held power-up.
    object.AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Space;
    return button;
}

void BuildActions(engine::GameObject& root, bool flipped) {
    Element(root)->StretchToParent();
    auto* controls = root.AddComponent<DefaultActionControls>();
    const glm::vec2 anchor(flipped ? 0.0f : 1.0f, 0.0f);
    const float side = flipped ? 1.0f : -1.0f;
    // Within a thumb's reach of the bottom corner, the power-up button beside the boost, below
    // the corner's leaderboard on a small screen.
    constexpr float boostSize = 112.0f;
    constexpr float powerUpSize = 80.0f;
    const glm::vec2 boostPosition(side * 92.0f, 92.0f);
    const glm::vec2 powerUpPosition(side * 204.0f, 64.0f);

    engine::GameObject* boost = Child(root, "SpeedUpButton");
    RoundButtonImage(*boost, anchor, boostPosition, boostSize, kBoostFill, kBoostRim);
    controls->speedUpButton = boost->AddComponent<engine::Button>();
    controls->speedUpButton->targetGraphic = boost->GetComponent<engine::Image>();
    boost->AddComponent<SpeedUpButtonPress>(controls);
    engine::GameObject* boostLabel = Child(*boost, "Text");
    Element(*boostLabel)->StretchToParent();
    auto* boostText = boostLabel->AddComponent<engine::Text>();
    boostText->text = "BoostButton";
    boostText->fontSize = 22.0f;
    boostText->color = glm::vec4(0.2f, 0.12f, 0.02f, 1.0f);
    boostText->alignment = engine::TextAnchor::MiddleCenter;
    boostText->raycastTarget = false;
    boostLabel->AddComponent<LocalizeText>()->localizationIdentifier = "BoostButton";

    engine::GameObject* plain = Child(root, "PowerUpButton");
    RoundButtonImage(*plain, anchor, powerUpPosition, powerUpSize, kPowerUpFill, kPowerUpRim);
    controls->defaultPowerUpButton = BuildPowerUpButton(*plain, plain->AddComponent<PowerUpButton>(), controls);

    engine::GameObject* timed = Child(root, "TimedPowerUpButton");
    RoundButtonImage(*timed, anchor, powerUpPosition, powerUpSize, kPowerUpFill, kPowerUpRim);
    auto* timedButton = timed->AddComponent<TimedPowerUpButton>();
    // The time left, a light fill that sinks from the top as the power-up runs.
    engine::GameObject* fill = Child(*timed, "Fill");
    timedButton->filledImage = Picture(*fill, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(powerUpSize),
                                       glm::vec4(1.0f, 1.0f, 1.0f, 0.3f));
    timedButton->filledImage->sprite = TimeLeftDisc();
    timedButton->filledImage->type = engine::Image::Type::Filled;
    timedButton->filledImage->fillMethod = engine::Image::FillMethod::Vertical;
    timedButton->filledImage->raycastTarget = false;
    controls->timedPowerUpButton = BuildPowerUpButton(*timed, timedButton, controls);

    engine::GameObject* counted = Child(root, "CountPowerUpButton");
    RoundButtonImage(*counted, anchor, powerUpPosition, powerUpSize, kPowerUpFill, kPowerUpRim);
    auto* countButton = counted->AddComponent<CountPowerUpButton>();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* dot = Child(*counted, "Dot");
        engine::Image* image = Picture(*dot, glm::vec2(0.5f, 0.0f), glm::vec2(-24.0f + 24.0f * static_cast<float>(i), -12.0f),
                                       glm::vec2(16.0f), glm::vec4(1.0f));
        image->sprite = DotDisc();
        // The dots only show the uses left; a press on one steers.
        image->raycastTarget = false;
        countButton->dots.push_back(dot->AddComponent<engine::Button>());
    }
    controls->countPowerUpButton = BuildPowerUpButton(*counted, countButton, controls);
}

void GroundMarker(engine::GameObject& root, glm::vec3 size, glm::vec4 color) {
    engine::GameObject* visual = Child(root, "Visual");
    visual->transform().SetLocalScale(size);
    auto* renderer = visual->AddComponent<engine::MeshRenderer>();
    renderer->mesh = engine::Mesh::Cube(1.0f);
    renderer->material = engine::Material::Make(engine::ShaderKind::Unlit, color);
}

}  // namespace

void RegisterControlTemplates() {
    KeepControlDiscs();
    auto& templates = engine::Templates::Get();
    templates.Register(ControlTemplates::ARROW, [](engine::GameObject& root) {
        Catcher(root);
        auto* arrow = root.AddComponent<DirectionArrowControls>();
        arrow->passesPressesToFreeArea = true;
        engine::GameObject* image = Child(root, "Arrow");
        Picture(*image, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(40.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.8f))
            ->raycastTarget = false;
        arrow->arrowTransform = Element(*image);
    });
    templates.Register(ControlTemplates::JOYSTICK, [](engine::GameObject& root) { BuildJoystick(root, false); });
    templates.Register(ControlTemplates::JOYSTICK_FLIPPED, [](engine::GameObject& root) { BuildJoystick(root, true); });
    templates.Register(ControlTemplates::TOUCH, [](engine::GameObject& root) {
        Catcher(root);
        root.AddComponent<DirectionTouchControls>()->passesPressesToFreeArea = true;
    });
    templates.Register(ControlTemplates::ARROW_3D, [](engine::GameObject& root) {
        Catcher(root);
        auto* arrow = root.AddComponent<Direction3DArrowControls>();
        arrow->arrowPrefab = ControlTemplates::GROUND_ARROW;
        arrow->passesPressesToFreeArea = true;
    });
    templates.Register(ControlTemplates::ACTIONS, [](engine::GameObject& root) { BuildActions(root, false); });
    templates.Register(ControlTemplates::ACTIONS_FLIPPED, [](engine::GameObject& root) { BuildActions(root, true); });
    templates.Register(ControlTemplates::GROUND_ARROW, [](engine::GameObject& root) {
        GroundMarker(root, glm::vec3(0.4f, 0.05f, 1.2f), glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
    });
    templates.Register(ControlTemplates::DIRECTION_MARKER, [](engine::GameObject& root) {
        GroundMarker(root, glm::vec3(0.5f, 0.05f, 0.5f), glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
    });
    templates.Register(ControlTemplates::CONTROL_PANEL, [](engine::GameObject& root) {
        Element(root)->StretchToParent();
        auto* panel = root.AddComponent<ControlPanel>();
        panel->arrowControlReference = ControlTemplates::ARROW;
        panel->joystickControlReference = ControlTemplates::JOYSTICK;
        panel->joystickControlFlippedReference = ControlTemplates::JOYSTICK_FLIPPED;
        panel->touchControlReference = ControlTemplates::TOUCH;
        panel->Arrow3DControlReference = ControlTemplates::ARROW_3D;
        panel->actionReference = ControlTemplates::ACTIONS;
        panel->flippedActionReference = ControlTemplates::ACTIONS_FLIPPED;
        engine::GameObject* indicator = Child(root, "DirectionIndicator");
        panel->directionIndicator = indicator->AddComponent<DirectionIndicator>();
        panel->directionIndicator->indicatorReference = ControlTemplates::DIRECTION_MARKER;
        panel->directionIndicator->offset = 1.0f;
    });
}

}  // namespace brenmoor
