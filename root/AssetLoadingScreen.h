#pragma once
// Draws the start-up loading bar: the bar and its percentage label.
#include <string>

#include "engine/Component.h"
#include "ui/widgets/ProgressBar.h"

namespace brenmoor {

class AssetLoadingScreen final : public engine::Component {
public:
    ProgressBar progressBar;
    TextLabel progressText;

    // Shows the progress at once and the label as its whole percent followed by "%".
    void SetProgress(float progress);

    void Start() override;
    void Update() override;
};

}  // namespace brenmoor
