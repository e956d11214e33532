#include "core/utils/PointerClickFrame.h"

#include "core/utils/AndroidUtils.h"
#include "engine/Time.h"

namespace brenmoor {
namespace {
float clickFrameCount_ = 0.0f;
}  // namespace

bool PointerClickFrame::RegisterPointerClick() {
    const float frame = static_cast<float>(engine::Time::frameCount());
    if (clickFrameCount_ == frame) return false;
    clickFrameCount_ = frame;
    return true;
}

float PointerClickFrame::clickFrameCount() { return clickFrameCount_; }
void PointerClickFrame::ResetForTesting() { clickFrameCount_ = 0.0f; }

void MonoTouchButton::OnPointerClick() {
    if (PointerClickFrame::RegisterPointerClick()) onClick.Invoke();
}

void UpdateGameButton::OnPointerClick() {
    if (!PointerClickFrame::RegisterPointerClick()) return;
    PlatformUtils::OpenAppPage();
    onClick.Invoke();
}

}  // namespace brenmoor
