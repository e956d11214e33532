#pragma once
// Draws that only change how a view looks. Views are made when their assets arrive, at frames
// the loading decides (a bot's snake is made again once its profile's skin is loaded): drawing
// from the shared random source there would shift every later draw of the match. Each kind of
// look keeps a sequence of its own, so the timing of one kind moves no other.
#include "engine/Random.h"

namespace brenmoor {

enum class CosmeticDraw { SnakeBodyAnimation, SnakeEggClip, AnimationStart };

// Main thread only, as the views are.
engine::SeededRandom& CosmeticRandom(CosmeticDraw kind);

}  // namespace brenmoor
