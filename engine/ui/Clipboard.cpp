/*
 * Passes text to the installed getter and setter, and uses a string held by the process in place
 * of whichever is empty.
 */
#include "engine/ui/Clipboard.h"

namespace brenmoor::engine {

namespace {
struct State {
    std::string text;
    Clipboard::Getter getter;
    Clipboard::Setter setter;
};
State& Get() {
    static State state;
    return state;
}
}  // namespace

std::string Clipboard::GetText() {
    State& s = Get();
    return s.getter ? s.getter() : s.text;
}

// Text handed to a setter is not also kept in State::text.
void Clipboard::SetText(const std::string& text) {
    State& s = Get();
    if (s.setter) {
        s.setter(text);
    } else {
        s.text = text;
    }
}

void Clipboard::SetBackend(Getter getter, Setter setter) {
    State& s = Get();
    s.getter = std::move(getter);
    s.setter = std::move(setter);
}

}  // namespace brenmoor::engine
