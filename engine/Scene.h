#pragma once
// A loaded scene: a name and its root objects in order. Scene objects stay
// valid for the engine's life; isLoaded() turns false when the scene unloads.

#include <string>
#include <vector>

namespace brenmoor::engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// Unique per load; a scene loaded twice gets two handles.
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    /// The live root objects, in order.
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t rootCount() const;

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    std::string name_;
    int handle_;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;
};

}  // namespace brenmoor::engine
