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
    // Roots are filed and unfiled in O(1): a removed root leaves a hole that is
    // squeezed out once holes outnumber the roots.
    void AddRoot(GameObject& root);
    void RemoveRoot(GameObject& root);
    /// Removes the holes (and renumbers the roots).
    void CompactRoots();
    std::size_t RootIndex(const GameObject& root);
    void MoveRoot(GameObject& root, std::size_t index);

    std::string name_;
    int handle_;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;  // null where a root left
    std::size_t holes_ = 0;
};

}  // namespace brenmoor::engine
