#pragma once
// Several real snake views with their own player ids and head positions, and a camera
// description with a two-key zoom curve.

#include <memory>
#include <vector>

#include "data/descriptions/GameDescription.h"
#include "presentation/snake/ISnakeViews.h"
#include "tests/presentation/snake/SnakeViewTestSupport.h"

namespace brenmoor::testing {

struct SnakeViews : ViewFixture {
    // A snake of 11 points along +x ending at `head`, its view's head placed there.
    SnakeView* Add(std::uint8_t id, glm::vec3 head = glm::vec3(0.0f), bool updated = true, bool register_ = true) {
        auto m = std::make_unique<SnakeModel>(world.description, id, &player, world.level, 0, world.clock, GroundMaps(),
                                              10.0f, 0.0f, nullptr, &world.grid);
        for (int i = 10; i >= 0; --i)
            m->snakePositionBuffer.TryInsertNewPosition(0, head + glm::vec3(-static_cast<float>(i), 0.0f, 0.0f),
                                                        -0.2f * static_cast<float>(i), 5.0f);
        if (updated) m->SetIsUpdated(true, 0.0f);
        (void)m->IsHatched(0.0f);
        m->isAlive = true;
        engine::GameObject* object = engine::Templates::Get().Instantiate("Test/Snake");
        SnakeView* v = object->GetComponent<SnakeView>();
        v->SetModel(*m, nullptr, &client, &skin.loader, Skin());
        v->head()->SetPosition(head);
        models.push_back(std::move(m));
        if (register_) table.SetSnakeView(id, v);
        return v;
    }
    SnakeViewsTable table;
    std::vector<std::unique_ptr<SnakeModel>> models;
};

inline GameCameraDescription CameraDescription() {
    GameCameraDescription d;
    d.snakeScaleZoomFactorCurve.keys = {{0.0f, 1.0f}, {1.0f, 3.0f}};
    d.zoomFactorSmoothTime = 0.5f;
    d.offset = glm::vec3(0.0f, 10.0f, -5.0f);
    d.snakePositionSmoothTime = 0.1f;
    d.snakeDeadCameraShakeThresholdDistance = 8.0f;
    return d;
}

}  // namespace brenmoor::testing
