/*
 * Stands in for the simulation and the asset loading that a snake body depends on, so tests can
 * set its path, skin and colours directly. The skin registers its templates by address and gives
 * the loader a table from segment description to address. Applying the skin lends the same
 * descriptions to the model, and a body later passes them back to the loader to get a template.
 * These links are raw pointers, so the skin has to outlive the model and any body built on it. A
 * path has to be set before neck or tail positions mean anything.
 */
#pragma once
// A straight or bent snake for body tests: a polyline of positions with the simulation's
// id and distance conventions, a skin whose segment templates carry a chain of bones, and a
// loader that hands out those templates.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "data/items/CosmeticDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/preload/ISnakeSkinLoader.h"
#include "presentation/snake/SnakeBodySegment.h"
#include "simulation/snake/ISnakeModel.h"

namespace brenmoor::testing {

// Tests write the public fields directly and the overrides return them unchanged, so a new value
// shows at the next call. The description pointers are borrowed, not owned.
class FakeSnakeModel : public ISnakeModel {
public:
    FakeSnakeModel() : positions_(16, engine::Allocator::Persistent) {}
    ~FakeSnakeModel() override { positions_.Dispose(); }

    float scale = 1.0f;
    float bone = 0.25f;
    float headLength = 0.5f;
    float baseSpeed = 5.0f;
    float currentSpeed = 5.0f;
    std::vector<const SnakeSegmentDescription*> segments;
    std::vector<const SnakeSkinColorDescription*> colors;
    const SnakeSkinItemDescription* skin = nullptr;
    const SnakeSkinColorDescription* tailColor = nullptr;

    // Points head first; ids count down from `headId`.
    void SetPath(const std::vector<glm::vec3>& points, int headId = 1000) {
        positions_.Clear();
        float travelled = 0.0f;
        for (std::size_t i = 1; i < points.size(); ++i) travelled += glm::length(points[i] - points[i - 1]);
        for (std::size_t i = 0; i < points.size(); ++i) {
            SnakePosition p;
            p.id = headId - static_cast<int>(i);
            p.position = points[i];
            // The length is the gap to the next older point, so the last point has none and gets
            // 0.
            p.length = i + 1 < points.size() ? glm::length(points[i + 1] - points[i]) : 0.0f;
            p.distanceTravelled = travelled;
            p.surfaceNormal = glm::vec3(0, 1, 0);
            // Times fall by one per point towards the tail, whatever the spacing; the last point
            // gets 1.
            p.time = static_cast<float>(points.size() - i);
            positions_.Add(p);
            travelled -= p.length;
        }
    }
    // A straight body along -x from the origin, `count` points `step` apart.
    void SetStraight(int count, float step, int headId = 1000) {
        std::vector<glm::vec3> points;
        for (int i = 0; i < count; ++i) points.emplace_back(-step * static_cast<float>(i), 0.0f, 0.0f);
        SetPath(points, headId);
    }

    std::uint8_t id() const override { return 3; }
    float GetScale() const override { return scale; }
    float boneSize() const override { return bone; }
    float initialSpeed() const override { return baseSpeed; }
    const engine::NativeList<SnakePosition>& snakePositions() const override { return positions_; }
    glm::vec3 headPosition() const override { return positions_.Length() > 0 ? positions_[0].position : glm::vec3(0); }
    float speed() const override { return currentSpeed; }
    const std::vector<const SnakeSegmentDescription*>& segmentDescriptions() const override { return segments; }
    const std::vector<const SnakeSkinColorDescription*>& segmentColorDescriptions() const override { return colors; }
    const SnakeSkinItemDescription* snakeSkinItemDescription() const override { return skin; }
    const SnakeSkinColorDescription* tailColorDescription() const override { return tailColor; }

    // Walks back from the head until the gaps add up to the scaled head length, then interpolates
    // inside that gap. With points 0.4 apart and a head of 0.5, the second gap is chosen and t = 1
    // - 0.1 / 0.4 = 0.75, counted from the older point, which is x = -0.5.
    void CreateNeckSnakePosition(SnakePosition& neck) const override {
        float h = headLength * scale;
        float sum = 0.0f;
        int n = positions_.Length();
        for (int k = 0; k + 1 < n; ++k) {
            float before = sum;
            sum += positions_[k].length;
            // The last gap is used even if the path is shorter than the head. Then t drops below
            // 0: two points 0.25 apart with a head of 0.5 give -1.
            if (sum >= h || k == n - 2) {
                const SnakePosition& newer = positions_[k];
                neck = SnakePosition::LerpNewPosition(newer.id, positions_[k + 1], newer,
                                                      1.0f - (h - before) / newer.length);
                return;
            }
        }
        // Reached only with fewer than two points: a single point is the neck itself, and an empty
        // path gives a default position.
        neck = n > 0 ? positions_[0] : SnakePosition{};
    }
    // Finds the first point behind the head that is not beyond the given distance and interpolates
    // towards its newer neighbour. With distances 2, 1.5, 1, 0.5, 0 and a request for 1.2, it
    // stops at 1 and t = 0.2 / 0.5 = 0.4. The result takes the older point's id, whereas the neck
    // takes the newer one's.
    void CreateTailStartSnakePosition(float distanceTravelled, SnakePosition& tailStart) const override {
        int n = positions_.Length();
        for (int i = 1; i < n; ++i) {
            if (positions_[i].distanceTravelled <= distanceTravelled) {
                const SnakePosition& previous = positions_[i];
                const SnakePosition& next = positions_[i - 1];
                // A distance beyond the head's would give t above 1; the limit holds the result at
                // the head.
                float t = std::min((distanceTravelled - previous.distanceTravelled) /
                                       (next.distanceTravelled - previous.distanceTravelled),
                                   1.0f);
                tailStart = SnakePosition::LerpNewPosition(previous.id, previous, next, t);
                return;
            }
        }
        // A distance below the last point's, or a path of one point, ends at the last point.
        tailStart = n > 0 ? positions_[n - 1] : SnakePosition{};
    }

private:
    engine::NativeList<SnakePosition> positions_;
};

// Registers a segment template of `bones` bones (children "Bone0".."BoneN", each with a
// small marker child) at `address`.
inline void RegisterSegmentTemplate(const std::string& address, int bones) {
    // The bone count is captured by value because the callback is kept after this function
    // returns. The names go into bonePaths in creation order, so a path's index is its bone's
    // number.
    engine::Templates::Get().Register(address, [bones](engine::GameObject& root) {
        auto* segment = root.AddComponent<SnakeBodySegment>();
        for (int i = 0; i < bones; ++i) {
            std::string name = "Bone" + std::to_string(i);
            engine::GameObject* bone = engine::GameObject::Create(name, &root.transform());
            engine::GameObject::Create("Marker", &bone->transform());
            segment->bonePaths.push_back(name);
        }
    });
}

class FakeSkinLoader : public ISnakeSkinLoader {
public:
    std::vector<std::pair<const SnakeSegmentDescription*, ObjectTemplate>> prefabs;
    ObjectTemplate generic{"Test/Generic"};
    ObjectTemplate tail{"Test/Tail"};
    int prefabRequests = 0;

    // Matches descriptions by address, not by content. The skin's generic and tail descriptions
    // are not in the table, so they fall through to the defaults, where isTail decides. The result
    // points into this loader and must not be kept while prefabs grows.
    const ObjectTemplate* GetSegmentPrefab(const SnakeSegmentDescription* segment, bool isTail) const override {
        // Counts every request, found or not, so a test can show that a refresh asked for no
        // template. The cast is needed because the interface makes this method const.
        ++const_cast<FakeSkinLoader*>(this)->prefabRequests;
        for (const auto& entry : prefabs)
            if (entry.first == segment) return &entry.second;
        return isTail ? &tail : &generic;
    }
    engine::Texture* GetColorGradient(const SnakeSkinColorDescription*) const override { return nullptr; }
    bool isReady() const override { return true; }
    const ObjectTemplate* snakeSkin() const override { return nullptr; }
};

// A skin with a pattern of segments of the given lengths (5 bones each), a generic segment
// of 9 bones and a tail of 5 bones of length 1.
struct TestSkin {
    // Each description has its own allocation, so the raw pointers held by the loader and the
    // model stay valid while this vector grows.
    std::vector<std::unique_ptr<SnakeSegmentDescription>> pattern;
    SnakeSegmentDescription generic;
    SnakeSegmentDescription tail;
    SnakeSkinItemDescription skin;
    FakeSkinLoader loader;

    explicit TestSkin(const std::vector<float>& lengths) {
        RegisterSegmentTemplate("Test/Pattern", 5);
        RegisterSegmentTemplate("Test/Generic", 9);
        RegisterSegmentTemplate("Test/Tail", 5);
        for (float length : lengths) {
            auto d = std::make_unique<SnakeSegmentDescription>();
            d->length = length;
            d->animationOffsetType = SegmentAnimationOffsetType::AddRandomOffset;
            // The pointer has to be taken before the move below empties d. All pattern entries
            // share one template and differ only in length.
            loader.prefabs.emplace_back(d.get(), ObjectTemplate("Test/Pattern"));
            pattern.push_back(std::move(d));
        }
        generic.length = 1.0f;
        tail.length = 1.0f;
        // The skin points at members of this same object, so a TestSkin has to stay where it was
        // built.
        skin.genericSegmentDescription = &generic;
        skin.tailSegmentDescription = &tail;
    }
    void Apply(FakeSnakeModel& model, const std::vector<const SnakeSkinColorDescription*>& colors = {}) {
        model.skin = &skin;
        model.segments.clear();
        for (auto& d : pattern) model.segments.push_back(d.get());
        model.colors = colors;
        // Makes the colours match the segments one to one, padding with null or cutting off
        // extras; a two-entry pattern applied without colours gets two nulls.
        model.colors.resize(model.segments.size(), nullptr);
    }
};

}  // namespace brenmoor::testing
