#pragma once
// The label over another player's snake: the player's name, flag and, when that player last
// killed the local player, the nemesis icon. It shows only while the snake's head is on screen
// and is placed by its owner after the frame's updates (DoLateUpdate). The HUD keeps the badges
// in a pool on its canvas.

#include <glm/vec2.hpp>

#include <functional>
#include <string>
#include <unordered_map>

#include "core/collections/ObjectPool.h"
#include "data/nodes/ISocialEntry.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace brenmoor {

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class CelebrationManager;
class PlayerBadge;
class PlayerModel;
class RevengeCelebrationConditionChecker;
class SnakeView;
class UIFollow;

// A player of the match as the player badge reads one.
class PlayerModelSocialEntry final : public ISocialEntry {
public:
    void Set(const PlayerModel* player) { player_ = player; }
    const PlayerModel* player() const { return player_; }

    const AvatarDescription* avatar() const override;
    const FlagDescription* flag() const override;
    std::string GetUserId() const override;
    std::string GetName() const override;
    bool GetUseFacebookAvatar() const override;
    bool GetUseFacebookName() const override;
    std::string GetFacebookId() const override;

private:
    const PlayerModel* player_ = nullptr;
};

class SnakeNameBadge : public engine::Component {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/SnakeNameBadge";

    float maxWidth = 200.0f;
    // Width allowed per character of the name.
    float nameCharWidth = 9.0f;
    // ---- template
    glm::vec2 offset{0.0f};
    // The visible container, laid out horizontally.
    engine::RectTransform* content = nullptr;
    engine::Text* nameText = nullptr;
    engine::RectTransform* flagImage = nullptr;
    engine::GameObject* nemesisIcon = nullptr;
    UIFollow* follow = nullptr;
    PlayerBadge* playerBadge = nullptr;

    // Whether the template is there (it is looked up at once).
    static bool GetPrefab();
    // A badge cloned from the template under the canvas (a bare badge when there is no template).
    static SnakeNameBadge* Create(engine::RectTransform* canvasRectTransform);

    // Binds the badge to a snake; the nemesis is the celebration manager's revenge checker's.
    // Without one (the tutorial has no celebrations) the nemesis icon stays hidden.
    void SetSnake(const PlayerModel* player, SnakeView* snake, engine::RectTransform* canvasRectTransform,
                  engine::Camera* playerCamera, engine::Camera* uiCamera, const CelebrationManager* celebrationManager);
    // The same with the checker itself.
    void SetSnake(const PlayerModel* player, SnakeView* snake, engine::RectTransform* canvasRectTransform,
                  engine::Camera* playerCamera, engine::Camera* uiCamera,
                  const RevengeCelebrationConditionChecker* revengeChecker);
    // How a celebration manager's revenge checker is found; the match installs it.
    using RevengeCheckerResolver = std::function<const RevengeCelebrationConditionChecker*(const CelebrationManager*)>;
    static void SetRevengeCheckerResolver(RevengeCheckerResolver resolver);
    // Sizes the content to the flag, the nemesis icon when shown and the name, up to maxWidth.
    void Rescale();
    void Refresh();
    void Reset();
    // Shows the badge exactly while the head is visible and places it then; marks the nemesis.
    void DoLateUpdate();

    SnakeView* snake() const { return snake_.Get(); }
    const PlayerModel* player() const { return entry_.player(); }
    const RevengeCelebrationConditionChecker* revengeConditionChecker() const { return revengeConditionChecker_; }

private:
    bool IsNemesis() const;

    engine::WeakRef<SnakeView> snake_;
    const RevengeCelebrationConditionChecker* revengeConditionChecker_ = nullptr;
    PlayerModelSocialEntry entry_;
};

class SnakeNameBadgePool : public ObjectPool<SnakeNameBadge*> {
public:
    explicit SnakeNameBadgePool(engine::RectTransform* canvasRectTransform);
    ~SnakeNameBadgePool() override { Dispose(); }

    engine::RectTransform* canvasRectTransform() const { return canvasRectTransform_; }
    bool hasPrefab() const { return hasPrefab_; }

protected:
    SnakeNameBadge* CreateNewObject() override;
    void ActivateObject(SnakeNameBadge*& badge) override;
    void DeactivateObject(SnakeNameBadge*& badge) override;
    void DestroyObject(SnakeNameBadge*& badge) override;

private:
    // A live badge, or null when it went with its canvas before the pool.
    SnakeNameBadge* Live(SnakeNameBadge* badge) const;

    engine::RectTransform* canvasRectTransform_;
    bool hasPrefab_;
    std::unordered_map<SnakeNameBadge*, engine::WeakRef<SnakeNameBadge>> created_;
};

}  // namespace brenmoor
