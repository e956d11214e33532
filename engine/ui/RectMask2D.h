#pragma once
// Clips its subtree's drawing and pointer hits to its own rectangle (scroll
// view viewports). Nested masks intersect.

#include "engine/Component.h"

namespace brenmoor::engine {

class RectMask2D : public Component {};

}  // namespace brenmoor::engine
