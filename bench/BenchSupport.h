#pragma once
// What the match-scale benchmarks share: an engine that reads and writes no player data,
// and the frame their "budget_share" counters are measured against.

#include <benchmark/benchmark.h>

#include <glm/vec2.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace brenmoor::bench {

inline constexpr double kFrameMs = 1000.0 / 60.0;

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

}  // namespace brenmoor::bench
