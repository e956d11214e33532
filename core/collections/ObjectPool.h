#pragma once
// Base of every pool: keeps idle elements to hand out again instead of creating new ones.
// A subclass says how to create, activate, deactivate and destroy an element; the base
// decides when. Idle elements are reused last in, first out.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace brenmoor {

template <typename T>
class ObjectPool {
public:
    ObjectPool() = default;
    virtual ~ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // Destroys every idle element. A subclass whose DestroyObject frees resources must call
    // Dispose (or Clear) before it is destroyed itself: the base destructor cannot reach the
    // subclass's DestroyObject.
    virtual void Dispose() { Clear(); }

    int32_t maxPoolObjects() const { return _maxPoolObjects; }
    // -1 means no limit. Lowering it keeps the surplus idle elements; later returns are then
    // destroyed until the pool is below the new maximum.
    void maxPoolObjects(int32_t value) { _maxPoolObjects = value; }

    // Creates `count` idle elements ahead of use (the maximum is not consulted).
    void Prefill(int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            T obj = CreateNewObject();
            DeactivateObject(obj);
            pooledObjects.push_back(std::move(obj));
        }
    }

    // The last idle element, activated; a new element (not activated) when none is idle.
    T BorrowObject() {
        if (pooledObjects.empty()) return CreateNewObject();
        ActivateObject(pooledObjects.back());
        T obj = std::move(pooledObjects.back());
        pooledObjects.pop_back();
        return obj;
    }

    // Deactivates the element, then keeps it, or destroys it when the pool is full.
    // The element is not checked for being idle already.
    void ReturnObject(T returnedObject) {
        DeactivateObject(returnedObject);
        if (IsPoolFull()) {
            DestroyObject(returnedObject);
            return;
        }
        pooledObjects.push_back(std::move(returnedObject));
    }

    // Takes the first idle element equal to it out of the pool, neither deactivated nor
    // destroyed; false when none is idle.
    bool RemoveObject(const T& objectToRemove) {
        auto it = std::find(pooledObjects.begin(), pooledObjects.end(), objectToRemove);
        if (it == pooledObjects.end()) return false;
        pooledObjects.erase(it);
        return true;
    }

    // Destroys the idle elements, first to last; borrowed elements are not affected.
    void Clear() {
        std::vector<T> idle = std::move(pooledObjects);
        pooledObjects.clear();
        for (T& obj : idle) DestroyObject(obj);
    }

    size_t IdleCount() const { return pooledObjects.size(); }

protected:
    virtual T CreateNewObject() = 0;
    virtual void DestroyObject(T& obj) { (void)obj; }
    virtual void ActivateObject(T& objectToReset) { (void)objectToReset; }
    virtual void DeactivateObject(T& objectToReset) { (void)objectToReset; }

    std::vector<T> pooledObjects;
    int32_t _maxPoolObjects = -1;

private:
    bool IsPoolFull() const {
        return _maxPoolObjects >= 0 && pooledObjects.size() >= static_cast<size_t>(_maxPoolObjects);
    }
};

}  // namespace brenmoor
