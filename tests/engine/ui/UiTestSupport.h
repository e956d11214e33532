#pragma once
// A canvas of 800 × 600 pixels, one unit a pixel, and an event system fed by hand.

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine::testing {

class UiTest : public EngineTest {
protected:
    UiTest() {
        GameObject* root = GameObject::Create("Canvas");
        canvas = root->AddComponent<Canvas>();
        canvas->screenSizeOverride = {800, 600};
        // Laid out in the screen's pixels: the cases place widgets by pixel.
        canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        events->readInput = false;
    }
    /// A child element placed at an anchor point with a size and an offset.
    GameObject* Element(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                        glm::vec2 pivot = {0.5f, 0.5f}) {
        GameObject* object = GameObject::Create(name, parent != nullptr ? parent : &canvas->transform());
        RectOf(*object).Place(anchor, position, size, pivot);
        return object;
    }
    Image* Panel(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        return Element(name, parent, anchor, position, size)->AddComponent<Image>();
    }
    void Layout() { EventSystem::LayoutCanvases(); }
    Canvas* canvas;
    EventSystem* events;
};

}  // namespace brenmoor::engine::testing
