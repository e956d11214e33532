#pragma once
// The control panel's object templates built in code: the panel, the four movement controls
// (the joystick on both sides), the action controls on both sides, the ground arrow and the
// direction marker.
namespace brenmoor {

struct ControlTemplates {
    static constexpr const char* CONTROL_PANEL = "Prefabs/ControlPanel";
    static constexpr const char* ARROW = "Prefabs/Controls/ArrowControls";
    static constexpr const char* JOYSTICK = "Prefabs/Controls/JoystickControls";
    static constexpr const char* JOYSTICK_FLIPPED = "Prefabs/Controls/JoystickControlsFlipped";
    static constexpr const char* TOUCH = "Prefabs/Controls/TouchControls";
    static constexpr const char* ARROW_3D = "Prefabs/Controls/Arrow3DControls";
    static constexpr const char* ACTIONS = "Prefabs/Controls/ActionControls";
    static constexpr const char* ACTIONS_FLIPPED = "Prefabs/Controls/ActionControlsFlipped";
    static constexpr const char* GROUND_ARROW = "Prefabs/Controls/GroundArrow";
    static constexpr const char* DIRECTION_MARKER = "Prefabs/Controls/DirectionMarker";
};

void RegisterControlTemplates();

}  // namespace brenmoor
