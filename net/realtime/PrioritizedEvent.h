#pragma once
// A multicast event whose listeners carry a priority: firing calls the highest priority first
// and, within one priority, the listener added last first. Every listener gets its own copy of
// the argument (the record's own fields; native lists it refers to stay shared).
//
// Changes during a fire: the priorities are those present when the fire starts and a
// priority's listeners those present when the fire reaches it; a listener removed meanwhile
// is not called. Main thread only.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "net/protocol/Callback.h"

namespace brenmoor {

template <typename T>
class IPrioritizedEvent {
public:
    using Listener = Callback<T&>;
    virtual ~IPrioritizedEvent() = default;
    virtual void Fire(const T& arg) = 0;
    virtual void AddEventListener(Listener callback, int priority) = 0;
    virtual void RemoveEventListener(const Listener& callback) = 0;
};

template <typename T>
class PrioritizedEvent final : public IPrioritizedEvent<T> {
public:
    using Listener = typename IPrioritizedEvent<T>::Listener;

    PrioritizedEvent() = default;
    PrioritizedEvent(const PrioritizedEvent&) = delete;
    PrioritizedEvent& operator=(const PrioritizedEvent&) = delete;

    void AddEventListener(Listener callback, int priority) override {
        if (!allCallbacks) allCallbacks = std::make_unique<Map>();
        (*allCallbacks)[priority].push_back(std::make_shared<Entry>(Entry{std::move(callback), false}));
    }

    // Removes one occurrence: the lowest priority first, within it the first added.
    void RemoveEventListener(const Listener& callback) override {
        if (!allCallbacks) return;
        for (auto priority = allCallbacks->begin(); priority != allCallbacks->end(); ++priority) {
            auto& list = priority->second;
            for (auto it = list.begin(); it != list.end(); ++it) {
                if ((*it)->callback == callback) {
                    (*it)->removed = true;
                    list.erase(it);
                    if (list.empty()) allCallbacks->erase(priority);
                    if (allCallbacks->empty()) allCallbacks.reset();
                    return;
                }
            }
        }
    }

    void Fire(const T& arg) override {
        if (!allCallbacks) return;
        std::vector<int> priorities;
        priorities.reserve(allCallbacks->size());
        for (auto it = allCallbacks->rbegin(); it != allCallbacks->rend(); ++it) priorities.push_back(it->first);
        for (int priority : priorities) {
            if (!allCallbacks) return;
            auto found = allCallbacks->find(priority);
            if (found == allCallbacks->end()) continue;
            const std::vector<std::shared_ptr<Entry>> listeners = found->second;
            for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
                if ((*it)->removed) continue;
                T copy = arg;
                (*it)->callback(copy);
            }
        }
    }

    // event += callback: priority 0. event -= callback: RemoveEventListener.
    PrioritizedEvent& operator+=(Listener callback) {
        AddEventListener(std::move(callback), 0);
        return *this;
    }
    PrioritizedEvent& operator-=(const Listener& callback) {
        RemoveEventListener(callback);
        return *this;
    }

    bool HasListeners() const { return allCallbacks != nullptr; }
    // Listeners at one priority.
    int Count(int priority) const {
        if (!allCallbacks) return 0;
        auto found = allCallbacks->find(priority);
        return found == allCallbacks->end() ? 0 : static_cast<int>(found->second.size());
    }

private:
    struct Entry {
        Listener callback;
        bool removed = false;
    };
    using Map = std::map<int, std::vector<std::shared_ptr<Entry>>>;

public:
    // Priority (ascending) to its listeners in the order added; none while there are none.
    std::unique_ptr<Map> allCallbacks;
};

}  // namespace brenmoor
