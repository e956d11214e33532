/*
 * Sets up a colour button's icon and, on an accepted click, passes its colour to the preview
 * panel.
 */
#include "presentation/preview/SnakeRenderColorSelectionButton.h"

#include "data/items/CosmeticDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "presentation/preview/SnakeRender.h"

namespace brenmoor {

void SnakeRenderColorSelectionButton::Initialize(const SnakeSkinItemDescription* snakeSkin,
                                                 const SnakeSkinColorDescription* color, SnakeRender* render) {
    snakeRender = render;
    colorDescription = color;
    if (snakeSkin != nullptr) snakeSkin->CreateIcon(transform());
    // Runs after CreateIcon so that the new icon's renderers receive the gradient too.
    if (render != nullptr) render->ApplyColorTo(color, gameObject());
    if (engine::Transform* first = transform().GetChild(0)) first->SetLocalScale(glm::vec3(20.0f));
}

void SnakeRenderColorSelectionButton::OnPointerClick() {
    if (!PointerClickFrame::RegisterPointerClick()) return;
    onClick.Invoke();
    // The weak reference is read after the click listeners have run, so a panel destroyed by one
    // of them is skipped.
    if (SnakeRender* render = snakeRender.Get()) render->ApplyColor(colorDescription, true);
}

}  // namespace brenmoor
