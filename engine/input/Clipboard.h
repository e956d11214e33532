#pragma once
// The system clipboard as text. Kept in memory unless a backend is installed (an
// open window installs the desktop's); input fields and menus copy, cut and paste
// through it, and headless runs and tests script it through SetText.

#include <functional>
#include <string>

namespace brenmoor::engine {

class Clipboard {
public:
    static std::string GetText();
    static void SetText(const std::string& text);

    using Getter = std::function<std::string()>;
    using Setter = std::function<void(const std::string&)>;
    /// Routes the clipboard to the platform; empty functions restore the in-memory one.
    static void SetBackend(Getter getter, Setter setter);
};

}  // namespace brenmoor::engine
