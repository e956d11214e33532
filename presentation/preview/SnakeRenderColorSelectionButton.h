#pragma once
// A button that puts one colour of a skin on a preview panel and stops its colour cycle.

#include "core/utils/PointerClickFrame.h"
#include "engine/Object.h"

namespace brenmoor {

class SnakeRender;
class SnakeSkinColorDescription;
class SnakeSkinItemDescription;

class SnakeRenderColorSelectionButton final : public MonoTouchButton {
public:
    engine::WeakRef<SnakeRender> snakeRender;
    const SnakeSkinColorDescription* colorDescription = nullptr;

    // Stores them, shows the colour's icon under the button and scales the first child to 20.
    void Initialize(const SnakeSkinItemDescription* snakeSkin, const SnakeSkinColorDescription* color,
                    SnakeRender* render);
    void OnPointerClick() override;
};

}  // namespace brenmoor
