#pragma once
// What a snake view asks of a loaded skin: the template of each body segment, the gradient
// texture of each colour, and the snake template itself.
namespace brenmoor {

namespace engine {
class Texture;
}
class ObjectTemplate;
class SnakeSegmentDescription;
class SnakeSkinColorDescription;

class ISnakeSkinLoader {
public:
    virtual ~ISnakeSkinLoader() = default;
    // The segment's template; the tail or generic template when the skin did not load it.
    virtual const ObjectTemplate* GetSegmentPrefab(const SnakeSegmentDescription* segmentDescription,
                                                   bool isTailSegment) const = 0;
    // None for a missing colour or one the skin did not load.
    virtual engine::Texture* GetColorGradient(const SnakeSkinColorDescription* colorDescription) const = 0;
    virtual bool isReady() const = 0;
    // The snake template (none until ready, or when its load failed).
    virtual const ObjectTemplate* snakeSkin() const = 0;
};

}  // namespace brenmoor
