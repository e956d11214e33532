/*
 * Maps layer numbers to names through one process-wide table, built on first use and guarded by
 * its own mutex. Lookups scan from layer 0 up, so a name given to two layers resolves to the lower
 * one.
 */
#include "engine/physics/LayerNames.h"

#include <array>
#include <mutex>

namespace brenmoor::engine {

namespace {

struct LayerTable {
    std::mutex mutex;
    std::array<std::string, LayerNames::kLayerCount> names{"Default", "TransparentFX", "Ignore Raycast",
                                                           "",        "Water",         "UI"};
};

LayerTable& GetTable() {
    static LayerTable table;
    return table;
}

}  // namespace

bool LayerNames::Define(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) return false;
    LayerTable& table = GetTable();
    std::lock_guard lock(table.mutex);
    table.names[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

int LayerNames::NameToLayer(std::string_view name) {
    // A cleared layer holds an empty string, so without this check an empty name would match the
    // first such layer.
    if (name.empty()) return -1;
    LayerTable& table = GetTable();
    std::lock_guard lock(table.mutex);
    for (int i = 0; i < kLayerCount; ++i)
        if (table.names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerNames::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    LayerTable& table = GetTable();
    std::lock_guard lock(table.mutex);
    return table.names[static_cast<std::size_t>(layer)];
}

PhysicsLayerMask LayerNames::GetMask(std::initializer_list<std::string_view> names) {
    PhysicsLayerMask mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // With the initial names, "Water" (4) and "UI" (5) give 16 | 32 = 48.
        if (layer >= 0) mask |= PhysicsLayerMask{1} << layer;
    }
    return mask;
}

}  // namespace brenmoor::engine
