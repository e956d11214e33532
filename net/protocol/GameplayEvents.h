#pragma once
// The kinds of reliable gameplay events the histories order, and the history record.
#include <concepts>
#include <cstdint>

namespace brenmoor {

// An event kind: a small value with a fixed number of distinct values.
template <typename T>
concept NetworkGameplayEventType = requires(const T& event) {
    { event.GetValueCount() } -> std::convertible_to<int>;
    { event.GetValue() } -> std::convertible_to<int>;
}
&&std::equality_comparable<T>;

enum class LifecycleEventType : uint8_t { Creation = 0, Destruction = 1 };
enum class PowerUpEventType : uint8_t { Use = 0 };

struct LifecycleEvent {
    static constexpr int typeCount = 2;
    LifecycleEventType eventType = LifecycleEventType::Creation;

    int GetValueCount() const { return typeCount; }
    int GetValue() const { return static_cast<int>(eventType); }
    bool operator==(const LifecycleEvent& other) const { return GetValue() == other.GetValue(); }
};

struct PowerUpEvent {
    static constexpr int typeCount = 1;
    PowerUpEventType eventType = PowerUpEventType::Use;

    int GetValueCount() const { return typeCount; }
    int GetValue() const { return static_cast<int>(eventType); }
    bool operator==(const PowerUpEvent& other) const { return GetValue() == other.GetValue(); }
};

// One add-segments message, told apart by its 16-bit scaled head distance.
struct SnakeSegmentsEvent {
    int headDistance = 0;

    int GetValueCount() const { return 65535; }
    int GetValue() const { return headDistance; }
    bool operator==(const SnakeSegmentsEvent& other) const { return GetValue() == other.GetValue(); }
};

template <NetworkGameplayEventType TEvent>
struct NetworkGameplayEvent {
    int sequence = 0;
    TEvent type{};

    bool Equals(int otherSequence, const TEvent& otherType) const {
        return sequence == otherSequence && type.GetValue() == otherType.GetValue();
    }
    bool operator==(const NetworkGameplayEvent& other) const { return Equals(other.sequence, other.type); }
};

static_assert(NetworkGameplayEventType<LifecycleEvent>);
static_assert(NetworkGameplayEventType<PowerUpEvent>);
static_assert(NetworkGameplayEventType<SnakeSegmentsEvent>);

}  // namespace brenmoor
