/*
 * Copies the match grid's entries into a temporary list, sorts them so that each kind forms one
 * run, finds the borders of the runs by binary search and hands each run to the manager that can
 * look up its models. The ground position drawn comes from the grid entry, the height and radius
 * from the model, so a sphere shows where the grid has the object filed. Snake entries take a path
 * of their own, which splits them by snake and matches them to body positions by id.
 */
#pragma once
// Outlines of the match's spatial data for the development tools' scene view: the match
// grid's entries and the obstacle lines, drawn through Gizmos with GizmosUtils' colours.

#include <climits>
#include <cstdint>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/collections/NativeListExtensions.h"
#include "core/utils/Gizmos.h"
#include "core/utils/GizmosUtils.h"
#include "engine/native/NativeList.h"
#include "engine/native/NativeSlice.h"
#include "simulation/grids/Grid2DMaxRadiusObject.h"

namespace brenmoor {

namespace engine {
class Transform;
}
class Grid2DLines;
class DeathMatchManager;

namespace detail {
// The unused second parameter makes the named type depend on a template argument, so a class that
// is only declared here is first needed complete when DrawGrid is instantiated.
template <typename T, typename>
using GizmoDeferred = T;

// Lets the drawing code treat a raw pointer, a smart pointer and a plain object alike. A pointer
// is followed without a null test, so callers test first where null can occur.
template <typename T>
decltype(auto) GizmoDeref(T&& value) {
    // For an lvalue, T is deduced as a reference, and a reference to a pointer does not count as a
    // pointer; the reference must be stripped before the test.
    if constexpr (std::is_pointer_v<std::remove_cvref_t<T>> || requires { value.operator->(); }) {
        return *value;
    } else {
        return std::forward<T>(value);
    }
}
}  // namespace detail

// A member that may be a field or an accessor.
#define BRENMOOR_GIZMO_READ(object, member)            \
    [&]() -> decltype(auto) {                          \
        if constexpr (requires { (object).member(); }) \
            return (object).member();                  \
        else                                           \
            return ((object).member);                  \
    }()

class GridGizmosUtils {
public:
    static constexpr glm::vec4 kPelletColor = GizmosUtils::kPelletColor;
    static constexpr glm::vec4 kRed = GizmosUtils::kRed;
    static constexpr glm::vec4 kGreen = GizmosUtils::kGreen;
    static constexpr glm::vec4 kCyan = GizmosUtils::kCyan;

    // Every obstacle line (green, at height 50) and its normal from the line's
    // midpoint (red). Nothing without a grid.
    static void DrawObstaclesGrid(const Grid2DLines* obstaclesGrid);
    // Entries by typeId ascending, then id descending.
    static int CompareGridObjects(const Grid2DMaxRadiusObject& gridObjectA, const Grid2DMaxRadiusObject& gridObjectB) {
        return gridObjectA.CompareTo(gridObjectB);
    }

    // The sort and the binary searches in DrawGrid must use the same order, so both are given this
    // comparer.
    struct GridObjectComparer {
        int Compare(const Grid2DMaxRadiusObject& a, const Grid2DMaxRadiusObject& b) const {
            return CompareGridObjects(a, b);
        }
    };

    // Every pellet (yellow), snake body position (red for a head, green
    // otherwise), critter and kill coin (cyan) held in the match grid. Reads the
    // game controller's pellet, snake and power-up managers and the DeathMatch
    // manager on its scene object, which must be complete where this is used.
    template <typename TGridReference, typename TGameController>
    static void DrawGrid(const TGridReference& gridReference, const TGameController& gameController) {
        using Entry = Grid2DMaxRadiusObject;
        engine::NativeList<Entry> entries(engine::Allocator::Temp);
        detail::GizmoDeref(gridReference.GetGrid()).GetAllObjects(entries);
        NativeListExtensions::Sort(entries, GridObjectComparer{});
        const int count = entries.Length();

        auto firstOfTypeAtLeast = [&](std::int32_t typeId) {
            // The largest id sorts first within a kind.
            return NativeListExtensions::BinarySearch(entries, Entry{typeId, INT_MAX, {}}, GridObjectComparer{});
        };
        // A view into the list's own memory, with end exclusive: nothing is copied, so a run may
        // be used only until the list is disposed.
        auto run = [&](int begin, int end) {
            return engine::NativeSlice<Entry>::FromRaw(entries.GetUnsafePtr() + begin, static_cast<int>(sizeof(Entry)),
                                                       end - begin, entries.GetSafetyHandle());
        };
        // Pairs the n-th model with the n-th entry of the run, without comparing ids, so the
        // models must come back in the order of the run they were asked for. Surplus models are
        // ignored.
        auto drawModels = [&](const auto& models, const engine::NativeSlice<Entry>& entriesOfRun,
                              const glm::vec4& color) {
            Gizmos::SetColor(color);
            int i = 0;
            for (const auto& element : models) {
                if (i >= entriesOfRun.Length()) break;
                const auto& model = detail::GizmoDeref(element);
                Entry entry = entriesOfRun.Get(i++);
                glm::vec3 position = BRENMOOR_GIZMO_READ(model, position);
                Gizmos::DrawWireSphere(glm::vec3(entry.position.x, position.y, entry.position.y),
                                       static_cast<float>(BRENMOOR_GIZMO_READ(model, radius)));
            }
        };

        // Each run ends where the next begins, which relies on the type ids rising from pellet to
        // critter to kill coin, with the snake kinds last. With 3 pellets, 1 critter, no coins and
        // 5 snake positions the borders are 0, 3, 4, 4 and 4 and count is 9: the coin run is empty
        // and the snake run is 4 to 9.
        int pellets = firstOfTypeAtLeast(Grid2DMaxRadiusObjectType::PELLET);
        int critters = firstOfTypeAtLeast(Grid2DMaxRadiusObjectType::POWER_UP_CRITTER);
        int coins = firstOfTypeAtLeast(Grid2DMaxRadiusObjectType::KILL_COIN);
        int afterCoins = firstOfTypeAtLeast(Grid2DMaxRadiusObjectType::KILL_COIN + 1);
        int snakes = firstOfTypeAtLeast(Grid2DMaxRadiusObjectType::SNAKE_POSITION);

        if (critters > pellets) {
            auto models = detail::GizmoDeref(gameController.pelletManager).GetPelletModels(run(pellets, critters));
            drawModels(models, run(pellets, critters), kPelletColor);
        }
        if (snakes < count) DrawSnakePositions(gameController, run(snakes, count));
        if (coins > critters) {
            auto models =
                detail::GizmoDeref(gameController.powerUpManager).GetPowerUpCritterModels(run(critters, coins));
            drawModels(models, run(critters, coins), kCyan);
        }
        if (afterCoins > coins) {
            const auto& owner = detail::GizmoDeref(BRENMOOR_GIZMO_READ(gameController, gameObject));
            auto* deathMatch = owner.template GetComponent<detail::GizmoDeferred<DeathMatchManager, TGameController>>();
            // A game mode without this component draws no coins.
            if (deathMatch != nullptr) {
                auto models = deathMatch->GetKillCoinModels(run(coins, afterCoins));
                drawModels(models, run(coins, afterCoins), kCyan);
            }
        }
        entries.Dispose();
    }

private:
    // Takes the whole snake run, gets it back as one slice per snake and draws each entry at its
    // grid position, at the height of the body position with the same id.
    template <typename TGameController>
    static void DrawSnakePositions(const TGameController& gameController,
                                   const engine::NativeSlice<Grid2DMaxRadiusObject>& snakeRun) {
        auto& snakeManager = detail::GizmoDeref(gameController.snakeManager);
        auto slices = snakeManager.GetGridSnakePositionSlicesForSnakes(snakeRun);
        std::int32_t snakeId = 0;
        for (const auto& slice : slices) {
            // The slice's place in the sequence is the snake's id, so the count must advance for
            // empty slices and missing snakes too.
            const std::int32_t id = snakeId++;
            if (slice.Length() == 0) continue;
            auto* snake = snakeManager.GetSnake(id);
            if (snake == nullptr) continue;
            const auto& model = detail::GizmoDeref(BRENMOOR_GIZMO_READ(*snake, model));
            auto positions = model.GetSnakePositions(slice);
            const auto headId = BRENMOOR_GIZMO_READ(model, headSnakePosition).id;
            // Raises the sphere's centre by half the scale: a body position at height 1 with scale
            // 3 is drawn at height 2.5.
            const float halfScale = static_cast<float>(BRENMOOR_GIZMO_READ(model, scale)) * 0.5f;
            const float radius = static_cast<float>(BRENMOOR_GIZMO_READ(model, colliderRadius));
            for (int i = 0; i < slice.Length(); ++i) {
                Grid2DMaxRadiusObject entry = slice.Get(i);
                // The order of the positions is not relied on; each entry searches them for its
                // id, and one without a match is left undrawn.
                for (const auto& bodyPosition : positions) {
                    if (bodyPosition.id != entry.id) continue;
                    Gizmos::SetColor(entry.id == headId ? kRed : kGreen);
                    Gizmos::DrawWireSphere(
                        glm::vec3(entry.position.x, bodyPosition.position.y + halfScale, entry.position.y), radius);
                    break;
                }
            }
        }
    }
};

#undef BRENMOOR_GIZMO_READ

}  // namespace brenmoor
