#include "core/utils/AsyncOperationAction.h"

#include <utility>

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

const std::string& AsyncOperationHandle::DebugName() const {
    static const std::string none;
    if (m_Load.IsValid()) return m_Load.address();
    if (m_Instantiation) return m_Instantiation->address();
    return none;
}

void AsyncOperationHandle::OnCompleted(std::function<void()> callback) const {
    // Done already: called here, as the operation would, without wrapping it for a later call.
    if (IsDone()) {
        callback();
        return;
    }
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
    if (engine::Component* holder = std::exchange(m_Holder, {}).Get()) engine::Destroy(holder);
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
    m_Action->SetHolder(this);
    // A load already done (waited for, or shared with an earlier one) completes here: nothing
    // can have released the action or replaced it yet.
    if (m_Action->handle().IsDone()) {
        OnOperationCompleted();
        return *m_Action;
    }
    // The callback may outlive this component: it checks the component first.
    std::weak_ptr<AsyncOperationAction> action = m_Action;
    engine::WeakRef<AsyncOperationActionBehaviour> self(this);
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
    action->SetHolder(nullptr);
    action->Release();
}

}  // namespace brenmoor
