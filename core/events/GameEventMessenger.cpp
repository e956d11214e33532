#include "core/events/GameEventMessenger.h"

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

std::atomic<std::shared_ptr<const GameEventMessenger::List>>& GameEventMessenger::OnMessage() {
    // Never destroyed: subscribers on other threads may still unsubscribe at exit.
    static auto* list = new std::atomic<std::shared_ptr<const List>>(std::make_shared<const List>());
    return *list;
}

void GameEventMessenger::Subscribe(GameEventCallback callback) {
    if (!callback) return;
    auto& slot = OnMessage();
    std::shared_ptr<const List> current = slot.load();
    std::shared_ptr<const List> replacement;
    do {
        auto next = std::make_shared<List>(*current);
        next->push_back(callback);
        replacement = std::move(next);
    } while (!slot.compare_exchange_weak(current, replacement));
}

void GameEventMessenger::Unsubscribe(const GameEventCallback& callback) {
    auto& slot = OnMessage();
    std::shared_ptr<const List> current = slot.load();
    std::shared_ptr<const List> replacement;
    do {
        auto found = current->end();
        for (auto it = current->begin(); it != current->end(); ++it) {
            if (*it == callback) found = it;
        }
        if (found == current->end()) return;
        auto next = std::make_shared<List>();
        next->reserve(current->size() - 1);
        for (auto it = current->begin(); it != current->end(); ++it) {
            if (it != found) next->push_back(*it);
        }
        replacement = std::move(next);
    } while (!slot.compare_exchange_weak(current, replacement));
}

void GameEventMessenger::PublishMessage(const GameEventMessagePtr& message) {
    std::shared_ptr<const List> subscribers = OnMessage().load();
    for (const GameEventCallback& callback : *subscribers) callback(message);
}

std::size_t GameEventMessenger::SubscriberCount() { return OnMessage().load()->size(); }

}  // namespace brenmoor
