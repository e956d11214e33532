#pragma once
// How a configuration record makes the runtime object of a later layer (a model of the
// simulation, a preloader of the presentation, a spawner of the offline server, a lobby
// menu): the record calls Create, and the owner of the object installs the maker from its own
// folder. The product may be an incomplete type here; without a maker Create answers none.
#include <functional>
#include <memory>
#include <utility>

namespace brenmoor {

template <typename Product, typename Description, typename... Args>
class DescriptionFactory {
public:
    using Maker = std::function<std::unique_ptr<Product>(const Description&, Args...)>;

    static void Install(Maker maker) { Slot() = std::move(maker); }
    static bool IsInstalled() { return static_cast<bool>(Slot()); }
    // The maker now installed, so that a caller can put it back after replacing it.
    static Maker Installed() { return Slot(); }
    static std::unique_ptr<Product> Create(const Description& description, Args... args) {
        const Maker& maker = Slot();
        if (!maker) return nullptr;
        return maker(description, std::forward<Args>(args)...);
    }

private:
    static Maker& Slot() {
        static Maker maker;
        return maker;
    }
};

// The same for objects the record attaches to a scene object (components): the maker returns
// the component it added, owned by the scene object.
template <typename Product, typename Description, typename... Args>
class DescriptionComponentFactory {
public:
    using Maker = std::function<Product*(const Description&, Args...)>;

    static void Install(Maker maker) { Slot() = std::move(maker); }
    static bool IsInstalled() { return static_cast<bool>(Slot()); }
    static Product* Create(const Description& description, Args... args) {
        const Maker& maker = Slot();
        return maker ? maker(description, std::forward<Args>(args)...) : nullptr;
    }

private:
    static Maker& Slot() {
        static Maker maker;
        return maker;
    }
};

}  // namespace brenmoor
