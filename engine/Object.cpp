#include "engine/Object.h"

#include <atomic>

namespace brenmoor::engine {

namespace {
std::atomic<std::int64_t> nextInstanceId{1};
}

Object::Object() : life_(std::make_shared<detail::ObjectLife>()), instanceId_(nextInstanceId.fetch_add(1)) {}

Object::~Object() { life_->alive = false; }

}  // namespace brenmoor::engine
