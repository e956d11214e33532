/*
 * Independent components that act from a lifecycle callback or a click, on their own object or on
 * objects assigned to them. Two of them also act later: MenuTab through a subscription to its
 * toggle, DisableLayoutComponents through a coroutine.
 */
#include "ui/widgets/SharedWidgets.h"

#include "core/app/RuntimePlatform.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/PlatformRuntime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "presentation/level/LevelRoot.h"

namespace brenmoor {

// ---- MenuTab ----

void MenuTab::Awake() {
    toggle = gameObject().GetComponent<engine::Toggle>();
    if (toggle == nullptr) return;
    // Applied by hand once, because the subscription reports only later changes and the panel must
    // match the toggle's starting state.
    OnTabChanged(toggle->isOn());
    changed_ = toggle->onValueChanged.Subscribe([this](bool on) { OnTabChanged(on); });
}

// The callback captures this component, so it must not outlive it.
void MenuTab::OnDestroy() { changed_.Unsubscribe(); }

void MenuTab::OnTabChanged(bool on) {
    if (offGraphic != nullptr) offGraphic->SetEnabled(!on);
    if (panel != nullptr) panel->SetActive(on);
}

// ---- StrikeThrough ----

void StrikeThrough::OnEnable() {
    engine::Transform* parent = transform().parent();
    // The search starts at the parent, so a text on this object itself is not considered.
    engine::Text* text = parent != nullptr ? parent->gameObject().GetComponentInParent<engine::Text>() : nullptr;
    if (text == nullptr) return;
    engine::RectOf(gameObject()).SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, text->preferredWidth());
}

// ---- DisableLayoutComponents ----

void DisableLayoutComponents::Start() { StartCoroutine(DisableNextFrame()); }

engine::Routine DisableLayoutComponents::DisableNextFrame() {
    // Disabling the components at once in Start would leave the layout no pass in which to place
    // anything.
    co_await engine::NextFrame{};
    for (engine::LayoutElement* element : gameObject().GetComponents<engine::LayoutElement>()) element->SetEnabled(false);
    for (engine::LayoutGroup* group : gameObject().GetComponents<engine::LayoutGroup>()) group->SetEnabled(false);
}

// ---- GoToUrlButton ----

void GoToUrlButton::OnPointerClick(engine::PointerEventData& /*e*/) {
    // A valid deep link ends the click whatever TryOpen reports; the address is used only when the
    // link is not valid.
    if (deeplink.IsValid()) {
        deeplink.TryOpen();
        return;
    }
    // The platform opens only links of the game's allowed schemes.
    if (!url.empty()) engine::PlatformRuntime::Get().OpenUrl(url);
}

// ---- PlatformVisibility ----

void PlatformVisibility::Awake() {
    bool visible = others;
    // Decided at compile time; on a platform that is neither of the two, the value of others
    // stands.
    if constexpr (CurrentRuntimePlatform == RuntimePlatform::Android)
        visible = android;
    else if constexpr (CurrentRuntimePlatform == RuntimePlatform::IPhone)
        visible = iOS;
    gameObject().SetActive(visible);
}

// ---- PlayParticleSystemOnEnable ----

void PlayParticleSystemOnEnable::OnEnable() {
    if (particleSystem != nullptr) particleSystem->Play();
}

// ---- SpawnPrefabOnDestroy ----

void SpawnPrefabOnDestroy::OnDestroy() {
    if (prefab.empty()) return;
    LevelRoot* levelRoot = gameObject().GetComponentInParent<LevelRoot>();
    // When the whole level is being torn down its root may be dying too, and nothing may be
    // spawned under it then.
    if (levelRoot == nullptr || !levelRoot->IsAlive()) return;
    const glm::vec3 position = transform().position();
    const glm::quat rotation = transform().rotation();
    engine::GameObject* spawned = engine::Templates::Get().TryInstantiate(prefab, &levelRoot->transform());
    if (spawned == nullptr) return;
    // Set after parenting, so the spawned object takes this object's pose instead of one derived
    // from the level root.
    spawned->transform().SetPositionAndRotation(position, rotation);
}

}  // namespace brenmoor
