#pragma once
// A list of transforms that a parallel job writes, one call per transform. Transforms are
// handed out in batches of consecutive indices, one batch per worker at a time: a transform
// and its ancestors or descendants in the list must share a batch (a write marks the
// subtree below it), otherwise any transforms may be listed. Destroyed objects are skipped.
// The owner changes the list only while no job over it runs.

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/jobs/JobScheduler.h"

namespace brenmoor::engine {

class TransformAccessArray {
public:
    explicit TransformAccessArray(int capacity = 0) : entries_(std::make_shared<Entries>()) {
        if (capacity > 0) entries_->objects.reserve(static_cast<std::size_t>(capacity));
    }

    int length() const { return static_cast<int>(entries_->objects.size()); }
    /// The transform at `index`, or null once its object is destroyed.
    Transform* operator[](int index) const {
        GameObject* object = entries_->objects[static_cast<std::size_t>(index)].Get();
        return object != nullptr ? &object->transform() : nullptr;
    }
    void Add(Transform* transform) { entries_->objects.emplace_back(transform ? &transform->gameObject() : nullptr); }
    /// Moves the last entry into `index` (order not kept).
    void RemoveAtSwapBack(int index) {
        auto& objects = entries_->objects;
        objects[static_cast<std::size_t>(index)] = objects.back();
        objects.pop_back();
    }
    void Clear() { entries_->objects.clear(); }

    /// Runs job.Execute(index, transform) for every live transform, in batches of
    /// `batchSize` consecutive indices spread over the workers.
    template <typename Job>
    JobHandle Schedule(const Job& job, int batchSize, const JobHandle& dependsOn = {}) const {
        auto resolved = Resolve();
        const int count = static_cast<int>(resolved->size());
        return JobScheduler::ScheduleParallelFor(
            count, batchSize > 0 ? batchSize : 1,
            [job, resolved](int i) mutable {
                Transform* t = (*resolved)[static_cast<std::size_t>(i)];
                if (t != nullptr) job.Execute(i, *t);
            },
            dependsOn);
    }

    /// The same on the calling thread, in index order.
    template <typename Job>
    void Run(Job& job) const {
        for (int i = 0; i < length(); ++i) {
            if (Transform* t = (*this)[i]) job.Execute(i, *t);
        }
    }

private:
    struct Entries {
        std::vector<WeakRef<GameObject>> objects;
    };
    /// The live transforms now, with the parents' placement brought up to date so that
    /// workers only write their own transforms.
    std::shared_ptr<std::vector<Transform*>> Resolve() const;

    std::shared_ptr<Entries> entries_;
};

}  // namespace brenmoor::engine
