#pragma once
// Builds the posed snake of a preview panel.

namespace brenmoor {

namespace engine {
class Transform;
}
class ISnakeSkinLoader;
class SnakeRender;

class SnakeRenderUtils {
public:
    // The snake of the render's skin under `parent`, its body along the render's shape and
    // its head on the shape's last point; `firstBodySegmentBone` is the body's first active
    // bone (none when the body has none). Nothing is built for a shape of fewer than two points.
    static void Render(SnakeRender& snakeRender, const ISnakeSkinLoader& skinLoader, engine::Transform* parent,
                       engine::Transform*& firstBodySegmentBone);
    static void Render(SnakeRender& snakeRender, const ISnakeSkinLoader& skinLoader, engine::Transform* parent) {
        engine::Transform* bone = nullptr;
        Render(snakeRender, skinLoader, parent, bone);
    }
};

}  // namespace brenmoor
