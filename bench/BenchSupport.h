#pragma once
// What the match-scale benchmarks share: an engine that reads and writes no player data,
// and the frame their "budget_share" counters are measured against.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/native/ProcessMemory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace brenmoor::bench {

inline constexpr double kFrameMs = 1000.0 / 60.0;

// The benchmarks run with the game's heap policy, applied before main as the program applies it
// before its engine starts.
inline const bool kGameHeapPolicy = [] {
    engine::ProcessMemory::ApplyGamePolicy();
    return true;
}();

inline engine::EngineSettings QuietEngineSettings() {
    engine::EngineSettings settings;
    settings.createDataPath = false;
    settings.dataPath = "/nonexistent/brenmoor-bench-data";
    return settings;
}

// Milliseconds per iteration under `counter`, and that as a share of the 16.7 ms frame.
inline void ReportFrameShare(benchmark::State& state, double totalMs, const char* counter) {
    const double perIteration = totalMs / static_cast<double>(state.iterations());
    state.counters[counter] = perIteration;
    state.counters["budget_share"] = perIteration / kFrameMs;
}

// The bare engine column a screen's benchmark compares against: a canvas of the screen's size
// holding a stretched vertical column sized to its rows. The canvas object is returned in
// `canvasObject`; the rows go under the column returned.
inline engine::Transform* MakeBareColumn(glm::ivec2 screen, engine::GameObject*& canvasObject) {
    canvasObject = engine::GameObject::Create("BareCanvas");
    canvasObject->AddComponent<engine::Canvas>()->screenSizeOverride = screen;
    engine::GameObject* column = engine::GameObject::Create("Column", &canvasObject->transform());
    engine::RectOf(*column).StretchToParent();
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    layout->childControlHeight = false;
    layout->childForceExpandHeight = false;
    column->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    return &column->transform();
}

// `count` bare engine rows of `size` under `column`, each a text labelled `label` and its index,
// over an image when `withImage`: what a screen's own rows are compared against.
inline void AddBareRows(engine::Transform* column, int count, glm::vec2 size, const std::string& label,
                        bool withImage) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* row = engine::GameObject::Create("Row", column);
        engine::RectOf(*row).sizeDelta = size;
        if (withImage) row->AddComponent<engine::Image>();
        engine::GameObject* text = engine::GameObject::Create(withImage ? "Name" : "Text", &row->transform());
        text->AddComponent<engine::Text>()->text = label + std::to_string(i);
    }
}

inline void DestroyChildren(engine::Transform& parent) {
    const std::vector<engine::Transform*> children = parent.children();
    for (engine::Transform* child : children) engine::DestroyImmediate(&child->gameObject());
}

// The scene a screen's benchmarks share: made on first use and kept, as its start-up is slow.
template <class Scene>
std::unique_ptr<Scene>& SharedScene() {
    static std::unique_ptr<Scene> scene;
    return scene;
}

// The shared scene, or none with the benchmark skipped when the scene could not be made.
template <class Scene>
Scene* SharedSceneOrSkip(benchmark::State& state) {
    std::unique_ptr<Scene>& scene = SharedScene<Scene>();
    if (!scene) scene = std::make_unique<Scene>();
    if (!scene->error.empty()) {
        state.SkipWithError(scene->error.c_str());
        return nullptr;
    }
    return scene.get();
}

}  // namespace brenmoor::bench
