#pragma once
// Routes pointers, scrolling and keys to interface objects. Each pointer
// (touch finger or mouse) is ray cast against every canvas (highest sorting
// order first, then the topmost graphic); the hit object and its parents get
// enter and exit, down, up and click (press and release on the same
// handler), and drag events once the pointer moves past the drag threshold.
// A press selects the selectable under it (or clears the selection); text and
// keys go to the selected object. Tests and the window's input feed it
// directly, or its update reads the frame's Input.

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/EventHandlers.h"

namespace brenmoor::engine {

class EventSystem : public Component {
public:
    /// The first enabled event system.
    static EventSystem* current();

    int pixelDragThreshold = 10;
    /// Whether Update reads Input's touches, text and keys.
    bool readInput = true;

    /// Lays out every canvas so that hits see this frame's positions.
    static void LayoutCanvases();
    /// Every graphic under a screen point, topmost first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint) const;

    void PointerDown(int pointerId, glm::vec2 position);
    void PointerMove(int pointerId, glm::vec2 position);
    void PointerUp(int pointerId, glm::vec2 position);
    /// Press and release at one point.
    void Click(glm::vec2 position, int pointerId = 0);
    void Scroll(glm::vec2 position, glm::vec2 delta);
    void TextInput(const std::string& utf8);
    void Key(const KeyEvent& key);

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object);
    /// The state of a pointer that is down or hovering; null otherwise.
    const PointerEventData* PointerData(int pointerId) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct PointerState {
        PointerEventData data;
        WeakRef<GameObject> enter, press, rawPress, drag;
        std::vector<WeakRef<GameObject>> hovered;
        bool down = false;
    };
    PointerState& State(int pointerId);
    void Refresh(PointerState& s);
    void Store(PointerState& s);
    void Raycast(PointerState& s);
    void UpdateHover(PointerState& s, GameObject* target);

    std::map<int, PointerState> pointers_;
    WeakRef<GameObject> selected_;
};

}  // namespace brenmoor::engine
