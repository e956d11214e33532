#pragma once
// The scene object of one pellet: it follows its model, plays its appear or default
// animation and its sounds, and flies into a snake's mouth when eaten. Pooled: the model is
// made with the view and reused with it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/descriptions/AudioSourceDescription.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "presentation/snake/ISuckInObject.h"
#include "simulation/models/EntityViews.h"

namespace brenmoor {

namespace engine {
class AudioClip;
class Renderer;
}  // namespace engine
class AudioPlayer;
class ClipAnimation;
class PelletModel;

class PelletView : public engine::Cloneable<PelletView>, public IPelletView, public ISuckInObject {
public:
    PelletView();
    PelletView(const PelletView& other);
    ~PelletView() override;

    // ---- template (parts left unset are found on the object when it wakes)
    std::string appearAnimationName = "Appear";
    std::string defaultAnimationName = "Default";
    AudioPlayer* audioPlayer = nullptr;
    ClipAnimation* animation = nullptr;
    std::vector<engine::Renderer*> renderers;
    // How the pellet's sounds play; none: the pellet plays no sound.
    std::optional<AudioSourceDescription> audioSourceDescription;
    // Set: the object carries no player until the first sound, which makes it (not searched
    // for on wake).
    bool audioPlayerOnFirstSound = false;

    void Awake() override;
    void OnDestroy() override;

    void SetModel(PelletModel& model) override;
    // Keeps the model for the view's life (the pools make one per view).
    void SetOwnedModel(std::unique_ptr<PelletModel> model);
    void Reset();
    void PlayAppearAnimation();
    void PlayDefaultAnimation();
    void PlaySound(const engine::AudioClip* clip);

    float duration() const override;
    glm::vec3 endScale() const override;
    engine::Transform* objectTransform() override { return cachedTransform_; }
    void OnSuckedIn() override {}
    void OnSuckInStarting() override;

    PelletModel* model() const { return model_; }
    engine::Transform* cachedTransform() const { return cachedTransform_; }

private:
    void OnPositionChanged();
    void Unsubscribe();

    PelletModel* model_ = nullptr;
    std::unique_ptr<PelletModel> ownedModel_;
    engine::Transform* cachedTransform_ = nullptr;
    engine::Subscription positionChanged_;
};

}  // namespace brenmoor
