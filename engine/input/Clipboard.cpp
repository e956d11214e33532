/*
 * Keeps one process-wide clipboard state and sends reads and writes to the installed functions, or
 * to a stored string where there is none.
 */
#include "engine/input/Clipboard.h"

namespace brenmoor::engine {

namespace {
struct ClipboardState {
    std::string text;
    Clipboard::Getter getter;
    Clipboard::Setter setter;
};
ClipboardState& ClipboardOf() {
    static ClipboardState state;
    return state;
}
}  // namespace

std::string Clipboard::GetText() {
    ClipboardState& s = ClipboardOf();
    // Getter and setter fall back separately, so a backend needs both for reads to see writes.
    return s.getter ? s.getter() : s.text;
}

void Clipboard::SetText(const std::string& text) {
    ClipboardState& s = ClipboardOf();
    if (s.setter) {
        s.setter(text);
    } else {
        s.text = text;
    }
}

void Clipboard::SetBackend(Getter getter, Setter setter) {
    ClipboardState& s = ClipboardOf();
    s.getter = std::move(getter);
    s.setter = std::move(setter);
}

}  // namespace brenmoor::engine
