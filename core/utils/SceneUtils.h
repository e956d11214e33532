#pragma once
// Components across the loaded scenes.

#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace brenmoor {

class SceneUtils {
public:
    // Among the active scene's roots, the first with a canvas of its own; else the
    // first canvas among the active children of the roots, in root order.
    template <typename TCanvas>
    static TCanvas* GetActiveSceneRootCanvas() {
        std::vector<engine::GameObject*> roots = engine::SceneManager::Get().GetActiveScene().GetRootGameObjects();
        for (engine::GameObject* root : roots) {
            if (TCanvas* canvas = root->GetComponent<TCanvas>()) return canvas;
        }
        for (engine::GameObject* root : roots) {
            if (TCanvas* canvas = root->GetComponentInChildren<TCanvas>(false)) return canvas;
        }
        return nullptr;
    }

    // Every T of every root and its children, scene by scene in load order.
    template <typename T>
    static std::vector<T*> FindAllObjectOfTypeInAllActiveScenes(bool includeInactive) {
        return engine::FindObjectsOfType<T>(includeInactive);
    }
};

class SceneExtensions {
public:
    // The first T found in the scene's roots and their children, in root order.
    template <typename T>
    static T* GetComponentInScene(const engine::Scene& scene, bool includeInactive) {
        for (engine::GameObject* root : scene.GetRootGameObjects()) {
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
};

}  // namespace brenmoor
