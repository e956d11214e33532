/*
 * Queues pointer, key and text events and turns them into per-frame state when BeginFrame runs.
 * The feeding methods only append to the queue, so the getters keep giving the same answers
 * between two BeginFrame calls. All of it shares one static State. Events that would hide a press
 * from readers, or overtake a release that was put off, go back into the queue for the next frame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

namespace brenmoor::engine {

namespace {
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp, Text } kind = Kind::Down;
    int fingerId = 0;
    glm::vec2 position{0.0f};
    KeyCode key = KeyCode::None;
    std::string text;
};

PointerEvent MakePointerEvent(PointerEvent::Kind kind, int fingerId = 0, glm::vec2 position = {}, KeyCode key = KeyCode::None,
                   std::string text = {}) {
    PointerEvent e;
    e.kind = kind;
    e.fingerId = fingerId;
    e.position = position;
    e.key = key;
    e.text = std::move(text);
    return e;
}

constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);

// Held lasts from press to release, while down and up mark edges and are cleared each frame. The
// arrays are indexed by KeyCode.
struct State {
    std::vector<PointerEvent> queue;
    std::vector<Touch> touches;
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> down{};
    std::array<bool, kKeyCount> up{};
    std::string text;
    glm::vec2 mouse{0.0f};
};

State& S() {
    static State state;
    return state;
}

// Values outside the enum land in slot 0, which belongs to None. The getters refuse None, so that
// slot never reads as pressed for it.
std::size_t KeyIndex(KeyCode key) {
    auto i = static_cast<std::size_t>(key);
    return i < kKeyCount ? i : 0;
}

// The pointer goes stale once the touches vector grows or shrinks, so use it before adding a
// touch.
Touch* FindTouch(int fingerId) {
    for (Touch& t : S().touches) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

const Touch& Input::GetTouch(int index) {
    // A bad index yields this default touch, whose phase is Began, so callers should check
    // touchCount first.
    static const Touch none{};
    if (index < 0 || index >= touchCount()) return none;
    return S().touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::GetKey(KeyCode key) { return key != KeyCode::None && S().held[KeyIndex(key)]; }
bool Input::GetKeyDown(KeyCode key) { return key != KeyCode::None && S().down[KeyIndex(key)]; }
bool Input::GetKeyUp(KeyCode key) { return key != KeyCode::None && S().up[KeyIndex(key)]; }
const std::string& Input::inputString() { return S().text; }
glm::vec2 Input::mousePosition() { return S().mouse; }

void Input::PointerDown(int fingerId, glm::vec2 position) {
    S().queue.push_back(MakePointerEvent(PointerEvent::Kind::Down, fingerId, position));
}
void Input::PointerMove(int fingerId, glm::vec2 position) {
    S().queue.push_back(MakePointerEvent(PointerEvent::Kind::Move, fingerId, position));
}
void Input::PointerUp(int fingerId, glm::vec2 position) {
    S().queue.push_back(MakePointerEvent(PointerEvent::Kind::Up, fingerId, position));
}
void Input::PointerCancel(int fingerId) { S().queue.push_back(MakePointerEvent(PointerEvent::Kind::Cancel, fingerId)); }
void Input::KeyDown(KeyCode key) { S().queue.push_back(MakePointerEvent(PointerEvent::Kind::KeyDown, 0, {}, key)); }
void Input::KeyUp(KeyCode key) { S().queue.push_back(MakePointerEvent(PointerEvent::Kind::KeyUp, 0, {}, key)); }
void Input::TextInput(const std::string& utf8) {
    S().queue.push_back(MakePointerEvent(PointerEvent::Kind::Text, 0, {}, KeyCode::None, utf8));
}

void Input::BeginFrame() {
    State& s = S();
    // Ended touches go at the start of the following frame, not when they end, so readers get one
    // full frame to see the final phase.
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0.0f, 0.0f};
    }
    s.down.fill(false);
    s.up.fill(false);
    s.text.clear();

    // A press and its release in the same frame: the release waits for the next
    // frame, so every reader sees the press.
    std::vector<PointerEvent> deferred;
    // Fingers whose release was applied or put off in this frame; their later events must wait to
    // keep their order. Down, Up, Down for one finger gives Began in the first frame, Ended in the
    // second and Began again in the third.
    std::vector<int> endedNow;
    std::vector<KeyCode> pressedNow;
    for (PointerEvent& e : s.queue) {
        const bool touchWaits = std::find(endedNow.begin(), endedNow.end(), e.fingerId) != endedNow.end();
        switch (e.kind) {
            case PointerEvent::Kind::Down: {
                if (touchWaits) {
                    deferred.push_back(std::move(e));
                    break;
                }
                if (e.fingerId < 0) s.mouse = e.position;
                Touch* t = FindTouch(e.fingerId);
                // A second Down for a finger that is still present restarts its touch instead of
                // adding a duplicate id.
                if (t == nullptr) {
                    s.touches.push_back({});
                    t = &s.touches.back();
                }
                *t = Touch{e.fingerId, e.position, {0.0f, 0.0f}, TouchPhase::Began, 1};
                break;
            }
            case PointerEvent::Kind::Move: {
                // Negative ids stand for the mouse. Its position is updated even without a touch,
                // so it follows movement with no button pressed.
                if (e.fingerId < 0) s.mouse = e.position;
                if (touchWaits) {
                    deferred.push_back(std::move(e));
                    break;
                }
                if (Touch* t = FindTouch(e.fingerId)) {
                    // Sums all moves of the frame: x going from 10 to 13 to 18 adds 3 and 5, a
                    // delta of 8. A touch that began in this frame keeps Began, so the press is
                    // not masked.
                    t->deltaPosition += e.position - t->position;
                    t->position = e.position;
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                }
                break;
            }
            case PointerEvent::Kind::Up:
            case PointerEvent::Kind::Cancel: {
                Touch* t = FindTouch(e.fingerId);
                if (t == nullptr || touchWaits) {
                    if (touchWaits) deferred.push_back(std::move(e));
                    break;
                }
                // The touch was born in this frame, so its end is put off. Next frame it is
                // Stationary first, and the requeued event then ends it.
                if (t->phase == TouchPhase::Began) {
                    deferred.push_back(std::move(e));
                    endedNow.push_back(t->fingerId);
                    break;
                }
                if (e.kind == PointerEvent::Kind::Up) {
                    t->deltaPosition += e.position - t->position;
                    t->position = e.position;
                    t->phase = TouchPhase::Ended;
                } else {
                    t->phase = TouchPhase::Canceled;
                }
                endedNow.push_back(t->fingerId);
                break;
            }
            case PointerEvent::Kind::KeyDown: {
                const std::size_t k = KeyIndex(e.key);
                // Repeated KeyDown events for a held key give no new down edge.
                if (!s.held[k]) s.down[k] = true;
                s.held[k] = true;
                pressedNow.push_back(e.key);
                break;
            }
            case PointerEvent::Kind::KeyUp: {
                const std::size_t k = KeyIndex(e.key);
                // Held stays true for the rest of this frame; the requeued release clears it and
                // sets the up edge in the next one.
                if (std::find(pressedNow.begin(), pressedNow.end(), e.key) != pressedNow.end()) {
                    deferred.push_back(std::move(e));
                    break;
                }
                // A release without a known press leaves no up edge.
                if (s.held[k]) s.up[k] = true;
                s.held[k] = false;
                break;
            }
            case PointerEvent::Kind::Text: s.text += e.text; break;
        }
    }
    // Assigned after the loop, which still walks the old queue. Put-off events now come ahead of
    // whatever is fed before the next frame, so they are applied first.
    s.queue = std::move(deferred);
}

void Input::Reset() {
    State& s = S();
    s = State{};
}

}  // namespace brenmoor::engine
