/*
 * Polls the launcher's loading progress every frame, so the last value stays on the bar while no
 * launcher or progress exists.
 */
#include "root/AssetLoadingScreen.h"

#include "core/app/LoadingProgress.h"
#include "root/AppLauncher.h"

namespace brenmoor {

void AssetLoadingScreen::SetProgress(float progress) {
    progressBar.SetProgress(progress, 0.0f);
    // The cast drops the fraction: 0.999 reads 99%.
    progressText.text = std::to_string(static_cast<int>(progress * 100.0f)) + "%";
}

void AssetLoadingScreen::Start() { SetProgress(0.0f); }

void AssetLoadingScreen::Update() {
    AppLauncher* launcher = AppLauncher::instance();
    if (launcher != nullptr && launcher->loadingProgress) SetProgress(launcher->loadingProgress->GetProgress());
}

}  // namespace brenmoor
