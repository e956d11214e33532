#include "core/events/GameEventMessenger.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <typeindex>

namespace brenmoor {

namespace {
struct FreeFunctionTag {};
}  // namespace

GameEventCallback::GameEventCallback(Function function) {
    if (function == nullptr) return;
    m_Invoke = function;
    m_Target = nullptr;
    m_MethodType = &typeid(FreeFunctionTag);
    static_assert(sizeof(function) <= sizeof(m_Method));
    std::memcpy(m_Method.data(), &function, sizeof(function));
}

GameEventCallback GameEventCallback::Make(const void* target, const void* key,
                                          std::function<void(const GameEventMessagePtr&)> function) {
    GameEventCallback callback;
    callback.m_Invoke = std::move(function);
    callback.m_Target = target;
    callback.m_MethodType = &typeid(const void*);
    std::memcpy(callback.m_Method.data(), &key, sizeof(key));
    return callback;
}

bool GameEventCallback::operator==(const GameEventCallback& other) const {
    if (m_MethodType == nullptr || other.m_MethodType == nullptr) return false;
    return m_Target == other.m_Target && std::type_index(*m_MethodType) == std::type_index(*other.m_MethodType) &&
           m_Method == other.m_Method;
}

// The published list and its generation. Lists are immutable once published;
// the lock orders writers and the (rare) snapshot refreshes.
struct GameEventMessenger::Shared {
    std::mutex mutex;
    std::shared_ptr<const List> list = std::make_shared<const List>();
    std::atomic<std::uint64_t> generation{1};
};

// One thread's view: the list it last saw and that list's generation. Lists
// replaced while this thread is inside a publication stay alive until the
// outermost publication returns, so an outer loop never loses its list.
struct GameEventMessenger::Snapshot {
    std::uint64_t generation = 0;
    std::shared_ptr<const List> list;
    std::vector<std::shared_ptr<const List>> retired;
    int depth = 0;
};

GameEventMessenger::Shared& GameEventMessenger::State() {
    // Never destroyed: subscribers on other threads may still unsubscribe at exit.
    static auto* state = new Shared();
    return *state;
}

const GameEventMessenger::List& GameEventMessenger::CurrentForThisThread(Snapshot& snapshot) {
    Shared& state = State();
    if (snapshot.generation != state.generation.load(std::memory_order_acquire)) {
        std::lock_guard lock(state.mutex);
        if (snapshot.depth > 0 && snapshot.list) snapshot.retired.push_back(std::move(snapshot.list));
        snapshot.list = state.list;
        snapshot.generation = state.generation.load(std::memory_order_relaxed);
    }
    return *snapshot.list;
}

void GameEventMessenger::Replace(std::shared_ptr<const List> list) {
    // Called with the lock held.
    Shared& state = State();
    state.list = std::move(list);
    state.generation.fetch_add(1, std::memory_order_release);
}

void GameEventMessenger::Subscribe(GameEventCallback callback) {
    if (!callback) return;
    Shared& state = State();
    std::lock_guard lock(state.mutex);
    auto next = std::make_shared<List>(*state.list);
    next->push_back(std::move(callback));
    Replace(std::move(next));
}

void GameEventMessenger::Unsubscribe(const GameEventCallback& callback) {
    Shared& state = State();
    std::lock_guard lock(state.mutex);
    const List& current = *state.list;
    auto found = current.end();
    for (auto it = current.begin(); it != current.end(); ++it) {
        if (*it == callback) found = it;
    }
    if (found == current.end()) return;
    auto next = std::make_shared<List>();
    next->reserve(current.size() - 1);
    for (auto it = current.begin(); it != current.end(); ++it) {
        if (it != found) next->push_back(*it);
    }
    Replace(std::move(next));
}

void GameEventMessenger::PublishMessage(const GameEventMessagePtr& message) {
    thread_local Snapshot snapshot;
    const List& subscribers = CurrentForThisThread(snapshot);
    struct Depth {
        Snapshot& s;
        explicit Depth(Snapshot& snapshot) : s(snapshot) { ++s.depth; }
        ~Depth() {
            if (--s.depth == 0) s.retired.clear();
        }
    } depth(snapshot);
    for (const GameEventCallback& callback : subscribers) callback(message);
}

std::size_t GameEventMessenger::SubscriberCount() {
    Shared& state = State();
    std::lock_guard lock(state.mutex);
    return state.list->size();
}

}  // namespace brenmoor
