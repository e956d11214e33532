// A menu of 200 widgets (rows of a scroll list, buttons and labels in a grid,
// nested layout groups) laid out and hit-tested once per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace {

using namespace brenmoor::engine;

// Borrowed pointers to components that live in the engine, so a Menu is of use only while that
// engine exists.
struct Menu {
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    int widgets = 0;
};

Menu BuildMenu() {
    Menu m;
    GameObject* root = GameObject::Create("Canvas");
    m.canvas = root->AddComponent<Canvas>();
    // The screen is 1.5 times the reference resolution on both axes, so the scale is 1.5 whichever
    // axis is matched.
    m.canvas->screenSizeOverride = {1080, 1920};
    m.canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    m.canvas->referenceResolution = {720, 1280};
    m.events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    // Pointer positions come from the benchmark loop, which calls RaycastAll itself, so no device
    // input is read.
    m.events->readInput = false;
    // Counts what it creates. The canvas, event system and scroll content are created without it
    // and are not among the 200.
    auto add = [&](const char* name, Transform* parent) {
        ++m.widgets;
        return GameObject::Create(name, parent);
    };
    // A scroll list of 40 rows, each an image with a label and a button: 120 widgets.
    GameObject* view = add("list", &root->transform());
    RectOf(*view).Place({0.5f, 0.5f}, {0, 200}, {600, 700});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    GameObject* content = GameObject::Create("content", &view->transform());
    RectOf(*content).Place({0, 1}, {0, 0}, {600, 10}, {0, 1});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->spacing = 4;
    column->childForceExpandHeight = false;
    // The content starts 10 units high and takes its height from its rows: 40 rows of 80 with 39
    // gaps of 4 ask for 3356 units, while the view shows 700. Most rows therefore lie outside the
    // mask.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 40; ++i) {
        GameObject* row = add("row", &content->transform());
        row->AddComponent<Image>();
        row->AddComponent<LayoutElement>()->preferredHeight = 80;
        row->AddComponent<HorizontalLayoutGroup>()->padding = {8, 8, 8, 8};
        GameObject* label = add("label", &row->transform());
        label->AddComponent<Text>()->text = "Entry " + std::to_string(i);
        GameObject* button = add("button", &row->transform());
        button->AddComponent<Image>();
        button->AddComponent<Button>();
    }
    // A grid of 80 icons.
    GameObject* grid = add("grid", &root->transform());
    RectOf(*grid).Place({0.5f, 0}, {0, 20}, {700, 400}, {0.5f, 0});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    // At most 8 cells fit the width of 700 (8 * 80 + 7 * 6 = 682). The list view, its 120 row
    // widgets and the grid itself make 122, so the loop below adds 78 icons, which need at least
    // ten rows.
    g->cellSize = {80, 80};
    g->spacing = {6, 6};
    while (m.widgets < 200) add("icon", &grid->transform())->AddComponent<Image>();
    return m;
}

void BM_LayoutAndHitTest200(benchmark::State& state) {
    EngineSettings settings;
    settings.createDataPath = false;
    settings.dataPath = "/nonexistent/brenmoor-bench";
    // Has to exist before BuildMenu creates its objects, and is declared first so that it outlives
    // the menu's pointers.
    Engine engine(settings);
    Menu menu = BuildMenu();
    // Kept outside the loop so that the vector's storage can be used again from frame to frame.
    std::vector<RaycastResult> hits;
    PointerEventData pointer;
    int frame = 0;
    for (auto _ : state) {
        menu.canvas->Layout();
        // Moves the pointer over the whole screen in a repeatable way: frame 30 gives (30, 1590).
        // The steps 37 and 53 share no factor with 1080 and 1920, so each coordinate visits every
        // pixel of its axis before it repeats.
        pointer.position = {static_cast<float>((frame * 37) % 1080), static_cast<float>((frame * 53) % 1920)};
        menu.events->RaycastAll(pointer, hits);
        benchmark::DoNotOptimize(hits.data());
        ++frame;
    }
    state.counters["widgets"] = menu.widgets;
    state.counters["graphics"] = static_cast<double>(menu.canvas->graphicCount());
}
BENCHMARK(BM_LayoutAndHitTest200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
