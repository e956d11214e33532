#pragma once
// Fixed menus (outside the menu chain, surviving scene loads) are drawn by the UI; code below
// it opens them by template address through the host the UI installs.
#include <functional>
#include <string_view>

namespace brenmoor {

class IFixedMenuHost {
public:
    virtual ~IFixedMenuHost() = default;
    // Opens the fixed menu of the template address; `destroyed` runs once when it is gone.
    // False when nothing could be opened (`destroyed` is then not kept).
    virtual bool OpenFixedMenu(std::string_view address, std::function<void()> destroyed) = 0;

    // The installed host (not owned), or nullptr.
    static IFixedMenuHost* current();
    static void SetCurrent(IFixedMenuHost* host);
};

}  // namespace brenmoor
