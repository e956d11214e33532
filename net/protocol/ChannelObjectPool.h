#pragma once
// The pool every channel object uses (reading jobs, incoming and outgoing messages): an
// object's lists are made when the pool creates it, emptied when it comes back, and released
// only when the pool destroys it.
#include "core/collections/ObjectPool.h"
#include "engine/native/NativeMemory.h"

namespace brenmoor {

template <typename T>
class ChannelObjectPool : public ObjectPool<T> {
public:
    ~ChannelObjectPool() override { this->Dispose(); }

protected:
    T CreateNewObject() override { return T::Create(engine::Allocator::Persistent); }
    void DeactivateObject(T& object) override { object.Clear(); }
    void DestroyObject(T& object) override { object.Dispose(); }
};

}  // namespace brenmoor
