#include "core/utils/AsyncOperationAction.h"

#include "engine/GameObject.h"

namespace brenmoor {

bool AsyncOperationHandle::IsDone() const {
    const engine::AsyncOperation* operation = Operation();
    return operation != nullptr && operation->isDone();
}

const engine::AsyncOperation* AsyncOperationHandle::Operation() const {
    if (m_Load.IsValid()) return m_Load.Operation().get();
    return m_Instantiation.get();
}

std::string AsyncOperationHandle::DebugName() const {
    if (m_Load.IsValid()) return m_Load.address();
    if (m_Instantiation) return m_Instantiation->address();
    return {};
}

void AsyncOperationHandle::OnCompleted(std::function<void()> callback) const {
    if (m_Load.IsValid()) {
        m_Load.Operation()->OnCompleted([callback = std::move(callback)](engine::AsyncOperation&) { callback(); });
    } else if (m_Instantiation) {
        m_Instantiation->OnCompleted([callback = std::move(callback)](engine::AsyncOperation&) { callback(); });
    }
}

void AsyncOperationHandle::Release() {
    m_Load.Release();
    m_Instantiation.reset();
}

void AsyncOperationAction::Release() {
    if (m_Released) return;
    m_Released = true;
    m_Handle.Release();
    if (ReleasedCallback) {
        auto callback = std::move(ReleasedCallback);
        ReleasedCallback = nullptr;
        callback();
    }
}

AsyncOperationAction& AsyncOperationActionBehaviour::Initialize(AsyncOperationHandle handle) {
    if (m_Action) m_Action->Release();
    m_DebugName = handle.DebugName();
    m_Action = std::make_shared<AsyncOperationAction>(std::move(handle));
    engine::WeakRef<AsyncOperationActionBehaviour> self(this);
    m_Action->ReleasedCallback = [self] {
        if (auto* behaviour = self.Get()) engine::Destroy(behaviour);
    };
    // The callback may outlive this component: it checks the component first.
    std::weak_ptr<AsyncOperationAction> action = m_Action;
    m_Action->handle().OnCompleted([self, action] {
        auto* behaviour = self.Get();
        auto live = action.lock();
        if (behaviour == nullptr || live == nullptr || live->IsReleased() || behaviour->m_Action != live) return;
        behaviour->OnOperationCompleted();
    });
    return *m_Action;
}

void AsyncOperationActionBehaviour::OnDestroy() {
    if (!m_Action) return;
    std::shared_ptr<AsyncOperationAction> action = std::move(m_Action);
    action->ReleasedCallback = nullptr;
    action->Release();
}

}  // namespace brenmoor
