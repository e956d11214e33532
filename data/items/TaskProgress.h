#pragma once
// One task slot's progress during a match and its node, as the match counts it, the equipment
// item keeps it and the grant answer returns it; and the one thing the match end asks of the
// task board: take a progress record.
#include <cstdint>
#include <memory>

#include "core/time/DateTime.h"
#include "data/saves/JsonNode.h"

namespace brenmoor {

class TaskProgressNode : public JsonNode {
public:
    int32_t count = 0;
    // The task's id.
    int32_t id = 0;
    BRENMOOR_REFLECT(TaskProgressNode, JsonNode, count, id)
};
BRENMOOR_REGISTER(TaskProgressNode)

struct TaskProgress {
    std::int32_t id = 0;
    std::int32_t count = 0;

    TaskProgress() = default;
    explicit TaskProgress(std::int32_t id_) : id(id_) {}
    TaskProgress(std::int32_t id_, std::int32_t count_) : id(id_), count(count_) {}
    explicit TaskProgress(const TaskProgressNode& node) : id(node.id), count(node.count) {}
    // Saturates at the largest count.
    void IncrementCount() {
        if (count < INT32_MAX) ++count;
    }
    std::unique_ptr<TaskProgressNode> WriteSaveData() const {
        auto node = std::make_unique<TaskProgressNode>();
        node->id = id;
        node->count = count;
        return node;
    }
    bool operator==(const TaskProgress&) const = default;
};

// The task board as the match end sees it: a progress record for one of its slots' tasks,
// offered at the grant's time. The board decides what it accepts.
class ITaskProgressReceiver {
public:
    virtual ~ITaskProgressReceiver() = default;
    virtual void TryAddTaskProgress(const TaskProgress& taskProgress, DateTime now) = 0;
};

}  // namespace brenmoor
