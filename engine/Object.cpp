#include "engine/Object.h"

#include <atomic>

#include "engine/SmallBlocks.h"

namespace brenmoor::engine {

namespace {
std::atomic<std::int64_t> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}

Object::~Object() {
    if (life_) life_->alive = false;
}

const std::shared_ptr<detail::ObjectLife>& Object::Life() const {
    if (!life_) {
        life_ = std::allocate_shared<detail::ObjectLife>(SmallBlockAllocator<detail::ObjectLife>());
        life_->alive = alive_;
    }
    return life_;
}

}  // namespace brenmoor::engine
