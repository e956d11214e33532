#pragma once
// Base of engine components that must exist once: a second one destroys its own scene
// object when it is created; the registered one survives scene loads.
#include "engine/GameObject.h"

namespace brenmoor {

template <typename T>
class ComponentSingleton : public engine::Component {
public:
    static T* instance() { return _instance; }

    void Awake() final {
        if (_instance != nullptr && _instance != this) {
            duplicate_ = true;
            engine::DestroyImmediate(&gameObject());
            return;
        }
        _instance = static_cast<T*>(this);
        engine::DontDestroyOnLoad(&gameObject());
        OnSingletonAwake();
    }
    void OnDestroy() final {
        if (duplicate_) return;
        if (_instance == this) {
            OnSingletonDestroy();
            _instance = nullptr;
        }
    }

protected:
    // Awake and OnDestroy of the registered instance only.
    virtual void OnSingletonAwake() {}
    virtual void OnSingletonDestroy() {}
    bool isDuplicate() const { return duplicate_; }

private:
    static inline T* _instance = nullptr;
    bool duplicate_ = false;
};

}  // namespace brenmoor
