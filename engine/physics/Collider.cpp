/*
 * Keeps one process-wide list of enabled colliders, in enabling order: enabling appends, disabling
 * erases, and the physics queries walk it through All().
 */
#include "engine/physics/Collider.h"

#include <algorithm>

namespace brenmoor::engine {

namespace {
std::vector<Collider*>& Registry() {
    static std::vector<Collider*> colliders;
    return colliders;
}
}  // namespace

const std::vector<Collider*>& Collider::All() { return Registry(); }

void Collider::OnEnable() { Registry().push_back(this); }

void Collider::OnDisable() { std::erase(Registry(), this); }

}  // namespace brenmoor::engine
