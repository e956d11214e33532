/*
 * Turns pointer positions, scrolling, text and keys into handler calls on interface objects. Each
 * pointer id has a PointerState: its data holds the plain pointers that handlers read and may
 * change, and weak references beside it hold the same objects between calls. Refresh copies the
 * weak references into the data, which turns destroyed objects into null, and Store copies the
 * data back. A change to the data that is not stored is therefore lost at the next Refresh. Update
 * feeds the frame's input into the same public methods that other callers can use directly.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/ExecuteEvents.h"

namespace brenmoor::engine {

namespace {
// Enabled systems in the order they were enabled; the front one is current. The plain pointers
// stay valid because OnDisable takes them out.
std::vector<EventSystem*>& Registry() {
    static std::vector<EventSystem*> systems;
    return systems;
}
GameObject* ParentObject(GameObject* o) {
    Transform* p = o->transform().parent();
    return p != nullptr ? &p->gameObject() : nullptr;
}
}  // namespace

EventSystem* EventSystem::current() { return Registry().empty() ? nullptr : Registry().front(); }
void EventSystem::OnEnable() { Registry().push_back(this); }
void EventSystem::OnDisable() {
    std::erase(Registry(), this);
    // Presses and drags in progress are dropped without up, exit or end of drag events.
    pointers_.clear();
}

void EventSystem::LayoutCanvases() {
    for (Canvas* c : Canvas::All()) c->Layout();
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    results.clear();
    auto canvases = Canvas::All();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        // A pointer after a resize is in the new screen's pixels: hit the layout for that screen.
        if ((*it)->laidOutForOtherScreen()) (*it)->Layout();
        (*it)->Raycast(data.position, results);
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
    PointerEventData data;
    data.position = screenPoint;
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    return results;
}

// Creates the state on the first use of an id. The reference survives the adding of other
// pointers, because a std::map does not move its elements.
EventSystem::PointerState& EventSystem::State(int pointerId) {
    PointerState& s = pointers_[pointerId];
    s.data.pointerId = pointerId;
    s.data.eventSystem = this;
    Refresh(s);
    return s;
}

// Called again after handlers have run, since any of them may have destroyed an object that the
// data points to.
void EventSystem::Refresh(PointerState& s) {
    s.data.pointerEnter = s.enter.Get();
    s.data.pointerPress = s.press.Get();
    s.data.rawPointerPress = s.rawPress.Get();
    s.data.pointerDrag = s.drag.Get();
    std::erase_if(s.hovered, [](const WeakRef<GameObject>& h) { return !h; });
    s.data.hovered.clear();
    for (auto& h : s.hovered) s.data.hovered.push_back(h.Get());
}

// The hovered list is left out because UpdateHover maintains it on the weak side.
void EventSystem::Store(PointerState& s) {
    s.enter = s.data.pointerEnter;
    s.press = s.data.pointerPress;
    s.rawPress = s.data.rawPointerPress;
    s.drag = s.data.pointerDrag;
}

void EventSystem::Raycast(PointerState& s) {
    std::vector<RaycastResult> results;
    RaycastAll(s.data, results);
    // With nothing hit the result is a default one, so an old hit does not linger; the screen
    // position is filled in either way.
    s.data.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
    s.data.pointerCurrentRaycast.screenPosition = s.data.position;
}

void EventSystem::UpdateHover(PointerState& s, GameObject* target) {
    // A null target does not return early: the hovered object may have been destroyed, which also
    // reads as null, while its parents still need their exit.
    if (target == s.enter.Get() && target != nullptr) return;
    // Exit the objects no longer under the pointer, innermost first; enter the new ones, outermost first.
    std::vector<GameObject*> chain;
    // Moving from one button to its sibling in a panel gives the chain sibling, panel, and so on
    // up: the old button exits, the sibling enters, and the panel gets neither event.
    for (GameObject* o = target; o != nullptr; o = ParentObject(o)) chain.push_back(o);
    for (auto& h : s.hovered) {
        GameObject* o = h.Get();
        if (o != nullptr && std::find(chain.begin(), chain.end(), o) == chain.end()) {
            ExecuteEvents::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.OnPointerExit(s.data); });
        }
    }
    std::vector<WeakRef<GameObject>> next;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* o = *it;
        const bool had =
            std::any_of(s.hovered.begin(), s.hovered.end(), [&](const WeakRef<GameObject>& h) { return h.Get() == o; });
        if (!had)
            ExecuteEvents::Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& x) { x.OnPointerEnter(s.data); });
        next.emplace_back(o);
    }
    // Replaced only after the handlers have run, so during enter and exit calls the data still
    // names the previous pointerEnter and hovered objects.
    s.hovered = std::move(next);
    s.enter = target;
    Refresh(s);
}

void EventSystem::PointerDown(int pointerId, glm::vec2 position) {
    PointerState& s = State(pointerId);
    s.data.delta = position - s.data.position;
    s.data.position = position;
    s.data.pressPosition = position;
    s.data.used = false;
    s.data.dragging = false;
    s.down = true;
    Raycast(s);
    GameObject* hit = s.data.pointerCurrentRaycast.gameObject;
    UpdateHover(s, hit);
    s.data.pointerPressRaycast = s.data.pointerCurrentRaycast;

    // A press selects what it presses, or clears the selection.
    SetSelectedGameObject(ExecuteEvents::GetEventHandler<ISelectHandler>(hit));

    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(s.data); });
    // Without a down handler the nearest click handler counts as pressed, so that the release can
    // still click it.
    if (press == nullptr) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // The clock is read only when an engine exists, so pointers can be fed without one.
    const float now = Engine::HasCurrent() ? Time::unscaledTime() : 0.0f;
    if (press != nullptr && press == s.data.pointerPress && now - s.data.clickTime < 0.3f) {
        ++s.data.clickCount;
    } else {
        s.data.clickCount = 1;
    }
    s.data.clickTime = now;
    s.data.pointerPress = press;
    s.data.rawPointerPress = hit;
    s.data.eligibleForClick = true;
    // The drag target is fixed at the press, but it gets no begin event until PointerMove finds
    // the drag started.
    s.data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (s.data.pointerDrag != nullptr) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            s.data.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(s.data); });
    }
    // Needed before returning: the next call for this pointer refreshes the data from the weak
    // references and would otherwise lose the press and drag targets.
    Store(s);
}

void EventSystem::PointerMove(int pointerId, glm::vec2 position) {
    PointerState& s = State(pointerId);
    s.data.delta = position - s.data.position;
    s.data.position = position;
    Raycast(s);
    UpdateHover(s, s.data.pointerCurrentRaycast.gameObject);
    if (!s.down) return;
    GameObject* drag = s.data.pointerDrag;
    if (drag != nullptr && !s.data.dragging) {
        // Measured from the press, not from the last move, so slow drags add up. With a threshold
        // of 10, a press at (100, 100) and a move to (106, 108) is exactly 10 away and starts the
        // drag.
        const bool far = glm::length(position - s.data.pressPosition) >= static_cast<float>(pixelDragThreshold);
        // An OnInitializePotentialDrag handler can clear useDragThreshold, and then the first move
        // starts the drag.
        if (!s.data.useDragThreshold || far) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(s.data); });
            s.data.dragging = true;
            // Dragging something else than the pressed object cancels the press.
            if (s.data.pointerPress != nullptr && s.data.pointerPress != drag) {
                ExecuteEvents::Execute<IPointerUpHandler>(s.data.pointerPress,
                                                          [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
                s.data.pointerPress = nullptr;
            }
            // Once a drag has begun, the release does not click, even over the pressed object.
            s.data.eligibleForClick = false;
        }
    }
    // Store comes first so that the cleared press is kept; Refresh then drops objects that the
    // begin and up handlers destroyed. The move that starts a drag also sends the first OnDrag
    // below.
    Store(s);
    Refresh(s);
    if (s.data.dragging && s.data.pointerDrag != nullptr) {
        ExecuteEvents::Execute<IDragHandler>(s.data.pointerDrag, [&](IDragHandler& h) { h.OnDrag(s.data); });
        // A drag handler may hand the rest of the drag to another object.
        s.drag = s.data.pointerDrag;
    }
}

void EventSystem::PointerUp(int pointerId, glm::vec2 position) {
    PointerState& s = State(pointerId);
    // Moving first brings the hit and the hover to the release point, and may itself start or
    // continue a drag.
    if (s.data.position != position) {
        PointerMove(pointerId, position);
        Refresh(s);
    }
    if (!s.down) return;
    GameObject* hit = s.data.pointerCurrentRaycast.gameObject;
    GameObject* press = s.data.pointerPress;
    if (press != nullptr) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
    }
    Refresh(s);
    // Read again because the up handler may have destroyed the pressed object.
    press = s.data.pointerPress;
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // A click needs the object that took the press to be the nearest click handler at the release
    // point, so sliding off a button before letting go cancels it.
    if (press != nullptr && press == clickHandler && s.data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(s.data); });
    }
    Refresh(s);
    if (s.data.dragging) {
        // The drop goes to what lies under the pointer, not to the dragged object. The Refresh
        // after it keeps OnEndDrag from reaching an object that the drop destroyed.
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(s.data); });
        Refresh(s);
    }
    if (s.data.dragging && s.data.pointerDrag != nullptr) {
        ExecuteEvents::Execute<IEndDragHandler>(s.data.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(s.data); });
    }
    s.data.dragging = false;
    s.data.eligibleForClick = false;
    s.data.pointerPress = nullptr;
    s.data.rawPointerPress = nullptr;
    s.data.pointerDrag = nullptr;
    s.down = false;
    // Stores the nulls; otherwise the next Refresh would bring the old press and drag back.
    Store(s);
    if (pointerId >= 0) {
        // A finger that lifts leaves what it touched; the mouse keeps hovering.
        UpdateHover(s, nullptr);
        // This destroys the state that s refers to, so nothing may use s afterwards.
        pointers_.erase(pointerId);
    }
}

// The default id 0 is treated as a finger, so the hover caused by the click ends with it.
void EventSystem::Click(glm::vec2 position, int pointerId) {
    PointerDown(pointerId, position);
    PointerUp(pointerId, position);
}

// Works on its own event data, so the stored pointers and their hover are left alone.
void EventSystem::Scroll(glm::vec2 position, glm::vec2 delta) {
    PointerEventData data;
    data.pointerId = -1;
    data.position = position;
    data.scrollDelta = delta;
    data.eventSystem = this;
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    if (results.empty()) return;
    data.pointerCurrentRaycast = results.front();
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(results.front().gameObject,
                                                    [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::TextInput(const std::string& utf8) {
    if (utf8.empty()) return;
    ExecuteEvents::Execute<ITextInputHandler>(selected_.Get(), [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::Key(const KeyEvent& key) {
    ExecuteEvents::Execute<ITextInputHandler>(selected_.Get(), [&](ITextInputHandler& h) { h.OnKey(key); });
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = selected_.Get();
    if (old == object) return;
    // Set before the handlers run, so OnDeselect already sees the new selection. If that handler
    // selects something else, the check below skips OnSelect for the object that has been
    // replaced.
    selected_ = object;
    if (old != nullptr) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object != nullptr && selected_.Get() == object) {
        ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    }
}

// The result points into the stored state, so it must not be kept past the release of a finger or
// the disabling of this system.
const PointerEventData* EventSystem::PointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::Update() {
    // With several systems enabled, just the current one reads input, so events are not sent
    // twice.
    if (!readInput || current() != this) return;
    // The pointer's ray casts need this frame's layout; without a pointer change nothing here
    // reads it (the canvases lay themselves out after the updates, and again to be drawn).
    const auto& touches = Input::touches();
    if (std::any_of(touches.begin(), touches.end(), [](const Touch& t) { return t.phase != TouchPhase::Stationary; }))
        LayoutCanvases();
    for (const Touch& t : touches) {
        switch (t.phase) {
            case TouchPhase::Began: PointerDown(t.fingerId, t.position); break;
            case TouchPhase::Moved: PointerMove(t.fingerId, t.position); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: PointerUp(t.fingerId, t.position); break;
            case TouchPhase::Stationary: break;
        }
    }
    // Text goes out before keys, so a character and a Backspace from the same frame arrive in that
    // order.
    TextInput(Input::inputString());
    const bool control = Input::GetKey(KeyCode::LeftControl);
    const bool shift = Input::GetKey(KeyCode::LeftShift);
    for (KeyCode k : {KeyCode::Backspace, KeyCode::Left, KeyCode::Right, KeyCode::Return, KeyCode::A, KeyCode::C,
                      KeyCode::V, KeyCode::X}) {
        if (!Input::GetKeyDown(k)) continue;
        const bool letter = k == KeyCode::A || k == KeyCode::C || k == KeyCode::V || k == KeyCode::X;
        // Letters count here only as shortcuts with control held; as typed characters they arrive
        // through TextInput.
        if (letter && !control) continue;
        Key({k, control, shift});
    }
}

}  // namespace brenmoor::engine
