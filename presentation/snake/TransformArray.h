#pragma once
// A list of transforms that a parallel job places, one call per transform or, for a job that
// places a batch of consecutive transforms at once, one call per batch. The owner keeps
// the list unchanged while a job over it runs; the transforms must not be parents of one
// another, and their parents' placement is brought up to date before the job starts, so
// that each worker writes only its own transforms.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Transform.h"
#include "engine/jobs/JobScheduler.h"

namespace brenmoor {

class TransformArray {
    template <typename Job>
    static constexpr bool RangeJob = requires(const Job& job, engine::Transform* const* transforms) {
        job.ExecuteRange(0, 0, transforms);
    };

public:
    // The list and its capacity are taken with the first transform: an array that never gets
    // one (a snake's body that is never seen) allocates nothing.
    explicit TransformArray(int capacity = 0) : capacity_(static_cast<std::size_t>(capacity > 0 ? capacity : 0)) {}

    int length() const { return transforms_ ? static_cast<int>(transforms_->size()) : 0; }
    engine::Transform* operator[](int index) const { return (*transforms_)[static_cast<std::size_t>(index)]; }
    void Add(engine::Transform* transform) {
        if (!transforms_) {
            transforms_ = std::make_shared<std::vector<engine::Transform*>>();
            transforms_->reserve(capacity_);
        }
        transforms_->push_back(transform);
    }
    void Clear() {
        if (transforms_) transforms_->clear();
    }
    // Moves the last transform into the index's place (order not kept).
    void RemoveAtSwapBack(int index) {
        auto& list = *transforms_;
        list[static_cast<std::size_t>(index)] = list.back();
        list.pop_back();
    }
    const std::vector<engine::Transform*>& transforms() const {
        static const std::vector<engine::Transform*> none;
        return transforms_ ? *transforms_ : none;
    }

    // Runs job.Execute(index, transform) for every live transform, spread over the workers in
    // batches of `batchSize` consecutive indices. A job that can place a whole batch in one call
    // (ExecuteRange(first, last, transforms)) gets one call per batch.
    template <typename Job>
    engine::JobHandle Schedule(const Job& job, const engine::JobHandle& dependsOn = {}, int batchSize = 64) const {
        PrepareParents();
        auto transforms = transforms_;
        if constexpr (RangeJob<Job>) {
            const int count = length();
            const int batch = batchSize > 0 ? batchSize : 1;
            return engine::JobScheduler::ScheduleParallelFor(
                (count + batch - 1) / batch, 1,
                [job, transforms, count, batch](int b) {
                    const int first = b * batch;
                    job.ExecuteRange(first, std::min(count, first + batch), transforms->data());
                },
                dependsOn);
        } else {
            return engine::JobScheduler::ScheduleParallelFor(
                length(), batchSize,
                [job, transforms](int i) {
                    engine::Transform* t = (*transforms)[static_cast<std::size_t>(i)];
                    if (t != nullptr) job.Execute(i, *t);
                },
                dependsOn);
        }
    }

    // The same on the calling thread.
    template <typename Job>
    void Run(const Job& job) const {
        if constexpr (RangeJob<Job>) {
            job.ExecuteRange(0, length(), transforms_ ? transforms_->data() : nullptr);
        } else {
            for (int i = 0; i < length(); ++i) {
                engine::Transform* t = (*transforms_)[static_cast<std::size_t>(i)];
                if (t != nullptr) job.Execute(i, *t);
            }
        }
    }

private:
    // What a placement reads of the parent is brought up to date here, on the calling thread:
    // its matrix, and its world rotation (which a world rotation written below it is turned
    // by). Transforms of one parent lie side by side: each parent once per run.
    void PrepareParents() const {
        if (!transforms_) return;
        const engine::Transform* previous = nullptr;
        for (engine::Transform* t : *transforms_) {
            const engine::Transform* parent = t != nullptr ? t->parent() : nullptr;
            if (parent == nullptr || parent == previous) continue;
            previous = parent;
            (void)parent->localToWorldMatrix();
            (void)parent->rotation();
        }
    }

    std::shared_ptr<std::vector<engine::Transform*>> transforms_;
    std::size_t capacity_ = 0;
};

}  // namespace brenmoor
