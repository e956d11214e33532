/*
 * Snapshots the weakly held objects as raw transform pointers on the scheduling thread, for the
 * job's batches to share.
 */
#include "engine/jobs/TransformAccessArray.h"

namespace brenmoor::engine {

std::shared_ptr<std::vector<Transform*>> TransformAccessArray::Resolve() const {
    auto resolved = std::make_shared<std::vector<Transform*>>();
    resolved->reserve(entries_->objects.size());
    for (const WeakRef<GameObject>& object : entries_->objects) {
        GameObject* live = object.Get();
        Transform* transform = live != nullptr ? &live->transform() : nullptr;
        if (transform != nullptr && transform->parent() != nullptr) (void)transform->parent()->localToWorldMatrix();
        // Nulls are pushed too, so index i here still matches entry i of the list.
        resolved->push_back(transform);
    }
    return resolved;
}

}  // namespace brenmoor::engine
